// The shared members of the session itself: its shutdown, the latest
// result, the pause flags, the connection and the configuration file and
// its XML documents.
#pragma once

#include "automationcommon/kernelclient.h"

namespace ql::automation::members {

// Ends a running wait (the busy flag cleared first), then SessionShutdown;
// the running flag is cleared.
HRESULT Shutdown(KernelClient& client, INT* result);

// LastResult: the stored code; a put changes nothing else.
HRESULT GetLastResult(KernelClient& client, INT* value);
HRESULT PutLastResult(KernelClient& client, INT value);

// Paused: GetPause's flags (S_FALSE without a session; the value as it was
// without the entry); a put reaches SetPause with the handle as it is.
// Neither touches LastResult.
HRESULT GetPaused(KernelClient& client, INT* flags);
HRESULT PutPaused(KernelClient& client, INT flags);
// The COM object's put: SetPause with 1 for any value but 0.
HRESULT PutPausedSwitch(KernelClient& client, INT paused);

// Starts the session on its current configuration file (SessionStartW with
// the empty name): the kernel binds the configured modules and runs it; a
// session started already answers 371.
HRESULT StartSession(KernelClient& client, INT* result);

HRESULT CommConnect(KernelClient& client, INT* result);
HRESULT CommDisconnect(KernelClient& client, INT* result);
HRESULT CommBreak(KernelClient& client, INT* result);
HRESULT CommUnlockFlow(KernelClient& client, INT* result);
HRESULT CommSelectHost(KernelClient& client, BSTR host, INT* result);
// CommConnectState: the connection's state; a put of 1 connects, 0
// disconnects. S_FALSE without a session, for another value or without the
// entry; the kernel's code is dropped.
HRESULT GetCommConnectState(KernelClient& client, INT* state);
HRESULT PutCommConnectState(KernelClient& client, INT state);

HRESULT ConfigNew(KernelClient& client, INT* result);
HRESULT ConfigLoad(KernelClient& client, BSTR fileName, INT* result);
HRESULT ConfigSave(KernelClient& client, INT* result);
HRESULT ConfigSaveAs(KernelClient& client, BSTR fileName, INT* result);
// A module's configuration XML (0 kernel, 1 comms, 2 emulation, 3 file
// transfer) into a buffer of 32000 characters, grown once to what the
// kernel needs; the text keeps its NUL. No session test: a missing session
// reaches the kernel as handle 0.
HRESULT ConfigGetXML(KernelClient& client, INT module, BSTR* text, INT* result);
HRESULT ConfigSetXML(KernelClient& client, INT module, BSTR* text, INT* result);

}  // namespace ql::automation::members
