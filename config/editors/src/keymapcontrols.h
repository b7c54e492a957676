// What the list dialogs share of their controls: the key chosen in the
// physical key list with the modifier boxes, the boxes a key allows, one
// radio button of a group checked, and a list's choice.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "cfgrunner/keydata.h"
#include "platform/dialogs.h"

namespace ql::cfg {

// The physical key at the list's choice less `offset` (1 when the list
// opens with "(Select a key)"); null without a choice or such a key.
const KeyDef* ChosenPhysicalKey(HWND dialog, const std::vector<KeyDef>& keys, int offset);
// The chosen key's id with the checked modifiers that its Shift value
// allows; -1 without a key.
int32_t ChosenKeyCode(HWND dialog, const std::vector<KeyDef>& keys, int offset);
// Shift, Alt and Ctrl enabled as the allowed bits say; the others
// disabled and cleared.
void EnableModifierBoxes(HWND dialog, int32_t allowed);
// The button checked, the others of the group cleared.
void CheckOneOf(HWND dialog, std::initializer_list<int> group, int id);
bool Checked(HWND dialog, int id);
// The combo box's choice, -1 for none.
int ComboChoice(HWND dialog, int id);
// The names of the keys, in order, as the combo box's entries after the
// first texts.
void FillKeyCombo(HWND dialog, int id, const std::vector<KeyDef>& keys, std::initializer_list<const char16_t*> first = {});

}  // namespace ql::cfg
