/*
 * Keeps a screen as two parallel row-major arrays, one of characters and one of attributes, and
 * notes the module's other requests in public members that a test reads afterwards. Writes clip to
 * the screen and still answer TE_OK, while reads outside it fail. Writing text does not move the
 * cursor; MoveCursor and a change of size do. Messages and event flags are noted first and then
 * passed to StandInKernel where it has the answer, and a test can set the results of sends
 * beforehand.
 */
#include "testing/fakekernel.h"

#include <algorithm>

#include "api/displaymessages.h"
#include "framework/kernelerrors.h"

namespace ql::testing {
namespace {

// The attribute of cells not yet written, and of fills that come without one.
constexpr CellAttr kBlank{0, 0, 7};

}  // namespace

// The attributes take their count from chars_, so chars_ must stay declared before attrs_ in the
// class.
FakeKernel::FakeKernel(int32_t rows, int32_t columns)
    : rows_(rows),
      columns_(columns),
      chars_(static_cast<size_t>(rows) * columns, u' '),
      attrs_(chars_.size(), kBlank) {}

// The row is not checked and must lie between 0 and rows_ - 1.
std::u16string FakeKernel::Line(int32_t row) const {
  std::u16string line(chars_.begin() + Cell(row, 0), chars_.begin() + Cell(row, 0) + columns_);
  // On a blank row the search gives npos, and adding one wraps it to 0, so the whole text is
  // erased. For "ab" and two blanks it gives 1, and erasing starts at 2.
  line.erase(line.find_last_not_of(u' ') + 1);
  return line;
}

int32_t FakeKernel::QuillonMsg(uint32_t id, WPARAM argument, LPARAM record) {
  if (IsProfileMessage(id)) return StandInKernel::QuillonMsg(id, argument, record);
  messages.emplace_back(id, argument);
  // The record is copied, so a test can read it after the caller's own is gone. The range check
  // relies on the field messages having consecutive ids.
  if (id >= kDispMsgInsertField && id <= kDispMsgClearFieldRegion && record) {
    fieldMessages.emplace_back(id, *reinterpret_cast<const FieldInfoRecord*>(record));
  }
  if (id == kDispMsgKeyboardState) keyboardStates.push_back(record);
  switch (id) {
    // The record is the size itself, not a pointer: rows in the low word, columns in the high
    // word. 24 by 80 arrives as 80 * 65536 + 24 = 5242904. Another index is accepted without
    // effect on this screen.
    case kDispMsgTerminalSize: return argument == 0 ? SetTextMode(LOWORD(record), HIWORD(record)) : TE_OK;
    case kDispMsgReserved66:
    case kDispMsgReserved67: return TE_OK;
    default: return StandInKernel::QuillonMsg(id, argument, record);
  }
}

int32_t FakeKernel::EventEnable(uint32_t flag, int32_t on) {
  eventCalls.emplace_back(flag, on);
  return StandInKernel::EventEnable(flag, on);
}

int32_t FakeKernel::FtMsg(uint32_t id, WPARAM argument, LPARAM) {
  ftMessages.emplace_back(id, argument);
  return TE_OK;
}

int32_t FakeKernel::SendData(const uint8_t* data, uint32_t length) {
  const std::string bytes(reinterpret_cast<const char*>(data), length);
  sends.push_back(bytes);
  int32_t result = TE_OK;
  // Each call uses up one prepared result, in order, and TE_OK follows once they run out.
  if (!sendResults.empty()) {
    result = sendResults.front();
    sendResults.pop_front();
  }
  // Refused bytes stay out of `sent` but are in `sends`, so a test can tell a retry from a first
  // attempt.
  if (result == TE_OK || result == TE_QUEUED) sent += bytes;
  return result;
}

int32_t FakeKernel::SetPacketMode(uint8_t on, uint64_t value) {
  packetModes.emplace_back(on, value);
  return TE_OK;
}

int32_t FakeKernel::SendBreak(uint64_t value1, uint64_t value2, uint64_t value3) {
  breaks.push_back({value1, value2, value3});
  return TE_OK;
}

int32_t FakeKernel::SoundTone(int32_t value1, int32_t value2, int32_t) {
  if (value1 == 1 && value2 == 1) ++bells;
  return TE_OK;
}

int32_t FakeKernel::PrintWrite(const char16_t* text, uint32_t count) {
  printed.append(text, count);
  return TE_OK;
}

int32_t FakeKernel::SetTextMode(int32_t rows, int32_t columns) {
  // A refused size leaves the old screen and cursor as they were.
  if (rows <= 0 || columns <= 0) return TE_FAIL;
  rows_ = rows;
  columns_ = columns;
  chars_.assign(static_cast<size_t>(rows) * columns, u' ');
  attrs_.assign(chars_.size(), kBlank);
  cursorRow = cursorColumn = 0;
  return TE_OK;
}

int32_t FakeKernel::MoveCursor(int32_t row, int32_t column) {
  // Positions off the screen go to the nearest edge: on 24 by 80, row 30 and column -1 become 23
  // and 0.
  cursorRow = std::clamp(row, 0, rows_ - 1);
  cursorColumn = std::clamp(column, 0, columns_ - 1);
  return TE_OK;
}

int32_t FakeKernel::WriteChar(int32_t row, int32_t column, char16_t character, const CellAttr* attribute,
                              const CellAttr* mask) {
  return WriteString(row, column, &character, 1, attribute, mask);
}

int32_t FakeKernel::WriteString(int32_t row, int32_t column, const char16_t* text, int32_t count,
                                const CellAttr* attr, const CellAttr*) {
  ++screenWrites;
  if (!text || !OnScreen(row, column)) return TE_OK;
  // Text is cut at the right edge and does not wrap: five characters at column 78 of 80 write two.
  const int32_t written = std::min(count, columns_ - column);
  for (int32_t i = 0; i < written; ++i) {
    chars_[Cell(row, column + i)] = text[i];
    // Without an attribute the cell keeps the one it has, unlike Fill, which sets kBlank.
    if (attr) attrs_[Cell(row, column + i)] = *attr;
  }
  return TE_OK;
}

int32_t FakeKernel::ClearRows(int32_t first, int32_t last, char16_t fill, const CellAttr* attr) {
  // Fill counts as well, so one call adds two to screenWrites; ScrollUp does the same when it
  // moves rows.
  ++screenWrites;
  // A last row that is negative or past the end means the bottom row.
  if (last < 0 || last >= rows_) last = rows_ - 1;
  return Fill(first, 0, last, columns_ - 1, fill, attr);
}

int32_t FakeKernel::FillRect(int32_t row1, int32_t column1, int32_t row2, int32_t column2, char16_t fill,
                             const CellAttr* attribute, const CellAttr*) {
  return Fill(row1, column1, row2, column2, fill, attribute);
}

int32_t FakeKernel::Fill(int32_t row1, int32_t column1, int32_t row2, int32_t column2, char16_t fill,
                         const CellAttr* attr) {
  ++screenWrites;
  // Both corners are included, and corners in reverse order fill nothing.
  for (int32_t row = std::max(row1, 0); row <= std::min(row2, rows_ - 1); ++row)
    for (int32_t column = std::max(column1, 0); column <= std::min(column2, columns_ - 1); ++column) {
      chars_[Cell(row, column)] = fill;
      attrs_[Cell(row, column)] = attr ? *attr : kBlank;
    }
  return TE_OK;
}

int32_t FakeKernel::ScrollUp(int32_t top, int32_t bottom, int32_t lines, char16_t fill, const CellAttr* attr) {
  ++screenWrites;
  top = std::max(top, 0);
  bottom = std::min(bottom, rows_ - 1);
  if (top > bottom || lines <= 0) return TE_OK;
  // Limiting the count to the region's height keeps the source range valid; a scroll by the full
  // height copies nothing and fills it all.
  lines = std::min(lines, bottom - top + 1);
  // Copying forward over the overlap works because the target starts before the source. For rows 0
  // to 23 and one line, rows 1 to 23 move to 0 to 22 and Fill clears row 23.
  std::copy(chars_.begin() + Cell(top + lines, 0), chars_.begin() + Cell(bottom + 1, 0), chars_.begin() + Cell(top, 0));
  std::copy(attrs_.begin() + Cell(top + lines, 0), attrs_.begin() + Cell(bottom + 1, 0), attrs_.begin() + Cell(top, 0));
  return Fill(bottom - lines + 1, 0, bottom, columns_ - 1, fill, attr);
}

int32_t FakeKernel::ReadRect(int32_t row1, int32_t column1, int32_t row2, int32_t column2, char16_t* characters,
                             uint64_t characterCount, CellAttr* attributes, uint64_t attributeCount) {
  return ReadRegion(row1, column1, row2, column2, characters, characterCount, attributes, attributeCount);
}

int32_t FakeKernel::ReadRegion(int32_t row1, int32_t column1, int32_t row2, int32_t column2, char16_t* chars,
                               uint64_t charCount, CellAttr* attrs, uint64_t attrCount) {
  if (!OnScreen(row1, column1) || !OnScreen(row2, column2)) return TE_FAIL;
  // The cells run in reading order from the first corner to the last, across row ends. On 80
  // columns, 0 78 to 1 1 is index 78 to 81, four cells.
  const size_t first = Cell(row1, column1);
  const size_t last = Cell(row2, column2);
  if (last < first) return TE_FAIL;
  const size_t cells = last - first + 1;
  // Either buffer may be null, but one that is given must hold all the cells; otherwise nothing is
  // copied.
  if ((chars && charCount < cells) || (attrs && attrCount < cells)) return TE_FAIL;
  if (chars) std::copy_n(chars_.begin() + first, cells, chars);
  if (attrs) std::copy_n(attrs_.begin() + first, cells, attrs);
  return TE_OK;
}

}  // namespace ql::testing
