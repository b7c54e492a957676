// The emulation's Reset and ClearScreen, the blanking of a partition's
// screen area, and the small wrappers through which the module reaches the
// kernel, the comms module and the file-transfer module.
#include <algorithm>

#include "api/displaymessages.h"
#include "api/kernelmessages.h"
#include "api/screenrecords.h"
#include "emulbase/emulsession.h"
#include "term3270/em3270.h"

namespace ql::ibm3270 {

// Resets the emulation, blanks its screen and passes requests on to the kernel, comms and
// file-transfer interfaces. Reset holds resetting_ true for its whole sequence, and ClearScreen
// reads that flag to suspend the history around its row clear, so a clear made by a reset runs
// differently from one asked for directly. The wrappers that send a record zero a local one, fill
// in what the message needs and pass its address, so the record lives only until the wrapper
// returns.
void Em3270::Reset(uint64_t, uint64_t, uint64_t) {
  resetting_ = true;
  ResetReceiveState();
  ResetKeyboardState();
  SelectScreenSize(true);
  // ResetClears counts only when the LU-LU session is already on; otherwise EnterLuLuMode is
  // called instead of the clear.
  if (!inLuLuSession_) {
    EnterLuLuMode();
  } else if (settings3270_.ResetClears) {
    ClearScreen(0, 0, 0);
  }
  resetting_ = false;
}

void Em3270::ClearScreen(uint64_t, uint64_t, uint64_t) {
  int32_t history = 1;
  if (resetting_) history = Screen().EnableHistory(0);
  // ScreenIsBlank reads the partition's fields and cells, so it must be asked before
  // ClearActivePartition runs further down.
  if (!ScreenIsBlank()) Screen().ClearRows(0, ScreenRows() - 1, baseAttr_);
  // Hands back what EnableHistory(0) returned, so a history that was off before the reset is not
  // switched on here.
  if (resetting_) Screen().EnableHistory(history);
  TakeWrap();
  ClearActivePartition();
  PlaceCursor(0);
  if (!settings3270_.InsertModePersist) SetInsertMode(false);
  screenDirty_ = true;
}

bool Em3270::ScreenIsBlank() const {
  const Partition* partition = CurrentPartition();
  if (!partition) return true;
  if (!partition->fields.empty()) return false;
  // The smaller of the two counts keeps the loop inside the partition's cells when the screen size
  // and the partition's capacity differ.
  const int32_t count = std::min(PositionCount(), partition->Capacity());
  for (int32_t position = 0; position < count; ++position) {
    const uint16_t character = partition->Character(position);
    if (partition->Word0(position) != 0 || (character != 0 && character != kSpace)) return false;
  }
  return true;
}

void Em3270::ClearPartitionArea(const Partition& partition, const CellAttr& attribute) {
  // Last row and column are inclusive and cut at the screen edge: origin row 20 with 10 viewport
  // rows on a 24-row screen gives min(30, 24) - 1 = 23.
  const int32_t lastRow = std::min(partition.originRow + partition.viewportRows, ScreenRows()) - 1;
  const int32_t lastColumn = std::min(partition.originColumn + partition.viewportColumns, ScreenColumns()) - 1;
  // A partition that starts beyond the screen edge, or has no viewport rows or columns, ends
  // before its origin; nothing is drawn and no message goes out.
  if (lastRow < partition.originRow || lastColumn < partition.originColumn) return;
  Screen().FillRect({partition.originRow, partition.originColumn}, {lastRow, lastColumn}, attribute);
  if (&partition == CurrentPartition()) PlaceCursor(partition.originRow * partition.columns + partition.originColumn);
  FieldInfoRecord area{};
  area.size = sizeof area;
  area.row = partition.originRow;
  area.col = partition.originColumn;
  area.row2 = lastRow;
  area.col2 = lastColumn;
  Session().KernelMessage(kDispMsgClearFieldRect, 0, reinterpret_cast<LPARAM>(&area));
}

int32_t Em3270::CommsMessage(uint32_t id, WPARAM argument, LPARAM record) {
  return Session().CommsMessage(id, argument, record);
}

int32_t Em3270::TransferMessage(uint32_t id, WPARAM argument, LPARAM record) {
  const TKernelInterface& kernel = Session().Kernel();
  return kernel.Call(kernel.ExpFtMsg, 1, id, argument, record);
}

void Em3270::InsertModeNotice(bool on) { Session().KernelMessage(kDispMsgInsertMode, on ? 1 : 0, 0); }

int32_t Em3270::DeleteDisplayField(int32_t row, int32_t column) {
  FieldInfoRecord field{};
  field.size = sizeof field;
  field.row = row;
  field.col = column;
  return Session().KernelMessage(kDispMsgDeleteField, 0, reinterpret_cast<LPARAM>(&field));
}

int32_t Em3270::ModifyDisplayField(int32_t row, int32_t column, int32_t row2, int32_t column2,
                                   uint32_t fieldAttribute, uint32_t visualAttribute) {
  FieldInfoRecord field{};
  field.size = sizeof field;
  field.row = row;
  field.col = column;
  field.row2 = row2;
  field.col2 = column2;
  field.fldAttr = fieldAttribute;
  field.visAttr = visualAttribute;
  return Session().KernelMessage(kDispMsgModifyField, 0, reinterpret_cast<LPARAM>(&field));
}

void Em3270::ScreenChangedNotice() {
  ScreenChangedRecord record{};
  Session().KernelMessage(kKernelMsgScreenChanged, 0, reinterpret_cast<LPARAM>(&record));
}

void Em3270::SetCursorStyle(int32_t shape) {
  CursorDetailsRecord details{};
  // The current details are read first so that only the shape changes and the other cursor
  // settings are written back as they were.
  Screen().ReadCursorDetails(details);
  details.shape = shape;
  Screen().SetCursorDetails(details);
}

}  // namespace ql::ibm3270
