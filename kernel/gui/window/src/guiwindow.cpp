// The terminal window: its construction, the host's window, and the
// display's notifications.
#include <algorithm>
#include <cstddef>

#include "api/screenrecords.h"
#include "framework/kernelerrors.h"
#include "gui/guisession.h"
#include "gui/guiwindow.h"

namespace ql {
namespace {

// What a cleared screen holds.
constexpr CellAttr kClearedAttr{0, 0, 15};

}  // namespace

TGuiWindow::TGuiWindow(TGuiSession& session, TDisplay& display)
    : session_(session),
      display_(display),
      settings_(&session, this),
      fonts_(*this),
      image_(display.Image()),
      keyboard_(session) {
  settings_.SetDefaults(-1);
  updates_.SetDelay(settings_.DisplayBusyRefresh);
  display_.SetView(this);
  charFontMap_.Reset();
  charFontMap_.Load(session.ConfigDirs().IniPath());
}

TGuiWindow::~TGuiWindow() {
  DeleteBackgroundImages();
  if (backgroundBrush_) DeleteObject(backgroundBrush_);
  display_.SetView(nullptr);
}

void TGuiWindow::SetRemoteWindow(HWND window) {
  if (window == window_) return;
  window_ = window;
  vBar_.SetWindow(window_);
  hBar_.SetWindow(window_);
  if (window_) SetCursor(LoadCursorW(nullptr, IDC_IBEAM));
}

void TGuiWindow::OnSessionStarted() {
  UpdateBackgroundBrush();
  LoadBackgroundImage();
  UpdateAttributeMask();
  LayoutAndRepaint(true);
  FlushUpdates();
}

void TGuiWindow::ReplaceAttribute(const CellAttr& to, const CellAttr& from) {
  for (int32_t row = 0; row < image_.Rows(); ++row) {
    CellAttr* cells = image_.AttrAt(row, 0);
    for (int32_t col = 0; col < image_.Cols(); ++col)
      if (cells[col] == from) cells[col] = to;
  }
  AddUpdate(0, image_.Rows() - 1, 0, image_.Cols() - 1);
}

void TGuiWindow::ResetDisplay() {
  session_.Colours().ResetEmulationTables();
  display_.SetSize(25, 80);
  fonts_.Reload();
  FitFont();
  ComposeBackgroundImage();
  display_.ClearRows(0, -1, u' ', kClearedAttr);
  display_.MoveCursor(0, 0);
  if (window_) LayoutAndRepaint(true);
}

// ---- the display's notifications -------------------------------------------------

void TGuiWindow::AddUpdate(int32_t top, int32_t bottom, int32_t left, int32_t right) {
  if (updates_.Add(top, bottom, left, right)) FlushUpdates();
}

void TGuiWindow::AddCursorCell() {
  const TextCursor& cursor = display_.Cursor();
  AddUpdate(cursor.Row(), cursor.Row(), cursor.Col(), cursor.Col());
}

void TGuiWindow::OnConnectionState(int32_t, uint8_t) {
  if (UpdateDisconnectScreen()) Invalidate(false);
}

void TGuiWindow::OnRegionChanged(int32_t row1, int32_t col1, int32_t row2, int32_t col2) {
  AddUpdate(row1, row2, col1, col2);
}

void TGuiWindow::OnLinesChanged(int32_t top, int32_t bottom) {
  // Jump scroll: a host that scrolls on is shown every few line changes.
  constexpr int32_t kJumpScrollLines = 4;
  ++linesChanged_;
  // Lines that move end the keypress period: a host that scrolls is shown
  // by the jump scroll, not at every change it makes.
  updates_.StartImmediate(0);
  updates_.Add(top, bottom, 0, image_.Cols() - 1);
  if (linesChanged_ >= kJumpScrollLines) FlushUpdates();
}

void TGuiWindow::OnCursorChanged() {
  TextCursor& cursor = display_.Cursor();
  if (cursor.shapeChanged) {
    cursor.shapeChanged = false;
    UpdateCaretShape();
  }
  AddCursorCell();
}

void TGuiWindow::OnRepaintAll() { Invalidate(true); }

void TGuiWindow::OnCursorMoved(int32_t oldRow, int32_t oldCol, int32_t newRow, int32_t newCol) {
  AddUpdate(oldRow, oldRow, oldCol, oldCol);
  AddUpdate(newRow, newRow, newCol, newCol);
}

void TGuiWindow::OnStatusChanged() {
  display_.Cursor().hiddenByView = false;
  OnCursorChanged();
}

// The emulation's display properties (the record's address and size): its
// display mode and features, the names of its colour entries and attribute
// bits, and its normal colours unless it has read the scheme's already.
// The screen is cleared in the new colours whatever the record held.
void TGuiWindow::OnColourTableChanged(uint64_t address, uint64_t size, uint64_t) {
  const auto* record = reinterpret_cast<const DisplayPropertiesRecord*>(address);
  if (record && size >= offsetof(DisplayPropertiesRecord, defaultAttribute) + sizeof(CellAttr)) {
    AttrMap& colours = session_.Colours();
    colours.SetDisplayMode(record->valueA, record->valueB);
    if (record->colourCount > 0 && record->colourTable)
      colours.SetAttrNames(record->colourCount, static_cast<const DisplayEntryNameRecord*>(record->colourTable));
    if (record->featureCount > 0 && record->featureTable)
      colours.SetExtraAttributes(record->featureCount,
                                 static_cast<const DisplayExtraAttributeRecord*>(record->featureTable));
    if (!session_.NormalColourLock()) colours.SetNormalColours(record->defaultAttribute);
  }
  UpdateBackgroundBrush();
  LoadBackgroundImage();
  Invalidate(false);
  display_.ClearRows(0, -1, u' ', kClearedAttr);
}

void TGuiWindow::OnScreenSizeChanged() { LayoutAndRepaint(true); }

void TGuiWindow::OnLayoutChanged() { LayoutAndRepaint(true); }

void TGuiWindow::OnUpdatePending() {
  hllapi_.AddScreenUpdate();
}

}  // namespace ql
