/*
 * Tracks which cells hold the halves of double-byte characters and which input mode suits the
 * cursor. MarkDoubleByte rebuilds the markers from characters, character sets and shift codes.
 * UpdateInputMode reads those markers, so they must be current before it runs, while
 * InDoubleByteRegion looks back through the characters themselves.
 */
#include "api/kernelmessages.h"
#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "ibm3270/engine.h"

namespace ql::ibm3270 {

namespace {

bool HasDoubleByteCharSet(const FieldRecord* field) {
  return field && (field->flags & kFieldCharacterSet) && IsDoubleByteCharSet(field->characterSet);
}

}  // namespace

void Engine::MarkDoubleByte(int32_t position) {
  if (!DoubleByteActive() || !HasSpace()) return;
  Partition& partition = *current_;
  int32_t first = 0;
  int32_t length = count_;
  // A negative position, or a buffer without fields, marks the whole buffer from address 0.
  if (position >= 0 && !partition.fields.empty()) {
    const auto span = FieldAt(Wrapped(position));
    first = span->dataStart;
    length = span->length;
  }
  // Marking may start inside a field, so its character set is looked up here; the loop does so
  // just on meeting an attribute.
  const int32_t fieldIndex = FieldContaining(first);
  const FieldRecord* field = fieldIndex >= 0 ? &partition.fields[fieldIndex] : nullptr;
  uint8_t marker = kSingleByte;
  uint16_t lastShift = 0;
  // The count i ends the loop, not p, because p wraps from the last address to 0 when a field runs
  // over the end.
  for (int32_t i = 0, p = first; i < length; ++i, p = p == LastAddress() ? 0 : p + 1) {
    if (partition.IsFieldAttribute(p)) {
      field = FindField(p);
      marker = kSingleByte;
      lastShift = 0;
      partition.markers[p] = marker;
      continue;
    }
    const uint16_t c = partition.Character(p);
    const bool doubleByteSet = partition.HasCharAttrStore() &&
                               (partition.charAttrs[p].flags & kCharCharacterSet) &&
                               partition.charAttrs[p].characterSet == kCharSetDoubleByte;
    if (c == kSo || c == kSi) {
      marker = kSingleByte;
      lastShift = c;
    } else if (doubleByteSet || lastShift == kSo || HasDoubleByteCharSet(field)) {
      // Halves alternate along a run: SO A B C D SI is marked single, first, second, first,
      // second, single.
      marker = marker == kFirstHalf ? kSecondHalf : kFirstHalf;
    } else {
      marker = kSingleByte;
    }
    partition.markers[p] = marker;
  }
}

bool Engine::InDoubleByteRegion() const {
  if (!HasSpace()) return false;
  const int32_t before = address_ == 0 ? LastAddress() : address_ - 1;
  const int32_t fieldIndex = FieldContaining(before);
  if (fieldIndex >= 0 && HasDoubleByteCharSet(&current_->fields[fieldIndex])) return true;
  // The nearest shift code decides. The scan ends at a field attribute or at address 0 and does
  // not wrap.
  for (int32_t p = before; p >= 0 && !current_->IsFieldAttribute(p); --p) {
    const uint16_t c = current_->Character(p);
    if (c == kSi) return false;
    if (c == kSo) return true;
  }
  return false;
}

void Engine::UpdateInputMode(int32_t position) {
  if (!HasSpace() || position < 0 || position >= count_) return;
  // Stored ahead of the mode checks, so the cursor is kept even when the input mode does not
  // follow the screen.
  current_->cursor = position;
  if (!DoubleByteActive() || !settings_.inputModeFollowsScreen) return;
  int32_t mode = kInputModeSingleByte;
  const int32_t fieldIndex = FieldContaining(position);
  if (fieldIndex >= 0) {
    const FieldRecord& field = current_->fields[fieldIndex];
    const auto& markers = current_->markers;
    if ((field.flags & kFieldCharacterSet) && field.characterSet == kCharSetDoubleByte) {
      mode = kInputModeDoubleByte;
    } else if ((field.flags & kFieldOutliningOrInputControl) && field.inputControl == kInputControlMixed &&
               (markers[position] != kSingleByte || markers[Wrapped(position - 1)] == kSecondHalf)) {
      mode = kInputModeDoubleByte;
    }
  }
  if (mode == inputMode_) return;
  inputMode_ = mode;
  MarkOperatorLineChanged();
  Session().KernelMessage(kKernelMsgInputMode, static_cast<WPARAM>(mode), 0);
}

}  // namespace ql::ibm3270
