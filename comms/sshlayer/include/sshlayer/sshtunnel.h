// The telnet module's SSH tunnel: a listener on 127.0.0.1, on a port of its
// own choosing, whose one connection, made by the session's own TLS layer,
// is carried through an SSH server to the telnet host. The server's host key is checked as for the SSH
// layer; the owner is asked about new and changed keys but hears nothing of
// the tunnel's end (the TLS layer's connection reports it).
#pragma once

#include <cstdint>
#include <string>

#include "platform/net/clock.h"
#include "platform/net/sshforward.h"
#include "sshlayer/sshlayer.h"

namespace ql {

struct SshTunnelParams {
  std::string sshHost;
  int32_t sshPort = 22;
  std::string userName;
  // Never traced or logged.
  std::string password;
  std::string knownHostsFile;
  bool strictHostKeys = true;
};

class SSHTun : private ql::net::SshForwardSink, private ql::HostKeyCheckUser {
 public:
  enum : int32_t { kStateIdle = 0, kStateStarted = 1, kStateForwarding = 2 };
  // Status bits.
  static constexpr uint32_t kConnecting = 1;
  static constexpr uint32_t kConnected = 2;

  SSHTun(ql::SshLayerOwner& owner, const ql::net::Clock& clock = ql::net::SystemClock());
  ~SSHTun() override;
  SSHTun(const SSHTun&) = delete;
  SSHTun& operator=(const SSHTun&) = delete;

  void SetParams(const ql::SshTunnelParams& params);
  // Where the server connects the tunnel's connection to.
  void SetRemoteHost(const std::string& host) { remoteHost_ = host; }
  void SetRemotePort(int32_t port) { remotePort_ = port; }

  // Starts listening and the logon: 0, or the code of a start that failed.
  int Connect();
  // Drives the tunnel; its status bits: connecting until the forwarded
  // connection runs, connected while it does, 0 once the tunnel is over.
  uint32_t Status();
  // Ends the tunnel; nothing when it is not running.
  void Disconnect();

  int32_t State() const { return state_; }
  // The listener's address; "" and 0 before Connect.
  std::string LocalHost() const;
  int32_t LocalPort() const;

 private:
  // ---- SshForwardSink ----
  ql::net::PeerDecision OnHostKey(const ql::net::SshHostKey& key) override;
  void OnChannelOpened(int status, const std::string& description) override;
  void OnDisconnected(int status, const std::string& description) override;

  // ---- HostKeyCheckUser: the tunnel writes no traces ----
  bool TracingBlocks() const override { return false; }
  void TraceText(const std::string& /*text*/) override {}
  int32_t AskUser(const std::u16string& text, const char16_t* caption, int32_t flags) override;
  void ShowWarning(const std::u16string& text) override;

  ql::SshLayerOwner& owner_;
  ql::SshTunnelParams params_;
  std::string remoteHost_;
  int32_t remotePort_ = 0;
  ql::net::SshForward forward_;
  ql::net::Endpoint local_;
  int32_t state_ = kStateIdle;
  uint32_t status_ = 0;
};

}  // namespace ql
