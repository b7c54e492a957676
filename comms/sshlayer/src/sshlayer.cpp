/*
 * Runs one SSH shell session for a caller that polls. Status drives the client, whose events come
 * back to the On methods; these move the state from logon to authenticated to shell started, and
 * put output, banners and traces into one queue that Read empties. The shell is requested from
 * Status after authentication, and a closed channel is turned into a disconnect there as well. The
 * flavour sets the status bits, the line ends and how much the user is shown. A fall of the status
 * to 0 is what tells the owner that the connection is over.
 */
#include "sshlayer/sshlayer.h"

#include <algorithm>
#include <cstring>

#include "platform/errors.h"
#include "platform/net/sshcodes.h"
#include "platform/reentryguard.h"
#include "sshlayer/sshtrace.h"

namespace ql {

// The status bits differ between the flavours, so a status can be read only with its own: 2 means
// connected here, but connecting in the SSH module's flavour.
const SshLayerFlavour kTelnetSshFlavour{
    .connectingBit = 1,
    .connectedBit = 2,
    .dataQueuedBit = 4,
    .lineEnd = "\n",
    .answersKeyboardPrompts = false,
    .showsBanner = false,
    .pendingCountsAll = true,
    .reportsLogonFailure = false,
};

const SshLayerFlavour kSshModuleFlavour{
    .connectingBit = 2,
    .connectedBit = 4,
    .dataQueuedBit = 8,
    .lineEnd = "\r\n",
    .answersKeyboardPrompts = true,
    .showsBanner = true,
    .pendingCountsAll = false,
    .reportsLogonFailure = true,
};

namespace {

// Most bytes queued before the shell's output is left with the client,
// whose own bounded queue then holds the server back.
constexpr size_t kQueueLimit = 64 * 1024;
constexpr char kBannerPrefix[] = "Userauth banner: ";
// Status messages that go to the log only.
constexpr char kLogOnlyPrefix[] = "[SSH]";
// The session channel's number as traces show it: the layer opens one.
constexpr char kChannelId[] = "0";
// The terminal type asked for when neither the settings nor the emulation
// name one.
constexpr char kFallbackTerminalType[] = "vt100";

// Sizes outside this range are replaced by 80 columns and 24 rows when the shell opens, and are
// not sent on when the window changes.
bool ValidSize(int32_t value) { return value >= 1 && value <= 65535; }

// Every line feed followed by a carriage return, as the terminal needs.
std::string WithCarriageReturns(const std::string& text) {
  // "a\nb" becomes "a\n\rb"; a line feed that already has its carriage return behind it gets no
  // second one.
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if (text[i] == '\n' && (i + 1 >= text.size() || text[i + 1] != '\r')) out += '\r';
  }
  return out;
}

}  // namespace

SSH::SSH(ql::SshLayerOwner& owner, const ql::SshLayerFlavour& flavour, const ql::net::Clock& clock)
    : owner_(owner), flavour_(flavour), client_(*this, clock) {}

// client_ is destroyed after this body has run and may still report events. The flag makes Queue,
// ReportFailure and SetStatus return early then.
SSH::~SSH() { destroying_ = true; }

void SSH::SetParams(const ql::SshLayerParams& params) { params_ = params; }

void SSH::SetTrace(bool on, int32_t level) {
  tracing_ = on;
  traceLevel_ = level;
}

// A text within the level goes to the owner's log and, unless it is for the log only, into the
// same queue as the shell's output, so Read returns it in sequence with the data.
void SSH::Trace(int32_t level, const std::string& text, bool logOnly) {
  if (!tracing_ || level > traceLevel_) return;
  if (!logOnly) Queue(text);
  owner_.SshLogTrace(text);
}

