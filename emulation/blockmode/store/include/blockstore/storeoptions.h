// How one emulation module wants the block-mode store to behave: the record
// it hands the store each time it configures it. The defaults are the
// Tandem 6530's values.
#pragma once

#include <cstdint>
#include <string>

#include "api/cellattr.h"
#include "blockstore/storeswitches.h"

namespace ql::block {

struct BlockStoreOptions {
  // The read-back family: 0 field by field or unformatted rows, 1 rows with
  // addresses and field codes, 2 the page image with field definitions.
  int32_t readFormat = 0;
  // What a written character replaces besides the character: 2 attribute
  // cells, 4 graphics cells, 8 delimiter cells.
  uint8_t entryMode = 2;
  // 2: rows a scroll brings into view take the attribute of the cell before
  // them; any other value that of their first cell.
  int32_t scrollFillMode = 2;
  // The usable window slots, at most 8.
  int32_t windowCount = 2;
  // Set while the window is being printed.
  uint8_t printing = 0;
  uint8_t reservedFlag = 1;
  // The wrap kinds the cursor operations use when their caller passes 0:
  // right for cursor right and left, character writing and the buffer
  // address; down for the rows those go down or up by, and for cursor up
  // and down.
  int32_t rightWrapKind = 2;
  int32_t downWrapKind = 2;
  // Erasures while host data is interpreted use the buffer address, and a
  // character typed into a protected cell of a formatted window is refused.
  bool hostUsesBufferAddress = true;
  // A field's first data position is the cell after its attribute cell.
  bool skipAttributeCell = true;
  // Deleting a field's first cell keeps the field-start bit in place.
  bool keepFieldStartOnDelete = true;
  // Field searches, deletes and inserts go by the field list; else by the
  // flag bits alone.
  bool fieldsFromList = true;
  // The implicit fields a cleared page gets: 1 a protected field per row, 2
  // one protected field for the page.
  uint8_t defaultFields = 2;
  // The attribute bits that mark a cell carrying its own video attribute
  // inside a field.
  CellAttr fieldMask{2, 0, 15};
  // Inserting or deleting a line drops the fields of the row that leaves the
  // window also outside block mode (in block mode they always go).
  bool dropFieldsOnLineMoves = false;
  // Next and previous field wrap round within the page; else they follow
  // the list and fail at its end.
  bool tabWrapsInPage = true;
  // A written character that leaves the cursor on a protected cell moves it
  // on to the next unprotected field at once; else the next character does,
  // and a failed move sounds the bell.
  bool autoSkip = true;
  // The module's own use (the BULL7800 keeps its insert flag here).
  uint8_t reservedByte = 0;
  // The character a field is right-justified with.
  char16_t padChar = u' ';
  // Read-back drops the trailing spaces of each row.
  bool trimTrailingBlanks = true;
  // Read-back puts CR LF between rows.
  bool rowSeparators = false;
  // The emulation's colour map recomputes the colours of what it maps.
  bool colourMapping = true;
  // A value the emulation keeps here; the store does not read it.
  int32_t statusValue = 0;
  // Text the module gathers for its own trace; the store writes no file.
  std::u16string traceLog;
  // Where this terminal's store differs from the shared design.
  BlockStoreSwitches switches;
};

}  // namespace ql::block
