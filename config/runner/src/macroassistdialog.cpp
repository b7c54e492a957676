#include "cfgrunner/macroassist.h"

#include "platform/controls.h"

namespace ql::cfg {
namespace {

using namespace macroassist;

constexpr DWORD kPlainLabel = SS_LEFT;
constexpr DWORD kEdit = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kDropDown = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;

// Columns and rows of the panels in the part of the template the start
// cuts off; each panel is laid out from its prompt's corner.
constexpr int16_t kLeftColumn = 270;
constexpr int16_t kRightColumn = 540;

constexpr DialogItem kItems[] = {
    {kMacroTextLabel, kStaticClass, kPlainLabel, u"Macro text:", 7, 5, 60, 8},
    {kMacroText, kEditClass, kEdit, u"", 7, 14, 250, 12},
    {kItemList, kListBoxClass, LBS_NOTIFY | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP,
     u"", 7, 31, 196, 69},
    {kKind, kComboBoxClass, kDropList, u"", 7, 104, 110, 120},
    {kInsertBefore, kButtonClass, kButton, u"Insert before", 208, 31, 49, 14},
    {kInsertAfter, kButtonClass, kButton, u"Insert after", 208, 50, 49, 14},
    {kDelete, kButtonClass, kButton, u"Delete", 208, 69, 49, 14},
    {kMoveUp, kButtonClass, kButton, u"U", 208, 88, 23, 14},
    {kMoveDown, kButtonClass, kButton, u"D", 234, 88, 23, 14},
    {kParameters, kButtonClass, BS_GROUPBOX, u"Parameters", 7, 127, 250, 71},
    {kMarker, kStaticClass, kPlainLabel, u"Marker1", 13, 138, 30, 8},
    // Text
    {kTextPrompt, kStaticClass, kPlainLabel, u"Text:", kLeftColumn, 8, 30, 8},
    {kText, kEditClass, kEdit, u"", kLeftColumn + 34, 6, 200, 12},
    // Character
    {kCharacterPrompt, kStaticClass, kPlainLabel, u"Character:", kLeftColumn, 30, 40, 8},
    {kCharacter, kComboBoxClass, kDropList, u"", kLeftColumn + 44, 27, 80, 120},
    {kHexPrompt, kStaticClass, kPlainLabel, u"Hex value:", kLeftColumn + 130, 30, 38, 8},
    {kHex, kComboBoxClass, kDropList, u"", kLeftColumn + 170, 27, 64, 150},
    // Emulation key
    {kKeyPrompt, kStaticClass, kPlainLabel, u"Emulation key:", kLeftColumn, 55, 52, 8},
    {kKey, kComboBoxClass, kDropDown, u"", kLeftColumn + 56, 52, 120, 120},
    {kKeyWarning, kStaticClass, kPlainLabel | SS_NOPREFIX, u"Static", kLeftColumn, 75, 234, 8},
    // Function
    {kFunctionPrompt, kStaticClass, kPlainLabel, u"Function name:", kRightColumn, 8, 54, 8},
    {kFunction, kComboBoxClass, kDropDown, u"", kRightColumn + 58, 5, 120, 150},
    {kParameterPrompts[0], kStaticClass, kPlainLabel, u"Prompt 1:", kRightColumn, 27, 110, 8},
    {kParameterEdits[0], kEditClass, kEdit, u"", kRightColumn + 114, 25, 120, 12},
    {kParameterPrompts[1], kStaticClass, kPlainLabel, u"Prompt 2:", kRightColumn, 41, 110, 8},
    {kParameterEdits[1], kEditClass, kEdit, u"", kRightColumn + 114, 39, 120, 12},
    {kParameterPrompts[2], kStaticClass, kPlainLabel, u"Prompt 3:", kRightColumn, 55, 110, 8},
    {kParameterEdits[2], kEditClass, kEdit, u"", kRightColumn + 114, 53, 120, 12},
    // Function (classic)
    {kClassicPrompt, kStaticClass, kPlainLabel, u"Classic function:", kRightColumn, 80, 60, 8},
    {kClassic, kComboBoxClass, kDropDown, u"", kRightColumn + 62, 77, 130, 100},
    {kClassicParameterPrompt, kStaticClass, kPlainLabel, u"Parameter:", kRightColumn, 99, 110, 8},
    {kClassicParameter, kEditClass, kEdit, u"", kRightColumn + 114, 97, 120, 12},
    {kDelimiterPrompt, kStaticClass, kPlainLabel, u"Delimiter:", kRightColumn, 113, 110, 8},
    {kDelimiter, kEditClass, kEdit, u"", kRightColumn + 114, 111, 20, 12},
    // If and While
    {kIdentifierPrompt, kStaticClass, kPlainLabel, u"Identifier:", kRightColumn, 135, 40, 8},
    {kOperatorPrompt, kStaticClass, kPlainLabel, u"Operator:", kRightColumn + 70, 135, 40, 8},
    {kValuePrompt, kStaticClass, kPlainLabel, u"Value:", kRightColumn + 140, 135, 40, 8},
    {kIdentifier, kComboBoxClass, kDropList, u"", kRightColumn, 145, 60, 50},
    {kOperator, kComboBoxClass, kDropList, u"", kRightColumn + 70, 145, 60, 80},
    {kValue, kEditClass, kEdit, u"", kRightColumn + 140, 146, 94, 12},
    // Goto and Label
    {kLabelPrompt, kStaticClass, kPlainLabel, u"Label name:", kLeftColumn, 100, 44, 8},
    {kLabel, kEditClass, kEdit, u"", kLeftColumn + 48, 98, 120, 12},
    {IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, u"&Ok", 99, 202, 50, 14},
    {IDCANCEL, kButtonClass, kButton, u"&Cancel", 153, 202, 50, 14},
    {IDHELP, kButtonClass, kButton, u"&Help", 207, 202, 50, 14},
};

constexpr DialogTable kTable{.id = kMacroAssistDialogId,
                             .caption = u"Macro Assistant",
                             .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                             .width = 805,
                             .height = 222,
                             .fontFace = u"MS Sans Serif",
                             .pointSize = 8,
                             .items = kItems};

}  // namespace

const DialogTable& MacroAssistDialogTable() { return kTable; }

}  // namespace ql::cfg
