/*
 * Describes the layout of the 5250 attribute dialog as constant data and hands it out through one
 * accessor. The item ids are what ties a control here to the handlers that fill it and answer its
 * notifications.
 */
#include "cfgeditors/attr5250.h"
#include "platform/controls.h"

namespace ql::cfg {
namespace {

using namespace attr5250;

// A drop-down list allows no free text, so the handlers can work with row numbers alone.
constexpr DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;
// BS_AUTOCHECKBOX makes the box flip itself before it notifies the dialog; the feature handler
// depends on reading the new state.
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kReadOnly = WS_BORDER | ES_READONLY;

// The order matters to the keyboard: a label's & key moves on to the next control that can take
// the focus, so each such label stands just before its list. A combo box's height includes its
// dropped list, hence 150 against 12 for an edit field.
constexpr DialogItem kItems[] = {
    {kAttributeLabel, kStaticClass, SS_LEFT, u"Attribute", 7, 9, 40, 8},
    {kAttribute, kComboBoxClass, kDropList, u"", 50, 7, 40, 150},
    {kModel, kEditClass, kReadOnly, u"", 96, 7, 190, 12},
    {kDescriptionLabel, kStaticClass, SS_LEFT, u"5250 Default Attribute Description", 7, 26, 200, 8},
    {kDescription, kEditClass, kReadOnly, u"", 7, 36, 279, 12},
    {kFeatures, kButtonClass, BS_GROUPBOX, u"Features", 7, 54, 136, 66},
    {kBlink, kButtonClass, kCheck, u"B&link", 12, 66, 72, 10},
    {kColumnSeparator, kButtonClass, kCheck, u"Column &Separator", 12, 82, 72, 10},
    {kHighIntensity, kButtonClass, kCheck, u"High Intensit&y", 12, 98, 72, 10},
    {kInvisible, kButtonClass, kCheck, u"&Invisible", 88, 66, 52, 10},
    {kReverse, kButtonClass, kCheck, u"&Reverse", 88, 82, 52, 10},
    {kUnderscore, kButtonClass, kCheck, u"&Underscore", 88, 98, 52, 10},
    {kColours, kButtonClass, BS_GROUPBOX, u"Colours", 150, 54, 136, 66},
    {kForegroundLabel, kStaticClass, SS_LEFT, u"&Foreground", 156, 68, 50, 8},
    {kForeground, kComboBoxClass, kDropList, u"", 210, 66, 70, 150},
    {kBackgroundLabel, kStaticClass, SS_LEFT, u"&Background", 156, 92, 50, 8},
    {kBackground, kComboBoxClass, kDropList, u"", 210, 90, 70, 150},
    {kExampleLabel, kStaticClass, SS_LEFT, u"Example", 7, 130, 40, 8},
    {kExample, kButtonClass, BS_OWNERDRAW, u"Text", 50, 126, 70, 20},
    {kRevert, kButtonClass, kButton, u"Revert to &Default", 196, 128, 90, 14},
    {IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, u"&Ok", 126, 156, 50, 14},
    {IDCANCEL, kButtonClass, kButton, u"&Cancel", 181, 156, 50, 14},
    {IDHELP, kButtonClass, kButton, u"&Help", 236, 156, 50, 14},
};

// The size leaves a margin of 7 units: the widest items end at 286 of 293, and the bottom buttons
// at 156 + 14 = 170 of 177.
constexpr DialogTable kTable{.id = kAttr5250DialogId,
                             .caption = u"Term5250 Attribute Configuration",
                             .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                             .width = 293,
                             .height = 177,
                             .fontFace = u"MS Sans Serif",
                             .pointSize = 8,
                             .items = kItems};

}  // namespace

// The table is a constant with static lifetime, so the reference stays valid for the whole run.
const DialogTable& Attr5250DialogTable() { return kTable; }

}  // namespace ql::cfg
