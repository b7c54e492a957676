// What every dialog procedure of the configuration module does with its
// controls: enable, show, set and read texts and numbers, change style
// bits, start, and scroll a page taller than the dialog. None of them
// reports a failure: a control that is not there makes them do nothing.
#pragma once

#include <string>

#include "platform/dialogs.h"

namespace ql::cfg {

void EnableDlgItem(HWND dialog, int id, bool enable);
// Disabling a check box clears it first.
void EnableCheckDlgItem(HWND dialog, int id, bool enable);
void ShowDlgItem(HWND dialog, int id, bool show);
void SetDlgItemString(HWND dialog, int id, const std::u16string& text);
// Empty for a control without text.
std::u16string GetDlgItemString(HWND dialog, int id);
// The number in decimal, marked unmodified: a later EN_KILLFOCUS does not
// see a change of the user's.
void SetDlgItemNumber(HWND dialog, int id, int value);
// The text's leading decimal number (white space and a sign allowed); 0
// when there is none.
int GetDlgItemNumber(HWND dialog, int id);
// The style becomes (style AND NOT mask) OR (bits AND mask).
void SetWindowStyleBits(HWND window, DWORD mask, DWORD bits);
// The first thing a dialog does at WM_INITDIALOG: the please-wait window
// closes, and the dialog has no page to scroll.
void DialogReady(HWND dialog);
// WM_VSCROLL of a dialog whose page is taller than it: the page moves by
// 10 a line and by the page's height a page, or to the thumb, kept from 0
// to the range's maximum less a page less one; its controls move with it.
void ScrollDialogPage(HWND dialog, WPARAM wParam);

}  // namespace ql::cfg
