// The terminal window's fonts: what the screen fonts ask of the window and
// its session, the cell that font 0 makes, the font settings written, and
// the font of each character.
#include <cstdlib>

#include "gui/guisession.h"
#include "gui/guiwindow.h"

namespace ql {
namespace {

// The ids of the window's font settings.
constexpr int32_t kBaseFontId = 122;
constexpr int32_t kDbcsFontId = 123;
// A cell attribute bit: the cell holds a double-width character.
constexpr uint32_t kWideCharacterFlag = 0x80000;
// The doubling bits of a line attribute.
constexpr uint8_t kLineDoubling = FontKey::kDoubleWidth | FontKey::kDoubleHeightTop | FontKey::kDoubleHeightBottom;
// What a cleared screen holds.
constexpr CellAttr kClearedAttr{0, 0, 15};
constexpr char16_t kYenSign = u'\u00A5';

}  // namespace

TDebugLog* TGuiWindow::FontTraceLog() { return session_.TraceLog(); }

const TConfigDirs& TGuiWindow::FontConfigDirs() { return session_.ConfigDirs(); }

std::u16string TGuiWindow::DefaultFontName() {
  const TGuiGlobalProperties* global = session_.GuiGlobalProperties();
  return global ? global->windows : std::u16string();
}

void TGuiWindow::SetOverlineFontIndex(int32_t index) { session_.SetOverlineFontSlot(index); }

void TGuiWindow::ClearScreenAndHistory() {
  display_.ClearRows(0, image_.Rows() - 1, u' ', kClearedAttr);
  display_.ClearHistory();
}

void TGuiWindow::OnSettingsLoaded() {
  fonts_.Reload();
  LayoutAndRepaint();
}

void TGuiWindow::ResetForReload() {
  fonts_.Reload();
  OnScreenSizeChanged();
}

void TGuiWindow::PropertyAfterSet(int32_t id) {
  if (id == kBaseFontId) {
    // The cell is made from the base font's height, whatever its sign.
    settings_.BaseFont.logFont.lfHeight = std::abs(settings_.BaseFont.logFont.lfHeight);
    fonts_.SetFont(kBaseFontIndex, &settings_.BaseFont, nullptr);
    LayoutAndRepaint();
  } else if (id == kDbcsFontId) {
    fonts_.SetFont(kDbcsFontIndex, &settings_.DBCSFont, nullptr);
    charFontMap_.Set(settings_.DBCSFont.logFont.lfCharSet == SHIFTJIS_CHARSET ? kBaseFontIndex : kDbcsFontIndex,
                     u'\\');
    LayoutAndRepaint();
  }
}

void TGuiWindow::FitFont() {
  HDC dc = GetDC(window_);
  if (!dc) return;
  if (settings_.AutoScale) {
    const int32_t rows = image_.Rows();
    const int32_t cols = image_.Cols();
    const int32_t areaHeight = client_.bottom - client_.top;
    const int32_t areaWidth = client_.right - client_.left;
    int32_t height = rows > 0 ? areaHeight / rows : 0;
    int32_t width = cols > 0 ? areaWidth / cols : 0;
    if (settings_.SmoothScaling) {
      if (rows > 0 && areaHeight % rows != 0) ++height;
      if (cols > 0 && areaWidth % cols != 0) ++width;
    }
    fonts_.SetFitMode(settings_.SmoothScaling ? 0 : 1);
    fonts_.ProbeCellSize(height, width);
    fonts_.SetCellSize(dc, height, width);
  } else {
    const LOGFONTW& base = fonts_.Slot(kBaseFontIndex).spec.logFont;
    const int32_t height = std::abs(base.lfHeight);
    const int32_t width = base.lfWidth != 0 ? std::abs(base.lfWidth) : height / 2;
    if (!fonts_.Slot(kBaseFontIndex).font || height != cellHeight_ || width != cellWidth_) {
      fonts_.SetFitMode(1);
      fonts_.SetCellSize(dc, height, width);
    }
  }
  ReleaseDC(window_, dc);
  // Without a font 0 the grid keeps the cell it had.
  const FontSlot& base = fonts_.Slot(kBaseFontIndex);
  if (base.font && base.cellHeight > 0 && base.cellWidth > 0) {
    cellHeight_ = base.cellHeight;
    cellWidth_ = base.cellWidth;
  }
}

uint8_t TGuiWindow::FontIndexOf(char16_t& drawn) const {
  if (drawn == u'\0' || (drawn == u'_' && settings_.DrawUnderlineChars)) drawn = u' ';
  if (settings_.JapaneseFontMapping) {
    if (drawn == u'\\') return kBaseFontIndex;
    if (drawn == kYenSign) {
      drawn = u'\\';
      return kBaseFontIndex;
    }
  }
  return charFontMap_.FontIndexOf(drawn);
}

FontKey TGuiWindow::KeyOf(int32_t row, uint8_t fontIndex, const CellAttr& attribute) const {
  const int32_t flags = (attribute.flags & kWideCharacterFlag) ? FontKey::kDoubleWidth
                                                                 : (*image_.LineAttrAt(row) & kLineDoubling);
  return FontKey{fontIndex, flags};
}

}  // namespace ql
