// What the key-macro runner and the kernel ask of the GUI session's
// window: the selection removed, the cursor moved to a click, the view
// scrolled, and the pause while text is marked.
#include "gui/guisession.h"

namespace ql {
namespace {

// The session's pause while text is marked.
constexpr uint32_t kPauseMarking = 1;

// The scroll-bar code of each kind of ScrollDisplay.
WORD ScrollCode(int32_t kind) {
  switch (kind) {
    case 1:
      return SB_PAGEUP;
    case 2:
      return SB_LINEDOWN;
    case 3:
      return SB_PAGEDOWN;
    case 4:
      return SB_BOTTOM;
    case 5:
      return SB_TOP;
    default:
      return SB_LINEUP;
  }
}

}  // namespace

void TGuiSession::CancelSelection() {
  if (window_) window_->RemoveSelection();
}

void TGuiSession::CursorToMouse(int32_t button) {
  if (!window_) return;
  const int32_t type = button == 2 ? kMouseRightDown : button == 3 ? kMouseMiddleDown : kMouseLeftDown;
  const TGuiWindow::MousePosition& press = window_->LastPress(type);
  DispSetCursorPos(press.row, press.col);
}

void TGuiSession::ScrollDisplay(int32_t kind) {
  if (window_) window_->WindowProc(window_->Window(), WM_VSCROLL, ScrollCode(kind), 0);
}

void TGuiSession::OnSelectionChanged(bool hasSelection) {
  TSession::OnSelectionChanged(hasSelection);
  if (!hasSelection) UpdateSelectionPause();
}

void TGuiSession::UpdateSelectionPause() {
  const bool marked = guiProperties_->PauseWhenMarked && Display().Selection().Active();
  if ((window_ && window_->MarkingWithMouse()) || marked)
    AddPauseFlags(kPauseMarking);
  else
    RemovePauseFlags(kPauseMarking);
}

}  // namespace ql
