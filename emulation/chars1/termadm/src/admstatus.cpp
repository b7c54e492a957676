// The settings operations, the resets, monitor mode, the cursor's
// visibility and the status line with the host's status text.
#include <algorithm>

#include "emulbase/emulsession.h"
#include "termadm/adm.h"
#include "termadm/admsequences.h"
#include "termadm/admtables.h"

namespace ql::termadm {
namespace {

constexpr CellAttr kPlain{0, 0, 15};
constexpr CellAttr kMask{0, 0, 15};
constexpr std::u16string_view kModeTexts[] = {u"TERMADM R-mode", u"TERMADM H-mode", u"TERMADM P-mode",
                                              u"TERMADM W-mode", u"TERMADM LSI-mode"};
constexpr std::u16string_view kLockedText = u"KBD-LKD";
constexpr std::u16string_view kUnlockedText = u"       ";
constexpr int32_t kModeTextFromEnd = 14;
constexpr int32_t kLockTextFromEnd = 30;

}  // namespace

void TermAdm::ResetTerminalState() {
  statusLineShown_ = breakEnabled_ = editKeysEnabled_ = true;
  // Typed lower case goes back to what the configuration says (upper case
  // by default), whatever the host made of it.
  DisableLCase = configured_.Value(DisableLCase);
  halfIntensity_ = false;
  Width = kNarrow;
}

void TermAdm::SetTextMode(int32_t width) {
  // The kernel keeps its cursor inside the new size from where it was.
  PlaceDisplayCursor();
  screen_.SetTextMode(kRows + 1, width);
  Session().SendScreenSize(kRows + 1, width);
  ClearScreen(0, 0, 0);
  RefreshStatusLine();
}

void TermAdm::ResetTabStops() {
  TabStops& tabs = Session().Tabs();
  tabs.ClearAll();
  for (int32_t column : DefaultTabs())
    if (column >= 0) tabs.Set(column);
}

void TermAdm::KeyboardReset() {
  ResetTerminalState();
  KbdLocked = false;
  ResetTabStops();
  if (statusLineShown_) ShowStatusLine();
}

void TermAdm::SelectMode(int32_t mode) {
  ClearScreen(0, 0, 0);
  ResetTerminalState();
  ADMMode = mode;
  if (statusLineShown_) ShowStatusLine();
  keyStrings_[kEscapeKeySet].enabled = mode == kModeP || mode == kModeH ? 1 : 0;
}

void TermAdm::MonitorOn() {
  Session().SelectSequenceTable(kMonitorTable);
  Session().SelectCharMap(charSets_[kMonitorCharSet], 0, true);
}

void TermAdm::MonitorOff() {
  Session().SelectSequenceTable(PersonalityTable());
  InstallNormalMap();
}

void TermAdm::SetWidth(int32_t width) {
  Width = width;
  if (width != columns_) {
    columns_ = width;
    SetTextMode(width);
  }
}

void TermAdm::AlignmentFill() {
  MoveCursor(0, 0);
  screen_.ClearRows(0, kRows - 1, kPlain, u'E');
}

void TermAdm::ClearBlinkAttributes() {
  for (int32_t i = 0; i < PageCellCount(); ++i) {
    CellCopy& cell = pageCells_[i];
    if ((cell.flags & kAdmMarker) && (cell.flags & kAdmBlink)) cell.flags &= ~kAdmMarker;
    cell.flags &= ~kAdmBlink;
  }
  RedrawPage();
}

void TermAdm::SetCursorVisibility(bool visible, uint8_t report) {
  CursorDetailsRecord details{1, 1, 0, 0, 0};
  screen_.ReadCursorDetails(details);
  details.visible = visible ? 1 : 0;
  screen_.SetCursorDetails(details);
  Session().KernelMessage66(report);
}

// ---- the status line ------------------------------------------------------------------

void TermAdm::ShowStatusLine() {
  const CellAttr attribute{static_cast<uint32_t>(StatusAttr), 0, 15};
  screen_.FillRegion({kStatusRow, 0}, {kStatusRow, columns_ - 1}, attribute, kMask);
  const std::u16string_view mode = kModeTexts[std::clamp(ADMMode, kModeR, kModeLsi)];
  screen_.WriteRun(kStatusRow, columns_ - kModeTextFromEnd, mode.data(), static_cast<int32_t>(mode.size()),
                   attribute, kMask);
  const std::u16string_view lock = KbdLocked ? kLockedText : kUnlockedText;
  screen_.WriteRun(kStatusRow, columns_ - kLockTextFromEnd, lock.data(), static_cast<int32_t>(lock.size()),
                   attribute, kMask);
}

void TermAdm::ClearStatusLine() {
  screen_.FillRegion({kStatusRow, 0}, {kStatusRow, columns_ - 1}, CellAttr{static_cast<uint32_t>(StatusAttr), 0, 15}, kMask);
  statusLineShown_ = false;
  statusTextColumn_ = 0;
}

void TermAdm::RefreshStatusLine() {
  if (statusLineShown_) {
    ShowStatusLine();
    return;
  }
  // The host's status text stays; only its attributes go back to plain.
  screen_.KeepOnWrite(true, false, false);
  screen_.FillRegion({kStatusRow, 0}, {kStatusRow, columns_ - 1}, kPlain, kMask, 0);
  screen_.KeepOnWrite(false, false, false);
}

void TermAdm::SetKeyboardLock(bool on) {
  KbdLocked = on;
  if (statusLineShown_) ShowStatusLine();
}

// The host's characters up to CR go onto the status line, at most a line's
// width less one; what follows a full line goes to the parser again.
void TermAdm::StatusTextCapture() {
  ClearStatusLine();
  const DelimitedText::Format format{.capacity = static_cast<size_t>(columns_ - 1),
                                     .delimiters = u"\r",
                                     .whenFull = DelimitedText::WhenFull::kFinish};
  CollectDelimitedText<&TermAdm::statusText_, &TermAdm::StatusTextTaken>(Session(), format);
}

void TermAdm::StatusTextTaken(std::u16string_view text, char16_t) {
  const CellAttr attribute{static_cast<uint32_t>(StatusAttr), 0, 15};
  for (char16_t c : text) {
    if (statusTextColumn_ >= columns_ - 1) break;
    screen_.WriteChar(kStatusRow, statusTextColumn_++, static_cast<char16_t>(c & 0xFF), attribute, kMask);
  }
}

}  // namespace ql::termadm
