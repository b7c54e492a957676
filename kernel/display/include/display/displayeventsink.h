// The view of a display model: the terminal window in the GUI build. The
// display reports every change to its one view; without a window a view
// that does nothing takes the calls.
#pragma once

#include <cstdint>

namespace ql {

class TDisplayEventSink {
 public:
  virtual ~TDisplayEventSink() = default;

  // The session's comms state changed.
  virtual void OnConnectionState(int32_t state, uint8_t flag) = 0;
  // Cells of the rectangle changed: the first step of every change
  // notification.
  virtual void OnRegionChanged(int32_t row1, int32_t col1, int32_t row2, int32_t col2) = 0;
  // Whether the view is to be told OnRegionChanged at all: asked once,
  // when the display takes the view. A view that draws nothing answers
  // false and spares every change of the screen the call.
  virtual bool TakesRegionChanges() const { return true; }
  // The rows of a scroll region moved up.
  virtual void OnLinesChanged(int32_t top, int32_t bottom) = 0;
  // The cursor's look is about to change or changed.
  virtual void OnCursorChanged() = 0;
  virtual void OnRepaintAll() = 0;
  virtual void OnCursorMoved(int32_t oldRow, int32_t oldCol, int32_t newRow, int32_t newCol) = 0;
  // The cursor details or the insert mode changed.
  virtual void OnStatusChanged() = 0;
  // The emulation module's screen properties, passed on unchanged.
  virtual void OnColourTableChanged(uint64_t value1, uint64_t value2, uint64_t value3) = 0;
  // The history's capacity, or whether it is on, changed.
  virtual void OnScreenSizeChanged() = 0;
  // Rows were copied into the history, or it was emptied.
  virtual void OnHistoryReset() = 0;
  // The screen took another size.
  virtual void OnLayoutChanged() = 0;
  // A change was notified while the update-notify mode is 1.
  virtual void OnUpdatePending() = 0;
  // A search asks the view to bring (row, col) into sight (kind 1, flag 1).
  virtual void OnScroll(int32_t kind, int32_t row, int32_t col, int32_t flag) = 0;
  // The emulation starts (true) or has ended (false) taking a block of host
  // data: the changes between come from one block.
  virtual void OnHostBlock(bool starting) = 0;
};

// The view of a display that has no window.
class TNullDisplayView final : public TDisplayEventSink {
 public:
  void OnConnectionState(int32_t, uint8_t) override {}
  void OnRegionChanged(int32_t, int32_t, int32_t, int32_t) override {}
  bool TakesRegionChanges() const override { return false; }
  void OnLinesChanged(int32_t, int32_t) override {}
  void OnCursorChanged() override {}
  void OnRepaintAll() override {}
  void OnCursorMoved(int32_t, int32_t, int32_t, int32_t) override {}
  void OnStatusChanged() override {}
  void OnColourTableChanged(uint64_t, uint64_t, uint64_t) override {}
  void OnScreenSizeChanged() override {}
  void OnHistoryReset() override {}
  void OnLayoutChanged() override {}
  void OnUpdatePending() override {}
  void OnHostBlock(bool) override {}
  void OnScroll(int32_t, int32_t, int32_t, int32_t) override {}
};

}  // namespace ql
