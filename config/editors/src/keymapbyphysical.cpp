// Dialog 106: the map listed by physical key. The key chosen in the list
// (or captured in the press-key window) with the modifier boxes makes the
// mapping code whose mapping the radio buttons and fields show; a change
// is stored when the user moves on, switches views or presses OK.
#include "api/configcontrolmessages.h"
#include "cfgeditors/keymapconfig.h"
#include "cfgrunner/configrunner.h"
#include "cfgrunner/dialogcommands.h"
#include "cfgrunner/dialogitems.h"
#include "cfgrunner/linkmessages.h"
#include "cfgrunner/macroassist.h"
#include "cfgrunner/settings.h"
#include "cfgrunner/texts.h"
#include "keymapcontrols.h"
#include "keymaplists.h"
#include "keymapviews.h"
#include "platform/controls.h"

namespace ql::cfg {
namespace {

using namespace keymapdlg;

constexpr char16_t kHelpTopic[] = u"keymap.byphysical";
constexpr int32_t kAssistMode = 7;
// Num Lock's virtual key: its key data marks it extended, its id does not.
constexpr WPARAM kNumLockKey = 144;
constexpr LPARAM kExtendedKeyData = 1 << 24;

constexpr std::initializer_list<int> kChoices = {kEmulationKeyChoice, kStringChoice, kGlobalChoice, kNotMappedChoice};

TKeyData& Keys(KeyMapEditState& state) { return state.runner->KeyData; }

void UpdateMappingControls(KeyMapEditState&, HWND dialog) {
  const bool emulation = Checked(dialog, kEmulationKeyChoice);
  const bool notMapped = Checked(dialog, kNotMappedChoice);
  const bool text = Checked(dialog, kStringChoice);
  const bool global = Checked(dialog, kGlobalChoice);
  ShowDlgItem(dialog, kEmulationKey, emulation || notMapped);
  EnableDlgItem(dialog, kEmulationKey, !notMapped);
  ShowDlgItem(dialog, kString, text);
  ShowDlgItem(dialog, kGlobalString, global);
  ShowDlgItem(dialog, kAssist, MacroAssistEnabled() && (text || global));
  SetDlgItemString(dialog, kTargetLabel, text || global ? u"Text:" : u"Emul. key:");
}

void Changed(KeyMapEditState& state, HWND dialog) {
  UpdateMappingControls(state, dialog);
  state.modified = true;
}

void LoadKeyMapping(KeyMapEditState& state, HWND dialog) {
  TKeyData& keys = Keys(state);
  const int32_t code = ChosenKeyCode(dialog, keys.PhysicalKeys, 0);
  state.currentKeyCode = code;
  for (const int id : {kEmulationKeyChoice, kStringChoice, kGlobalChoice, kNotMappedChoice, kEmulationKey, kString})
    EnableDlgItem(dialog, id, code != -1);
  if (code == -1) {
    ShowDlgItem(dialog, kEmulationKey, true);
    ShowDlgItem(dialog, kString, false);
    CheckOneOf(dialog, kChoices, kNotMappedChoice);
    state.modified = false;
    return;
  }
  EnableModifierBoxes(dialog, ChosenPhysicalKey(dialog, keys.PhysicalKeys, 0)->Shift);
  SetDlgItemString(dialog, kGlobalString, u"");
  SetDlgItemString(dialog, kString, u"");
  SendDlgItemMessageW(dialog, kEmulationKey, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  int checked = 0;
  if (const KeyStringEntry* global = FirstOfKey(keys.GlobalKeyStrings, code)) {
    checked = kGlobalChoice;
    SetDlgItemString(dialog, kGlobalString, global->string);
  }
  if (const KeyStringEntry* string = FirstOfKey(keys.KeyStrings, code)) {
    if (!checked) checked = kStringChoice;
    SetDlgItemString(dialog, kString, string->string);
  }
  if (const KeyMapEntry* mapped = FirstOfKey(keys.KeyMap, code)) {
    if (!checked) checked = kEmulationKeyChoice;
    SendDlgItemMessageW(dialog, kEmulationKey, CB_SETCURSEL, static_cast<WPARAM>(KeyPosition(keys.EmulationKeys, mapped->emkey)),
                        0);
  }
  CheckOneOf(dialog, kChoices, checked ? checked : kNotMappedChoice);
  UpdateMappingControls(state, dialog);
  state.modified = false;
}

// A higher choice keeps the entries below it; a lower one removes those
// above it.
void StoreKeyMapping(KeyMapEditState& state, HWND dialog) {
  if (!state.modified) return;
  state.modified = false;
  TKeyData& keys = Keys(state);
  const int32_t code = state.currentKeyCode;
  if (Checked(dialog, kGlobalChoice)) {
    SetKeyString(keys.GlobalKeyStrings, code, GetDlgItemString(dialog, kGlobalString));
    return;
  }
  RemoveFirstOfKey(keys.GlobalKeyStrings, code);
  if (Checked(dialog, kStringChoice)) {
    SetKeyString(keys.KeyStrings, code, GetDlgItemString(dialog, kString));
    return;
  }
  RemoveFirstOfKey(keys.KeyStrings, code);
  if (!Checked(dialog, kEmulationKeyChoice)) {
    RemoveFirstOfKey(keys.KeyMap, code);
    return;
  }
  const int choice = ComboChoice(dialog, kEmulationKey);
  const int32_t emkey =
      choice >= 0 && static_cast<size_t>(choice) < keys.EmulationKeys.size() ? keys.EmulationKeys[choice].Id : -1;
  if (KeyMapEntry* mapped = FirstOfKey(keys.KeyMap, code)) {
    mapped->emkey = emkey;
    return;
  }
  keys.KeyMap.push_back({code, emkey});
}

void StoreAndLoad(KeyMapEditState& state, HWND dialog) {
  StoreKeyMapping(state, dialog);
  LoadKeyMapping(state, dialog);
}

void AssistWithText(KeyMapEditState& state, HWND dialog) {
  const int field = Checked(dialog, kGlobalChoice) ? kGlobalString : Checked(dialog, kStringChoice) ? kString : 0;
  if (!field) return;
  std::u16string text = GetDlgItemString(dialog, field);
  const TConfigRunner& runner = *state.runner;
  if (RunMacroAssistDialog(dialog, text, runner.KeyData.EmulationKeys, runner.LinkWindowHandle(), kAssistMode) != IDOK)
    return;
  SetDlgItemString(dialog, field, text);
  state.modified = true;
}

// The key of the press-key window: its id (the extended bit but for Num
// Lock) chosen when the list has it; the modifier boxes stay.
void TakePressedKey(KeyMapEditState& state, HWND dialog, WPARAM virtualKey, LPARAM keyData) {
  if (virtualKey == 0) return;
  int32_t id = static_cast<int32_t>(virtualKey);
  if ((keyData & kExtendedKeyData) && virtualKey != kNumLockKey) id |= kExtendedKeyBit;
  const int position = KeyPosition(Keys(state).PhysicalKeys, id);
  if (position < 0) return;
  StoreKeyMapping(state, dialog);
  SendDlgItemMessageW(dialog, kPhysicalKey, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
  LoadKeyMapping(state, dialog);
}

using Command = DialogCommand<KeyMapEditState>;
constexpr Command kCommands[] = {
    {IDOK, kAnyNotification,
     [](KeyMapEditState& state, HWND dialog) {
       StoreKeyMapping(state, dialog);
       EndDialog(dialog, IDOK);
     }},
    {IDCANCEL, kAnyNotification, [](KeyMapEditState&, HWND dialog) { EndDialog(dialog, IDCANCEL); }},
    {IDHELP, BN_CLICKED, [](KeyMapEditState& state, HWND) { ShowHelpTopic(*state.runner, kHelpTopic); }},
    {kPhysicalKey, CBN_SELCHANGE, &StoreAndLoad},
    {kShift, BN_CLICKED, &StoreAndLoad},
    {kAlt, BN_CLICKED, &StoreAndLoad},
    {kCtrl, BN_CLICKED, &StoreAndLoad},
    {kAdvanced, kAnyNotification, [](KeyMapEditState& state, HWND dialog) { RunAdvancedKeyboardDialog(dialog, state); }},
    {kEmulationKeyChoice, BN_CLICKED, &Changed},
    {kStringChoice, BN_CLICKED, &Changed},
    {kGlobalChoice, BN_CLICKED, &Changed},
    {kNotMappedChoice, BN_CLICKED, &Changed},
    {kEmulationKey, CBN_SELCHANGE, &Changed},
    {kString, EN_CHANGE, &Changed},
    {kGlobalString, EN_CHANGE, &Changed},
    {kByEmulation, kAnyNotification,
     [](KeyMapEditState& state, HWND dialog) {
       StoreKeyMapping(state, dialog);
       state.physicalKeyPosition = ComboChoice(dialog, kPhysicalKey);
       EndDialog(dialog, kByEmulation);
     }},
    {kPressKey, kAnyNotification, [](KeyMapEditState&, HWND dialog) { ShowPressKeyWindow(dialog); }},
    {kAssist, kAnyNotification, &AssistWithText},
};

constexpr DialogTextKey kTexts[] = {
    {kPhysicalLabel, u"IDC_STATIC_0"}, {kShift, u"IDC_SHIFT"}, {kAlt, u"IDC_ALT"}, {kCtrl, u"IDC_CTRL"}};

void Start(KeyMapEditState& state, HWND dialog) {
  TranslateDialogTexts(dialog, u"IDD_KEYMAP_BYPHYS", kTexts);
  TKeyData& keys = Keys(state);
  FillKeyCombo(dialog, kPhysicalKey, keys.PhysicalKeys);
  FillKeyCombo(dialog, kEmulationKey, keys.EmulationKeys);
  if (keys.PhysicalKeys.empty()) state.physicalKeyPosition = -1;
  SendDlgItemMessageW(dialog, kPhysicalKey, CB_SETCURSEL, static_cast<WPARAM>(state.physicalKeyPosition), 0);
  LoadKeyMapping(state, dialog);
}

INT_PTR ByPhysicalProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    DialogReady(dialog);
    Start(KeepDialogState<KeyMapEditState>(dialog, lParam), dialog);
    return TRUE;
  }
  KeyMapEditState* state = DialogStateOf<KeyMapEditState>(dialog);
  if (!state) return FALSE;
  if (message == WM_VSCROLL) {
    ScrollDialogPage(dialog, wParam);
    return TRUE;
  }
  if (message == PKM_KEYPRESSED) {
    TakePressedKey(*state, dialog, wParam, lParam);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  return RunDialogCommand<KeyMapEditState>(kCommands, *state, dialog, wParam) ? TRUE : FALSE;
}

}  // namespace

INT_PTR RunKeyMapByPhysical(HWND parent, KeyMapEditState& state) {
  return RunKeyMapDialog(kKeyMapByPhysicalDialogId, parent, &ByPhysicalProc, state);
}

}  // namespace ql::cfg