int SSH::Connect() {
  ql::net::SshOptions& options = client_.Options();
  options.family = params_.family;
  options.userName = params_.userName;
  options.password = params_.password;
  options.keyFile = params_.keyFile;
  options.passPhrase = params_.passPhrase;
  options.fipsCiphers = params_.fips;
  options.keepAliveMs = params_.keepAliveMs;
  options.authMethods = {ql::net::SshAuthMethod::PublicKey, ql::net::SshAuthMethod::Password,
                         ql::net::SshAuthMethod::KeyboardInteractive};
  // These belong to one connection. With shellRequested_ left set, a second Connect would
  // authenticate but never open a shell.
  shellRequested_ = false;
  userRequested_ = false;
  warnedOfHostKey_ = false;
  status_ = flavour_.connectingBit;
  state_ = kStateLogonStarted;
  const int result = client_.Connect(params_.host, params_.port);
  if (result != 0) {
    // The status is reset directly, not through SetStatus: a failed start is reported by the
    // result alone, without SshConnectionClosed.
    status_ = 0;
    state_ = kStateIdle;
  }
  return result;
}

uint32_t SSH::Status() {
  // A call made while an event of an outer call is being handled does no work and just reports the
  // bits, so DoEvents is not entered twice.
  if (const ql::ReentryGuard guard(inStatus_); guard.Entered()) {
    client_.DoEvents();
    // The request waits until DoEvents has returned instead of being made inside the OnConnected
    // event.
    if (state_ == kStateAuthenticated && !shellRequested_) OpenShell();
    // The shell's channel has closed: the connection ends with it.
    if (state_ == kStateChannelClosed) client_.Disconnect();
  }
  // The queued bit is independent of the connection's bits, so output left over after the end is
  // still announced. Connected with data waiting is 6 for telnet and 12 for the SSH module.
  return status_ | (queue_.empty() ? 0 : flavour_.dataQueuedBit);
}

void SSH::OpenShell() {
  // Set before the request, so that a failed one is not repeated by the next Status.
  shellRequested_ = true;
  const std::string terminal = params_.terminalType.empty() ? kFallbackTerminalType : params_.terminalType;
  const int columns = ValidSize(params_.columns) ? params_.columns : 80;
  const int rows = ValidSize(params_.rows) ? params_.rows : 24;
  if (const int error = client_.OpenShell(terminal, columns, rows)) {
    TraceError(error, "The shell could not be requested");
    client_.Disconnect();
  }
}

// Nothing is taken before the shell runs. The result is the count the client accepted, which the
// caller must go by.
size_t SSH::Send(const void* data, size_t length) {
  if (state_ != kStateShellStarted || !data || length == 0) return 0;
  return client_.Send(data, length).accepted;
}

// Fills the buffer across chunk borders. With chunks of 10 and 5 bytes and room for 12, the first
// is copied and removed, 2 bytes come from the second, and its offset of 2 leaves 3 queued.
int64_t SSH::Read(void* buffer, size_t size) {
  auto* out = static_cast<uint8_t*>(buffer);
  size_t copied = 0;
  while (copied < size && !queue_.empty()) {
    Chunk& chunk = queue_.front();
    const size_t count = std::min(size - copied, chunk.bytes.size() - chunk.offset);
    std::memcpy(out + copied, chunk.bytes.data() + chunk.offset, count);
    chunk.offset += count;
    copied += count;
    queuedBytes_ -= count;
    if (chunk.offset == chunk.bytes.size()) queue_.pop_front();
  }
  // Intake stops at 65536 queued bytes and resumes only below 32768; the gap keeps it from
  // switching on and off with every small read.
  if (!client_.AcceptData() && queuedBytes_ < kQueueLimit / 2) client_.SetAcceptData(true);
  // The end is reported only when nothing was copied, so output queued before the channel closed
  // is delivered first.
  if (copied == 0 && state_ >= kStateChannelClosed) return -1;
  return static_cast<int64_t>(copied);
}

// With chunks of 10 and 5 bytes waiting, one flavour reports 15, the other 10, the rest of the
// first chunk.
size_t SSH::PendingBytes() const {
  if (flavour_.pendingCountsAll || queue_.empty()) return queuedBytes_;
  return queue_.front().bytes.size() - queue_.front().offset;
}

void SSH::SetWindowSize(int32_t rows, int32_t columns) {
  // The size is kept even when no shell runs, and OpenShell then uses it. The client takes columns
  // before rows, the reverse of this method.
  params_.rows = rows;
  params_.columns = columns;
  if (state_ == kStateShellStarted && ValidSize(rows) && ValidSize(columns)) client_.SetWindowSize(columns, rows);
}

