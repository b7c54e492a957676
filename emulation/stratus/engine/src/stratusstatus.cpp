// The status line, the end step of every control function, the status text
// the host asks for, the bell and the display's messages.
#include <algorithm>
#include <array>
#include <string>

#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "stratus/tvistratusex.h"

namespace ql::stratus {
namespace {

// Builds two separate forms of the terminal's state from the current page's cursor and mode word
// and the terminal's mode flags. PaintStatusLine sets the text of StatusPosition and that of
// Indicators side by side on the display. SendStatusLine composes the host's text on its own, so a
// change to an indicator has to be made in both places. The bell and the two functions without
// work of their own just close with UpdateStatusLine, while the kernel messages leave that step
// out.
constexpr size_t kStatusTextLimit = 133;

// SEND stands for a transmission to the host, not a page print.
bool SendShown(const ModeWord& mode) { return mode.transmissionState != 0 && mode.printMode != 1 && mode.printMode != 2; }

// By communication mode 0 to 7: on the status line, and to the host.
constexpr std::u16string_view kCommIndicators[] = {u"LOC", u"LOC", u"BLK", u"HDX", u"FDX", u"", u"", u""};
// Each entry brings its own bar, and a tab holds the place of an empty field, so the fields after
// it keep their order.
constexpr std::u16string_view kCommTexts[] = {u"|LOC", u"|LOC", u"|BLK", u"|HDX", u"|FDX", u"|\t", u"|\t", u"|\t"};
// By print mode 1 to 4.
constexpr std::u16string_view kPrintIndicators[] = {u"PRT0", u"PRT1", u"PRT2", u"PRT3"};

// A slot of -1 is not shown.
void Put(ModeIndicators& modes, int8_t at, std::u16string_view text) {
  if (at < 0) return;
  // The copy is not clipped: the layout must leave room for the whole text from this column on.
  std::copy(text.begin(), text.end(), modes.text.begin() + at);
}

// The status text's two characters of a number: "0" + tens, "0" + units,
// so that 121 is "<1".
void AppendTwoDigits(std::u16string& text, int32_t n) {
  text += static_cast<char16_t>(u'0' + n / 10);
  text += static_cast<char16_t>(u'0' + n % 10);
}

}  // namespace

PositionText TviStratusEx::StatusPosition() const {
  const StratusPage& page = Page();
  PositionText position;
  position.length = columns_ > 80 ? PositionText::kWide : PositionText::kNarrow;
  constexpr std::u16string_view kLead = u" PRC=";
  std::copy(kLead.begin(), kLead.end(), position.text.begin());
  char16_t* at = position.text.data() + kLead.size();
  *at++ = static_cast<char16_t>(u'0' + currentPage_);
  PutDecimal(at, page.cursorRow + 1, 2);
  // The column gets two digits on a narrow screen and the extra length of the wide form on top of
  // that.
  PutDecimal(at + 2, page.cursorColumn + 1, position.length - PositionText::kNarrow + 2);
  return position;
}

ModeIndicators TviStratusEx::Indicators() const {
  const ModeTextLayout& layout = profile_.modeText;
  ModeIndicators modes;
  modes.text.fill(u' ');
  // Separators go in without the -1 test that Put makes, so each must be a real column. They come
  // first, so an indicator placed over one replaces it.
  for (int8_t at : layout.separators) modes.text[static_cast<size_t>(at)] = kVerticalLine;
  const ModeWord& mode = Page().mode;
  if (mode.printMode >= 1 && mode.printMode <= 4) Put(modes, layout.print, kPrintIndicators[mode.printMode - 1]);
  if (mode.loadState == kLoadMonitor) Put(modes, layout.monitor, u"MONT");
  Put(modes, layout.edit, LocalEdit ? u"LOCE" : u"DUPE");
  Put(modes, layout.insert, InsertMode ? u"INS" : u"EDT");
  Put(modes, layout.pageMode, PageMode ? u"P" : u"L");
  if (mode.keyboardLocked) Put(modes, layout.lock, u"KLOK");
  if (protectMode_) Put(modes, layout.protect, u"PROT");
  if (graphicsMode_) Put(modes, layout.graphics, u"GRPH");
  if (writeProtect_) Put(modes, layout.writeProtect, u"WPRT");
  if (dimSwap_) Put(modes, layout.dimSwap, u"DIM ");
  if (mode.commMode >= 0 && mode.commMode < 8) Put(modes, layout.comm, kCommIndicators[mode.commMode]);
  if (SendShown(mode)) Put(modes, layout.send, u"SEND");
  return modes;
}

void TviStratusEx::PaintStatusLine(int32_t kind) {
  const int32_t row = DisplayRow(rows_ + 1);
  // Needed even when only the modes are painted, as its length is the column where they begin.
  const PositionText position = StatusPosition();
  if (kind & kRefreshPosition) screen_.WriteRun(row, 0, position.text.data(), position.length, statusAttribute_);
  if (kind & kRefreshModes) {
    // To the last column; on a wide screen blank after the 70 characters.
    const int32_t count = std::max(columns_ + (columns_ > 80 ? 0 : 1) - 11, 0);
    std::array<char16_t, kMaxColumns> text;
    text.fill(u' ');
    const ModeIndicators modes = Indicators();
    // The key labels take the place of the mode indicators, not of the position.
    const std::u16string_view shown = keyLabelDisplay_ ? labels_.Text() : modes.Text();
    std::copy_n(shown.begin(), std::min<size_t>(shown.size(), static_cast<size_t>(count)), text.begin());
    screen_.WriteRun(row, position.length, text.data(), count, statusAttribute_);
  }
}

void TviStratusEx::SendStatusLine() {
  const StratusPage& page = Page();
  const ModeWord& mode = page.mode;
  // The page digit is a fixed 0 here, whereas StatusPosition shows the current page. Row 5, column
  // 120 gives "|PRC=006<1".
  std::u16string text = u"|PRC=0";
  AppendTwoDigits(text, page.cursorRow + 1);
  AppendTwoDigits(text, page.cursorColumn + 1);
  text += u"|TBSY|P4ER|\t|PRT0";
  text += mode.loadState == kLoadMonitor ? u"|MONT" : u"|\t";
  text += u"|DUPE";
  text += InsertMode ? u"|INS" : u"|EDT";
  // No bar goes before this letter: it joins the field before it, as in "|INSP" or "|EDTL".
  text += PageMode ? u"P" : u"L";
  text += mode.keyboardLocked ? u"|KLOK" : u"|\t";
  text += protectMode_ ? u"|PROT" : u"|\t";
  text += graphicsMode_ ? u"|GRPH" : u"|\t";
  text += mode.commMode >= 0 && mode.commMode < 8 ? kCommTexts[mode.commMode] : u"|\t";
  text += u"|9600|P3ER|SEND|";
  // The minimum makes this cut only; a bare resize would pad a shorter text with nulls.
  text.resize(std::min(text.size(), kStatusTextLimit));
  Session().SendString(text.c_str(), EmulSession::kSourceAnswer);
  UpdateStatusLine(kRefreshNothing);
}

void TviStratusEx::Bell() {
  Session().Beep();
  UpdateStatusLine(kRefreshNothing);
}

void TviStratusEx::KernelMessage67Off() { Session().KernelMessage67(0); }
void TviStratusEx::KernelMessage67On() { Session().KernelMessage67(1); }
void TviStratusEx::KernelMessage66On() { Session().KernelMessage66(1); }
void TviStratusEx::KernelMessage66Off() { Session().KernelMessage66(0); }

void TviStratusEx::StatusRefresh() { UpdateStatusLine(kRefreshNothing); }

void TviStratusEx::NotImplemented() { UpdateStatusLine(kRefreshNothing); }

}  // namespace ql::stratus
