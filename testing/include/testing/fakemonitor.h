// A stand-in for the debug monitor program: its receiving window (class
// "QuillonMonSvrClass1.1", published so that other processes find it) and
// its TCP listener on 127.0.0.1. It answers the probe, keeps every message it
// receives in arrival order and decodes hellos and trace records byte by
// byte, independently of the client's declarations.
//
// Everything runs on the thread that calls it: window messages are served and
// TCP connections read only from Poll and PollUntil (or from the thread's
// message loop, for the window).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/messages.h"
#include "platform/net/tcplistener.h"

namespace ql::testing {

struct MonitorMessage {
  // 0 for the window; TCP connections count from 1 in the order accepted.
  int connection;
  uint32_t kind;
  // The bytes after the kind (TCP) or the record's bytes (window).
  std::string payload;
};

// The fields of a trace record.
struct MonitorTrace {
  uint32_t headerSize = 0;
  uint32_t reserved1 = 0;
  uint32_t milliseconds = 0;
  uint32_t processId = 0;
  uint32_t threadId = 0;
  uint32_t reserved2 = 0;
  uint16_t level = 0;
  // Up to the NUL within the field.
  std::string logName;
  std::string groupName;
  uint16_t textLength = 0;
  std::string text;
};

// False for a payload that is no well-formed record: shorter than its
// header, a header size other than 48, a length field that disagrees with
// the payload's size, a name field or text without its NUL, or padding that
// is not zero.
bool DecodeMonitorTrace(std::string_view payload, MonitorTrace& trace);

// The name=value words after "qlmonitor connect:"; false when the text does
// not begin with it.
bool DecodeMonitorHello(std::string_view payload, std::map<std::string, std::string>& fields);

class FakeDebugMonitor {
 public:
  FakeDebugMonitor();
  ~FakeDebugMonitor();
  FakeDebugMonitor(const FakeDebugMonitor&) = delete;
  FakeDebugMonitor& operator=(const FakeDebugMonitor&) = delete;

  // Creates the window "QuillonMonitorWnd" of the monitor's class on the
  // calling thread and publishes it for other processes. False, with the
  // last error, when it cannot.
  bool OpenWindow();
  void CloseWindow();
  HWND Window() const { return window_; }
  // What the window answers to the probe (the monitor's value unless set).
  void SetProbeAnswer(LRESULT answer) { probeAnswer_ = answer; }
  size_t Probes() const { return probes_; }

  // Listens on 127.0.0.1 and a free port: 0 or a WinSock code.
  int ListenTcp(int backlog = 16);
  uint16_t TcpPort() const;
  // Ends every TCP connection, as a monitor that goes away.
  void CloseConnections();
  size_t ConnectionCount() const { return connections_.size(); }
  // TCP messages too short to hold a kind.
  size_t MalformedMessages() const { return malformed_; }

  // Called with each message as it arrives, before it is kept.
  void SetMessageHook(std::function<void(const MonitorMessage&)> hook) { hook_ = std::move(hook); }

  // Serves the window's messages and the TCP side once, without waiting.
  void Poll();
  // Polls until the condition holds; false when a minute passes first (a
  // bound against hanging, not a measure of speed).
  bool PollUntil(const std::function<bool()>& done);

  const std::vector<MonitorMessage>& Messages() const { return messages_; }
  // The kind-2 messages of every connection, decoded, in arrival order;
  // records that do not decode are left out (compare the counts).
  std::vector<MonitorTrace> Traces() const;
  size_t CountOfKind(uint32_t kind) const;

 private:
  class Connection;
  static LRESULT WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Receive(MonitorMessage message);
  void SplitMessages(Connection& connection);

  HWND window_ = nullptr;
  bool classRegistered_ = false;
  LRESULT probeAnswer_;
  size_t probes_ = 0;
  ql::net::TcpListener listener_;
  std::vector<std::unique_ptr<Connection>> connections_;
  size_t malformed_ = 0;
  std::function<void(const MonitorMessage&)> hook_;
  std::vector<MonitorMessage> messages_;
};

}  // namespace ql::testing
