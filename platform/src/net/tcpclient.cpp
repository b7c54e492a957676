/*
 * Runs one TCP connection, with or without TLS, as a non-blocking state machine that the owner
 * drives through DoEvents. An attempt yields a connected socket, a handshake may follow, and
 * ServiceConnection then announces, flushes, reads and reports the end. Sink callbacks may call
 * back into the client, so code that goes on after one first checks the generation counter,
 * through Fire. Public calls that can change what the client waits for rearm its wake on return,
 * from Fd, PollEvents and PollTimeoutMs.
 */
#include "platform/net/tcpclient.h"

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <span>
#include <vector>

#include "bytequeue.h"
#include "connectattempt.h"
#include "platform/errors.h"
#include "platform/reentryguard.h"
#include "socketfd.h"
#include "statustext.h"
#include "tlschannel.h"
#include "wakearm.h"

namespace ql::net {

namespace {

// Most bytes one DoEvents reads, so that a fast peer cannot keep it busy.
constexpr size_t kReadBudget = 256 * 1024;

// Arms the client's wake once its outermost call returns.
auto Arming(const TcpClient& client, int& depth) {
  // The lambda asks for descriptor, events and timeout when it runs, so it sees the state the call
  // left behind. Callers create the result before their first return, which covers their early
  // exits too.
  return ArmWakeOnReturn(depth, [&client] { ArmWake(client.Fd(), client.PollEvents(), client.PollTimeoutMs()); });
}

}  // namespace

struct TcpClient::Impl {
  Impl(TcpClientSink& sink, const Clock& clock) : sink(sink), clock(clock), attempt(clock) {}

  // Where the owner's say on the peer's certificate stands.
  enum class OwnerQuestion { None, Asking, Open, Answered };

  // Whether the options allow a connection at all.
  bool OptionsUsable() const;
  // The socket is connected (and secured); the connection is announced by
  // the next DoEvents.
  void BeginConnection();
  // Closes whatever is open without reporting it.
  void CloseSilently();
  // Runs a callback; false when the callback started or ended a connection,
  // so that what the caller was doing no longer applies.
  template <class Callback>
  bool Fire(Callback callback);

  void AdvanceAttempt();
  // Starts the TLS handshake over the connected socket, for the name;
  // 0, or the code of TLS settings that cannot be used (nothing changed).
  int StartHandshake(const std::string& name);
  void AdvanceHandshake();
  // Asks the owner about the peer's certificate; false when the handshake
  // cannot go on now.
  bool AskOwner();
  void ResumeHandshake(bool accept);
  void FailAttempt(int error, const std::string& text);
  void ServiceConnection();
  // Shuts the sending side once nothing waits to go out.
  void AdvanceShutdown();
  size_t ReadIntoQueue(size_t& budget);
  bool DeliverQueued();
  bool ReadyForMore() const;
  void Finish(int status, const std::string& text);
  bool HasWorkNow() const;
  int HandshakeTimeoutMs() const;
  // The descriptor the client awaits events on, or -1.
  int CurrentFd() const;

