#include "display/historyrecord.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "historyplainrow.h"
#include "text/vectorrows.h"

namespace ql::history {

static_assert(std::endian::native == std::endian::little, "masks are stored sixteen bits at a time");

namespace {

char16_t StoredChar(const char16_t* chars, const CellAttr* attrs, int32_t cell) {
  return (attrs[cell].flags & kCellHidden) ? u' ' : chars[cell];
}

uint16_t FlagCode(uint32_t flags) {
  switch (flags & kCellRightHalf) {
    case kCellContinuation:
      return kCodeContinuation;
    case kCellRightHalf:
      return kCodeRightHalf;
    case kCellDoubleWidth:
      return kCodeDoubleWidth;
    default:
      return 0;
  }
}

uint32_t FlagsOfCode(uint16_t code) {
  switch (code) {
    case kCodeDoubleWidth:
      return kCellDoubleWidth;
    case kCodeContinuation:
      return kCellContinuation;
    default:
      return kCellRightHalf;
  }
}

// Cells from `cell` on that store the same character, stopping before a cell
// that starts with a flag code.
int32_t RunLength(const char16_t* chars, const CellAttr* attrs, int32_t cols, int32_t cell, char16_t stored) {
  int32_t run = 1;
  while (cell + run < cols && run < static_cast<int32_t>(kMaxRun) && !(attrs[cell + run].flags & kCellRightHalf) &&
         StoredChar(chars, attrs, cell + run) == stored)
    ++run;
  return run;
}

// The attribute runs of a row not all in one attribute into `out` (when
// not null); the words they take, and in `flagged` whether a run has a flag
// that changes the text's encoding (hidden, a half of a wide character).
size_t EncodeAttributeRuns(const CellAttr* attrs, int32_t cols, uint16_t* out, bool& flagged) {
  size_t n = 0;
  uint32_t flags = 0;
  for (int32_t cell = 0; cell < cols;) {
    const CellAttr attr = attrs[cell];
    int32_t run = 1;
    while (cell + run < cols && run < static_cast<int32_t>(kMaxRun) && attrs[cell + run] == attr) ++run;
    flags |= attr.flags;
    if (out) PutAttributeRun(out + n, attr, run);
    n += 4;
    cell += run;
  }
  flagged = (flags & kTextFlags) != 0;
  return n;
}

// ---- the text of a row without flagged cells ------------------------------
//
// Such a row's text is its characters with a code before each one from 1 to
// 8 and runs of four or more folded. Which cells need a code is found from
// bit masks of the whole row, sixteen cells a step, and the stretches
// between them are copied whole.

constexpr int32_t kBlockCells = 16;
// The words of a mask of the widest row, and one more that stays clear, so
// that a cell's next cells can always be looked at.
constexpr int32_t kMaskWords = (kMaxCols + 63) / 64 + 1;

// Bit i of `equalNext` is set when cell i holds the same character as cell
// i + 1, bit i of `literal` when cell i holds one from 1 to 8.
struct TextMasks {
  uint64_t equalNext[kMaskWords];
  uint64_t literal[kMaskWords];
};

constexpr bool IsLiteral(char16_t c) { return static_cast<uint16_t>(c - 1) < 8; }

// The bits of the sixteen cells from c[0] on; c[16] is read too.
void BlockBits(const char16_t* c, uint32_t& equalNext, uint32_t& literal) {
  vectors::SixteenUnitMasks(c, 1, 8, equalNext, literal);
}

// Copies the sixteen characters from c[0] on.
void CopyBlock(const char16_t* c, uint16_t* out) { std::memcpy(out, c, kBlockCells * sizeof(uint16_t)); }

// Stores sixteen bits of a mask: those of the cells from `block` (a
// multiple of sixteen) on.
void PutBlockBits(uint64_t* mask, int32_t block, uint32_t bits) {
  const auto half = static_cast<uint16_t>(bits);
  std::memcpy(reinterpret_cast<uint8_t*>(mask) + block / 8, &half, sizeof half);
}

// The masks of a row of `cols` cells (at most kMaxCols), sixteen cells a
// step, the characters copied to `out` on the way (the text of a row that
// needs no code); the word after the row's last is clear.
void FindTextMasks(const char16_t* chars, int32_t cols, TextMasks& masks, uint16_t* out) {
  const int32_t lastWord = (cols - 1) / 64;
  for (int32_t word = lastWord; word <= lastWord + 1; ++word) masks.equalNext[word] = masks.literal[word] = 0;
  uint32_t equalBits = 0;
  uint32_t literalBits = 0;
  int32_t block = 0;
  for (; block + kBlockCells < cols; block += kBlockCells) {
    BlockBits(chars + block, equalBits, literalBits);
    CopyBlock(chars + block, out + block);
    PutBlockBits(masks.equalNext, block, equalBits);
    PutBlockBits(masks.literal, block, literalBits);
  }
  // The last one to sixteen cells.
  if (cols > kBlockCells) {
    // The bits of the block that ends at the last cell but one, moved down
    // to this block's first cell, and the last cell's own; the sixteen cells
    // that end the row are copied whole.
    const int32_t start = cols - 1 - kBlockCells;
    BlockBits(chars + start, equalBits, literalBits);
    CopyBlock(chars + start + 1, out + start + 1);
    equalBits >>= block - start;
    literalBits >>= block - start;
    literalBits |= uint32_t{IsLiteral(chars[cols - 1])} << (cols - 1 - block);
  } else {
    equalBits = literalBits = 0;
    for (int32_t cell = 0; cell < cols; ++cell) {
      equalBits |= uint32_t{cell + 1 < cols && chars[cell] == chars[cell + 1]} << cell;
      literalBits |= uint32_t{IsLiteral(chars[cell])} << cell;
    }
    std::memcpy(out, chars, static_cast<size_t>(cols) * sizeof(uint16_t));
  }
  PutBlockBits(masks.equalNext, block, equalBits);
  PutBlockBits(masks.literal, block, literalBits);
}

// The first set bit from `from` on among `words` words, or `none`.
int32_t NextBit(const uint64_t* mask, int32_t words, int32_t from, int32_t none) {
  int32_t word = from >> 6;
  if (word >= words) return none;
  uint64_t bits = mask[word] & (~uint64_t{0} << (from & 63));
  while (bits == 0) {
    if (++word >= words) return none;
    bits = mask[word];
  }
  return word * 64 + std::countr_zero(bits);
}

// The set bits in a row from `from` on; the mask's last word is clear.
int32_t OnesFrom(const uint64_t* mask, int32_t from) {
  int32_t ones = 0;
  for (;;) {
    const int32_t shift = from & 63;
    // Bits shifted in above the word's end read as ones of the mask, so the
    // count goes on into the next word only when every bit left was set.
    const uint64_t clear = ~mask[from >> 6] >> shift;
    if (clear != 0) return ones + std::countr_zero(clear);
    ones += 64 - shift;
    from += 64 - shift;
  }
}

size_t EncodeUnflaggedCells(const char16_t* chars, int32_t cols, uint16_t* out) {
  if (cols <= 0) return 0;
  TextMasks masks;
  FindTextMasks(chars, cols, masks, out);
  // A run starts where a cell equals the next three; a cell needs a code of
  // its own when it starts a run or is taken literally.
  const int32_t words = (cols + 63) / 64;
  uint64_t runStarts[kMaskWords];
  uint64_t coded[kMaskWords];
  for (int32_t word = 0; word < words; ++word) {
    const uint64_t equal = masks.equalNext[word];
    const uint64_t next = masks.equalNext[word + 1];
    runStarts[word] = equal & ((equal >> 1) | (next << 63)) & ((equal >> 2) | (next << 62));
    coded[word] = runStarts[word] | masks.literal[word];
  }
  // The characters before the first coded cell are in place already.
  int32_t end = NextBit(coded, words, 0, cols);
  size_t n = static_cast<size_t>(end);
  while (end < cols) {
    const uint64_t bit = uint64_t{1} << (end & 63);
    if (masks.literal[end >> 6] & bit) out[n++] = kCodeLiteral;
    out[n++] = chars[end];
    int32_t cell = end + 1;
    if (runStarts[end >> 6] & bit) {
      const int32_t run = std::min(OnesFrom(masks.equalNext, end) + 1, static_cast<int32_t>(kMaxRun));
      out[n++] = kCodeRepeat;
      out[n++] = static_cast<uint16_t>(run);
      cell = end + run;
    }
    end = NextBit(coded, words, cell, cols);
    std::memcpy(out + n, chars + cell, static_cast<size_t>(end - cell) * sizeof(uint16_t));
    n += static_cast<size_t>(end - cell);
  }
  return n;
}

// The run of four or more that ends a row (the blanks after short text,
// most often) is set apart: the masks cover only the cells before it (the
// `text` the caller found, or all when none ends the row), and it is the
// one fold the walk would have made of it, the cell before it being
// another character.
size_t EncodeUnflaggedText(const char16_t* chars, int32_t cols, int32_t text, uint16_t* out) {
  if (cols <= 0) return 0;
  if (text == kTextNotFound) {
    text = static_cast<int32_t>(vectors::TrailingRunStart(chars, static_cast<size_t>(cols)));
    if (cols - text < 4) text = cols;
  }
  size_t n = EncodeUnflaggedCells(chars, text, out);
  if (text == cols) return n;
  const char16_t repeated = chars[cols - 1];
  if (IsLiteral(repeated)) out[n++] = kCodeLiteral;
  out[n++] = repeated;
  out[n++] = kCodeRepeat;
  out[n++] = static_cast<uint16_t>(cols - text);
  return n;
}

}  // namespace

size_t EncodeLine(const char16_t* chars, const CellAttr* attrs, int32_t cols, uint8_t lineAttr, bool keepAttrs,
                  uint16_t* out) {
  return EncodeRow(chars, attrs, cols, lineAttr, keepAttrs, out);
}

// Kept out of line, so that the call of a plain row stays a small one.
[[gnu::noinline]] size_t EncodeCodedLine(const char16_t* chars, const CellAttr* attrs, int32_t cols, uint8_t lineAttr,
                                         bool keepAttrs, bool oneAttribute, uint16_t* out, int32_t foldedText) {
  size_t n = 1;
  out[n++] = kRecordMark;
  out[n++] = RecordFlags(lineAttr, keepAttrs);
  // A row in one attribute (the most common) has one run. Other rows' runs
  // go after the text: they are made first, at the end of the room, and
  // moved into place once the text's length is known; the same walk tells
  // whether the text needs them.
  uint16_t* runs = out + MaxRecordWords(cols) - 4 * static_cast<size_t>(std::max(cols, 0));
  bool flagged = oneAttribute && (attrs[0].flags & kTextFlags) != 0;
  const size_t runWords = oneAttribute ? 0 : EncodeAttributeRuns(attrs, cols, keepAttrs ? runs : nullptr, flagged);
  if (!flagged) {
    n += EncodeUnflaggedText(chars, cols, foldedText, out + n);
  } else {
    for (int32_t cell = 0; cell < cols;) {
      if (const uint16_t code = FlagCode(attrs[cell].flags)) out[n++] = code;
      const char16_t stored = StoredChar(chars, attrs, cell);
      if (stored >= 1 && stored <= 8) out[n++] = kCodeLiteral;
      out[n++] = stored;
      const int32_t run = RunLength(chars, attrs, cols, cell, stored);
      if (run >= 4) {
        out[n++] = kCodeRepeat;
        out[n++] = static_cast<uint16_t>(run);
        cell += run;
      } else {
        ++cell;
      }
    }
  }
  out[n++] = kCodeEndOfText;
  if (keepAttrs) {
    out[n++] = kCodeAttributes;
    if (oneAttribute) {
      PutAttributeRun(out + n, attrs[0], cols);
      n += 4;
    } else {
      std::memmove(out + n, runs, runWords * sizeof(uint16_t));
      n += runWords;
    }
  }
  const uint16_t length = static_cast<uint16_t>((n + 1) * 2);
  out[0] = length;
  out[n++] = length;
  return n;
}

void DecodeLine(std::span<const uint16_t> record, char16_t* chars, CellAttr* attrs, int32_t count) {
  if (count <= 0) return;
  std::fill(attrs, attrs + count, kHistoryTextAttr);
  if (!IsRecordFrame(record)) {
    std::fill(chars, chars + count, u' ');
    return;
  }
  const size_t end = record.size() - 1;
  size_t at = 3;
  int32_t cell = 0;
  char16_t last = u' ';
  uint32_t pendingFlags = 0;
  auto put = [&](char16_t c) {
    if (cell < count) {
      chars[cell] = c;
      attrs[cell].flags |= pendingFlags;
      ++cell;
    }
    pendingFlags = 0;
    last = c;
  };
  while (at < end) {
    const uint16_t word = record[at++];
    if (word == kCodeEndOfText) break;
    if (word == kCodeDoubleWidth || word == kCodeContinuation || word == kCodeRightHalf) {
      pendingFlags |= FlagsOfCode(word);
    } else if (word == kCodeLiteral || word == kCodeAttributes || word == kCodeLiteralOther) {
      if (at < end) put(record[at++]);
    } else if (word == kCodeRepeat) {
      const int32_t more = at < end ? record[at++] - 1 : 0;
      for (int32_t i = 0; i < more && cell < count; ++i) put(last);
    } else {
      put(word);
    }
  }
  std::fill(chars + cell, chars + count, u' ');

  if (LineFlags(record) & kLineNoAttributes) return;
  CellAttr runAttr = kBlankAttr;
  cell = 0;
  if (at < end && record[at] == kCodeAttributes) {
    for (++at; at + 4 <= end && cell < count; at += 4) {
      runAttr = {static_cast<uint32_t>(record[at]) | (static_cast<uint32_t>(record[at + 1]) << 16),
                 static_cast<uint8_t>(record[at + 2] & 0xFF), static_cast<uint8_t>(record[at + 2] >> 8)};
      const int32_t cells = std::min<int32_t>(record[at + 3], count - cell);
      std::fill(attrs + cell, attrs + cell + cells, runAttr);
      cell += cells;
    }
  }
  std::fill(attrs + cell, attrs + count, runAttr);
}

bool IsRecordFrame(std::span<const uint16_t> record) {
  const size_t bytes = record.size() * 2;
  return bytes >= kMinRecordBytes && record[0] == bytes && record[1] == kRecordMark && record.back() == bytes;
}

}  // namespace ql::history
