/*
 * Implements the recording sink, the loops that drive a client, and the raw sockets that play its
 * peer. The client's callbacks go through one recorder, which notes the event and then runs the
 * test's hook. The raw helpers move a byte pattern that depends only on the stream position, so
 * lost, repeated or shifted data shows up. Waits that depend on the peer share one time limit.
 */
#include "nettesting.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include <gtest/gtest.h>

namespace ql::net::test {

namespace {

using WallClock = std::chrono::steady_clock;
constexpr auto kPatience = std::chrono::seconds(60);

const char* KindName(Event::Kind kind) {
  switch (kind) {
    case Event::Kind::Connected:
      return "Connected";
    case Event::Kind::Disconnected:
      return "Disconnected";
    case Event::Kind::ReadyToSend:
      return "ReadyToSend";
    case Event::Kind::DataIn:
      return "DataIn";
    case Event::Kind::PeerCertificate:
      return "PeerCertificate";
  }
  return "?";
}

}  // namespace

std::string Describe(const Event& event) {
  return std::string(KindName(event.kind)) + "(" + std::to_string(event.status) + ")";
}

std::string Describe(const std::vector<Event>& events) {
  std::string text;
  for (const Event& event : events) text += Describe(event) + " ";
  return text;
}

void RecordingSink::OnConnected(int status, const std::string& description) {
  lastDescription = description;
  Record({Event::Kind::Connected, status});
}

void RecordingSink::OnDisconnected(int status, const std::string& description) {
  lastDescription = description;
  Record({Event::Kind::Disconnected, status});
}

void RecordingSink::OnReadyToSend() { Record({Event::Kind::ReadyToSend, 0}); }

void RecordingSink::OnDataIn(const uint8_t* data, size_t length) {
  received.append(reinterpret_cast<const char*>(data), length);
  chunkSizes.push_back(length);
  Record({Event::Kind::DataIn, 0});
}

// The answer is read after the hook has run, so a hook may still change peerAnswer for this very
// check.
PeerDecision RecordingSink::OnPeerCertificate(const PeerCertificateCheck& check) {
  checks.push_back(check);
  Record({Event::Kind::PeerCertificate, check.status});
  return peerAnswer;
}

size_t RecordingSink::Count(Event::Kind kind) const {
  return static_cast<size_t>(
      std::count_if(events.begin(), events.end(), [&](const Event& e) { return e.kind == kind; }));
}

// The event is stored before the hook runs, so the hook finds it in the list, along with any data
// the callback saved first.
void RecordingSink::Record(const Event& event) {
  EXPECT_EQ(std::this_thread::get_id(), owner_) << "callback on another thread";
  events.push_back(event);
  if (hook) hook(event);
}

bool PumpUntil(TcpClient& client, const std::function<bool()>& done) {
  const auto giveUp = WallClock::now() + kPatience;
  while (!done()) {
    if (WallClock::now() > giveUp) return false;
    const int timeout = client.PollTimeoutMs();
    pollfd entry{client.Fd(), client.PollEvents(), 0};
    // A negative timeout means the client sets no deadline. The wait is capped at 50 ms (-1 and
    // 200 become 50, 20 stays 20) because done() may depend on things that do not wake this
    // descriptor.
    poll(&entry, 1, timeout < 0 || timeout > 50 ? 50 : timeout);
    client.DoEvents();
  }
  return true;
}

void PumpBriefly(TcpClient& client) {
  for (int i = 0; i < 5; ++i) client.DoEvents();
}

RawSocket& RawSocket::operator=(RawSocket&& other) noexcept {
  if (this != &other) {
    Close();
    // The source is left with -1, so only one object ever closes the descriptor.
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

void RawSocket::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

void RawSocket::Reset() {
  // Lingering for zero seconds makes close drop unsent data and send a reset instead of an orderly
  // end.
  const linger reset{1, 0};
  setsockopt(fd_, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
  Close();
}

bool WaitFor(int fd, short events) {
  pollfd entry{fd, events, 0};
  return poll(&entry, 1, static_cast<int>(std::chrono::milliseconds(kPatience).count())) == 1;
}

RawSocket AcceptRaw(TcpListener& listener) {
  if (!WaitFor(listener.Fd(), POLLIN)) return RawSocket();
  // If accept4 fails, its -1 becomes an invalid RawSocket.
  return RawSocket(accept4(listener.Fd(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
}

RawSocket ConnectRaw(uint16_t port) {
  RawSocket socket(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // On a non-blocking socket this usually returns before the connection is made, so the result is
  // not examined.
  connect(socket.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address);
  return socket;
}

uint16_t UnusedPort() {
  TcpListener probe;
  EXPECT_EQ(probe.Listen(), 0);
  return probe.LocalEndpoint().Port();
}

// Since 251 does not divide the usual block sizes, a misplaced block is noticed: byte 65536 is 25,
// while byte 0 is 0.
std::string PatternBytes(uint64_t offset, size_t count) {
  std::string bytes(count, '\0');
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>(Pattern(offset + i));
  return bytes;
}

bool MatchesPattern(const std::string& bytes, uint64_t offset) {
  for (size_t i = 0; i < bytes.size(); ++i)
    if (static_cast<uint8_t>(bytes[i]) != Pattern(offset + i)) return false;
  return true;
}

// The descriptor must be non-blocking, or send would wait instead of ending the loop. A partial
// send is no problem: if 40000 bytes were taken, the next chunk starts at offset + 40000.
size_t WriteUntilBlocked(int fd, uint64_t offset) {
  size_t total = 0;
  for (;;) {
    const std::string chunk = PatternBytes(offset + total, 65536);
    const ssize_t written = send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL);
    if (written <= 0) return total;
    total += static_cast<size_t>(written);
  }
}

std::string ReadAvailable(int fd) {
  std::string bytes;
  char buffer[65536];
  ssize_t count;
  while ((count = recv(fd, buffer, sizeof buffer, 0)) > 0) bytes.append(buffer, static_cast<size_t>(count));
  return bytes;
}

std::string ReadExactly(int fd, size_t count) {
  std::string bytes;
  const auto giveUp = WallClock::now() + kPatience;
  while (bytes.size() < count && WallClock::now() < giveUp) {
    pollfd entry{fd, POLLIN, 0};
    poll(&entry, 1, 50);
    char buffer[65536];
    // Asks for no more than is still missing, so later bytes stay in the socket for the next read.
    // Zero means the peer ended; a negative result just leads to another round. The caller must
    // check the length, as the result may be short.
    const ssize_t got = recv(fd, buffer, std::min(sizeof buffer, count - bytes.size()), 0);
    if (got == 0) break;
    if (got > 0) bytes.append(buffer, static_cast<size_t>(got));
  }
  return bytes;
}

}  // namespace ql::net::test
