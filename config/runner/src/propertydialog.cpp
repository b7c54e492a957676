/*
 * Runs a configuration form as a modal dialog and answers its messages. The form travels as the
 * dialog's creation parameter, is stored in the window's user data when the dialog starts, and is
 * fetched from there for the messages that follow. Commands go through a table by control id, tree
 * notifications to the property tree, and what is left may open a nested form the same way. The
 * dialog ends with the id of the button that closed it, which becomes the result of the run.
 */
#include "cfgrunner/propertydialog.h"

#include <limits>
#include <new>

#include "cfgrunner/charmapexchange.h"
#include "cfgrunner/configrunner.h"
#include "cfgrunner/currentproperty.h"
#include "cfgrunner/defaultform.h"
#include "cfgrunner/describedforms.h"
#include "cfgrunner/dialogitems.h"
#include "cfgrunner/elementeditors.h"
#include "cfgrunner/formtemplate.h"
#include "cfgrunner/linkmessages.h"
#include "cfgrunner/module.h"
#include "cfgrunner/propertytree.h"
#include "cfgrunner/selectmodule.h"
#include "cfgrunner/texts.h"
#include "platform/controls.h"
#include "text/format.h"
#include "text/utf16.h"

namespace ql::cfg {
namespace {

TConfigForm* FormOf(HWND dialog) { return reinterpret_cast<TConfigForm*>(GetWindowLongPtrW(dialog, GWLP_USERDATA)); }

void StartDialog(HWND dialog, TConfigForm& form) {
  DialogReady(dialog);
  // Must come before the tree is filled or a node selected: selecting sends notifications straight
  // back to the dialog procedure, which ignores them while no form is stored.
  SetWindowLongPtrW(dialog, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&form));
  form.Window = dialog;
  form.SelectedElement = nullptr;
  form.SelectedItem = -1;
  form.SelectedTreeItem = nullptr;
  if (form.IsDefaultForm) {
    // A second run of the form fills a new tree.
    form.TreeItems.clear();
    LayoutDefaultForm(dialog, form);
    // Connecting and changing the module are both offered just while the runner is not connected.
    EnableDlgItem(dialog, kIdConnect, !form.Runner->Connected);
    EnableDlgItem(dialog, kIdChangeModule, !form.Runner->Connected);
    FillPropertyTree(dialog, form);
  }
  // Needs the filled tree, since the remembered name is looked up among its records. An empty name
  // means nothing was selected last time.
  if (const std::u16string remembered = ReadCurrentProperty(form.Runner->ModuleType); !remembered.empty())
    SelectTreeItemByName(dialog, form, remembered);
  FillControlLists(dialog, form);
  LoadControlValues(dialog, form);
}

void Finish(HWND dialog, INT_PTR result) { EndDialog(dialog, result); }

void OnOk(HWND dialog, TConfigForm& form, WORD) {
  // Checking the selected element is enough for the tree, which refuses to leave an element whose
  // value fails. On failure nothing is stored and the dialog stays open.
  if (!ValidateSelectedElement(form)) {
    PostMessageW(dialog, kShowValidationMessage, 0, 0);
    return;
  }
  StoreControlValues(dialog, form);
  SaveModifiedCharMaps(*form.Runner);
  SaveCurrentProperty(form);
  Finish(dialog, IDOK);
}
void OnCancel(HWND dialog, TConfigForm& form, WORD) {
  // The place in the tree is remembered even when the dialog is cancelled; the control values are
  // not stored.
  SaveCurrentProperty(form);
  Finish(dialog, IDCANCEL);
}
void OnHelp(HWND, TConfigForm& form, WORD) { ShowHelpTopic(*form.Runner, form.Runner->TopicName); }
void OnConnect(HWND dialog, TConfigForm& form, WORD) {
  StoreControlValues(dialog, form);
  // The button's own id is the result, which sets this ending apart from Ok and Cancel.
  Finish(dialog, kIdConnect);
}
void OnChangeModule(HWND dialog, TConfigForm& form, WORD) {
  TConfigRunner& runner = *form.Runner;
  const int32_t chosen = RunSelectModule(dialog, runner);
  // A negative choice, or no module list to apply it to, leaves the dialog open and unchanged.
  if (chosen < 0 || runner.ModuleLists.empty()) return;
  SetCurrentModule(runner.ModuleLists.front(), chosen);
  Finish(dialog, kIdChangeModule);
}
template <void (*Edit)(HWND, TConfigForm&), WORD Notification>
void OnEditor(HWND dialog, TConfigForm& form, WORD notification) {
  // A control sends several notifications under one id. An edit control, for example, also reports
  // focus changes, and those must not count as an edit.
  if (notification == Notification) Edit(dialog, form);
}
template <void (*Edit)(HWND, TConfigForm&)>
void OnButton(HWND dialog, TConfigForm& form, WORD notification) {
  if (notification == BN_CLICKED) Edit(dialog, form);
}

// The commands by control id; any other id may open a sub-form.
struct Command {
  int id;
  void (*run)(HWND dialog, TConfigForm& form, WORD notification);
};
constexpr Command kCommands[] = {
    {IDOK, &OnOk},
    {IDCANCEL, &OnCancel},
    {kIdHelp, &OnHelp},
    {kIdConnect, &OnConnect},
    {kIdChangeModule, &OnChangeModule},
    {kIdValueEdit, &OnEditor<OnEditChanged, EN_CHANGE>},
    {kIdValueCheck, &OnEditor<OnCheckClicked, BN_CLICKED>},
    {kIdValueCombo, &OnEditor<OnComboChanged, CBN_SELCHANGE>},
    {kIdColourEdit, &OnButton<ChooseElementColour>},
    {kIdFontEdit, &OnButton<ChooseElementFont>},
    {kIdPrinterEdit, &OnButton<ChoosePrinter>},
    {kIdBrowse, &OnButton<BrowseForFile>},
    {kIdPrinterDefault, &OnButton<UseDefaultPrinter>},
    {kIdSpecialEdit, &OnButton<EditSpecialElement>},
    {kIdLanguageAdd, &OnButton<AddLanguage>},
    {kIdLanguageDelete, &OnButton<DeleteLanguage>},
    {kIdAssist, &OnButton<RunAssistForElement>},
    {kIdKeyImport, &OnButton<ImportSshKeyFile>},
};

void OnCommand(HWND dialog, TConfigForm& form, WPARAM wParam) {
  // WM_COMMAND packs two values: the low word is the control id, the high word the notification
  // code.
  const int id = LOWORD(wParam);
  for (const Command& command : kCommands) {
    if (command.id != id) continue;
    command.run(dialog, form, HIWORD(wParam));
    return;
  }
  RunSubForm(dialog, form, id);
}

// The tree's notifications; answers what the tree is told back.
LRESULT OnTreeNotify(HWND dialog, TConfigForm& form, const NMHDR& header) {
  if (header.code == TVN_SELCHANGINGW) {
    // FALSE lets the selection move on, TRUE holds it on the element with the bad value. The
    // message box is posted, not shown here, so that the tree can finish its notification first.
    if (ValidateSelectedElement(form)) return FALSE;
    PostMessageW(dialog, kShowValidationMessage, 0, 0);
    return TRUE;
  }
  if (header.code == TVN_SELCHANGEDW) {
    ShowElementEditor(dialog, form, reinterpret_cast<const NMTREEVIEWW&>(header));
    return 0;
  }
  if (header.code == NM_CUSTOMDRAW) return DrawTreeValue(dialog, form, reinterpret_cast<const NMTVCUSTOMDRAW&>(header));
  return 0;
}

INT_PTR Answer(HWND dialog, LRESULT result) {
  // A dialog procedure's return value just says that the message was handled; the answer the tree
  // reads, such as TRUE to hold the selection, has to be put in DWLP_MSGRESULT.
  SetWindowLongPtrW(dialog, DWLP_MSGRESULT, result);
  return TRUE;
}

}  // namespace

