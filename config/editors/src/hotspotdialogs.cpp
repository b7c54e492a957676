/*
 * Lays out the five dialogs of the hotspot editor as compile-time data. Five arrays hold one row
 * per control: id, window class, style bits, English text, then x, y, width and height. Table
 * joins an array with a dialog id, a caption and a size under a common style and font, and
 * HotspotDialogTables hands out the finished list as a span. Dialog procedures reach the controls
 * by id, so a row and the code that uses its id have to change together.
 */
#include "cfgeditors/hotspotconfig.h"
#include "platform/controls.h"

namespace ql::cfg {
namespace {

using namespace hotspotsdlg;

constexpr DWORD kLabel = SS_LEFT;
constexpr DWORD kField = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;
// The automatic form flips its own mark on a click, so a command handler reads the new state and
// need not set it.
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
// CBS_SORT is absent, so rows stay in the order they were added. The editor relies on this: a
// row's index is itself the stored button style or pre/post mode, and sorting would give the
// numbers other meanings.
constexpr DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
// WS_SYSMENU adds a close button to the caption. In a dialog box it arrives as an IDCANCEL
// command, the same path as the Cancel button.
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// Row order matters for the keyboard: Tab follows control order, and the & letter of a label moves
// the focus to the next control that takes it, so the label of kSets stands right before kSets. A
// combo box's height includes its opened list, hence 100 here against 12 for an edit.
constexpr DialogItem kSetItems[] = {
    {kFileGroup, kButtonClass, BS_GROUPBOX, u"Definition File", 7, 5, 266, 52},
    {kSetLabel, kStaticClass, kLabel, u"HotSpot &Set:", 13, 19, 52, 8},
    {kSets, kComboBoxClass, kDropList, u"", 66, 16, 114, 100},
    {kSave, kButtonClass, kButton, u"Sa&ve", 184, 16, 36, 14},
    {kSaveAs, kButtonClass, kButton, u"Save&As...", 224, 16, 43, 14},
    {kFileLabel, kStaticClass, kLabel, u"HotSpot &File:", 13, 39, 52, 8},
    {kFileName, kEditClass, WS_BORDER | ES_READONLY | ES_AUTOHSCROLL, u"", 66, 37, 154, 12},
    {kBrowse, kButtonClass, kButton, u"&Browse...", 224, 36, 43, 14},
    {kListGroup, kButtonClass, BS_GROUPBOX, u"HotSpot List", 7, 64, 266, 122},
    {kDescriptionHeading, kStaticClass, kLabel, u"Description", 13, 75, 60, 8},
    {kList, kListBoxClass, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP, u"", 13, 85, 190,
     78},
    {kEdit, kButtonClass, kButton, u"&Edit...", 208, 85, 59, 14},
    {kNew, kButtonClass, kButton, u"&New...", 208, 104, 59, 14},
    {kDelete, kButtonClass, kButton, u"&Delete", 208, 123, 59, 14},
    {kCopy, kButtonClass, kButton, u"C&opy", 208, 142, 59, 14},
    {kEnable, kButtonClass, kCheck, u"Enable &HotSpots", 13, 168, 100, 12},
    {kColours, kButtonClass, kButton, u"Co&lours...", 208, 166, 59, 14},
    {IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, u"&Ok", 115, 192, 50, 14},
    {IDCANCEL, kButtonClass, kButton, u"&Cancel", 169, 192, 50, 14},
    {IDHELP, kButtonClass, kButton, u"&Help", 223, 192, 50, 14},
};

constexpr DialogItem kSetNameItems[] = {
    {kUnnamedControlId, kStaticClass, kLabel, u"Save HotSpots As:", 7, 7, 100, 8},
    {kSetName, kEditClass, kField, u"", 7, 17, 166, 12},
    {IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, u"&OK", 15, 38, 50, 14},
    {IDCANCEL, kButtonClass, kButton, u"&Cancel", 69, 38, 50, 14},
    {IDHELP, kButtonClass, kButton, u"&Help", 123, 38, 50, 14},
};

// WS_GROUP on kPermanent opens the radio group and WS_GROUP on kAreaLabel ends it. A row with
// WS_GROUP put between the two radio buttons would split them, and a click on one would no longer
// clear the other. kStyleSample is owner-drawn: DefinitionProc paints it on WM_DRAWITEM.
constexpr DialogItem kDefinitionItems[] = {
    {kGeneralGroup, kButtonClass, BS_GROUPBOX, u"General Parameters", 7, 5, 266, 70},
    {kDescriptionLabel, kStaticClass, kLabel, u"&Description", 13, 19, 50, 8},
    {kDescription, kEditClass, kField, u"", 66, 17, 201, 12},
    {kSendStringLabel, kStaticClass, kLabel, u"&Send String", 13, 37, 50, 8},
    {kSendString, kEditClass, kField, u"", 66, 35, 172, 12},
    {kAssist, kButtonClass, kButton, u"...", 241, 34, 26, 14},
    {kStyleLabel, kStaticClass, kLabel, u"B&utton Style", 13, 55, 50, 8},
    {kStyle, kComboBoxClass, kDropList, u"", 66, 52, 150, 110},
    {kStyleSample, kButtonClass, BS_OWNERDRAW, u"", 220, 51, 47, 18},
    {kPositionLabel, kStaticClass, kLabel, u"Position", 7, 84, 40, 8},
    {kPermanent, kButtonClass, BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, u"&Permanent", 50, 82, 60, 12},
    {kRelative, kButtonClass, BS_AUTORADIOBUTTON | WS_TABSTOP, u"Relativ&e to Match String", 112, 82, 110, 12},
    {kAreaLabel, kStaticClass, kLabel | WS_GROUP, u"Area:", 7, 101, 28, 8},
    {kLeftLabel, kStaticClass, kLabel, u"&Left", 38, 101, 20, 8},
    {kLeft, kEditClass, kField, u"", 60, 99, 28, 12},
    {kTopLabel, kStaticClass, kLabel, u"&Top", 94, 101, 18, 8},
    {kTop, kEditClass, kField, u"", 114, 99, 28, 12},
    {kRightLabel, kStaticClass, kLabel, u"&Right", 148, 101, 22, 8},
    {kRight, kEditClass, kField, u"", 172, 99, 28, 12},
    {kBottomLabel, kStaticClass, kLabel, u"&Bottom", 206, 101, 26, 8},
    {kBottom, kEditClass, kField, u"", 234, 99, 28, 12},
    {kMatchString, kButtonClass, kButton, u"String to &Match ...", 7, 117, 100, 14},
    {kOverride, kButtonClass, kCheck, u"Override the colour for this hotspot", 7, 138, 160, 12},
    {kSetColour, kButtonClass, kButton, u"Set colour...", 170, 136, 60, 14},
    {IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, u"&Ok", 115, 158, 50, 14},
    {IDCANCEL, kButtonClass, kButton, u"&Cancel", 169, 158, 50, 14},
    {IDHELP, kButtonClass, kButton, u"&Help", 223, 158, 50, 14},
};

// kPrePostMode starts empty; StartMatch adds its three rows. Its height of 60 reaches past the
// check boxes at 78, but that space is taken only while the list is open.
constexpr DialogItem kMatchItems[] = {
    {kMatchGroup, kButtonClass, BS_GROUPBOX, u"Match-String Parameters", 7, 5, 236, 96},
    {kStringLabel, kStaticClass, kLabel, u"&String", 13, 19, 42, 8},
    {kString, kEditClass, kField, u"", 58, 17, 179, 12},
    {kPreLabel, kStaticClass, kLabel, u"P&re chars", 13, 37, 42, 8},
    {kPreChars, kEditClass, kField, u"", 58, 35, 60, 12},
    {kPostLabel, kStaticClass, kLabel, u"P&ost chars", 124, 37, 42, 8},
    {kPostChars, kEditClass, kField, u"", 168, 35, 69, 12},
    {kPrePostMode, kComboBoxClass, kDropList, u"", 13, 53, 224, 60},
    {kCaseSensitive, kButtonClass, kCheck, u"&Case sensitive", 13, 78, 70, 12},
    {kWildcards, kButtonClass, kCheck, u"&Wildcards", 88, 78, 60, 12},
    {kAutoExecute, kButtonClass, kCheck, u"&Auto-execute", 152, 78, 70, 12},
    {IDOK, kButtonClass, kButton, u"&Ok", 85, 108, 50, 14},
    {IDCANCEL, kButtonClass, kButton, u"&Cancel", 139, 108, 50, 14},
    {IDHELP, kButtonClass, kButton, u"&Help", 193, 108, 50, 14},
};

constexpr DWORD kBar = SBS_HORZ | WS_TABSTOP;
// Index 0, 1 and 2 of the label and bar arrays mean red, green and blue in both halves, so the
// texts must keep that order.
constexpr DialogItem kColourItems[] = {
    {kColoursGroup, kButtonClass, BS_GROUPBOX, u"Colours", 7, 5, 200, 140},
    {kUseEmulationFg, kButtonClass, kCheck, u"&Use the emulation foreground colour", 13, 15, 190, 12},
    {kForegroundHeading, kStaticClass, kLabel, u" Foreground", 13, 30, 60, 8},
    {kForegroundLabels[0], kStaticClass, kLabel, u"Red:", 13, 42, 24, 8},
    {kForegroundBars[0], kScrollBarClass, kBar, u"", 40, 41, 160, 10},
    {kForegroundLabels[1], kStaticClass, kLabel, u"Green:", 13, 54, 24, 8},
    {kForegroundBars[1], kScrollBarClass, kBar, u"", 40, 53, 160, 10},
    {kForegroundLabels[2], kStaticClass, kLabel, u"Blue:", 13, 66, 24, 8},
    {kForegroundBars[2], kScrollBarClass, kBar, u"", 40, 65, 160, 10},
    {kUseEmulationBg, kButtonClass, kCheck, u"Use the emulation background colour", 13, 81, 190, 12},
    {kBackgroundHeading, kStaticClass, kLabel, u" Background", 13, 96, 60, 8},
    {kBackgroundLabels[0], kStaticClass, kLabel, u"Red:", 13, 108, 24, 8},
    {kBackgroundBars[0], kScrollBarClass, kBar, u"", 40, 107, 160, 10},
    {kBackgroundLabels[1], kStaticClass, kLabel, u"Green:", 13, 120, 24, 8},
    {kBackgroundBars[1], kScrollBarClass, kBar, u"", 40, 119, 160, 10},
    {kBackgroundLabels[2], kStaticClass, kLabel, u"Blue:", 13, 132, 24, 8},
    {kBackgroundBars[2], kScrollBarClass, kBar, u"", 40, 131, 160, 10},
    {kSampleHeading, kStaticClass, kLabel, u" Sample", 214, 10, 60, 8},
    {kColourSample, kButtonClass, BS_OWNERDRAW, u"Sample", 214, 20, 70, 40},
    {IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, u"&Ok", 126, 152, 50, 14},
    {IDCANCEL, kButtonClass, kButton, u"&Cancel", 180, 152, 50, 14},
    {IDHELP, kButtonClass, kButton, u"&Help", 234, 152, 50, 14},
};

// The rows arrive as a span, which does not own them. The arrays passed in need static storage, as
// the namespace-scope ones above have.
constexpr DialogTable Table(int id, std::u16string_view caption, int16_t width, int16_t height,
                            std::span<const DialogItem> items) {
  return DialogTable{.id = id,
                     .caption = caption,
                     .style = kDialogStyle,
                     .width = width,
                     .height = height,
                     .fontFace = u"MS Sans Serif",
                     .pointSize = 8,
                     .items = items};
}

// The size must enclose the rows. In the colours dialog the sample ends at 214 + 70 = 284 and the
// buttons at 152 + 14 = 166, inside 291 by 172. A row moved further out needs a larger size here.
constexpr DialogTable kTables[] = {
    Table(kHotspotsDialogId, u"Configure HotSpots", 280, 212, kSetItems),
    Table(kHotspotSetNameDialogId, u"Save HotSpot Set", 180, 60, kSetNameItems),
    Table(kHotspotDialogId, u"Configure HotSpot", 280, 178, kDefinitionItems),
    Table(kMatchStringDialogId, u"Configure HotSpot Match String", 250, 128, kMatchItems),
    Table(kHotspotColoursDialogId, u"Configure HotSpots Colours", 291, 172, kColourItems),
};

}  // namespace

// The span points at an array with static storage, so it stays valid for the whole run of the
// program.
std::span<const DialogTable> HotspotDialogTables() { return kTables; }

}  // namespace ql::cfg
