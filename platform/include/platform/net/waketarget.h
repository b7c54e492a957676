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
// Posts a wake message to a window, coalesced: the owner of a wake target
// posts its own wakes this way (from any thread), so that they are held
// and switched off as the connections' wakes are.
QL_PLATFORM_API void PostWake(HWND window, UINT message);

// The pacing of a toolkit's thread. While the calling thread holds its
// wakes, the arming its connections do after their calls and the wakes
// posted to its target are kept instead of done (per descriptor the last
// arming counts; one wake however many); ReleaseWakes does what was kept,
// against the target of that moment. The GUI holds them from a pass that
// its queue ran until its loop has gone idle, so that a flood of host data
// is taken at the toolkit's pace and never starves painting, input or
// timers. Watches armed before the hold stay armed.
QL_PLATFORM_API void HoldWakes();
QL_PLATFORM_API void ReleaseWakes();
// The calling thread holds its wakes and keeps something to do.
QL_PLATFORM_API bool WakesKept();
// The same hold for a thread without a toolkit, which ends by itself once
// the thread's queue has given its owner back: at the next look into the
// queue that finds no message (PeekMessage, GetMessage before it waits)
// and at the start of ql::PumpMessages. A program that drains its queue and
// then does its own work gets to that work before the owner's next pass.
// Nothing while the thread holds its wakes already.
QL_PLATFORM_API void HoldWakesUntilQueueEmpty();

// A switch for tests and benchmarks, for the whole process, on by default:
// while off, connections arm no watch and no wake is posted (a watch armed
// before fires once more), so that owners poll on their timers alone.
QL_PLATFORM_API void SwitchWakes(bool on);
QL_PLATFORM_API bool WakesOn();

}  // namespace ql::net
