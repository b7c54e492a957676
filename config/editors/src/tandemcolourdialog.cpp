/*
 * Lays out the colour mapping dialog as constant data: a list of attributes on the left, colour
 * lists, a sample and check boxes on the right, and the closing buttons below. The table is only
 * handed out here; filling the lists and drawing the sample are left to the dialog's procedure.
 */
#include "cfgeditors/tandemcolours.h"
#include "platform/controls.h"

namespace ql::cfg {
namespace {

using namespace tandemcolour;

// CBS_SORT must stay out: the dialog's code takes a row's number as the colour's number, which
// holds only while rows keep the order they were added in.
constexpr DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kLeftTextCheck = BS_AUTOCHECKBOX | BS_LEFTTEXT | WS_TABSTOP;

// Positions and sizes are in dialog units. The order is also the Tab order, and each label stands
// just before its list so that its access key leads there.
constexpr DialogItem kItems[] = {
    {kAttributeLabel, kStaticClass, SS_LEFT, u"&Attribute:", 7, 7, 100, 8},
    {kAttributes, kListBoxClass, LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP, u"", 7, 17, 130, 150},
    {kGroup, kButtonClass, BS_GROUPBOX, u"", 144, 7, 150, 160},
    {kForegroundLabel, kStaticClass, SS_LEFT, u"&ForeGround:", 150, 19, 60, 8},
    {kForeground, kComboBoxClass, kDropList, u"", 214, 17, 74, 150},
    {kBackgroundLabel, kStaticClass, SS_LEFT, u"&Background:", 150, 43, 60, 8},
    {kBackground, kComboBoxClass, kDropList, u"", 214, 40, 74, 150},
    // The sample's frame.
    {-1, kButtonClass, BS_GROUPBOX, u"", 150, 60, 138, 36},
    {kSample, kButtonClass, BS_OWNERDRAW, u"", 154, 65, 130, 28},
    {kReset, kButtonClass, kButton, u"&Reset", 150, 102, 66, 14},
    {kReloadAll, kButtonClass, kButton, u"R&eload All", 222, 102, 66, 14},
    {kDisable, kButtonClass, kLeftTextCheck, u"&Disable mapping", 150, 124, 100, 10},
    {kPersistence, kButtonClass, kLeftTextCheck, u"&Persistence", 150, 140, 100, 10},
    {IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, u"&Ok", 134, 174, 50, 14},
    {IDCANCEL, kButtonClass, kButton, u"&Cancel", 188, 174, 50, 14},
    {IDHELP, kButtonClass, kButton, u"&Help", 244, 174, 50, 14},
};

constexpr DialogTable kTable{.id = kTandemColourDialogId,
                             .caption = u"Tandem653 Colour Mapping Defaults",
                             .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                             .width = 301,
                             .height = 195,
                             .fontFace = u"MS Sans Serif",
                             .pointSize = 8,
                             .items = kItems};

}  // namespace

// The table is static, so the reference stays valid for the whole run.
const DialogTable& TandemColourDialogTable() { return kTable; }

}  // namespace ql::cfg
