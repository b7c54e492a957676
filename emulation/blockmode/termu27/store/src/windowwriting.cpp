// Writing a character at the write position by the protection rules of
// its input source, and the advance after it.
#include <algorithm>

#include "blockstore/cellflags.h"
#include "blockstore/results.h"
#include "emulbase/emulsession.h"
#include "t27store/memory.h"
#include "t27store/screenbuffer.h"
#include "t27store/window.h"

namespace ql::t27 {
namespace {

// The display keeps a cell's attribute flags under a character written
// with it.
constexpr CellAttr kKeepFlags{0xFFFFFFFF, 0, 0};
// The cells a written character may not take in block mode.
constexpr uint16_t kGuarded = block::kFlagProtected | block::kFlagFieldStart;

}  // namespace

int32_t BlockWindow::WriteChar(char16_t character, int32_t kind, int32_t rowKind) {
  const BlockStoreOptions& options = screen_->Options();
  const int32_t source = Session().InputKind();
  const bool fromHost = source == EmulSession::kInputFromHost;
  // A move off the pending position that failed, or that a form kept
  // there, leaves the character unwritten: that position has no cell.
  const int32_t columns = Columns();
  if (cursorColumn_ == columns && (CursorRight(1, kWrapPending, rowKind) || cursorColumn_ >= columns))
    return block::kStoreUnwritten;
  // The buffer address's pending position likewise.
  if (!writeAtCursor_ && bufferColumn_ == columns &&
      (BufferRight(1, kWrapPending, rowKind) || bufferColumn_ >= columns))
    return block::kStoreUnwritten;
  CellPosition at = WriteMemoryPosition();
  // Outside a form, and for host text, the cell's field does not decide
  // where the character goes.
  if (blockMode_ && !fromHost && FormsFlag() && (memory_->GetFlags(at.row, at.column) & kGuarded)) {
    const BlockField* field = memory_->Fields().FindAt(page_, at.row, at.column, true);
    if (!options.autoSkip && writeAtCursor_) {
      SkipToNextField();
      return block::kStoreRefused;
    }
    if (options.hostUsesBufferAddress && source != EmulSession::kInputFromHook) return block::kStoreRefused;
    if (pendingSkip_ || !writeAtCursor_) {
      pendingSkip_ = false;
      if (!writeAtCursor_) {
        if (!TabToField(1)) return block::kStoreRefused;
      } else if (!(field && field->Is(kFieldRightJustified)) && !SkipToNextField()) {
        return block::kStoreRefused;
      }
      at = WriteMemoryPosition();
    }
  }
  const auto advance = [&] {
    if (writeAtCursor_)
      CursorRight(1, kind, rowKind);
    else
      BufferRight(1, kind, rowKind);
  };
  // Outside block mode the flags come with the write of the character.
  uint16_t flags = blockMode_ ? memory_->GetFlags(at.row, at.column) : 0;
  const bool guarded = blockMode_ && (flags & kGuarded);
  if (guarded) {
    if (!fromHost) return block::kStoreOk;
    // Host text steps over the attribute cells it meets.
    for (int64_t steps = memory_->Cells(); (flags & block::kFlagFieldStart) && steps > 0; --steps) {
      advance();
      at = WriteMemoryPosition();
      flags = memory_->GetFlags(at.row, at.column);
    }
    memory_->PutChar(at.row, at.column, character);
    ShowChar(at.row - memoryTop_, at.column - memoryLeft_, character, kBlankAttr, kKeepFlags);
  } else {
    flags = memory_->PutChar(at.row, at.column, character);
    if (!blockMode_ && (flags & block::kFlagFieldStart)) RemoveFieldAt(at.row - memoryTop_, at.column - memoryLeft_);
    ShowChar(at.row - memoryTop_, at.column - memoryLeft_, character, kBlankAttr, kKeepFlags);
  }
  if (flags & block::kFlagAttributeCell) {
    memory_->PutCharAttribute(at.row, at.column, character, kBlankAttr, 0);
    memory_->SetFlags(at.row, at.column, block::kFlagAttributeCell, 0);
    ApplyAttributesFrom(currentAttribute_, at, kAttributeFromBefore, true);
  }
  advance();
  if (guarded || !blockMode_) return block::kStoreOk;
  const CellPosition next = WriteMemoryPosition();
  if (memory_->GetFlags(next.row, next.column) & kGuarded) {
    if (!options.autoSkip)
      pendingSkip_ = true;
    else if (writeAtCursor_)
      SkipToNextField();
    else
      TabToField(1);
  }
  return block::kStoreOk;
}

// Within a row short of its last column a write's advance at the buffer
// address is one column on, and a cell without these flags asks nothing
// more of the character than to be stored and shown.
int32_t BlockWindow::WriteRun(const char16_t* text, int32_t count) {
  const int32_t columns = Columns();
  if (writeAtCursor_ || cursorColumn_ == columns || bufferColumn_ >= columns - 1) return 0;
  const CellPosition at = WriteMemoryPosition();
  if (!memory_->Inside(at.row, at.column)) return 0;
  // The advance after the last one stays on the row.
  const int32_t room = std::min(columns - 1 - bufferColumn_, columns - at.column);
  int32_t written = std::min(count, room);
  if (blockMode_) {
    // The cell after the last one written is looked at for the skip: it
    // too must be plain, or that last character is left to WriteChar.
    const int32_t plain = memory_->CellsWithout(at.row, at.column, std::min(written + 1, columns - at.column),
                                                kGuarded | block::kFlagAttributeCell);
    written = std::min(written, plain - 1);
  } else {
    written = memory_->CellsWithout(at.row, at.column, written, block::kFlagFieldStart | block::kFlagAttributeCell);
  }
  if (written <= 0) return 0;
  memory_->PutRowChars(at.row, at.column, text, written);
  const int32_t row = at.row - memoryTop_;
  if (visible_ && row >= 0 && row < Height() && !screen_->Options().displayFrozen)
    screen_->Display().WriteRun(top_ + row, left_ + at.column - memoryLeft_, text, written, kBlankAttr, kKeepFlags);
  bufferColumn_ += written;
  return written;
}

void BlockWindow::WriteCharAt(char16_t character, int32_t row, int32_t column) {
  CellPosition at{row + WriteRowBase(), column + memoryLeft_};
  if (column == Columns()) {
    CursorRight(1, kWrapPending, kWrapStop);
    at = ToMemory(Cursor());
  }
  // The pending position past the last column has no cell.
  if (!OnPage(at)) return;
  const uint16_t flags = memory_->GetFlags(at.row, at.column);
  if (blockMode_ && (flags & block::kFlagProtected)) return;
  ShowChar(at.row - memoryTop_, at.column - memoryLeft_, character, kBlankAttr, kKeepFlags);
  memory_->PutChar(at.row, at.column, character);
  if (flags & block::kFlagAttributeCell) {
    memory_->PutCharAttribute(at.row, at.column, character, kBlankAttr, 0);
    memory_->SetFlags(at.row, at.column, block::kFlagAttributeCell, 0);
    ApplyAttributesFrom(currentAttribute_, at, kAttributeFromBefore | kStopAtField, true);
  }
}

void BlockWindow::WriteCharAtCursor(char16_t character) {
  const CellPosition at = WriteMemoryPosition();
  WriteCharAt(character, at.row - WriteRowBase(), at.column - memoryLeft_);
}

}  // namespace ql::t27
