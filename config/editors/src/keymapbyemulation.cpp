// Dialog 107, the map listed by emulation key: the physical keys mapped
// to the chosen emulation key, in a sorted list whose lines each keep
// their key code; Add picks a physical key in dialog 109, asking before
// it replaces what the key did; Remove asks before it removes a line's
// mapping.
#include "cfgeditors/keymapconfig.h"
#include "cfgrunner/configrunner.h"
#include "cfgrunner/dialogcommands.h"
#include "cfgrunner/dialogitems.h"
#include "cfgrunner/linkmessages.h"
#include "cfgrunner/module.h"
#include "cfgrunner/texts.h"
#include "keymapcontrols.h"
#include "keymaplists.h"
#include "keymapviews.h"
#include "platform/controls.h"

namespace ql::cfg {
namespace {

using namespace keymapdlg;

constexpr char16_t kHelpTopic[] = u"keymap.byemul";
constexpr char16_t kSelectKeyHelpTopic[] = u"keymap.select_key";
constexpr char16_t kLineBreak[] = u"\r\n";

TKeyData& Keys(KeyMapEditState& state) { return state.runner->KeyData; }

void RefreshEmulationKeyMappings(KeyMapEditState& state, HWND dialog) {
  const TKeyData& keys = Keys(state);
  const int position = ComboChoice(dialog, kEmulationKey);
  const bool entry = position >= 0 && static_cast<size_t>(position) < keys.EmulationKeys.size();
  const int32_t emkey = entry ? keys.EmulationKeys[position].Id : -1;
  state.emulationKeyPosition = position;
  state.currentEmulationKey = emkey;
  SendDlgItemMessageW(dialog, kMappedKeys, LB_RESETCONTENT, 0, 0);
  state.listedKeys.clear();
  if (emkey != -1) {
    for (const KeyMapEntry& mapped : keys.KeyMap) {
      if (mapped.emkey != emkey) continue;
      const std::u16string name = PhysicalKeyName(keys.PhysicalKeys, mapped.pkey);
      const LRESULT line = SendDlgItemMessageW(dialog, kMappedKeys, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
      // The line keeps the index of its key code, whichever place the
      // sorting gives it.
      SendDlgItemMessageW(dialog, kMappedKeys, LB_SETITEMDATA, static_cast<WPARAM>(line),
                          static_cast<LPARAM>(state.listedKeys.size()));
      state.listedKeys.push_back(mapped.pkey);
    }
  }
  EnableDlgItem(dialog, kAdd, emkey != -1);
  EnableDlgItem(dialog, kRemove, false);
}

void RemoveSelectedMapping(KeyMapEditState& state, HWND dialog) {
  const LRESULT line = SendDlgItemMessageW(dialog, kMappedKeys, LB_GETCURSEL, 0, 0);
  if (line < 0) return;
  const auto index = static_cast<size_t>(SendDlgItemMessageW(dialog, kMappedKeys, LB_GETITEMDATA, static_cast<WPARAM>(line), 0));
  if (index >= state.listedKeys.size()) return;
  const int32_t code = state.listedKeys[index];
  TKeyData& keys = Keys(state);
  const std::u16string question = u"Delete the assignment to physical key '" + PhysicalKeyName(keys.PhysicalKeys, code) + u"'?";
  if (MessageBoxW(dialog, question.c_str(), u"Delete mapping", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  RemoveFirstOfKey(keys.KeyMap, code);
  RefreshEmulationKeyMappings(state, dialog);
}

// Whether the code may take the new mapping: what it has is listed and,
// when there is any, removed once the user agrees.
bool ConfirmReplacement(KeyMapEditState& state, HWND dialog, int32_t code) {
  TKeyData& keys = Keys(state);
  std::u16string lines;
  int count = 0;
  if (const KeyStringEntry* global = FirstOfKey(keys.GlobalKeyStrings, code)) {
    lines += u"global string \"" + global->string + u"\"" + kLineBreak;
    ++count;
  }
  if (const KeyStringEntry* string = FirstOfKey(keys.KeyStrings, code)) {
    lines += u"string \"" + string->string + u"\"" + kLineBreak;
    ++count;
  }
  if (const KeyMapEntry* mapped = FirstOfKey(keys.KeyMap, code)) {
    lines += u"emulation key \"" + EmulationKeyName(keys.EmulationKeys, mapped->emkey) + u"\"" + kLineBreak;
    ++count;
  }
  if (count == 0) return true;
  const std::u16string text = u"Physical key \"" + PhysicalKeyName(keys.PhysicalKeys, code) + u"\" is already mapped to" +
                              kLineBreak + lines + kLineBreak +
                              (count == 1 ? u"This mapping will be removed. Proceed?"
                                          : u"These mappings will be removed. Proceed?");
  if (MessageBoxW(dialog, text.c_str(), u"Confirm replacement", MB_OKCANCEL | MB_ICONWARNING) != IDOK) return false;
  RemoveFirstOfKey(keys.GlobalKeyStrings, code);
  RemoveFirstOfKey(keys.KeyStrings, code);
  RemoveFirstOfKey(keys.KeyMap, code);
  return true;
}

// ---- dialog 109 ----

constexpr int kNoKeyEntries = 1;

void UpdateSelectKeyControls(KeyMapEditState& state, HWND dialog) {
  const TKeyData& keys = Keys(state);
  const int32_t code = ChosenKeyCode(dialog, keys.PhysicalKeys, kNoKeyEntries);
  EnableModifierBoxes(dialog, code == -1 ? 0 : ChosenPhysicalKey(dialog, keys.PhysicalKeys, kNoKeyEntries)->Shift);
  EnableDlgItem(dialog, IDOK, code != -1);
}

void AddSelectedKeyMapping(KeyMapEditState& state, HWND dialog) {
  const int32_t code = ChosenKeyCode(dialog, Keys(state).PhysicalKeys, kNoKeyEntries);
  if (code != -1 && ConfirmReplacement(state, dialog, code)) Keys(state).KeyMap.push_back({code, state.currentEmulationKey});
  EndDialog(dialog, IDOK);
}

using Command = DialogCommand<KeyMapEditState>;
constexpr Command kSelectKeyCommands[] = {
    {IDOK, kAnyNotification, &AddSelectedKeyMapping},
    {IDCANCEL, kAnyNotification, [](KeyMapEditState&, HWND dialog) { EndDialog(dialog, IDCANCEL); }},
    {IDHELP, BN_CLICKED, [](KeyMapEditState& state, HWND) { ShowHelpTopic(*state.runner, kSelectKeyHelpTopic); }},
    {kPhysicalKey, CBN_SELCHANGE, &UpdateSelectKeyControls},
};

constexpr DialogTextKey kSelectKeyTexts[] = {
    {kPhysicalLabel, u"IDC_STATIC_0"}, {kShift, u"IDC_SHIFT"}, {kAlt, u"IDC_ALT"}, {kCtrl, u"IDC_CTRL"}};

INT_PTR SelectKeyProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    DialogReady(dialog);
    KeyMapEditState& state = KeepDialogState<KeyMapEditState>(dialog, lParam);
    TranslateDialogTexts(dialog, u"IDD_KBD_SELPKEY", kSelectKeyTexts);
    FillKeyCombo(dialog, kPhysicalKey, Keys(state).PhysicalKeys, {u"(Select a key)"});
    UpdateSelectKeyControls(state, dialog);
    return TRUE;
  }
  KeyMapEditState* state = DialogStateOf<KeyMapEditState>(dialog);
  if (!state) return FALSE;
  if (message == WM_VSCROLL) {
    ScrollDialogPage(dialog, wParam);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  return RunDialogCommand<KeyMapEditState>(kSelectKeyCommands, *state, dialog, wParam) ? TRUE : FALSE;
}

void RunSelectPhysicalKeyDialog(KeyMapEditState& state, HWND dialog) {
  if (RunKeyMapDialog(kSelectPhysicalKeyDialogId, dialog, &SelectKeyProc, state) == IDOK)
    RefreshEmulationKeyMappings(state, dialog);
}

// ---- dialog 107 ----

constexpr Command kCommands[] = {
    {IDOK, kAnyNotification, [](KeyMapEditState&, HWND dialog) { EndDialog(dialog, IDOK); }},
    {IDCANCEL, kAnyNotification, [](KeyMapEditState&, HWND dialog) { EndDialog(dialog, IDCANCEL); }},
    {IDHELP, BN_CLICKED, [](KeyMapEditState& state, HWND) { ShowHelpTopic(*state.runner, kHelpTopic); }},
    {kAdvanced, kAnyNotification, [](KeyMapEditState& state, HWND dialog) { RunAdvancedKeyboardDialog(dialog, state); }},
    {kEmulationKey, CBN_SELCHANGE, &RefreshEmulationKeyMappings},
    {kMappedKeys, LBN_SELCHANGE,
     [](KeyMapEditState&, HWND dialog) {
       EnableDlgItem(dialog, kRemove, SendDlgItemMessageW(dialog, kMappedKeys, LB_GETCURSEL, 0, 0) >= 0);
     }},
    {kAdd, kAnyNotification, &RunSelectPhysicalKeyDialog},
    {kRemove, kAnyNotification, &RemoveSelectedMapping},
    {kByPhysical, kAnyNotification, [](KeyMapEditState&, HWND dialog) { EndDialog(dialog, kByPhysical); }},
};

INT_PTR ByEmulationProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    DialogReady(dialog);
    KeyMapEditState& state = KeepDialogState<KeyMapEditState>(dialog, lParam);
    SetDlgItemString(dialog, IDOK, Translate(u"IDOK", u"&Ok"));
    SetDlgItemString(dialog, IDCANCEL, Translate(u"IDCANCEL", u"&Cancel"));
    SetDlgItemString(dialog, IDHELP, Translate(u"IDHELP", u"&Help"));
    FillKeyCombo(dialog, kEmulationKey, Keys(state).EmulationKeys);
    if (Keys(state).EmulationKeys.empty()) state.emulationKeyPosition = -1;
    SendDlgItemMessageW(dialog, kEmulationKey, CB_SETCURSEL, static_cast<WPARAM>(state.emulationKeyPosition), 0);
    RefreshEmulationKeyMappings(state, dialog);
    return TRUE;
  }
  KeyMapEditState* state = DialogStateOf<KeyMapEditState>(dialog);
  if (!state) return FALSE;
  if (message == WM_VSCROLL) {
    ScrollDialogPage(dialog, wParam);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  return RunDialogCommand<KeyMapEditState>(kCommands, *state, dialog, wParam) ? TRUE : FALSE;
}

}  // namespace

INT_PTR RunKeyMapByEmulation(HWND parent, KeyMapEditState& state) {
  return RunKeyMapDialog(kKeyMapByEmulationDialogId, parent, &ByEmulationProc, state);
}

INT_PTR RunKeyMapDialog(WORD templateId, HWND parent, DLGPROC procedure, KeyMapEditState& state) {
  return DialogBoxParamW(ModuleInstance(), MAKEINTRESOURCEW(templateId), parent, procedure,
                         reinterpret_cast<LPARAM>(&state));
}

int KeyPosition(const std::vector<KeyDef>& keys, int32_t id) {
  for (size_t i = 0; i < keys.size(); ++i)
    if (keys[i].Id == id) return static_cast<int>(i);
  return -1;
}

}  // namespace ql::cfg
