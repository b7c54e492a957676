#include "keymapcontrols.h"

#include "cfgeditors/keymapconfig.h"
#include "cfgrunner/dialogitems.h"
#include "platform/controls.h"

namespace ql::cfg {

using namespace keymapdlg;

const KeyDef* ChosenPhysicalKey(HWND dialog, const std::vector<KeyDef>& keys, int offset) {
  const int choice = ComboChoice(dialog, kPhysicalKey);
  if (choice < offset) return nullptr;
  const auto position = static_cast<size_t>(choice - offset);
  return position < keys.size() ? &keys[position] : nullptr;
}

int32_t ChosenKeyCode(HWND dialog, const std::vector<KeyDef>& keys, int offset) {
  const KeyDef* key = ChosenPhysicalKey(dialog, keys, offset);
  if (!key) return -1;
  int32_t chosen = 0;
  if (Checked(dialog, kShift)) chosen |= kKeyShiftBit;
  if (Checked(dialog, kCtrl)) chosen |= kKeyCtrlBit;
  if (Checked(dialog, kAlt)) chosen |= kKeyAltBit;
  return key->Id | (chosen & key->Shift);
}

void EnableModifierBoxes(HWND dialog, int32_t allowed) {
  EnableCheckDlgItem(dialog, kShift, (allowed & kKeyShiftBit) != 0);
  EnableCheckDlgItem(dialog, kAlt, (allowed & kKeyAltBit) != 0);
  EnableCheckDlgItem(dialog, kCtrl, (allowed & kKeyCtrlBit) != 0);
}

void CheckOneOf(HWND dialog, std::initializer_list<int> group, int id) {
  for (const int member : group) CheckDlgButton(dialog, member, member == id ? BST_CHECKED : BST_UNCHECKED);
}

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

int ComboChoice(HWND dialog, int id) { return static_cast<int>(SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0)); }

void FillKeyCombo(HWND dialog, int id, const std::vector<KeyDef>& keys, std::initializer_list<const char16_t*> first) {
  SendDlgItemMessageW(dialog, id, CB_RESETCONTENT, 0, 0);
  for (const char16_t* text : first) SendDlgItemMessageW(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  for (const KeyDef& key : keys)
    SendDlgItemMessageW(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(key.Name.c_str()));
}

}  // namespace ql::cfg
