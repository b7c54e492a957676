#include "sectcptesting.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "platform/loader.h"
#include "text/utf16.h"

namespace ql::sectcp::test {

namespace {

std::u16string g_trace;

void RecordTrace(int32_t level, const char16_t* text) {
  EXPECT_EQ(level, 1);
  g_trace += text;
}

template <typename Function>
void Bind(HMODULE module, Function& function, const char* name) {
  function = reinterpret_cast<Function>(GetProcAddress(module, name));
}

Library LoadSectcp() {
  Library library{};
  const char* directory = std::getenv("QL_BIN_DIR");
  HMODULE module = LoadLibraryW(ql::Utf8ToUtf16(std::string(directory ? directory : ".") + "/sectcp.so").c_str());
  if (!module) return library;
  Bind(module, library.OpenSession, "fnSectcpipOpenSession");
  Bind(module, library.CloseSession, "fnSectcpipCloseSession");
  Bind(module, library.Connect, "fnSectcpipConnect");
  Bind(module, library.ConnectEx, "fnSectcpipConnectEx");
  Bind(module, library.Disconnect, "fnSectcpipDisconnect");
  Bind(module, library.Send, "fnSectcpipSend");
  Bind(module, library.Recv, "fnSectcpipRecv");
  Bind(module, library.Status, "fnSectcpipStatus");
  Bind(module, library.GetLastError, "fnSectcpipGetLastError");
  Bind(module, library.GetLastErrorMessage, "fnSectcpipGetLastErrorMessage");
  Bind(module, library.SetEventHandler, "fnSectcpipSetEventHandler");
  Bind(module, library.GetLocalHost, "fnSectcpipGetLocalHost");
  Bind(module, library.GetLocalPort, "fnSectcpipGetLocalPort");
  Bind(module, library.DoEvents, "fnSectcpipDoEvents");
  Bind(module, library.GetCertStores, "fnSectcpipGetCertStores");
  Bind(module, library.GetCertificates, "fnSectcpipGetCertificates");
  return library;
}

}  // namespace

const Library& Library::Get() {
  static const Library library = LoadSectcp();
  return library;
}

int32_t Recorder::Handler(void* user, int32_t type, uint64_t argument, void* extra) {
  auto& recorder = *static_cast<Recorder*>(user);
  switch (type) {
    case kSectcpEventStatus: recorder.states.push_back(argument); break;
    case kSectcpEventData:
      recorder.received.append(reinterpret_cast<const char*>(argument), *static_cast<int32_t*>(extra));
      break;
    case kSectcpEventChooseCertificate: {
      auto* choice = reinterpret_cast<CertChoice*>(argument);
      recorder.choices.emplace_back(choice->subjects, choice->subjectsLength - 1);
      recorder.answerSizes.push_back(choice->answerSize);
      if (!recorder.answer.empty() && recorder.answer.size() < choice->answerSize) {
        recorder.answer.copy(choice->answer, recorder.answer.size());
        choice->answer[recorder.answer.size()] = 0;
        choice->answered = 0;
      }
      break;
    }
    case kSectcpEventServerCertificate: {
      auto* question = reinterpret_cast<ServerCertificateQuestion*>(argument);
      recorder.questions.emplace_back(std::string(question->text, question->textLength - 1), question->status);
      question->accept = recorder.acceptServerCertificate ? 1 : 0;
      break;
    }
    default: ADD_FAILURE() << "event type " << type;
  }
  return 0;
}

void SectcpTest::SetUp() {
  TempHomeTest::SetUp();
  library_ = &Library::Get();
  ASSERT_NE(L().OpenSession, nullptr) << "sectcp.so did not load";
  g_trace.clear();
  caFile_ = Write("ca.pem", ca_.CertificatePem());
  handle_ = L().OpenSession(nullptr, &RecordTrace, 0);
  ASSERT_NE(handle_, nullptr);
  ASSERT_EQ(L().SetEventHandler(handle_, &recorder_, &Recorder::Handler), 0);
}

void SectcpTest::TearDown() {
  if (handle_) L().CloseSession(handle_);
  TempHomeTest::TearDown();
}

TlsConnectParams SectcpTest::Params(const char* host, uint16_t port, bool tls, bool strict) const {
  TlsConnectParams params{};
  params.size = sizeof params;
  params.host = host;
  params.port = port;
  params.tlsEnabled = tls ? 1 : 0;
  params.strict = strict ? 1 : 0;
  params.protocols = kProtocolTls12;
  return params;
}

void SectcpTest::Connect(const TlsConnectParams& params) { ASSERT_EQ(L().ConnectEx(handle_, &params), 0); }

bool SectcpTest::PumpUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (;;) {
    L().Status(handle_);
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    usleep(1000);
  }
}

void SectcpTest::PumpBriefly() {
  for (int i = 0; i < 20; ++i) {
    L().Status(handle_);
    usleep(1000);
  }
}

bool SectcpTest::PumpUntilState(uint64_t state) {
  return PumpUntil([&] { return !recorder_.states.empty() && recorder_.states.back() == state; });
}

std::string SectcpTest::LastErrorText() const {
  const char* text = nullptr;
  EXPECT_EQ(L().GetLastErrorMessage(handle_, &text), 0);
  return text ? text : "";
}

std::u16string SectcpTest::Trace() const { return g_trace; }

void SectcpTest::TrustTestAuthority() const { Home().SetVariable("SSL_CERT_FILE", caFile_); }

void SectcpTest::TrustOtherAuthority() const {
  Home().SetVariable("SSL_CERT_FILE", Write("other-ca.pem", otherCa_.CertificatePem()));
}

std::string SectcpTest::Write(const std::string& name, const std::string& bytes) const {
  return Home().WriteFile("tls/" + name, bytes);
}

std::unique_ptr<ql::testing::TlsTestServer> SectcpTest::StartServer(const ql::testing::TestCredential& credential,
                                                                    bool requireClientCertificate) const {
  ql::testing::TlsServerSettings settings;
  settings.certificateFile = Write("server.pem", credential.CertificatePem());
  settings.keyFile = Write("server.key", credential.KeyPem());
  settings.reverseLines = true;
  if (requireClientCertificate) settings.clientCaFile = caFile_;
  auto server = std::make_unique<ql::testing::TlsTestServer>(settings);
  EXPECT_TRUE(server->Started()) << "openssl s_server did not start:\n" << server->Output();
  return server;
}

}  // namespace ql::sectcp::test
