/*
 * Runs SSH user authentication as a resumable state machine over libssh's non-blocking calls.
 * Start arms the probe, and the owner then calls Advance repeatedly; it loops through the steps
 * until a request has to wait, a question needs an answer or the outcome is known. Conclude turns
 * a method's result into either an outcome or a return to the choice of method, where offered_ and
 * tried_ decide what comes next. Failures go through Fail, which keeps the code and text and parks
 * the machine in Done.
 */
#include "sshauth.h"

#include <utility>

#include "platform/errors.h"
#include "platform/net/sshcodes.h"
#include "sshfailure.h"
#include "statustext.h"

namespace ql::net {

namespace {

const char* MethodName(SshAuthMethod method) {
  switch (method) {
    case SshAuthMethod::PublicKey:
      return "public key";
    case SshAuthMethod::Password:
      return "password";
    case SshAuthMethod::KeyboardInteractive:
      return "keyboard-interactive";
  }
  return "?";
}

int MethodFlag(SshAuthMethod method) {
  switch (method) {
    case SshAuthMethod::PublicKey:
      return SSH_AUTH_METHOD_PUBLICKEY;
    case SshAuthMethod::Password:
      return SSH_AUTH_METHOD_PASSWORD;
    case SshAuthMethod::KeyboardInteractive:
      return SSH_AUTH_METHOD_INTERACTIVE;
  }
  return 0;
}

// The server's list as SSH names the methods.
std::string OfferedNames(int offered) {
  static const struct {
    int flag;
    const char* name;
  } kNames[] = {{SSH_AUTH_METHOD_PUBLICKEY, "publickey"},
                {SSH_AUTH_METHOD_PASSWORD, "password"},
                {SSH_AUTH_METHOD_INTERACTIVE, "keyboard-interactive"},
                {SSH_AUTH_METHOD_HOSTBASED, "hostbased"},
                {SSH_AUTH_METHOD_GSSAPI_MIC, "gssapi-with-mic"}};
  std::string names;
  // With the public key and password bits set this yields "publickey,password"; a bit without a
  // table entry is left out.
  for (const auto& entry : kNames) {
    if (!(offered & entry.flag)) continue;
    if (!names.empty()) names += ',';
    names += entry.name;
  }
  return names.empty() ? "none" : names;
}

}  // namespace

SshAuthentication::~SshAuthentication() = default;

void SshAuthentication::Start(const SshOptions& options) {
  Reset();
  options_ = &options;
  step_ = Step::Probe;
}

void SshAuthentication::Reset() {
  step_ = Step::Idle;
  offered_ = 0;
  tried_.clear();
  key_.reset();
  prompt_ = {};
  bannerSeen_ = false;
  banner_.clear();
  notes_.clear();
  error_ = 0;
  errorText_.clear();
}

// A break runs the next step at once. A Pending return leaves step_ as it is, so the next call
// repeats the same request, which is how libssh resumes one that answered SSH_AUTH_AGAIN.
SshAuthentication::Progress SshAuthentication::Advance(ssh_session session) {
  for (;;) {
    switch (step_) {
      case Step::Idle:
        return Progress::Pending;
      case Step::Probe: {
        const int result = ssh_userauth_none(session, nullptr);
        if (result == SSH_AUTH_AGAIN) return Progress::Pending;
        GatherBanner(session);
        if (result == SSH_AUTH_SUCCESS) {
          notes_.push_back("The server asks for no authentication");
          step_ = Step::Done;
          return Progress::Succeeded;
        }
        if (result == SSH_AUTH_ERROR) {
          std::string text;
          const int code = SessionFailure(session, text);
          return Fail(code, text);
        }
        // libssh has the list only after the server has turned a request down, so the probe must
        // come first.
        offered_ = ssh_userauth_list(session, nullptr);
        notes_.push_back("Authentication methods offered: " + OfferedNames(offered_));
        step_ = Step::Choose;
        break;
      }
      case Step::Choose:
        // ChooseMethod has gone through Fail whenever it returns false, so the error is already
        // stored.
        if (!ChooseMethod()) return Progress::Failed;
        break;
      case Step::PublicKey:
        if (const auto outcome = Conclude(session, ssh_userauth_publickey(session, nullptr, key_.get())))
          return *outcome;
        break;
      case Step::Password:
        if (const auto outcome = Conclude(session, ssh_userauth_password(session, nullptr, options_->password.c_str())))
          return *outcome;
        break;
      case Step::Keyboard: {
        const int result = ssh_userauth_kbdint(session, nullptr, nullptr);
        if (result == SSH_AUTH_INFO) {
          BeginQuestions(session);
        } else if (const auto outcome = Conclude(session, result)) {
          return *outcome;
        }
        break;
      }
      case Step::KeyboardQuestions:
        // Only Answer moves the index, so calling Advance again without an answer hands out the
        // same question. With two prompts the index goes 0, 1, and at 2 the round is complete.
        if (prompt_.index < prompt_.count) {
          char echo = 0;
          const char* prompt = ssh_userauth_kbdint_getprompt(session, static_cast<unsigned>(prompt_.index), &echo);
          prompt_.prompt = prompt ? prompt : "";
          prompt_.echo = echo != 0;
          return Progress::Question;
        }
        // Repeating the request sends the answers. The server may reply with another round, which
        // brings SSH_AUTH_INFO once more; a round without prompts gets here directly.
        step_ = Step::Keyboard;
        break;
      case Step::Done:
        return error_ ? Progress::Failed : Progress::Succeeded;
    }
  }
}

// Without a question outstanding this returns false and changes nothing; a refusal by libssh ends
// the authentication through Fail.
bool SshAuthentication::Answer(ssh_session session, const std::string& answer) {
  if (step_ != Step::KeyboardQuestions || prompt_.index >= prompt_.count) return false;
  if (ssh_userauth_kbdint_setanswer(session, static_cast<unsigned>(prompt_.index), answer.c_str()) < 0) {
    Fail(WSAENOBUFS, StatusText(WSAENOBUFS));
    return false;
  }
  ++prompt_.index;
  return true;
}

std::vector<std::string> SshAuthentication::TakeNotes() { return std::exchange(notes_, {}); }

bool SshAuthentication::TakeBanner(std::string& banner) {
  if (banner_.empty()) return false;
  banner = std::exchange(banner_, {});
  return true;
}

bool SshAuthentication::ChooseMethod() {
  for (const SshAuthMethod method : options_->authMethods) {
    // If the server offers public key and password but no key file is set, the public key is
    // passed over without being marked as tried, and password is chosen.
    if (tried_.count(method) || !(offered_ & MethodFlag(method)) || !Usable(method)) continue;
    // Marked before the attempt, so that a refused or partly successful method is not picked again
    // and the steps in Advance come to an end.
    tried_.insert(method);
    current_ = method;
    notes_.push_back(std::string("Trying ") + MethodName(method) + " authentication");
    switch (method) {
      case SshAuthMethod::PublicKey:
        // A key file that cannot be loaded ends the whole authentication; the methods after it are
        // not tried.
        if (!LoadKey()) return false;
        step_ = Step::PublicKey;
        return true;
      case SshAuthMethod::Password:
        step_ = Step::Password;
        return true;
      case SshAuthMethod::KeyboardInteractive:
        step_ = Step::Keyboard;
        return true;
    }
  }
  std::string tried;
  // Walks the owner's list because the set does not keep the order of the attempts.
  for (const SshAuthMethod method : options_->authMethods) {
    if (!tried_.count(method)) continue;
    if (!tried.empty()) tried += ", ";
    tried += MethodName(method);
  }
  Fail(kSshAuthenticationFailed, StatusText(kSshAuthenticationFailed, "offered: " + OfferedNames(offered_) +
                                                                          "; tried: " + (tried.empty() ? "none" : tried)));
  return false;
}

bool SshAuthentication::Usable(SshAuthMethod method) const {
  switch (method) {
    case SshAuthMethod::PublicKey:
      return !options_->keyFile.empty();
    case SshAuthMethod::Password:
      return !options_->password.empty();
    case SshAuthMethod::KeyboardInteractive:
      return true;
  }
  return false;
}

bool SshAuthentication::LoadKey() {
  ssh_key key = nullptr;
  // A pass phrase is always given, if empty, so that nothing asks for one
  // on a terminal.
  const int result =
      ssh_pki_import_privkey_file(options_->keyFile.c_str(), options_->passPhrase.c_str(), nullptr, nullptr, &key);
  if (result == SSH_OK && key) {
    key_.reset(key);
    return true;
  }
  // libssh answers SSH_EOF when the file is missing or cannot be opened; other failures, such as a
  // wrong pass phrase, share the second code.
  const int code = result == SSH_EOF ? static_cast<int>(ERROR_FILE_NOT_FOUND) : kSshKeyFileUnreadable;
  Fail(code, StatusText(code, options_->keyFile));
  return false;
}

std::optional<SshAuthentication::Progress> SshAuthentication::Conclude(ssh_session session, int result) {
  if (result == SSH_AUTH_AGAIN) return Progress::Pending;
  GatherBanner(session);
  const std::string method = MethodName(current_);
  switch (result) {
    case SSH_AUTH_SUCCESS:
      key_.reset();
      notes_.push_back("Authenticated by " + method);
      step_ = Step::Done;
      return Progress::Succeeded;
    case SSH_AUTH_PARTIAL:
      // The server may want a different method now, so the list is read afresh. If it took the key
      // and then offers only password, tried_ rules out the key and password is next.
      offered_ = ssh_userauth_list(session, nullptr);
      notes_.push_back("Partly authenticated by " + method + "; the server asks for more: " + OfferedNames(offered_));
      step_ = Step::Choose;
      return std::nullopt;
    case SSH_AUTH_DENIED:
      notes_.push_back("The server refused " + method + " authentication");
      step_ = Step::Choose;
      return std::nullopt;
    default: {
      std::string text;
      const int code = SessionFailure(session, text);
      return Fail(code, text);
    }
  }
}

void SshAuthentication::BeginQuestions(ssh_session session) {
  const char* name = ssh_userauth_kbdint_getname(session);
  const char* instruction = ssh_userauth_kbdint_getinstruction(session);
  const int count = ssh_userauth_kbdint_getnprompts(session);
  prompt_ = {};
  prompt_.name = name ? name : "";
  prompt_.instruction = instruction ? instruction : "";
  // A negative count would wrap to a huge size_t and keep the questions going; as zero it
  // completes the round at once.
  prompt_.count = count > 0 ? static_cast<size_t>(count) : 0;
  step_ = Step::KeyboardQuestions;
}

// Called after each finished request, since the banner may come with any of them. bannerSeen_
// stays set after TakeBanner empties banner_, so the same banner is not fetched twice.
void SshAuthentication::GatherBanner(ssh_session session) {
  if (bannerSeen_) return;
  char* banner = ssh_get_issue_banner(session);
  if (!banner) return;
  bannerSeen_ = true;
  banner_ = banner;
  // libssh hands over a string of its own allocation, so it is copied and then freed with libssh's
  // function.
  ssh_string_free_char(banner);
}

SshAuthentication::Progress SshAuthentication::Fail(int code, const std::string& text) {
  key_.reset();
  error_ = code;
  errorText_ = text;
  step_ = Step::Done;
  return Progress::Failed;
}

}  // namespace ql::net
