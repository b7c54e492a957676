// Ground of the secure TCP library's tests: the library loaded by name with
// its 16 exports, a session whose events and trace lines are recorded, and a
// temporary home with a test certification authority.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/propertyvaluecertificate.h"
#include "platform/win32types.h"
#include "sectcp/sectcpapi.h"
#include "testing/contains.h"
#include "testing/temphome.h"
#include "testing/testca.h"
#include "testing/tlsserver.h"

namespace sectcptest {

struct Library {
  fnSectcpipOpenSessionFn OpenSession;
  fnSectcpipCloseSessionFn CloseSession;
  fnSectcpipConnectFn Connect;
  fnSectcpipConnectExFn ConnectEx;
  fnSectcpipDisconnectFn Disconnect;
  fnSectcpipSendFn Send;
  fnSectcpipRecvFn Recv;
  fnSectcpipStatusFn Status;
  fnSectcpipGetLastErrorFn GetLastError;
  fnSectcpipGetLastErrorMessageFn GetLastErrorMessage;
  fnSectcpipSetEventHandlerFn SetEventHandler;
  fnSectcpipGetLocalHostFn GetLocalHost;
  fnSectcpipGetLocalPortFn GetLocalPort;
  fnSectcpipDoEventsFn DoEvents;
  fnSectcpipGetCertStoresFn GetCertStores;
  fnSectcpipGetCertificatesFn GetCertificates;

  // sectcp.so from the build's bin directory, bound once; null entries when
  // an export is missing.
  static const Library& Get();
};

// What a session's event handler got.
struct Recorder {
  // Arguments of the state events.
  std::vector<uint64_t> states;
  std::string received;
  // The subjects and answer size of each certificate choice, and the answer
  // to give (none when empty).
  std::vector<std::string> choices;
  std::vector<uint64_t> answerSizes;
  std::string answer;
  // The server certificate questions (text, status) and the answer to give.
  std::vector<std::pair<std::string, int32_t>> questions;
  bool acceptServerCertificate = false;

  static int32_t Handler(void* user, int32_t type, uint64_t argument, void* extra);
};

using ql::testing::Contains;

class SectcpTest : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  const Library& L() const { return *library_; }
  // A record for a connection to 127.0.0.1 or localhost.
  TlsConnectParams Params(const char* host, uint16_t port, bool tls, bool strict = true) const;
  void Connect(const TlsConnectParams& params);
  // Calls the status export (which handles events) until done() holds; false
  // after a minute, a bound against hanging.
  bool PumpUntil(const std::function<bool()>& done);
  // Calls the status export a few times.
  void PumpBriefly();
  bool PumpUntilState(uint64_t state);
  std::string LastErrorText() const;
  std::u16string Trace() const;

  // Trusting the test authority through the system store's variable; the
  // other authority makes the test authority's certificates untrusted.
  void TrustTestAuthority() const;
  void TrustOtherAuthority() const;
  std::string Write(const std::string& name, const std::string& bytes) const;
  std::unique_ptr<ql::testing::TlsTestServer> StartServer(const ql::testing::TestCredential& credential,
                                                         bool requireClientCertificate = false) const;

  const Library* library_ = nullptr;
  void* handle_ = nullptr;
  Recorder recorder_;
  ql::testing::TestCa ca_;
  ql::testing::TestCa otherCa_{"Other Test CA"};
  std::string caFile_;
};

}  // namespace sectcptest
