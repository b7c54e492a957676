// A cell of a terminal on the X server's screen, read back by a thread of
// its own over a connection of its own: from a key press until a glyph
// shows in the cell, the time the server first holds its pixels. Kept
// apart: the X headers' macros clash with C++ names.
#pragma once

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace ql::bench {

// A block of the screen, in root-window pixels.
struct ScreenBlock {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

class XCellWatch {
 public:
  using Clock = std::chrono::steady_clock;

  XCellWatch();
  ~XCellWatch();
  XCellWatch(const XCellWatch&) = delete;
  XCellWatch& operator=(const XCellWatch&) = delete;

  // Whether the connection to the X server (DISPLAY) is open.
  bool Open() const { return display_ != nullptr; }
  // Where a top-level window of that title shows its largest child (a
  // terminal's text area), once it is mapped.
  std::optional<ScreenBlock> ChildAreaOf(const std::string& title);
  // Whether the block shows a glyph now: pixels of more than one colour
  // (a blank cell and a block cursor are of one). Not while a watch runs.
  bool ShowsGlyph(const ScreenBlock& block);
  // Reads the block over and over on the watching thread until it shows a
  // glyph; Seen() then gives when it first did.
  void Start(const ScreenBlock& block);
  std::optional<Clock::time_point> Seen() const;
  // Ends the watch (whether or not the glyph showed).
  void Stop();

 private:
  void* display_ = nullptr;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> seen_{false};
  Clock::time_point seenAt_{};
};

}  // namespace ql::bench
