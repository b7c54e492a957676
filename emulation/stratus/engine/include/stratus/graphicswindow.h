// The graphics window: while the host has it on, its line vectors are drawn
// over the middle band of the terminal window. The lines travel to the
// session as one graphics item of vector lines, which the terminal window
// paints; a headless session has no window to draw in, and the terminal
// stays in text mode.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "api/kernelmessages.h"
#include "emulbase/emulsession.h"

namespace ql::stratus {

// From (x1, y1) to (x2, y2), in a logical space 1024 wide and 768 high with
// y growing upward.
using GraphicsLine = TGrVectorLine;

class GraphicsWindow {
 public:
  // The most lines a window holds: a host streaming vectors grows it no
  // further.
  static constexpr size_t kMaxLines = 65536;

  // Only a session with a terminal window answers kernel message 12: with
  // one, `window` is a new window (its item added; the previous window
  // closed) and the answer true; without, `window` is left as it is.
  static bool Open(EmulSession& session, std::unique_ptr<GraphicsWindow>& window);

  explicit GraphicsWindow(EmulSession& session);
  // The item removed: the band shows the terminal's cells again.
  ~GraphicsWindow();
  GraphicsWindow(const GraphicsWindow&) = delete;
  GraphicsWindow& operator=(const GraphicsWindow&) = delete;

  // One step of the vector parser: GS, then eight coordinate characters, a
  // GS among them taken as one; each pair makes a value ((first AND 0x1F) x
  // 32) OR (second AND 0x1F), the four values y1, x1, y2, x2 of a line.
  void Feed(char16_t character);
  void FeedText(const char16_t* text, int32_t count);
  // The line kept; the session sees it at the next Flush.
  void AddLine(const GraphicsLine& line);
  // The lines added since the last flush handed to the session, which
  // repaints the band.
  void Flush();
  // The band repainted with every line.
  void Invalidate();
  // The window closes when `delay` milliseconds have passed from now.
  void CloseLater(uint32_t delay, uint32_t now);
  bool Closing() const { return closing_; }
  // Whether the close delay has passed at `now` (wrap-safe).
  bool CloseDue(uint32_t now) const { return closing_ && now - closeStart_ >= closeDelay_; }

  const std::vector<GraphicsLine>& Lines() const { return lines_; }
  const TGrVectorLines& Item() const { return item_; }

 private:
  void UpdateItem();

  EmulSession& session_;
  bool gathering_ = false;
  std::array<uint8_t, 8> coordinates_{};
  uint16_t gathered_ = 0;
  std::vector<GraphicsLine> lines_;
  TGrVectorLines item_;
  bool changed_ = false;
  bool dropReported_ = false;
  bool closing_ = false;
  uint32_t closeStart_ = 0;
  uint32_t closeDelay_ = 0;
};

}  // namespace ql::stratus
