/*
 * Erases parts of the presentation space: a range, unprotected data up to an address, the
 * unprotected fields, or the rest of a field from the buffer address. Ranges end in EraseData,
 * which does not look for field attributes, so its callers must pass data positions only.
 */
#include <algorithm>

#include "framework/controlchars.h"
#include "ibm3270/engine.h"

namespace ql::ibm3270 {

// Data positions first .. end - 1 become nulls without character
// attributes.
void Engine::EraseData(int32_t first, int32_t end) {
  for (int32_t position = first; position < end; ++position) {
    ClearCell(position);
    if (current_->HasCharAttrStore()) current_->charAttrs[position] = {};
  }
}

void Engine::EraseUnprotectedToAddress(int32_t stop) {
  if (!HasSpace() || current_->fields.empty() || stop < 0 || stop > count_) return;
  const int32_t start = address_;
  // The unprotected data positions of first .. last.
  auto erase = [&](int32_t first, int32_t last) {
    // The range may start inside a field, so the protection of the containing field is read first.
    // Each attribute met on the way then replaces it.
    bool unprotected = !(current_->Word0(current_->fields[FieldContaining(first)].address) & kFaProtected);
    for (int32_t position = first; position <= last; ++position) {
      if (current_->IsFieldAttribute(position)) {
        unprotected = !(current_->Word0(position) & kFaProtected);
      } else if (unprotected) {
        EraseData(position, position + 1);
      }
    }
  };
  // A stop equal to the start means a full turn round the buffer, not an empty range.
  if (stop == start) {
    EraseUnprotectedFields();
  } else if (stop > start) {
    erase(start, stop - 1);
  } else {
    // In a buffer of 1920 positions, start 1900 and stop 20 erase 1900 to 1919 and then 0 to 19.
    erase(start, LastAddress());
    if (stop > 0) erase(0, stop - 1);
  }
  screenChanged_ = true;
  SetBufferAddress(stop);
  Trace("\n<Erase Unprot To Addr: %d to %d, stop row = %d, stop col = %d>", start, stop, stop / screenColumns_,
        stop % screenColumns_);
}

void Engine::EraseUnprotectedFields() {
  if (!HasSpace()) return;
  // Without fields nothing is protected, so the whole space is cleared.
  if (current_->fields.empty()) {
    ClearPresentationSpace();
    current_->charAttrs.clear();
    return;
  }
  int32_t index = -1;
  FieldSpan span;
  while (NextField(index, span)) {
    if (current_->Word0(span.attributeAddress) & kFaProtected) continue;
    // The last field's data may wrap over the end of the buffer.
    const int32_t end = span.dataStart + span.length;
    // With count_ at 1920, data that starts at 1910 and is 30 long ends at 1940: 1910 to 1919 go
    // first, then 0 to 19.
    EraseData(span.dataStart, std::min(end, count_));
    if (end > count_) EraseData(0, end - count_);
  }
}

int32_t Engine::EraseToEndOfField(bool setMdt, const FieldRecord* field) {
  if (!HasSpace()) return 0;
  int32_t end = address_;
  while (end < count_ && !current_->IsFieldAttribute(end)) ++end;
  EraseData(address_, end);
  const int32_t erased = end - address_;
  if (DoubleByteActive()) {
    MarkDoubleByte(address_);
    // A double-byte run cut at the cursor is closed with a shift-in.
    if (field && erased > 0 && InDoubleByteRegion() && field->characterSet != kCharSetDoubleByte) {
      // Because erased is above zero, the cursor stands on a data cell here, and the shift-in
      // cannot overwrite a field attribute. The markers are then rebuilt to take it in.
      current_->Character(address_) = kSi;
      if (current_->HasCharAttrStore()) current_->charAttrs[address_] = {};
      MarkDoubleByte(address_);
    }
  }
  if (setMdt) SetFieldMdt(true);
  return erased;
}

}  // namespace ql::ibm3270
