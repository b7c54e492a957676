// The wake target of a thread: the window message through which the
// connections of platform/net tell the thread's owner that they have work.
//
// After each of its calls, every TcpClient, TcpListener, SshClient and
// SshForward driven on a thread with a wake target watches its descriptors
// for the events it awaits (ql::WatchDescriptor, one-shot, with wParam 0),
// and posts the message at once (coalesced, as ql::PostCoalescedMessage)
// when it has work that no descriptor announces (PollTimeoutMs() 0). A
// connection whose receive queue is full awaits no data, so an owner that
// stops taking data is not woken for it. The owner's answer to the message
// is to drive its connections again (DoEvents, Receive …), which arms them
// anew; it needs no other poll for them, only a timer for their time-outs.
// A module with a descriptor of its own watches it on the same target.
#pragma once

#include "platform/messages.h"
#include "platform/win32types.h"

namespace ql::net {

struct WakeMessage {
  HWND window = nullptr;
  UINT message = 0;
};

// Sets the calling thread's wake target: a window of that thread and the
// message it gets. A null window clears it; connections then arm nothing.
QL_PLATFORM_API void SetWakeTarget(HWND window, UINT message);
// The calling thread's wake target; a null window when none is set.
QL_PLATFORM_API WakeMessage WakeTarget();
// Posts the wake message now (coalesced), when the thread has a target:
// for work that a module holds for its next poll and that no descriptor
// announces.
QL_PLATFORM_API void Wake();

}  // namespace ql::net
