// The plain rows of the history record encoder: a row in one attribute
// without the flags that change the text (kTextFlags), whose text needs no
// code but the fold of a run of four or more equal characters that ends it
// (the commonest row of a stream of text). Its record is its characters
// copied whole, the fold and one attribute run; the row is read sixteen
// cells a step (text/vectorrows.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "api/cellattr.h"
#include "display/historyrecord.h"

namespace ql::history {

// The narrowest row taken: the widest steps take the attributes of sixteen
// cells, and the text of sixteen with the three after them; shorter rows
// go by the coded form.
inline constexpr int32_t kPlainRowCells = 19;

// Encodes a row of `cols` cells (at least kPlainRowCells) into `out` as
// EncodeLine does, when the row is plain, and answers the record's words;
// answers 0 when it is not, `oneAttribute` telling whether its cells are
// all in one attribute (any of the first cols + 3 words of `out` may then
// have been written).
size_t EncodePlainRow(const char16_t* chars, const CellAttr* attrs, int32_t cols, uint8_t lineAttr, bool keepAttrs,
                      uint16_t* out, bool& oneAttribute);

// The same row read and nothing written, for a caller that must know the
// record's length before it makes room for it: the record's words when
// the row is plain, 0 when it is not, `oneAttribute` told as
// EncodePlainRow tells it. `text` is the cells before the folded run (or
// all) whenever the row is in one attribute without text flags, for the
// coded form of a row that is not plain; kTextNotFound otherwise.
size_t MeasurePlainRow(const char16_t* chars, const CellAttr* attrs, int32_t cols, bool keepAttrs, int32_t& text,
                       bool& oneAttribute);
// Writes the record of a row MeasurePlainRow took, its `text` as it told.
void WritePlainRow(const char16_t* chars, const CellAttr* attrs, int32_t cols, uint8_t lineAttr, bool keepAttrs,
                   int32_t text, uint16_t* out);

// Whether the row's cells are all in one attribute, found by one
// comparison of the row with itself a cell further on.
inline bool IsOneAttribute(const CellAttr* attrs, int32_t cols) {
  return cols == 1 ||
         (cols > 1 && std::memcmp(attrs, attrs + 1, static_cast<size_t>(cols - 1) * sizeof(CellAttr)) == 0);
}

// EncodeLine, inline where the history encodes its rows: a plain row in
// one call, any other by the coded form, told whether its cells are in one
// attribute.
inline size_t EncodeRow(const char16_t* chars, const CellAttr* attrs, int32_t cols, uint8_t lineAttr, bool keepAttrs,
                        uint16_t* out) {
  bool oneAttribute = false;
  if (cols >= kPlainRowCells) {
    if (const size_t words = EncodePlainRow(chars, attrs, cols, lineAttr, keepAttrs, out, oneAttribute)) return words;
  } else {
    oneAttribute = IsOneAttribute(attrs, cols);
  }
  return EncodeCodedLine(chars, attrs, cols, lineAttr, keepAttrs, oneAttribute, out);
}

}  // namespace ql::history
