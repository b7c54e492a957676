// The default form's combo box as the value editors fill and read it.
#pragma once

#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace ql::cfg {

// The items in order, nothing selected.
void FillComboItems(HWND dialog, const std::vector<std::u16string>& items);
// Selects the first item that begins with the text (folding case);
// nothing when none does.
void SelectComboText(HWND dialog, const std::u16string& text);
// The combo box's text: its selected item.
std::u16string ComboText(HWND dialog);

}  // namespace ql::cfg
