// The TLS layer of the telnet module: one connection of the secure TCP
// library (sectcp.so, loaded by name), with TLS on or off. The library's
// events arrive inside its calls; received bytes wait in a bounded queue
// until the session takes them: while it is full the library is not
// pumped, so its own bounded queue fills and TCP holds the host back. A
// connect time-out drops an attempt that has not come up in time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/critseclock.h"
#include "platform/win32types.h"
#include "sectcp/sectcpapi.h"
#include "telnettransport.h"

class CommsSession;

class SSL_IP final : public TelnetTransport {
 public:
  // Loads the library and binds its exports.
  SSL_IP(CommsSession& owner, uint32_t verbosity);
  // Unloads the library; the connection must have been closed.
  ~SSL_IP() override;
  SSL_IP(const SSL_IP&) = delete;
  SSL_IP& operator=(const SSL_IP&) = delete;

  // Whether the library and every required export were found.
  bool Loaded() const { return loadStatus_ == 0; }
  // The settings of the next connect.
  void SetTls(bool enabled, bool strict, int32_t protocols, bool autoSelect,
              const TSslCertificateProperty* certificate, std::string knownHosts);

  int32_t Open() override;
  int32_t Connect(const std::string& host, int32_t port, int32_t timeoutSeconds) override;
  int32_t Status() override;
  int32_t Available() override;
  int32_t Recv(uint8_t* buffer, int32_t length) override;
  int32_t Send(const uint8_t* data, int32_t length) override;
  void Close() override;
  int32_t LastError() override;
  const char* LastErrorMessage() override;
  std::string LocalHost() override;
  int32_t LocalPort() override;
  void DoEvents() override;
  void SetUseIpv6(bool useIpv6) override { useIpv6_ = useIpv6; }

  int64_t GetCertStores(char* buffer, uint64_t* length);
  int64_t GetCertificates(const char* store, char* buffer, uint64_t* length);

  static constexpr const char* kTimedOutText = "Connect attempt timed out.";
  // Received bytes the queue holds before the library is left unpumped.
  static constexpr size_t kQueueLimit = 64 * 1024;

 private:
  static int32_t OnEvent(void* layer, int32_t type, uint64_t argument, void* extra);
  static void OnTrace(int32_t level, const char16_t* text);
  void OnStatus(int32_t bits);
  void OnDataIn(const uint8_t* data, int32_t count);
  void ChooseCertificate(CertChoice& choice);
  void ServerCertificate(ServerCertificateQuestion& question);
  // Whether the connect has run past its deadline.
  bool TimedOut() const;
  // Pumps the library's events unless the queue is full.
  void PumpUnlessFull(fnSectcpipDoEventsFn pump);
  size_t Queued() const { return queue_.size() - queueFront_; }

  CommsSession& owner_;
  void* handle_ = nullptr;
  HMODULE library_ = nullptr;
  fnSectcpipOpenSessionFn openSession_ = nullptr;
  fnSectcpipCloseSessionFn closeSession_ = nullptr;
  fnSectcpipConnectFn connect_ = nullptr;
  fnSectcpipConnectExFn connectEx_ = nullptr;
  fnSectcpipDisconnectFn disconnect_ = nullptr;
  fnSectcpipSendFn send_ = nullptr;
  fnSectcpipRecvFn recv_ = nullptr;
  fnSectcpipStatusFn status_ = nullptr;
  fnSectcpipGetLastErrorFn getLastError_ = nullptr;
  fnSectcpipGetLastErrorMessageFn getLastErrorMessage_ = nullptr;
  fnSectcpipSetEventHandlerFn setEventHandler_ = nullptr;
  fnSectcpipGetLocalHostFn getLocalHost_ = nullptr;
  fnSectcpipGetLocalPortFn getLocalPort_ = nullptr;
  fnSectcpipDoEventsFn doEvents_ = nullptr;
  fnSectcpipGetCertStoresFn getCertStores_ = nullptr;
  fnSectcpipGetCertificatesFn getCertificates_ = nullptr;
  uint32_t verbosity_;
  bool useIpv6_ = false;
  bool tlsEnabled_ = false;
  bool strict_ = false;
  int32_t protocols_ = 240;
  bool autoSelect_ = false;
  std::string knownHosts_;
  const TSslCertificateProperty* certificate_ = nullptr;
  int32_t timeoutSeconds_ = 0;
  int32_t statusBits_ = 0;
  TracedCriticalSection queueLock_;
  // The received bytes from queueFront_ on; the storage is reused, so a
  // steady flow allocates nothing.
  std::vector<uint8_t> queue_;
  size_t queueFront_ = 0;
  int32_t loadStatus_ = -1;
  bool timedOut_ = false;
  DWORD timerStart_ = 0;
  DWORD timerDeadline_ = 0;
};
