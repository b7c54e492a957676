// The telnet session's SSH transports. With SSHOnly set, the telnet byte
// stream runs over an SSH session channel with a pseudo-terminal and a
// shell (TelnetSshTransport); without it, an SSH tunnel carries the
// session's ordinary TCP connection to the telnet host (TelnetTunnelTransport,
// telnettunneltransport.h). Both check the SSH server's host key against the
// "known_hosts" file beside the session's configuration, always strictly,
// and put new or changed keys to the user through the kernel.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "sshlayer/sshlayer.h"
#include "telnettransport.h"

namespace ql {

class CommsSession;

// What the SSH layer asks of a telnet session: its questions and warnings
// go to the user through the kernel. The session learns of the end of the
// connection from the transport's status, as for its other transports.
class TelnetSshUser : public ql::SshLayerOwner {
 public:
  explicit TelnetSshUser(CommsSession& session) : session_(session) {}

  void SshConnectionClosed(bool /*userRequest*/) override {}
  int32_t SshAskUser(const std::u16string& text, const char16_t* caption, int32_t flags) override;
  void SshShowWarning(const std::u16string& text) override;

 private:
  CommsSession& session_;
};

class TelnetSshTransport final : public TelnetTransport {
 public:
  // Takes the SSH host, port, user name and password (the working values
  // after the connect prompt), the terminal and the trace level from the
  // session's settings.
  TelnetSshTransport(CommsSession& session, const std::string& knownHostsFile);
  ~TelnetSshTransport() override;

  int32_t Open() override { return 0; }
  // Logs on to the SSH host of the settings; the telnet host and port are
  // not used.
  int32_t Connect(const std::string& host, int32_t port, int32_t timeoutSeconds) override;
  int32_t Status() override;
  int32_t Available() override;
  int32_t Recv(uint8_t* buffer, int32_t length) override;
  int32_t Send(const uint8_t* data, int32_t length) override;
  void Close() override;
  int32_t LastError() override { return lastError_; }
  const char* LastErrorMessage() override { return nullptr; }
  std::string LocalHost() override;
  int32_t LocalPort() override;
  void DoEvents() override { ssh_.Status(); }
  // The SSH layer chooses its address family from the host.
  void SetUseIpv6(bool /*useIpv6*/) override {}
  void SetWindowSize(int32_t rows, int32_t columns) override { ssh_.SetWindowSize(rows, columns); }

 private:
  TelnetSshUser user_;
  SSH ssh_;
  bool started_ = false;
  int32_t lastError_ = 0;
};

// The transport the settings ask for when security is "SSH Tunnel": the SSH
// transport with SSHOnly, else the tunnel. Null when the tunnel's TCP layer
// (the secure TCP library) cannot be loaded.
std::unique_ptr<TelnetTransport> MakeTelnetSshTransport(CommsSession& session, const std::u16string& knownHostsFile);

}  // namespace ql
