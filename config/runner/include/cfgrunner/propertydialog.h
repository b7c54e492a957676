// The property dialog: the procedure that runs every form of a
// description and the generated default form, the check of an integer
// value before the selection moves or OK ends the dialog, its commands,
// nested forms and the remembered selection. TConfigRunner::
// RunPropertyDialog runs it.
#pragma once

#include "cfgrunner/configform.h"
#include "platform/dialogs.h"

namespace ql::cfg {

INT_PTR PropertyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// True unless the selected element is an int whose value is no 32-bit
// decimal number (white space may follow it; an empty value is 0) or lies
// outside Min..Max (when Max >= Min and not both are 0); the form then
// keeps the message to show.
bool ValidateSelectedElement(TConfigForm& form);
// The form of the control with the command's id whose action is "Form",
// run as a dialog of its own over this one.
void RunSubForm(HWND dialog, TConfigForm& form, int id);
// The selected node's record name (empty for none) as the module type's
// remembered selection.
void SaveCurrentProperty(const TConfigForm& form);

}  // namespace ql::cfg
