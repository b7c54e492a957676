// The end step of every control function, and the bell and the display's
// messages.
#include "emulbase/emulsession.h"
#include "stratus/tvistratusex.h"

namespace ql::stratus {

// A local escape lasts for one command: the next refresh ends it. The
// status line's text of the kind comes with the status line itself.
void TviStratusEx::UpdateStatusLine(int32_t /*kind*/) {
  if (Page().mode.commMode == kCommLocalEscape) SetCommMode(kCommRestore);
}

void TviStratusEx::Bell() {
  Session().Beep();
  UpdateStatusLine(kRefreshNothing);
}

void TviStratusEx::KernelMessage67Off() { Session().KernelMessage67(0); }
void TviStratusEx::KernelMessage67On() { Session().KernelMessage67(1); }
void TviStratusEx::KernelMessage66On() { Session().KernelMessage66(1); }
void TviStratusEx::KernelMessage66Off() { Session().KernelMessage66(0); }

void TviStratusEx::StatusRefresh() { UpdateStatusLine(kRefreshNothing); }

void TviStratusEx::NotImplemented() { UpdateStatusLine(kRefreshNothing); }

}  // namespace ql::stratus
