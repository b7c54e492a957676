/*
 * Drives one interactive shell over SSH for an owner that waits on the socket. Connect and
 * OpenShell start the work; DoEvents then advances the logon, the opening of the channel and, once
 * the shell runs, the data, and reports through the sink. Bytes pass through two bounded queues,
 * received and unsent, while Fd, PollEvents and PollTimeoutMs say what to wait for. Sink callbacks
 * may call back into the client, so the result of Fire decides whether the running call may go on
 * using its state.
 */
#include "platform/net/sshclient.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include <libssh/callbacks.h>

#include "bytequeue.h"
#include "platform/errors.h"
#include "platform/net/sshcodes.h"
#include "platform/reentryguard.h"
#include "sshchannel.h"
#include "sshconnection.h"
#include "sshfailure.h"
#include "statustext.h"
#include "wakearm.h"

namespace ql::net {

namespace {

// Most bytes one DoEvents reads from the channel, so that a fast server
// cannot keep it busy.
constexpr size_t kReadBudget = 256 * 1024;

// Notes that the channel's data reached libssh's buffers: any libssh call
// may read the socket and leave data there, where no wake of the socket
// will come for it.
int NoteChannelData(ssh_session, ssh_channel, void*, uint32_t, int, void* arrived) {
  *static_cast<bool*>(arrived) = true;
  // Zero bytes consumed: libssh keeps the data in its buffers, where ReadChannel fetches it.
  return 0;
}

bool ValidTerminalSize(int columns, int rows) { return columns >= 1 && columns <= 65535 && rows >= 1 && rows <= 65535; }

// Arms the client's wake once its outermost call returns.
auto Arming(const SshClient& client, int& depth) {
  return ArmWakeOnReturn(depth, [&client] { ArmWake(client.Fd(), client.PollEvents(), client.PollTimeoutMs()); });
}

}  // namespace

struct SshClient::Impl {
  Impl(SshClientSink& sink, const Clock& clock) : sink(sink), clock(clock), connection(sink, clock) {}

  // How far the shell's channel has come.
  enum class ChannelStep { None, Opening, RequestingTerminal, StartingShell, Open, Closed };

  bool ChannelOpening() const {
    return channelStep == ChannelStep::Opening || channelStep == ChannelStep::RequestingTerminal ||
           channelStep == ChannelStep::StartingShell;
  }
  // False means that the callback superseded the connection; the caller must then stop, because
  // the state, the channel and the queues may have been cleared or belong to a new connection.
  template <class Callback>
  bool Fire(Callback callback) {
    return connection.Fire(callback);
  }
  // Closes whatever is open without reporting it.
  void CloseSilently();
  void Finish(int status, const std::string& text);
  void FailLogon(int status, const std::string& text);
  void AdvanceLogon();
  void ServiceConnection();
  // Each returns false when the call that runs it is to stop: a callback
  // superseded the connection, or it is over.
  bool AdvanceChannelOpening();
  bool FailChannel(int status, const std::string& text);
  bool MoveData();
  bool DeliverQueued();
  bool EndWhenLost();
  // Cannot wrap below zero: Send queues no more than this room, and Connect changes the limit only
  // while disconnected, when unsent is empty.
  size_t SendRoom() const { return sendLimit - unsent.Size(); }
  bool HasWorkNow() const;

