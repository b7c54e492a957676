// The channel through which a trace log's lines reach the debug monitor
// program: its hidden window (transport 0), or a TCP stream to its listener
// (transport 1).
//
// Nothing here ever reports an error or waits for long: a missing, stalled or
// vanished monitor costs the lines sent meanwhile. A window that does not
// answer within the platform's cross-process timeout is forgotten. The TCP
// stream never blocks: messages wait in a bounded queue while the connection
// is being made or the socket is full; beyond the bound the oldest waiting
// messages are dropped (and counted). A message is sent whole or not at all,
// so the monitor's framing survives congestion. Only a loopback server is
// used, and only one whose listening socket is the user's own, because
// trace lines carry host data.
//
// The TCP connection advances only inside the client's own calls: every
// message sent gives it a turn, and so does DoEvents, which an owner with a
// loop may call so that queued lines leave without waiting for the next one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "framework/critseclock.h"
#include "platform/net/clock.h"
#include "platform/net/tcpclient.h"
#include "platform/win32types.h"

namespace ql {

class TMonitorClient : private ql::net::TcpClientSink {
 public:
  enum : int32_t { kTransportWindow = 0, kTransportTcp = 1 };
  enum : int32_t { kNotConnected = 0, kConnecting = 1, kConnected = 2, kFailed = 3 };
  // Time allowed for a TCP connection to come up.
  static constexpr uint32_t kConnectTimeoutMs = 3000;
  // Most bytes of messages waiting to go out on the TCP stream.
  static constexpr size_t kPendingLimitBytes = 256 * 1024;

  // Any transport other than 0 or 1 gives a client that never connects.
  // The clock times the TCP connection attempt.
  TMonitorClient(int32_t transport, const char16_t* server, int32_t port,
                 const ql::net::Clock& clock = ql::net::SystemClock());
  ~TMonitorClient() override;
  TMonitorClient(const TMonitorClient&) = delete;
  TMonitorClient& operator=(const TMonitorClient&) = delete;

  // Not connected, not ready, no window, module id 0.
  void ResetState();
  // Reads "DbgTransport", "DbgServer" and "DbgPort" from the section (null:
  // "DebugLog") of the INI file, each defaulting to the current value. A
  // change of any of them first ends the current connection.
  void LoadSettings(const char16_t* iniFile, const char16_t* section);
  // Window: finds and probes the monitor's window unless one is held. TCP:
  // starts connecting unless connecting or connected, and queues the hello.
  // Returns IsConnected().
  bool Connect();
  void Disconnect();
  // Window: a monitor window is held. TCP: connecting or connected.
  bool IsConnected();
  // Window transport: forgets the held window once it no longer exists.
  void RefreshWindow();
  // TCP transport: lets the connection advance (come up, time out, end) and
  // sends what waits.
  void DoEvents();

  // Sends one message of the given kind when connected; drops it otherwise.
  void SendMessage(uint32_t kind, const void* bytes, size_t length);
  // Sends one trace record (narrow texts; over-long ones are cut to fit).
  void SendTrace(uint32_t milliseconds, uint16_t level, const char* logName, const char* groupName, const char* text);
  // The same for wide texts; a text with a unit above 255 goes as empty text.
  void SendTraceW(uint32_t milliseconds, uint16_t level, const char16_t* logName, const char16_t* groupName,
                  const char16_t* text);

  void SetModuleId(uint64_t moduleId);
  int32_t Transport() const { return transport_; }
  const std::u16string& Server() const { return server_; }
  int32_t Port() const { return port_; }
  int32_t State();
  // True for the TCP transport when the server is not a loopback address;
  // such a client never connects.
  bool ServerRefused();
  // Messages of the TCP queue, and how many were dropped from it because it
  // was full.
  size_t PendingMessages();
  uint64_t DroppedMessages();

 private:
  struct PendingMessage {
    std::vector<uint8_t> bytes;
    size_t sent = 0;
  };

  void ConnectTcp();
  // The connection's events; a listener found to be another user's is
  // disconnected once they are over.
  void Advance();
  void SendWindowMessage(uint32_t kind, const void* bytes, size_t length);
  void SendRaw(std::vector<uint8_t> message);
  void Enqueue(std::vector<uint8_t> message);
  void FlushPending();
  void DiscardPending();

  void OnConnected(int status, const std::string& description) override;
  void OnDisconnected(int status, const std::string& description) override;
  void OnReadyToSend() override;

  ql::net::TcpClient tcp_;
  int32_t transport_;
  std::u16string server_;
  int32_t port_;
  HWND monitorWindow_ = nullptr;
  TracedCriticalSection lock_;
  uint64_t moduleId_ = 0;
  std::deque<PendingMessage> pending_;
  size_t pendingBytes_ = 0;
  uint64_t droppedMessages_ = 0;
  int32_t state_ = kNotConnected;
  bool ready_ = false;
  bool flushing_ = false;
  bool peerRefused_ = false;
};

}  // namespace ql
