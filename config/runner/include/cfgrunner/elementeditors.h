// The editor area of the default form: the controls that suit the selected
// element's type, filled with its value, and the edits that write the
// value back at once and repeat it in the element's node. Texts, paths,
// folders and numbers are edited in the edit field, switches with the
// check box, choices and character codes in the combo box; the other
// types show their caption.
#pragma once

#include "cfgrunner/configform.h"
#include "platform/dialogs.h"

namespace ql::cfg {

// The property dialog's private messages: show the form's validation
// message; give the window in lParam the focus.
inline constexpr UINT kShowValidationMessage = WM_USER + 141;
inline constexpr UINT kFocusEditor = WM_USER + 142;

// TVN_SELCHANGED: the form keeps the new node, its record and element;
// the editor of the element's type shows, filled, and takes the focus
// unless the selection came from the keyboard.
void ShowElementEditor(HWND dialog, TConfigForm& form, const NMTREEVIEWW& change);
// The node's text after a change of the element's value.
void UpdateElementTreeText(HWND dialog, const TConfigElement& element, HTREEITEM node);
// EN_CHANGE of the edit field, BN_CLICKED of the check box, CBN_SELCHANGE
// of the combo box: the selected element's value becomes what they show.
void OnEditChanged(HWND dialog, TConfigForm& form);
void OnCheckClicked(HWND dialog, TConfigForm& form);
void OnComboChanged(HWND dialog, TConfigForm& form);

}  // namespace ql::cfg
