// The lines the monitor has received and shows: a store of every line since
// the list was last cleared (the newest kNewestKept of them), the list that
// shows the newest ones, the pause that holds the list still, and the
// capture file.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "qlmonitor/capturefile.h"
#include "qlmonitor/servereventsink.h"

namespace ql::monitor {

// The list that shows lines: a list box, or a plain list in tests.
class TLineList {
 public:
  virtual ~TLineList() = default;
  virtual size_t Count() const = 0;
  virtual void Append(std::u16string_view line) = 0;
  // Shows exactly these lines, in this order.
  virtual void Replace(const std::vector<std::u16string>& lines) = 0;
  virtual void ScrollToBottom() = 0;
};

class TMonitorLines : public TServerEventSink {
 public:
  // More than this many lines in the list: it is refilled with the newest
  // kRefillCount.
  static constexpr size_t kListLimit = 2000;
  static constexpr size_t kRefillCount = 1000;
  // Lines the store keeps; the list never shows more than kListLimit + 1.
  static constexpr size_t kNewestKept = 10000;

  explicit TMonitorLines(TLineList& list) : list_(list) {}

  // Received lines: captured (when a capture runs), then shown.
  void OnTraceText(std::string_view text, const MonitorClientInfo* client) override;
  void OnTraceRecord(const MonitorTraceFields& record, const MonitorClientInfo* client) override;

  // Stores a line (without its trailing CR and LF, up to a NUL) and shows
  // it unless paused. Status lines come here directly: they are never
  // captured.
  void AddLine(std::u16string_view text);
  // Shows the newest `count` lines of the store (kAllShown: as many as the
  // list holds now) and scrolls to the bottom.
  static constexpr ptrdiff_t kAllShown = -1;
  void RefillList(ptrdiff_t count);

  // Pauses or resumes the list; resuming shows the newest lines again.
  void TogglePause();
  bool Paused() const { return paused_; }
  // Empties the store and the list.
  void Clear();

  // Starts capturing into the file (ending a capture that runs); false
  // when the file cannot be opened.
  bool StartCapture(const std::u16string& path) { return capture_.Open(path); }
  void StopCapture() { capture_.Close(); }
  bool Capturing() const { return capture_.IsOpen(); }

  const std::deque<std::u16string>& Store() const { return store_; }

 private:
  void AddReceivedLine(const std::string& line);

  TLineList& list_;
  std::deque<std::u16string> store_;
  bool paused_ = false;
  TCaptureFile capture_;
};

}  // namespace ql::monitor
