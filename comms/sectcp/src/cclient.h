// One connection of the secure TCP library: a TCP client that can run TLS,
// the settings a connect record turns into, the choice of a client
// certificate and the verdict on the server's, and the events and trace
// lines its owner gets. Its address is the session handle.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/net/tcpclient.h"
#include "sectcp/sectcpapi.h"

namespace ql {

class CClient final : private ql::net::TcpClientSink {
 public:
  explicit CClient(SectcpTraceFn trace);
  // Closes the connection without events.
  ~CClient() override;
  CClient(const CClient&) = delete;
  CClient& operator=(const CClient&) = delete;

  // Starts a connection; its outcome arrives as events.
  void Connect(const TlsConnectParams& params);
  // Ends the connection or the attempt (a state event follows).
  void Disconnect();
  // Ends a connection that is up, before the object goes.
  void Close();
  int32_t Send(const void* data, int32_t length);
  int32_t Receive(void* buffer, int32_t size);
  // Handles what happened since the last call.
  void DoEvents();
  int32_t StatusBits() const;
  void SetEventHandler(void* userData, SectcpEventHandler handler);

  int32_t LastCode() const { return lastCode_; }
  const std::string& LastErrorText() const { return lastErrorText_; }
  // The local address of the connection ("" without one); valid until the
  // next call.
  const char* LocalHost();
  int32_t LocalPort() const;

 private:
  enum : int32_t { kStateDisconnected = 0, kStateConnecting = 1, kStateConnected = 2 };
  enum class Preparation { Ready, Refused, NothingChosen };

  // TcpClientSink.
  void OnConnected(int status, const std::string& description) override;
  void OnDisconnected(int status, const std::string& description) override;
  void OnReadyToSend() override;
  void OnDataIn(const uint8_t* data, size_t length) override;
  ql::net::PeerDecision OnPeerCertificate(const ql::net::PeerCertificateCheck& check) override;

  // TLS settings from the record into the options; Refused records why.
  Preparation PrepareTls(const TlsConnectParams& params, ql::net::TlsOptions& tls);
  Preparation UseCertificateDescription(const TSslCertificateProperty& certificate,
                                        ql::net::ClientCertificate& chosen);
  // Chooses from the store "My": 0 nothing there, 1 chosen, -1 nothing
  // chosen among several.
  int32_t AutoSelectCertificate(ql::net::ClientCertificate& chosen);
  // The connect fails before it started, with the code and text.
  void FailToStart(int32_t code, const std::string& text);
  void SetState(int32_t state);
  int32_t Raise(int32_t type, uint64_t argument, void* extra);
  void Trace(std::u16string_view text) const;

  SectcpTraceFn trace_;
  void* userData_ = nullptr;
  SectcpEventHandler handler_ = nullptr;
  int32_t lastCode_ = 0;
  std::string lastErrorText_;
  bool strict_ = false;
  int32_t state_ = kStateDisconnected;
  bool ready_ = false;
  std::string localHost_;
  // Why PrepareTls refused.
  int32_t refusalCode_ = 0;
  std::string refusalText_;
  ql::net::TcpClient client_;
};

}  // namespace ql
