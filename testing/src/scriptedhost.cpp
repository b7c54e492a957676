#include "testing/scriptedhost.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

namespace ql::testing {

namespace {

using Clock = std::chrono::steady_clock;

int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

std::string EscapeBytes(const std::string& bytes) {
  std::string text;
  for (unsigned char c : bytes) {
    switch (c) {
      case '\r': text += "\\r"; break;
      case '\n': text += "\\n"; break;
      case '\t': text += "\\t"; break;
      case '\\': text += "\\\\"; break;
      case '"': text += "\\\""; break;
      default:
        if (c >= 0x20 && c < 0x7F) {
          text += static_cast<char>(c);
        } else {
          char escaped[5];
          std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
          text += escaped;
        }
    }
  }
  return text;
}

ScriptedHost::ScriptedHost(std::vector<HostStep> script) : ScriptedHost(std::move(script), 0) {}

ScriptedHost::ScriptedHost(std::vector<HostStep> script, uint16_t port) : script_(std::move(script)) {
  if (pipe2(wake_, O_CLOEXEC) != 0) return;
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0) return;
  // A fixed port is bound again by the next test at once.
  const int reuse = 1;
  if (port != 0) setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  socklen_t length = sizeof address;
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 1) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    return;
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { Run(); });
}

ScriptedHost::~ScriptedHost() {
  if (thread_.joinable()) {
    const char stop = 1;
    (void)!write(wake_[1], &stop, 1);
    thread_.join();
  }
  for (int fd : {connection_, listener_, wake_[0], wake_[1]})
    if (fd >= 0) close(fd);
}

bool ScriptedHost::WaitDone() {
  int patience = HostStep::kPatienceMs;
  for (const HostStep& step : script_) patience += step.timeoutMs;
  std::unique_lock lock(mutex_);
  finished_.wait_for(lock, std::chrono::milliseconds(patience), [this] { return done_.load(); });
  return done_ && succeeded_;
}

std::string ScriptedHost::Transcript() const {
  std::lock_guard lock(mutex_);
  return transcript_;
}

std::string ScriptedHost::Received() const {
  std::lock_guard lock(mutex_);
  return received_;
}

void ScriptedHost::Run() {
  pollfd watched[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
  if (poll(watched, 2, HostStep::kPatienceMs) <= 0 || !(watched[0].revents & POLLIN)) {
    Note("! no client connected");
    Finish(false);
    return;
  }
  connection_ = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
  if (connection_ < 0) {
    Note("! the connection could not be accepted");
    Finish(false);
    return;
  }
  for (const HostStep& step : script_)
    if (!RunStep(step)) {
      Finish(false);
      return;
    }
  Finish(true);
}

bool ScriptedHost::RunStep(const HostStep& step) {
  switch (step.kind) {
    case HostStep::Kind::Send:
      Note("> \"" + EscapeBytes(step.bytes) + "\"");
      if (SendAll(step.bytes)) return true;
      Note("! the send failed");
      return false;
    case HostStep::Kind::SendFrom: {
      const uint64_t before = sent_;
      std::string piece;
      while (step.source(piece)) {
        if (!SendAll(piece)) {
          Note("! the send failed after " + std::to_string(sent_ - before) + " bytes from the source");
          return false;
        }
      }
      Note("> (" + std::to_string(sent_ - before) + " bytes from the source)");
      return true;
    }
    case HostStep::Kind::SendUrgent: {
      Note("> \"" + EscapeBytes(step.bytes) + "\" (the last byte urgent)");
      if (step.bytes.empty() || !SendAll(step.bytes.substr(0, step.bytes.size() - 1))) return false;
      if (send(connection_, &step.bytes.back(), 1, MSG_OOB | MSG_NOSIGNAL) == 1) {
        ++sent_;
        return true;
      }
      Note("! the urgent send failed");
      return false;
    }
    case HostStep::Kind::Expect: return Expect(step);
    case HostStep::Kind::ExpectClosed: return ExpectClosed(step);
    case HostStep::Kind::Wait: {
      pollfd wake{wake_[0], POLLIN, 0};
      return poll(&wake, 1, step.timeoutMs) == 0;
    }
    case HostStep::Kind::Close:
      shutdown(connection_, SHUT_WR);
      Note("> (close)");
      return true;
    case HostStep::Kind::Reset: {
      const linger abortive{1, 0};
      setsockopt(connection_, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
      close(connection_);
      connection_ = -1;
      Note("> (reset)");
      return true;
    }
  }
  return false;
}

bool ScriptedHost::SendAll(const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t written = send(connection_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (written > 0) {
      sent += static_cast<size_t>(written);
      sent_ += static_cast<uint64_t>(written);
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written == 0 || errno != EAGAIN) return false;
    pollfd watched[2] = {{connection_, POLLOUT, 0}, {wake_[0], POLLIN, 0}};
    if (poll(watched, 2, HostStep::kPatienceMs) <= 0 || watched[1].revents) return false;
  }
  return true;
}

bool ScriptedHost::Expect(const HostStep& step) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(step.timeoutMs);
  for (;;) {
    const size_t match = unmatched_.find(step.bytes);
    if (match != std::string::npos) {
      Note("< \"" + EscapeBytes(unmatched_.substr(0, match + step.bytes.size())) + "\"");
      unmatched_.erase(0, match + step.bytes.size());
      return true;
    }
    bool ended = false;
    if (!ReadSome(MillisecondsUntil(deadline), ended)) {
      Note("! expected \"" + EscapeBytes(step.bytes) + "\"" + (ended ? ", the client ended the connection" : "") +
           "; unmatched \"" + EscapeBytes(unmatched_) + "\"");
      return false;
    }
  }
}

bool ScriptedHost::ExpectClosed(const HostStep& step) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(step.timeoutMs);
  for (;;) {
    bool ended = false;
    if (!ReadSome(MillisecondsUntil(deadline), ended)) {
      if (ended) {
        Note("= (closed)");
        return true;
      }
      Note("! the client did not end the connection; unmatched \"" + EscapeBytes(unmatched_) + "\"");
      return false;
    }
  }
}

bool ScriptedHost::ReadSome(int timeoutMs, bool& ended) {
  if (connection_ < 0) {
    ended = true;
    return false;
  }
  pollfd watched[2] = {{connection_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
  if (poll(watched, 2, timeoutMs) <= 0 || watched[1].revents) return false;
  char chunk[4096];
  const ssize_t got = recv(connection_, chunk, sizeof chunk, 0);
  if (got < 0 && (errno == EAGAIN || errno == EINTR)) return true;
  if (got <= 0) {
    ended = true;
    return false;
  }
  unmatched_.append(chunk, static_cast<size_t>(got));
  std::lock_guard lock(mutex_);
  received_.append(chunk, static_cast<size_t>(got));
  return true;
}

void ScriptedHost::Note(const std::string& line) {
  std::lock_guard lock(mutex_);
  transcript_ += line + "\n";
}

void ScriptedHost::Finish(bool succeeded) {
  {
    std::lock_guard lock(mutex_);
    succeeded_ = succeeded;
    done_ = true;
  }
  finished_.notify_all();
}

}  // namespace ql::testing
