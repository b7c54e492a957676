/*
 * Runs a port forward through an SSH server and keeps a status for the caller to poll. SetParams
 * has to come before Connect, which copies the stored parameters into the forward's options and
 * starts it. Status handles the forward's pending events before it answers, and the callbacks
 * below move status_ and state_ on.
 */
#include "sshlayer/sshtunnel.h"

namespace ql {

SSHTun::SSHTun(ql::SshLayerOwner& owner, const ql::net::Clock& clock) : owner_(owner), forward_(*this, clock) {}

SSHTun::~SSHTun() = default;

void SSHTun::SetParams(const ql::SshTunnelParams& params) { params_ = params; }

int SSHTun::Connect() {
  ql::net::SshOptions& options = forward_.Options();
  options.userName = params_.userName;
  options.password = params_.password;
  options.authMethods = {ql::net::SshAuthMethod::PublicKey, ql::net::SshAuthMethod::Password};
  // A failed start returns here, leaving local_, status_ and state_ as they were.
  const int result = forward_.Start(params_.sshHost, params_.sshPort, remoteHost_, remotePort_);
  if (result != 0) return result;
  local_ = forward_.LocalEndpoint();
  status_ = kConnecting;
  state_ = kStateStarted;
  return 0;
}

uint32_t SSHTun::Status() {
  forward_.DoEvents();
  return status_;
}

void SSHTun::Disconnect() { forward_.Stop(); }

std::string SSHTun::LocalHost() const { return local_.IsValid() ? local_.Address() : std::string(); }

int32_t SSHTun::LocalPort() const { return local_.IsValid() ? local_.Port() : 0; }

ql::net::PeerDecision SSHTun::OnHostKey(const ql::net::SshHostKey& key) {
  ql::HostKeyCheckContext context;
  context.host = params_.sshHost;
  // The peer's actual address goes in beside the configured name, so the key is checked against
  // the entries of both. Questions and warnings come back through *this to the owner.
  context.address = forward_.RemoteEndpoint().Address();
  context.port = params_.sshPort;
  context.knownHostsFile = params_.knownHostsFile;
  context.strict = params_.strictHostKeys;
  context.lineEnd = "\n";
  return ql::CheckServerHostKey(key, context, *this) ? ql::net::PeerDecision::Accept : ql::net::PeerDecision::Refuse;
}

void SSHTun::OnChannelOpened(int status, const std::string& /*description*/) {
  // A channel that failed to open changes nothing, so status_ stays at kConnecting.
  if (status != 0) return;
  state_ = kStateForwarding;
  status_ = kConnected;
}

void SSHTun::OnDisconnected(int /*status*/, const std::string& /*description*/) {
  state_ = kStateIdle;
  status_ = 0;
}

int32_t SSHTun::AskUser(const std::u16string& text, const char16_t* caption, int32_t flags) {
  return owner_.SshAskUser(text, caption, flags);
}

void SSHTun::ShowWarning(const std::u16string& text) { owner_.SshShowWarning(text); }

}  // namespace ql
