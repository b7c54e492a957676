/*
 * Looks up and changes the field list of the current partition, which stays sorted by attribute
 * address without duplicates. The binary searches depend on that order, and NewFieldRecord and
 * RemoveField preserve it. A field's data runs from behind its attribute to the next attribute,
 * and the last field wraps round to the first. Adding or removing a field can make earlier
 * indexes, pointers and references stale.
 */
#include <algorithm>

#include "ibm3270/engine.h"

namespace ql::ibm3270 {

namespace {

// Finds the first field at or after the address. Being a template, it serves both const and
// changeable lists.
template <typename Fields>
auto LowerBound(Fields& fields, int32_t address) {
  return std::lower_bound(fields.begin(), fields.end(), address,
                          [](const FieldRecord& field, int32_t value) { return field.address < value; });
}

}  // namespace

const FieldRecord* Engine::FindField(int32_t address) const {
  const int32_t index = FieldIndex(address);
  return index >= 0 ? &current_->fields[index] : nullptr;
}

int32_t Engine::FieldIndex(int32_t address) const {
  if (!current_) return -1;
  const auto& fields = current_->fields;
  const auto found = LowerBound(fields, address);
  return found != fields.end() && found->address == address ? static_cast<int32_t>(found - fields.begin()) : -1;
}

int32_t Engine::NextFieldAddress(int32_t address) const {
  if (!current_) return count_;
  const auto& fields = current_->fields;
  // A write's fields mostly lie behind it.
  if (fields.empty() || fields.back().address < address) return count_;
  // The last field is known to lie at or after the address, so the search cannot return the end
  // and may be dereferenced.
  return LowerBound(fields, address)->address;
}

int32_t Engine::FieldContaining(int32_t position) const {
  if (!current_ || current_->fields.empty()) return -1;
  const auto& fields = current_->fields;
  // The containing field is the one just before the first field past the position. With fields at
  // 10 and 50, positions 10 and 30 give index 0, while position 5 gives index 1, as the last field
  // wraps over it.
  const auto after = std::upper_bound(fields.begin(), fields.end(), position,
                                      [](int32_t value, const FieldRecord& field) { return value < field.address; });
  return after == fields.begin() ? static_cast<int32_t>(fields.size()) - 1
                                 : static_cast<int32_t>(after - fields.begin()) - 1;
}

std::optional<FieldSpan> Engine::FieldSpanOf(int32_t index) const {
  if (!HasSpace() || index < 0 || index >= static_cast<int32_t>(current_->fields.size())) return std::nullopt;
  const auto& fields = current_->fields;
  const FieldRecord& field = fields[index];
  FieldSpan span;
  span.index = index;
  span.attributeAddress = field.address;
  span.dataStart = (field.address + 1) % count_;
  span.flags = field.flags;
  if (index + 1 < static_cast<int32_t>(fields.size())) {
    span.length = fields[index + 1].address - span.dataStart;
  } else {
    // In a buffer of 1920 with fields at 10 and 1900, the last field's data starts at 1901: 19
    // cells to the end and 10 at the front make 29. An attribute in the last cell has its data
    // start at 0, and then the front part is the whole length.
    span.length = (span.dataStart >= 1 ? count_ - span.dataStart : 0) + fields.front().address;
  }
  return span;
}

std::optional<FieldSpan> Engine::FieldAt(int32_t position) const { return FieldSpanOf(FieldContaining(position)); }

bool Engine::NextField(int32_t& index, FieldSpan& span) const {
  // A negative index starts at the first field. After the last one, index and span are left
  // unchanged.
  const auto next = FieldSpanOf(index < 0 ? 0 : index + 1);
  if (!next) return false;
  index = next->index;
  span = *next;
  return true;
}

FieldRecord& Engine::NewFieldRecord(int32_t address) {
  auto& fields = current_->fields;
  // A write's fields mostly come in address order, each after the last.
  // The record is made in place and its address set after: one made
  // aside and copied in would be read back before its parts were joined.
  if (fields.empty() || fields.back().address < address) {
    FieldRecord& field = fields.emplace_back();
    field.address = address;
    return field;
  }
  // A field already at this address is reset in place instead of being entered twice, which keeps
  // addresses unique.
  auto found = LowerBound(fields, address);
  if (found == fields.end() || found->address != address) return *fields.insert(found, FieldRecord{address});
  *found = FieldRecord{address};
  return *found;
}

void Engine::RemoveField(int32_t index) {
  if (!current_) return;
  auto& fields = current_->fields;
  if (index < 0 || index >= static_cast<int32_t>(fields.size())) return;
  // Copied, because the entry is gone after the erase while the mirror still needs its address.
  const FieldRecord removed = fields[index];
  if (removed.flags & kFieldCharacterAttributes) {
    // The cells of the removed field now belong to the field before it, so that one inherits the
    // mark for character attributes. For index 0 it is the last field, which wraps.
    fields[index > 0 ? index - 1 : fields.size() - 1].flags |= kFieldCharacterAttributes;
  }
  fields.erase(fields.begin() + index);
  if (profile_.hooks.fieldMirror) profile_.hooks.fieldMirror->removed(*this, removed.address);
}

}  // namespace ql::ibm3270
