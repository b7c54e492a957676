// The telnet session's SSH tunnel: the SSH forward listens on 127.0.0.1,
// takes exactly one connection, made by the session's own TCP layer (the
// TLS layer with TLS off), and carries it through the SSH server to the
// telnet host and port. Everything the session reads and writes goes
// through that TCP connection; the tunnel is driven before it on every
// poll.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "sshlayer/sshtunnel.h"
#include "telnetsshtransport.h"
#include "telnettransport.h"

namespace ql {

class CommsSession;
class SSL_IP;

class TelnetTunnelTransport final : public TelnetTransport {
 public:
  // Takes the SSH host, port, user name and password (the working values
  // after the connect prompt) from the session's settings.
  TelnetTunnelTransport(CommsSession& session, const std::string& knownHostsFile);
  ~TelnetTunnelTransport() override;

  // Whether the TCP layer's library was found.
  bool Loaded() const;

  int32_t Open() override;
  // Starts the tunnel to the telnet host and port, then connects the TCP
  // layer to the tunnel's local end.
  int32_t Connect(const std::string& host, int32_t port, int32_t timeoutSeconds) override;
  // The TCP layer's status, after the tunnel has had its turn.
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
  void SetUseIpv6(bool useIpv6) override;

  // The tunnel's listening address; "" and 0 before Connect.
  std::string TunnelHost() const { return tunnel_.LocalHost(); }
  int32_t TunnelPort() const { return tunnel_.LocalPort(); }

 private:
  TelnetSshUser user_;
  SSHTun tunnel_;
  std::unique_ptr<SSL_IP> tcp_;
};

}  // namespace ql
