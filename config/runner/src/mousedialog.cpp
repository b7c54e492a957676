/*
 * Describes the mouse configuration dialog as constant data: a list of controls with their class,
 * style, text and place, wrapped in a dialog table that one function hands out by reference. No
 * window is created here. The reference stays valid for the whole run because the table is a
 * static constant.
 */
#include "cfgrunner/mouseconfig.h"
#include "platform/controls.h"

namespace ql::cfg {
namespace {

using namespace mouseconfig;

// BS_PUSHLIKE makes the radio button look like a push button that stays down, so the chosen mouse
// button shows as pressed.
constexpr DWORD kButtonRadio = BS_AUTORADIOBUTTON | BS_PUSHLIKE | WS_TABSTOP;
constexpr DWORD kModifier = BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP;
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;

// WS_GROUP splits the radio buttons: Left, Middle and Right form one group, Click and Double click
// another. The label after each group carries WS_GROUP too and so ends it. Without the flag on
// Click, picking Click would clear the chosen mouse button.
constexpr DialogItem kItems[] = {
    {kButtonsLabel, kStaticClass, SS_LEFT, u"Mouse buttons:", 7, 7, 80, 8},
    {kLeft, kButtonClass, kButtonRadio | WS_GROUP, u"Left", 7, 17, 40, 14},
    {kMiddle, kButtonClass, kButtonRadio, u"Middle", 49, 17, 40, 14},
    {kRight, kButtonClass, kButtonRadio, u"Right", 91, 17, 40, 14},
    {kShiftsLabel, kStaticClass, SS_LEFT | WS_GROUP, u"Shift states:", 140, 7, 80, 8},
    {kShift, kButtonClass, kModifier, u"Shift", 140, 17, 28, 14},
    {kCtrl, kButtonClass, kModifier, u"Ctrl", 170, 17, 28, 14},
    {kAlt, kButtonClass, kModifier, u"Alt", 200, 17, 28, 14},
    {kClick, kButtonClass, BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, u"Click", 7, 35, 50, 12},
    {kDoubleClick, kButtonClass, BS_AUTORADIOBUTTON | WS_TABSTOP, u"Double click", 60, 35, 70, 12},
    {kSelectionLabel, kStaticClass, SS_LEFT | WS_GROUP, u"Current button selection:", 7, 52, 100, 8},
    {kSelection, kEditClass, WS_BORDER | ES_READONLY | ES_AUTOHSCROLL, u"", 7, 62, 221, 12},
    {kActionGroup, kButtonClass, BS_GROUPBOX, u"Action", 7, 80, 221, 66},
    {kAction, kComboBoxClass, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, u"", 13, 92, 209, 150},
    {kParameterLabel, kStaticClass, SS_LEFT, u"Param label:", 13, 116, 100, 8},
    {kParameter, kEditClass, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, u"", 13, 126, 181, 12},
    {kAssist, kButtonClass, kButton, u"...", 198, 125, 24, 14},
    {kDefaults, kButtonClass, kButton, u"Restore default settings...", 7, 151, 110, 14},
    {IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, u"&Ok", 70, 172, 50, 14},
    {IDCANCEL, kButtonClass, kButton, u"&Cancel", 124, 172, 50, 14},
    {IDHELP, kButtonClass, kButton, u"&Help", 178, 172, 50, 14},
};

// The size leaves a margin of 7 around the controls: Help ends at 178 + 50 = 228 of 235 across and
// at 172 + 14 = 186 of 193 down.
constexpr DialogTable kTable{.id = kMouseConfigDialogId,
                             .caption = u"Configure Mouse",
                             .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                             .width = 235,
                             .height = 193,
                             .fontFace = u"MS Sans Serif",
                             .pointSize = 8,
                             .items = kItems};

}  // namespace

const DialogTable& MouseConfigDialogTable() { return kTable; }

}  // namespace ql::cfg
