#include "platform/net/sshforward.h"

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <span>

#include "bytequeue.h"
#include "loopbackpeer.h"
#include "platform/errors.h"
#include "platform/net/tcplistener.h"
#include "platform/reentryguard.h"
#include "socketfd.h"
#include "sshchannel.h"
#include "sshconnection.h"
#include "sshfailure.h"
#include "statustext.h"
#include "wakearm.h"

namespace ql::net {

namespace {

// Most bytes one DoEvents reads from each side, so that a fast peer cannot
// keep it busy.
constexpr size_t kReadBudget = 256 * 1024;

// Arms the forward's wake once its outermost call returns.
auto Arming(const SshForward& forward, int& depth) {
  return ArmWakeOnReturn(depth, [&forward] {
    std::vector<pollfd> descriptors;
    forward.AddPollFds(descriptors);
    ArmWake(descriptors, forward.PollTimeoutMs());
  });
}

}  // namespace

struct SshForward::Impl {
  Impl(SshForwardSink& sink, const Clock& clock) : sink(sink), clock(clock), connection(sink, clock) {}

  enum class ChannelStep { None, Opening, Open };

  template <class Callback>
  bool Fire(Callback callback) {
    return connection.Fire(callback);
  }
  void CloseSilently();
  void Finish(int status, const std::string& text);
  // Each returns false when the call that runs it is to stop: a callback
  // superseded the forward, or it is over.
  bool AcceptLocal();
  void AdvanceLogon();
  void Service();
  bool AdvanceChannelOpening();
  bool FailChannel(int status, const std::string& text);
  bool Relay();
  // Move bytes between the local connection and the queues; a failure of
  // the connection sets localError, or localGone once it had sent its end.
  void ReadLocal();
  void WriteLocal();
  bool EndWhenLost();
  bool HasWorkNow() const;

