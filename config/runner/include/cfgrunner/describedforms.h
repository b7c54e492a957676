// The forms a description lays out itself, whose controls are bound to
// elements by name: their lists filled from the elements, their values
// shown when the dialog opens, and stored back when it ends with OK or
// Connect.
#pragma once

#include "cfgrunner/configform.h"
#include "platform/dialogs.h"

namespace ql::cfg {

// The most characters a text control hands back.
inline constexpr int kControlTextUnits = 1023;

// Each combo box and list box with an element gets the element's Strings,
// else its Values, else for an int with Min < Max the numbers Min to Max.
void FillControlLists(HWND dialog, TConfigForm& form);
// Radio buttons, check boxes (an inverted one the other way), combo boxes,
// edits and list boxes show their elements' values.
void LoadControlValues(HWND dialog, TConfigForm& form);
// The elements take what the controls show: a checked radio button its
// value, a check box its state, a list-filled control the value at its
// selection (the element's default without one), a text its text.
void StoreControlValues(HWND dialog, TConfigForm& form);

}  // namespace ql::cfg
