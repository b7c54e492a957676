// A host for tests that follows a script: it listens on 127.0.0.1 and a
// port the system chooses, accepts one connection and runs the steps in
// order, sending bytes and waiting for bytes, while it writes a transcript.
// A step that does not come true within its time ends the script as
// failed; the times bound a test against hanging, they measure nothing.
//
// The connection stays open after the last step until a step closes it or
// the host goes away.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ql::testing {

struct HostStep {
  enum class Kind {
    // Sends the bytes.
    Send,
    // Sends the pieces a source gives, one after another, until it gives
    // none: a stream too long to hold at once.
    SendFrom,
    // Sends the bytes with the last of them as TCP urgent data, as telnetd
    // marks the Synch that follows an interrupt (it sends the IAC of its
    // IAC DM urgent).
    SendUrgent,
    // Waits until the bytes have arrived (anywhere in what came since the
    // last match); what came up to the end of the match is consumed.
    Expect,
    // Waits until the client has ended the connection.
    ExpectClosed,
    // Lets the time pass, reading nothing.
    Wait,
    // Ends the connection in order, or with a reset.
    Close,
    Reset,
  };

  // Fills `piece` with the next bytes; false when there are no more.
  using Source = std::function<bool(std::string& piece)>;

  static HostStep Send(std::string bytes) { return {Kind::Send, std::move(bytes), 0, {}}; }
  static HostStep SendFrom(Source source) { return {Kind::SendFrom, {}, 0, std::move(source)}; }
  static HostStep SendUrgent(std::string bytes) { return {Kind::SendUrgent, std::move(bytes), 0, {}}; }
  static HostStep Expect(std::string bytes, int timeoutMs = kPatienceMs) {
    return {Kind::Expect, std::move(bytes), timeoutMs, {}};
  }
  static HostStep ExpectClosed(int timeoutMs = kPatienceMs) { return {Kind::ExpectClosed, {}, timeoutMs, {}}; }
  static HostStep Wait(int ms) { return {Kind::Wait, {}, ms, {}}; }
  static HostStep Close() { return {Kind::Close, {}, 0, {}}; }
  static HostStep Reset() { return {Kind::Reset, {}, 0, {}}; }

  static constexpr int kPatienceMs = 60000;

  Kind kind;
  std::string bytes;
  int timeoutMs;
  Source source;
};

class ScriptedHost {
 public:
  explicit ScriptedHost(std::vector<HostStep> script);
  // Listens on the given port of 127.0.0.1 (a service's own port); not
  // started when the port is taken.
  ScriptedHost(std::vector<HostStep> script, uint16_t port);
  // Ends the script and the connection.
  ~ScriptedHost();
  ScriptedHost(const ScriptedHost&) = delete;
  ScriptedHost& operator=(const ScriptedHost&) = delete;

  bool Started() const { return port_ != 0; }
  uint16_t Port() const { return port_; }
  // Waits until the script has run to its end or failed (at most the
  // patience of every step together, and a client's connecting); true when
  // every step came true.
  bool WaitDone();
  bool Done() const { return done_; }
  bool Succeeded() const { return succeeded_; }
  // One line per step: "> " what the host sent, "< " what it received up to
  // a match, "= " the client ended the connection, "! " why a step failed.
  // Bytes are shown with C escapes.
  std::string Transcript() const;
  // Every byte received so far.
  std::string Received() const;
  // The bytes the client has taken so far. A send waits for room as long
  // as the client takes something within the patience of a step.
  uint64_t BytesSent() const { return sent_; }

 private:
  void Run();
  bool RunStep(const HostStep& step);
  bool Expect(const HostStep& step);
  bool ExpectClosed(const HostStep& step);
  // Sends every byte, waiting for room; false when the client took nothing
  // for the patience of a step, the connection failed or the host is being
  // stopped.
  bool SendAll(const std::string& bytes);
  // Waits up to the time for the connection to become readable, reads what
  // is there; false when the time passed, the connection ended or the host
  // is being stopped.
  bool ReadSome(int timeoutMs, bool& ended);
  void Note(const std::string& line);
  void Finish(bool succeeded);

  std::vector<HostStep> script_;
  int listener_ = -1;
  int connection_ = -1;
  int wake_[2] = {-1, -1};
  uint16_t port_ = 0;
  std::string unmatched_;
  mutable std::mutex mutex_;
  std::condition_variable finished_;
  std::string transcript_;
  std::string received_;
  std::atomic<uint64_t> sent_{0};
  std::atomic<bool> done_{false};
  std::atomic<bool> succeeded_{false};
  std::thread thread_;
};

// The bytes as a C string literal's contents: printable ASCII as it is,
// "\r", "\n", "\t", "\\", "\"" and "\xNN" for the rest.
std::string EscapeBytes(const std::string& bytes);

}  // namespace ql::testing
