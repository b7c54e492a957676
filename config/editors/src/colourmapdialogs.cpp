// The templates of the colour-scheme editor's dialogs 114, 115, 116, 118
// and 119.
#include "cfgeditors/colourcontrols.h"
#include "cfgeditors/colourmapconfig.h"
#include "platform/controls.h"

namespace ql::cfg {
namespace {

using namespace colourdlg;

// Describes five dialogs as constant tables, with no code that runs at dialog creation. The style
// constants are shared by the item arrays, each array lists one dialog's controls, and Table joins
// an array with its number, caption and size. ColourDialogTables hands out the result as one span.
// Control numbers come from colourdlg, the same names the dialog procedures use, so a control and
// its handler are tied by that number alone.
constexpr DWORD kLabel = SS_LEFT;
constexpr DWORD kField = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
// There is no CBS_SORT here, so an item's position is the order in which it was added. The
// Advanced dialog depends on that, as it stores positions as settings.
constexpr DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kBar = TBS_HORZ | WS_TABSTOP;

// Each row ends with position and size in dialog units. WS_GROUP on "All" opens the radio group
// and WS_GROUP on "Include invis." closes it, so the two radio buttons exclude each other. The
// list box has no LBS_SORT, because its line numbers index the map that AddLine fills. A combo's
// height includes its opened list, hence 120 for the schemes.
constexpr DialogItem kConfigItems[] = {
    {kSchemeGroup, kButtonClass, BS_GROUPBOX, u"Colour scheme", 7, 5, 256, 32},
    {kSchemes, kComboBoxClass, kDropList, u"", 13, 17, 130, 120},
    {kSaveAs, kButtonClass, kButton, u"Save as...", 148, 16, 54, 14},
    {kRemove, kButtonClass, kButton, u"Remove", 205, 16, 52, 14},
    {kShowGroup, kButtonClass, BS_GROUPBOX, u"Show attribute combinations", 7, 41, 256, 26},
    {kAll, kButtonClass, BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, u"All", 13, 52, 50, 10},
    {kEmulation, kButtonClass, BS_AUTORADIOBUTTON | WS_TABSTOP, u"Emulation", 66, 52, 60, 10},
    {kIncludeInvisible, kButtonClass, kCheck | WS_GROUP, u"Include invis.", 140, 52, 80, 10},
    {kListLabel, kStaticClass, kLabel, u"Attributes:", 7, 72, 60, 8},
    {kList, kListBoxClass, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP, u"", 7, 82, 150,
     100},
    {kSample, kSampleClass, WS_BORDER, u"", 163, 82, 100, 40},
    {kChange, kButtonClass, kButton, u"Change...", 163, 128, 60, 14},
    {kAdvanced, kButtonClass, kButton, u"Advanced...", 163, 146, 60, 14},
    {IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, u"&Ok", 105, 188, 50, 14},
    {IDCANCEL, kButtonClass, kButton, u"&Cancel", 159, 188, 50, 14},
    {IDHELP, kButtonClass, kButton, u"&Help", 213, 188, 50, 14},
};

// The nine feature boxes stand 13 units apart, from 30 to 30 + 8 * 13 = 134; the last ends at 146,
// just inside the group's lower edge at 19 + 128 = 147. Another feature would need a taller group
// and lower buttons.
constexpr DialogItem kEntryItems[] = {
    {kEntryLabel, kStaticClass, kLabel, u"Emulation attribute: Normal", 7, 7, 250, 8},
    {kFeatureGroup, kButtonClass, BS_GROUPBOX, u"Features", 7, 19, 90, 128},
    {kBlink, kButtonClass, kCheck, u"Blin&k", 13, 30, 80, 12},
    {kUnderline, kButtonClass, kCheck, u"&Underline", 13, 43, 80, 12},
    {kOverline, kButtonClass, kCheck, u"&Overline", 13, 56, 80, 12},
    {kStrikeOut, kButtonClass, kCheck, u"S&trike out", 13, 69, 80, 12},
    {kBox, kButtonClass, kCheck, u"Bo&x", 13, 82, 80, 12},
    {kReverse, kButtonClass, kCheck, u"&Reverse", 13, 95, 80, 12},
    {kBold, kButtonClass, kCheck, u"&Bold", 13, 108, 80, 12},
    {kDim, kButtonClass, kCheck, u"&Dim", 13, 121, 80, 12},
    {kInvisible, kButtonClass, kCheck, u"&Invisible", 13, 134, 80, 12},
    {kPaletteGroup, kButtonClass, BS_GROUPBOX, u"Colour palette", 103, 19, 160, 96},
    {kOverride, kButtonClass, kCheck, u"O&verride colour", 109, 30, 100, 12},
    {kPalette, kPaletteClass, 0, u"", 109, 45, 148, 64},
    {kEntrySample, kSampleClass, WS_BORDER, u"", 103, 120, 100, 27},
    {kPaletteButton, kButtonClass, kButton, u"&Palette...", 209, 124, 54, 14},
    {IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, u"&Ok", 105, 154, 50, 14},
    {IDCANCEL, kButtonClass, kButton, u"&Cancel", 159, 154, 50, 14},
    {IDHELP, kButtonClass, kButton, u"&Help", 213, 154, 50, 14},
};

// The first four boxes are worded as "Disable", which is why the dialog's code inverts the flags
// behind them. The doubled ampersand in "Bold && dim" shows as one; a single one would underline
// the next character. The three dots beside the picture field open the file dialog.
constexpr DialogItem kAdvancedItems[] = {
    {kPreferencesGroup, kButtonClass, BS_GROUPBOX, u"Preferences", 7, 5, 256, 66},
    {kNoBlink, kButtonClass, kCheck, u"Disable blink in emulation", 13, 16, 200, 12},
    {kNoBlinkHere, kButtonClass, kCheck, u"Disable blink in config window", 13, 29, 200, 12},
    {kNoInvisible, kButtonClass, kCheck, u"Disable invisible in emulation", 13, 42, 200, 12},
    {kNoInvisibleHere, kButtonClass, kCheck, u"Disable invisible in config window", 13, 55, 200, 12},
    {kBoldDimGroup, kButtonClass, BS_GROUPBOX, u"Bold && dim emulation", 7, 75, 125, 50},
    {kBoldLabel, kStaticClass, kLabel, u"Bold:", 13, 89, 24, 8},
    {kBoldMode, kComboBoxClass, kDropList, u"", 40, 87, 86, 80},
    {kDimLabel, kStaticClass, kLabel, u"Dim:", 13, 107, 24, 8},
    {kDimMode, kComboBoxClass, kDropList, u"", 40, 105, 86, 80},
    {kBoxGroup, kButtonClass, BS_GROUPBOX, u"Box style", 138, 75, 125, 50},
    {kBoxLabel, kStaticClass, kLabel, u"Style:", 144, 89, 24, 8},
    {kBoxStyle, kComboBoxClass, kDropList, u"", 170, 87, 87, 80},
    {kMergeBoxes, kButtonClass, kCheck, u"Merge vertically adjacent boxes", 144, 105, 116, 16},
    {kPictureGroup, kButtonClass, BS_GROUPBOX, u"Background image", 7, 129, 256, 34},
    {kPictureFile, kEditClass, kField, u"", 13, 143, 120, 12},
    {kPictureBrowse, kButtonClass, kButton, u"...", 136, 142, 20, 14},
    {kPictureMode, kComboBoxClass, kDropList, u"", 162, 142, 95, 80},
    {IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, u"&Ok", 105, 170, 50, 14},
    {IDCANCEL, kButtonClass, kButton, u"&Cancel", 159, 170, 50, 14},
    {IDHELP, kButtonClass, kButton, u"&Help", 213, 170, 50, 14},
};

// The label is never addressed by code, so it takes the shared unnamed number. The edit field is
// the first tab stop and therefore receives the focus when the dialog opens.
constexpr DialogItem kSaveItems[] = {
    {kUnnamedControlId, kStaticClass, kLabel, u"Save scheme as:", 7, 7, 100, 8},
    {kSaveName, kEditClass, kField, u"", 7, 17, 146, 12},
    {IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, u"OK", 49, 36, 50, 14},
    {IDCANCEL, kButtonClass, kButton, u"Cancel", 103, 36, 50, 14},
};

// The rows for red, green and blue repeat at a distance of 22 units: labels at 59, 81 and 103,
// bars at 54, 76 and 98. Index 0, 1 or 2 selects label, bar and edit field of the same colour, so
// the three arrays must keep one order. The bars need the common controls' track bar class to be
// registered.
constexpr DialogItem kPaletteItems[] = {
    {kIndexGroup, kButtonClass, BS_GROUPBOX, u"Current palette entry", 7, 5, 226, 34},
    {kIndexLabel, kStaticClass, kLabel, u"Index:", 13, 19, 26, 8},
    {kIndex, kComboBoxClass, kDropList, u"", 42, 17, 40, 120},
    {kIndexPatch, kColourPatchClass, WS_BORDER, u"", 92, 15, 134, 18},
    {kLevelGroup, kButtonClass, BS_GROUPBOX, u"Colour levels", 7, 43, 226, 82},
    {kLevelLabels[0], kStaticClass, kLabel, u"Red:", 13, 59, 26, 8},
    {kLevelBars[0], kTrackBarClass, kBar, u"", 42, 54, 150, 20},
    {kLevelEdits[0], kEditClass, kField, u"", 196, 57, 30, 12},
    {kLevelLabels[1], kStaticClass, kLabel, u"Green:", 13, 81, 26, 8},
    {kLevelBars[1], kTrackBarClass, kBar, u"", 42, 76, 150, 20},
    {kLevelEdits[1], kEditClass, kField, u"", 196, 79, 30, 12},
    {kLevelLabels[2], kStaticClass, kLabel, u"Blue:", 13, 103, 26, 8},
    {kLevelBars[2], kTrackBarClass, kBar, u"", 42, 98, 150, 20},
    {kLevelEdits[2], kEditClass, kField, u"", 196, 101, 30, 12},
    {IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, u"&Ok", 75, 132, 50, 14},
    {IDCANCEL, kButtonClass, kButton, u"&Cancel", 129, 132, 50, 14},
    {IDHELP, kButtonClass, kButton, u"&Help", 183, 132, 50, 14},
};

// Fills in what the dialogs share, style and font, so that the rows below differ only in number,
// caption, size and items. The span refers to the item array without copying it, so the array must
// have static storage.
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

// The sizes must enclose the items: in the first dialog the group boxes end at 7 + 256 = 263 of
// 270 units across, and the lowest buttons at 188 + 14 = 202 of 208 down.
constexpr DialogTable kTables[] = {
    Table(kColourConfigDialogId, u"Colour Configuration", 270, 208, kConfigItems),
    Table(kAttributeEditDialogId, u"Edit Attribute", 270, 174, kEntryItems),
    Table(kColourAdvancedDialogId, u"Advanced Attribute Configuration", 270, 190, kAdvancedItems),
    Table(kSchemeSaveDialogId, u"Save Colour Scheme", 160, 56, kSaveItems),
    Table(kPaletteEditDialogId, u"Configure Palette", 240, 152, kPaletteItems),
};

}  // namespace

// The span points at constants with static storage, so callers may keep it for as long as the
// program runs.
std::span<const DialogTable> ColourDialogTables() { return kTables; }

}  // namespace ql::cfg
