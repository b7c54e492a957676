// Row controls: line sizes, the line locks that take rows out of the host
// area, a character shown literally, and the host's loading of the
// answerback.
#include <algorithm>
#include <numeric>

#include "emulbase/delimitedtext.h"
#include "emulbase/emulsession.h"
#include "freedom/freeex.h"

namespace ql::freedom {
namespace {

// The kernel's line attributes of ESC FF.
constexpr uint8_t kSingleLine = 0;
constexpr uint8_t kDoubleWidth = 1;
constexpr uint8_t kDoubleHeightTop = 3;
constexpr uint8_t kDoubleHeightBottom = 5;
// The smallest line map a row can be locked in: a host row stays.
constexpr int32_t kFewestRowsToLock = 3;

}  // namespace

// ESC FF p: "2" makes the cursor's row the top half of a double-height pair
// and the row below the bottom half, moving the cursor to it; from the last
// host row that is the status row, and from the status row there is no row
// below. No epilogue, no refresh.
void FreeEx::SetLineSize(const ControlParameters& parameters) {
  const int32_t row = DisplayRow(cursor_.row);
  switch (parameters.Final()) {
    case u'0':
      screen_.SetLineAttribute(row, row, kSingleLine);
      break;
    case u'1':
      screen_.SetLineAttribute(row, row, kDoubleWidth);
      break;
    case u'2':
      screen_.SetLineAttribute(row, row, kDoubleHeightTop);
      if (cursor_.row + 1 < rowCount_) {
        ++cursor_.row;
        const int32_t below = DisplayRow(cursor_.row);
        screen_.SetLineAttribute(below, below, kDoubleHeightBottom);
        SkipProtected(Direction::kForward);
      }
      break;
    default:
      break;
  }
}

void FreeEx::LineLock(const ControlParameters& parameters) {
  switch (parameters.Final()) {
    case u'1': LockCursorLine(); break;
    case u'2': ResetRowMap(); break;
    default: break;
  }
  Epilogue();
  MarkCursor();
}

// The cursor's display row keeps its text and leaves the line map: the
// host area has a row less, which clears, scrolls and row moves no longer
// reach.
void FreeEx::LockCursorLine() {
  if (rowCount_ < kFewestRowsToLock) return;
  const int32_t index = std::clamp(cursor_.row, 0, rowCount_ - 1);
  const auto row = cellFlags_.begin() + CellIndex(rowMap_[static_cast<size_t>(index)], 0);
  std::for_each(row, row + Width, [](uint8_t& cell) { cell |= kShadowRowMarker; });
  std::copy(rowMap_.begin() + index + 1, rowMap_.begin() + rowCount_, rowMap_.begin() + index);
  --rowCount_;
  cursor_.row = std::min(cursor_.row, LastRow());
}

// Every row back in the map; the cursor stays on its display row.
void FreeEx::ResetRowMap() {
  const int32_t displayRow = DisplayRow(cursor_.row);
  std::iota(rowMap_.begin(), rowMap_.end(), 0);
  rowCount_ = kDisplayRows;
  for (uint8_t& cell : cellFlags_) cell &= static_cast<uint8_t>(~kShadowRowMarker);
  cursor_.row = displayRow;
}

// ESC F p: p as it is, not through the character map; the writer ends the
// control when something was written.
void FreeEx::DisplayCharacter(const ControlParameters& parameters) { WriteChar(parameters.Final()); }

// ESC ^E p: the host characters up to p become the answerback. It keeps
// 255 characters; further ones before p are dropped. No epilogue.
void FreeEx::LoadAnswerback(const ControlParameters& parameters) {
  answerbackDelimiter_ = static_cast<char16_t>(parameters.Final() & 0xFF);
  const DelimitedText::Format format{.capacity = static_cast<size_t>(kAnswerbackSize - 1),
                                     .delimiters = std::u16string_view(&answerbackDelimiter_, 1),
                                     .whenFull = DelimitedText::WhenFull::kDrop};
  CollectDelimitedText<&FreeEx::answerbackLoad_, &FreeEx::AnswerbackLoaded>(Session(), format);
}

void FreeEx::AnswerbackLoaded(std::u16string_view text, char16_t) {
  answerback_.fill(0);
  std::copy_n(text.begin(), std::min(text.size(), answerback_.size() - 1), answerback_.begin());
}

}  // namespace ql::freedom
