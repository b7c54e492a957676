// The authentication of a session whose key exchange is done: a "none"
// request learns the methods the server offers (and brings its banner), then
// the allowed methods are tried in the owner's order, each once, until one
// succeeds. Never blocks; keyboard-interactive questions are handed out one
// by one for the owner to answer.
#pragma once

#include <libssh/libssh.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/net/sshlogon.h"
#include "platform/net/sshoptions.h"

namespace ql::net {

class SshAuthentication {
 public:
  enum class Progress { Pending, Question, Succeeded, Failed };

  SshAuthentication() = default;
  ~SshAuthentication();
  SshAuthentication(const SshAuthentication&) = delete;
  SshAuthentication& operator=(const SshAuthentication&) = delete;

  // Starts over with the options, which must outlive the authentication.
  void Start(const SshOptions& options);
  // Drops what is held (the private key, the notes) and ends.
  void Reset();
  // Goes on as far as it can without waiting.
  Progress Advance(ssh_session session);
  // After Progress::Question: the question, and its answer; false when the
  // answer could not be taken (the authentication has failed).
  const SshKeyboardPrompt& Prompt() const { return prompt_; }
  bool Answer(ssh_session session, const std::string& answer);

  // The failure, after Progress::Failed.
  int Error() const { return error_; }
  const std::string& ErrorText() const { return errorText_; }
  // Progress notes gathered since the last call, oldest first.
  std::vector<std::string> TakeNotes();
  // The server's banner, once, when it has sent one.
  bool TakeBanner(std::string& banner);

 private:
  enum class Step { Idle, Probe, Choose, PublicKey, Password, Keyboard, KeyboardQuestions, Done };

  struct KeyDeleter {
    void operator()(ssh_key key) const { ssh_key_free(key); }
  };

  // Picks the next method to try and prepares it; false when none is left
  // or its preparation failed.
  bool ChooseMethod();
  bool Usable(SshAuthMethod method) const;
  bool LoadKey();
  // Handles the result of a method's request; nothing when the next method
  // is to be tried.
  std::optional<Progress> Conclude(ssh_session session, int result);
  void BeginQuestions(ssh_session session);
  void GatherBanner(ssh_session session);
  Progress Fail(int code, const std::string& text);

  const SshOptions* options_ = nullptr;
  Step step_ = Step::Idle;
  SshAuthMethod current_ = SshAuthMethod::Password;
  // The server's list of methods that can continue (SSH_AUTH_METHOD_*).
  int offered_ = 0;
  std::set<SshAuthMethod> tried_;
  std::unique_ptr<ssh_key_struct, KeyDeleter> key_;
  SshKeyboardPrompt prompt_;
  bool bannerSeen_ = false;
  std::string banner_;
  std::vector<std::string> notes_;
  int error_ = 0;
  std::string errorText_;
};

}  // namespace ql::net
