// The shared members of the kernel's texts and numbered messages: error
// texts, the version report, trace lines, a raw kernel message and the
// telnet module's Express Logon.
#pragma once

#include "automationcommon/kernelclient.h"

namespace ql::automation::members {

// The text of a kernel code and its NUL (up to 250 characters); no
// session needed. An exception out of the kernel answers S_OK.
HRESULT GetErrorString(KernelClient& client, INT errorNo, BSTR* text, INT* result);
// The session's version report (message 2051), up to 1024 characters.
HRESULT GetVersionString(KernelClient& client, INT flags, BSTR* text, INT* result);
// A line of the session's trace (message 2064) at the low 16 bits of the
// verbosity, in the trace group "user".
HRESULT LogText(KernelClient& client, INT verbosity, BSTR text, INT* result);
// A kernel message by number, wParam widened with its sign. lParam is a
// script's number: a nonzero lParam is refused with 20, without calling
// the kernel, unless the kernel reads the message's lParam as a number.
HRESULT CustomMessage(KernelClient& client, INT message, INT wParam, LONG lParam, INT* result);
// Message 4409 to the comms module with the application id as Latin-1
// text ("?" for a character without a Latin-1 form): the telnet module's
// Express Logon; its configured id when the text is empty.
HRESULT ELFLogon(KernelClient& client, BSTR id, INT* result);

}  // namespace ql::automation::members
