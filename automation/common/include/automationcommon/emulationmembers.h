// The shared members of the emulation: its cursor, cells, fields, keyboard
// state and status texts in its own coordinates (as the emulation numbers
// its regions, rows and columns), its key lists, and positions converted
// between its coordinates and the display's.
#pragma once

#include "automationcommon/kernelclient.h"

namespace ql::automation::members {

HRESULT EmGetCursorPos(KernelClient& client, INT* row, INT* col, INT* result);
HRESULT EmSetCursorPos(KernelClient& client, INT row, INT col, INT* result);
HRESULT EmReadText(KernelClient& client, LONG row, INT col, BSTR* text, INT count, INT* result);
HRESULT EmWriteText(KernelClient& client, LONG row, INT col, BSTR* text, INT* result);
HRESULT EmReadAttrs(KernelClient& client, LONG row, INT col, VARIANT* attrs, INT count, INT* result);
HRESULT EmWriteAttrs(KernelClient& client, LONG row, INT col, VARIANT* attrs, INT count, INT* result);
HRESULT EmReadColours(KernelClient& client, LONG row, INT col, VARIANT* attrs, INT count, INT* result);
HRESULT EmWriteColours(KernelClient& client, LONG row, INT col, VARIANT* attrs, INT count, INT* result);
HRESULT EmGetField(KernelClient& client, INT scanMode, INT* row, INT* col, LONG* fieldAttr, LONG* visualAttr,
                   INT* length, INT* result);
// The field that holds row and col, which then name the field's start;
// 480 (the values kept) where there is none.
HRESULT EmGetFieldAt(KernelClient& client, INT* row, INT* col, LONG* fieldAttr, LONG* visualAttr, INT* length,
                     INT* result);
HRESULT EmReadFieldText(KernelClient& client, INT row, INT col, BSTR* text, INT count, INT* result);
HRESULT EmWriteFieldText(KernelClient& client, INT row, INT col, BSTR* text, INT* result);
HRESULT EmSelectLightPenField(KernelClient& client, INT row, INT col, INT* result);
HRESULT EmGetKeyboardState(KernelClient& client, INT* state, INT* result);
HRESULT EmGetStatusMsgText(KernelClient& client, INT regionId, BSTR* text, INT length, INT* result);
HRESULT EmSetStatusMsgText(KernelClient& client, INT regionId, BSTR* text, INT* result);
HRESULT EmReset(KernelClient& client, INT* result);
// The whole session reset (kernel message 90): the emulation, when it
// allows it, then the session's own state.
HRESULT ResetSession(KernelClient& client, INT* result);
// The emulation's keys (message 91): ids (VT_UI4) and names (VT_BSTR).
HRESULT EmKeyList(KernelClient& client, VARIANT* ids, VARIANT* names, INT* result);
// Its key buttons (message 100): ids, mnemonics, bitmap names, groups and
// shift states, each array closed by the values of the list's last entry.
HRESULT EmKeyButtonsList(KernelClient& client, VARIANT* ids, VARIANT* mnemonics, VARIANT* bitmapNames, VARIANT* groups,
                         VARIANT* shifts, INT* result);
// A display position in the emulation's coordinates (message 92), and back
// (93).
HRESULT ConvDispToEm(KernelClient& client, INT dispRow, INT dispCol, INT* emRegion, INT* emRow, INT* emCol,
                     INT* result);
HRESULT ConvEmToDisp(KernelClient& client, INT emRegion, INT emRow, INT emCol, INT* dispRow, INT* dispCol, INT* result);

}  // namespace ql::automation::members
