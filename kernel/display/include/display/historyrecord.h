// One screen row as a record of the scroll-back history: 16-bit words, a
// length word at both ends, the text with runs of equal characters folded,
// and optionally the attributes as runs.
//
//   L, 0xE1A5, line flags, text codes …, 5, [2, attribute runs …], L
//
// Text codes: 1 c (also 2 c and 4 c when read) a character taken literally,
// written before every character from 1 to 8; 3 n the character before
// repeated so that the run covers n cells, written for runs of 4 or more;
// 5 the end of the text (the rest of the row is blank); 6, 7 and 8 put flag
// bit 16, bit 31 or both on the next cell; any other word is one character.
// An attribute run is four words: flags low, flags high, colour1 | colour2
// << 8, cell count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "api/cellattr.h"

namespace ql::history {

inline constexpr uint16_t kRecordMark = 0xE1A5;

inline constexpr uint16_t kCodeLiteral = 1;
inline constexpr uint16_t kCodeAttributes = 2;
inline constexpr uint16_t kCodeRepeat = 3;
inline constexpr uint16_t kCodeLiteralOther = 4;
inline constexpr uint16_t kCodeEndOfText = 5;
inline constexpr uint16_t kCodeDoubleWidth = 6;
inline constexpr uint16_t kCodeContinuation = 7;
inline constexpr uint16_t kCodeRightHalf = 8;

// The shortest record: both length words, the mark, the flags and the end
// of the text.
inline constexpr uint32_t kMinRecordBytes = 10;
// Runs (of characters and of attributes) are counted in one word.
inline constexpr uint32_t kMaxRun = 65535;
// The widest row whose record's 16-bit length holds it in the worst case.
inline constexpr int32_t kMaxCols = 4680;

// Words the record of a row of `cols` cells may need at most: a flag code,
// an escape, the character and a whole attribute run for every cell, and
// the six fixed words.
constexpr size_t MaxRecordWords(int32_t cols) { return 7 * static_cast<size_t>(cols > 0 ? cols : 0) + 6; }
static_assert(MaxRecordWords(kMaxCols) * 2 <= 0xFFFF);

// Cell flags that change how the text is encoded: hidden cells and the
// halves of wide characters.
inline constexpr uint32_t kTextFlags = kCellHidden | kCellRightHalf;

// The record's flags word: the line attribute, its bit 6 replaced by the
// record's own "attributes not kept" mark.
constexpr uint16_t RecordFlags(uint8_t lineAttr, bool keepAttrs) {
  return static_cast<uint8_t>((lineAttr & ~kLineNoAttributes) | (keepAttrs ? 0 : kLineNoAttributes));
}

// The four words of an attribute run of `cells` cells.
inline void PutAttributeRun(uint16_t* out, const CellAttr& attr, int32_t cells) {
  out[0] = static_cast<uint16_t>(attr.flags & 0xFFFF);
  out[1] = static_cast<uint16_t>(attr.flags >> 16);
  out[2] = static_cast<uint16_t>(attr.colour1 | (attr.colour2 << 8));
  out[3] = static_cast<uint16_t>(cells);
}

// Encodes a row of `cols` cells (at most kMaxCols) into `out`, which holds MaxRecordWords(cols)
// words. Hidden cells are stored as blanks; bit 6 of the line attribute is
// replaced by the record's own "attributes not kept" mark. Returns the
// number of words written (the record is twice as many bytes).
size_t EncodeLine(const char16_t* chars, const CellAttr* attrs, int32_t cols, uint8_t lineAttr, bool keepAttrs,
                  uint16_t* out);
// The cells before the run of four or more equal characters that ends a
// row (`cols` when none does), when not found yet.
inline constexpr int32_t kTextNotFound = -1;
// The same record, of a row told already whether its cells are all in one
// attribute and, when found, the cells before the run that ends it: for
// the rows the plain form does not take (historyplainrow.h).
size_t EncodeCodedLine(const char16_t* chars, const CellAttr* attrs, int32_t cols, uint8_t lineAttr, bool keepAttrs,
                       bool oneAttribute, uint16_t* out, int32_t foldedText = kTextNotFound);

// Decodes a whole record (length words included) into `count` cells. Never
// reads outside the record, whatever its words; cells the text does not
// reach are blanks.
void DecodeLine(std::span<const uint16_t> record, char16_t* chars, CellAttr* attrs, int32_t count);

// The line flags byte of a record.
inline uint8_t LineFlags(std::span<const uint16_t> record) {
  return record.size() > 2 ? static_cast<uint8_t>(record[2] & 0xFF) : 0;
}

// True when the words are one record as far as its frame goes: an even
// length of at least kMinRecordBytes matching the span, the mark, and the
// same length at the end.
bool IsRecordFrame(std::span<const uint16_t> record);

}  // namespace ql::history
