// The two rows below the text: the function-key label line (row Rows),
// unshifted and shifted, and the status line (row Rows + 1) with its
// indicators, its two attribute fields and the host's message.
#include <algorithm>

#include "framework/controlchars.h"
#include "prime25/prime25.h"

namespace ql::prime25 {
namespace {

// Eight labels of nine cells at 80 columns; sixteen of seven at others.
constexpr int32_t kNarrowLabelStarts[] = {0, 10, 20, 30, 41, 51, 61, 71};
constexpr int32_t kNarrowLabelLength = 9;
constexpr int32_t kWideLabelStarts[] = {1, 9, 17, 25, 34, 42, 50, 58, 67, 75, 83, 91, 100, 108, 116, 124};
constexpr int32_t kWideLabelLength = 7;

// Status-line columns.
constexpr int32_t kLockColumn = 1;
constexpr int32_t kDuplexColumn = 9;
constexpr int32_t kAuxColumn = 13;
constexpr int32_t kProtectColumn = 17;
constexpr int32_t kWriteProtectColumn = 22;
constexpr int32_t kFieldALast = 32;

}  // namespace

// An empty text over the whole line clears it to nothing; otherwise the
// cells take the text and then character 0, in the label attribute.
void Prime25::StoreLabel(int32_t line, int32_t position, std::u16string_view text, int32_t length) {
  auto& characters = labelChars_[static_cast<size_t>(line)];
  auto& attributes = labelAttrs_[static_cast<size_t>(line)];
  if (text.empty() && position == 0 && length == columns_) {
    characters.fill(0);
    attributes.fill(CellAttr{0, 0, 0});
    return;
  }
  const int32_t end = std::min({position + length, columns_, kMaxColumns});
  const CellAttr attribute = Attr(AttributeFlags(labelAttrCode_));
  for (int32_t cell = std::max(position, 0); cell < end; ++cell) {
    const auto offset = static_cast<size_t>(cell - position);
    characters[static_cast<size_t>(cell)] = offset < text.size() ? text[offset] : char16_t{0};
    attributes[static_cast<size_t>(cell)] = attribute;
  }
}

void Prime25::WriteLabelLine(int32_t line) {
  screen_.WriteCells({rows_, 0}, {rows_, columns_ - 1}, labelChars_[static_cast<size_t>(line)].data(),
                     labelAttrs_[static_cast<size_t>(line)].data());
}

void Prime25::WriteCurrentLabelLine() { WriteLabelLine(shiftDown_ && shiftedLabelsOn_ ? kShifted : kUnshifted); }

// Selectors "0"-"?" program the unshifted labels, "P"-"_" the shifted
// ones. At 80 columns "8"-"?" and "X"-"_" fold onto the first eight; at
// other widths they address positions 8 to 15 of the sixteen.
void Prime25::ProgramLabel(char16_t selector, std::u16string_view text) {
  if (!labelLineOn_) return;
  if (selector == u'P' && text.empty()) shiftedLabelsOn_ = true;
  const bool narrow = columns_ == kNarrow;
  const bool shifted = selector >= u'P';
  int32_t index = selector - (shifted ? u'P' : u'0');
  if (narrow) index %= 8;
  const int32_t start = narrow ? kNarrowLabelStarts[index] : kWideLabelStarts[index];
  StoreLabel(shifted ? kShifted : kUnshifted, start, text, narrow ? kNarrowLabelLength : kWideLabelLength);
  WriteLabelLine(shiftDown_ ? kShifted : kUnshifted);
}

void Prime25::LoadLabelLine(int32_t line, std::u16string_view text) {
  if (!labelLineOn_) return;
  StoreLabel(line, 0, text, columns_);
  if (line == kUnshifted && !shiftDown_) WriteLabelLine(kUnshifted);
}

void Prime25::SetLabelAttribute(int32_t code) {
  labelAttrCode_ = code;
  if (!labelLineOn_) return;
  screen_.KeepOnWrite(true, false, false);
  screen_.FillRect({rows_, 0}, {rows_, columns_ - 1}, Attr(AttributeFlags(code)), kWholeAttributeMask, 0);
  screen_.KeepOnWrite(false, false, false);
}

void Prime25::DrawStatusLine() {
  statusRow_.Blank(0, kMessageColumn - 1);
  if (capsLock_) statusRow_.Put(kLockColumn, u"CAPS");
  if (keyboardLocked_) statusRow_.Put(kLockColumn, u"LOCK");
  statusRow_.Put(kDuplexColumn, u"FDX");
  if (transparentPrint_) statusRow_.Put(kAuxColumn, u">AUX");
  if (protectMode_) statusRow_.Put(kProtectColumn, u"PROT");
  if (writeProtect_) statusRow_.Put(kWriteProtectColumn, u"WPRT");
  statusRow_.Place(rows_ + 1, columns_);
  statusRow_.MarkDirty();
  statusRow_.Paint(screen_, 0);
  statusDirty_ = false;
}

void Prime25::DrawStatusFieldA(int32_t code) {
  if (!StatusEnabled) return;
  screen_.KeepOnWrite(true, false, false);
  screen_.FillRect({rows_ + 1, 1}, {rows_ + 1, std::min(kFieldALast, columns_ - 1)}, Attr(AttributeFlags(code)),
                   kWholeAttributeMask, 0);
  screen_.KeepOnWrite(false, false, false);
}

void Prime25::DrawStatusFieldB(int32_t code) {
  if (!StatusEnabled || columns_ - 2 < kMessageColumn) return;
  screen_.KeepOnWrite(true, false, false);
  screen_.FillRect({rows_ + 1, kMessageColumn}, {rows_ + 1, columns_ - 2}, Attr(AttributeFlags(code)),
                   kWholeAttributeMask, 0);
  screen_.KeepOnWrite(false, false, false);
}

void Prime25::SetStatusFieldCode(int32_t field, int32_t code) {
  if (field == 0) {
    statusAttrCodeA_ = code;
    DrawStatusFieldA(code);
  } else {
    statusAttrCodeB_ = code;
    DrawStatusFieldB(code);
  }
}

// ESC F and CR blanks the message; ESC F and another character starts one
// at column 33, the host's next characters continuing it.
void Prime25::StatusMessage(char16_t first) {
  if (first == kCr) {
    if (columns_ - 2 >= kMessageColumn) statusRow_.Blank(kMessageColumn, columns_ - 2);
    statusDirty_ = true;
    return;
  }
  messageColumn_ = kMessageColumn;
  MessageChar(first);
}

// The last two status columns are never written.
void Prime25::MessageChar(char16_t character) {
  if (character != kCr && messageColumn_ < columns_ - 2) {
    statusRow_.Put(messageColumn_, static_cast<char16_t>(character & 0xFF));
    ++messageColumn_;
  }
  if (character == kCr || messageColumn_ >= columns_ - 2) {
    statusDirty_ = true;
    return;
  }
  Session().SetNextCharHook(&Prime25::MessageCharHook);
}

void Prime25::MessageCharHook(EmulSession& session, uint8_t character) {
  auto* terminal = static_cast<Prime25*>(session.Emulation());
  if (terminal && terminal->started_) terminal->MessageChar(character);
}

}  // namespace ql::prime25
