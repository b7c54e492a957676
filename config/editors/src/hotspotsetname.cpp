// Dialog 137 "Save HotSpot Set": the name of the section the set is saved
// under. A section name that is empty or holds a bracket cannot be read
// back from the file, so OK waits for one that can.
#include "cfgeditors/hotspotconfig.h"
#include "cfgeditors/hotspotsetname.h"
#include "cfgrunner/configrunner.h"
#include "cfgrunner/dialogcommands.h"
#include "cfgrunner/dialogitems.h"
#include "cfgrunner/linkmessages.h"
#include "cfgrunner/module.h"
#include "platform/controls.h"

namespace ql::cfg {
namespace {

using namespace hotspotsdlg;

// The most of the field a name takes.
constexpr size_t kNameUnits = 199;

void ShowWhetherReadable(HWND dialog) { EnableDlgItem(dialog, IDOK, IsReadableSetName(GetDlgItemString(dialog, kSetName))); }

using Command = DialogCommand<HotspotSetName>;
constexpr Command kCommands[] = {
    {kSetName, EN_CHANGE, [](HotspotSetName&, HWND dialog) { ShowWhetherReadable(dialog); }},
    {IDOK, kAnyNotification,
     [](HotspotSetName& setName, HWND dialog) {
       const std::u16string name = GetDlgItemString(dialog, kSetName).substr(0, kNameUnits);
       if (!IsReadableSetName(name)) return;
       setName.name = name;
       EndDialog(dialog, IDOK);
     }},
    {IDCANCEL, kAnyNotification, [](HotspotSetName&, HWND dialog) { EndDialog(dialog, IDCANCEL); }},
    {IDHELP, BN_CLICKED, [](HotspotSetName& setName, HWND) { ShowHelpTopic(*setName.owner->runner, u"hotspots.saveas"); }},
};

INT_PTR SetNameProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    DialogReady(dialog);
    HotspotSetName& setName = KeepDialogState<HotspotSetName>(dialog, lParam);
    SetDlgItemString(dialog, kSetName, setName.name);
    ShowWhetherReadable(dialog);
    return TRUE;
  }
  HotspotSetName* setName = DialogStateOf<HotspotSetName>(dialog);
  if (!setName || message != WM_COMMAND) return FALSE;
  return RunDialogCommand<HotspotSetName>(kCommands, *setName, dialog, wParam) ? TRUE : FALSE;
}

}  // namespace

bool IsReadableSetName(std::u16string_view name) {
  return !name.empty() && name.find_first_of(u"[]") == std::u16string_view::npos;
}

INT_PTR RunHotspotSetName(HWND owner, HotspotSetName& setName) {
  return DialogBoxParamW(ModuleInstance(), MAKEINTRESOURCEW(kHotspotSetNameDialogId), owner, &SetNameProc,
                         reinterpret_cast<LPARAM>(&setName));
}

}  // namespace ql::cfg
