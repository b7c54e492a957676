// Module messages that act on the presentation space: host data injected
// as if the host had sent it, the field search, the cursor set by the
// kernel, the cut of a range, the copy of the operator information area and
// the input method's characters.
#include <algorithm>
#include <cstring>
#include <vector>

#include "api/emulationmessages.h"
#include "emulbase/keys.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "term3270/em3270.h"
#include "term3270/term3270keys.h"

namespace ql::ibm3270 {

namespace {

constexpr int32_t kRefused = 10;
// The operator information area image: its size, format byte, the
// 80-column image's fill, its first three bytes and the reply-wait mark.
constexpr size_t kOperatorAreaBytes = 103;
constexpr uint8_t kOperatorAreaFormat = 0x31;
constexpr uint8_t kOperatorAreaFill = 0xF6;
constexpr uint8_t kOperatorAreaStart[] = {0xB2, 0xCD, 0xCF};
constexpr size_t kReplyWaitByte = 9;
constexpr uint8_t kReplyWaitMark = 0xC6;
constexpr size_t kImageColumns = 80;
// The record's kind and format for the area.
constexpr int32_t kOperatorAreaKind = 2;
constexpr int32_t kOperatorAreaRecordFormat = 1;
// Message 8435: the kind of a character of the input method's result text,
// typed as a key event of this kind.
constexpr int32_t kInputMethodResultCharacter = 2;
constexpr int32_t kTypedCharacterEvent = 1;

}  // namespace

void Em3270::InjectHostData(std::span<const uint16_t> units) {
  const std::vector<uint16_t> copy(units.begin(), units.end());
  localReply_ = true;
  ProcessRecord(copy);
  localReply_ = false;
}

void Em3270::InputMethodCharacter(const InputMethodCharacterRecord* record) {
  if (!settings3270_.DBCSEnabled) {
    const TKernelInterface& kernel = Session().Kernel();
    kernel.Call(kernel.ExpScrSoundTone, 0, 1, 1, 0);
    return;
  }
  if (!record || record->kind != kInputMethodResultCharacter) return;
  PcKeyEvent event{0, record->character, 0, kTypedCharacterEvent, 0};
  FilterKey(event, kKeyCharacter);
}

void Em3270::FindFieldMessage(WPARAM direction, FindFieldRecord* record) {
  if (!record || !record->row || !record->column || !record->foundRow || !record->foundColumn ||
      !record->attribute)
    return;
  *record->foundRow = -1;
  *record->foundColumn = -1;
  const Partition* partition = CurrentPartition();
  const int32_t row = *record->row;
  const int32_t column = *record->column;
  if (!partition || partition->fields.empty() || row < 1 || row > partition->rows || column < 1 ||
      column > partition->columns)
    return;
  const auto& fields = partition->fields;
  const auto count = static_cast<int32_t>(fields.size());
  const uint8_t mask = *record->attribute;
  const bool wantProtected = mask & kFaProtected;
  const auto isProtected = [&](int32_t index) { return (fields[static_cast<size_t>(index)].attribute & kFaProtected) != 0; };
  // The next field of the kind searched for, forward or backward, wrapping.
  const auto step = [&](int32_t index) {
    const int32_t delta = wantProtected || direction != 0 ? 1 : -1;
    for (int32_t i = 1; i <= count; ++i) {
      const int32_t next = ((index + delta * i) % count + count) % count;
      if (isProtected(next) == wantProtected) return next;
    }
    return index;
  };
  const int32_t position = (row - 1) * partition->columns + column - 1;
  const int32_t start = FieldContaining(position == 0 ? PositionCount() - 1 : position - 1);
  if (start < 0) return;
  int32_t index = isProtected(start) != wantProtected ? step(start) : start;
  const int32_t first = index;
  do {
    const uint8_t attribute = fields[static_cast<size_t>(index)].attribute;
    const bool match = record->exact ? attribute == mask : (attribute & mask) != 0;
    if (match) {
      const int32_t data = (fields[static_cast<size_t>(index)].address + 1) % PositionCount();
      *record->foundRow = data / partition->columns + 1;
      *record->foundColumn = data % partition->columns + 1;
      return;
    }
    index = step(index);
  } while (index != first);
}

void Em3270::SetCursorMessage(int32_t row, int32_t column) {
  const Partition* partition = CurrentPartition();
  if (!partition || row < 1 || row > partition->rows || column < 1 || column > partition->columns) return;
  if (UndoAvailable()) DiscardUndoCopy();
  MoveCursorTo((row - 1) * partition->columns + column - 1);
  if (StatusCode() != kStatusReady) {
    SetStatusCode(kStatusReady);
    UpdateStatusLine();
  }
}

int32_t Em3270::CutCells(const ClipboardCutRecord* record) {
  Partition* partition = CurrentPartition();
  if (!record || !partition || partition->columns <= 0) return TE_OK;
  const int32_t columns = partition->columns;
  const auto blank = [&](int32_t position) {
    if (position < 0 || position >= PositionCount() || !IsInputPosition(position)) return;
    partition->Character(position) = kSpace;
    if (partition->HasCharAttrStore()) partition->charAttrs[static_cast<size_t>(position)] = {};
    SetFieldMdtBefore(position, true);
  };
  if (record->kind == 1) {
    const int32_t last = std::min(record->row2 * columns + record->column2, PositionCount() - 1);
    for (int32_t position = record->row1 * columns + record->column1; position <= last; ++position) blank(position);
  } else if (record->kind == 2) {
    for (int32_t row = record->row1; row <= record->row2; ++row) {
      for (int32_t column = record->column1; column <= record->column2 && column < columns; ++column) {
        blank(row * columns + column);
      }
    }
  }
  screenDirty_ = true;
  RefreshDisplay(true);
  return TE_OK;
}

int32_t Em3270::CopyOperatorArea(StatusMessageRecord* record) {
  if (!record || record->id != kOperatorAreaKind || record->zero != kOperatorAreaRecordFormat || !record->value1 ||
      record->value3 < kOperatorAreaBytes)
    return kRefused;
  auto* image = reinterpret_cast<uint8_t*>(record->value1);
  std::fill_n(image, kOperatorAreaBytes, uint8_t{0});
  image[0] = kOperatorAreaFormat;
  std::fill_n(image + 1, kImageColumns, kOperatorAreaFill);
  std::copy(std::begin(kOperatorAreaStart), std::end(kOperatorAreaStart), image + 1);
  if (AwaitingReply()) image[kReplyWaitByte] = kReplyWaitMark;
  return TE_OK;
}

}  // namespace ql::ibm3270
