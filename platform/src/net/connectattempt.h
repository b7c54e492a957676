// One attempt to open a TCP connection: resolves the host when it is a name,
// then tries its addresses in turn until one connects, none is left or the
// time allowed has passed. Never blocks.
#pragma once

#include <poll.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hostlookup.h"
#include "platform/net/clock.h"
#include "platform/net/endpoint.h"
#include "platform/net/tcpoptions.h"
#include "socketfd.h"

namespace ql::net {

class ConnectAttempt {
 public:
  enum class Progress { Pending, Connected, Failed };

  explicit ConnectAttempt(const Clock& clock) : clock_(clock) {}

  // Starts over; a failure found at once is kept for the first Advance.
  void Start(const std::string& host, uint16_t port, const TcpOptions& options);
  // Moves the attempt on as far as it can go without waiting.
  Progress Advance();
  // The code of a failed attempt.
  int Error() const { return error_; }
  // The connected socket, once Advance said Connected; the attempt is over.
  SocketFd TakeSocket();
  // Abandons the attempt, closing its socket.
  void Cancel();
  // Ends the attempt with a failure that the next Advance reports.
  void Fail(int error);
  // When the time allowed ends on the clock; 0 for no limit.
  uint64_t Deadline() const { return deadline_; }

  int Fd() const { return socket_.Get(); }
  short PollEvents() const { return phase_ == Phase::Connecting ? POLLOUT : 0; }
  int PollTimeoutMs() const;

 private:
  enum class Phase { Idle, Resolving, Connecting, Connected, Failed };

  // Tries the remaining addresses until one is connecting or connected.
  void ConnectToNextAddress();
  int OpenAndConnect(const Endpoint& address);
  bool TimedOut() const;

  const Clock& clock_;
  TcpOptions options_;
  Phase phase_ = Phase::Idle;
  HostLookup lookup_;
  std::vector<Endpoint> addresses_;
  size_t nextAddress_ = 0;
  SocketFd socket_;
  uint64_t deadline_ = 0;
  int error_ = 0;
};

}  // namespace ql::net
