#include "display/historyrecord.h"

#include <algorithm>
#include <cstring>

namespace ql::history {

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

// The attribute runs into `out` (when not null); the words they take, and in
// `flagged` whether a run has a flag that changes the text's encoding
// (hidden, a half of a wide character).
size_t EncodeAttributeRuns(const CellAttr* attrs, int32_t cols, uint16_t* out, bool& flagged) {
  size_t n = 0;
  uint32_t flags = 0;
  // A row in one attribute (the most common) is found by one comparison of
  // the row with itself shifted by a cell.
  const bool uniform =
      cols > 1 && std::memcmp(attrs, attrs + 1, static_cast<size_t>(cols - 1) * sizeof(CellAttr)) == 0;
  for (int32_t cell = 0; cell < cols;) {
    const CellAttr attr = attrs[cell];
    int32_t run = 1;
    if (uniform)
      run = std::min(cols - cell, static_cast<int32_t>(kMaxRun));
    else
      while (cell + run < cols && run < static_cast<int32_t>(kMaxRun) && attrs[cell + run] == attr) ++run;
    flags |= attr.flags;
    if (out) {
      out[n] = static_cast<uint16_t>(attr.flags & 0xFFFF);
      out[n + 1] = static_cast<uint16_t>(attr.flags >> 16);
      out[n + 2] = static_cast<uint16_t>(attr.colour1 | (attr.colour2 << 8));
      out[n + 3] = static_cast<uint16_t>(run);
    }
    n += 4;
    cell += run;
  }
  flagged = (flags & (kCellHidden | kCellRightHalf)) != 0;
  return n;
}

// Whether the cell needs a code of its own: a character taken literally, or
// the start of a run long enough to be folded.
constexpr bool Special(const char16_t* c) {
  return (c[0] >= 1 && c[0] <= 8) || (c[0] == c[1] && c[1] == c[2] && c[2] == c[3]);
}

// The first cell from `cell` on that needs a code of its own, or `cols`.
// Whole groups of cells are tested at a time, without a branch per cell.
int32_t PlainStretchEnd(const char16_t* chars, int32_t cols, int32_t cell) {
  constexpr int32_t kGroup = 16;
  while (cell + kGroup + 3 <= cols) {
    bool any = false;
    for (int32_t i = 0; i < kGroup; ++i) any |= Special(chars + cell + i);
    if (any) break;
    cell += kGroup;
  }
  for (; cell + 3 < cols; ++cell)
    if (Special(chars + cell)) return cell;
  // The last three cells start no foldable run.
  for (; cell < cols; ++cell)
    if (chars[cell] >= 1 && chars[cell] <= 8) return cell;
  return cols;
}

// The text of a row none of whose cells is hidden or half of a wide
// character: the characters alone decide it. Stretches of cells that need
// no code of their own are copied whole.
size_t EncodePlainText(const char16_t* chars, int32_t cols, uint16_t* out) {
  size_t n = 0;
  for (int32_t cell = 0; cell < cols;) {
    const int32_t end = PlainStretchEnd(chars, cols, cell);
    std::memcpy(out + n, chars + cell, static_cast<size_t>(end - cell) * sizeof(uint16_t));
    n += static_cast<size_t>(end - cell);
    cell = end;
    if (cell == cols) break;
    const char16_t c = chars[cell];
    if (c >= 1 && c <= 8) out[n++] = kCodeLiteral;
    out[n++] = c;
    int32_t run = 1;
    while (cell + run < cols && run < static_cast<int32_t>(kMaxRun) && chars[cell + run] == c) ++run;
    if (run >= 4) {
      out[n++] = kCodeRepeat;
      out[n++] = static_cast<uint16_t>(run);
      cell += run;
    } else {
      ++cell;
    }
  }
  return n;
}

}  // namespace

size_t EncodeLine(const char16_t* chars, const CellAttr* attrs, int32_t cols, uint8_t lineAttr, bool keepAttrs,
                  uint16_t* out) {
  size_t n = 1;
  out[n++] = kRecordMark;
  out[n++] = static_cast<uint8_t>((lineAttr & ~kLineNoAttributes) | (keepAttrs ? 0 : kLineNoAttributes));
  // The attribute runs go after the text: they are made first, at the end of
  // the room, and moved into place once the text's length is known. One walk
  // of the attributes also tells whether the text needs them.
  const size_t room = MaxRecordWords(cols);
  uint16_t* runs = out + room - 4 * static_cast<size_t>(std::max(cols, 0));
  bool flagged = false;
  const size_t runWords = EncodeAttributeRuns(attrs, cols, keepAttrs ? runs : nullptr, flagged);
  if (!flagged) {
    n += EncodePlainText(chars, cols, out + n);
    out[n++] = kCodeEndOfText;
    if (keepAttrs) {
      out[n++] = kCodeAttributes;
      std::memmove(out + n, runs, runWords * sizeof(uint16_t));
      n += runWords;
    }
    const uint16_t length = static_cast<uint16_t>((n + 1) * 2);
    out[0] = length;
    out[n++] = length;
    return n;
  }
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
  out[n++] = kCodeEndOfText;
  if (keepAttrs) {
    out[n++] = kCodeAttributes;
    std::memmove(out + n, runs, runWords * sizeof(uint16_t));
    n += runWords;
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
