#include "t27store/screenbuffer.h"

#include <algorithm>
#include <new>

#include "api/kernelmessages.h"
#include "blockstore/results.h"
#include "emulbase/emulsession.h"
#include "t27store/ndltable.h"

namespace ql::t27 {
namespace {

// The text mode before the emulation sets one.
constexpr int32_t kDefaultTextRows = 25;
constexpr int32_t kDefaultTextColumns = 80;

}  // namespace

BlockScreenBuffer::BlockScreenBuffer(EmulSession& session)
    : transmit_(session),
      session_(session),
      screen_(session.Kernel(), kDefaultTextRows, kDefaultTextColumns),
      printer_(session.Kernel()) {}

// The windows refer to the memory: they go first.
BlockScreenBuffer::~BlockScreenBuffer() {
  for (auto& window : windows_) window.reset();
}

void BlockScreenBuffer::Configure(const BlockStoreOptions& options) {
  Destroy();
  options_ = options;
}

void BlockScreenBuffer::Destroy() {
  SettleHeldDraws();
  for (auto& window : windows_) window.reset();
  current_ = nullptr;
  currentIndex_ = -1;
  memory_.reset();
}

void BlockScreenBuffer::SetDisplaySize(int32_t rows, int32_t columns) { Display().SetTextMode(rows, columns); }

const ScreenOperations& BlockScreenBuffer::DisplayForRepaint(ScreenPosition first, ScreenPosition last) const {
  if (!held_.Empty() && !held_.DropInside(first, last)) held_.Settle(screen_);
  return screen_;
}

const ScreenOperations& BlockScreenBuffer::DisplayBeside(ScreenPosition first, ScreenPosition last) const {
  if (held_.Touches(first, last)) held_.Settle(screen_);
  return screen_;
}

bool BlockScreenBuffer::HoldsDraws() const {
  return options_.displayFrozen && session_.InHostData() && session_.InputKind() == EmulSession::kInputFromHost;
}

HeldDraws* BlockScreenBuffer::HoldRepaint(ScreenPosition first, ScreenPosition last) const {
  if (!HoldsDraws() || !held_.Empty()) return nullptr;
  held_.HoldRepaint(first, last);
  return &held_;
}

void BlockScreenBuffer::UpdateView() const {
  SettleHeldDraws();
  session_.KernelMessage(kKernelMsgViewUpdate, 0, 0);
}

void BlockScreenBuffer::DrawAttributeCell(int32_t row, int32_t column, char16_t character, const CellAttr& attribute,
                                          const CellAttr& mask) {
  if (HoldsDraws())
    held_.Hold(screen_, row, column, character, attribute, mask);
  else
    Display().WriteChar(row, column, character, attribute, mask);
}

int32_t BlockScreenBuffer::CreateMemory(int32_t rows, int32_t columns) {
  Destroy();
  try {
    auto memory = std::make_unique<BlockMemory>(rows, columns, *this);
    if (!memory->Allocated()) return block::kStoreFailed;
    memory_ = std::move(memory);
  } catch (const std::bad_alloc&) {
    return block::kStoreFailed;
  }
  return block::kStoreOk;
}

int32_t BlockScreenBuffer::CreateWindow(int32_t top, int32_t left, int32_t bottom, int32_t right, int32_t pages) {
  if (!memory_) return -1;
  const int32_t usable = std::clamp(options_.windowCount, 0, kWindowSlots);
  for (int32_t slot = 0; slot < usable; ++slot) {
    if (windows_[slot]) continue;
    windows_[slot] = pages > 0 ? std::make_unique<BlockWindow>(*memory_, top, left, bottom, right, pages)
                               : std::make_unique<BlockWindow>(*memory_, top, left, bottom, right);
    if (!current_) {
      current_ = windows_[slot].get();
      currentIndex_ = slot;
    }
    return slot;
  }
  return -1;
}

bool BlockScreenBuffer::SelectWindow(int32_t slot) {
  BlockWindow* window = slot < std::clamp(options_.windowCount, 0, kWindowSlots) ? Window(slot) : nullptr;
  if (!window) {
    if (current_ && memory_) current_->SetMemory(*memory_);
    return false;
  }
  current_ = window;
  currentIndex_ = slot;
  return true;
}

int32_t BlockScreenBuffer::ResizeMemory(int32_t rows, int32_t columns, bool refuse) {
  if (!memory_) return block::kStoreFailed;
  if (refuse && !memory_->Fields().Empty()) return block::kStoreFailed;
  const int32_t status = memory_->Allocate(rows, columns);
  if (status == block::kStoreOk && !refuse && current_) {
    current_->ClearMemory(u' ');
    current_->HomeField();
  }
  return status;
}

void BlockScreenBuffer::ClearFields() {
  if (!memory_) return;
  for (const BlockField* field = memory_->Fields().Head(); field; field = field->NextInList())
    memory_->Fields().ReportRemoved(*field);
  memory_->ClearFields();
}

void BlockScreenBuffer::SetDelimiters(char16_t start, char16_t end, char16_t stop) {
  if (memory_) memory_->SetDelimiters(start, end, stop);
}

void BlockScreenBuffer::ReshapeWindow(int32_t slot, int32_t rows, int32_t columns, int32_t pages) {
  if (BlockWindow* window = Window(slot)) window->Reshape(rows, columns, pages);
}

WindowSize BlockScreenBuffer::GetWindowSize(int32_t slot) const {
  const BlockWindow* window = Window(slot);
  return window ? window->GetSize() : WindowSize{};
}

void BlockScreenBuffer::ShowWindow(int32_t slot, bool repaint) {
  if (BlockWindow* window = Window(slot)) window->Show(repaint);
}

void BlockScreenBuffer::ClearWindowFlag(int32_t slot) {
  if (BlockWindow* window = Window(slot)) window->Hide();
}

void BlockScreenBuffer::SetKeyboardWindow(int32_t slot) {
  if (BlockWindow* window = Window(slot)) window->SetWriteAtCursor(true);
}

void BlockScreenBuffer::ClearKeyboardWindow(int32_t slot) {
  if (BlockWindow* window = Window(slot)) window->SetWriteAtCursor(false);
}

void BlockScreenBuffer::SetBlockMode(bool on) {
  ForEachWindow([on](BlockWindow& window) { window.SetBlockMode(on); });
}

void BlockScreenBuffer::SetHostOnDisplay(bool on) {
  ForEachWindow([on](BlockWindow& window) { window.SetHostOnDisplay(on); });
}

void BlockScreenBuffer::EraseFieldAtCursor() {
  if (!current_) return;
  if (current_->IsInField(current_->Cursor()))
    current_->EraseWholeField(u' ', kBlankAttr);
  else
    current_->EraseLine(0, u' ', current_->CurrentAttribute(), kFillUnprotected | kFillKeepingAttributes);
  current_->CursorToFieldStart(kNoPosition);
}

void BlockScreenBuffer::HomeToFirstField() {
  if (!current_ || !memory_) return;
  const BlockField* field = memory_->FirstFieldOfPage(current_->Page(), false);
  if (!field) return;
  const CellPosition data = current_->FieldStartPosition(field);
  if (current_->WriteAtCursor())
    current_->MoveCursorInMemory(data.row, data.column, true);
  else
    current_->SetBufferAddressClamped(data.row, data.column);
}

bool BlockScreenBuffer::IsProtected() const {
  if (!current_ || !memory_) return false;
  return memory_->IsProtected(current_->MemoryTop() + current_->CursorRow(),
                              current_->MemoryLeft() + current_->CursorColumn());
}

void BlockScreenBuffer::AppendChar(char16_t character) {
  transmit_.AppendChar(options_.translateReadBack ? static_cast<char16_t>(NdlToHost(character)) : character);
}

void BlockScreenBuffer::AppendBlock(const char16_t* text, size_t length) {
  if (!text) return;
  if (!options_.translateReadBack) {
    transmit_.AppendChars(text, length);
    return;
  }
  for (size_t i = 0; i < length; ++i) AppendChar(text[i]);
}

bool BlockScreenBuffer::PrinterOpen() {
  if (!options_.printing && printer_.Open(PrinterJob::kLines)) options_.printing = 1;
  return options_.printing != 0;
}

void BlockScreenBuffer::PrinterClose() {
  if (!options_.printing) return;
  printer_.Close();
  options_.printing = 0;
}

void BlockScreenBuffer::PrinterReleased() {
  printer_.Released();
  options_.printing = 0;
}

void BlockScreenBuffer::SetLinks(const PageTable& pages) {
  formsQuery_ = [&pages](int32_t page) {
    return page > 0 && static_cast<size_t>(page) < pages.size() && pages[static_cast<size_t>(page)].forms;
  };
}

BlockWindow* BlockScreenBuffer::Window(int32_t slot) const {
  return slot >= 0 && slot < kWindowSlots ? windows_[slot].get() : nullptr;
}

}  // namespace ql::t27
