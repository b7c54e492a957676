// The host's message line: taking the status row over (ESC w), and giving
// it back (ESC v) or leaving the host's text on view (ESC O).
#include "bull7800/vipex.h"

namespace ql::bull {

void VIPEx::OnMessageLine() {
  StatusLine().EnterMessageLine(store.CursorRow(), store.CursorColumn());
}

void VIPEx::OnKeepHostMessage() {
  if (!StatusLine().MessageLineMode()) return;
  const auto [row, column] = StatusLine().LeaveMessageLine(true);
  store.MoveCursor(row, column, true);
}

void VIPEx::OnShowStatusLine() {
  if (StatusLine().MessageLineMode()) {
    const auto [row, column] = StatusLine().LeaveMessageLine(false);
    store.MoveCursor(row, column, true);
  }
  StatusLine().Release();
  RefreshStatus(VipStatusLine::kWhole);
}

}  // namespace ql::bull
