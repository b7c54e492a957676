// Where one terminal's store behaves otherwise than the shared design: each
// difference is a switch the emulation sets when it configures the store.
// Every switch off (its default) is the Tandem 6530's behaviour.
#pragma once

#include <span>

namespace ql::block {

struct BlockStoreSwitches {
  // A page is the display's rows less the status row after it (the rows of
  // the last text mode set), not the current window's height: the page
  // arithmetic of FillRegion, FillRows and ReadFieldData.
  bool pageFromDisplayRows = false;
  // FillRegion fills memory rows row + (page - 1) x page height, its rows
  // being relative to the page, while it removes the page's fields lying
  // within the rows as given; FillRows finds the page of its start row as
  // start row / display rows + 1; ReadFieldData sends a field's row
  // relative to its page.
  bool pageRelativeRows = false;
  // SetBounds takes the window's own mapping of the default attribute for
  // the current attribute without asking the kernel, and the operations
  // that need the mapped default take the window's own colour map.
  bool ownDefaultAttribute = false;
  // Attribute propagation is not stopped by attribute cells and does not
  // end a free run at highlight cells; a field start followed by a cell carrying field-mask
  // bits keeps the running attribute and takes the field bits of that cell;
  // PutAttributeAt ORs the window's current attribute flags into an
  // attribute with field-mask bits.
  bool wholeAttributeWalk = false;
  // LayoutField marks a field up to the memory's last row, in block mode
  // too.
  bool layoutToMemoryEnd = false;
  // Scrolling kinds: -1 limits ScrollUp to the memory's rows, 0 to the rows
  // in use, 1 raises the rows in use; any other allows no scrolling.
  bool signedScrollKinds = false;
  // Rows copied to the display's history before they are cleared or sized
  // away (CursorDown, ClearScreen, EraseDisplay, a new or resized memory).
  bool historyCopies = true;
  // Fill removes the host's fields in its region after filling, unless it
  // keeps the attributes (outside block mode, and in block mode when it
  // fills more than the unprotected cells).
  bool fillRemovesHostFields = false;
  // EraseField resets the field's attributes only when its fill mode keeps
  // no attributes.
  bool eraseFieldByFillMode = false;
  // InsertChar outside block mode with a kind other than 1 and 2 ends its
  // region at the window's first memory row, not at memory row 0.
  bool insertEndsAtWindowTop = false;
  // WriteChar brackets its display write with modify masks.
  bool writeWithModifyMask = true;
  // Each block the transmit buffer sends is followed by the comms module's
  // end-of-record message.
  bool endOfRecordAfterBlock = false;
  // The graphics characters the terminal shows, in the order of the codes
  // they are read back as ("A" on); empty: the store's own set.
  std::span<const char16_t> graphicsSet;
};

}  // namespace ql::block
