// Dialog 134's status line and its edits: what the choice is mapped to
// and what Map would do, Map and Remove, and the list edits they make.
#include "cfgeditors/keymapdlg.h"
#include "cfgrunner/texts.h"
#include "keymaplists.h"
#include "platform/controls.h"

namespace ql::cfg {

using namespace gkeymapdlg;

namespace {

constexpr char16_t kCaption[] = u"Quillon";

// A status line's text and the two buttons, by mode and whether Map
// would change anything.
struct StatusRow {
  // Matched against mode_. The table has rows for kEmulationFirst and kPcFirst only, and
  // UpdateStatus does not search it while nothing is chosen.
  int32_t mode;
  bool unchanged;
  // 1 with a PC partner chosen (mode 1) or a mapping shown (mode 2), 0
  // without, -1 either.
  int partner;
  // Gets what DescribeTarget and DescribePcKey return. Both are passed for each row, and a row
  // that has no use for one leaves the parameter unnamed. The lambdas capture nothing, so they
  // convert to plain function pointers and the table can be constexpr.
  std::u16string (*text)(const std::u16string& target, const std::u16string& pcKey);
  bool map;
  bool remove;
};

// Only the closing quote is added here. The opening one belongs to the translated text, so a
// translation has to keep it at its end.
std::u16string Quote(std::u16string_view key, std::u16string_view english, const std::u16string& inner) {
  return Translate(key, english) + inner + u"'";
}

// UpdateStatus takes the first row that fits. For each of the two modes the rows cover unchanged
// and changed, with and without a partner, so a new mode needs its own full set of rows or the
// line falls back to the "Select a key" text.
constexpr StatusRow kStatusRows[] = {
    {KeymapDlg::kEmulationFirst, true, 1,
     [](const std::u16string& t, const std::u16string& p) {
       return t + Quote(u"gkemapdlg_cpp_256", u" is mapped to PC '", p);
     },
     false, true},
    {KeymapDlg::kEmulationFirst, true, 0,
     [](const std::u16string& t, const std::u16string&) { return t + Translate(u"gkemapdlg_cpp_253", u" is not mapped"); },
     false, false},
    {KeymapDlg::kEmulationFirst, false, 1,
     [](const std::u16string& t, const std::u16string& p) {
       return Translate(u"gkemapdlg_cpp_265", u"Press 'Map' to map ") + t + Quote(u"gkemapdlg_cpp_270", u" to PC '", p);
     },
     true, false},
    {KeymapDlg::kEmulationFirst, false, 0,
     [](const std::u16string& t, const std::u16string&) {
       return Translate(u"gkemapdlg_cpp_265", u"Press 'Map' to map ") + t + Translate(u"gkemapdlg_cpp_268", u" to nothing");
     },
     true, false},
    {KeymapDlg::kPcFirst, true, 1,
     [](const std::u16string& t, const std::u16string& p) {
       return Translate(u"gkemapdlg_cpp_280", u"PC '") + p + Translate(u"gkemapdlg_cpp_285", u"' is mapped to ") + t;
     },
     false, true},
    {KeymapDlg::kPcFirst, true, 0,
     [](const std::u16string&, const std::u16string& p) {
       return Translate(u"gkemapdlg_cpp_280", u"PC '") + p + Translate(u"gkemapdlg_cpp_282", u"' is not mapped");
     },
     false, false},
    {KeymapDlg::kPcFirst, false, -1,
     [](const std::u16string& t, const std::u16string& p) {
       return Translate(u"gkemapdlg_cpp_293", u"Press 'Map' to map PC '") + p + Translate(u"gkemapdlg_cpp_295", u"' to ") + t;
     },
     true, false},
};

}  // namespace

// True when pressing Map would leave things as they are. With the emulation key chosen first only
// the PC codes count: if 30 is shown and 48 is now picked, the mapping has changed; picking 30
// again makes it unchanged.
bool KeymapDlg::IsMappingUnchanged() const {
  if (mode_ == kEmulationFirst) return pcCode_ == shownPcCode_;
  if (mode_ != kPcFirst) return false;
  // All three must hold: the radio button still stands on the shown kind, the key has a string,
  // and the field's text equals it. Switching the radio button alone is therefore already a
  // change.
  if (shownKind_ == kShownString) return Checked(kStringChoice) && hasString_ && EditText(kString) == shownString_;
  if (shownKind_ == kShownGlobal)
    return Checked(kGlobalChoice) && hasGlobal_ && EditText(kGlobalString) == shownGlobal_;
  // Reached for a shown emulation key and also when nothing is shown. In the second case codes
  // that are both 0 count as unchanged, which leads to the "is not mapped" row.
  return Checked(kEmulationKeyChoice) && shownEmCode_ == emCode_;
}

// Words for what the PC key would send. The radio buttons are asked first, global string before
// string, and the emulation key is described only when neither is checked.
std::u16string KeymapDlg::DescribeTarget() const {
  if (Checked(kGlobalChoice)) return Quote(u"gkemapdlg_cpp_397", u"global string '", EditText(kGlobalString));
  if (Checked(kStringChoice)) return Quote(u"gkemapdlg_cpp_405", u"string '", EditText(kString));
  // Code 0 stands for no emulation key, so it must be caught before the lookup or it would be
  // reported as an unknown key.
  if (emCode_ == 0) return Translate(u"gkemapdlg_cpp_411", u"nothing");
  const KeyDef* key = KeyOfId(emKeyNames_, emCode_);
  if (!key) return Translate(u"gkemapdlg_cpp_446", u"an unknown key");
  std::u16string text = Quote(u"gkemapdlg_cpp_417", u"Emulation '", key->Name);
  if (!emKey_ && emLayout_) text += Translate(u"gkemapdlg_cpp_443", u" (not shown)");
  return text;
}

// Empty when no PC key is chosen, when no names are loaded, or when the code has no name.
// Otherwise the modifiers come first in a fixed order: a key named F1 with the shift and control
// bits gives "Sh+Ctrl+F1".
std::u16string KeymapDlg::DescribePcKey() const {
  if (pcCode_ == 0 || pcKeyNames_.empty()) return {};
  // Names are looked up by the bare key code, so the modifier bits are masked off here and turned
  // into prefixes below.
  const KeyDef* key = KeyOfId(pcKeyNames_, pcCode_ & ~kKeyModifierBits);
  if (!key) return {};
  std::u16string text;
  if (pcCode_ & kKeyShiftBit) text += u"Sh+";
  if (pcCode_ & kKeyAltBit) text += u"Alt+";
  if (pcCode_ & kKeyCtrlBit) text += u"Ctrl+";
  return text + key->Name;
}

void KeymapDlg::UpdateStatus() {
  const HWND dialog = Window();
  // Stays in place, with both buttons off, as long as nothing is chosen.
  std::u16string line = Translate(u"gkemapdlg_cpp_245", u"Select a key to show its mapping");
  bool map = false;
  bool remove = false;
  if (mode_ != kNothingChosen) {
    const bool unchanged = IsMappingUnchanged();
    // The partner is the other side of the mapping: a PC key when the emulation key came first,
    // otherwise whatever kind of mapping is shown for the PC key.
    const bool withPartner = mode_ == kEmulationFirst ? pcCode_ != 0 : shownKind_ != kShownNone;
    for (const StatusRow& row : kStatusRows) {
      // A row with partner -1 skips the last test and fits either way; the others need 1 with a
      // partner and 0 without.
      if (row.mode != mode_ || row.unchanged != unchanged || (row.partner != -1 && (row.partner == 1) != withPartner))
        continue;
      line = row.text(DescribeTarget(), DescribePcKey());
      map = row.map;
      remove = row.remove;
      break;
    }
  }
  SetDlgItemTextW(dialog, kStatus, line.c_str());
  EnableWindow(GetDlgItem(dialog, kMap), map ? TRUE : FALSE);
  EnableWindow(GetDlgItem(dialog, kRemove), remove ? TRUE : FALSE);
  // What a key is mapped to can be picked only when the PC key came first. In the other mode the
  // emulation key is itself the starting point.
  for (const int id : {kEmulationKeyChoice, kStringChoice, kGlobalChoice})
    EnableWindow(GetDlgItem(dialog, id), mode_ == kPcFirst ? TRUE : FALSE);
  // The string views go with those radio buttons, so outside the PC-first mode the emulation side
  // goes back to its plain view.
  if (mode_ != kPcFirst && (emView_ == kEmStringView || emView_ == kEmGlobalView)) SetEmView(PlainEmView(), false);
}

// OnMap returns straight through this call and skips its own refresh at the end, which is why the
// status is updated here.
void KeymapDlg::WarnBlank() {
  const std::u16string text = Translate(u"gkemapdlg_cpp_609", u"The string must not be blank.");
  MessageBoxW(Window(), text.c_str(), kCaption, MB_OK | MB_ICONWARNING);
  UpdateStatus();
}

// A string or a global string leaves the key's lower mappings in place
// (the higher one hides them). An emulation key replaces what the shown
// key and the chosen one sent, so that the chosen key has one entry.
void KeymapDlg::OnMap() {
  if (Checked(kGlobalChoice)) {
    const std::u16string text = EditText(kGlobalString);
    if (text.empty()) return WarnBlank();
    SetGlobalKeyString(pcCode_, text);
  } else if (ConfirmRemoveGlobalKeyString(pcCode_)) {
    // Reached only if the key had no global string or the user agreed to lose it. After a No the
    // lists are left alone and only the display is refreshed.
    if (Checked(kStringChoice)) {
      const std::u16string text = EditText(kString);
      if (text.empty()) return WarnBlank();
      SetKeyString(pcCode_, text);
    } else {
      RemoveKeyString(pcCode_);
      // Must run before shownPcCode_ is overwritten below. Moving an emulation key from PC code 30
      // to 48 drops the entries of 30 and of 48, then adds one for 48.
      RemoveKeyMapOf(shownPcCode_);
      RemoveKeyMapOf(pcCode_);
      // With either code 0 no entry is added, so mapping to nothing amounts to the removals above.
      if (emCode_ != 0 && pcCode_ != 0) keyMap_.push_back({pcCode_, emCode_});
      shownPcCode_ = pcCode_;
      shownEmCode_ = emCode_;
    }
  }
  // The display is read again from the edited lists instead of being patched, so it shows what
  // they now hold.
  if (mode_ == kEmulationFirst) ShowEmulationKeyMapping(emCode_);
  if (mode_ == kPcFirst) ShowPcKeyMapping(pcCode_);
  MarkMappedKeys();
  UpdateStatus();
}

// The kind of mapping shown decides which list loses an entry. A lower mapping that the removed
// one was hiding can then come into view through the refresh.
void KeymapDlg::OnRemove() {
  if (shownPcCode_ > 0) {
    if (shownKind_ == kShownEmulationKey) RemoveKeyMapOf(shownPcCode_);
    if (shownKind_ == kShownString) RemoveKeyString(pcCode_);
    // The answer is not needed: after a No the string is still in the list and the refresh shows
    // it again.
    if (shownKind_ == kShownGlobal) ConfirmRemoveGlobalKeyString(pcCode_);
  }
  if (mode_ == kEmulationFirst) {
    ShowEmulationKeyMapping(emCode_);
  } else if (mode_ == kPcFirst) {
    ShowPcKeyMapping(pcCode_);
  } else {
    ResetSelection();
  }
  MarkMappedKeys();
  UpdateStatus();
}

void KeymapDlg::SetGlobalKeyString(int32_t code, const std::u16string& text) {
  // The qualified name is needed because the member SetKeyString hides the free function of the
  // same name inside the class.
  ql::cfg::SetKeyString(globalKeyStrings_, code, text);
}

void KeymapDlg::SetKeyString(int32_t code, const std::u16string& text) { ql::cfg::SetKeyString(keyStrings_, code, text); }

void KeymapDlg::RemoveKeyString(int32_t code) { RemoveFirstOfKey(keyStrings_, code); }

// Takes out each entry of this code, not just the first. The code is compared with its modifier
// bits, so the entry for Shift with the same key stays.
void KeymapDlg::RemoveKeyMapOf(int32_t code) {
  std::erase_if(keyMap_, [code](const KeyMapEntry& entry) { return entry.pkey == code; });
}

// True means the caller may go on: there was no global string, or the user confirmed and it has
// been removed. False leaves the list as it was.
bool KeymapDlg::ConfirmRemoveGlobalKeyString(int32_t code) {
  if (!FirstOfKey(globalKeyStrings_, code)) return true;
  const std::u16string text =
      Translate(u"gkemapdlg_cpp_679", u"This will remove the Global string for this key\nOk to continue?");
  if (MessageBoxW(Window(), text.c_str(), kCaption, MB_YESNO | MB_ICONWARNING) != IDYES) return false;
  RemoveFirstOfKey(globalKeyStrings_, code);
  return true;
}

}  // namespace ql::cfg
