// The display refresh: the current partition's viewport drawn from the
// presentation space, row by row, with each cell's display attribute (its
// field's, then its own character attributes) and its display character;
// and the display's trace and momentary status indication.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "emulbase/emulsession.h"
#include "term3270/displaycell.h"
#include "term3270/em3270.h"
#include "term3270/wideplainrun.h"
#include "text/utf16.h"

namespace ql::ibm3270 {

namespace {

// A character attribute or field with this set shows graphic-escape
// characters.
constexpr uint8_t kCharSetGraphics = 0xF1;
// Shift-out and shift-in shown while the shift codes are shown.
constexpr char16_t kShownShiftOut = 0xE2F4;
constexpr char16_t kShownShiftIn = 0xE2F5;

// Plain cells are taken this many at a time where the wide writer is not.
constexpr int32_t kBlockCells = 8;
static_assert(DisplayBuffers::kRedrawCells >= DisplayBuffers::kScreenCells + std::max(kBlockCells, kWidePlainCells));

// How many of the block of cells from cells on are plain with single-byte
// codes before the first that is not: the whole block in one test.
int32_t PlainCellsOfBlock(const uint16_t* cells) {
#if defined(__SSE2__)
  const __m128i notPlain = _mm_set1_epi32(static_cast<int32_t>(kNotPlainCell));
  const __m128i zero = _mm_setzero_si128();
  const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells));
  const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + 2 * (kBlockCells / 2)));
  // All ones for each plain cell, two mask bits a cell once packed.
  const __m128i plain = _mm_packs_epi32(_mm_cmpeq_epi32(_mm_and_si128(first, notPlain), zero),
                                        _mm_cmpeq_epi32(_mm_and_si128(second, notPlain), zero));
  const auto mask = static_cast<uint32_t>(_mm_movemask_epi8(plain));
  return mask == 0xFFFF ? kBlockCells : __builtin_ctz(~mask) / 2;
#else
  int32_t plain = 0;
  for (; plain < kBlockCells; ++plain) {
    uint32_t word;
    std::memcpy(&word, cells + 2 * plain, sizeof word);
    if (word & kNotPlainCell) break;
  }
  return plain;
#endif
}

// A cell attribute as one word, flags low and colours above as in memory.
// The redraw keeps the attribute of its run in this form: a packed record
// held in a local is stored and read back by its parts, and a read of what
// narrower stores have just written waits for them.
uint64_t AttrWord(const CellAttr& attribute) {
  return uint64_t{attribute.flags} | uint64_t{attribute.colour1} << 32 | uint64_t{attribute.colour2} << 40;
}

CellAttr AttrOfWord(uint64_t word) {
  return CellAttr{static_cast<uint32_t>(word), static_cast<uint8_t>(word >> 32), static_cast<uint8_t>(word >> 40)};
}

// A block's attributes, each the run's, made once a run and stored whole
// for each block. With vector registers the pattern is made in them by
// shifts of the attribute, never through memory (a load of what several
// narrower stores had just written would wait for them to be joined).
class BlockAttributes {
 public:
  void Fill(uint64_t word) {
    static_assert(kBlockCells * sizeof(CellAttr) == 48 && sizeof(CellAttr) == 6);
#if defined(__SSE2__)
    const __m128i one = _mm_cvtsi64_si128(static_cast<int64_t>(word));
    // Bytes 0-15: cells 0, 1 and the first four bytes of cell 2.
    first_ = _mm_or_si128(_mm_or_si128(one, _mm_slli_si128(one, 6)), _mm_slli_si128(one, 12));
    // Each next sixteen bytes go on where the last left off, four bytes
    // on in the pattern: bytes 16-31 end cell 2, hold cells 3 and 4 and
    // start cell 5; bytes 32-47 end cell 5 and hold cells 6 and 7.
    const __m128i afterFirst = _mm_srli_si128(first_, 4);
    second_ = _mm_or_si128(afterFirst, _mm_slli_si128(afterFirst, 12));
    const __m128i afterSecond = _mm_srli_si128(second_, 4);
    third_ = _mm_or_si128(afterSecond, _mm_slli_si128(afterSecond, 12));
#else
    cells_.fill(AttrOfWord(word));
#endif
  }
  void Store(CellAttr* to) const {
#if defined(__SSE2__)
    auto* const words = reinterpret_cast<__m128i*>(to);
    _mm_storeu_si128(words, first_);
    _mm_storeu_si128(words + 1, second_);
    _mm_storeu_si128(words + 2, third_);
#else
    std::memcpy(to, cells_.data(), sizeof cells_);
#endif
  }

