// The terminal window's fonts: what the screen fonts ask of the window and
// its session, and the font of each character.
#include "gui/guisession.h"
#include "gui/guiwindow.h"

namespace ql {
namespace {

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