INT_PTR PropertyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    StartDialog(dialog, *reinterpret_cast<TConfigForm*>(lParam));
    return TRUE;
  }
  TConfigForm* form = FormOf(dialog);
  // Windows sends some messages, WM_SETFONT among them, before WM_INITDIALOG, when no form is
  // stored yet. They get the default handling.
  if (!form) return FALSE;
  switch (message) {
    case WM_COMMAND: OnCommand(dialog, *form, wParam); return TRUE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (!header || header->idFrom != kIdPropertyTree) return FALSE;
      return Answer(dialog, OnTreeNotify(dialog, *form, *header));
    }
    case WM_VSCROLL: ScrollDialogPage(dialog, wParam); return TRUE;
    case kShowValidationMessage:
      MessageBoxW(dialog, form->ValidationMessage.c_str(), u"Validation Error", MB_ICONWARNING);
      return TRUE;
    // The poster passes the window to focus in lParam.
    case kFocusEditor: SetFocus(reinterpret_cast<HWND>(lParam)); return TRUE;
    default: return FALSE;
  }
}

bool ValidateSelectedElement(TConfigForm& form) {
  const TConfigElement* element = form.SelectedElement;
  // No selection and the other element types pass unchecked.
  if (!element || element->Type != kElementInt) return true;
  const std::u16string_view value = element->Value;
  size_t end = 0;
  // Read as a 32-bit number: out of range saturates, and fails below.
  const int32_t number = ParseInt32(value, &end);
  while (end < value.size() && IsSpace(value[end])) ++end;
  // Text left after the number and its trailing blanks fails: "12 " passes, "12x" does not.
  // Because saturated values land on the two 32-bit limits, those limits themselves are refused
  // too.
  if (end < value.size() || number == std::numeric_limits<int32_t>::max() ||
      number == std::numeric_limits<int32_t>::min()) {
    form.ValidationMessage = u"\"" + element->Value + u"\" is not a valid number";
    return false;
  }
  // Limits of 0 and 0, or a maximum below the minimum, mean no range. With 1 and 10, the values 1
  // and 10 pass and 11 fails; with 5 and 5, 5 alone passes.
  if (element->Max >= element->Min && !(element->Min == 0 && element->Max == 0) &&
      (number < element->Min || number > element->Max)) {
    form.ValidationMessage = Format(u"Value must be between %d and %d", element->Min, element->Max);
    return false;
  }
  return true;
}