 private:
#if defined(__SSE2__)
  __m128i first_{};
  __m128i second_{};
  __m128i third_{};
#else
  std::array<CellAttr, kBlockCells> cells_{};
#endif
};

// Whether the whole block of cells from cells on is plain with single-byte
// codes.
bool BlockIsPlain(const uint16_t* cells) {
#if defined(__SSE2__)
  const __m128i either = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(cells)),
                                      _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + 2 * (kBlockCells / 2))));
  const __m128i plain = _mm_cmpeq_epi32(_mm_and_si128(either, _mm_set1_epi32(static_cast<int32_t>(kNotPlainCell))),
                                        _mm_setzero_si128());
  return _mm_movemask_epi8(plain) == 0xFFFF;
#else
  return PlainCellsOfBlock(cells) == kBlockCells;
#endif
}

}  // namespace

void Em3270::RefreshDisplay(bool force) {
  Partition* partition = CurrentPartition();
  if (!ScreenDirty() && !force && partition) {
    WriteTrace("\n\n< Display Exited >\n");
    return;
  }
  if (partition) {
    // Which cells hold halves of double-byte characters follows the data.
    if (DoubleByteActive()) MarkDoubleByte(-1);
    RedrawRows(*partition, 0, partition->viewportRows);
  }
  screenDirty_ = false;
  ClearScreenChanged();
}

// The field a row starting at start lies in, found from the field that the
// rows before left next when that is the first at or after start, else
// searched for.
int32_t Em3270::FieldContainingAfter(const std::vector<FieldRecord>& fields, int32_t next, int32_t start) const {
  const auto size = static_cast<int32_t>(fields.size());
  const bool lowerBound = next >= 0 && next <= size && (next == size || fields[next].address >= start) &&
                          (next == 0 || fields[next - 1].address < start);
  if (!lowerBound || size == 0) return FieldContaining(start);
  const int32_t after = next < size && fields[next].address == start ? next + 1 : next;
  return after == 0 ? size - 1 : after - 1;
}

void Em3270::RedrawRange(int32_t address, int32_t length) {
  Partition* partition = CurrentPartition();
  const int32_t count = PositionCount();
  if (!partition || partition->columns <= 0 || address < 0 || address >= count || length <= 0) return;
  if (DoubleByteActive()) MarkDoubleByte(-1);
  const auto redrawPartitionRows = [&](int32_t first, int32_t last) {
    const int32_t from = std::max(first - partition->viewportTop, 0);
    const int32_t to = last - partition->viewportTop;
    if (to >= from) RedrawRows(*partition, from, to - from + 1);
  };
  const int32_t end = address + std::min(length, count) - 1;
  const int32_t columns = partition->columns;
  if (end >= count) {
    redrawPartitionRows(0, (end - count) / columns);
    redrawPartitionRows(address / columns, (count - 1) / columns);
  } else {
    redrawPartitionRows(address / columns, end / columns);
  }
}

void Em3270::RedrawCursorField() {
  const int32_t cursor = CursorAddress();
  if (const auto field = FieldAt(cursor)) {
    RedrawRange(field->dataStart, field->length);
  } else {
    RedrawRange(cursor, 1);
  }
}

void Em3270::RedrawPartition(Partition& partition) {
  if (&partition == CurrentPartition()) RedrawRows(partition, 0, partition.viewportRows);
}