int SSH::Disconnect() {
  if (status_ == 0) return 0;
  // Set before the client is told, so that SetStatus can report the end as the user's wish if the
  // event arrives during the call.
  userRequested_ = true;
  client_.Disconnect();
  // Cleared after the disconnect, so unread output goes, along with traces the disconnect itself
  // queued.
  queue_.clear();
  queuedBytes_ = 0;
  return 0;
}

// ---- the client's events ------------------------------------------------

ql::net::PeerDecision SSH::OnHostKey(const ql::net::SshHostKey& key) {
  ql::HostKeyCheckContext context;
  context.host = params_.host;
  // This is the address actually reached, so the file is searched for it as well as for the name
  // the user gave.
  context.address = client_.RemoteEndpoint().Address();
  context.port = params_.port;
  context.knownHostsFile = params_.knownHostsFile;
  context.strict = params_.strictHostKeys;
  context.lineEnd = flavour_.lineEnd;
  return ql::CheckServerHostKey(key, context, *this) ? ql::net::PeerDecision::Accept : ql::net::PeerDecision::Refuse;
}

ql::net::PeerDecision SSH::OnKeyboardPrompt(const ql::net::SshKeyboardPrompt& prompt, std::string& answer) {
  if (TracingBlocks()) {
    ql::SshTraceBlock block("Keyboard Interactive", flavour_.lineEnd);
    block.Line("Name        : ", prompt.name)
        .Line("Instructions: ", prompt.instruction)
        .Line("Prompt      : ", prompt.prompt)
        .Line("EchoResponse: ", prompt.echo ? "true" : "false");
    Trace(1, block.Text());
  }
  // The prompt has been traced by now, even for a flavour that refuses to answer.
  if (!flavour_.answersKeyboardPrompts) return ql::net::PeerDecision::Refuse;
  // A round without a question is answered empty.
  if (prompt.prompt.empty()) return ql::net::PeerDecision::Accept;
  return owner_.SshPromptUser(prompt.prompt, prompt.echo, answer) ? ql::net::PeerDecision::Accept
                                                                 : ql::net::PeerDecision::Refuse;
}

void SSH::OnBanner(const std::string& text) {
  StatusMessage(kBannerPrefix + text);
  // The banner goes to the terminal in addition to the status message, which is shown only while
  // tracing.
  if (flavour_.showsBanner) Queue(WithCarriageReturns(text));
}

void SSH::OnStatus(const std::string& note) { StatusMessage(note); }

void SSH::StatusMessage(const std::string& message) {
  const std::string eol = flavour_.lineEnd;
  const bool logOnly = message.starts_with(kLogOnlyPrefix);
  if (flavour_.showsBanner) {
    // Passing the current level lets the message through at any trace level. The other flavour
    // needs a level above 0, writes to the queue but not to the log, and does not look at the
    // log-only prefix.
    if (tracing_) Trace(traceLevel_, message + eol, logOnly);
  } else if (tracing_ && traceLevel_ > 0) {
    Queue(message + eol);
  }
}

void SSH::OnConnected(int status, const std::string& description) {
  if (status != 0) {
    // A failure leaves state and status as they are; OnDisconnected resets them.
    TraceError(status, description);
    ReportFailure(status, description);
    return;
  }
  if (TracingBlocks()) {
    ql::SshTraceBlock block("Connection Status", flavour_.lineEnd);
    block.Line("ConnectionEvent: ", "Authenticated")
        .Line("StatusCode     : ", std::to_string(status))
        .Line("Description    : ", description);
    Trace(1, block.Text());
  }
  // The status stays at connecting: the connected bit waits for the shell's channel, and the next
  // Status requests that.
  state_ = kStateAuthenticated;
}

void SSH::OnChannelOpened(int status, const std::string& description) {
  if (status != 0) {
    TraceError(status, description);
    ReportFailure(status, description);
    return;
  }
  if (TracingBlocks()) Trace(1, ql::SshTraceBlock("Channel Opened", flavour_.lineEnd).Line("ChannelId: ", kChannelId).Text());
  state_ = kStateShellStarted;
  SetStatus(flavour_.connectedBit);
}

