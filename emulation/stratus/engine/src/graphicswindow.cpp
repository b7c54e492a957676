#include "stratus/graphicswindow.h"

#include <utility>

#include "framework/debuglog.h"
#include "framework/kernelerrors.h"

namespace ql::stratus {
namespace {

constexpr char16_t kGroupSeparator = 0x1D;

int32_t CoordinateValue(uint8_t first, uint8_t second) { return ((first & 0x1F) * 32) | (second & 0x1F); }

}  // namespace

bool GraphicsWindow::Open(EmulSession& session, std::unique_ptr<GraphicsWindow>& window) {
  HWND terminalWindow = nullptr;
  if (session.KernelMessage(kKernelMsgWindowHandle, 0, reinterpret_cast<LPARAM>(&terminalWindow)) != TE_OK)
    return false;
  // The previous window's item goes before the new one's comes.
  window.reset();
  window = std::make_unique<GraphicsWindow>(session);
  return true;
}

GraphicsWindow::GraphicsWindow(EmulSession& session) : session_(session) {
  item_.count = 0;
  item_.lines = nullptr;
  session_.KernelMessage(kKernelMsgAddGraphicsItem, 0, reinterpret_cast<LPARAM>(&item_));
}

GraphicsWindow::~GraphicsWindow() {
  if (item_.id != 0) session_.KernelMessage(kKernelMsgRemoveGraphicsItem, static_cast<WPARAM>(item_.id), 0);
}

void GraphicsWindow::Feed(char16_t character) {
  if (!gathering_) {
    if (character == kGroupSeparator) {
      gathering_ = true;
      gathered_ = 0;
    }
    return;
  }
  coordinates_[gathered_++] = static_cast<uint8_t>(character & 0xFF);
  if (gathered_ < coordinates_.size()) return;
  gathering_ = false;
  AddLine({CoordinateValue(coordinates_[0], coordinates_[1]), CoordinateValue(coordinates_[2], coordinates_[3]),
           CoordinateValue(coordinates_[4], coordinates_[5]), CoordinateValue(coordinates_[6], coordinates_[7])});
}

void GraphicsWindow::FeedText(const char16_t* text, int32_t count) {
  for (int32_t i = 0; i < count; ++i) Feed(text[i]);
}

void GraphicsWindow::AddLine(const GraphicsLine& line) {
  if (lines_.size() >= kMaxLines) {
    if (!std::exchange(dropReported_, true)) {
      if (TDebugLog* log = session_.TraceLog())
        log->Print(2, kTraceGroupErrors, u"graphics window: %u lines held, further lines dropped",
                   static_cast<unsigned>(kMaxLines));
    }
    return;
  }
  lines_.push_back(line);
  changed_ = true;
}

void GraphicsWindow::Flush() {
  if (std::exchange(changed_, false)) UpdateItem();
}

void GraphicsWindow::Invalidate() {
  changed_ = false;
  UpdateItem();
}

void GraphicsWindow::UpdateItem() {
  item_.count = static_cast<int32_t>(lines_.size());
  item_.lines = lines_.data();
  session_.KernelMessage(kKernelMsgUpdateGraphicsItem, 0, reinterpret_cast<LPARAM>(&item_));
}

void GraphicsWindow::CloseLater(uint32_t delay, uint32_t now) {
  closing_ = true;
  closeStart_ = now;
  closeDelay_ = delay;
}

}  // namespace ql::stratus
