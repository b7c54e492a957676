/*
 * Works out the current partition's viewport cell by cell from its stored characters, fields and
 * markers, draws it over the display, and reports the rows that change. The screen is read before
 * the draw and again after it, so what was shown is compared with what the reference writes
 * through the same cell writer. Both go through the one display, which is left holding the
 * reference's cells; a caller who wants a digest of the original screen must take it first.
 */
#include "referenceredraw.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "term3270/displaycell.h"
#include "text/utf16.h"

namespace ql::ibm3270::test {

namespace {

// The viewport's cells as the reference works them out, a row after
// another, with a cell before the first for a double-byte character that a
// row starts in the middle of.
struct Cells {
  // Index 0 is the extra cell, so row r, column c lies at 1 + r * width + c; with a width of 80,
  // row 1 starts at 81.
  explicit Cells(size_t count) : characters(count + 1), attributes(count + 1), marks(count + 1) {}
  std::vector<char16_t> characters;
  std::vector<CellAttr> attributes;
  std::vector<uint8_t> marks;
};

class ReferenceRedraw {
 public:
  // The partition is dereferenced here, so the display must have a current one.
  explicit ReferenceRedraw(Em3270& display) : display_(display), partition_(*display.CurrentPartition()) {}

  // Writes the viewport's rows through the display's cell writer: rows as
  // wide as the screen in one region, others one by one.
  void Draw() {
    const Partition& p = partition_;
    if (p.columns <= 0) return;
    // The narrowest of the viewport, the partition right of the viewport's left edge, and the
    // screen right of the origin. A viewport of 40 columns at screen column 60 of 80 gives 20.
    // This also keeps DrawRow from running past the end of a partition row.
    width_ = std::min({p.viewportColumns, p.columns - p.viewportLeft, display_.ScreenColumns() - p.originColumn});
    rows_ = std::min({p.viewportRows, p.rows - p.viewportTop, display_.ScreenRows() - p.originRow});
    if (width_ <= 0 || rows_ <= 0) return;
    const bool doubleByte = display_.DoubleByteActive();
    Cells cells(static_cast<size_t>(width_) * rows_);
    display_.ResetLineCarry();
    for (int32_t row = 0; row < rows_; ++row) DrawRow(row, cells, 1 + static_cast<size_t>(row) * width_);
    const bool wholeRows = p.originColumn == 0 && width_ == display_.ScreenColumns();
    if (wholeRows) {
      // The pointers go in one past the extra cell, so index -1 is still valid memory for the
      // first cell. The marks are passed only when double-byte is active.
      display_.WriteCellRun(p.originRow, 0, p.originRow + rows_ - 1, width_ - 1, cells.characters.data() + 1,
                            cells.attributes.data() + 1, doubleByte ? cells.marks.data() + 1 : nullptr);
      return;
    }
    for (int32_t row = 0; row < rows_; ++row) {
      // A row of its own, with the cell before it (which only a row that
      // starts on a second half has of its own).
      const size_t at = 1 + static_cast<size_t>(row) * width_;
      Cells own(static_cast<size_t>(width_));
      // Copying width + 1 cells from at - 1 puts the preceding cell in slot 0, the same layout as
      // the full array.
      std::copy_n(cells.characters.begin() + at - 1, width_ + 1, own.characters.begin());
      std::copy_n(cells.attributes.begin() + at - 1, width_ + 1, own.attributes.begin());
      std::copy_n(cells.marks.begin() + at - 1, width_ + 1, own.marks.begin());
      const int32_t displayRow = p.originRow + row;
      display_.WriteCellRun(displayRow, p.originColumn, displayRow, p.originColumn + width_ - 1,
                            own.characters.data() + 1, own.attributes.data() + 1,
                            doubleByte ? own.marks.data() + 1 : nullptr);
    }
  }

