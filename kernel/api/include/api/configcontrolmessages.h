// The window messages of the configuration module's colour controls, which
// its dialogs send them: a colour patch ("qlcolpatch"), a palette of
// sixteen cells ("qlpalette") and a sample of an attribute ("qlsample").
// Each class numbers its own from WM_USER + 1. Then the notifications of
// the keyboard picture ("qlkeyb4") to its dialog, and what the key capture
// window ("PressKeyWin") tells its owner.
#pragma once

#include "platform/messages.h"

// "qlcolpatch": lParam the colour; it repaints.
inline constexpr UINT CPM_SETCOLOUR = WM_USER + 1;

// "qlpalette": an index outside 0 to 15 is kept as set and marks no cell.
// A click on a cell tells the parent WM_COMMAND with the control's id in
// wParam and (background << 16) | foreground in lParam.
inline constexpr UINT PLM_SETFOREGROUND = WM_USER + 1;
inline constexpr UINT PLM_SETBACKGROUND = WM_USER + 2;
// wParam: the mode bits, kPaletteSingleSelection or none.
inline constexpr UINT PLM_SETMODE = WM_USER + 3;
// lParam: 16 COLORREF values.
inline constexpr UINT PLM_SETCOLOURS = WM_USER + 4;
inline constexpr UINT PLM_GETFOREGROUND = WM_USER + 5;
inline constexpr UINT PLM_GETBACKGROUND = WM_USER + 6;
// The letters that mark the two cells (not repainted).
inline constexpr UINT PLM_SETFGLETTER = WM_USER + 7;
inline constexpr UINT PLM_SETBGLETTER = WM_USER + 8;
// One selection for both colours.
inline constexpr DWORD kPaletteSingleSelection = 0x1;

// "qlsample": its text through WM_SETTEXT; lParam the colour or the
// features; bit 0 of SMM_SETBLINKOFF's wParam shows blinking text steady.
inline constexpr UINT SMM_SETFOREGROUND = WM_USER + 1;
inline constexpr UINT SMM_SETBACKGROUND = WM_USER + 2;
inline constexpr UINT SMM_SETBLINKOFF = WM_USER + 3;
inline constexpr UINT SMM_SETFEATURES = WM_USER + 4;

// "qlkeyb4", the keyboard picture: a click on a key whose entry for the
// picture's shift state is not disabled is sent to the dialog that owns
// the control, with the control's id in wParam and the key (the
// configuration editors' GKbKey) in lParam; the dialog's answer is not used.
inline constexpr UINT KBN_KEYCLICK = 2526;
inline constexpr UINT KBN_KEYRIGHTCLICK = 2527;

// "PressKeyWin", the key capture window: posted to the owner for the first
// key pressed, with the key message's wParam (virtual key) and lParam (key
// data, the extended bit 24 among it).
inline constexpr UINT PKM_KEYPRESSED = WM_USER + 1;