  SshClientSink& sink;
  const Clock& clock;
  SshOptions options;
  SshConnection connection;
  // Outlives the channel that calls it.
  ssh_channel_callbacks_struct channelCallbacks{};
  // Data reached the channel's buffers since the last read began.
  bool dataArrived = false;
  SshState state = SshState::Disconnected;
  // Declared after connection, so that destruction of the members also frees the channel before
  // its session.
  ChannelPtr channel;
  ChannelStep channelStep = ChannelStep::None;
  // The channel's first request is still to be made.
  bool channelRequestDue = false;
  std::string terminalType;
  int columns = 0;
  int rows = 0;
  // Zero when there is no limit; it applies only while the channel is opening.
  uint64_t channelDeadline = 0;
  size_t receiveLimit = 0;
  size_t sendLimit = 0;
  ByteQueue received;
  ByteQueue unsent;
  std::vector<uint8_t> delivery;
  bool acceptData = true;
  // The last read stopped for want of room, not of data.
  bool moreToRead = false;
  // A send came up short: OnReadyToSend is owed once there is room.
  bool readyOwed = false;
  bool inDoEvents = false;
  // The client's calls on the stack (for the arming of its wake).
  int callDepth = 0;
};

void SshClient::Impl::CloseSilently() {
  // Comes first, while connection.Fd() still names the descriptor whose wake is armed.
  if (state != SshState::Disconnected) DisarmWake(connection.Fd());
  // The channel goes before its session.
  channel.reset();
  connection.Close();
  state = SshState::Disconnected;
  channelStep = ChannelStep::None;
  channelRequestDue = false;
  channelDeadline = 0;
  // Data the owner has not taken is lost here, which is why EndWhenLost waits for an empty queue
  // before it finishes.
  received.Clear();
  unsent.Clear();
  moreToRead = false;
  readyOwed = false;
  dataArrived = false;
}

void SshClient::Impl::Finish(int status, const std::string& text) {
  // The text may belong to what is closed below.
  const std::string description = text;
  CloseSilently();
  // Reported last, with the state already Disconnected, so that the callback can call Connect
  // again.
  sink.OnDisconnected(status, description);
}

void SshClient::Impl::FailLogon(int status, const std::string& text) {
  const std::string description = text;
  CloseSilently();
  // A failed logon is reported twice, as the result of connecting and as the end, unless the first
  // callback superseded the connection.
  if (Fire([&] { sink.OnConnected(status, description); })) sink.OnDisconnected(status, description);
}

void SshClient::Impl::AdvanceLogon() {
  switch (connection.Advance()) {
    case SshConnection::Progress::Pending:
    case SshConnection::Progress::Superseded:
      return;
    case SshConnection::Progress::Failed:
      FailLogon(connection.Error(), connection.ErrorText());
      return;
    case SshConnection::Progress::LoggedOn:
      break;
  }
  state = SshState::Connected;
  received.Reset(receiveLimit);
  unsent.Reset(sendLimit);
  Fire([&] { sink.OnConnected(0, StatusText(0)); });
}

// The order matters. A channel that opens in this pass moves data at once, and the loss of the
// connection is looked at last, so that bytes which arrived before it are delivered first.
void SshClient::Impl::ServiceConnection() {
  connection.Service();
  if (ChannelOpening() && !AdvanceChannelOpening()) return;
  if (channelStep == ChannelStep::Open && !MoveData()) return;
  EndWhenLost();
}

// Makes three requests in turn: the session channel, the pseudo-terminal and the shell. On
// SSH_AGAIN it returns with channelStep unchanged, and the next call repeats that request; on
// success it goes straight on to the next one.
bool SshClient::Impl::AdvanceChannelOpening() {
  if (channelDeadline && clock.NowMs() >= channelDeadline) return FailChannel(WSAETIMEDOUT, StatusText(WSAETIMEDOUT));
  const ssh_session session = connection.Session();
  // The request is made below, so HasWorkNow need no longer call for an immediate DoEvents on its
  // account.
  channelRequestDue = false;
  if (channelStep == ChannelStep::Opening) {
    const int result = ssh_channel_open_session(channel.get());
    if (result == SSH_AGAIN) return true;
    std::string text;
    if (result != SSH_OK) return FailChannel(ChannelFailure(session, text), text);
    channelStep = ChannelStep::RequestingTerminal;
  }
  if (channelStep == ChannelStep::RequestingTerminal) {
    const int result = ssh_channel_request_pty_size(channel.get(), terminalType.c_str(), columns, rows);
    if (result == SSH_AGAIN) return true;
    std::string text;
    if (result != SSH_OK) {
      // Without a pseudo-terminal the shell still runs, as other clients
      // carry on.
      const int code = ChannelFailure(session, text);
      if (code != kSshChannelRefused) return FailChannel(code, text);
      if (!connection.Note("The server refused a pseudo-terminal")) return false;
    }
    channelStep = ChannelStep::StartingShell;
  }
  const int result = ssh_channel_request_shell(channel.get());
  if (result == SSH_AGAIN) return true;
  std::string text;
  if (result != SSH_OK) return FailChannel(ChannelFailure(session, text), text);
  // Set before the callbacks, so that the owner can already Send from within OnChannelOpened.
  channelStep = ChannelStep::Open;
  channelDeadline = 0;
  connection.NoteSent();
  if (!Fire([&] { sink.OnChannelOpened(0, StatusText(0)); })) return false;
  return Fire([&] { sink.OnReadyToSend(); });
}

// A shell that cannot be opened ends the whole connection, not just the channel. The result is
// always false, so that callers can return it directly.
bool SshClient::Impl::FailChannel(int status, const std::string& text) {
  const std::string description = text;
  CloseSilently();
  if (Fire([&] { sink.OnChannelOpened(status, description); })) sink.OnDisconnected(status, description);
  return false;
}

bool SshClient::Impl::MoveData() {
  const ssh_session session = connection.Session();
  // Writing first also makes the room that the readyOwed test further down looks for.
  const long written = WriteChannel(session, channel.get(), unsent);
  if (written > 0) connection.NoteSent();
  // Shared by all rounds of the loop: with a receive limit of 64 KiB, four full rounds use it up,
  // and moreToRead then asks for another DoEvents.
  size_t budget = kReadBudget;
  for (;;) {
    // Cleared before the read, not after it, so that data noted during the read still counts in
    // the test that ends the loop.
    dataArrived = false;
    const long got = ReadChannel(channel.get(), received, budget);
    moreToRead = received.IsFull() || budget == 0;
    if (!DeliverQueued()) return false;
    // Read again only while everything read so far has been delivered, and
    // while reading found data, or took some off the socket into a buffer
    // it had already read (reading one stream reads the socket for both).
    if ((got <= 0 && !dataArrived) || !received.IsEmpty() || budget == 0) break;
  }
  if (readyOwed && SendRoom() > 0) {
    readyOwed = false;
    if (!Fire([&] { sink.OnReadyToSend(); })) return false;
  }
  // The end is announced only when the owner has taken everything. With acceptData off the channel
  // stays Open until Receive has emptied the queue. The step changes before the callbacks, so a
  // Send from them gets WSAESHUTDOWN.
  if (ChannelDrained(channel.get()) && received.IsEmpty()) {
    channelStep = ChannelStep::Closed;
    moreToRead = false;
    if (!connection.Note("The server closed the channel")) return false;
    if (!Fire([&] { sink.OnChannelClosed(); })) return false;
  }
  return true;
}

bool SshClient::Impl::DeliverQueued() {
  // With acceptData off the bytes stay queued for Receive; once the queue is full, reading stops
  // too.
  if (!acceptData || received.IsEmpty()) return true;
  // Delivered from a copy: the callback may take, drop or refill the queue.
  delivery.clear();
  received.TakeAll(delivery);
  // The buffer stays unchanged while the sink reads it: only DoEvents leads here, and its guard
  // turns a nested call away.
  return Fire([&] { sink.OnDataIn(delivery.data(), delivery.size()); });
}

bool SshClient::Impl::EndWhenLost() {
  int code = 0;
  std::string text;
  if (!connection.Lost(code, text)) return true;
  // What the owner has not taken yet stays until it has.
  if (!received.IsEmpty()) return true;
  // Once the server has closed the channel, losing the connection is the normal end, so the code
  // from Lost is replaced by success.
  if (channelStep == ChannelStep::Closed) {
    code = 0;
    text = StatusText(0);
  }
  Finish(code, text);
  return false;
}

// Names the cases in which DoEvents can get on although the socket may stay silent; without them
// the owner would sleep while data sat in libssh's buffers. For example, moreToRead with a full
// queue is no work yet, but after Receive has made room it is, and the wake armed on return gets a
// timeout of 0.
bool SshClient::Impl::HasWorkNow() const {
  return channelRequestDue || (acceptData && !received.IsEmpty()) ||
         (dataArrived && channelStep == ChannelStep::Open) || (moreToRead && !received.IsFull()) ||
         (readyOwed && SendRoom() > 0 && channelStep == ChannelStep::Open) ||
         (channelStep == ChannelStep::Open && received.IsEmpty() && channel && ChannelDrained(channel.get())) ||
         (received.IsEmpty() && connection.Lost());
}

SshClient::SshClient(SshClientSink& sink, const Clock& clock) : impl_(std::make_unique<Impl>(sink, clock)) {}

// Unlike Disconnect, this ends the connection without calling the sink.
SshClient::~SshClient() { impl_->CloseSilently(); }

SshOptions& SshClient::Options() { return impl_->options; }

const SshOptions& SshClient::Options() const { return impl_->options; }

int SshClient::Connect(const std::string& host, int port) {
  Impl& d = *impl_;
  const auto arming = Arming(*this, d.callDepth);
  if (d.state == SshState::Connecting) return WSAEALREADY;
  if (d.state == SshState::Connected) return WSAEISCONN;
  if (!LogonArgumentsValid(host, port, d.options)) return WSAEINVAL;
  // The limits are copied, so that changing the options during a connection cannot set SendRoom at
  // odds with the queue's size.
  d.receiveLimit = d.options.receiveQueueLimit;
  d.sendLimit = d.options.sendQueueLimit;
  d.state = SshState::Connecting;
  d.connection.Start(host, static_cast<uint16_t>(port), d.options);
  return 0;
}

int SshClient::OpenShell(const std::string& terminalType, int columns, int rows) {
  Impl& d = *impl_;
  const auto arming = Arming(*this, d.callDepth);
  if (d.state != SshState::Connected) return WSAENOTCONN;
  if (d.channelStep != Impl::ChannelStep::None) return WSAEALREADY;
  if (terminalType.empty() || !HasNoNul(terminalType) || !ValidTerminalSize(columns, rows)) return WSAEINVAL;
  d.channel.reset(ssh_channel_new(d.connection.Session()));
  if (!d.channel) return WSAENOBUFS;
  // Cleared first so that the callbacks not set here are null; ssh_callbacks_init only fills in
  // the size. They are registered before the channel is opened, so that no data arrives unnoted.
  d.channelCallbacks = {};
  d.channelCallbacks.userdata = &d.dataArrived;
  d.channelCallbacks.channel_data_function = NoteChannelData;
  ssh_callbacks_init(&d.channelCallbacks);
  if (ssh_set_channel_callbacks(d.channel.get(), &d.channelCallbacks) != SSH_OK) {
    // channelStep is still None at this point, so OpenShell may be called again.
    d.channel.reset();
    return WSAENOBUFS;
  }
  d.terminalType = terminalType;
  d.columns = columns;
  d.rows = rows;
  d.channelStep = Impl::ChannelStep::Opening;
  // No event on the socket would announce this first request; the flag makes PollTimeoutMs return
  // 0 so that DoEvents comes and makes it.
  d.channelRequestDue = true;
  // With the clock at 5000 and a timeout of 10000 the deadline is 15000, for all three opening
  // requests together.
  d.channelDeadline = d.options.channelTimeoutMs ? d.clock.NowMs() + d.options.channelTimeoutMs : 0;
  return 0;
}

int SshClient::SetWindowSize(int columns, int rows) {
  Impl& d = *impl_;
  const auto arming = Arming(*this, d.callDepth);
  if (d.channelStep != Impl::ChannelStep::Open) return WSAENOTCONN;
  if (!ValidTerminalSize(columns, rows)) return WSAEINVAL;
  if (ssh_channel_change_pty_size(d.channel.get(), columns, rows) != SSH_OK) return WSAENOTCONN;
  d.connection.NoteSent();
  return 0;
}

void SshClient::Disconnect() {
  Impl& d = *impl_;
  const auto arming = Arming(*this, d.callDepth);
  if (d.state == SshState::Disconnected) return;
  d.Finish(0, StatusText(0));
}

void SshClient::DoEvents() {
  Impl& d = *impl_;
  const auto arming = Arming(*this, d.callDepth);
  // Sink callbacks run inside this call and may call DoEvents themselves; the nested call returns
  // at once.
  const ReentryGuard guard(d.inDoEvents);
  if (!guard.Entered()) return;
  if (d.state == SshState::Connecting) d.AdvanceLogon();
  // Tested afresh, not as an else: a logon that has just succeeded is serviced in the same call,
  // and one that its callback ended is not.
  if (d.state == SshState::Connected) d.ServiceConnection();
}

int SshClient::AnswerHostKey(bool accept) {
  const auto arming = Arming(*this, impl_->callDepth);
  return impl_->state == SshState::Connecting ? impl_->connection.AnswerHostKey(accept) : WSAEINVAL;
}

int SshClient::AnswerKeyboardPrompt(bool answered, const std::string& answer) {
  const auto arming = Arming(*this, impl_->callDepth);
  return impl_->state == SshState::Connecting ? impl_->connection.AnswerKeyboardPrompt(answered, answer)
                                               : WSAEINVAL;
}

SendResult SshClient::Send(const void* data, size_t length) {
  Impl& d = *impl_;
  const auto arming = Arming(*this, d.callDepth);
  if (d.state == SshState::Disconnected) return {WSAENOTCONN, 0};
  if (d.channelStep == Impl::ChannelStep::Closed) return {WSAESHUTDOWN, 0};
  // Nothing is owed here, because OnReadyToSend follows the opening of the shell anyway.
  if (d.channelStep != Impl::ChannelStep::Open) return {WSAEWOULDBLOCK, 0};
  if (length == 0) return {0, 0};
  if (!data) return {WSAEFAULT, 0};
  // With a limit of 1000, 900 bytes queued and a length of 300, 100 are taken and the result is
  // {0, 100}. The owner offers the other 200 again after OnReadyToSend.
  const size_t taking = std::min(length, d.SendRoom());
  if (taking < length) d.readyOwed = true;
  if (taking == 0) return {WSAEWOULDBLOCK, 0};
  const auto* bytes = static_cast<const uint8_t*>(data);
  // FreeSpace returns one contiguous piece, which may be shorter than the whole room, so the copy
  // can take several rounds.
  for (size_t copied = 0; copied < taking;) {
    const std::span<uint8_t> room = d.unsent.FreeSpace();
    const size_t count = std::min(room.size(), taking - copied);
    std::memcpy(room.data(), bytes + copied, count);
    d.unsent.Commit(count);
    copied += count;
  }
  // Tried at once to save waiting for the next DoEvents. A failure is not returned here: the bytes
  // count as taken, and DoEvents is where a lost connection is reported.
  if (WriteChannel(d.connection.Session(), d.channel.get(), d.unsent) > 0) d.connection.NoteSent();
  return {0, taking};
}

size_t SshClient::Receive(void* buffer, size_t size) {
  const auto arming = Arming(*this, impl_->callDepth);
  return buffer ? impl_->received.Take(buffer, size) : 0;
}

void SshClient::SetAcceptData(bool accept) {
  const auto arming = Arming(*this, impl_->callDepth);
  // Turning acceptance on delivers nothing by itself; HasWorkNow then sees the queued bytes, and
  // the next DoEvents hands them over.
  impl_->acceptData = accept;
}

bool SshClient::AcceptData() const { return impl_->acceptData; }

size_t SshClient::ReceiveQueued() const { return impl_->received.Size(); }

SshState SshClient::State() const { return impl_->state; }

SshChannelState SshClient::ChannelState() const {
  switch (impl_->channelStep) {
    case Impl::ChannelStep::None:
      break;
    case Impl::ChannelStep::Opening:
    case Impl::ChannelStep::RequestingTerminal:
    case Impl::ChannelStep::StartingShell:
      return SshChannelState::Opening;
    case Impl::ChannelStep::Open:
      return SshChannelState::Open;
    case Impl::ChannelStep::Closed:
      return SshChannelState::Closed;
  }
  return SshChannelState::None;
}

int SshClient::Fd() const { return impl_->state == SshState::Disconnected ? -1 : impl_->connection.Fd(); }

short SshClient::PollEvents() const {
  const Impl& d = *impl_;
  short events = d.connection.PollEvents();
  // Once logged on the socket is read unless the receive queue is full, or
  // the server has gone (its closed socket would be readable for ever).
  if (d.state == SshState::Connected && !(d.channelStep == Impl::ChannelStep::Open && d.received.IsFull()) &&
      !d.connection.Lost())
    events = static_cast<short>(events | POLLIN);
  return events;
}

int SshClient::PollTimeoutMs() const {
  const Impl& d = *impl_;
  if (d.state != SshState::Connected) return d.state == SshState::Connecting ? d.connection.PollTimeoutMs() : -1;
  if (d.HasWorkNow()) return 0;
  // The deadline goes into the wait, so that an opening can time out even when the socket stays
  // silent.
  return d.connection.PollTimeoutBefore(d.channelDeadline);
}

Endpoint SshClient::LocalEndpoint() const { return impl_->connection.LocalEndpoint(); }

Endpoint SshClient::RemoteEndpoint() const { return impl_->connection.RemoteEndpoint(); }

bool SshClient::HostKey(SshHostKey& key) const { return impl_->connection.HostKey(key); }

}  // namespace ql::net
