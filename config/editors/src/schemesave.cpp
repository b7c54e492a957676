// Dialog 118 "Save Colour Scheme": the name the working scheme is saved
// under. The session drops a scheme whose name it cannot store, so OK
// waits for a name it can.
#include "cfgeditors/colourmapconfig.h"
#include "cfgrunner/dialogcommands.h"
#include "cfgrunner/dialogitems.h"
#include "cfgrunner/module.h"
#include "platform/controls.h"

namespace ql::cfg {
namespace {

using namespace colourdlg;

// Keeps the OK button in step with the name; it runs once at the start and again at each change of
// the edit.
void ShowWhetherStorable(HWND dialog) {
  EnableDlgItem(dialog, IDOK, IsStorableSchemeName(GetDlgItemString(dialog, kSaveName)));
}

using Command = DialogCommand<ColourEditorState>;
constexpr Command kCommands[] = {
    {kSaveName, EN_CHANGE, [](ColourEditorState&, HWND dialog) { ShowWhetherStorable(dialog); }},
    {IDOK, kAnyNotification,
     [](ColourEditorState& state, HWND dialog) {
       const std::u16string name = GetDlgItemString(dialog, kSaveName);
       // The name is tested again because this entry answers any notification from IDOK, not just
       // a click on an enabled button. Returning without EndDialog keeps the dialog open.
       if (!IsStorableSchemeName(name)) return;
       // Written on OK alone, so after Cancel the caller finds saveAsName as it was.
       state.saveAsName = name;
       EndDialog(dialog, IDOK);
     }},
    {IDCANCEL, kAnyNotification, [](ColourEditorState&, HWND dialog) { EndDialog(dialog, IDCANCEL); }},
};

INT_PTR SaveProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    DialogReady(dialog);
    ColourEditorState& state = KeepDialogState<ColourEditorState>(dialog, lParam);
    // The working scheme's own name is the suggestion; the check after it sets the OK button for
    // that first text.
    SetDlgItemString(dialog, kSaveName, state.working.BaseName);
    ShowWhetherStorable(dialog);
    return TRUE;
  }
  ColourEditorState* state = DialogStateOf<ColourEditorState>(dialog);
  if (!state || message != WM_COMMAND) return FALSE;
  return RunDialogCommand<ColourEditorState>(kCommands, *state, dialog, wParam) ? TRUE : FALSE;
}

}  // namespace

// The dialog is modal, so the state need only outlive this call. On IDOK the chosen name is in
// state.saveAsName.
INT_PTR RunSchemeSave(HWND owner, ColourEditorState& state) {
  return DialogBoxParamW(ModuleInstance(), MAKEINTRESOURCEW(kSchemeSaveDialogId), owner, &SaveProc,
                         reinterpret_cast<LPARAM>(&state));
}

}  // namespace ql::cfg
