// The terminal window's fonts: what the screen fonts ask of the window and
// its session.
#include "gui/guiwindow.h"
#include "session/session.h"

namespace ql {
namespace {

// What a cleared screen holds.
constexpr CellAttr kClearedAttr{0, 0, 15};

}  // namespace

TDebugLog* TGuiWindow::FontTraceLog() { return session_.TraceLog(); }

const TConfigDirs& TGuiWindow::FontConfigDirs() { return session_.ConfigDirs(); }

std::u16string TGuiWindow::DefaultFontName() {
  const TGuiGlobalProperties* global = owner_.GuiGlobalProperties();
  return global ? global->windows : std::u16string();
}

void TGuiWindow::SetOverlineFontIndex(int32_t index) { owner_.SetOverlineFontSlot(index); }

void TGuiWindow::ClearScreenAndHistory() {
  display_.ClearRows(0, image_.Rows() - 1, u' ', kClearedAttr);
  display_.ClearHistory();
}

}  // namespace ql