void RunSubForm(HWND dialog, TConfigForm& form, int id) {
  for (const TConfigControl& control : form.Controls) {
    if (control.ControlId != id || control.Action != kActionForm) continue;
    // The null check matters: a null form passed on would open the default form instead of doing
    // nothing.
    if (TConfigForm* nested = form.Runner->FindForm(control.ActionParam))
      form.Runner->RunPropertyDialog(nested, dialog);
    return;
  }
}

void SaveCurrentProperty(const TConfigForm& form) {
  // The selected item is an index into the tree records, -1 when there is none. An index outside
  // them stores an empty name, which the next start reads as no selection.
  const bool selected = form.SelectedItem >= 0 && static_cast<size_t>(form.SelectedItem) < form.TreeItems.size();
  WriteCurrentProperty(form.Runner->ModuleType, selected ? form.TreeItems[form.SelectedItem].Name : u"");
}

int32_t TConfigRunner::RunPropertyDialog(TConfigForm* form, HWND parent) {
  // Null asks for the default form, which is built anew from the runner and then found by its
  // name. If it is not found, the result is 0 and no dialog appears.
  if (!form) {
    BuildDefaultForm(*this);
    form = FindForm(DefaultFormName());
    if (!form) return 0;
  }
  const TemplateBlock block(*form);
  if (!block.Handle()) throw std::bad_alloc();
  void* bytes = GlobalLock(block.Handle());
  WriteDialogTemplate(*this, *form, bytes);
  // The block stays locked while the dialog runs on it.
  const INT_PTR result = DialogBoxIndirectParamW(ModuleInstance(), static_cast<const DLGTEMPLATE*>(bytes), parent,
                                                 &PropertyDlgProc, reinterpret_cast<LPARAM>(form));
  GlobalUnlock(block.Handle());
  // The modal call has returned, so the window is gone and its handle must not be used again.
  form->Window = nullptr;
  return static_cast<int32_t>(result);
}

}  // namespace ql::cfg
