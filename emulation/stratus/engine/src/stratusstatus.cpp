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

constexpr size_t kStatusTextLimit = 133;

// The mode text's slots.
constexpr size_t kPrintSlot = 16;
constexpr size_t kMonitorSlot = 21;
constexpr size_t kEditSlot = 26;
constexpr size_t kInsertSlot = 31;
constexpr size_t kPageModeSlot = 34;
constexpr size_t kLockSlot = 36;
constexpr size_t kProtectSlot = 41;
constexpr size_t kGraphicsSlot = 46;
constexpr size_t kCommSlot = 51;
constexpr size_t kSendSlot = 66;

// By communication mode 0 to 7: on the status line, and to the host.
constexpr std::u16string_view kCommIndicators[] = {u" LOC", u" LOC", u" BLK", u" HDX", u" FDX", u"", u"", u""};
constexpr std::u16string_view kCommTexts[] = {u"|LOC", u"|LOC", u"|BLK", u"|HDX", u"|FDX", u"|\t", u"|\t", u"|\t"};
// By print mode 1 to 4.
constexpr std::u16string_view kPrintIndicators[] = {u"PRT0", u"PRT1", u"PRT2", u"PRT3"};

void Put(ModeIndicators& modes, size_t at, std::u16string_view text) {
  std::copy(text.begin(), text.end(), modes.text.begin() + static_cast<std::ptrdiff_t>(at));
}

// The status text's two characters of a number: "0" + tens, "0" + units,
// so that 121 is "<1".
void AppendTwoDigits(std::u16string& text, int32_t n) {
  text += static_cast<char16_t>(u'0' + n / 10);
  text += static_cast<char16_t>(u'0' + n % 10);
}

}  // namespace

// A local escape lasts for one command: the next refresh ends it.
void TviStratusEx::UpdateStatusLine(int32_t kind) {
  if (Page().mode.commMode == kCommLocalEscape) SetCommMode(kCommRestore);
  if (kind != kRefreshNothing) DrawStatusLine(kind);
}

PositionText TviStratusEx::StatusPosition() const {
  const StratusPage& page = Page();
  PositionText position;
  position.length = columns_ > 80 ? PositionText::kWide : PositionText::kNarrow;
  constexpr std::u16string_view kLead = u" PRC=";
  std::copy(kLead.begin(), kLead.end(), position.text.begin());
  char16_t* at = position.text.data() + kLead.size();
  *at++ = static_cast<char16_t>(u'0' + currentPage_);
  PutDecimal(at, page.cursorRow + 1, 2);
  PutDecimal(at + 2, page.cursorColumn + 1, position.length - PositionText::kNarrow + 2);
  return position;
}

ModeIndicators TviStratusEx::Indicators() const {
  ModeIndicators modes;
  modes.text.fill(u' ');
  for (size_t at = 0; at < modes.text.size(); at += 5) modes.text[at] = kVerticalLine;
  const ModeWord& mode = Page().mode;
  if (mode.printMode >= 1 && mode.printMode <= 4) Put(modes, kPrintSlot, kPrintIndicators[mode.printMode - 1]);
  if (mode.loadState == kLoadMonitor) Put(modes, kMonitorSlot, u"MONT");
  Put(modes, kEditSlot, LocalEdit ? u"LOCE" : u"DUPE");
  Put(modes, kInsertSlot, InsertMode ? u"INS" : u"EDT");
  Put(modes, kPageModeSlot, PageMode ? u"P" : u"L");
  if (mode.keyboardLocked) Put(modes, kLockSlot, u"KLOK");
  if (protectMode_) Put(modes, kProtectSlot, u"PROT");
  if (graphicsMode_) Put(modes, kGraphicsSlot, u"GRPH");
  if (mode.commMode >= 0 && mode.commMode < 8) Put(modes, kCommSlot, kCommIndicators[mode.commMode]);
  if (mode.transmissionState != 0 && mode.printMode != 1 && mode.printMode != 2) Put(modes, kSendSlot, u"SEND");
  return modes;
}

// Bit 0 the position, bit 1 the modes or the key labels. While host data
// are worked, once at their end.
void TviStratusEx::DrawStatusLine(int32_t kind) {
  if (!ready_ || !StatusLine) return;
  if (takingHostData_) {
    pendingStatus_ |= kind;
    return;
  }
  const int32_t row = DisplayRow(rows_ + 1);
  const PositionText position = StatusPosition();
  if (kind & kRefreshPosition) screen_.WriteRun(row, 0, position.text.data(), position.length, statusAttribute_);
  if (kind & kRefreshModes) {
    // To the last column; on a wide screen blank after the 70 characters.
    const int32_t count = std::max(columns_ + (columns_ > 80 ? 0 : 1) - 11, 0);
    std::array<char16_t, kMaxColumns> text;
    text.fill(u' ');
    const ModeIndicators modes = Indicators();
    const std::u16string_view shown = keyLabelDisplay_ ? labels_.Text() : modes.Text();
    std::copy_n(shown.begin(), std::min<size_t>(shown.size(), static_cast<size_t>(count)), text.begin());
    screen_.WriteRun(row, position.length, text.data(), count, statusAttribute_);
  }
}

void TviStratusEx::SendStatusLine() {
  const StratusPage& page = Page();
  const ModeWord& mode = page.mode;
  std::u16string text = u"|PRC=0";
  AppendTwoDigits(text, page.cursorRow + 1);
  AppendTwoDigits(text, page.cursorColumn + 1);
  text += u"|TBSY|P4ER|\t|PRT0";
  text += mode.loadState == kLoadMonitor ? u"|MONT" : u"|\t";
  text += u"|DUPE";
  text += InsertMode ? u"|INS" : u"|EDT";
  text += PageMode ? u"P" : u"L";
  text += mode.keyboardLocked ? u"|KLOK" : u"|\t";
  text += protectMode_ ? u"|PROT" : u"|\t";
  text += graphicsMode_ ? u"|GRPH" : u"|\t";
  text += mode.commMode >= 0 && mode.commMode < 8 ? kCommTexts[mode.commMode] : u"|\t";
  text += u"|9600|P3ER|SEND|";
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
