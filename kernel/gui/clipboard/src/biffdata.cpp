#include "clipboard/biffdata.h"

#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "platform/guiwindows.h"
#include "text/utf16.h"

namespace ql {

namespace {

constexpr char kCarriageReturn = 0x0D;
constexpr char kLineFeed = 0x0A;
constexpr char kBlank = 0x20;

constexpr uint8_t kBofRecord[] = {0x09, 0x04, 0x06, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00};
// Row limit 3 and column limit 1 stand until the rows are written.
constexpr uint8_t kDimensionsRecord[] = {0x00, 0x02, 0x0A, 0x00, 0x00, 0x00, 0x03,
                                         0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00};
constexpr uint8_t kEofRecord[] = {0x0A, 0x00, 0x00, 0x00};
// Where the limits stand in the DIMENSIONS record.
constexpr uint64_t kRowLimitOffset = 6;
constexpr uint64_t kColumnLimitOffset = 10;
constexpr size_t kNumberRecordSize = 18;
constexpr size_t kLabelHeaderSize = 12;

void PutWord(uint8_t* at, uint16_t value) {
  at[0] = static_cast<uint8_t>(value & 0xFF);
  at[1] = static_cast<uint8_t>(value >> 8);
}

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Calls `line` with each line of the text in turn: the bytes up to a CR
// (a CR LF counts as one end), and after the last CR the rest up to the
// first NUL when it is not empty. A NUL met inside a line ends the text
// there. `line` answers false to stop the pass.
template <typename Line>
void ForEachLine(const std::vector<char>& text, Line line) {
  size_t position = 0;
  while (position < text.size()) {
    size_t end = position;
    while (end < text.size() && text[end] != kCarriageReturn && text[end] != 0) ++end;
    const std::string_view piece(text.data() + position, end - position);
    if (end == text.size() || text[end] == 0) {
      if (!piece.empty()) line(piece);
      return;
    }
    if (!line(piece)) return;
    position = end + 1;
    if (position < text.size() && text[position] == kLineFeed) ++position;
  }
}

}  // namespace

TBiffData::TBiffData(size_t streamLimit) : streamLimit_(streamLimit) {}

uint64_t TBiffData::AppendRecord(const void* bytes, size_t count) {
  const uint64_t offset = stream_.size();
  if (count > streamLimit_ || stream_.size() > streamLimit_ - count) {
    stream_.clear();
    return 0;
  }
  try {
    const auto* first = static_cast<const uint8_t*>(bytes);
    stream_.insert(stream_.end(), first, first + count);
  } catch (const std::bad_alloc&) {
    stream_.clear();
    return 0;
  }
  return offset;
}

void TBiffData::WriteBOF() { AppendRecord(kBofRecord, sizeof kBofRecord); }

void TBiffData::WriteEOF() { AppendRecord(kEofRecord, sizeof kEofRecord); }

void TBiffData::WriteDimensions() { dimensionsOffset_ = AppendRecord(kDimensionsRecord, sizeof kDimensionsRecord); }

void TBiffData::SetDimensions(uint16_t rows, uint16_t columns) {
  if (dimensionsOffset_ == 0 || dimensionsOffset_ + sizeof kDimensionsRecord > stream_.size()) return;
  PutWord(stream_.data() + dimensionsOffset_ + kRowLimitOffset, rows);
  PutWord(stream_.data() + dimensionsOffset_ + kColumnLimitOffset, columns);
}

void TBiffData::WriteNumber(uint16_t row, uint16_t column, double value) {
  uint8_t record[kNumberRecordSize] = {};
  PutWord(record, kNumber);
  PutWord(record + 2, kNumberRecordSize - 4);
  PutWord(record + 4, row);
  PutWord(record + 6, column);
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 8; ++i) record[10 + i] = static_cast<uint8_t>(bits >> (8 * i));
  AppendRecord(record, sizeof record);
}

