/*
 * Lays out three dialogs as constant data: the list of a character map's rows, the edit of one
 * row, and the naming of a new language. Each table carries its dialog id, and the control ids
 * inside link the items to the dialog code.
 */
#include "cfgeditors/charseteditor.h"
#include "platform/controls.h"

namespace ql::cfg {
namespace {

using namespace charset;

constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;
// The default button is the one that Enter presses, so each dialog has just one.
constexpr DWORD kDefaultButton = BS_DEFPUSHBUTTON | WS_TABSTOP;
constexpr DWORD kPopup = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// The list draws its rows through its owner, yet LBS_HASSTRINGS keeps their text in the control,
// where the drawing code reads it back. LBS_NOTIFY is needed for the double click that opens a
// row. There is no LBS_SORT, since a row's position is its offset in the map.
constexpr DialogItem kEditorItems[] = {
    {kTitle, kStaticClass, SS_LEFT, u"Character set", 7, 7, 220, 8},
    {kRows, kListBoxClass,
     LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_USETABSTOPS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_BORDER |
         WS_VSCROLL | WS_TABSTOP,
     u"", 7, 19, 160, 160},
    {kEdit, kButtonClass, kButton, u"Edit...", 175, 19, 50, 14},
    {IDOK, kButtonClass, kDefaultButton, u"OK", 175, 125, 50, 14},
    {IDCANCEL, kButtonClass, kButton, u"Cancel", 175, 145, 50, 14},
    {IDHELP, kButtonClass, kButton, u"&Help", 175, 165, 50, 14},
};

// Items with id -1 are fixed labels and frames that no code addresses. ES_UPPERCASE turns a typed
// 0x into 0X, and the value parser takes both.
constexpr DialogItem kItemItems[] = {
    {kItemTitle, kStaticClass, SS_LEFT, u"Character set name", 7, 7, 180, 8},
    {-1, kStaticClass, SS_LEFT, u"Map:", 7, 23, 40, 8},
    {kCode, kEditClass, ES_LEFT | ES_READONLY | WS_BORDER, u"", 50, 21, 80, 12},
    {-1, kButtonClass, BS_GROUPBOX, u"To", 7, 40, 180, 50},
    {kValueLabel, kStaticClass, SS_LEFT, u"Unicode value:", 14, 54, 60, 8},
    {kValue, kEditClass, ES_LEFT | ES_UPPERCASE | WS_BORDER | WS_TABSTOP, u"", 78, 52, 40, 12},
    {kError, kStaticClass, SS_LEFT, u"error!", 124, 54, 50, 8, true},
    {kCharacterLabel, kStaticClass, SS_LEFT, u"Character:", 14, 72, 60, 8},
    {kCharacter, kEditClass, ES_LEFT | WS_BORDER | WS_TABSTOP, u"", 78, 70, 20, 12},
    {IDOK, kButtonClass, kDefaultButton, u"OK", 20, 98, 50, 14},
    {IDCANCEL, kButtonClass, kButton, u"Cancel", 76, 98, 50, 14},
    {IDHELP, kButtonClass, kButton, u"&Help", 132, 98, 50, 14},
};

// CBS_SORT places the names alphabetically, so a position in this list does not tell the order in
// which names were added.
constexpr DialogItem kNewLanguageItems[] = {
    {-1, kStaticClass, SS_LEFT, u"New language name:", 7, 9, 70, 8},
    {kNewName, kEditClass, ES_LEFT | WS_BORDER | WS_TABSTOP, u"", 80, 7, 110, 12},
    {-1, kStaticClass, SS_LEFT, u"Based on:", 7, 27, 70, 8},
    {kBasedOn, kComboBoxClass, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP, u"", 80, 25, 110, 80},
    {IDOK, kButtonClass, kDefaultButton, u"OK", 27, 48, 50, 14},
    {IDCANCEL, kButtonClass, kButton, u"Cancel", 83, 48, 50, 14},
    {IDHELP, kButtonClass, kButton, u"&Help", 139, 48, 50, 14},
};

// Sizes leave 7 units around the items: in the first dialog the buttons end at 175 + 50 = 225 of
// 232 and 165 + 14 = 179 of 186.
constexpr DialogTable kTables[] = {
    {.id = kCharSetDialogId,
     .caption = u"Edit Character Set",
     .style = kPopup,
     .width = 232,
     .height = 186,
     .fontFace = u"MS Sans Serif",
     .pointSize = 8,
     .items = kEditorItems},
    {.id = kCharSetItemDialogId,
     .caption = u"Edit Character Set",
     .style = kPopup,
     .width = 194,
     .height = 119,
     .fontFace = u"MS Sans Serif",
     .pointSize = 8,
     .items = kItemItems},
    {.id = kNewLanguageDialogId,
     .caption = u"Add New language",
     .style = kPopup,
     .width = 197,
     .height = 69,
     .fontFace = u"MS Sans Serif",
     .pointSize = 8,
     .items = kNewLanguageItems},
};

}  // namespace

// The span covers a static array, so it may be kept and read at any time.
std::span<const DialogTable> CharacterSetDialogTables() { return kTables; }

}  // namespace ql::cfg
