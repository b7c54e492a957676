// The window messages that the kernel posts to its own hidden windows.
#pragma once

#include "platform/messages.h"

// To the session manager's window ("SessionMngrWin"): run a poll pass now.
// It is posted coalesced (ql::PostCoalescedMessage), so at most one waits;
// it is the wake target (platform/net/waketarget.h) of the kernel's thread,
// so that host data on a connection wakes the poll, and the exports that
// queue work for the poll post it too.
inline constexpr UINT kWakePollMessage = WM_USER + 338;