void Em3270::RedrawRows(const Partition& partition, int32_t firstRow, int32_t rows) {
  if (!HasWorkBuffers() || partition.columns <= 0) return;
  const int32_t screenRows = ScreenRows();
  const int32_t screenColumns = ScreenColumns();
  const int32_t width = std::min({partition.viewportColumns, partition.columns - partition.viewportLeft,
                                  screenColumns - partition.originColumn});
  const int32_t lastRow = std::min({firstRow + rows, partition.viewportRows, partition.rows - partition.viewportTop,
                                    screenRows - partition.originRow});
  if (width <= 0 || lastRow <= firstRow) return;
  // A change of code page or map shows at the next redraw.
  const DisplayCharacterTable::Table& shown = shownCodes_.For(Tables(), TablesGeneration(), StandardMap());
  const bool doubleByte = DoubleByteActive();
  const bool charAttrs = partition.HasCharAttrStore();
  // Cells that show their character in their field's attribute, as most do.
  const bool plainCells = !doubleByte && !charAttrs;
  const bool wideRuns = plainCells && WidePlainRunsAvailable();
  // A block's worth of the attribute of the run being written, copied as
  // a whole for each plain block.
  BlockAttributes blockAttrs;
  uint64_t blockWord = 0;
  const uint64_t noField = AttrWord(FieldDisplayAttribute(nullptr));
  // Rows as wide as the screen go out as one region.
  const bool wholeRows = partition.originColumn == 0 && width == screenColumns;
  char16_t* const rowsChars = buffers_.RedrawChars() + 1;
  CellAttr* const rowsAttrs = buffers_.RedrawAttrs() + 1;
  uint8_t* const rowsMarks = buffers_.RedrawMarks() + 1;
  // Whole rows that follow one another in the cells as in the redraw
  // buffers are read as one line of cells: a run of plain cells goes on
  // over a row's end unless its field would be composed anew there.
  const bool joinedRows = plainCells && wholeRows && width == partition.columns;
  int32_t pendingFirstRow = -1;
  // The index of the field the next attribute cell is expected to hold.
  int32_t nextField = -1;
  const FieldRecord* const fields = partition.fields.data();
  const auto fieldCount = static_cast<int32_t>(partition.fields.size());
  ResetLineCarry();
  for (int32_t row = firstRow; row < lastRow;) {
    const int32_t start = (partition.viewportTop + row) * partition.columns + partition.viewportLeft;
    // The field the row starts in; one starting in its first cell takes
    // over there.
    const int32_t index = FieldContainingAfter(partition.fields, nextField, start);
    const FieldRecord* field = index >= 0 ? &fields[index] : nullptr;
    const FieldRecord* runField = field && field->address != start ? field : nullptr;
    uint64_t fieldWord = runField ? AttrWord(FieldDisplayAttribute(runField)) : noField;
    // Whether the run's attribute carries on over a row's end.
    bool fixedAttr = DisplayAttributeIsFixed(runField);
    // The field list is in address order: the next attribute the row meets
    // is normally the next field's.
    nextField = field && field->address == start ? index : index + 1;
    const uint16_t* const cells = &partition.cells[2 * static_cast<size_t>(start)];
    const size_t offset = wholeRows ? static_cast<size_t>(row - firstRow) * width : 0;
    char16_t* characters = rowsChars + offset;
    CellAttr* attributes = rowsAttrs + offset;
    uint8_t* marks = rowsMarks + offset;
    // A row that starts on the right half of a double-byte character is
    // written from that character's left half, in the cell before it.
    if (doubleByte && start > 0 && partition.markers[start] == kSecondHalf) {
      characters[-1] = partition.Character(start - 1);
      attributes[-1] = DisplayCell(ApplyCharAttr(start - 1, AttrOfWord(fieldWord)));
      marks[-1] = kFirstHalf;
    }
    // The cells this pass of the row loop may take: the row, or the rows
    // joined from it to the last.
    const int32_t span = joinedRows ? (lastRow - row) * width : width;
    // Blocks are read from the partition's cells up to their end and
    // written to the redraw buffers up to theirs, past the run's end too:
    // what lies past it is written by the next run or row, or not at all.
    const int32_t blockEnd = std::min(partition.Capacity() - start,
                                      static_cast<int32_t>(DisplayBuffers::kRedrawCells - 1 - offset));
    int32_t column = 0;
    // The end of the row the column is in, kept up for the runs that stop
    // there.
    int32_t rowEnd = width;
    for (; column < span; ++column) {
      if (plainCells) {
        // A run of cells in the field's attribute: whole plain blocks with
        // their attributes copied at once, then cell by cell, character and
        // attribute in one pass, the attribute member by member so that it
        // is kept in registers. A field composed anew at a row's start
        // ends its run at the row's end, and the row loop starts the next.
        if (!fixedAttr) {
          while (rowEnd <= column) rowEnd += width;
          if (column > 0 && column == rowEnd - width) break;
        }
        const int32_t runEnd = fixedAttr ? span : rowEnd;
        // What the cell shows of the field's attribute (DisplayCell's rule).
        const uint64_t runWord = fieldWord & ~uint64_t{kShownFieldKinds};
        const auto flags = static_cast<uint32_t>(runWord);
        const auto colour1 = static_cast<uint8_t>(runWord >> 32);
        const auto colour2 = static_cast<uint8_t>(runWord >> 40);
        // The wide writer takes what it can; the blocks of eight go on
        // from there unless it met a cell that is not plain.
        bool stopped = false;
        if (wideRuns) {
          column = WritePlainRunWide(cells, shown.data(), runWord, characters, attributes, column, runEnd, blockEnd,
                                     stopped);
        }
        if (!stopped && runWord != blockWord && column < runEnd && column + kBlockCells <= blockEnd) {
          blockWord = runWord;
          blockAttrs.Fill(runWord);
        }
        while (!stopped && column < runEnd && column + kBlockCells <= blockEnd) {
          const uint16_t* const block = cells + 2 * column;
          if (BlockIsPlain(block)) {
            for (int32_t k = 0; k < kBlockCells; ++k) characters[column + k] = shown[block[2 * k + 1]];
            blockAttrs.Store(attributes + column);
            column += kBlockCells;
            continue;
          }
          // The whole block is written as plain, each code read within the
          // table: the cells from the one that is not on are written again
          // from there, by the loop below, the next run or the next row.
          for (int32_t k = 0; k < kBlockCells; ++k) characters[column + k] = shown[block[2 * k + 1] & 0xFF];
          blockAttrs.Store(attributes + column);
          column += PlainCellsOfBlock(block);
          break;
        }
        column = std::min(column, runEnd);
        for (; column < runEnd; ++column) {
          const uint16_t* const cell = cells + 2 * column;
          if (cell[0] & kCellOwnDisplay) break;
          const uint16_t code = cell[1];
          characters[column] = code < shown.size() ? shown[code] : StandardMap().Map(DisplayCharacterOf(code));
          CellAttr& out = attributes[column];
          out.flags = flags;
          out.colour1 = colour1;
          out.colour2 = colour2;
        }
        if (column == runEnd) break;
      }
      const uint16_t word0 = cells[2 * column];
      const uint16_t code = cells[2 * column + 1];
      const int32_t position = start + column;
      if (doubleByte) marks[column] = partition.markers[position];
      if (word0 & kCellFieldAttribute) {
        const bool listed = nextField >= 0 && nextField < fieldCount && fields[nextField].address == position;
        if (!listed) nextField = FieldIndex(position);
        runField = nextField >= 0 ? &fields[nextField++] : nullptr;
        const CellAttr composed = FieldDisplayAttribute(runField, fixedAttr);
        uint32_t carried = composed.flags;
        attributes[column] = DisplayCell(AttributeCellDisplay(carried));
        fieldWord = (AttrWord(composed) & ~uint64_t{0xFFFFFFFF}) | carried;
        characters[column] = u' ';
        continue;
      }
      CellAttr attribute = charAttrs ? ApplyCharAttr(position, AttrOfWord(fieldWord)) : AttrOfWord(fieldWord);
      const bool graphics = (word0 & kCellGraphicEscape) ||
                            (charAttrs && partition.charAttrs[position].characterSet == kCharSetGraphics);
      if (doubleByte && marks[column] != kSingleByte) {
        characters[column] = code;
      } else if (doubleByte && (code == kOrderShiftOut || code == kOrderShiftIn)) {
        characters[column] = code == kOrderShiftOut ? kShownShiftOut : kShownShiftIn;
        if (!showShiftCodes_) attribute.flags |= kCellHidden;
      } else if (graphics) {
        characters[column] = GraphicsMap().Map(code & 0xFF);
      } else {
        characters[column] = code < shown.size() ? shown[code] : StandardMap().Map(DisplayCharacterOf(code));
      }
      attributes[column] = DisplayCell(attribute);
    }
    const int32_t displayRow = partition.originRow + row;
    if (!wholeRows) {
      WriteCellRun(displayRow, partition.originColumn, displayRow, partition.originColumn + width - 1, characters,
                   attributes, doubleByte ? marks : nullptr);
    } else if (pendingFirstRow < 0) {
      pendingFirstRow = displayRow;
    }
    // A joined pass took the rows its columns reached; the next starts
    // afresh with the row it stopped at.
    row += joinedRows ? std::max(column / width, 1) : 1;
  }
  if (wholeRows) {
    WriteCellRun(pendingFirstRow, 0, partition.originRow + lastRow - 1, width - 1, rowsChars, rowsAttrs,
                 doubleByte ? rowsMarks : nullptr);
  }
}

void Em3270::ShowMomentaryStatus(int32_t) { UpdateStatusLine(); }

}  // namespace ql::ibm3270