 private:
  // The row's cells from `at` on in cells.
  void DrawRow(int32_t row, Cells& cells, size_t at) {
    const Partition& p = partition_;
    const bool doubleByte = display_.DoubleByteActive();
    const bool charAttrs = p.HasCharAttrStore();
    // A position in the partition, not on the screen: with 40 columns, viewportTop 2 and
    // viewportLeft 5, row 1 starts at 3 * 40 + 5 = 125.
    const int32_t start = (p.viewportTop + row) * p.columns + p.viewportLeft;
    const int32_t index = display_.FieldContaining(start);
    const FieldRecord* field = index >= 0 ? &p.fields[index] : nullptr;
    // A field starting at the row's first cell takes over there.
    if (field && field->address == start) field = nullptr;
    // The attribute in force as the row begins; the loop replaces it at each field attribute cell.
    CellAttr fieldAttr = display_.FieldDisplayAttribute(field);
    // A row that starts on the right half of a double-byte character is
    // written from that character's left half, in the cell before it.
    if (doubleByte && start > 0 && p.markers[start] == kSecondHalf) {
      cells.characters[at - 1] = p.Character(start - 1);
      cells.attributes[at - 1] = DisplayCell(display_.ApplyCharAttr(start - 1, fieldAttr));
      cells.marks[at - 1] = kFirstHalf;
    }
    for (int32_t column = 0; column < width_; ++column) {
      const int32_t position = start + column;
      const uint16_t word0 = p.Word0(position);
      const uint16_t code = p.Character(position);
      const size_t cell = at + column;
      cells.marks[cell] = doubleByte ? p.markers[position] : kSingleByte;
      // An attribute cell shows as a blank and changes the attribute for the cells after it.
      if (word0 & kCellFieldAttribute) {
        const int32_t own = display_.FieldIndex(position);
        bool fixed = false;
        const CellAttr composed = display_.FieldDisplayAttribute(own >= 0 ? &p.fields[own] : nullptr, fixed);
        // Passed to AttributeCellDisplay as a variable and read back below, so that a change the
        // call makes to the flags reaches the field's following cells.
        uint32_t carried = composed.flags;
        cells.attributes[cell] = DisplayCell(display_.AttributeCellDisplay(carried));
        cells.characters[cell] = u' ';
        fieldAttr = composed;
        // The field attribute is kept in its composed form; DisplayCell is applied only to the
        // copy stored for a cell.
        fieldAttr.flags = carried;
        continue;
      }
      // Character attributes go into a copy, so they affect this cell alone and not the rest of
      // the field.
      CellAttr attribute = charAttrs ? display_.ApplyCharAttr(position, fieldAttr) : fieldAttr;
      const bool graphics = (word0 & kCellGraphicEscape) || (charAttrs && p.charAttrs[position].characterSet == kCharSetGraphics);
      char16_t character;
      // The order of the cases matters: halves of a pair keep their code unmapped, even one equal
      // to a shift order, and shift codes are recognised before either character map is tried.
      if (doubleByte && cells.marks[cell] != kSingleByte) {
        character = code;
      } else if (doubleByte && (code == kOrderShiftOut || code == kOrderShiftIn)) {
        character = code == kOrderShiftOut ? kShownShiftOut : kShownShiftIn;
        if (!display_.ShowShiftCodes()) attribute.flags |= kCellHidden;
      } else if (graphics) {
        character = display_.GraphicsMap().Map(code & 0xFF);
      } else {
        character = display_.StandardMap().Map(display_.DisplayCharacterOf(code));
      }
      cells.characters[cell] = character;
      cells.attributes[cell] = DisplayCell(attribute);
    }
  }

  Em3270& display_;
  const Partition& partition_;
  // Set by Draw before it calls DrawRow, which relies on the width.
  int32_t width_ = 0;
  int32_t rows_ = 0;
};

// The screen's cells, a row a string and its attributes.
struct ScreenCells {
  std::vector<std::u16string> rows;
  std::vector<std::vector<CellAttr>> attributes;
};

ScreenCells Read(const ql::testing::EmulationHarness& harness, int32_t rows, int32_t columns) {
  ScreenCells screen;
  for (int32_t row = 0; row < rows; ++row) {
    std::u16string text;
    std::vector<CellAttr> attributes;
    for (int32_t column = 0; column < columns; ++column) {
      text += harness.Char(row, column);
      attributes.push_back(harness.Attr(row, column));
    }
    screen.rows.push_back(std::move(text));
    screen.attributes.push_back(std::move(attributes));
  }
  return screen;
}

// Control characters, nulls among them, become dots one for one, so the two printed rows stay
// aligned by column.
std::string Shown(const std::u16string& row) {
  std::u16string text = row;
  for (char16_t& c : text) c = c < 0x20 ? u'.' : c;
  return Utf16ToUtf8(text);
}

std::string CellText(char16_t character, const CellAttr& attribute) {
  char text[80];
  std::snprintf(text, sizeof text, "U+%04X {0x%X, %u, %u}", static_cast<unsigned>(character),
                static_cast<unsigned>(attribute.flags), attribute.colour1, attribute.colour2);
  return text;
}

}  // namespace

// An empty result means that no cell differs, or that there is no current partition to draw.
std::string DifferencesFromReferenceRedraw(Em3270& display, const ql::testing::EmulationHarness& harness) {
  if (!display.CurrentPartition()) return "";
  const int32_t rows = display.ScreenRows();
  const int32_t columns = display.ScreenColumns();
  // Must come before the draw, which overwrites these cells; Read returns copies, so they outlast
  // it.
  const ScreenCells redrawn = Read(harness, rows, columns);
  ReferenceRedraw(display).Draw();
  const ScreenCells reference = Read(harness, rows, columns);
  std::string differences;
  for (int32_t row = 0; row < rows; ++row) {
    int32_t differing = 0;
    int32_t first = -1;
    for (int32_t column = 0; column < columns; ++column) {
      // A cell with the right character but another attribute counts as different too.
      if (redrawn.rows[row][column] == reference.rows[row][column] &&
          redrawn.attributes[row][column] == reference.attributes[row][column])
        continue;
      ++differing;
      if (first < 0) first = column;
    }
    // Past this point first is a real column, never -1, so it can index the rows below.
    if (differing == 0) continue;
    differences += "row " + std::to_string(row) + ", " + std::to_string(differing) + " cells differ:\n  redraw    |" +
                   Shown(redrawn.rows[row]) + "|\n  reference |" + Shown(reference.rows[row]) + "|\n  column " +
                   std::to_string(first) + ": " + CellText(redrawn.rows[row][first], redrawn.attributes[row][first]) +
                   " against " + CellText(reference.rows[row][first], reference.attributes[row][first]) + "\n";
  }
  return differences;
}

}  // namespace ql::ibm3270::test
