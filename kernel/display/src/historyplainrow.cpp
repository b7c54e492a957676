#include "historyplainrow.h"

#include "display/historyrecord.h"
#include "text/vectorrows.h"

namespace ql::history {

namespace {

static_assert(sizeof(CellAttr) == 6, "a row's attributes are read as records of six bytes");

constexpr bool IsLiteral(char16_t c) { return static_cast<uint16_t>(c - 1) < 8; }

}  // namespace

size_t EncodePlainRow(const char16_t* chars, const CellAttr* attrs, int32_t cols, uint8_t lineAttr, bool keepAttrs,
                      uint16_t* out, bool& oneAttribute) {
  oneAttribute = vectors::SameRecords(attrs, static_cast<size_t>(cols));
  if (!oneAttribute || (attrs[0].flags & kTextFlags)) return 0;
  // A run of four or more that ends the row is folded; the cells before it
  // (or the whole row) must need no code.
  const auto runStart = static_cast<int32_t>(vectors::TrailingRunStart(chars, static_cast<size_t>(cols)));
  const int32_t text = cols - runStart >= 4 ? runStart : cols;
  // Cells that could start a run of four within the text: the last three
  // of a whole row cannot, nor can a cell whose run would reach the folded
  // one (the cell before the fold differs from it).
  const int32_t starts = text == cols ? cols - 3 : text;
  out[1] = kRecordMark;
  out[2] = RecordFlags(lineAttr, keepAttrs);
  // No character taken literally (1 to 8) and no run of four to code.
  if (!vectors::CopyPlainText(chars, static_cast<size_t>(text), static_cast<size_t>(starts), 1, 8, out + 3)) return 0;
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

}  // namespace ql::history