  // Sink and clock are held by reference and must outlive the client.
  TcpClientSink& sink;
  const Clock& clock;
  TcpOptions options;
  TcpState state = TcpState::Disconnected;
  ConnectAttempt attempt;
  // The host given to Connect; empty for an accepted connection.
  std::string host;
  // Filled once the attempt has connected or a descriptor is adopted; until then a connecting
  // descriptor belongs to attempt.
  SocketFd socket;
  // The TLS session of the connection; null for plain TCP.
  std::unique_ptr<TlsChannel> tls;
  // A failure found while preparing the attempt, with its description.
  std::string preparationText;
  // Connecting: the socket is connected and the TLS handshake runs.
  bool handshaking = false;
  OwnerQuestion question = OwnerQuestion::None;
  // When the connect time ends (0: never), and what was left of it while
  // the owner had the question.
  uint64_t deadline = 0;
  uint64_t timeLeft = 0;
  // Copied from the options when a connection starts, so a later change of the option does not
  // alter the current one. A handshake begun by StartTls ends with this same limit.
  size_t queueLimit = 0;
  ByteQueue received;
  // The bytes being handed to OnDataIn. DoEvents does not nest, so a callback cannot cause this
  // buffer to be refilled while it reads it.
  std::vector<uint8_t> delivery;
  bool acceptData = true;
  // Connected, but OnConnected and OnReadyToSend are still to come.
  bool announceConnection = false;
  // Nothing more to read: the peer ended the connection with endStatus.
  bool peerEnded = false;
  int endStatus = 0;
  std::string endText;
  // A send failed with this code; the connection is over.
  int sendError = 0;
  std::string sendErrorText;
  // A send came up short: OnReadyToSend is owed once there is room.
  bool readyOwed = false;
  // Shutdown was asked for, and the sending side has been shut.
  bool shutdownAsked = false;
  bool sendingShut = false;
  bool inDoEvents = false;
  // The client's calls on the stack (for the arming of its wake).
  int callDepth = 0;
  // Changes whenever a connection starts or ends.
  uint64_t generation = 0;
};

bool TcpClient::Impl::OptionsUsable() const {
  Endpoint local;
  return options.receiveQueueLimit > 0 &&
         (options.localAddress.empty() ||
          ParseNumericEndpoint(options.localAddress, 0, AddressFamily::Any, local) == 0);
}

// Reached from a plain connect, an adopted socket and a finished handshake. After StartTls the
// sink therefore gets OnConnected and OnReadyToSend a second time, now for the secured connection.
// The old error texts may stay, as they are read only together with their flags.
void TcpClient::Impl::BeginConnection() {
  state = TcpState::Connected;
  handshaking = false;
  question = OwnerQuestion::None;
  received.Reset(queueLimit);
  announceConnection = true;
  peerEnded = false;
  endStatus = 0;
  sendError = 0;
  readyOwed = false;
  shutdownAsked = false;
  sendingShut = false;
}

// The order counts: CurrentFd depends on state and socket, so the wake is disarmed first, and the
// TLS channel needs the socket still open to close in order. Raising the generation at the end
// tells a Fire further up the stack that its connection is gone.
void TcpClient::Impl::CloseSilently() {
  DisarmWake(CurrentFd());
  attempt.Cancel();
  // During a handshake the state is Connecting, so no orderly TLS close is tried then, nor when
  // the owner chose an abortive close.
  if (tls && state == TcpState::Connected && !options.abortiveClose) tls->Close(socket.Get());
  tls.reset();
  socket.Close(options.abortiveClose);
  received.Clear();
  state = TcpState::Disconnected;
  handshaking = false;
  question = OwnerQuestion::None;
  announceConnection = false;
  peerEnded = false;
  sendError = 0;
  readyOwed = false;
  shutdownAsked = false;
  sendingShut = false;
  ++generation;
}

// Comparing the generation catches what comparing states would miss. If a callback disconnects and
// connects again, the state may look plausible, but the counter has gone from, say, 5 to 7.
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
      socket = attempt.TakeSocket();
      if (!tls) {
        BeginConnection();
        return;
      }
      handshaking = true;
      // The handshake gets what remains of the attempt's time, not a fresh allowance, so one limit
      // covers both stages.
      deadline = attempt.Deadline();
      AdvanceHandshake();
      return;
    case ConnectAttempt::Progress::Failed:
      break;
  }
  // Unusable TLS settings found by Connect also arrive here, with their prepared text, so the sink
  // hears of them like a network failure.
  const int error = attempt.Error();
  FailAttempt(error, preparationText.empty() ? StatusText(error) : preparationText);
}

// The channel is prepared aside and installed only if that works, so after bad settings a plain
// connection goes on unharmed. The new generation stops a ServiceConnection whose callback called
// StartTls from reading on as plain TCP.
int TcpClient::Impl::StartHandshake(const std::string& name) {
  auto channel = std::make_unique<TlsChannel>();
  std::string detail;
  if (const int error = channel->Prepare(options.tls, name, detail)) return error;
  tls = std::move(channel);
  ++generation;
  state = TcpState::Connecting;
  handshaking = true;
  announceConnection = false;
  readyOwed = false;
  deadline = options.connectTimeoutMs ? clock.NowMs() + options.connectTimeoutMs : 0;
  return 0;
}

