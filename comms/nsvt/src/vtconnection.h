// One NS/VT connection: the TCP connection to the host's NS/VT service,
// tried in stream mode (port 1570) and, when that fails, in message mode
// (port 1537); the framing of its messages; the unsent tail of the last
// message sent; and the connection's virtual terminal. The connection is
// driven by its owner's calls (Check, and the reads and writes of the
// terminal manager), never blocks and starts no thread.
//
// A process holds at most 8 connections, numbered 0 to 7.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/net/clock.h"
#include "platform/net/tcpclient.h"
#include "terminalmanager.h"
#include "vtdesc.h"
#include "vtframer.h"
#include "vtlink.h"
#include "vtprotocol.h"

namespace ql::nsvt {

inline constexpr uint16_t kStreamModePort = 1570;
inline constexpr uint16_t kMessageModePort = 1537;
inline constexpr uint8_t kConnectionCount = 8;
inline constexpr uint8_t kNoConnection = 255;

enum class VtState : uint8_t {
  Created = 0,
  ToResolve = 1,
  Resolving = 2,
  AddressKnown = 3,
  Connecting = 4,
  Connected = 5,
  Failed = 6,
};

// What a connection asks of the session that owns it, besides the
// protocol's services.
class VtConnectionOwner : public VtServices {
 public:
  // The connection is up.
  virtual void ConnectionUp() = 0;
  // A progress text for the terminal (shown while ShowDiagnostics is on).
  virtual void Diagnostic(std::string_view text) = 0;
  // DoStreamMode: the first attempt goes to port 1570.
  virtual bool StreamMode() const = 0;

 protected:
  ~VtConnectionOwner() = default;
};

class VtConnection final : private VtLink, private net::TcpClientSink {
 public:
  VtConnection(uint8_t number, VtConnectionOwner& owner, const net::Clock& clock);
  ~VtConnection() override;
  VtConnection(const VtConnection&) = delete;
  VtConnection& operator=(const VtConnection&) = delete;

  uint8_t Number() const { return desc_.connection; }
  VtState State() const { return state_; }
  uint16_t Port() const { return port_; }
  VtDesc& Desc() { return desc_; }
  VtProtocol& Protocol() { return protocol_; }
  TerminalManager& Terminal() { return terminal_; }

  // The host to reach (a name or a numeric address) and the host as the
  // settings name it; the connection waits at state 1 for Check.
  void Start(std::string host, std::string hostText);
  // Advances the connection: resolves, connects, falls back to message
  // mode, receives, sends the unsent tail. COMM_OK, or COMM_DEVICE_ERROR
  // once the connection has failed.
  int32_t Check();
  // Lets the TCP client work, without advancing the states.
  void Pump();
  // A complete received message waits.
  bool HasMessage() const { return framer_.HasMessage(); }

 private:
  // ---- VtLink ----
  bool SendPacket(const uint8_t* message, size_t length) override;
  size_t NextMessage(uint8_t* message) override;
  // ---- TcpClientSink ----
  void OnConnected(int status, const std::string& description) override;
  void OnDisconnected(int status, const std::string& description) override;
  void OnReadyToSend() override;

  // Connects to the address on the port in use (chosen the first time).
  void OpenSocket();
  void CloseSocket();
  // Moves received bytes into the framer.
  void Receive();
  // A length field that broke the stream ends the connection.
  void ReportBrokenStream();
  // Sends what waits of the last message; 0 or the send's error code.
  int SendTail();
  // The connection cannot go on: its reason logged and shown.
  void Fail(const std::string& text, bool box);
  void LogSent(const uint8_t* message, size_t length);

  VtConnectionOwner& owner_;
  VtState state_ = VtState::Created;
  std::string host_;
  std::string hostText_;
  uint16_t port_ = 0;
  bool retryInMessageMode_ = false;
  bool closing_ = false;
  bool streamBrokenReported_ = false;
  VtFramer framer_;
  std::string tail_;
  VtDesc desc_;
  VtProtocol protocol_;
  TerminalManager terminal_;
  net::TcpClient client_;
};

// ---- the process's connections ----------------------------------------------
// A new connection in the first free slot; kNoConnection when all 8 are
// taken.
uint8_t OpenConnection(VtConnectionOwner& owner);
// The connection of a number; null when the slot is free.
VtConnection* ConnectionAt(uint8_t number);
void CloseConnection(uint8_t number);

// The clock of new connections and of read time-outs: the system's unless
// a test sets another (null restores it).
const net::Clock& ModuleClock();
void SetModuleClock(const net::Clock* clock);

}  // namespace ql::nsvt
