// The graphics window mode: ESC [ ? 38 h opens the window where the session
// has a terminal window and sends host text to its vector parser; ESC [ ?
// 38 l repaints it and starts its close, which the periodic notification
// carries out when the GraphicsPersist delay has passed.
#include "platform/ticks.h"
#include "stratus/stratussequences.h"
#include "stratus/tvistratusex.h"

namespace ql::stratus {
namespace {

constexpr int32_t kGraphicsWindowMode = 38;

}  // namespace

void TviStratusEx::GraphicsWindowOn(const ControlParameters& parameters) {
  if (parameters.Number(0) != kGraphicsWindowMode) return;
  if (!GraphicsWindow::Open(Session(), graphicsWindow_)) return;
  SelectParserMode(kParserGraphicsWindow);
  graphicsText_ = true;
}

void TviStratusEx::GraphicsWindowOff(const ControlParameters& parameters) {
  if (parameters.Number(0) != kGraphicsWindowMode) return;
  if (graphicsWindow_) {
    graphicsWindow_->Invalidate();
    if (GraphicsPersist <= 0)
      graphicsWindow_.reset();
    else
      graphicsWindow_->CloseLater(static_cast<uint32_t>(GraphicsPersist), GetTickCount());
  }
  SelectParserMode(kParserNormal);
  graphicsText_ = false;
}

void TviStratusEx::PeriodicNotify(int32_t, uint64_t, uint64_t) {
  if (graphicsWindow_ && graphicsWindow_->CloseDue(GetTickCount())) graphicsWindow_.reset();
}

}  // namespace ql::stratus
