// The shared members over the session's watch strings: texts looked for in
// the host's data (kernel event 36 tells of each, found or timed out) and
// on the screen (event 39).
#pragma once

#include "automationcommon/kernelclient.h"

namespace ql::automation::members {

// The text in Latin-1 ("?" for a character without a Latin-1 form), the
// host data's code page, watched for `timeout` ms (0: no end); its handle
// into Handle. The event that tells of it (36) is switched on first.
HRESULT AddWatchString(KernelClient& client, BSTR text, LONG timeout, LONG* handle, INT* result);
// The same, the event left as the host switched it (the COM object's).
HRESULT WatchForString(KernelClient& client, BSTR text, LONG timeout, LONG* handle, INT* result);
HRESULT CancelWatchString(KernelClient& client, LONG handle, INT* result);
// Also forgets a watch event that no wait has taken yet.
HRESULT ClearAllWatchStrings(KernelClient& client, INT* result);
// The text at row and col (row -1: anywhere on the screen).
HRESULT AddWatchScreenString(KernelClient& client, BSTR text, INT row, INT col, INT id, LONG* handle, INT* result);
HRESULT CancelWatchScreenString(KernelClient& client, LONG handle, INT* result);
HRESULT ClearAllWatchScreenStrings(KernelClient& client, INT* result);

}  // namespace ql::automation::members