  SshForwardSink& sink;
  const Clock& clock;
  SshOptions options;
  SshConnection connection;
  SshState state = SshState::Disconnected;
  TcpListener listener;
  Endpoint localAddress;
  SocketFd local;
  std::string targetHost;
  int targetPort = 0;
  ChannelPtr channel;
  ChannelStep channelStep = ChannelStep::None;
  uint64_t channelDeadline = 0;
  // Towards the local connection, and towards the channel.
  ByteQueue toLocal;
  ByteQueue toChannel;
  // The local connection sent its end; the channel was told so.
  bool localEnded = false;
  bool endSent = false;
  // The channel's end was passed on to the local connection.
  bool localShut = false;
  // The local connection failed with this code; or it went away after
  // sending its end, which ends the relay in order.
  int localError = 0;
  bool localGone = false;
  // The last reads stopped at their budget, or for want of room, not of data.
  bool moreLocal = false;
  bool moreChannel = false;
  bool inDoEvents = false;
  // The forward's calls on the stack (for the arming of its wake).
  int callDepth = 0;
};

void SshForward::Impl::CloseSilently() {
  if (state != SshState::Disconnected) DisarmWake(connection.Fd());
  DisarmWake(local.Get());
  // The channel goes before its session.
  channel.reset();
  connection.Close();
  listener.Close();
  local.Close();
  localAddress = Endpoint();
  state = SshState::Disconnected;
  channelStep = ChannelStep::None;
  channelDeadline = 0;
  toLocal.Clear();
  toChannel.Clear();
  localEnded = endSent = localShut = localGone = false;
  localError = 0;
  moreLocal = moreChannel = false;
}

void SshForward::Impl::Finish(int status, const std::string& text) {
  // The text may belong to what is closed below.
  const std::string description = text;
  CloseSilently();
  sink.OnDisconnected(status, description);
}

bool SshForward::Impl::AcceptLocal() {
  for (;;) {
    int fd;
    do {
      fd = accept4(listener.Fd(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
      if (errno == EAGAIN || errno == ECONNABORTED) return true;
      const int error = LastSocketError();
      Finish(error, StatusText(error));
      return false;
    }
    SocketFd accepted(fd);
    if (!ConnectedFromThisProcess(accepted.Get())) {
      if (!connection.Note("Refused a connection from another process")) return false;
      continue;
    }
    local = std::move(accepted);
    listener.Close();
    return connection.Note("Accepted a connection from port " + std::to_string(RemoteEndpointOf(local.Get()).Port()));
  }
}

void SshForward::Impl::AdvanceLogon() {
  switch (connection.Advance()) {
    case SshConnection::Progress::Pending:
    case SshConnection::Progress::Superseded:
      return;
    case SshConnection::Progress::Failed: {
      const std::string description = connection.ErrorText();
      const int status = connection.Error();
      CloseSilently();
      if (Fire([&] { sink.OnConnected(status, description); })) sink.OnDisconnected(status, description);
      return;
    }
    case SshConnection::Progress::LoggedOn:
      break;
  }
  state = SshState::Connected;
  Fire([&] { sink.OnConnected(0, StatusText(0)); });
}

void SshForward::Impl::Service() {
  connection.Service();
  if (local.IsOpen() && channelStep == ChannelStep::None) {
    channel.reset(ssh_channel_new(connection.Session()));
    if (!channel) {
      FailChannel(WSAENOBUFS, StatusText(WSAENOBUFS));
      return;
    }
    channelStep = ChannelStep::Opening;
    channelDeadline = options.channelTimeoutMs ? clock.NowMs() + options.channelTimeoutMs : 0;
    if (!connection.Note("Asking the server to connect to " + targetHost + " port " + std::to_string(targetPort)))
      return;
  }
  if (channelStep == ChannelStep::Opening && !AdvanceChannelOpening()) return;
  if (channelStep == ChannelStep::Open && !Relay()) return;
  EndWhenLost();
}

bool SshForward::Impl::AdvanceChannelOpening() {
  if (channelDeadline && clock.NowMs() >= channelDeadline) return FailChannel(WSAETIMEDOUT, StatusText(WSAETIMEDOUT));
  const int result = ssh_channel_open_forward(channel.get(), targetHost.c_str(), targetPort, "127.0.0.1",
                                              RemoteEndpointOf(local.Get()).Port());
  if (result == SSH_AGAIN) return true;
  if (result != SSH_OK) {
    std::string text;
    const int code = ChannelFailure(connection.Session(), text);
    return FailChannel(code, text);
  }
  channelStep = ChannelStep::Open;
  channelDeadline = 0;
  toLocal.Reset(options.receiveQueueLimit);
  toChannel.Reset(options.sendQueueLimit);
  connection.NoteSent();
  return Fire([&] { sink.OnChannelOpened(0, StatusText(0)); });
}

bool SshForward::Impl::FailChannel(int status, const std::string& text) {
  const std::string description = text;
  CloseSilently();
  if (Fire([&] { sink.OnChannelOpened(status, description); })) sink.OnDisconnected(status, description);
  return false;
}

bool SshForward::Impl::Relay() {
  const ssh_session session = connection.Session();
  ReadLocal();
  if (WriteChannel(session, channel.get(), toChannel) > 0) connection.NoteSent();
  if (localEnded && toChannel.IsEmpty() && !endSent) {
    ssh_channel_send_eof(channel.get());
    endSent = true;
  }
  size_t budget = kReadBudget;
  ReadChannel(channel.get(), toLocal, budget);
  moreChannel = toLocal.IsFull() || budget == 0;
  WriteLocal();
  if (!localShut && toLocal.IsEmpty() && ChannelDrained(channel.get())) {
    shutdown(local.Get(), SHUT_WR);
    localShut = true;
  }
  if (localError) {
    Finish(localError, StatusText(localError));
    return false;
  }
  // Both sides have ended, the local side has gone, or the server has
  // closed the channel and everything it sent has been passed on.
  if ((endSent && localShut) || localGone || (ssh_channel_is_closed(channel.get()) && toLocal.IsEmpty())) {
    if (!connection.Note("The relay has ended")) return false;
    Finish(0, StatusText(0));
    return false;
  }
  return true;
}

void SshForward::Impl::ReadLocal() {
  size_t budget = kReadBudget;
  while (!localEnded && !toChannel.IsFull() && budget > 0) {
    const std::span<uint8_t> room = toChannel.FreeSpace();
    const ssize_t count = recv(local.Get(), room.data(), std::min(room.size(), budget), 0);
    if (count > 0) {
      toChannel.Commit(static_cast<size_t>(count));
      budget -= static_cast<size_t>(count);
    } else if (count == 0) {
      localEnded = true;
    } else if (errno == EAGAIN) {
      break;
    } else if (errno != EINTR) {
      localError = LastSocketError();
      localEnded = true;
    }
  }
  moreLocal = !localEnded && budget == 0;
}

void SshForward::Impl::WriteLocal() {
  while (!toLocal.IsEmpty() && !localError && !localGone) {
    const std::span<const uint8_t> bytes = toLocal.Front();
    const ssize_t sent = send(local.Get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent > 0) {
      toLocal.Drop(static_cast<size_t>(sent));
    } else if (errno == EAGAIN) {
      return;
    } else if (errno != EINTR) {
      if (localEnded)
        localGone = true;
      else
        localError = LastSocketError();
    }
  }
}

bool SshForward::Impl::EndWhenLost() {
  int code = 0;
  std::string text;
  if (!connection.Lost(code, text)) return true;
  Finish(code, text);
  return false;
}

bool SshForward::Impl::HasWorkNow() const {
  if (channelStep != ChannelStep::Open) return false;
  return moreLocal || (moreChannel && !toLocal.IsFull()) ||
         (!toChannel.IsEmpty() && ssh_channel_window_size(channel.get()) > 0 && !connection.WritePending());
}

SshForward::SshForward(SshForwardSink& sink, const Clock& clock) : impl_(std::make_unique<Impl>(sink, clock)) {}

SshForward::~SshForward() { impl_->CloseSilently(); }

SshOptions& SshForward::Options() { return impl_->options; }

const SshOptions& SshForward::Options() const { return impl_->options; }

int SshForward::Start(const std::string& sshHost, int sshPort, const std::string& targetHost, int targetPort,
                      int localPort) {
  Impl& d = *impl_;
  const auto arming = Arming(*this, d.callDepth);
  if (d.state != SshState::Disconnected) return WSAEALREADY;
  if (!LogonArgumentsValid(sshHost, sshPort, d.options) || targetHost.empty() || !HasNoNul(targetHost) ||
      targetPort < 1 || targetPort > 65535 || localPort < 0 || localPort > 65535)
    return WSAEINVAL;
  if (const int error = d.listener.Listen("127.0.0.1", localPort, 1)) return error;
  d.localAddress = d.listener.LocalEndpoint();
  d.targetHost = targetHost;
  d.targetPort = targetPort;
  d.state = SshState::Connecting;
  d.connection.Start(sshHost, static_cast<uint16_t>(sshPort), d.options);
  return 0;
}

void SshForward::Stop() {
  Impl& d = *impl_;
  const auto arming = Arming(*this, d.callDepth);
  if (d.state == SshState::Disconnected) return;
  d.Finish(0, StatusText(0));
}

void SshForward::DoEvents() {
  Impl& d = *impl_;
  const auto arming = Arming(*this, d.callDepth);
  const ReentryGuard guard(d.inDoEvents);
  if (!guard.Entered()) return;
  if (d.listener.IsListening() && !d.AcceptLocal()) return;
  if (d.state == SshState::Connecting) d.AdvanceLogon();
  if (d.state == SshState::Connected) d.Service();
}

int SshForward::AnswerHostKey(bool accept) {
  const auto arming = Arming(*this, impl_->callDepth);
  return impl_->state == SshState::Connecting ? impl_->connection.AnswerHostKey(accept) : WSAEINVAL;
}

int SshForward::AnswerKeyboardPrompt(bool answered, const std::string& answer) {
  const auto arming = Arming(*this, impl_->callDepth);
  return impl_->state == SshState::Connecting ? impl_->connection.AnswerKeyboardPrompt(answered, answer)
                                               : WSAEINVAL;
}

SshState SshForward::State() const { return impl_->state; }

SshChannelState SshForward::ChannelState() const {
  switch (impl_->channelStep) {
    case Impl::ChannelStep::None:
      break;
    case Impl::ChannelStep::Opening:
      return SshChannelState::Opening;
    case Impl::ChannelStep::Open:
      return SshChannelState::Open;
  }
  return SshChannelState::None;
}

bool SshForward::Accepted() const { return impl_->local.IsOpen(); }

Endpoint SshForward::LocalEndpoint() const { return impl_->localAddress; }

Endpoint SshForward::RemoteEndpoint() const { return impl_->connection.RemoteEndpoint(); }

bool SshForward::HostKey(SshHostKey& key) const { return impl_->connection.HostKey(key); }

void SshForward::AddPollFds(std::vector<pollfd>& fds) const {
  const Impl& d = *impl_;
  if (d.state == SshState::Disconnected) return;
  if (d.listener.IsListening()) fds.push_back({d.listener.Fd(), POLLIN, 0});
  const bool open = d.channelStep == Impl::ChannelStep::Open;
  short sshEvents = d.connection.PollEvents();
  if (d.state == SshState::Connected && !(open && d.toLocal.IsFull())) sshEvents = static_cast<short>(sshEvents | POLLIN);
  if (d.connection.Fd() >= 0) fds.push_back({d.connection.Fd(), sshEvents, 0});
  if (open) {
    short localEvents = 0;
    if (!d.localEnded && !d.toChannel.IsFull()) localEvents = static_cast<short>(localEvents | POLLIN);
    if (!d.toLocal.IsEmpty()) localEvents = static_cast<short>(localEvents | POLLOUT);
    fds.push_back({d.local.Get(), localEvents, 0});
  }
}

int SshForward::PollTimeoutMs() const {
  const Impl& d = *impl_;
  if (d.state != SshState::Connected) return d.state == SshState::Connecting ? d.connection.PollTimeoutMs() : -1;
  if (d.HasWorkNow()) return 0;
  return d.connection.PollTimeoutBefore(d.channelDeadline);
}

}  // namespace ql::net
