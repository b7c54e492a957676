// The monitor's receiver: its receiving window and its TCP listener, with a
// record of every TCP client. Whatever either brings in goes to one
// TServerEventSink, on the thread that made the receiver: the window's
// messages and the connections' events are served from that thread's
// message calls (the receiver makes itself the thread's network wake
// target).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/messages.h"
#include "platform/net/tcplistener.h"
#include "qlmonitor/monitorpreferences.h"
#include "qlmonitor/serverwnd.h"
#include "qlmonitor/servereventsink.h"

namespace ql::monitor {

class TMonitorSvr : public TTransportEventSink {
 public:
  // TCP clients served at once; a connection id is a slot of this table.
  static constexpr int kClientSlots = 1000;
  // What StartListener did.
  enum ListenerResult { kNotListening = 0, kListening = 1, kRestarted = 2 };

  TMonitorSvr();
  ~TMonitorSvr() override;
  TMonitorSvr(const TMonitorSvr&) = delete;
  TMonitorSvr& operator=(const TMonitorSvr&) = delete;

  void SetSink(TServerEventSink* sink) { sink_ = sink; }
  // Creates the receiving window and attaches the receiver to it.
  CServerWnd::CreateResult CreateWindowReceiver();
  CServerWnd& Window() { return window_; }

  // Stops listening when it listens; then, with the TCP transport on,
  // listens on the preferences' address and port. A failure to listen is
  // told by the error line and gives kNotListening. Connections already
  // made stay.
  ListenerResult StartListener(const MonitorPreferences& preferences);
  bool IsListening() const { return listener_.IsListening(); }
  // The port listened on (the one chosen when the preferences ask for 0).
  uint16_t ListeningPort() const;

  // Accepts waiting connections and advances every connection. The wake
  // message runs it; tests may call it too.
  void Poll();

  void OnWindowData(uint64_t kind, const void* data, size_t length) override;

  size_t ClientCount() const;
  // Messages that were no message: too short for a kind, or a record too
  // short for its header.
  uint64_t IgnoredMessages() const { return ignored_; }

 private:
  class Connection;

  void AcceptWaiting();
  void OnFrame(Connection& connection, const MonitorFrame& frame);
  void OnRecord(std::string_view record, const MonitorClientInfo* client);
  void ShowText(const std::string& text);
  static LRESULT WakeProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  TServerEventSink* sink_ = nullptr;
  CServerWnd window_;
  HWND wakeWindow_ = nullptr;
  ql::net::TcpListener listener_;
  std::array<std::unique_ptr<Connection>, kClientSlots> clients_;
  uint64_t ignored_ = 0;
  bool polling_ = false;
};

// The status line of a StartListener result.
const char16_t* ListenerStatusLine(TMonitorSvr::ListenerResult result);

}  // namespace ql::monitor
