#include "sshcallerrors.h"

#include <libssh/callbacks.h>

#include <string_view>

namespace ql::net {

namespace {

// The recorder of the call running on this thread, if any.
thread_local SshCallErrors* recording = nullptr;
// The log callback the thread had before ours. libssh cannot be told to
// drop a callback, so ours stays once set and passes lines on to that one
// while nothing is recorded.
thread_local ssh_logging_callback othersCallback = nullptr;

}  // namespace

SshCallErrors::SshCallErrors(ssh_session session)
    : session_(session), outer_(recording), previousLevel_(ssh_get_log_level()) {
  const ssh_logging_callback current = ssh_get_log_callback();
  if (current != &SshCallErrors::Log) {
    othersCallback = current;
    ssh_set_log_callback(&SshCallErrors::Log);
  }
  recording = this;
  // Versions of libssh differ in the level at which they log the errors
  // they set; at the most detailed level every version does.
  ssh_set_log_level(SSH_LOG_TRACE);
}

SshCallErrors::~SshCallErrors() {
  ssh_set_log_level(previousLevel_);
  recording = outer_;
}

void SshCallErrors::Log(int priority, const char* function, const char* message, void* userData) {
  if (!recording) {
    if (othersCallback) othersCallback(priority, function, message, userData);
    return;
  }
  // An error is logged as it is set: the line is the session's error text,
  // after the name of the function that set it.
  std::string_view text = message ? message : "";
  const std::string prefix = std::string(function ? function : "") + ": ";
  if (text.starts_with(prefix)) text.remove_prefix(prefix.size());
  std::vector<std::string>& errors = recording->errors_;
  if (text.empty() || text != ssh_get_error(recording->session_)) return;
  if (errors.empty() || errors.back() != text) errors.emplace_back(text);
}

}  // namespace ql::net