void SSH::OnChannelClosed() {
  if (TracingBlocks()) Trace(1, ql::SshTraceBlock("Channel Closed", flavour_.lineEnd).Line("ChannelId: ", kChannelId).Text());
  // Only noted here; Status sees this state and ends the connection.
  state_ = kStateChannelClosed;
}

void SSH::OnDisconnected(int status, const std::string& description) {
  if (TracingBlocks()) {
    ql::SshTraceBlock block("Disconnected", flavour_.lineEnd);
    block.Line("StatusCode     : ", std::to_string(status)).Line("Description    : ", description);
    Trace(1, block.Text());
  }
  // The state goes first because SetStatus may call the owner, who then finds the layer idle
  // already.
  state_ = kStateIdle;
  SetStatus(0);
}

void SSH::OnDataIn(const uint8_t* data, size_t length) {
  // The data is queued whole even if it passes the limit: 65000 bytes waiting plus 2000 more make
  // 67000, and only then is intake stopped. The owner is told last, so a Read from its handler
  // finds the data and can resume intake.
  Queue(data, length);
  if (queuedBytes_ >= kQueueLimit) client_.SetAcceptData(false);
  owner_.SshDataArrived();
}

void SSH::TraceError(int status, const std::string& description) {
  if (!TracingBlocks()) return;
  ql::SshTraceBlock block("Error", flavour_.lineEnd);
  block.Line("ErrorCode     : ", std::to_string(status)).Line("Description    : ", description);
  Trace(1, block.Text());
}

void SSH::ReportFailure(int status, const std::string& description) {
  if (!flavour_.reportsLogonFailure || destroying_) return;
  const std::string text = FailureText(status, description);
  // The text also goes into the queue, so it appears among the terminal's output.
  Queue(flavour_.lineEnd + text + flavour_.lineEnd);
  // A refused host key was explained in the warning already.
  if (!(status == ql::net::kSshHostKeyRefused && warnedOfHostKey_)) owner_.SshLogonFailed(text);
}

std::string SSH::FailureText(int status, const std::string& description) const {
  const std::string logon = "SSH logon to " + params_.host + " port " + std::to_string(params_.port) + " failed: ";
  // The description given with the status is used only for codes without a wording of their own.
  switch (status) {
    case ql::net::kSshAuthenticationFailed:
      return logon + "authentication refused for user '" + params_.userName + "'.";
    case ql::net::kSshHostKeyRefused:
      return logon + "host key refused.";
    case ERROR_FILE_NOT_FOUND:
      return logon + "key file not found or not readable: " + params_.keyFile;
    case ql::net::kSshKeyFileUnreadable:
      return logon + "key file not usable (not a private key, or the pass phrase does not open it): " +
             params_.keyFile;
    default:
      return logon + description;
  }
}

int32_t SSH::AskUser(const std::u16string& text, const char16_t* caption, int32_t flags) {
  return owner_.SshAskUser(text, caption, flags);
}

void SSH::ShowWarning(const std::u16string& text) {
  // Lets ReportFailure leave out a second message when the key is then refused; Connect clears it.
  warnedOfHostKey_ = true;
  owner_.SshShowWarning(text);
}

void SSH::Queue(const uint8_t* data, size_t length) {
  // An empty chunk would raise the queued bit with nothing to read.
  if (destroying_ || length == 0) return;
  queue_.push_back({std::vector<uint8_t>(data, data + length), 0});
  queuedBytes_ += length;
}

void SSH::Queue(const std::string& text) { Queue(reinterpret_cast<const uint8_t*>(text.data()), text.size()); }

void SSH::SetStatus(uint32_t status) {
  // Only a change from nonzero to 0 counts, so a repeated 0 does not report the end twice.
  const bool fell = status_ != 0 && status == 0;
  status_ = status;
  if (!fell || destroying_) return;
  // Copied and cleared before the owner is called, so a connection started from that call does not
  // inherit the request.
  const bool userRequest = userRequested_;
  userRequested_ = false;
  owner_.SshConnectionClosed(userRequest);
}

}  // namespace ql
