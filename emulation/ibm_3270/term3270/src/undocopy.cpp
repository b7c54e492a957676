// The undo copy of a typed paste: the cells of the presentation space as
// they were before it, put back by the paste-undo and dropped by the next
// key, cursor move or host data. The kernel hears of each change (it tells
// the host program whether an undo is possible).
#include "api/kernelmessages.h"
#include "emulbase/emulsession.h"
#include "term3270/em3270.h"

namespace ql::ibm3270 {

void Em3270::SaveUndoCopy() {
  const Partition* partition = CurrentPartition();
  if (!partition) return;
  const auto units = static_cast<size_t>(2 * PositionCount());
  undo_.Save(std::span(partition->cells).first(units));
  Session().KernelMessage(kKernelMsgUndoAvailable, 0, 1);
}

void Em3270::RestoreUndoCopy() {
  Partition* partition = CurrentPartition();
  const auto units = static_cast<size_t>(2 * PositionCount());
  if (partition && units <= partition->cells.size() && undo_.RestoreTo(std::span(partition->cells).first(units))) {
    RefreshDisplay(true);
  }
  DiscardUndoCopy();
}

void Em3270::DiscardUndoCopy() {
  Session().KernelMessage(kKernelMsgUndoAvailable, 0, 0);
  undo_.Discard();
}

}  // namespace ql::ibm3270
