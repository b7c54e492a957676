/*
 * Runs the modal dialog that lists the modules of the runner's first module list and lets the user
 * pick one. RunSelectModule hands the runner to the dialog procedure through the init parameter,
 * and the procedure sorts that list in place and fills the list box from it. The dialog's result
 * is a row number, which is also a position in the sorted list, or -1 for no choice. Running the
 * dialog leaves the list's current name alone; SetCurrentModule writes it from such a position.
 */
#include "cfgrunner/selectmodule.h"

#include <algorithm>

#include "cfgrunner/dialogitems.h"
#include "cfgrunner/module.h"
#include "cfgrunner/texts.h"
#include "platform/controls.h"
#include "text/utf16.h"

namespace ql::cfg {
namespace {

// WM_INITDIALOG sets both button texts again through Translate, so the wording here is not what a
// started dialog shows. The list box has no LBS_SORT style: its rows must stay in the order they
// are added.
constexpr DialogItem kItems[] = {
    {kModuleListBox, kListBoxClass, LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP, u"", 7, 7, 147, 98},
    {IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, u"&OK", 23, 111, 50, 14},
    {IDCANCEL, kButtonClass, BS_PUSHBUTTON | WS_TABSTOP, u"&Cancel", 88, 111, 50, 14},
};
constexpr DialogTable kTable{.id = kSelectModuleDialog,
                             .caption = u"Module Selection",
                             .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                             .width = 161,
                             .height = 132,
                             .fontFace = u"MS Sans Serif",
                             .pointSize = 8,
                             .items = kItems};

// The name without a ".dll" or ".so" ending.
std::u16string_view WithoutModuleEnding(std::u16string_view name) {
  for (const std::u16string_view ending : {u".dll", u".so"}) {
    // The strict size test keeps a name that is nothing but an ending, such as ".dll", from
    // becoming empty. The ending matches in either case, so "Abc.DLL" gives "Abc", and just one
    // ending is taken off.
    if (name.size() > ending.size() && EqualsAsciiNoCase(name.substr(name.size() - ending.size()), ending))
      return name.substr(0, name.size() - ending.size());
  }
  return name;
}

// The last row whose module the list names as current, or -1.
int32_t CurrentRow(const TModuleList& list) {
  int32_t row = -1;
  for (size_t i = 0; i < list.Modules.size(); ++i)
    if (SameModuleName(list.Modules[i].Name, list.Current)) row = static_cast<int32_t>(i);
  return row;
}

void FillModuleRows(HWND dialog, TModuleList& list) {
  // Rows and positions agree because the list itself is sorted.
  std::stable_sort(list.Modules.begin(), list.Modules.end(),
                   [](const TModuleListEntry& a, const TModuleListEntry& b) { return a.Description < b.Description; });
  // This comes after the sort, because the row that ends the dialog is later used as an index into
  // list.Modules.
  SendDlgItemMessageW(dialog, kModuleListBox, LB_RESETCONTENT, 0, 0);
  for (const TModuleListEntry& module : list.Modules)
    SendDlgItemMessageW(dialog, kModuleListBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(module.Description.c_str()));
  if (const int32_t row = CurrentRow(list); row >= 0)
    SendDlgItemMessageW(dialog, kModuleListBox, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

void EndWithSelectedRow(HWND dialog) {
  // With no row selected LB_GETCURSEL gives LB_ERR, which is -1, so OK without a selection ends
  // the dialog with the same result as Cancel.
  EndDialog(dialog, SendDlgItemMessageW(dialog, kModuleListBox, LB_GETCURSEL, 0, 0));
}

}  // namespace

// Lets a name saved with one platform's ending match the other's: "abc.dll" and "abc.so" are the
// same module. The rest of the name is compared exactly, so "Abc.dll" and "abc.dll" differ.
bool SameModuleName(std::u16string_view name, std::u16string_view current) {
  return name == current || WithoutModuleEnding(name) == WithoutModuleEnding(current);
}

// Returns a pointer into the runner's own list, or null when there is no list or no match. Opening
// the dialog sorts that list, after which an earlier pointer may show another module.
const TModuleListEntry* CurrentModuleOf(const TConfigRunner& runner) {
  if (runner.ModuleLists.empty()) return nullptr;
  const TModuleList& list = runner.ModuleLists.front();
  const int32_t row = CurrentRow(list);
  return row >= 0 ? &list.Modules[row] : nullptr;
}

int32_t RunSelectModule(HWND parent, TConfigRunner& runner) {
  const INT_PTR chosen = DialogBoxParamW(ModuleInstance(), MAKEINTRESOURCEW(kSelectModuleDialog), parent,
                                         &SelectModuleDlgProc, reinterpret_cast<LPARAM>(&runner));
  // DialogBoxParamW also gives -1 when the dialog cannot be created, so callers see failure and
  // Cancel alike.
  return chosen >= 0 ? static_cast<int32_t>(chosen) : -1;
}

INT_PTR SelectModuleDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    DialogReady(dialog);
    SetWindowTextW(dialog, Translate(u"IDD_SELECTMODULE", u"Module Selection").c_str());
    SetDlgItemString(dialog, IDOK, Translate(u"IDOK", u"&Ok"));
    SetDlgItemString(dialog, IDCANCEL, Translate(u"IDCANCEL", u"&Cancel"));
    auto* runner = reinterpret_cast<TConfigRunner*>(lParam);
    if (runner && !runner->ModuleLists.empty()) FillModuleRows(dialog, runner->ModuleLists.front());
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wParam);
  if (id == IDOK || (id == kModuleListBox && HIWORD(wParam) == LBN_DBLCLK)) {
    EndWithSelectedRow(dialog);
    return TRUE;
  }
  if (id == IDCANCEL) {
    EndDialog(dialog, -1);
    return TRUE;
  }
  return FALSE;
}

// A position outside the list, -1 included, changes nothing, so the result of RunSelectModule can
// be passed on unchecked.
void SetCurrentModule(TModuleList& list, int32_t position) {
  if (position >= 0 && static_cast<size_t>(position) < list.Modules.size()) list.Current = list.Modules[position].Name;
}

const DialogTable& SelectModuleDialogTable() { return kTable; }

}  // namespace ql::cfg
