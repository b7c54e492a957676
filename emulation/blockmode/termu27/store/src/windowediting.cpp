// The window's fills, erasures, line and character insertion and
// deletion, and row swaps.
#include <algorithm>

#include "blockstore/cellflags.h"
#include "emulbase/emulsession.h"
#include "t27store/memory.h"
#include "t27store/screenbuffer.h"
#include "t27store/window.h"

namespace ql::t27 {
namespace {

// The field EraseDisplay stops at in block mode: protected and never
// merged.
constexpr uint32_t kGuardField = kFieldProtected | kFieldNeverMerged;
// Attribute walks after line moves: from the attribute at the start, to
// the end, stopping at the next field start.
constexpr int32_t kLineWalk = kAttributeFromStart | kWholeWalk | kStopAtField;
// After an insertion in a field: from the cell after its start to the next
// field start.
constexpr int32_t kFieldWalk = kBeginAfterStart | kStopAtField;
// After an insertion in a run: from the cell before, to the end.
constexpr int32_t kRunWalk = kAttributeFromBefore | kWholeWalk | kStopAtField;

}  // namespace

// The fills and erasures of cells end here, apart from ClearMemory. Both corners are memory
// positions and belong to the range. The cells are stored first, then the attribute walk runs over
// the new contents, and the repaint comes last so that it shows both.
void BlockWindow::FillMemory(CellPosition first, CellPosition last, char16_t character, const CellAttr& attribute,
                             int32_t selector) {
  // Protection counts in block mode alone; elsewhere the flag is ignored and the whole range is
  // filled.
  const bool unprotectedOnly = blockMode_ && (selector & kFillUnprotected);
  // Stays at its default for an unprotected fill, which reports no uniform rows.
  UniformRows uniform;
  if (unprotectedOnly)
    memory_->FillUnprotected(first.row, first.column, last.row, last.column, character, attribute, true);
  else
    uniform = memory_->FillRows(first.row, first.column, last.row, last.column, character, attribute,
                                (selector & kFillKeepingAttributes) != 0);
  ApplyAttributesFrom(currentAttribute_, first,
                      (selector & kFillKeepingAttributes) ? kAttributeFromStart : kAttributeFromBefore, true);
  if (unprotectedOnly) memory_->ProtectPageLead(true, page_);
  // The rows the walk may have coloured are not uniform.
  uniform.first = std::max(uniform.first, memory_->FirstRowAWalkLeaves(first.row));
  // Held while draws are: the block's end repaints over it, and the
  // fill's uniform rows need no copy for that.
  Repaint(first.row - memoryTop_, 0, last.row - memoryTop_, Width() - 1, true, uniform);
}

// The rectangle's corners held inside the window, as Repaint holds them:
// a fill never reaches cells it does not show.
void BlockWindow::Fill(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, char16_t character,
                       const CellAttr& attribute, int32_t selector) {
  const auto held = [this](int32_t r, int32_t c) {
    return ToMemory({std::clamp(r, 0, Height() - 1), std::clamp(c, 0, Width() - 1)});
  };
  const CellPosition first = held(row, column);
  const CellPosition last = held(endRow, endColumn);
  // Corners given in reverse order fill nothing.
  if (last < first) return;
  FillMemory(first, last, character, attribute, selector);
}

// The buffer address is used while host input is handled with hostUsesBufferAddress set, and
// whenever writing does not go to the cursor. So the same erase request may start at different
// cells for the host and for the user.
CellPosition BlockWindow::ErasePosition() const {
  const bool host = Session().InputKind() == EmulSession::kInputFromHost;
  if ((screen_->Options().hostUsesBufferAddress && host) || !writeAtCursor_)
    return {pageTop_ + bufferRow_, bufferColumn_ + memoryLeft_};
  // A cursor resting past the last column counts as being on it.
  return ToMemory({cursorRow_, std::min(cursorColumn_, Columns() - 1)});
}

void BlockWindow::EraseWholeField(char16_t character, const CellAttr& attribute) {
  const BlockField* field = FieldAtCursor();
  if (!field) return;
  const CellPosition at = WriteMemoryPosition();
  // For a hidden cell the fill keeps the attributes, so the erased field does not lose its hidden
  // flag to the fill's attribute.
  const int32_t selector = (memory_->AttributeAt(at.row, at.column).flags & kCellHidden)
                               ? kFillUnprotected | kFillKeepingAttributes
                               : kFillUnprotected;
  // kNoAttribute asks for the window's current attribute.
  FillMemory(field->DataStart(Columns(), screen_->Options().skipAttributeCell), field->End(), character,
             attribute == kNoAttribute ? currentAttribute_ : attribute, selector);
}

// Erases from the write position to the field's end, not the cells before it. The selector is
// tested here for keeping attributes, while flags is what FillMemory receives as its selector.
void BlockWindow::EraseField(int32_t selector, char16_t character, const CellAttr& attribute, int32_t flags) {
  const CellPosition at = WriteMemoryPosition();
  const BlockField* field = memory_->Fields().FindAt(page_, at.row, at.column, true);
  if (!field) return;
  // Starting at the field's first cell means the whole field goes, so its attributes are reset as
  // well, before the fill puts in the new ones.
  if (at == field->Start() && !(selector & kFillKeepingAttributes))
    memory_->ResetAttributes(field->startRow, field->startColumn, field->endRow, field->endColumn);
  FillMemory(at, field->End(), character, attribute, flags);
}

void BlockWindow::EraseDisplay(int32_t selector, char16_t character, const CellAttr& attribute, int32_t flags) {
  // The low two bits choose the range: 0 the whole window, 1 from its top to the erase position, 2
  // from that position onward, 3 no erasing at all. The higher bits modify it.
  const int32_t kind = selector & 3;
  if (kind == 3) {
    FollowCursor();
    return;
  }
  const CellPosition at = ErasePosition();
  const CellPosition windowLast{memoryTop_ + Height() - 1, memoryRight_};
  const CellPosition pageLast{pageBottom_, memoryRight_};
  CellPosition first{memoryTop_, memoryLeft_};
  CellPosition last = windowLast;
  if (kind == 1) last = at;
  if (kind == 2) {
    first = at;
    // A page taller than the window is erased to its own end, including rows below the band.
    if (PageTallerThanWindow()) last = pageLast;
    if (blockMode_ && (flags & kEraseToGuardField))
      if (const BlockField* guard = memory_->Fields().FindAtWithFlags(page_, at.row, at.column, kGuardField))
        last = guard->Start();
    // Tested after the guard field, so the field's end wins when both apply. The field is the one
    // at the cursor, which need not be at the erase position.
    if (selector & kEraseToFieldEnd) {
      const CellPosition cursor = ToMemory(Cursor());
      if (const BlockField* field = memory_->Fields().FindAt(page_, cursor.row, cursor.column, true))
        last = field->End();
    }
  }
  if (kind != 1 && (selector & kEraseWholePage)) {
    // A clear of the whole page repaints the whole window below: the band
    // goes to the page's top without moving the display's rows first.
    const bool was = SetWholeRepaintAhead(wholeRepaintAhead_ || kind == 0);
    // Must come before first is set again below, because the scroll changes memoryTop_. A first
    // taken from the erase position is a memory position and stays valid.
    ScrollInPage(-ScrollOffset());
    // Put back to its former value so that the setting covers this scroll alone and a caller's own
    // setting survives.
    SetWholeRepaintAhead(was);
    if (kind == 0) first = {memoryTop_, memoryLeft_};
    last = pageLast;
  }
  // An empty range leaves early, so the cursor is not switched on either.
  if (last < first) return;
  FillMemory(first, last, character, attribute, flags);
  ShowCursor(true);
}

void BlockWindow::EraseLine(int32_t selector, char16_t character, const CellAttr& attribute, int32_t flags) {
  const CellPosition at = ErasePosition();
  switch (selector & 3) {
    case 0:
      // Whole-line ranges run from memory column 0 to the memory's last column, also where the
      // window shows fewer columns.
      FillMemory({at.row, 0}, {at.row, Columns() - 1}, character, attribute, flags);
      break;
    case 1:
      FillMemory({at.row, 0}, at, character, attribute, flags);
      break;
    case 2:
      // In block mode the erase ends with the field rather than the row, so it may run on into
      // rows below.
      if (blockMode_ || (selector & kEraseToFieldEnd))
        EraseField(selector, character, attribute, flags);
      else
        FillMemory(at, {at.row, Columns() - 1}, character, attribute, flags);
      break;
    default:
      break;
  }
}

void BlockWindow::ClearMemory(char16_t character) {
  // Covers the memory's full extent, thus the other pages as well as the one shown. The field list
  // is not changed by this method itself.
  memory_->FillRows(0, 0, memory_->Rows() - 1, Columns() - 1, character, currentAttribute_, false);
  memory_->SetRowsInUse(0);
  RepaintAll();
}

void BlockWindow::InsertLine(int32_t row) {
  const int32_t memoryRow = row + memoryTop_;
  if (!OnPage({memoryRow, 0})) return;
  BlockFieldList& fields = memory_->Fields();
  const bool dropFields = blockMode_ || screen_->Options().dropFieldsOnLineMoves;
  if (dropFields) {
    // The insertion pushes the page's last row out, so fields starting there are removed first,
    // walking back from the page's last field. For a page of rows 0 to 23, those are the ones
    // starting on row 23.
    BlockField* field = fields.Last(page_, false);
    while (field && field->page == page_ && field->startRow == pageBottom_) {
      // Taken before the removal, since the field cannot be asked for its neighbour afterwards.
      BlockField* before = field->PreviousInList();
      fields.Remove(field);
      field = before;
    }
  }
  // A move by Columns() cells is one row down, which keeps the fields in step with the row
  // insertion that follows.
  fields.Move(page_, Columns(), memoryRow, memoryLeft_, memory_->Rows() - 1, memoryRight_, Columns());
  memory_->InsertRow(memoryRow, pageBottom_, u' ', kBlankAttr);
  ApplyAttributesFrom(currentAttribute_, {memoryRow, 0}, kLineWalk, true);
  if (dropFields) RelayoutFields();
  RepaintUnlessFrozen(row, 0, Height() - 1, Width() - 1);
}

// The fields below move up before the page's last row is blanked, so that
// those on the last row are kept.
void BlockWindow::DeleteLine(int32_t row) {
  const int32_t memoryRow = row + memoryTop_;
  if (!OnPage({memoryRow, 0})) return;
  BlockFieldList& fields = memory_->Fields();
  const bool dropFields = blockMode_ || screen_->Options().dropFieldsOnLineMoves;
  if (dropFields) {
    // Remove hands back the field to go on with, so the walk can continue after a removal.
    BlockField* field = fields.First(page_, false);
    while (field && field->page == page_) field = field->startRow == memoryRow ? fields.Remove(field) : field->NextInList();
  }
  // With the deleted row's fields gone, the move can begin at that row. If they were kept, it
  // begins one row lower, so they stay where they are instead of sliding up to the row above.
  fields.Move(page_, -Columns(), dropFields ? memoryRow : memoryRow + 1, memoryLeft_, memory_->Rows() - 1, memoryRight_,
              Columns());
  memory_->DeleteRow(memoryRow, pageBottom_, u' ', kBlankAttr);
  ApplyAttributesFrom(currentAttribute_, {memoryRow, 0}, kLineWalk, true);
  if (dropFields) RelayoutFields();
  RepaintUnlessFrozen(row, 0, Height() - 1, Width() - 1);
}

void BlockWindow::InsertChar(int32_t row, int32_t column, char16_t character, int32_t kind, bool advance) {
  CellPosition at = ToMemory({row, column});
  if (!OnPage(at)) return;
  const int32_t lastColumn = Columns() - 1;
  // Kind 1 limits the shift to the row; other kinds carry it to the page's end.
  CellPosition end{kind == 1 ? at.row : pageBottom_, lastColumn};
  if (!blockMode_) {
    memory_->InsertChar(at.row, at.column, end.row, end.column, character, false);
    // Field positions shift within the cursor's row alone, even when the characters move as far as
    // the page's end.
    memory_->Fields().ShiftInRow(page_, 1, at.row, at.column, lastColumn);
    RelayoutFieldsIn(at.row - memoryTop_, at.column - memoryLeft_, end.row - memoryTop_, lastColumn - memoryLeft_);
  } else {
    // A field's start cell is not a place to insert, so the insertion moves on to the field
    // TabToField reaches and takes its position from the buffer address.
    if (memory_->IsFieldStart(at.row, at.column) && TabToField(1)) at = {pageTop_ + bufferRow_, bufferColumn_ + memoryLeft_};
    const BlockField* field = memory_->Fields().FindAt(page_, at.row, at.column, true);
    if (field && !field->IsProtected()) {
      // Inside an unprotected field the shift stops at the field's end, so the cells after it keep
      // their places.
      end = field->End();
      memory_->InsertChar(at.row, at.column, end.row, end.column, character, true);
      // The field's own colour is walked from its start again, because the shift may have
      // disturbed the attributes of its cells.
      ApplyAttributesFrom(field->colour, field->Start(), kFieldWalk, true);
    } else if (memory_->FindRunEnd(at.row, at.column, end.row, end.column, kind == 1)) {
      memory_->InsertChar(at.row, at.column, end.row, end.column, character, true);
      ApplyAttributesFrom(currentAttribute_, at, kRunWalk, true);
    } else {
      // Neither an unprotected field nor a run: nothing is changed, and the cursor does not
      // advance even if asked to.
      return;
    }
  }
  Repaint(at.row - memoryTop_, 0, end.row - memoryTop_, Width() - 1);
  if (advance) CursorRight(1, screen_->Options().rightWrapKind, screen_->Options().downWrapKind);
}

void BlockWindow::InsertCharAtCursor(char16_t character, int32_t kind, bool advance) {
  const CellPosition at = WriteMemoryPosition();
  // Turned into window coordinates because InsertChar converts them to memory ones again.
  InsertChar(at.row - memoryTop_, at.column - memoryLeft_, character, kind, advance);
}

void BlockWindow::DeleteChar(int32_t row, int32_t column, int32_t kind) {
  const CellPosition at = ToMemory({row, column});
  if (!OnPage(at)) return;
  const int32_t lastColumn = Columns() - 1;
  CellPosition end{kind == 1 ? at.row : pageBottom_, lastColumn};
  if (!blockMode_) {
    memory_->DeleteChar(at.row, at.column, end.row, end.column, u' ');
    memory_->Fields().ShiftInRow(page_, -1, at.row, at.column, lastColumn);
    RelayoutFieldsIn(at.row - memoryTop_, at.column - memoryLeft_, end.row - memoryTop_, lastColumn - memoryLeft_);
  } else {
    const BlockField* field = memory_->Fields().FindAt(page_, at.row, at.column, true);
    // In block mode, deleting needs an unprotected field; elsewhere the call does nothing.
    // InsertChar differs in also accepting a run outside one.
    if (!field || field->IsProtected()) return;
    // Replaces the row or page end, so text after the field is not pulled into it.
    end = field->End();
    memory_->DeleteChar(at.row, at.column, end.row, end.column, u' ');
    ApplyAttributesFrom(field->colour, field->Start(), kFieldWalk, true);
  }
  RepaintUnlessFrozen(at.row - memoryTop_, 0, end.row - memoryTop_, Width() - 1);
}

void BlockWindow::SwapRowUp(int32_t row) {
  const int32_t rows = RowsPerPage();
  if (row < 0 || row >= rows) return;
  // The page's first row changes places with its last: on a 24-row page, row 0 swaps with row 23.
  const int32_t other = row == 0 ? rows - 1 : row - 1;
  memory_->SwapRows(pageTop_ + row, pageTop_ + other);
  // The buffer address follows the contents of the moved row, so repeated calls with bufferRow_
  // carry the same row upward.
  bufferRow_ = other;
  // The two rows are painted separately, because after a wrap they lie at opposite ends of the
  // page. Page rows are turned into window rows on the way.
  RepaintUnlessFrozen(pageTop_ + row - memoryTop_, 0, pageTop_ + row - memoryTop_, Width() - 1);
  RepaintUnlessFrozen(pageTop_ + other - memoryTop_, 0, pageTop_ + other - memoryTop_, Width() - 1);
}

void BlockWindow::SwapRowDown(int32_t row) {
  const int32_t rows = RowsPerPage();
  if (row < 0 || row >= rows) return;
  // The mirror of SwapRowUp: the page's last row changes places with row 0.
  const int32_t other = row + 1 >= rows ? 0 : row + 1;
  memory_->SwapRows(pageTop_ + row, pageTop_ + other);
  bufferRow_ = other;
  RepaintUnlessFrozen(pageTop_ + row - memoryTop_, 0, pageTop_ + row - memoryTop_, Width() - 1);
  RepaintUnlessFrozen(pageTop_ + other - memoryTop_, 0, pageTop_ + other - memoryTop_, Width() - 1);
}

}  // namespace ql::t27
