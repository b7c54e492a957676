// The shared members that wait, pumping the thread's messages so that the
// host's windows and the kernel's events keep running (the wait engine of
// automationcommon/waitengine.h): one wait at a time, a second one answered
// 10 at once; Shutdown ends a running wait. And what the event callback
// tells the waits.
#pragma once

#include <cstdint>

#include "automationcommon/kernelclient.h"

namespace ql::automation {

// The wait bookkeeping of a kernel event, before it is fired: event 36
// leaves its result, event 44 with state 0 says the macro has ended, and
// an event 39 that ends a pending watch-screen wait leaves its string and
// ends the wait. False when the event is not to be fired (that last one).
bool NoteWaitEvent(KernelClient& client, int32_t eventId, uint64_t wParam, uint64_t lParam);

}  // namespace ql::automation

namespace ql::automation::members {

// 1 while a wait runs, else 0.
HRESULT IsBusy(KernelClient& client, LONG* busy);
// Messages pumped for `period` ms; Result 0.
HRESULT WaitFor(KernelClient& client, INT period, INT* result);
// Until the display's cursor is at (row, col): 0, or 800 after `timeout`
// ms, or the code of reading the cursor (20000 without a session).
HRESULT WaitForCursorPos(KernelClient& client, INT row, INT col, INT timeout, INT* result);
// Until a watch string is found (0, its handle into Handle) or times out
// (800, Handle 0); at once when that happened already. 150 when the
// session watches nothing; 10 when the wait was ended.
HRESULT WaitForWatchString(KernelClient& client, LONG* handle, INT* result);
// Until a watch-screen string shows (its handle into Handle), without its
// event; 800 after `timeout` ms, 840 when the wait was ended. Event 39 is
// registered for the wait and put back as it was after it.
HRESULT WaitForWatchScreenString(KernelClient& client, LONG* handle, INT timeout, INT* result);

// Starts the key macro; with KbdMacroMode 1 it waits for the macro's end
// as well (LastResult 0, or 10 when the wait was ended; Result keeps the
// start's 0).
HRESULT KbdMacro(KernelClient& client, BSTR data, INT* result);
HRESULT GetKbdMacroMode(KernelClient& client, INT* mode);
HRESULT PutKbdMacroMode(KernelClient& client, INT mode);

}  // namespace ql::automation::members