// Goes round again only when the owner answered inside the callback; otherwise it leaves and waits
// for another DoEvents.
void TcpClient::Impl::AdvanceHandshake() {
  for (;;) {
    if (question == OwnerQuestion::Open) return;
    if (question == OwnerQuestion::Answered) {
      question = OwnerQuestion::None;
      // The owner's thinking time is not charged. With a deadline of 40000 and the question put at
      // 15000, 25000 is left; an answer taken up at 90000 moves the deadline to 115000.
      if (deadline) deadline = clock.NowMs() + timeLeft;
    }
    if (deadline && clock.NowMs() >= deadline) {
      FailAttempt(WSAETIMEDOUT, StatusText(WSAETIMEDOUT));
      return;
    }
    switch (tls->Handshake(socket.Get())) {
      case TlsChannel::Progress::Pending:
        return;
      case TlsChannel::Progress::Established:
        BeginConnection();
        return;
      case TlsChannel::Progress::AwaitingOwner:
        if (!AskOwner()) return;
        continue;
      case TlsChannel::Progress::Failed:
        FailAttempt(tls->Error(), tls->ErrorText());
        return;
    }
  }
}

// While the state is Asking, the answer is the callback's return value and AnswerPeerCertificate
// is refused. Later turns the question to Open, where that call becomes the way to answer.
bool TcpClient::Impl::AskOwner() {
  if (deadline) {
    const uint64_t now = clock.NowMs();
    timeLeft = deadline > now ? deadline - now : 0;
  }
  question = OwnerQuestion::Asking;
  PeerDecision decision = PeerDecision::Refuse;
  // On false the callback has ended this connection, so tls may be gone and must not be touched.
  if (!Fire([&] { decision = sink.OnPeerCertificate(tls->Check()); })) return false;
  if (decision == PeerDecision::Later) {
    question = OwnerQuestion::Open;
    return false;
  }
  ResumeHandshake(decision == PeerDecision::Accept);
  return true;
}

// Records the decision without running the handshake. AskOwner's caller loops on at once; after
// AnswerPeerCertificate the zero timeout from HandshakeTimeoutMs brings the next DoEvents.
void TcpClient::Impl::ResumeHandshake(bool accept) {
  tls->Decide(accept);
  question = OwnerQuestion::Answered;
}

// The client is already Disconnected when the sink is told, so OnConnected may start a new
// attempt. OnDisconnected is then left out, because it would seem to concern the new one.
void TcpClient::Impl::FailAttempt(int error, const std::string& text) {
  // The text may belong to what is closed below.
  const std::string description = text;
  CloseSilently();
  if (Fire([&] { sink.OnConnected(error, description); })) sink.OnDisconnected(error, description);
}

void TcpClient::Impl::ServiceConnection() {
  if (announceConnection) {
    // Cleared before the callbacks because Send answers WSAEWOULDBLOCK while it is set, and the
    // sink may well send from OnConnected.
    announceConnection = false;
    if (!Fire([&] { sink.OnConnected(0, StatusText(0)); })) return;
    if (!Fire([&] { sink.OnReadyToSend(); })) return;
  }
  if (tls && !sendError && !tls->Flush(socket.Get())) {
    sendError = tls->Error();
    sendErrorText = tls->ErrorText();
  }
  // Failures of an earlier Send and of the flush above end up here, so the sink hears of them from
  // DoEvents and not from within Send.
  if (sendError) {
    Finish(sendError, sendErrorText);
    return;
  }
  if (shutdownAsked && !sendingShut) AdvanceShutdown();
  // The budget is shared by all rounds of the loop. What is left in the socket afterwards waits
  // for the next DoEvents.
  size_t budget = kReadBudget;
  for (;;) {
    const size_t got = ReadIntoQueue(budget);
    if (!DeliverQueued()) return;
    // Read again only while everything read so far has been delivered.
    if (got == 0 || peerEnded || !received.IsEmpty() || budget == 0) break;
  }
  if (readyOwed && ReadyForMore()) {
    // Cleared first, so that a Send in the callback that again falls short can set it anew.
    readyOwed = false;
    if (!Fire([&] { sink.OnReadyToSend(); })) return;
  }
  // The end is held back until the queue is empty. With delivery switched off, the owner can still
  // fetch the last bytes with Receive before OnDisconnected comes.
  if (peerEnded && received.IsEmpty()) Finish(endStatus, endText);
}

// May return with nothing shut; ServiceConnection then tries again on each pass. With TLS, both
// the data and whatever EndSending adds must have left first, since SHUT_WR would cut off the
// rest.
void TcpClient::Impl::AdvanceShutdown() {
  if (tls) {
    if (tls->HasUnsent()) return;
    tls->EndSending(socket.Get());
    if (tls->HasUnsent()) return;
  }
  ::shutdown(socket.Get(), SHUT_WR);
  sendingShut = true;
}

