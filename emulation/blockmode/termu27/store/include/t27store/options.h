// How the T27 module wants its store to behave: the record it hands the
// store when it configures it. The defaults are the T27's values; the last
// four options are this build's own.
#pragma once

#include <cstdint>

#include "api/cellattr.h"

namespace ql::t27 {

struct BlockStoreOptions {
  // 3: the T27's delimited read-back.
  int32_t readFormat = 3;
  // What a written character replaces besides the character: attribute
  // cells.
  uint8_t entryMode = 2;
  // 1: attribute propagation recolours only the row it starts in.
  int32_t scrollFillMode = 1;
  int32_t windowCount = 2;
  // Set while a print of the window runs.
  uint8_t printing = 0;
  uint8_t reservedFlag = 1;
  // The wrap kinds the cursor operations use when their caller passes 0.
  int32_t rightWrapKind = 2;
  int32_t downWrapKind = 2;
  // Writes of the window start at the buffer address rather than the
  // cursor, and a character typed into a protected cell is refused.
  bool hostUsesBufferAddress = true;
  // A field's first data position is the cell after its attribute cell.
  bool skipAttributeCell = true;
  bool keepFieldStartOnDelete = false;
  // Field searches go by the field list.
  bool fieldsFromList = true;
  // No implicit fields when a page is cleared.
  uint8_t defaultFields = 0;
  // The attribute bits that make the cell after a field start carry the
  // field's attribute itself.
  CellAttr fieldMask{128, 0, 15};
  bool dropFieldsOnLineMoves = true;
  // Next and previous field wrap round within the page.
  bool tabWrapsInPage = true;
  // A full field moves the cursor on to the next unprotected field.
  bool autoSkip = true;
  uint8_t reservedByte = 0;
  char16_t padChar = u' ';
  bool trimTrailingBlanks = true;
  bool rowSeparators = false;
  bool colourMapping = false;
  // Every character appended to the transmit buffer goes through the
  // module's output table (the TD830-NDL personality).
  bool translateReadBack = false;
  // A LINC header field is hidden when the field after it is defined.
  bool suppressLincHeader = false;
  // An attribute cell shows in the colour it starts, and a field that
  // changes no colour ends the running colour one cell later; off, the
  // cells show in the default attribute.
  bool colourAttributeCells = false;
  // The store pushes no attribute runs and no repaints of a window to the
  // display.
  bool displayFrozen = false;
  // The module's value; the store does not read it.
  int32_t statusValue = 0;
};

}  // namespace ql::t27
