// The shared members that take the session's output elsewhere: capture to
// a file or the clipboard (messages 2079, 2081, 2050, 2083), the selection
// or the screen copied to a file (2061), the clipboard, and printing.
// Files are created by the kernel, readable by the user alone.
#pragma once

#include "automationcommon/kernelclient.h"

namespace ql::automation::members {

// Capture with the flags as they are (message 2081): low nibble 0 a file,
// 1 the clipboard; 0x100 compressed; 0x200 appended.
HRESULT CaptureStart(KernelClient& client, INT flags, BSTR fileName, INT* result);
// The older request (message 2079), which the kernel turns into flags:
// captureTo 1 the clipboard, else the file; flags bits 0-1 0 raw data, 1
// text, 2 and 3 diagnostic records, bit 2 compression.
HRESULT CaptureStartOld(KernelClient& client, VARIANT_BOOL append, INT flags, INT captureTo, BSTR fileName,
                        INT* result);
HRESULT CaptureStop(KernelClient& client, INT* result);
// The capture's flags, file (empty for none) and whether it runs (1 or 0).
HRESULT CaptureGetInfo(KernelClient& client, INT* flags, BSTR* fileName, VARIANT_BOOL* active, INT* result);
// The selection, or the screen as the session's settings say, written to
// a new file.
HRESULT CopyToFile(KernelClient& client, BSTR fileName, INT flags, INT* result);

HRESULT ClipboardCopy(KernelClient& client, INT* result);
HRESULT ClipboardCut(KernelClient& client, INT* result);
HRESULT ClipboardPaste(KernelClient& client, INT* result);
HRESULT CancelClipboardPaste(KernelClient& client, INT* result);

// The screen (0) or the selection (1) on the session's printer; PrintClose
// ends the print job (message 2056).
HRESULT PrintScreen(KernelClient& client, INT mode, INT* result);
HRESULT PrintClose(KernelClient& client, INT* result);

}  // namespace ql::automation::members
