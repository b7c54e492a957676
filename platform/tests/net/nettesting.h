// Helpers for the network tests: a sink that records what a client reports,
// a loop that drives a client as its owner would, and raw peer sockets on
// 127.0.0.1 that the tests control byte by byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/net/tcpclient.h"
#include "platform/net/tcplistener.h"

namespace ql::net::test {

struct Event {
  enum class Kind { Connected, Disconnected, ReadyToSend, DataIn, PeerCertificate };
  Kind kind;
  int status = 0;
  bool operator==(const Event&) const = default;
};

std::string Describe(const Event& event);
std::string Describe(const std::vector<Event>& events);

// The callbacks of a connect that succeeds, and of one that fails with the
// code.
inline const std::vector<Event> kConnected = {{Event::Kind::Connected, 0}, {Event::Kind::ReadyToSend, 0}};
inline std::vector<Event> FailedWith(int code) {
  return {{Event::Kind::Connected, code}, {Event::Kind::Disconnected, code}};
}

// Records every callback with the bytes received, checking that callbacks run
// on the thread that created the sink. A hook may act on the client from
// inside a callback.
class RecordingSink : public TcpClientSink {
 public:
  void OnConnected(int status, const std::string& description) override;
  void OnDisconnected(int status, const std::string& description) override;
  void OnReadyToSend() override;
  void OnDataIn(const uint8_t* data, size_t length) override;
  // Records the check (its status as the event's) and gives peerAnswer.
  PeerDecision OnPeerCertificate(const PeerCertificateCheck& check) override;

  size_t Count(Event::Kind kind) const;

  std::vector<Event> events;
  std::string received;
  std::vector<size_t> chunkSizes;
  std::string lastDescription;
  std::vector<PeerCertificateCheck> checks;
  PeerDecision peerAnswer = PeerDecision::Refuse;
  std::function<void(const Event&)> hook;

 private:
  void Record(const Event& event);

  std::thread::id owner_ = std::this_thread::get_id();
};

// Polls the client's descriptor as an owner's loop would and calls DoEvents
// until done() holds. Gives up, returning false, after ten seconds: a bound
// against hanging, not a measure of speed.
bool PumpUntil(TcpClient& client, const std::function<bool()>& done);
// Calls DoEvents a few times with no waiting in between.
void PumpBriefly(TcpClient& client);

// An owned plain socket descriptor.
class RawSocket {
 public:
  RawSocket() = default;
  explicit RawSocket(int fd) : fd_(fd) {}
  RawSocket(RawSocket&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  RawSocket& operator=(RawSocket&& other) noexcept;
  ~RawSocket() { Close(); }

  int Get() const { return fd_; }
  void Close();
  // Ends the connection with a reset.
  void Reset();

 private:
  int fd_ = -1;
};

// Waits (bounded) for the listener's next connection and accepts it as a
// non-blocking raw socket; invalid when none came.
RawSocket AcceptRaw(TcpListener& listener);
// A non-blocking raw client socket whose connection to 127.0.0.1:port is
// under way or made.
RawSocket ConnectRaw(uint16_t port);
// Waits (bounded) until poll reports one of events on fd.
bool WaitFor(int fd, short events);
// A port on 127.0.0.1 that was free a moment ago, to bind at once. (A port
// that must refuse connections is a ql::testing::ClosedPort.)
uint16_t UnusedPort();

// The test stream: byte i of every stream is Pattern(i).
inline uint8_t Pattern(uint64_t offset) { return static_cast<uint8_t>(offset % 251); }
std::string PatternBytes(uint64_t offset, size_t count);
bool MatchesPattern(const std::string& bytes, uint64_t offset);

// Writes the pattern from offset on until the socket takes no more; returns
// the count written.
size_t WriteUntilBlocked(int fd, uint64_t offset);
// Reads whatever is there without waiting.
std::string ReadAvailable(int fd);
// Reads until count bytes arrived, the peer ended or ten seconds passed.
std::string ReadExactly(int fd, size_t count);

}  // namespace ql::net::test
