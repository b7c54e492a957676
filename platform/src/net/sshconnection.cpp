#include "sshconnection.h"

#include <algorithm>

#include "platform/errors.h"
#include "platform/net/sshcodes.h"
#include "sshfailure.h"
#include "sshhostkey.h"
#include "statustext.h"

namespace ql::net {

namespace {

std::string Described(const char* text) { return text ? text : "?"; }

}  // namespace

bool HasNoNul(const std::string& text) { return text.find('\0') == std::string::npos; }

bool LogonArgumentsValid(const std::string& host, int port, const SshOptions& options) {
  return !host.empty() && HasNoNul(host) && port >= 1 && port <= 65535 && !options.userName.empty() &&
         HasNoNul(options.userName) && HasNoNul(options.password) && HasNoNul(options.keyFile) &&
         HasNoNul(options.passPhrase) && options.receiveQueueLimit > 0 && options.sendQueueLimit > 0;
}

SshConnection::SshConnection(SshLogonSink& sink, const Clock& clock) : sink_(sink), clock_(clock), attempt_(clock) {}

void SshConnection::Start(const std::string& host, uint16_t port, const SshOptions& options) {
  Close();
  options_ = options;
  TcpOptions tcp;
  tcp.family = options.family;
  tcp.connectTimeoutMs = options.connectTimeoutMs;
  tcp.noDelay = true;
  phase_ = Phase::Connecting;
  attempt_.Start(host, port, tcp);
}

void SshConnection::Close() {
  ++generation_;
  attempt_.Cancel();
  session_.Close();
  authentication_.Reset();
  phase_ = Phase::Idle;
  question_ = Question::None;
  hostKeyKnown_ = false;
  hostKey_ = {};
  deadline_ = 0;
}

SshConnection::Progress SshConnection::Advance() {
  for (;;) {
    Outcome outcome;
    switch (phase_) {
      case Phase::Idle:
        return Progress::Pending;
      case Phase::LoggedOn:
        return Progress::LoggedOn;
      case Phase::Failed:
        return Progress::Failed;
      case Phase::Connecting:
        outcome = AdvanceConnecting();
        break;
      case Phase::Handshake:
        outcome = AdvanceHandshake();
        break;
      case Phase::HostKeyQuestion:
        outcome = AfterHostKey();
        break;
      case Phase::Authenticating:
        outcome = AdvanceAuthentication();
        break;
      case Phase::PromptQuestion:
        outcome = AfterPrompt();
        break;
    }
    if (outcome) return *outcome;
  }
}

SshConnection::Outcome SshConnection::AdvanceConnecting() {
  switch (attempt_.Advance()) {
    case ConnectAttempt::Progress::Pending:
      return Progress::Pending;
    case ConnectAttempt::Progress::Failed:
      return Fail(attempt_.Error(), StatusText(attempt_.Error()));
    case ConnectAttempt::Progress::Connected:
      break;
  }
  deadline_ = attempt_.Deadline();
  SocketFd socket = attempt_.TakeSocket();
  const Endpoint server = RemoteEndpointOf(socket.Get());
  std::string detail;
  if (const int error = session_.Open(std::move(socket), server.Address(), options_, detail))
    return Fail(error, StatusText(error, detail));
  phase_ = Phase::Handshake;
  if (!Note("Connected to " + server.Address() + " port " + std::to_string(server.Port())))
    return Progress::Superseded;
  return std::nullopt;
}

SshConnection::Outcome SshConnection::AdvanceHandshake() {
  if (TimedOut()) return Fail(WSAETIMEDOUT, StatusText(WSAETIMEDOUT));
  switch (ssh_connect(session_.Get())) {
    case SSH_AGAIN:
      return Progress::Pending;
    case SSH_OK:
      break;
    default: {
      std::string text;
      const int code = SessionFailure(session_.Get(), text);
      return Fail(code, text);
    }
  }
  if (ReadHostKey(session_.Get(), hostKey_) != 0)
    return Fail(kSshProtocolError, StatusText(kSshProtocolError, "the server sent no host key"));
  hostKeyKnown_ = true;
  deadline_ = 0;
  if (!ReportAgreement()) return Progress::Superseded;
  return AskHostKey();
}

bool SshConnection::ReportAgreement() {
  const ssh_session session = session_.Get();
  return Note("Server version: " + Described(ssh_get_serverbanner(session))) &&
         Note("Key exchange " + Described(ssh_get_kex_algo(session)) + ", cipher " +
              Described(ssh_get_cipher_out(session)) + ", MAC " + Described(ssh_get_hmac_out(session))) &&
         Note("Host key " + hostKey_.algorithm + " " + hostKey_.sha256Fingerprint);
}

SshConnection::Outcome SshConnection::AskHostKey() {
  phase_ = Phase::HostKeyQuestion;
  question_ = Question::Asking;
  PeerDecision decision = PeerDecision::Refuse;
  if (!Fire([&] { decision = sink_.OnHostKey(hostKey_); })) return Progress::Superseded;
  if (decision == PeerDecision::Later) {
    question_ = Question::Open;
    return Progress::Pending;
  }
  hostKeyAccepted_ = decision == PeerDecision::Accept;
  question_ = Question::Answered;
  return std::nullopt;
}

SshConnection::Outcome SshConnection::AfterHostKey() {
  if (question_ != Question::Answered) return Progress::Pending;
  question_ = Question::None;
  if (!hostKeyAccepted_) return Fail(kSshHostKeyRefused, StatusText(kSshHostKeyRefused));
  phase_ = Phase::Authenticating;
  deadline_ = options_.authTimeoutMs ? clock_.NowMs() + options_.authTimeoutMs : 0;
  authentication_.Start(options_);
  return std::nullopt;
}

SshConnection::Outcome SshConnection::AdvanceAuthentication() {
  if (TimedOut()) return Fail(WSAETIMEDOUT, StatusText(WSAETIMEDOUT));
  const SshAuthentication::Progress progress = authentication_.Advance(session_.Get());
  if (!ReportAuthenticationNews()) return Progress::Superseded;
  switch (progress) {
    case SshAuthentication::Progress::Pending:
      return Progress::Pending;
    case SshAuthentication::Progress::Failed:
      return Fail(authentication_.Error(), authentication_.ErrorText());
    case SshAuthentication::Progress::Question:
      return AskPrompt();
    case SshAuthentication::Progress::Succeeded:
      break;
  }
  if (const int error = session_.StartService()) return Fail(error, StatusText(error));
  phase_ = Phase::LoggedOn;
  deadline_ = 0;
  lastSent_ = clock_.NowMs();
  return Progress::LoggedOn;
}

bool SshConnection::ReportAuthenticationNews() {
  for (const std::string& note : authentication_.TakeNotes())
    if (!Note(note)) return false;
  std::string banner;
  return !authentication_.TakeBanner(banner) || Fire([&] { sink_.OnBanner(banner); });
}

SshConnection::Outcome SshConnection::AskPrompt() {
  phase_ = Phase::PromptQuestion;
  question_ = Question::Asking;
  promptRefused_ = false;
  if (deadline_) {
    const uint64_t now = clock_.NowMs();
    timeLeft_ = deadline_ > now ? deadline_ - now : 0;
  }
  PeerDecision decision = PeerDecision::Refuse;
  std::string answer;
  if (!Fire([&] { decision = sink_.OnKeyboardPrompt(authentication_.Prompt(), answer); }))
    return Progress::Superseded;
  switch (decision) {
    case PeerDecision::Later:
      question_ = Question::Open;
      return Progress::Pending;
    case PeerDecision::Accept:
      authentication_.Answer(session_.Get(), answer);
      break;
    case PeerDecision::Refuse:
      promptRefused_ = true;
      break;
  }
  question_ = Question::Answered;
  return std::nullopt;
}

SshConnection::Outcome SshConnection::AfterPrompt() {
  if (question_ != Question::Answered) return Progress::Pending;
  question_ = Question::None;
  if (promptRefused_)
    return Fail(kSshAuthenticationFailed,
                StatusText(kSshAuthenticationFailed, "a question of the server was not answered"));
  if (deadline_) deadline_ = clock_.NowMs() + timeLeft_;
  phase_ = Phase::Authenticating;
  return std::nullopt;
}

SshConnection::Progress SshConnection::Fail(int code, const std::string& text) {
  // The text may belong to what is closed below.
  const std::string description = text;
  attempt_.Cancel();
  session_.Close();
  authentication_.Reset();
  phase_ = Phase::Failed;
  question_ = Question::None;
  deadline_ = 0;
  error_ = code;
  errorText_ = description;
  return Progress::Failed;
}

int SshConnection::AnswerHostKey(bool accept) {
  if (phase_ != Phase::HostKeyQuestion || question_ != Question::Open) return WSAEINVAL;
  hostKeyAccepted_ = accept;
  question_ = Question::Answered;
  return 0;
}

int SshConnection::AnswerKeyboardPrompt(bool answered, const std::string& answer) {
  if (phase_ != Phase::PromptQuestion || question_ != Question::Open) return WSAEINVAL;
  if (answered) {
    authentication_.Answer(session_.Get(), answer);
  } else {
    promptRefused_ = true;
  }
  question_ = Question::Answered;
  return 0;
}

void SshConnection::Service() {
  session_.Service();
  if (options_.keepAliveMs == 0 || clock_.NowMs() - lastSent_ < options_.keepAliveMs) return;
  // A failed send shows in Lost.
  ssh_send_ignore(session_.Get(), "");
  NoteSent();
}

bool SshConnection::Lost() const { return session_.IsOpen() && SessionLost(session_.Get()); }

bool SshConnection::Lost(int& code, std::string& text) const {
  if (!Lost()) return false;
  code = SessionFailure(session_.Get(), text);
  return true;
}

void SshConnection::NoteSent() { lastSent_ = clock_.NowMs(); }

int SshConnection::Fd() const {
  switch (phase_) {
    case Phase::Connecting:
      return attempt_.Fd();
    case Phase::Handshake:
    case Phase::HostKeyQuestion:
    case Phase::Authenticating:
    case Phase::PromptQuestion:
    case Phase::LoggedOn:
      return session_.Fd();
    case Phase::Idle:
    case Phase::Failed:
      break;
  }
  return -1;
}

short SshConnection::PollEvents() const {
  const short out = session_.WritePending() ? POLLOUT : 0;
  switch (phase_) {
    case Phase::Connecting:
      return attempt_.PollEvents();
    case Phase::Handshake:
    case Phase::Authenticating:
      return static_cast<short>(POLLIN | out);
    case Phase::LoggedOn:
      return out;
    case Phase::HostKeyQuestion:
    case Phase::PromptQuestion:
    case Phase::Idle:
    case Phase::Failed:
      break;
  }
  return 0;
}

int SshConnection::PollTimeoutMs() const {
  switch (phase_) {
    case Phase::Connecting:
      return attempt_.PollTimeoutMs();
    case Phase::Handshake:
    case Phase::Authenticating:
      return deadline_ ? MillisecondsUntil(deadline_) : -1;
    case Phase::HostKeyQuestion:
    case Phase::PromptQuestion:
      return question_ == Question::Answered ? 0 : -1;
    case Phase::LoggedOn:
      return options_.keepAliveMs ? MillisecondsUntil(lastSent_ + options_.keepAliveMs) : -1;
    case Phase::Idle:
    case Phase::Failed:
      break;
  }
  return -1;
}

int SshConnection::PollTimeoutBefore(uint64_t deadline) const {
  const int timeout = PollTimeoutMs();
  if (!deadline) return timeout;
  const int left = MillisecondsUntil(deadline);
  return timeout < 0 ? left : std::min(timeout, left);
}

int SshConnection::MillisecondsUntil(uint64_t when) const {
  const uint64_t now = clock_.NowMs();
  return static_cast<int>(std::min<uint64_t>(when > now ? when - now : 0, INT32_MAX));
}

bool SshConnection::HostKey(SshHostKey& key) const {
  if (!hostKeyKnown_) return false;
  key = hostKey_;
  return true;
}

bool SshConnection::Note(const std::string& note) {
  return Fire([&] { sink_.OnStatus(note); });
}

}  // namespace ql::net
