// Dialog 134's choices: a key chosen on either picture or list, what the
// chosen key is mapped to, and the partner or target chosen for it.
#include "cfgeditors/keymapdlg.h"
#include "keymaplists.h"
#include "platform/controls.h"

namespace ql::cfg {

using namespace gkeymapdlg;

namespace {

// The mapping code of the key code with the modifiers of a shift state.
int32_t AddModifierBits(int32_t state, int32_t code) {
  // Old modifier bits are dropped first, so that only the shift state decides. The picture's state
  // and the mapping code use separate sets of bits, which is why each one is translated.
  code &= ~kKeyModifierBits;
  if (state & kKbShiftBit) code |= kKeyShiftBit;
  if (state & kKbCtrlBit) code |= kKeyCtrlBit;
  if (state & kKbAltBit) code |= kKeyAltBit;
  return code;
}

// The code a key stands for in the layout's set.
int32_t KeyCodeFor(const GKbKey* key, const GKbLayout* layout) {
  // Without a layout, or when the key has no alternate code, the plain code stands. The key itself
  // must not be null.
  return layout && (layout->shiftState & kKbAlternateSet) && key->alternateCode != 0 ? key->alternateCode : key->code;
}

}  // namespace

// Forgets the choice on both sides but not the shown mapping, so the caller has to set the new
// choice afterwards and then show its mapping.
void KeymapDlg::ResetSelection() {
  pcPicture_->ClearPressed(false);
  emPicture_->ClearPressed(false);
  mode_ = kNothingChosen;
  pcKey_ = emKey_ = nullptr;
  pcCode_ = emCode_ = 0;
}

void KeymapDlg::SetModifierChecks(int32_t bits) {
  CheckDlgButton(Window(), kPcShift, (bits & kKeyShiftBit) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(Window(), kPcCtrl, (bits & kKeyCtrlBit) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(Window(), kPcAlt, (bits & kKeyAltBit) ? BST_CHECKED : BST_UNCHECKED);
}

// A modifier key that is marked in the current shift state counts as an ordinary key, so that it
// can be chosen with a plain click.
bool KeymapDlg::IsPcModifierKey(GKbKey* key) const {
  return key->modifierBits != 0 && !key->IsMarked(pcPicture_->GetShiftState());
}

// A key shows its global string before its string, and its string before
// its emulation key.
void KeymapDlg::ShowPcKeyMapping(int32_t code) {
  // Setting the edit texts below raises EN_CHANGE, which would update the status halfway through.
  // The old value is put back at the end, not false, so that an outer suppression survives.
  const bool outerSuppress = std::exchange(suppressEdit_, true);
  hasGlobal_ = hasString_ = false;
  emPicture_->ClearPressed(true);
  shownPcCode_ = code;
  // The emulation side is emptied first, so that a key without a mapping does not keep the partner
  // of the key shown before.
  shownEmCode_ = emCode_ = 0;
  emKey_ = nullptr;
  shownGlobal_.clear();
  shownString_.clear();
  shownKind_ = kShownNone;
  if (code != 0) {
    if (const KeyStringEntry* global = FirstOfKey(globalKeyStrings_, code)) {
      shownGlobal_ = global->string;
      hasGlobal_ = true;
    }
    if (const KeyStringEntry* string = FirstOfKey(keyStrings_, code)) {
      shownString_ = string->string;
      hasString_ = true;
    }
    if (const KeyMapEntry* mapped = FirstOfKey(keyMap_, code)) {
      emCode_ = shownEmCode_ = mapped->emkey;
      emKey_ = emPicture_->SelectKeyByCode(mapped->emkey, true);
    }
    if (emCode_ != 0) {
      emList_->SelectId(emCode_);
    } else {
      emList_->SetCurSel(-1);
    }
    // Only the view follows this order. When a string hides the emulation key, emCode_ still holds
    // the mapped key.
    if (hasGlobal_) {
      shownKind_ = kShownGlobal;
      SetEmView(kEmGlobalView, true);
    } else if (hasString_) {
      shownKind_ = kShownString;
      SetEmView(kEmStringView, true);
    } else {
      shownKind_ = emCode_ != 0 ? kShownEmulationKey : kShownNone;
      SetEmView(PlainEmView(), true);
    }
  } else {
    emPicture_->SetShiftFromCode(0);
    emList_->SetCurSel(-1);
  }
  SetDlgItemTextW(Window(), kGlobalString, shownGlobal_.c_str());
  SetDlgItemTextW(Window(), kString, shownString_.c_str());
  suppressEdit_ = outerSuppress;
}

// The reverse lookup takes the first entry with this emulation key, so further PC keys mapped to
// it are not shown.
void KeymapDlg::ShowEmulationKeyMapping(int32_t id) {
  pcPicture_->ClearPressed(true);
  shownEmCode_ = id;
  shownPcCode_ = 0;
  pcKey_ = nullptr;
  pcCode_ = 0;
  if (id != 0) {
    shownKind_ = kShownEmulationKey;
    const auto mapped =
        std::find_if(keyMap_.begin(), keyMap_.end(), [id](const KeyMapEntry& entry) { return entry.emkey == id; });
    if (mapped != keyMap_.end()) {
      const int32_t code = mapped->pkey;
      pcKey_ = pcPicture_->SelectKeyByCode(code, true);
      pcCode_ = shownPcCode_ = code;
      // Only a mapping with a real code returns here. Every other case, including an entry with
      // code 0, goes on to clear the choice in the PC list.
      if (code != 0) {
        pcList_->SelectId(code & ~kKeyModifierBits);
        SetModifierChecks(code);
        return;
      }
    }
  } else {
    pcPicture_->SetShiftFromCode(0);
  }
  pcList_->SetCurSel(-1);
}

void KeymapDlg::SelectPcKey(GKbKey* key, bool rightClick, bool updateList) {
  // A right click chooses a modifier key as a key instead of toggling it.
  if (IsPcModifierKey(key) && !rightClick) {
    pcPicture_->ToggleModifier(key);
    if (updateList) SetModifierChecks(AddModifierBits(pcPicture_->GetShiftState(), 0));
  } else if (key == pcKey_) {
    pcPicture_->DeselectKey(key->code);
    mode_ = kNothingChosen;
    pcKey_ = nullptr;
    pcCode_ = 0;
  } else {
    if (mode_ != kNothingChosen) ResetSelection();
    pcPicture_->SelectKeyByCode(key->code, false);
    mode_ = kPcFirst;
    pcKey_ = key;
    pcCode_ = KeyCodeFor(key, pcLayout_);
  }
  if (pcKey_) {
    // Worked out from the key again, because toggling a modifier keeps pcKey_ and changes just the
    // bits: choosing a key and then Shift shows the mapping of Shift with that key.
    if (pcLayout_) pcCode_ = AddModifierBits(pcPicture_->GetShiftState(), KeyCodeFor(pcKey_, pcLayout_));
    // The list holds codes without modifiers, so it stays put when another modifier key was
    // clicked. The alternate set can change the code itself, so the list follows that one.
    if (updateList && (key->modifierBits & ~kKbAlternateSet) == 0) pcList_->SelectId(pcCode_ & ~kKeyModifierBits);
    ShowPcKeyMapping(pcCode_);
  } else {
    if (updateList) pcList_->SetCurSel(-1);
    ShowPcKeyMapping(0);
  }
}

void KeymapDlg::SelectPcKeyById(int32_t code) {
  // Choosing the code that is already chosen takes the choice back, and showing code 0 then
  // empties the emulation side.
  if (code == pcCode_) code = 0;
  pcCode_ = code;
  ShowPcKeyMapping(code);
  if (pcCode_ != 0) {
    mode_ = kPcFirst;
  } else {
    pcList_->SetCurSel(-1);
    mode_ = kNothingChosen;
  }
}

// Completes a pair begun on the emulation side, so unlike SelectPcKey it leaves mode_ and the
// emulation key alone and shows no mapping.
void KeymapDlg::PickPcPartner(GKbKey* key, bool updateList) {
  if (key->modifierBits != 0) {
    pcPicture_->ToggleModifier(key);
  } else if (key == pcKey_) {
    pcPicture_->DeselectKey(key->code);
    pcKey_ = nullptr;
    pcCode_ = 0;
  } else {
    pcPicture_->ClearPressed(false);
    pcPicture_->SelectKeyByCode(key->code, false);
    pcKey_ = key;
    pcCode_ = KeyCodeFor(key, pcLayout_);
  }
  if (pcKey_) {
    // After a toggle pcCode_ still has the earlier modifiers; AddModifierBits strips them before
    // it sets the new ones.
    if (pcLayout_) pcCode_ = AddModifierBits(pcPicture_->GetShiftState(), pcCode_);
    if (updateList) pcList_->SelectId(pcCode_ & ~kKeyModifierBits);
  } else {
    pcCode_ = 0;
  }
}

void KeymapDlg::PickPcPartnerById(int32_t code) {
  // A code picked by number has no key on the picture to go with it.
  pcKey_ = nullptr;
  if (code == pcCode_) {
    pcCode_ = 0;
    pcList_->SetCurSel(-1);
    return;
  }
  pcCode_ = code;
  pcList_->SelectId(code & ~kKeyModifierBits);
}

// The chosen key clicked again is released, and another key starts a new choice. Modifier keys
// just toggle here, with no right-click exception as on the PC side.
void KeymapDlg::SelectEmulationKey(GKbKey* key, bool updateList) {
  if (key->modifierBits != 0) {
    emPicture_->ToggleModifier(key);
  } else if (key == emKey_) {
    emPicture_->DeselectKey(key->code);
    mode_ = kNothingChosen;
    emKey_ = nullptr;
    emCode_ = 0;
  } else {
    if (mode_ != kNothingChosen) ResetSelection();
    emPicture_->SelectKeyByCode(key->code, false);
    emKey_ = key;
    mode_ = kEmulationFirst;
  }
  if (emKey_) {
    emCode_ = emKey_->code;
    if (updateList) emList_->SelectId(emCode_);
    ShowEmulationKeyMapping(emCode_);
  } else {
    if (updateList) emList_->SetCurSel(-1);
    ShowEmulationKeyMapping(0);
  }
}

void KeymapDlg::SelectEmulationKeyById(int32_t id) {
  emKey_ = nullptr;
  if (id == emCode_) {
    mode_ = kNothingChosen;
    emCode_ = 0;
  } else {
    if (mode_ != kNothingChosen) ResetSelection();
    // Must follow ResetSelection, which sets emCode_ to 0.
    emCode_ = id;
    mode_ = kEmulationFirst;
  }
  if (emCode_ == 0) emList_->SetCurSel(-1);
  ShowEmulationKeyMapping(emCode_);
}

// The counterpart of PickPcPartner: mode_ stays at kPcFirst, so a further click on this side
// replaces the target and does not start a new choice.
void KeymapDlg::PickEmulationTarget(GKbKey* key, bool updateList) {
  if (key->modifierBits != 0) {
    emPicture_->ToggleModifier(key);
  } else if (key == emKey_) {
    emPicture_->DeselectKey(key->code);
    emKey_ = nullptr;
  } else {
    emPicture_->ClearPressed(false);
    emPicture_->SelectKeyByCode(key->code, false);
    emKey_ = key;
  }
  if (emKey_) {
    emCode_ = emKey_->code;
    if (updateList) emList_->SelectId(emCode_);
  } else {
    emCode_ = 0;
    if (updateList) emList_->SetCurSel(-1);
  }
}

void KeymapDlg::PickEmulationTargetById(int32_t id) {
  emKey_ = nullptr;
  if (id == emCode_) {
    emCode_ = 0;
    emList_->SetCurSel(-1);
    return;
  }
  // The list needs no update, as the choice came from it.
  emCode_ = id;
}

void KeymapDlg::OnPictureClick(WPARAM picture, GKbKey* key, bool right) {
  if (!key) return;
  // mode_ remembers the side chosen first. A click on the other side then picks the partner, while
  // a click on the same side changes the first choice: PC key, then emulation key makes a pair; PC
  // key, then PC key replaces it.
  if (static_cast<int>(picture) == kEmPicture) {
    if (mode_ == kPcFirst) {
      PickEmulationTarget(key, true);
    } else {
      SelectEmulationKey(key, true);
    }
  } else if (mode_ == kEmulationFirst) {
    PickPcPartner(key, true);
  } else {
    SelectPcKey(key, right, true);
  }
  UpdateStatus();
}

void KeymapDlg::OnPcListChoice() {
  const int32_t id = pcList_->GetSelectedId();
  if (id != -1) {
    GKbKey* key = nullptr;
    if (pcLayout_) {
      int32_t shift = 0;
      key = pcLayout_->FindKeyByCode(id, shift);
      // The alternate set of the key's code shown, so that the key stands
      // for the id chosen.
      if (key && (shift & kKbAlternateSet) != (pcLayout_->shiftState & kKbAlternateSet)) {
        pcLayout_->SetShiftState((pcLayout_->shiftState & ~kKbAlternateSet) | (shift & kKbAlternateSet));
        pcPicture_->SetLayout(pcLayout_);
      }
    }
    if (mode_ == kEmulationFirst) {
      // Listed codes carry no modifiers. A key takes them from the picture's shift state, a bare
      // id from the check boxes.
      key ? PickPcPartner(key, true) : PickPcPartnerById(id | pcModifiers_);
    } else {
      // Passed as a right click, so that a modifier key chosen in the list is selected and not
      // toggled.
      key ? SelectPcKey(key, true, true) : SelectPcKeyById(id | pcModifiers_);
    }
  }
  UpdateStatus();
}

void KeymapDlg::OnEmListChoice() {
  const int32_t id = emList_->GetSelectedId();
  if (id != -1) {
    int32_t shift = 0;
    GKbKey* key = emLayout_ ? emLayout_->FindKeyByCode(id, shift) : nullptr;
    if (mode_ == kPcFirst) {
      key ? PickEmulationTarget(key, true) : PickEmulationTargetById(id);
    } else if (key) {
      // Switches the picture to the shift state in which the key has this id before selecting it.
      emLayout_->SetShiftState(shift);
      emPicture_->SetLayout(emLayout_);
      SelectEmulationKey(key, true);
    } else {
      SelectEmulationKeyById(id);
    }
  }
  UpdateStatus();
}

void KeymapDlg::OnModifierBox() {
  pcModifiers_ = (Checked(kPcShift) ? kKeyShiftBit : 0) | (Checked(kPcCtrl) ? kKeyCtrlBit : 0) |
                 (Checked(kPcAlt) ? kKeyAltBit : 0);
  // Comes first, because AddModifierBits below reads the shift state back from the picture.
  pcPicture_->SetShiftFromCode(pcModifiers_);
  int32_t code = pcCode_;
  // With no key chosen the code stays 0, so modifiers alone never make up a code.
  if (code != 0)
    code = pcLayout_ ? AddModifierBits(pcPicture_->GetShiftState(), code) : (code & ~kKeyModifierBits) | pcModifiers_;
  if (mode_ == kEmulationFirst) {
    PickPcPartnerById(code);
  } else {
    SelectPcKeyById(code);
  }
  UpdateStatus();
}

}  // namespace ql::cfg