// Returns the bytes added by this call and lowers the budget. An end or error is only noted in
// peerEnded and its status, so bytes read before it are still delivered.
size_t TcpClient::Impl::ReadIntoQueue(size_t& budget) {
  if (tls) {
    if (peerEnded) return 0;
    bool ended = false;
    const size_t got = tls->Read(socket.Get(), received, budget, ended);
    if (ended) {
      peerEnded = true;
      endStatus = tls->Error();
      endText = tls->ErrorText();
    }
    return got;
  }
  size_t total = 0;
  while (!peerEnded && !received.IsFull() && budget > 0) {
    const std::span<uint8_t> room = received.FreeSpace();
    // With 4096 bytes of room and 1000 of budget, 1000 are asked for. The loop's conditions keep
    // the length above zero: recv answers a zero length with 0, which would look like the peer's
    // orderly end.
    const ssize_t count = recv(socket.Get(), room.data(), std::min(room.size(), budget), 0);
    if (count > 0) {
      received.Commit(static_cast<size_t>(count));
      total += static_cast<size_t>(count);
      budget -= static_cast<size_t>(count);
    } else if (count == 0) {
      peerEnded = true;
      endStatus = 0;
      endText = StatusText(0);
    } else if (errno == EAGAIN) {
      break;
    } else if (errno != EINTR) {
      // EINTR matches no branch and simply repeats the recv; other errors end the connection with
      // their own code.
      peerEnded = true;
      endStatus = LastSocketError();
      endText = StatusText(endStatus);
    }
  }
  return total;
}

// True also when there was nothing to deliver; false means the callback started or ended a
// connection and the caller must stop.
bool TcpClient::Impl::DeliverQueued() {
  if (!acceptData || received.IsEmpty()) return true;
  // Delivered from a copy: the callback may take, drop or refill the queue.
  delivery.clear();
  received.TakeAll(delivery);
  return Fire([&] { sink.OnDataIn(delivery.data(), delivery.size()); });
}

bool TcpClient::Impl::ReadyForMore() const {
  return tls ? tls->HasRoomForMore() : (ReadyEvents(socket.Get(), POLLOUT) & POLLOUT) != 0;
}

// The copy keeps the text steady while the sink may start another connection. Callers do nothing
// more with the connection afterwards.
void TcpClient::Impl::Finish(int status, const std::string& text) {
  const std::string description = text;
  CloseSilently();
  sink.OnDisconnected(status, description);
}

// Lists work that polling the socket would not reveal, such as queued bytes or input already
// inside the TLS channel. A plain connection's owed OnReadyToSend is absent because POLLOUT
// announces it.
bool TcpClient::Impl::HasWorkNow() const {
  return announceConnection || sendError != 0 || (peerEnded && received.IsEmpty()) ||
         (acceptData && !received.IsEmpty()) ||
         (tls && ((readyOwed && tls->HasRoomForMore()) || (tls->InputWaiting() && !received.IsFull())));
}

// An answered question needs DoEvents at once, and an open one stops the clock, hence -1.
// Otherwise a deadline of 40000 at time 38500 gives 1500, and a passed one gives 0. The cap keeps
// a long wait within int.
int TcpClient::Impl::HandshakeTimeoutMs() const {
  switch (question) {
    case OwnerQuestion::Answered:
      return 0;
    case OwnerQuestion::Asking:
    case OwnerQuestion::Open:
      return -1;
    case OwnerQuestion::None:
      break;
  }
  if (deadline == 0) return -1;
  const uint64_t now = clock.NowMs();
  return static_cast<int>(std::min<uint64_t>(deadline > now ? deadline - now : 0, INT32_MAX));
}

int TcpClient::Impl::CurrentFd() const {
  switch (state) {
    case TcpState::Connecting:
      return handshaking ? socket.Get() : attempt.Fd();
    case TcpState::Connected:
      return socket.Get();
    case TcpState::Disconnected:
      break;
  }
  return -1;
}

TcpClient::TcpClient(TcpClientSink& sink, const Clock& clock) : impl_(std::make_unique<Impl>(sink, clock)) {}

// The sink is not called from here, so the owner gets no OnDisconnected for a connection still
// open.
TcpClient::~TcpClient() { impl_->CloseSilently(); }

TcpOptions& TcpClient::Options() { return impl_->options; }

const TcpOptions& TcpClient::Options() const { return impl_->options; }

