// The host's reads and prints: ESC 8, ESC # 8, ESC ! 8 and ESC SP 8 to the
// host with the cursor moves that follow them or wait for the unlock after
// a read; ESC U, ESC V, ESC W, ESC SP W and ESC ! W to the printer; the
// read options; and the unlock (ESC S, ESC ! S) with its waiting moves.
#include "emulbase/emulsession.h"
#include "term3151/term3151ex.h"

namespace ql::term3151 {

void Term3151Ex::FinishRead(uint8_t actions) {
  AppendTurnaround();
  FlushOutput(kToHost);
  if (readKeyboardLock_) {
    // The keyboard stays locked until the unlock, host data keeps coming.
    waitingActions_ = static_cast<uint8_t>(waitingActions_ | actions);
    ShowKeysLockedAfterRead();
  } else {
    RunWaitingActions(actions);
  }
  EndRead();
}

void Term3151Ex::RunWaitingActions(uint8_t actions) {
  if (actions & kWaitMarker) {
    bufferAddressMode_ = false;
    MoveCursorTo(waitingMarker_.row, waitingMarker_.column);
    OnInsertMarker();
  }
  if (actions & kWaitNextLine) {
    OnCarriageReturn();
    OnLineFeed();
  }
  if (actions & kWaitHome) OnHome();
}

void Term3151Ex::OnReadAll() {
  BeginRead();
  ReadPartition(false, personality == kPersonality3151 && !readWithAttributes_);
  FinishRead(kWaitHome);
}

void Term3151Ex::OnReadAllFields() {
  BeginRead();
  ReadPartition(true, false);
  AppendTurnaround();
  FlushOutput(kToHost);
  EndRead();
}

void Term3151Ex::OnReadLine() {
  BeginRead();
  const int32_t columns = Addressed().Columns;
  const int32_t row = cursor_.row - Addressed().Top;
  ReadRange(row * columns, row * columns + columns - 1);
  FinishRead(kWaitNextLine);
}

void Term3151Ex::OnReadMessage() {
  BeginRead();
  const int32_t columns = Addressed().Columns;
  const int32_t cursorCell = Linear(cursor_.row, cursor_.column);
  const int32_t marker = FindMarker(cursorCell);
  int32_t from = 0;
  if (marker >= 0 && marker <= cursorCell) {
    const int32_t markerRow = marker / columns;
    from = markerRow == cursorCell / columns ? markerRow * columns : (markerRow + 1) * columns;
  } else if (marker > cursorCell && !PartitionUnformatted()) {
    // The search wrapped: the rest of the partition after the marker's row
    // first.
    const int32_t markerRow = marker / columns;
    const int32_t row = markerRow == Addressed().Rows - 1 ? markerRow : markerRow + 1;
    ReadRange(row * columns, CellCount() - 1);
  }
  if (from <= cursorCell - 1) ReadRange(from, cursorCell - 1);
  waitingMarker_ = cursor_;
  FinishRead(kWaitMarker | kWaitNextLine);
}

// ---- prints ------------------------------------------------------------------------------------

void Term3151Ex::StartPrint() {
  printInProgress_ = true;
  BeginRead();
}

void Term3151Ex::FinishPrint() {
  AppendOutput(u"\r\n");
  FlushOutput(kToPrinter);
  EndRead();
}

void Term3151Ex::OnPrintLine() {
  StartPrint();
  const int32_t row = cursor_.row - Addressed().Top;
  PrintRows(row, row, Addressed().Columns - 1);
  FinishPrint();
}

void Term3151Ex::OnPrintMessage() {
  StartPrint();
  const int32_t columns = Addressed().Columns;
  const int32_t cursorCell = Linear(cursor_.row, cursor_.column);
  const int32_t marker = FindMarker(cursorCell);
  int32_t firstRow = 0;
  if (marker >= 0 && marker <= cursorCell)
    firstRow = marker / columns == cursorCell / columns ? marker / columns : marker / columns + 1;
  if (cursorCell > 0 && firstRow <= (cursorCell - 1) / columns)
    PrintRows(firstRow, (cursorCell - 1) / columns, (cursorCell - 1) % columns);
  FinishPrint();
}

void Term3151Ex::OnPrintAll() {
  StartPrint();
  const int32_t cursorAt = addressed_;
  for (int32_t index = 0; index < partitionCount_; ++index) {
    if (index > 0) AppendOutput(u"\r\n");
    SelectPartition(index, true);
    rowCharsRow_ = -1;
    PrintRows(0, Addressed().Rows - 1, Addressed().Columns - 1);
  }
  SelectPartition(cursorAt, true);
  FinishPrint();
}

void Term3151Ex::OnPrintCursorPartition() {
  StartPrint();
  PrintRows(0, Addressed().Rows - 1, Addressed().Columns - 1);
  FinishPrint();
}

// ---- options and the unlock ----------------------------------------------------------------------

void Term3151Ex::OnReadAttributesOn() { readWithAttributes_ = true; }

void Term3151Ex::OnReadAttributesOff() { readWithAttributes_ = false; }

void Term3151Ex::OnReadMode3101(const ControlParameters& parameters) {
  const uint8_t c = static_cast<uint8_t>(parameters.Character(0)) & 0x30;
  readMode3101_ = c == 0 ? 0 : c == 0x30 ? 2 : 1;
}

void Term3151Ex::OnUnlockAfterRead() { UnlockAfterRead(); }

void Term3151Ex::UnlockAfterRead() {
  if (!readKeyboardLock_) return;
  for (int32_t entry = 0; entry < fieldCount_; ++entry) {
    FieldEntry& e = fields_[static_cast<size_t>(entry)];
    if (!e.ResetPending) continue;
    e.ResetPending = false;
    SetModified(entry, false);
  }
  const uint8_t actions = waitingActions_;
  waitingActions_ = 0;
  RunWaitingActions(actions);
  readKeyboardLock_ = false;
  hostKeyboardLock_ = false;
  ClearStatusField(kStatusMessage);
}

}  // namespace ql::term3151
