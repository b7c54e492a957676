// What another local user can do: a child process that has become the user
// "nobody" (the tests run as root) and runs a body there. The body talks to
// the test through a pair of pipes: it reads what the test sends and writes
// lines back.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>

namespace ql::testing {

class OtherUserProcess {
 public:
  // The body gets the descriptor it reads the test's input from and the one
  // it writes its lines to; its result is the child's exit code.
  using Body = std::function<int(int input, int output)>;

  explicit OtherUserProcess(const Body& body);
  ~OtherUserProcess();
  OtherUserProcess(const OtherUserProcess&) = delete;
  OtherUserProcess& operator=(const OtherUserProcess&) = delete;

  // The child runs as another user.
  bool Started() const { return pid_ > 0; }
  // The next line the body wrote, without its LF; empty when none comes
  // within 30 seconds or the child ended.
  std::string ReadLine();
  // Ends the body's input: a body that reads its input till the end then
  // finishes.
  void CloseInput();
  // Waits for the child to end: its exit code, or -1.
  int Wait();

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  std::string pending_;
};

// A TCP listener on 127.0.0.1 of another user: it accepts every connection
// and counts what it receives until the test asks.
class OtherUserListener {
 public:
  OtherUserListener();

  bool Started() const { return port_ != 0; }
  uint16_t Port() const { return port_; }
  struct Received {
    size_t connections = 0;
    size_t bytes = 0;
    bool operator==(const Received&) const = default;
  };
  // Ends the listener: what it accepted and received.
  Received Finish();

 private:
  OtherUserProcess process_;
  uint16_t port_ = 0;
};

// A client of another user: connects to the port on 127.0.0.1, sends the
// bytes and keeps the connection open until the object ends. Whether it
// connected and sent them.
class OtherUserClient {
 public:
  OtherUserClient(uint16_t port, const std::string& bytes);
  bool Sent() const { return sent_; }

 private:
  OtherUserProcess process_;
  bool sent_ = false;
};

}  // namespace ql::testing
