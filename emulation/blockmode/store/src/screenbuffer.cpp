/*
 * Owns the memory and the window slots of a block mode screen and keeps display, cursor and
 * history in step as they are replaced. Configure stores the options and empties everything;
 * SetMemorySize then builds the memory and CreateWindow fills the slots, in either order. The
 * unique pointer memory_ owns the memory, while allocatedMemory_ is set only while its cells are
 * allocated, so NoteMemory has to follow each change to either.
 */
#include "blockstore/screenbuffer.h"

#include <algorithm>
#include <new>

#include "blockstore/results.h"
#include "emulbase/emulsession.h"

namespace ql::block {

BlockScreenBuffer::BlockScreenBuffer(EmulSession& session)
    : transmit_(session),
      session_(session),
      screen_(session.Kernel(), kDefaultTextRows, kDefaultTextColumns),
      printer_(session.Kernel()) {}

BlockScreenBuffer::~BlockScreenBuffer() = default;

// The copy switch comes first; without a configuration file the answer is then yes, and with one
// its entry decides, with 1 as the default.
bool BlockScreenBuffer::ClearToHistory() const {
  if (!options_.switches.historyCopies) return false;
  if (configurationFile_.empty()) return true;
  return session_.ReadProfileInt(u"Display", u"ClearToHistory", 1, configurationFile_.c_str()) != 0;
}

void BlockScreenBuffer::Configure(const BlockStoreOptions& options, const DisplayPropertiesRecord& properties) {
  screen_.SetDisplayProperties(properties);
  options_ = options;
  // CreateWindow and Window check a slot against windowCount alone, so this clamp is what keeps
  // their indexing within kWindowSlots. A count of -3 becomes 0, and CreateWindow then returns -1.
  options_.windowCount = std::clamp(options_.windowCount, 0, kWindowSlots);
  transmit_.SetEndOfRecord(options_.switches.endOfRecordAfterBlock);
  Destroy();
}

void BlockScreenBuffer::Destroy() {
  Settle();
  // A plain pointer to a window that windows_ owns, so it is cleared before the windows are freed.
  current_ = nullptr;
  currentIndex_ = -1;
  for (std::unique_ptr<BlockWindow>& window : windows_) window.reset();
  memory_.reset();
  NoteMemory();
}

void BlockScreenBuffer::SetTextMode(int32_t rows, int32_t columns) {
  Settle();
  screen_.SetTextMode(rows, columns);
}

void BlockScreenBuffer::ShowHeldCursor() const {
  if (!cursorHeld_) return;
  // Lowered before the move, so a held position is shown once.
  cursorHeld_ = false;
  MoveDisplayCursor(heldCursor_.row, heldCursor_.left, heldCursor_.column);
}

void BlockScreenBuffer::MoveDisplayCursor(int32_t row, int32_t left, int32_t column) const {
  // At least 1, because std::clamp needs an upper bound not below 0. With 80 columns a cursor at
  // column 80, just past the end, shows at left + 79.
  const int32_t columns = std::max(allocatedMemory_ ? allocatedMemory_->Columns() : 0, 1);
  screen_.MoveCursor(row, left + std::clamp(column, 0, columns - 1));
}

void BlockScreenBuffer::CopyWindowToHistory() const {
  if (!current_ || !current_->Visible() || !ClearToHistory()) return;
  // The last row is inclusive: top 2 and height 24 copy rows 2 to 25.
  Screen().CopyToHistory(current_->Top(), current_->Top() + current_->Height() - 1);
}

int32_t BlockScreenBuffer::SetMemorySize(int32_t rows, int32_t columns) {
  if (!memory_) ShowHeldCursor();
  if (memory_ && (memory_->Rows() != rows || memory_->Columns() != columns)) {
    Settle();
    CopyWindowToHistory();
    memory_.reset();
    NoteMemory();
  }
  if (!memory_) {
    try {
      memory_ = std::make_unique<BlockMemory>(rows, columns, *this);
    } catch (const std::bad_alloc&) {
      // Both memory pointers are null here, so the queries that test memory_ answer as they do
      // before any memory exists.
      return kStoreFailed;
    }
    NoteMemory();
    HoldWindowsInMemory();
  }
  return memory_->Status();
}

void BlockScreenBuffer::NoteMemory() { allocatedMemory_ = memory_ && memory_->Allocated() ? memory_.get() : nullptr; }

// A band the memory's new size left behind moves back inside it.
void BlockScreenBuffer::HoldWindowsInMemory() {
  for (std::unique_ptr<BlockWindow>& window : windows_)
    if (window) window->ScrollTo(window->MemoryTop(), window->MemoryLeft());
}

// Resizes the existing memory in place, where SetMemorySize replaces it, and fails if there is
// none.
int32_t BlockScreenBuffer::ResizeMemory(int32_t rows, int32_t columns, bool keep) {
  if (!memory_) return kStoreFailed;
  const bool changed = memory_->Rows() != rows || memory_->Columns() != columns;
  if (changed) ShowHeldCursor();
  const int32_t status = memory_->Allocate(rows, columns);
  // Comes before the status check, so allocatedMemory_ is right after a failed allocation too.
  NoteMemory();
  if (status) return status;
  HoldWindowsInMemory();
  if (keep || !current_) return kStoreOk;
  // The display still shows the rows the resize took away.
  if (changed) CopyWindowToHistory();
  current_->ClearMemory(u' ');
  current_->Home(6);
  return kStoreOk;
}

// Takes the lowest free slot, or returns -1 when none is left. A new window becomes current only
// if there is no current one; otherwise SelectWindow has to choose it.
int32_t BlockScreenBuffer::CreateWindow(int32_t top, int32_t left, int32_t bottom, int32_t right) {
  for (int32_t slot = 0; slot < options_.windowCount; ++slot) {
    if (windows_[slot]) continue;
    windows_[slot] = std::make_unique<BlockWindow>(*this, top, left, bottom, right);
    if (!current_) {
      current_ = windows_[slot].get();
      currentIndex_ = slot;
    }
    return slot;
  }
  return -1;
}

bool BlockScreenBuffer::SelectWindow(int32_t slot) {
  BlockWindow* window = Window(slot);
  if (!window) return false;
  current_ = window;
  currentIndex_ = slot;
  return true;
}

// An empty slot and a slot out of range both give null, so callers need one test.
BlockWindow* BlockScreenBuffer::Window(int32_t slot) const {
  return slot >= 0 && slot < options_.windowCount ? windows_[slot].get() : nullptr;
}

int32_t BlockScreenBuffer::WindowHeight() const { return current_ ? current_->Height() : 0; }

void BlockScreenBuffer::EraseScreen(int32_t rows, int32_t columns) {
  // The end corner is inclusive: 24 rows of 80 columns erase from 0, 0 to 23, 79.
  Erase(0, 0, rows - 1, columns - 1, u' ', MappedDefault(), false);
}

void BlockScreenBuffer::ClearFields() {
  if (memory_) memory_->ClearFields();
}

std::optional<char16_t> BlockScreenBuffer::AttributeCode(const CellAttr& attribute) const {
  if (!attributeCoder_) return std::nullopt;
  return attributeCoder_(attribute);
}

}  // namespace ql::block
