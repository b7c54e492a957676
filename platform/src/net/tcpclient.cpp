#include "platform/net/tcpclient.h"

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <span>
#include <vector>

#include "bytequeue.h"
#include "connectattempt.h"
#include "platform/errors.h"
#include "socketfd.h"
#include "statustext.h"

namespace ql::net {

namespace {

// Most bytes one DoEvents reads, so that a fast peer cannot keep it busy.
constexpr size_t kReadBudget = 256 * 1024;

}  // namespace

struct TcpClient::Impl {
  Impl(TcpClientSink& sink, const Clock& clock) : sink(sink), attempt(clock) {}

  // Whether the options allow a connection at all.
  bool OptionsUsable() const;
  // Takes over a connected socket; the connection is announced by the next
  // DoEvents.
  void BeginConnection(SocketFd connected);
  // Closes whatever is open without reporting it.
  void CloseSilently();
  // Runs a callback; false when the callback started or ended a connection,
  // so that what the caller was doing no longer applies.
  template <class Callback>
  bool Fire(Callback callback);

  void AdvanceAttempt();
  void ServiceConnection();
  size_t ReadIntoQueue(size_t& budget);
  bool DeliverQueued();
  void Finish(int status);
  bool HasWorkNow() const;

  TcpClientSink& sink;
  TcpOptions options;
  TcpState state = TcpState::Disconnected;
  ConnectAttempt attempt;
  SocketFd socket;
  size_t queueLimit = 0;
  ByteQueue received;
  std::vector<uint8_t> delivery;
  bool acceptData = true;
  // Connected, but OnConnected and OnReadyToSend are still to come.
  bool announceConnection = false;
  // Nothing more to read: the peer ended the connection with endStatus.
  bool peerEnded = false;
  int endStatus = 0;
  // A send failed with this code; the connection is over.
  int sendError = 0;
  // A send came up short: OnReadyToSend is owed once there is room.
  bool readyOwed = false;
  bool inDoEvents = false;
  // Changes whenever a connection starts or ends.
  uint64_t generation = 0;
};

bool TcpClient::Impl::OptionsUsable() const {
  Endpoint local;
  return options.receiveQueueLimit > 0 &&
         (options.localAddress.empty() ||
          ParseNumericEndpoint(options.localAddress, 0, AddressFamily::Any, local) == 0);
}

void TcpClient::Impl::BeginConnection(SocketFd connected) {
  socket = std::move(connected);
  state = TcpState::Connected;
  received.Reset(queueLimit);
  announceConnection = true;
  peerEnded = false;
  endStatus = 0;
  sendError = 0;
  readyOwed = false;
}

void TcpClient::Impl::CloseSilently() {
  attempt.Cancel();
  socket.Close(options.abortiveClose);
  received.Clear();
  state = TcpState::Disconnected;
  announceConnection = false;
  peerEnded = false;
  sendError = 0;
  readyOwed = false;
  ++generation;
}

template <class Callback>
bool TcpClient::Impl::Fire(Callback callback) {
  const uint64_t before = generation;
  callback();
  return generation == before;
}

void TcpClient::Impl::AdvanceAttempt() {
  switch (attempt.Advance()) {
    case ConnectAttempt::Progress::Pending:
      return;
    case ConnectAttempt::Progress::Connected:
      BeginConnection(attempt.TakeSocket());
      return;
    case ConnectAttempt::Progress::Failed:
      break;
  }
  const int error = attempt.Error();
  const std::string text = StatusText(error);
  CloseSilently();
  if (Fire([&] { sink.OnConnected(error, text); })) sink.OnDisconnected(error, text);
}

void TcpClient::Impl::ServiceConnection() {
  if (announceConnection) {
    announceConnection = false;
    if (!Fire([&] { sink.OnConnected(0, StatusText(0)); })) return;
    if (!Fire([&] { sink.OnReadyToSend(); })) return;
  }
  if (sendError) {
    Finish(sendError);
    return;
  }
  size_t budget = kReadBudget;
  for (;;) {
    const size_t got = ReadIntoQueue(budget);
    if (!DeliverQueued()) return;
    // Read again only while everything read so far has been delivered.
    if (got == 0 || peerEnded || !received.IsEmpty() || budget == 0) break;
  }
  if (readyOwed && (ReadyEvents(socket.Get(), POLLOUT) & POLLOUT)) {
    readyOwed = false;
    if (!Fire([&] { sink.OnReadyToSend(); })) return;
  }
  if (peerEnded && received.IsEmpty()) Finish(endStatus);
}

size_t TcpClient::Impl::ReadIntoQueue(size_t& budget) {
  size_t total = 0;
  while (!peerEnded && !received.IsFull() && budget > 0) {
    const std::span<uint8_t> room = received.FreeSpace();
    const ssize_t count = recv(socket.Get(), room.data(), std::min(room.size(), budget), 0);
    if (count > 0) {
      received.Commit(static_cast<size_t>(count));
      total += static_cast<size_t>(count);
      budget -= static_cast<size_t>(count);
    } else if (count == 0) {
      peerEnded = true;
      endStatus = 0;
    } else if (errno == EAGAIN) {
      break;
    } else if (errno != EINTR) {
      peerEnded = true;
      endStatus = LastSocketError();
    }
  }
  return total;
}

bool TcpClient::Impl::DeliverQueued() {
  if (!acceptData || received.IsEmpty()) return true;
  // Delivered from a copy: the callback may take, drop or refill the queue.
  delivery.clear();
  received.TakeAll(delivery);
  return Fire([&] { sink.OnDataIn(delivery.data(), delivery.size()); });
}

void TcpClient::Impl::Finish(int status) {
  CloseSilently();
  sink.OnDisconnected(status, StatusText(status));
}

bool TcpClient::Impl::HasWorkNow() const {
  return announceConnection || sendError != 0 || (peerEnded && received.IsEmpty()) ||
         (acceptData && !received.IsEmpty());
}

TcpClient::TcpClient(TcpClientSink& sink, const Clock& clock) : impl_(std::make_unique<Impl>(sink, clock)) {}

TcpClient::~TcpClient() { impl_->CloseSilently(); }

TcpOptions& TcpClient::Options() { return impl_->options; }

const TcpOptions& TcpClient::Options() const { return impl_->options; }

int TcpClient::Connect(const std::string& host, int port) {
  Impl& d = *impl_;
  if (d.state == TcpState::Connecting) return WSAEALREADY;
  if (d.state == TcpState::Connected) return WSAEISCONN;
  if (host.empty() || host.find('\0') != std::string::npos || port < 1 || port > 65535 || !d.OptionsUsable())
    return WSAEINVAL;
  ++d.generation;
  d.state = TcpState::Connecting;
  d.queueLimit = d.options.receiveQueueLimit;
  d.attempt.Start(host, static_cast<uint16_t>(port), d.options);
  return 0;
}

void TcpClient::Disconnect() {
  Impl& d = *impl_;
  if (d.state == TcpState::Disconnected) return;
  d.Finish(0);
}

void TcpClient::DoEvents() {
  Impl& d = *impl_;
  if (d.inDoEvents) return;
  d.inDoEvents = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{d.inDoEvents};
  if (d.state == TcpState::Connecting) d.AdvanceAttempt();
  if (d.state == TcpState::Connected) d.ServiceConnection();
}

SendResult TcpClient::Send(const void* data, size_t length) {
  Impl& d = *impl_;
  if (d.state == TcpState::Connecting || d.announceConnection) return {WSAEWOULDBLOCK, 0};
  if (d.state == TcpState::Disconnected) return {WSAENOTCONN, 0};
  if (d.sendError) return {d.sendError, 0};
  if (length == 0) return {0, 0};
  if (!data) return {WSAEFAULT, 0};
  ssize_t sent;
  do {
    sent = send(d.socket.Get(), data, length, MSG_NOSIGNAL);
  } while (sent < 0 && errno == EINTR);
  if (sent >= 0) {
    if (static_cast<size_t>(sent) < length) d.readyOwed = true;
    return {0, static_cast<size_t>(sent)};
  }
  if (errno == EAGAIN) {
    d.readyOwed = true;
    return {WSAEWOULDBLOCK, 0};
  }
  d.sendError = LastSocketError();
  return {d.sendError, 0};
}

int TcpClient::AdoptAccepted(int fd) {
  Impl& d = *impl_;
  SocketFd accepted(fd);
  if (const int error = ApplyConnectionOptions(accepted.Get(), d.options)) return error;
  ++d.generation;
  d.queueLimit = d.options.receiveQueueLimit;
  d.BeginConnection(std::move(accepted));
  return 0;
}

size_t TcpClient::Receive(void* buffer, size_t size) { return buffer ? impl_->received.Take(buffer, size) : 0; }

void TcpClient::SetAcceptData(bool accept) { impl_->acceptData = accept; }

bool TcpClient::AcceptData() const { return impl_->acceptData; }

size_t TcpClient::ReceiveQueued() const { return impl_->received.Size(); }

TcpState TcpClient::State() const { return impl_->state; }

int TcpClient::Fd() const {
  switch (impl_->state) {
    case TcpState::Connecting:
      return impl_->attempt.Fd();
    case TcpState::Connected:
      return impl_->socket.Get();
    case TcpState::Disconnected:
      break;
  }
  return -1;
}

short TcpClient::PollEvents() const {
  const Impl& d = *impl_;
  switch (d.state) {
    case TcpState::Connecting:
      return d.attempt.PollEvents();
    case TcpState::Connected:
      return static_cast<short>((!d.peerEnded && !d.received.IsFull() ? POLLIN : 0) | (d.readyOwed ? POLLOUT : 0));
    case TcpState::Disconnected:
      break;
  }
  return 0;
}

int TcpClient::PollTimeoutMs() const {
  const Impl& d = *impl_;
  switch (d.state) {
    case TcpState::Connecting:
      return d.attempt.PollTimeoutMs();
    case TcpState::Connected:
      return d.HasWorkNow() ? 0 : -1;
    case TcpState::Disconnected:
      break;
  }
  return -1;
}

Endpoint TcpClient::LocalEndpoint() const { return LocalEndpointOf(Fd()); }

Endpoint TcpClient::RemoteEndpoint() const { return RemoteEndpointOf(Fd()); }

}  // namespace ql::net
