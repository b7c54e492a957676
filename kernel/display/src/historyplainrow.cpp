#include "historyplainrow.h"

#include <cstring>

#include "display/historyrecord.h"
#include "text/vectorrows.h"

namespace ql::history {

namespace {

static_assert(sizeof(CellAttr) == 6, "a row's attributes are read as records of six bytes");

constexpr bool IsLiteral(char16_t c) { return static_cast<uint16_t>(c - 1) < 8; }

// The cells before the run of four or more that ends the row, which is
// folded (the whole row when none does); the cells before it must need no
// code.
int32_t PlainTextCells(const char16_t* chars, int32_t cols) {
  const auto runStart = static_cast<int32_t>(vectors::TrailingRunStart(chars, static_cast<size_t>(cols)));
  return cols - runStart >= 4 ? runStart : cols;
}

// Cells that could start a run of four within the text: the last three of
// a whole row cannot, nor can a cell whose run would reach the folded one
// (the cell before the fold differs from it).
size_t RunStartCells(int32_t text, int32_t cols) { return static_cast<size_t>(text == cols ? cols - 3 : text); }

// Whether the row's attributes let it be plain.
bool PlainAttributes(const CellAttr* attrs, int32_t cols, bool& oneAttribute) {
  oneAttribute = vectors::SameRecords(attrs, static_cast<size_t>(cols));
  return oneAttribute && !(attrs[0].flags & kTextFlags);
}

// The record's words after its text: the fold, the end of the text, the
// attribute run and the closing length.
size_t TailWords(const char16_t* chars, int32_t cols, bool keepAttrs, int32_t text) {
  const size_t fold = text < cols ? 3 + size_t{IsLiteral(chars[cols - 1])} : 0;
  return fold + 1 + (keepAttrs ? 5 : 0) + 1;
}

// The frame, the fold and the attribute run of a record whose text is in
// place; its words.
size_t FinishPlainRecord(const char16_t* chars, const CellAttr* attrs, int32_t cols, uint8_t lineAttr,
                         bool keepAttrs, int32_t text, uint16_t* out) {
  out[1] = kRecordMark;
  out[2] = RecordFlags(lineAttr, keepAttrs);
  size_t n = 3 + static_cast<size_t>(text);
  if (text < cols) {
    const char16_t repeated = chars[cols - 1];
    if (IsLiteral(repeated)) out[n++] = kCodeLiteral;
    out[n++] = repeated;
    out[n++] = kCodeRepeat;
    out[n++] = static_cast<uint16_t>(cols - text);
  }
  out[n++] = kCodeEndOfText;
  if (keepAttrs) {
    out[n++] = kCodeAttributes;
    PutAttributeRun(out + n, attrs[0], cols);
    n += 4;
  }
  const auto length = static_cast<uint16_t>((n + 1) * 2);
  out[0] = length;
  out[n++] = length;
  return n;
}

}  // namespace

size_t EncodePlainRow(const char16_t* chars, const CellAttr* attrs, int32_t cols, uint8_t lineAttr, bool keepAttrs,
                      uint16_t* out, bool& oneAttribute) {
  if (!PlainAttributes(attrs, cols, oneAttribute)) return 0;
  const int32_t text = PlainTextCells(chars, cols);
  // No character taken literally (1 to 8) and no run of four to code.
  if (!vectors::CopyPlainText(chars, static_cast<size_t>(text), RunStartCells(text, cols), 1, 8, out + 3)) return 0;
  return FinishPlainRecord(chars, attrs, cols, lineAttr, keepAttrs, text, out);
}

size_t MeasurePlainRow(const char16_t* chars, const CellAttr* attrs, int32_t cols, bool keepAttrs, int32_t& text,
                       bool& oneAttribute) {
  text = kTextNotFound;
  if (!PlainAttributes(attrs, cols, oneAttribute)) return 0;
  text = PlainTextCells(chars, cols);
  if (!vectors::IsPlainText(chars, static_cast<size_t>(text), RunStartCells(text, cols), 1, 8)) return 0;
  return 3 + static_cast<size_t>(text) + TailWords(chars, cols, keepAttrs, text);
}

void WritePlainRow(const char16_t* chars, const CellAttr* attrs, int32_t cols, uint8_t lineAttr, bool keepAttrs,
                   int32_t text, uint16_t* out) {
  std::memcpy(out + 3, chars, static_cast<size_t>(text) * sizeof(uint16_t));
  FinishPlainRecord(chars, attrs, cols, lineAttr, keepAttrs, text, out);
}

}  // namespace ql::history
