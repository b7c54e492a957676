#include "connectattempt.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>

#include "platform/errors.h"

namespace ql::net {

namespace {

// How often a pending name lookup is looked at; the lookup has no descriptor
// to wait on.
constexpr int kLookupPollMs = 10;

}  // namespace

void ConnectAttempt::Start(const std::string& host, uint16_t port, const TcpOptions& options) {
  Cancel();
  options_ = options;
  error_ = 0;
  deadline_ = options.connectTimeoutMs ? clock_.NowMs() + options.connectTimeoutMs : 0;
  Endpoint numeric;
  const int parsed = ParseNumericEndpoint(host, port, options.family, numeric);
  if (parsed == 0) {
    addresses_ = {numeric};
    ConnectToNextAddress();
  } else if (parsed != WSAHOST_NOT_FOUND) {
    Fail(parsed);
  } else if (const int error = lookup_.Start(host, port, options.family)) {
    Fail(error);
  } else {
    phase_ = Phase::Resolving;
  }
}

ConnectAttempt::Progress ConnectAttempt::Advance() {
  if ((phase_ == Phase::Resolving || phase_ == Phase::Connecting) && TimedOut()) Fail(WSAETIMEDOUT);
  if (phase_ == Phase::Resolving) {
    int error = 0;
    if (!lookup_.Poll(error, addresses_)) return Progress::Pending;
    if (error) {
      Fail(error);
    } else {
      ConnectToNextAddress();
    }
  }
  if (phase_ == Phase::Connecting) {
    if (!ReadyEvents(socket_.Get(), POLLOUT)) return Progress::Pending;
    if (const int error = PendingSocketError(socket_.Get())) {
      error_ = error;
      socket_.Close();
      ConnectToNextAddress();
    } else {
      phase_ = Phase::Connected;
    }
  }
  switch (phase_) {
    case Phase::Connected:
      return Progress::Connected;
    case Phase::Failed:
      return Progress::Failed;
    default:
      return Progress::Pending;
  }
}

SocketFd ConnectAttempt::TakeSocket() {
  phase_ = Phase::Idle;
  return std::move(socket_);
}

void ConnectAttempt::Cancel() {
  lookup_.Cancel();
  socket_.Close();
  addresses_.clear();
  nextAddress_ = 0;
  phase_ = Phase::Idle;
}

int ConnectAttempt::PollTimeoutMs() const {
  int timeout = -1;
  switch (phase_) {
    case Phase::Connected:
    case Phase::Failed:
      return 0;
    case Phase::Resolving:
      timeout = kLookupPollMs;
      break;
    case Phase::Connecting:
      break;
    case Phase::Idle:
      return -1;
  }
  if (deadline_ == 0) return timeout;
  const uint64_t now = clock_.NowMs();
  const uint64_t left = deadline_ > now ? deadline_ - now : 0;
  const int leftMs = static_cast<int>(std::min<uint64_t>(left, INT32_MAX));
  return timeout < 0 ? leftMs : std::min(timeout, leftMs);
}

void ConnectAttempt::Fail(int error) {
  lookup_.Cancel();
  socket_.Close();
  error_ = error;
  phase_ = Phase::Failed;
}

void ConnectAttempt::ConnectToNextAddress() {
  while (nextAddress_ < addresses_.size()) {
    const int error = OpenAndConnect(addresses_[nextAddress_++]);
    if (error == 0) {
      phase_ = Phase::Connected;
      return;
    }
    if (error == WSAEINPROGRESS) {
      phase_ = Phase::Connecting;
      return;
    }
    error_ = error;
    socket_.Close();
  }
  Fail(error_ ? error_ : WSANO_DATA);
}

int ConnectAttempt::OpenAndConnect(const Endpoint& address) {
  int error = 0;
  socket_ = OpenStreamSocket(address.Family(), error);
  if (error) return error;
  if ((error = ApplyConnectionOptions(socket_.Get(), options_))) return error;
  if (!options_.localAddress.empty() || options_.localPort != 0) {
    const bool ipv4 = address.Family() == AF_INET;
    const std::string anyAddress = ipv4 ? "0.0.0.0" : "::";
    Endpoint local;
    if (ParseNumericEndpoint(options_.localAddress.empty() ? anyAddress : options_.localAddress, options_.localPort,
                             ipv4 ? AddressFamily::IPv4 : AddressFamily::IPv6, local) != 0)
      return WSAEAFNOSUPPORT;
    if (bind(socket_.Get(), local.Sockaddr(), local.Length()) != 0) return LastSocketError();
  }
  return connect(socket_.Get(), address.Sockaddr(), address.Length()) == 0 ? 0 : LastSocketError();
}

bool ConnectAttempt::TimedOut() const { return deadline_ != 0 && clock_.NowMs() >= deadline_; }

}  // namespace ql::net

