// The shared members of the display: the kernel's model of the screen, in
// display coordinates (rows and columns from 0, negative rows in the
// history).
#pragma once

#include "automationcommon/kernelclient.h"

namespace ql::automation::members {

// Bit 0 asks the emulation, bit 1 clears the history.
HRESULT DispClear(KernelClient& client, INT flags, INT* result);
// Bit 0 the screen, bit 1 screen and history, 0 no selection.
HRESULT DispSelect(KernelClient& client, INT flags, INT* result);
HRESULT DispGetSelect(KernelClient& client, LONG* row1, INT* col1, LONG* row2, INT* col2, INT* mode, INT* result);
HRESULT DispSelectRegion(KernelClient& client, LONG row1, INT col1, LONG row2, INT col2, INT mode, INT* result);
// Count cells from the position on, across rows.
HRESULT DispReadText(KernelClient& client, LONG row, INT col, BSTR* text, INT count, INT* result);
HRESULT DispReadAttrs(KernelClient& client, LONG row, INT col, VARIANT* attrs, INT count, INT* result);
HRESULT DispReadColours(KernelClient& client, LONG row, INT col, VARIANT* attrs, INT count, INT* result);
// One line-attribute byte a row, as VT_UI1.
HRESULT DispReadLineAttrs(KernelClient& client, LONG row, VARIANT* lineAttrs, INT count, INT* result);
// Found is 1 with the hit's first and last cells; the kernel selects the hit.
HRESULT DispFind(KernelClient& client, BSTR text, INT modes, LONG fromRow, INT fromCol, VARIANT_BOOL* found, LONG* row1,
                 INT* col1, LONG* row2, INT* col2, INT* result);
HRESULT DispSetCursorStyle(KernelClient& client, INT shape, INT style, INT* result);
HRESULT DispGetCursorStyle(KernelClient& client, INT* shape, INT* style, INT* result);
HRESULT DispGetCursorPos(KernelClient& client, INT* row, INT* col, INT* result);
HRESULT DispSetCursorPos(KernelClient& client, INT row, INT col, INT* result);
HRESULT DispGetImageInfo(KernelClient& client, INT* rows, INT* cols, LONG* linesInHistory, INT* result);
// The terminal window's view; no session test (the kernel answers 40).
HRESULT SetWindowOffset(KernelClient& client, INT mode, INT row, INT col, INT* result);

}  // namespace ql::automation::members