// A non-zero return means nothing was started. After 0 the outcome comes through the sink from
// DoEvents, even for TLS settings that have already failed.
int TcpClient::Connect(const std::string& host, int port) {
  Impl& d = *impl_;
  const auto arming = Arming(*this, d.callDepth);
  if (d.state == TcpState::Connecting) return WSAEALREADY;
  if (d.state == TcpState::Connected) return WSAEISCONN;
  // A NUL inside the name is refused because C string functions would stop there and see a shorter
  // host.
  if (host.empty() || host.find('\0') != std::string::npos || port < 1 || port > 65535 || !d.OptionsUsable())
    return WSAEINVAL;
  ++d.generation;
  d.state = TcpState::Connecting;
  d.host = host;
  d.queueLimit = d.options.receiveQueueLimit;
  d.preparationText.clear();
  if (d.options.tls.enabled) {
    d.tls = std::make_unique<TlsChannel>();
    std::string detail;
    if (const int error = d.tls->Prepare(d.options.tls, host, detail)) {
      d.preparationText = StatusText(error, detail);
      d.attempt.Fail(error);
      return 0;
    }
  }
  d.attempt.Start(host, static_cast<uint16_t>(port), d.options);
  return 0;
}

// Also abandons an attempt or handshake; the sink then gets OnDisconnected with status 0 and no
// OnConnected.
void TcpClient::Disconnect() {
  Impl& d = *impl_;
  const auto arming = Arming(*this, d.callDepth);
  if (d.state == TcpState::Disconnected) return;
  d.Finish(0, StatusText(0));
}

void TcpClient::DoEvents() {
  Impl& d = *impl_;
  const auto arming = Arming(*this, d.callDepth);
  const ReentryGuard guard(d.inDoEvents);
  // A callback that calls DoEvents comes back at once, which keeps deliveries from nesting.
  if (!guard.Entered()) return;
  if (d.state == TcpState::Connecting) {
    if (d.handshaking)
      d.AdvanceHandshake();
    else
      d.AdvanceAttempt();
  }
  // Tested afresh rather than as an else, so a connection completed just above is announced in the
  // same call.
  if (d.state == TcpState::Connected) d.ServiceConnection();
}

int TcpClient::Shutdown() {
  Impl& d = *impl_;
  const auto arming = Arming(*this, d.callDepth);
  if (d.state != TcpState::Connected) return WSAENOTCONN;
  if (d.shutdownAsked) return 0;
  d.shutdownAsked = true;
  // Before the announcement, or after a failed send, only the wish is recorded and
  // ServiceConnection deals with it.
  if (!d.announceConnection && !d.sendError) d.AdvanceShutdown();
  return 0;
}

int TcpClient::StartTls() {
  Impl& d = *impl_;
  const auto arming = Arming(*this, d.callDepth);
  if (d.state != TcpState::Connected) return WSAENOTCONN;
  if (d.tls) return WSAEISCONN;
  const std::string& name = d.options.tls.serverName.empty() ? d.host : d.options.tls.serverName;
  // The queue must be empty because bytes already read as plain data would be missing from the
  // handshake. An accepted connection has no host, so there the options must supply the name.
  if (!d.options.tls.enabled || name.empty() || !d.received.IsEmpty() || d.peerEnded || d.sendError) return WSAEINVAL;
  return d.StartHandshake(name);
}

int TcpClient::AnswerPeerCertificate(bool accept) {
  Impl& d = *impl_;
  const auto arming = Arming(*this, d.callDepth);
  if (d.state != TcpState::Connecting || d.question != Impl::OwnerQuestion::Open) return WSAEINVAL;
  d.ResumeHandshake(accept);
  return 0;
}

