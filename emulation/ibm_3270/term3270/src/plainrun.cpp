// The plain runs of a redraw: the cells of a field that show their code in
// the field's attribute, which are most of a screen. Their characters come
// from the redraw's table of the 256 single-byte codes and their attribute
// is the run's, written many cells at a time (text/vectorcells.h); a cell
// with a wider code is looked up on its own and the run goes on after it.
#include "emulbase/charmap.h"
#include "term3270/displaycell.h"
#include "term3270/em3270.h"
#include "text/vectorcells.h"

namespace ql::ibm3270 {

static_assert(sizeof(CellAttr) == vectors::kRecordBytes, "a cell's attribute is written as a record of six bytes");

int32_t Em3270::WritePlainRun(const uint16_t* cells, const DisplayCharacterTable::Table& shown, uint64_t runWord,
                              char16_t* characters, CellAttr* attributes, int32_t column, int32_t runEnd) const {
  while (column < runEnd) {
    column += static_cast<int32_t>(vectors::WriteCodeCells(cells + 2 * column, static_cast<size_t>(runEnd - column),
                                                           kCellOwnDisplay, shown.data(), runWord,
                                                           characters + column, attributes + column));
    if (column == runEnd || (cells[2 * column] & kCellOwnDisplay)) break;
    characters[column] = StandardMap().Map(DisplayCharacterOf(cells[2 * column + 1]));
    attributes[column] = AttrOfWord(runWord);
    ++column;
  }
  return column;
}

}  // namespace ql::ibm3270
