#include "ibm3270/engine.h"

namespace ql::ibm3270 {

namespace {

bool IsUnprotectedAttribute(const Partition& partition, int32_t position) {
  const uint16_t word = partition.Word0(position);
  return (word & kCellFieldAttribute) && !(word & kFaProtected);
}

}  // namespace

// The MDT bit of an attribute cell and of its record; the kernel's display
// field follows a change.
void Engine::SetMdtBit(int32_t position, bool on) {
  uint16_t& word = current_->Word0(position);
  const bool was = word & kFaMdt;
  word = on ? word | kFaMdt : word & ~kFaMdt;
  const int32_t index = FieldIndex(position);
  if (index >= 0) {
    uint32_t& flags = current_->fields[index].flags;
    flags = on ? flags | kFieldMdt : flags & ~kFieldMdt;
  }
  if (was != on && profile_.hooks.fieldMirror) {
    profile_.hooks.fieldMirror->modified(*this, position, on ? kKernelFieldModified : 0, kKernelFieldModified);
  }
}

void Engine::SetMdtAt(int32_t position, bool on) {
  if (!HasSpace() || position < 0 || position >= count_ || !current_->IsFieldAttribute(position)) return;
  uint16_t& word = current_->Word0(position);
  word = on ? word | kFaMdt : word & ~kFaMdt;
}

void Engine::SetFieldMdt(bool on) { SetFieldMdtBefore(address_, on); }

void Engine::SetFieldMdtBefore(int32_t start, bool on) {
  if (!HasSpace()) return;
  for (int32_t i = 1; i <= count_; ++i) {
    const int32_t position = Wrapped(start - i);
    if (current_->IsFieldAttribute(position)) {
      SetMdtBit(position, on);
      return;
    }
  }
}

void Engine::ResetAllMdt() {
  if (!HasSpace()) return;
  constexpr uint16_t kModifiedAttribute = kCellFieldAttribute | kFaMdt;
  const uint16_t* cells = current_->cells.data();
  for (int32_t position = 0; position < count_; ++position) {
    if ((cells[2 * position] & kModifiedAttribute) == kModifiedAttribute) {
      SetMdtBit(position, false);
      cells = current_->cells.data();
    }
  }
}

int32_t Engine::NextUnprotectedField(bool move) {
  if (!HasSpace()) return 0;
  int32_t result = 0;
  for (int32_t i = 0; i < count_; ++i) {
    const int32_t position = Wrapped(address_ + i);
    const int32_t next = Wrapped(position + 1);
    if (IsUnprotectedAttribute(*current_, position) && !current_->IsFieldAttribute(next)) {
      result = next;
      break;
    }
  }
  if (move) SetBufferAddress(result);
  return result;
}

int32_t Engine::PreviousUnprotectedField() {
  if (!HasSpace()) return 0;
  // The attribute just before the buffer address starts the field the
  // address is in; the search starts before it.
  int32_t position = address_ < 2 ? LastAddress() : address_ - 2;
  for (; position != address_; position = position == 0 ? LastAddress() : position - 1) {
    if (position != LastAddress() && IsUnprotectedAttribute(*current_, position) &&
        !current_->IsFieldAttribute(position + 1)) {
      address_ = position + 1;
      break;
    }
  }
  return address_;
}

}  // namespace ql::ibm3270