// While connecting or not yet announced the answer is WSAEWOULDBLOCK, as OnReadyToSend will follow
// the announcement. Success may cover part of the data: if 600 of 1000 bytes are taken, the caller
// resends the other 400 after OnReadyToSend.
SendResult TcpClient::Send(const void* data, size_t length) {
  Impl& d = *impl_;
  const auto arming = Arming(*this, d.callDepth);
  if (d.state == TcpState::Connecting || d.announceConnection) return {WSAEWOULDBLOCK, 0};
  if (d.state == TcpState::Disconnected) return {WSAENOTCONN, 0};
  if (d.sendError) return {d.sendError, 0};
  if (d.shutdownAsked) return {WSAESHUTDOWN, 0};
  if (length == 0) return {0, 0};
  if (!data) return {WSAEFAULT, 0};
  if (d.tls) {
    bool ok = true;
    const size_t taken = d.tls->Write(d.socket.Get(), data, length, ok);
    if (!ok) {
      d.sendError = d.tls->Error();
      d.sendErrorText = d.tls->ErrorText();
      return {d.sendError, 0};
    }
    if (taken < length) d.readyOwed = true;
    return taken ? SendResult{0, taken} : SendResult{WSAEWOULDBLOCK, 0};
  }
  ssize_t sent;
  do {
    // MSG_NOSIGNAL makes a closed peer show up as an error instead of a SIGPIPE that could end the
    // process.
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
  // Remembered so that further calls to Send return the same code until DoEvents closes the
  // connection and reports it.
  d.sendError = LastSocketError();
  d.sendErrorText = StatusText(d.sendError);
  return {d.sendError, 0};
}

int TcpClient::AdoptAccepted(int fd) {
  Impl& d = *impl_;
  const auto arming = Arming(*this, d.callDepth);
  SocketFd accepted(fd);
  if (const int error = ApplyConnectionOptions(accepted.Get(), d.options)) return error;
  ++d.generation;
  d.host.clear();
  d.queueLimit = d.options.receiveQueueLimit;
  d.socket = std::move(accepted);
  if (d.options.tls.enabled) {
    if (const int error = d.StartHandshake(d.options.tls.serverName)) {
      // The socket has already been moved into the client, so a failed preparation must close it
      // here.
      d.CloseSilently();
      return error;
    }
    return 0;
  }
  d.BeginConnection();
  return 0;
}

// Taking bytes makes room, so the rearmed wake can ask for input again. Emptying the queue after
// the peer has ended makes the timeout 0, and the next DoEvents reports the end.
size_t TcpClient::Receive(void* buffer, size_t size) {
  const auto arming = Arming(*this, impl_->callDepth);
  return buffer ? impl_->received.Take(buffer, size) : 0;
}

void TcpClient::SetAcceptData(bool accept) {
  const auto arming = Arming(*this, impl_->callDepth);
  impl_->acceptData = accept;
}

bool TcpClient::AcceptData() const { return impl_->acceptData; }

size_t TcpClient::ReceiveQueued() const { return impl_->received.Size(); }

TcpState TcpClient::State() const { return impl_->state; }

int TcpClient::Fd() const { return impl_->CurrentFd(); }

// A full queue drops POLLIN, which leaves further data in the socket and slows the peer. An ended
// connection drops it too, since its socket would stay readable and wake the client endlessly.
short TcpClient::PollEvents() const {
  const Impl& d = *impl_;
  switch (d.state) {
    case TcpState::Connecting:
      return d.handshaking ? d.tls->HandshakeEvents() : d.attempt.PollEvents();
    case TcpState::Connected: {
      const bool wantsOut = d.tls ? d.tls->HasUnsent() : d.readyOwed;
      return static_cast<short>((!d.peerEnded && !d.received.IsFull() ? POLLIN : 0) | (wantsOut ? POLLOUT : 0));
    }
    case TcpState::Disconnected:
      break;
  }
  return 0;
}

int TcpClient::PollTimeoutMs() const {
  const Impl& d = *impl_;
  switch (d.state) {
    case TcpState::Connecting:
      return d.handshaking ? d.HandshakeTimeoutMs() : d.attempt.PollTimeoutMs();
    case TcpState::Connected:
      return d.HasWorkNow() ? 0 : -1;
    case TcpState::Disconnected:
      break;
  }
  return -1;
}

Endpoint TcpClient::LocalEndpoint() const { return LocalEndpointOf(Fd()); }

Endpoint TcpClient::RemoteEndpoint() const { return RemoteEndpointOf(Fd()); }

bool TcpClient::PeerCertificate(CertificateInfo& certificate) const {
  return impl_->tls && impl_->tls->PeerCertificate(certificate);
}

// Null for plain TCP and while a handshake is still running.
std::shared_ptr<const TlsSessionState> TcpClient::ResumableSession() const {
  return impl_->tls && impl_->state == TcpState::Connected ? impl_->tls->ResumableSession() : nullptr;
}

bool TcpClient::TlsSessionResumed() const { return impl_->tls && impl_->tls->Resumed(); }

}  // namespace ql::net
