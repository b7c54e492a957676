// Another local user ("nobody") for tests of what that user can do: plant
// files and links in a sticky, world-writable directory of its own (as a
// shared temporary directory may hold), and run a process of its own that
// listens or connects. Needs root, as the tests run in CI; without it, or
// without the user, the helpers say they are not available and the tests
// skip.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>

namespace ql::testing {

class OtherUser {
 public:
  OtherUser();
  // Removes the shared directory with everything in it.
  ~OtherUser();
  OtherUser(const OtherUser&) = delete;
  OtherUser& operator=(const OtherUser&) = delete;

  bool Available() const { return !directory_.empty(); }
  // The shared directory, without a trailing "/".
  const std::string& Directory() const { return directory_; }
  // Directory() + "/" + name.
  std::string Path(const std::string& name) const;
  // The other user makes `name` in the shared directory a symbolic link to
  // `target`; true when it did.
  bool PlantLink(const std::string& name, const std::string& target) const;
  // The other user creates the file `name` in the shared directory, readable
  // and writable by anyone, with the content; true when it did.
  bool PlantFile(const std::string& name, const std::string& content) const;

 private:
  std::string directory_;
};

// A child process that has become the other user and runs a body there. The
// body talks to the test through a pair of pipes: it reads what the test
// sends and writes lines back.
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

// A host of another user on 127.0.0.1: it accepts one connection, sends it
// the bytes and keeps it open, reading what comes, until the object ends.
class OtherUserHost {
 public:
  explicit OtherUserHost(const std::string& bytes);

  bool Started() const { return port_ != 0; }
  uint16_t Port() const { return port_; }
  // Waits (up to 30 seconds, without pumping the caller's queue: ask once
  // the client has seen the bytes arrive) until a client has connected and
  // the bytes have gone out; whether they did.
  bool WaitSent();

 private:
  OtherUserProcess process_;
  uint16_t port_ = 0;
};

}  // namespace ql::testing
