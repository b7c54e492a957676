// One SSH connection up to the logon — the TCP connection, the key
// exchange, the owner's say on the host key, the authentication — and the
// session's upkeep afterwards (servicing the socket, keep-alive messages).
// Never blocks. It reports to the logon sink; SshClient and SshForward
// build their channels on it.
#pragma once

#include <libssh/libssh.h>
#include <poll.h>

#include <cstdint>
#include <optional>
#include <string>

#include "connectattempt.h"
#include "platform/net/clock.h"
#include "platform/net/endpoint.h"
#include "platform/net/sshlogon.h"
#include "platform/net/sshoptions.h"
#include "sshauth.h"
#include "sshsession.h"

namespace ql::net {

// Whether a logon can start with these: a host, a port in 1..65535, a user
// name, no NUL in any text, queue limits of at least 1.
bool LogonArgumentsValid(const std::string& host, int port, const SshOptions& options);
// Whether a text can be handed to libssh whole.
bool HasNoNul(const std::string& text);

class SshConnection {
 public:
  enum class Progress {
    Pending,
    LoggedOn,
    Failed,
    // A callback closed or restarted the connection: nothing more of the
    // call that reported this applies.
    Superseded,
  };

  SshConnection(SshLogonSink& sink, const Clock& clock);
  SshConnection(const SshConnection&) = delete;
  SshConnection& operator=(const SshConnection&) = delete;

  // Starts over with arguments that LogonArgumentsValid accepts.
  void Start(const std::string& host, uint16_t port, const SshOptions& options);
  // Goes on with the logon as far as it can without waiting.
  Progress Advance();
  // The failure, after Progress::Failed.
  int Error() const { return error_; }
  const std::string& ErrorText() const { return errorText_; }
  int AnswerHostKey(bool accept);
  int AnswerKeyboardPrompt(bool answered, const std::string& answer);
  // Closes whatever is open without reporting it.
  void Close();

  bool LoggedOn() const { return phase_ == Phase::LoggedOn; }
  ssh_session Session() const { return session_.Get(); }

  // Once logged on: handles what the socket has for the session and sends
  // a keep-alive message when one is due.
  void Service();
  // Whether the connection has ended or failed, with the code and text.
  bool Lost(int& code, std::string& text) const;
  bool Lost() const;
  // Something was sent: the keep-alive time starts over.
  void NoteSent();
  bool WritePending() const { return session_.WritePending(); }

  int Fd() const;
  // What the logon waits for on Fd(); once logged on, POLLOUT while libssh
  // holds bytes the socket had no room for.
  short PollEvents() const;
  int PollTimeoutMs() const;
  // PollTimeoutMs, cut short to end at `deadline` on the connection's clock
  // (0: no deadline).
  int PollTimeoutBefore(uint64_t deadline) const;
  Endpoint LocalEndpoint() const { return LocalEndpointOf(Fd()); }
  Endpoint RemoteEndpoint() const { return RemoteEndpointOf(Fd()); }
  bool HostKey(SshHostKey& key) const;

  // Runs a sink callback; false when the callback closed or restarted the
  // connection.
  template <class Callback>
  bool Fire(Callback callback) {
    const uint64_t before = generation_;
    callback();
    return generation_ == before;
  }
  bool Note(const std::string& note);

 private:
  enum class Phase { Idle, Connecting, Handshake, HostKeyQuestion, Authenticating, PromptQuestion, LoggedOn, Failed };
  // Where a question to the owner stands.
  enum class Question { None, Asking, Open, Answered };

  // Each step of the logon returns what Advance returns, or nothing when
  // the logon has moved on and Advance goes on with it.
  using Outcome = std::optional<Progress>;
  Outcome AdvanceConnecting();
  Outcome AdvanceHandshake();
  Outcome AskHostKey();
  Outcome AfterHostKey();
  Outcome AdvanceAuthentication();
  Outcome AskPrompt();
  Outcome AfterPrompt();
  // Hands the authentication's notes and banner to the sink; false when a
  // callback superseded the connection.
  bool ReportAuthenticationNews();
  // Notes on what the key exchange agreed.
  bool ReportAgreement();
  Progress Fail(int code, const std::string& text);
  bool TimedOut() const { return deadline_ != 0 && clock_.NowMs() >= deadline_; }
  int MillisecondsUntil(uint64_t when) const;

  SshLogonSink& sink_;
  const Clock& clock_;
  SshOptions options_;
  Phase phase_ = Phase::Idle;
  ConnectAttempt attempt_;
  SshSession session_;
  SshAuthentication authentication_;
  Question question_ = Question::None;
  bool hostKeyAccepted_ = false;
  bool promptRefused_ = false;
  bool hostKeyKnown_ = false;
  SshHostKey hostKey_;
  // When the current phase's time ends (0: never), and what was left of it
  // while the owner had a question.
  uint64_t deadline_ = 0;
  uint64_t timeLeft_ = 0;
  uint64_t lastSent_ = 0;
  int error_ = 0;
  std::string errorText_;
  // Changes whenever the owner starts or closes the connection.
  uint64_t generation_ = 0;
};

}  // namespace ql::net
