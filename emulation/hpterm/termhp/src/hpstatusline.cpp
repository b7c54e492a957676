// The status line (row 26: the keyboard lock, user-keys definition mode,
// Caps Lock and the insert modes) and the message line, which takes the
// two label rows until Return or a reset clears it.
#include "emulbase/emulsession.h"
#include "termhp/hpem.h"

namespace ql::termhp {
namespace {

// Where each indicator stands at a width.
struct StatusColumns {
  int32_t keyboardLocked;
  int32_t keyboardConfig;
  int32_t caps;
  int32_t insert;
};
constexpr StatusColumns k80Columns{0, 30, 47, 54};
constexpr StatusColumns k132Columns{0, 40, 78, 89};

constexpr std::u16string_view kClearPrompt = u"Press RETURN to clear";

}  // namespace

void HPEm::DrawStatusLine() {
  if (!statusLineOn_ || vtMode_ != kHpMode || labelMode_ == kLabelsOff || messageShown_) return;
  const StatusColumns& at = screenColumns_ > 80 ? k132Columns : k80Columns;
  statusLine_.Blank(0, ql::StatusRow::kMaxColumns - 1);
  if (KeyboardHeld()) statusLine_.Put(at.keyboardLocked, u"KB Lockd");
  if (addressCapture_) statusLine_.Put(at.keyboardConfig, u"Kbd Config");
  if (Insert != 0 || insertWrap_) statusLine_.Put(at.insert, u"Ins Char");
  if ((shiftState_ & kShiftCapsLock) != 0) statusLine_.Put(at.caps, u"CAPS");
  // The screen may have been cleared under it: always painted.
  statusLine_.MarkDirty();
  statusLine_.Paint(screen_, 0);
}

void HPEm::ShowMessageLine(std::u16string_view text) {
  Session().Beep();
  const int32_t columns = screenColumns_;
  // A second message keeps the label rows the first one covered.
  if (!messageShown_) {
    screen_.ReadRowCells(kLabelRow, columns, savedLabelText_.data(), savedLabelAttrs_.data(), kSavedColumns);
    screen_.ReadRowCells(kLabelRow + 1, columns, savedLabelText_.data() + kSavedColumns,
                         savedLabelAttrs_.data() + kSavedColumns, kSavedColumns);
  }
  messageShown_ = true;
  RefreshCharacterFilter();
  screen_.FillRect({kLabelRow, 0}, {kLabelRow + 1, columns - 1}, NormalAttribute());
  screen_.WriteRun(kLabelRow, 0, text.data(), static_cast<int32_t>(std::min<size_t>(text.size(), columns)),
                   NormalAttribute());
  screen_.WriteRun(kLabelRow + 1, 0, kClearPrompt.data(), static_cast<int32_t>(kClearPrompt.size()),
                   NormalAttribute());
}

void HPEm::ClearMessageLine() {
  if (!messageShown_) return;
  messageShown_ = false;
  RefreshCharacterFilter();
  const int32_t last = screenColumns_ - 1;
  screen_.WriteCells({kLabelRow, 0}, {kLabelRow, last}, savedLabelText_.data(), savedLabelAttrs_.data());
  screen_.WriteCells({kLabelRow + 1, 0}, {kLabelRow + 1, last}, savedLabelText_.data() + kSavedColumns,
                     savedLabelAttrs_.data() + kSavedColumns);
  // Changes made while the message hid it show now.
  DrawStatusLine();
}

}  // namespace ql::termhp
