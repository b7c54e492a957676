// Dialog 108, the keyboard options both editors open: the numeric keypad's
// mode with Shift toggling it, and what Caps Lock does.
#include "cfgeditors/keymapconfig.h"
#include "cfgrunner/configrunner.h"
#include "cfgrunner/dialogcommands.h"
#include "cfgrunner/dialogitems.h"
#include "cfgrunner/linkmessages.h"
#include "keymapcontrols.h"
#include "keymapviews.h"
#include "platform/controls.h"

namespace ql::cfg {
namespace {

using namespace keymapdlg;

constexpr char16_t kHelpTopic[] = u"keymap.advanced";
constexpr std::initializer_list<int> kKeypadModes = {kKeypadNumeric, kKeypadCursor, kKeypadNumLock};
constexpr std::initializer_list<int> kCapsModes = {kCapsNoChange, kCapsOn, kCapsOff};

// The index of the checked button of the group, 0 when none is.
int32_t CheckedIndex(HWND dialog, std::initializer_list<int> group) {
  int32_t index = 0;
  for (const int id : group) {
    if (Checked(dialog, id)) return index;
    ++index;
  }
  return 0;
}

void StoreOptions(KeyMapEditState& state, HWND dialog) {
  state.numpad = CheckedIndex(dialog, kKeypadModes);
  state.capslock = CheckedIndex(dialog, kCapsModes);
  state.numpadshift = Checked(dialog, kKeypadShiftToggles);
  EndDialog(dialog, IDOK);
}

using Command = DialogCommand<KeyMapEditState>;
constexpr Command kCommands[] = {
    {IDOK, kAnyNotification, &StoreOptions},
    {IDCANCEL, kAnyNotification, [](KeyMapEditState&, HWND dialog) { EndDialog(dialog, IDCANCEL); }},
    {IDHELP, BN_CLICKED, [](KeyMapEditState& state, HWND) { ShowHelpTopic(*state.runner, kHelpTopic); }},
};

constexpr DialogTextKey kTexts[] = {
    {kKeypadGroup, u"IDC_STATIC_5"},     {kKeypadNumeric, u"IDC_NP_NUMERIC"}, {kKeypadCursor, u"IDC_NP_CURSOR"},
    {kKeypadNumLock, u"IDC_NP_NUMLOCK"}, {kKeypadShiftToggles, u"IDC_NP_SHIFT"}, {kCapsGroup, u"IDC_STATIC_4"},
    {kCapsNoChange, u"IDC_CL_NOCHANGE"}, {kCapsOn, u"IDC_CL_ON"},            {kCapsOff, u"IDC_CL_OFF"},
    {IDOK, u"IDOK"},                     {IDCANCEL, u"IDCANCEL"},            {IDHELP, u"IDHELP"},
};

INT_PTR AdvancedProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    DialogReady(dialog);
    KeyMapEditState& state = KeepDialogState<KeyMapEditState>(dialog, lParam);
    TranslateDialogTexts(dialog, u"IDD_KBD_ADVANCED", kTexts);
    CheckDlgButton(dialog, kKeypadShiftToggles, state.numpadshift ? BST_CHECKED : BST_UNCHECKED);
    CheckOneOf(dialog, kKeypadModes, kKeypadNumeric + state.numpad);
    CheckOneOf(dialog, kCapsModes, kCapsNoChange + state.capslock);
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

INT_PTR RunAdvancedKeyboardDialog(HWND parent, KeyMapEditState& state) {
  return RunKeyMapDialog(kKeyboardAdvancedDialogId, parent, &AdvancedProc, state);
}

}  // namespace ql::cfg
