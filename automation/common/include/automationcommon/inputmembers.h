// The shared members that feed the session: typed text, the
// keyboard's lock states, and keys and data inserted into the session's
// streams as if they came from the keyboard or the host, or went to it.
#pragma once

#include "automationcommon/kernelclient.h"

namespace ql::automation::members {

// The text typed character for character ("echo hi\r"): no key names.
HRESULT KbdText(KernelClient& client, BSTR data, INT* result);
// One emulation key, as the emulation numbers its keys.
HRESULT KbdEmKey(KernelClient& client, INT emKey, INT* result);
// The keyboard's lock states (message 84): 0x10 Num Lock, 0x08 Caps Lock,
// 0x20 Scroll Lock; a kernel without a window answers 500 and leaves them.
HRESULT KbdGetShiftStates(KernelClient& client, INT* states, INT* result);

// The first `length` bytes of an array of VT_I1 (the array check's 20,
// 560, 570 or 580 before any kernel call), as host input with its packet
// status and tag, or as output for the host; a length of 0 sends nothing.
HRESULT InsertCommsInput(KernelClient& client, VARIANT data, INT length, INT packetStatus, INT tag, INT* result);
HRESULT InsertCommsOutput(KernelClient& client, VARIANT data, INT length, INT tag, INT* result);
// Text as key text with the caller's tag.
HRESULT InsertKeyText(KernelClient& client, BSTR data, INT tag, INT* result);
// One key press {key (low 16 bits), character (low 16 bits), emulation key
// 0, action, shift states} with the tag.
HRESULT InsertKeyPress(KernelClient& client, INT keyId, INT character, INT action, INT shiftStates, INT tag,
                       INT* result);

}  // namespace ql::automation::members
