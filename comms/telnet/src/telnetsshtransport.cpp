/*
 * Runs the telnet byte stream over an SSH shell by translating between the SSH layer's results and
 * the socket-style ones the session expects: a count, 0 for the end, or -1 with a Winsock code in
 * lastError_. The constructor copies the settings into the SSH layer, so the working values must
 * be filled in before a transport is made. Connect() then has to come before Status() and Recv()
 * give anything but -1. The factory at the end picks this transport or the tunnel.
 */
#include "telnetsshtransport.h"

#include <algorithm>

#include "commsbase/commscodes.h"
#include "commssession.h"
#include "platform/errors.h"
#include "telnettunneltransport.h"
#include "text/utf16.h"

namespace ql {

int32_t TelnetSshUser::SshAskUser(const std::u16string& text, const char16_t* caption, int32_t flags) {
  return session_.AskUser(text.c_str(), caption, flags);
}

void TelnetSshUser::SshShowWarning(const std::u16string& text) {
  session_.ShowMessage(kMessageKindError, text.c_str(), kMessageFlagsErrorReport);
}

// ssh_ keeps using user_ for questions and warnings, so user_ must stay declared before it:
// members are built in that order and destroyed in reverse.
TelnetSshTransport::TelnetSshTransport(CommsSession& session, const std::string& knownHostsFile)
    : user_(session), ssh_(user_, ql::kTelnetSshFlavour) {
  const TTelnetPropertiesEx& p = session.Properties();
  ql::SshLayerParams params;
  params.host = ql::Utf16ToUtf8(p.workingSshHost);
  params.port = p.SSHPort;
  params.userName = ql::Utf16ToUtf8(p.workingSshUser);
  params.password = ql::Utf16ToUtf8(p.workingSshPassword);
  params.strictHostKeys = true;
  params.terminalType = ql::Utf16LowBytes(p.effectiveTermTypes[0]);
  params.rows = p.rows;
  params.columns = p.columns;
  params.knownHostsFile = knownHostsFile;
  ssh_.SetParams(params);
  ssh_.SetTrace(p.Verbose != 0, p.Verbose);
}

TelnetSshTransport::~TelnetSshTransport() = default;

int32_t TelnetSshTransport::Connect(const std::string& /*host*/, int32_t /*port*/, int32_t /*timeoutSeconds*/) {
  // Set before the attempt, so that Status() reports the SSH layer's state even when the logon
  // fails.
  started_ = true;
  lastError_ = ssh_.Connect();
  return lastError_ == 0 ? 0 : -1;
}

int32_t TelnetSshTransport::Status() {
  if (!started_) return -1;
  return static_cast<int32_t>(ssh_.Status());
}

int32_t TelnetSshTransport::Available() {
  // Capped before the cast: 3,000,000,000 pending bytes are reported as 2,147,483,647, not as a
  // negative number.
  return static_cast<int32_t>(std::min<size_t>(ssh_.PendingBytes(), INT32_MAX));
}

// The session reads 0 as the end of the connection: a read that finds
// nothing yet says "would block".
int32_t TelnetSshTransport::Recv(uint8_t* buffer, int32_t length) {
  if (!started_ || !buffer || length < 0) return -1;
  const int64_t read = ssh_.Read(buffer, static_cast<size_t>(length));

  if (read < 0) return 0;
  if (read == 0) {
    lastError_ = WSAEWOULDBLOCK;
    return -1;
  }
  return static_cast<int32_t>(read);
}

int32_t TelnetSshTransport::Send(const uint8_t* data, int32_t length) {
  if (!data || length <= 0) return 0;
  const size_t sent = ssh_.Send(data, static_cast<size_t>(length));
  if (sent == 0) {
    // With the shell running, nothing accepted means try again later; in another state there is no
    // connection to write to. send_data() closes the channel for neither code and holds the bytes
    // instead.
    lastError_ = ssh_.State() == SSH::kStateShellStarted ? WSAEWOULDBLOCK : WSAENOTCONN;
    return -1;
  }
  return static_cast<int32_t>(sent);
}

void TelnetSshTransport::Close() { ssh_.Disconnect(); }

std::string TelnetSshTransport::LocalHost() {
  const ql::net::Endpoint local = ssh_.LocalEndpoint();
  return local.IsValid() ? local.Address() : std::string();
}

int32_t TelnetSshTransport::LocalPort() {
  const ql::net::Endpoint local = ssh_.LocalEndpoint();
  return local.IsValid() ? local.Port() : 0;
}

std::unique_ptr<TelnetTransport> MakeTelnetSshTransport(CommsSession& session, const std::u16string& knownHostsFile) {
  const std::string knownHosts = ql::Utf16ToUtf8(knownHostsFile);
  if (session.Properties().SSHOnly) return std::make_unique<TelnetSshTransport>(session, knownHosts);
  auto tunnel = std::make_unique<TelnetTunnelTransport>(session, knownHosts);
  // Returning null here destroys the tunnel, so the caller must test the result before using it.
  if (!tunnel->Loaded()) return nullptr;
  return tunnel;
}

}  // namespace ql
