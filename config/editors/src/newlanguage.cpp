// Dialog 132: the name of a new character-set language and the language
// it starts as a copy of.
#include "cfgeditors/charseteditor.h"

#include <algorithm>
#include <vector>

#include "cfgrunner/dialogcommands.h"
#include "cfgrunner/dialogitems.h"
#include "cfgrunner/linkmessages.h"
#include "cfgrunner/module.h"
#include "cfgrunner/texts.h"
#include "platform/controls.h"

namespace ql::cfg {
namespace {

using namespace charset;

constexpr char16_t kDefaultRow[] = u"(default)";

void AddBase(HWND dialog, const std::u16string& text) {
  SendDlgItemMessageW(dialog, kBasedOn, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void Start(NewLanguageState& state, HWND dialog) {
  AddBase(dialog, kDefaultRow);
  for (const std::u16string& language : state.languages) AddBase(dialog, language);
  LRESULT row = 0;
  if (!state.baseLanguage.empty()) {
    const LRESULT found = SendDlgItemMessageW(dialog, kBasedOn, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                              reinterpret_cast<LPARAM>(state.baseLanguage.c_str()));
    // The search folds case; the base is the row that shows it exactly.
    if (found >= 0) {
      const LRESULT length = SendDlgItemMessageW(dialog, kBasedOn, CB_GETLBTEXTLEN, static_cast<WPARAM>(found), 0);
      std::vector<char16_t> text(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, u'\0');
      SendDlgItemMessageW(dialog, kBasedOn, CB_GETLBTEXT, static_cast<WPARAM>(found),
                          reinterpret_cast<LPARAM>(text.data()));
      if (std::u16string(text.data()) == state.baseLanguage) row = found;
    }
  }
  SendDlgItemMessageW(dialog, kBasedOn, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
  EnableDlgItem(dialog, IDOK, false);
}

void Refuse(HWND dialog, std::u16string_view key, std::u16string_view text) {
  const std::u16string message = Translate(key, text);
  const std::u16string caption = Translate(u"run_cpp_2586", u"Error");
  MessageBoxW(dialog, message.c_str(), caption.c_str(), MB_ICONWARNING);
}

void OnOk(NewLanguageState& state, HWND dialog) {
  const LRESULT row = SendDlgItemMessageW(dialog, kBasedOn, CB_GETCURSEL, 0, 0);
  state.baseLanguage = row > 0 ? GetDlgItemString(dialog, kBasedOn) : std::u16string();
  state.newLanguage = GetDlgItemString(dialog, kNewName);
  if (state.newLanguage.find_first_of(u"[]") != std::u16string::npos) {
    Refuse(dialog, u"cmapedit_cpp_711", u"There are invalid characters in the new language name!");
    return;
  }
  if (std::find(state.languages.begin(), state.languages.end(), state.newLanguage) != state.languages.end()) {
    Refuse(dialog, u"cmapedit_cpp_716", u"This language name is already in use!");
    return;
  }
  EndDialog(dialog, IDOK);
}

using Command = DialogCommand<NewLanguageState>;
constexpr Command kCommands[] = {
    {kNewName, EN_CHANGE,
     [](NewLanguageState&, HWND dialog) { EnableDlgItem(dialog, IDOK, !GetDlgItemString(dialog, kNewName).empty()); }},
    {IDOK, BN_CLICKED, &OnOk},
    {IDCANCEL, kAnyNotification, [](NewLanguageState&, HWND dialog) { EndDialog(dialog, IDCANCEL); }},
    {IDHELP, BN_CLICKED,
     [](NewLanguageState& state, HWND) {
       if (state.runner) ShowHelpTopic(*state.runner, u"charmap.add_lang");
     }},
};

INT_PTR NewLanguageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    DialogReady(dialog);
    Start(KeepDialogState<NewLanguageState>(dialog, lParam), dialog);
    return TRUE;
  }
  NewLanguageState* state = DialogStateOf<NewLanguageState>(dialog);
  if (!state || message != WM_COMMAND) return FALSE;
  return RunDialogCommand<NewLanguageState>(kCommands, *state, dialog, wParam) ? TRUE : FALSE;
}

}  // namespace

INT_PTR RunNewLanguageDialog(HWND parent, NewLanguageState& state) {
  return DialogBoxParamW(ModuleInstance(), MAKEINTRESOURCEW(kNewLanguageDialogId), parent, &NewLanguageProc,
                         reinterpret_cast<LPARAM>(&state));
}

}  // namespace ql::cfg
