#include "telnettunneltransport.h"

#include "commssession.h"
#include "sslip.h"
#include "text/utf16.h"

namespace ql {

TelnetTunnelTransport::TelnetTunnelTransport(CommsSession& session, const std::string& knownHostsFile)
    : user_(session), tunnel_(user_), tcp_(std::make_unique<SSL_IP>(session, 0)) {
  const TTelnetPropertiesEx& p = session.Properties();
  ql::SshTunnelParams params;
  params.sshHost = ql::Utf16ToUtf8(p.workingSshHost);
  params.sshPort = p.SSHPort;
  params.userName = ql::Utf16ToUtf8(p.workingSshUser);
  params.password = ql::Utf16ToUtf8(p.workingSshPassword);
  params.knownHostsFile = knownHostsFile;
  params.strictHostKeys = true;
  tunnel_.SetParams(params);
}

// The TCP connection goes before the tunnel that carries it.
TelnetTunnelTransport::~TelnetTunnelTransport() {
  tcp_->Close();
  tcp_.reset();
}

bool TelnetTunnelTransport::Loaded() const { return tcp_->Loaded(); }

int32_t TelnetTunnelTransport::Open() { return tcp_->Open(); }

int32_t TelnetTunnelTransport::Connect(const std::string& host, int32_t port, int32_t timeoutSeconds) {
  tunnel_.SetRemoteHost(host);
  tunnel_.SetRemotePort(port);
  if (tunnel_.Connect() != 0) return -1;
  return tcp_->Connect(tunnel_.LocalHost(), tunnel_.LocalPort(), timeoutSeconds);
}

int32_t TelnetTunnelTransport::Status() {
  tunnel_.Status();
  return tcp_->Status();
}

int32_t TelnetTunnelTransport::Available() { return tcp_->Available(); }

int32_t TelnetTunnelTransport::Recv(uint8_t* buffer, int32_t length) { return tcp_->Recv(buffer, length); }

int32_t TelnetTunnelTransport::Send(const uint8_t* data, int32_t length) { return tcp_->Send(data, length); }

void TelnetTunnelTransport::Close() {
  tcp_->Close();
  tunnel_.Disconnect();
}

int32_t TelnetTunnelTransport::LastError() { return tcp_->LastError(); }

const char* TelnetTunnelTransport::LastErrorMessage() { return tcp_->LastErrorMessage(); }

std::string TelnetTunnelTransport::LocalHost() { return tcp_->LocalHost(); }

int32_t TelnetTunnelTransport::LocalPort() { return tcp_->LocalPort(); }

void TelnetTunnelTransport::DoEvents() {
  tunnel_.Status();
  tcp_->DoEvents();
}

void TelnetTunnelTransport::SetUseIpv6(bool /*useIpv6*/) {
  // The tunnel's local end is always 127.0.0.1.
  tcp_->SetUseIpv6(false);
}

}  // namespace ql
