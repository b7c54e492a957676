#include "t27store/screenbuffer.h"

#include <algorithm>
#include <new>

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
  for (auto& window : windows_) window.reset();
  current_ = nullptr;
  memory_.reset();
  options_ = options;
}

int32_t BlockScreenBuffer::CreateMemory(int32_t rows, int32_t columns) {
  for (auto& window : windows_) window.reset();
  current_ = nullptr;
  memory_.reset();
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
    if (!current_) current_ = windows_[slot].get();
    return slot;
  }
  return -1;
}

bool BlockScreenBuffer::SelectWindow(int32_t slot) {
  BlockWindow* window = Window(slot);
  if (!window) return false;
  current_ = window;
  return true;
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

BlockWindow* BlockScreenBuffer::Window(int32_t slot) const {
  return slot >= 0 && slot < kWindowSlots ? windows_[slot].get() : nullptr;
}

}  // namespace ql::t27