void TBiffData::WriteLabel(uint16_t row, uint16_t column, const char* text) {
  const size_t length = std::min(std::strlen(text), kLongestLabel);
  std::vector<uint8_t> record;
  try {
    record.resize(kLabelHeaderSize + length);
  } catch (const std::bad_alloc&) {
    // The cell is left out; the row's other cells keep their columns.
    return;
  }
  PutWord(record.data(), kLabel);
  PutWord(record.data() + 2, static_cast<uint16_t>(8 + length));
  PutWord(record.data() + 4, row);
  PutWord(record.data() + 6, column);
  PutWord(record.data() + 10, static_cast<uint16_t>(length));
  std::memcpy(record.data() + kLabelHeaderSize, text, length);
  AppendRecord(record.data(), record.size());
}

void TBiffData::WriteRow(const char* line, const std::vector<int32_t>& columnStarts) {
  column_ = 0;
  const size_t lineLength = std::strlen(line);
  for (size_t k = 0; k < columnStarts.size(); ++k) {
    const auto start = static_cast<size_t>(columnStarts[k]);
    // A cell ends just before the next column's start, which is a gap; the
    // last takes the rest of the line.
    const size_t cellLength = k + 1 < columnStarts.size() ? static_cast<size_t>(columnStarts[k + 1]) - start - 1
                              : start <= lineLength    ? lineLength + 1 - start
                                                       : 0;
    std::string cell;
    if (start <= lineLength) cell.assign(line + start, std::min(cellLength, lineLength - start));
    double value = 0;
    if (IsNumber(cell.c_str(), value))
      WriteNumber(row_, column_, value);
    else
      WriteLabel(row_, column_, cell.c_str());
    ++column_;
  }
  ++row_;
  column_ = 0;
}

bool TBiffData::IsNumber(const char* text, double& value) {
  const char* at = text;
  while (IsWhiteSpace(*at)) ++at;
  if (*at == 0) return false;
  bool negative = false;
  if (*at == '-') {
    negative = true;
    ++at;
  }
  std::string number;
  for (; *at != 0; ++at) {
    if ((*at >= '0' && *at <= '9') || *at == '.')
      number += *at;
    else if (*at != ',')
      break;
  }
  if (!negative && *at == '-') {
    negative = true;
    ++at;
  }
  while (IsWhiteSpace(*at)) ++at;
  if (*at != 0) return false;
  // The point is always "." here: the same screen gives the same sheet
  // whatever the process's locale.
  double converted = 0;
  if (!number.empty()) {
    size_t used = 0;
    converted = ql::ParseDouble(ql::Latin1ToUtf16(number), &used);
    if (used != number.size()) return false;
  }
  value = negative ? -converted : converted;
  return true;
}

std::vector<int32_t> TBiffData::ColumnStarts(std::vector<char> text, uint64_t width) {
  // No line is longer than the text: positions beyond it are never taken.
  const auto columns = static_cast<size_t>(std::min<uint64_t>(width, text.size()));
  std::vector<bool> occupied(columns, false);
  ForEachLine(text, [&](std::string_view line) {
    for (size_t i = 0; i < columns && i < line.size(); ++i)
      if (line[i] != kBlank) occupied[i] = true;
    return true;
  });
  std::vector<int32_t> starts;
  bool gap = true;
  for (size_t i = 0; i < columns; ++i) {
    if (occupied[i] && gap) starts.push_back(static_cast<int32_t>(i));
    gap = !occupied[i];
  }
  return starts;
}

void TBiffData::Build(const char* text, uint32_t length, uint64_t width) {
  // The text as given, with a NUL after it so that a text without its own
  // terminator is never read beyond its length.
  std::vector<char> copy(text, text + length);
  copy.push_back(0);
  WriteBOF();
  WriteDimensions();
  const std::vector<int32_t> starts = ColumnStarts(copy, width);
  uint32_t rows = 0;
  ForEachLine(copy, [&](std::string_view line) {
    if (stream_.empty()) return false;
    const std::string row(line);
    WriteRow(row.c_str(), starts);
    ++rows;
    return true;
  });
  if (!stream_.empty()) SetDimensions(static_cast<uint16_t>(rows), static_cast<uint16_t>(starts.size()));
  WriteEOF();
}

void TBiffData::SetClipboardText(const char* text, uint32_t length, uint64_t width) {
  if (length == 0 || !text) return;
  try {
    Build(text, length, width);
  } catch (...) {
    MessageBoxW(nullptr, u"TBiffData::SetClipboardText exception occurred!", u"WARNING", MB_OK);
  }
}

}  // namespace ql
