// The terminal window: its construction, the host's window, and the
// display's notifications.
#include <algorithm>
#include <cstddef>

#include "api/screenrecords.h"
#include "framework/kernelerrors.h"
#include "gui/guiwindow.h"
#include "platform/imm.h"
#include "session/session.h"

namespace ql {
namespace {

// What a cleared screen holds.
constexpr CellAttr kClearedAttr{0, 0, 15};

}  // namespace

TGuiWindow::TGuiWindow(GuiWindowOwner& owner, TSession& session, TDisplay& display)
    : owner_(owner),
      session_(session),
      display_(display),
      settings_(&session, this),
      fonts_(*this),
      image_(display.Image()) {
  settings_.SetDefaults(-1);
  painter_.Updates().SetDelay(settings_.DisplayBusyRefresh);
  display_.SetView(this);
  charFontMap_.Reset();
  charFontMap_.Load(session.ConfigDirs().IniPath());
}

TGuiWindow::~TGuiWindow() {
  DeleteBackgroundImages();
  blinkTimer_.Stop();
  if (backgroundBrush_) DeleteObject(backgroundBrush_);
  display_.SetView(nullptr);
}

void TGuiWindow::SetRemoteWindow(HWND window) {
  if (window == window_) return;
  window_ = window;
  scroller_.SetWindow(window_);
  if (!window_) return;
  SetCursor(LoadCursorW(nullptr, IDC_IBEAM));
  EvInputLangChange(0);
  EvImeNotify(IMN_SETCONVERSIONMODE);
}

void TGuiWindow::Tick() {
  if (blinkTimer_.Expired()) {
    blinkTimer_.Start(kBlinkTimerMs);
    painter_.BlinkTick();
  }
  scroller_.Tick();
}

void TGuiWindow::OnSessionStarted() {
  UpdateBackgroundBrush();
  LoadBackgroundImage();
  UpdateAttributeMask();
  blinkTimer_.Start(kBlinkTimerMs);
  LayoutAndRepaint(true);
  painter_.FlushUpdates();
}

void TGuiWindow::ReplaceAttribute(const CellAttr& to, const CellAttr& from) {
  for (int32_t row = 0; row < image_.Rows(); ++row) {
    CellAttr* cells = image_.AttrAt(row, 0);
    for (int32_t col = 0; col < image_.Cols(); ++col)
      if (cells[col] == from) cells[col] = to;
  }
  painter_.AddUpdate(0, image_.Rows() - 1, 0, image_.Cols() - 1);
}

void TGuiWindow::ResetDisplay() {
  owner_.Colours().ResetEmulationTables();
  painter_.ResetLineShapes();
  display_.SetSize(25, 80);
  fonts_.Reload();
  FitFont();
  ComposeBackgroundImage();
  display_.ClearRows(0, -1, u' ', kClearedAttr);
  display_.MoveCursor(0, 0);
  painter_.ForgetCursorMove();
  // The module that gave the key mnemonics may be replaced.
  display_.ClearKeyNameTable();
  if (window_) LayoutAndRepaint(true);
}

// ---- the display's notifications -------------------------------------------------

void TGuiWindow::OnConnectionState(int32_t, uint8_t) {
  if (UpdateDisconnectScreen()) Invalidate(false);
}

void TGuiWindow::OnRepaintAll() { Invalidate(true); }

// The cursor's details or the insert mode changed: it is drawn again.
void TGuiWindow::OnStatusChanged() {
  display_.Cursor().redraw = false;
  painter_.OnCursorChanged();
}

// The emulation's display properties (the record's address and size): its
// display mode and features, the names of its colour entries and attribute
// bits, and its normal colours unless it has read the scheme's already.
// The screen is cleared in the new colours whatever the record held.
void TGuiWindow::OnColourTableChanged(uint64_t address, uint64_t size, uint64_t) {
  const auto* record = reinterpret_cast<const DisplayPropertiesRecord*>(address);
  if (record && size >= offsetof(DisplayPropertiesRecord, defaultAttribute) + sizeof(CellAttr)) {
    AttrMap& colours = owner_.Colours();
    colours.SetDisplayMode(record->valueA, record->valueB);
    if (record->colourCount > 0 && record->colourTable)
      colours.SetAttrNames(record->colourCount, static_cast<const DisplayEntryNameRecord*>(record->colourTable));
    if (record->featureCount > 0 && record->featureTable)
      colours.SetExtraAttributes(record->featureCount,
                                 static_cast<const DisplayExtraAttributeRecord*>(record->featureTable));
    if (!owner_.NormalColourLock()) colours.SetNormalColours(record->defaultAttribute);
  }
  UpdateBackgroundBrush();
  LoadBackgroundImage();
  Invalidate(false);
  display_.ClearRows(0, -1, u' ', kClearedAttr);
}

// The history turned on or off comes here too: the vertical bar's mode
// follows it.
void TGuiWindow::OnScreenSizeChanged() {
  ApplyBarModes();
  LayoutAndRepaint(true);
}

void TGuiWindow::OnLayoutChanged() {
  LayoutAndRepaint(true);
  PlaceComposition();
}

void TGuiWindow::OnUpdatePending() {
  hllapi_.AddScreenUpdate();
}

}  // namespace ql
