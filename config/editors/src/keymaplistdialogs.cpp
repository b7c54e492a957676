// The templates of the list dialogs 106 to 109.
#include "cfgeditors/keymapconfig.h"
#include "keymaptables.h"
#include "platform/controls.h"

namespace ql::cfg {
namespace {

using namespace keymapdlg;

constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kRadio = BS_AUTORADIOBUTTON | WS_TABSTOP;
constexpr DWORD kDropDown = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kField = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;

constexpr DialogItem kByPhysicalItems[] = {
    {kPhysicalLabel, kStaticClass, SS_LEFT, u"Physical key:", 7, 9, 50, 8},
    {kPhysicalKey, kComboBoxClass, kDropDown | WS_GROUP, u"", 60, 7, 120, 150},
    {kPressKey, kButtonClass, kButton, u"Press key...", 186, 6, 60, 14},
    {kShift, kButtonClass, kCheck, u"Shift", 60, 29, 40, 10},
    {kAlt, kButtonClass, kCheck, u"Alt", 104, 29, 40, 10},
    {kCtrl, kButtonClass, kCheck, u"Ctrl", 148, 29, 40, 10},
    {kMappedGroup, kButtonClass, BS_GROUPBOX, u"Mapped to", 7, 44, 239, 88},
    {kEmulationKeyChoice, kButtonClass, kRadio | WS_GROUP, u"Emulation key", 14, 56, 70, 10},
    {kStringChoice, kButtonClass, kRadio, u"String", 90, 56, 50, 10},
    {kGlobalChoice, kButtonClass, kRadio, u"Global string", 14, 70, 70, 10},
    {kNotMappedChoice, kButtonClass, kRadio, u"Not mapped", 90, 70, 60, 10},
    {kTargetLabel, kStaticClass, SS_LEFT | WS_GROUP, u"Emul. key:", 14, 93, 40, 8},
    {kEmulationKey, kComboBoxClass, kDropDown, u"", 56, 90, 150, 150},
    {kString, kEditClass, kField, u"", 56, 90, 150, 12},
    {kGlobalString, kEditClass, kField, u"", 56, 90, 150, 12},
    {kAssist, kButtonClass, kButton, u"...", 210, 89, 28, 14, true},
    {kAdvanced, kButtonClass, kButton, u"Advanced...", 14, 112, 70, 14},
    {kByEmulation, kButtonClass, kButton, u"List by emulation key", 90, 112, 100, 14},
    {IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, u"OK", 88, 140, 50, 14},
    {IDCANCEL, kButtonClass, kButton, u"Cancel", 142, 140, 50, 14},
    {IDHELP, kButtonClass, kButton, u"&Help", 196, 140, 50, 14},
};

constexpr DialogItem kByEmulationItems[] = {
    {kUnnamedControlId, kStaticClass, SS_LEFT, u"Emulation key:", 7, 9, 54, 8},
    {kEmulationKey, kComboBoxClass, kDropDown | WS_GROUP, u"", 64, 7, 120, 150},
    {kMappedGroup, kButtonClass, BS_GROUPBOX, u"Mapped to", 7, 26, 239, 96},
    {kMappedKeys, kListBoxClass, LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, u"", 14, 38, 150, 78},
    {kAdd, kButtonClass, kButton, u"Add...", 172, 38, 66, 14},
    {kRemove, kButtonClass, kButton, u"Remove...", 172, 56, 66, 14},
    {kAdvanced, kButtonClass, kButton, u"Advanced...", 172, 84, 66, 14},
    {kByPhysical, kButtonClass, kButton, u"List by physical key", 172, 102, 66, 14},
    {IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, u"&Ok", 88, 130, 50, 14},
    {IDCANCEL, kButtonClass, kButton, u"&Cancel", 142, 130, 50, 14},
    {IDHELP, kButtonClass, kButton, u"&Help", 196, 130, 50, 14},
};

constexpr DialogItem kAdvancedItems[] = {
    {kKeypadGroup, kButtonClass, BS_GROUPBOX, u"Numeric Keypad", 7, 7, 90, 76},
    {kKeypadNumeric, kButtonClass, kRadio | WS_GROUP, u"Numeric", 14, 20, 76, 10},
    {kKeypadCursor, kButtonClass, kRadio, u"Cursor", 14, 34, 76, 10},
    {kKeypadNumLock, kButtonClass, kRadio, u"Num Lock", 14, 48, 76, 10},
    {kKeypadShiftToggles, kButtonClass, kCheck | WS_GROUP, u"Shift Toggles", 14, 66, 76, 10},
    {kCapsGroup, kButtonClass, BS_GROUPBOX, u"Caps Lock", 104, 7, 90, 76},
    {kCapsNoChange, kButtonClass, kRadio | WS_GROUP, u"No change", 111, 20, 76, 10},
    {kCapsOn, kButtonClass, kRadio, u"On", 111, 34, 76, 10},
    {kCapsOff, kButtonClass, kRadio, u"Off", 111, 48, 76, 10},
    {IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, u"&Ok", 30, 90, 50, 14},
    {IDCANCEL, kButtonClass, kButton, u"&Cancel", 84, 90, 50, 14},
    {IDHELP, kButtonClass, kButton, u"&Help", 138, 90, 50, 14},
};

constexpr DialogItem kSelectKeyItems[] = {
    {kPhysicalLabel, kStaticClass, SS_LEFT, u"Physical key:", 7, 9, 50, 8},
    {kPhysicalKey, kComboBoxClass, kDropDown | WS_GROUP, u"", 60, 7, 120, 150},
    {kShift, kButtonClass, kCheck, u"Shift", 60, 29, 40, 10},
    {kAlt, kButtonClass, kCheck, u"Alt", 104, 29, 40, 10},
    {kCtrl, kButtonClass, kCheck, u"Ctrl", 148, 29, 40, 10},
    {IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, u"OK", 22, 48, 50, 14},
    {IDCANCEL, kButtonClass, kButton, u"Cancel", 76, 48, 50, 14},
    {IDHELP, kButtonClass, kButton, u"&Help", 130, 48, 50, 14},
};


}  // namespace

std::span<const DialogTable> KeyMapListDialogTables() {
  static constexpr DialogTable tables[] = {
      KeyMapDialogTable(kKeyMapByPhysicalDialogId, u"Keyboard Configuration", 253, 161, kByPhysicalItems),
      KeyMapDialogTable(kKeyMapByEmulationDialogId, u"Keyboard Configuration", 253, 151, kByEmulationItems),
      KeyMapDialogTable(kKeyboardAdvancedDialogId, u"Advanced Keyboard Configuration", 201, 111, kAdvancedItems),
      KeyMapDialogTable(kSelectPhysicalKeyDialogId, u"Select a Physical Key", 190, 69, kSelectKeyItems),
  };
  return tables;
}

}  // namespace ql::cfg
