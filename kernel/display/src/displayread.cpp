// Text leaving the display: cell reads across rows (with the history, or
// with field attributes), and copies of an area or of the selection as
// plain text or as a table.
#include <algorithm>

#include "display/display.h"
#include "display/imageptr.h"
#include "framework/controlchars.h"
#include "framework/debuglog.h"
#include "framework/kernelerrors.h"
#include "text/utf16.h"

namespace ql {

namespace {

constexpr WORD kApiTraceLevel = 1;
constexpr int kApiTraceGroup = 4;
// Cells of a copied row beyond these are left out.
constexpr int32_t kMaxCopiedCells = 256;
// Characters that stand for blank cells; they and SO and SI stop the
// trimming.
constexpr char16_t kBlankCodeA = 0xE2F4;
constexpr char16_t kBlankCodeB = 0xE2F5;
// A cell mark that separates the columns of a table.
constexpr uint32_t kColumnSeparator = 1;
constexpr char16_t kTableEnd = 0xFFFF;

bool IsRightHalf(const CellAttr& attr) { return (attr.flags & ql::kCellRightHalf) == ql::kCellRightHalf; }

bool Trimmable(char16_t c) {
  if (c == kSo || c == kSi || c == kBlankCodeA || c == kBlankCodeB) return false;
  return c == 0 || ql::IsSpace(c);
}

}  // namespace

std::u16string TDisplay::TextBeforeCursor() {
  const int32_t row = cursor_.Row();
  const int32_t col = std::min(cursor_.Col(), image_.Cols());
  if (row < 0 || row >= image_.Rows() || col <= 0) return {};
  ExtImagePtr cell(image_, row, 0);
  return std::u16string(cell.Char(), static_cast<size_t>(col));
}

int32_t TDisplay::DispReadData(int32_t row, int32_t col, char16_t* chars, CellAttr* attrs, uint64_t length,
                               uint64_t* count) {
  TDebugLog* log = session_.TraceLog();
  if (log)
    log->Print(kApiTraceLevel, kApiTraceGroup, u"DispReadData(Row=%d,Col=%d,Text=%8.8lX,Attrs=%8.8lX,Len=%d", row, col,
               reinterpret_cast<uintptr_t>(chars), reinterpret_cast<uintptr_t>(attrs), length);
  int32_t result = TE_OK;
  if (row < image_.OldestRow() || row >= image_.Rows() || col < 0 || col >= image_.Cols()) {
    result = TE_COORD_OUT_OF_RANGE;
  } else {
    const int32_t cols = image_.Cols();
    ExtImagePtr cell(image_, row, 0);
    uint64_t read = 0;
    for (; read < length && row < image_.Rows(); ++row, col = 0) {
      cell.MoveTo(row, 0);
      const auto cells = static_cast<int32_t>(std::min<uint64_t>(cols - col, length - read));
      if (chars) std::copy_n(cell.Char() + col, cells, chars + read);
      if (attrs) std::copy_n(cell.Attr() + col, cells, attrs + read);
      read += cells;
    }
    if (count) *count += read;
  }
  if (log) log->Print(kApiTraceLevel, kApiTraceGroup, u"DispReadData() returns %d", result);
  return result;
}

int32_t TDisplay::ReadCells(int32_t row, int32_t col, char16_t* chars, uint32_t* fieldAttrs, CellAttr* cellAttrs,
                            int64_t count) {
  if (!image_.IsOnScreen(row, col) || count < 0 ||
      image_.Linear(row, col) + count > static_cast<int64_t>(image_.CellTotal()))
    return TE_COORD_OUT_OF_RANGE;
  int64_t done = 0;
  image_.ForEachRowPiece(image_.Linear(row, col), count, [&](int32_t pieceRow, int32_t pieceCol, int32_t cells) {
    if (chars) std::copy_n(image_.CharAt(pieceRow, pieceCol), cells, chars + done);
    if (cellAttrs) std::copy_n(image_.AttrAt(pieceRow, pieceCol), cells, cellAttrs + done);
    done += cells;
  });
  if (fieldAttrs) fields_.FieldAttrsAlong(row, col, count, image_.Cols(), fieldAttrs);
  return TE_OK;
}

void TDisplay::CopyRow(int32_t row, int32_t first, int32_t last, bool trim, std::u16string& out) {
  if (image_.GetLineAttr(row) & ql::kLineWideMask) {
    first /= 2;
    last /= 2;
  }
  ExtImagePtr cell(image_, row, 0);
  const char16_t* chars = cell.Char();
  const CellAttr* attrs = cell.Attr();
  if (trim)
    while (last >= first && Trimmable(chars[last])) --last;
  last = std::min(last, first + kMaxCopiedCells - 1);
  for (int32_t col = first; col <= last; ++col) {
    const char16_t c = chars[col];
    const CellAttr& attr = attrs[col];
    if (IsRightHalf(attr)) continue;
    if (c == 0 || c == kBlankCodeA || c == kBlankCodeB || (attr.flags & ql::kCellHidden)) {
      out += u' ';
      if (attr.flags & ql::kCellDoubleWidth) out += u' ';
    } else {
      out += MapLineDrawChar(c);
    }
  }
}

void TDisplay::CopyArea(int32_t row1, int32_t col1, int32_t row2, int32_t col2, int32_t kind, bool trim,
                        std::u16string& out) {
  image_.ClampWithHistory(row1, col1);
  image_.ClampWithHistory(row2, col2);
  const bool rect = kind == kSelectionRect;
  if (rect) {
    if (row1 > row2) std::swap(row1, row2);
    if (col1 > col2) std::swap(col1, col2);
  } else if (image_.Linear(row1, col1) > image_.Linear(row2, col2)) {
    std::swap(row1, row2);
    std::swap(col1, col2);
  }
  const int32_t lastCol = image_.Cols() - 1;
  for (int32_t row = row1; row <= row2; ++row) {
    const int32_t first = rect || row == row1 ? col1 : 0;
    const int32_t last = rect || row == row2 ? col2 : lastCol;
    CopyRow(row, first, last, trim, out);
    if (row != row2) out += u"\r\n";
  }
}

void TDisplay::CopySelectionOrScreen(bool trim, bool wholeScreen, std::u16string& out) {
  int32_t kind = kSelectionNone;
  int32_t row1 = 0;
  int32_t col1 = 0;
  int32_t row2 = 0;
  int32_t col2 = 0;
  if (selection_.GetRange(kind, row1, col1, row2, col2)) {
    CopyArea(row1, col1, row2, col2, kind, trim, out);
    return;
  }
  if (wholeScreen) CopyScreen(trim, out);
}

void TDisplay::CopyScreen(bool trim, std::u16string& out) {
  ScreenCopyRecord record{sizeof(ScreenCopyRecord), 0, 0, 0, {}};
  const std::optional<int32_t> answer = session_.AskEmulation(kEmMsgScreenCopy, 0, &record);
  const bool answered = answer && *answer == 0;
  // Counts outside the screen leave nothing out.
  const int32_t top = answered && record.topRows > 0 ? record.topRows : 0;
  const int32_t bottom = answered && record.bottomRows > 0 ? record.bottomRows : 0;
  const int32_t lastRow = image_.Rows() - bottom - 1;
  if (top > lastRow) return;
  CopyArea(top, 0, lastRow, image_.Cols() - 1, kSelectionRect, trim, out);
}

uint64_t TDisplay::GetPrivateClipboardText(char16_t* out, uint64_t capacity, const uint32_t* marks, uint64_t markCount) {
  int32_t kind = kSelectionNone;
  int32_t row1 = 0;
  int32_t col1 = 0;
  int32_t row2 = 0;
  int32_t col2 = 0;
  constexpr uint64_t kEndWords = 2;
  if (!out || capacity < kEndWords || !selection_.GetRange(kind, row1, col1, row2, col2)) return 0;
  // The screen may have shrunk, or the history emptied, since the
  // selection was made.
  image_.ClampWithHistory(row1, col1);
  image_.ClampWithHistory(row2, col2);
  // Room for the text: the end words are always written.
  const uint64_t room = capacity - kEndWords;
  uint64_t written = 0;
  const auto put = [&](char16_t c) {
    if (written < room) out[written++] = c;
  };
  const int32_t cols = image_.Cols();
  const auto marked = [&](int32_t row, int32_t col) {
    if (row < 0 || !marks) return false;
    const auto index = static_cast<uint64_t>(image_.Linear(row, col));
    return index < markCount && (marks[index] & kColumnSeparator);
  };
  ExtImagePtr cell(image_, row1, 0);
  for (int32_t row = row1; row <= row2; ++row) {
    const bool rect = kind == kSelectionRect;
    const int32_t first = rect || row == row1 ? col1 : 0;
    const int32_t last = rect || row == row2 ? col2 : cols - 1;
    cell.MoveTo(row, 0);
    bool afterMarks = false;
    for (int32_t col = first; col <= last; ++col) {
      if (marked(row, col)) {
        afterMarks = true;
        continue;
      }
      if (afterMarks) put(u'\t');
      afterMarks = false;
      if (!IsRightHalf(cell.Attr()[col])) put(cell.Char()[col]);
    }
    put(u'\r');
    put(u'\n');
  }
  out[written++] = kTableEnd;
  out[written++] = kTableEnd;
  return written;
}

}  // namespace ql
