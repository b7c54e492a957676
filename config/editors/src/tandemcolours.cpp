/*
 * Runs a modal dialog that edits a table of colour bytes, one for each attribute, with the
 * background in the high four bits and the foreground in the low four. The start keeps a copy of
 * the entries, fills the lists and shows the first attribute. From then on the attribute list's
 * selection decides which byte a handler reads or changes, and the owner-drawn sample is repainted
 * from that byte. Changes go straight into the caller's table, and the dialog's result tells
 * whether it was closed with OK or Cancel.
 */
#include "cfgeditors/tandemcolours.h"

#include <iterator>
#include <string>
#include <string_view>

#include "cfgrunner/dialogcommands.h"
#include "cfgrunner/dialogitems.h"
#include "cfgrunner/linkmessages.h"
#include "cfgrunner/module.h"
#include "cfgrunner/texts.h"
#include "platform/controls.h"

namespace ql::cfg {
namespace {

using namespace tandemcolour;

constexpr char16_t kHelpTopic[] = u"tandem653.colours";

// The 24 attributes shown: 0-19 in rows 0-19, 24-27 in rows 20-23.
constexpr std::u16string_view kAttributeNames[] = {
    u"Normal",
    u"Dim",
    u"Blinking",
    u"Blinking, Dim",
    u"Reverse",
    u"Reverse, Dim",
    u"Reverse, Blinking",
    u"Reverse, Blinking, Dim",
    u"Invisible",
    u"Invisible, Dim",
    u"Invisible, Blinking",
    u"Invisible, Blinking, Dim",
    u"Invisible, Reverse",
    u"Invisible, Reverse, Dim",
    u"Invisible, Reverse, Blinking",
    u"Invisible, Reverse, Blinking, Dim",
    u"Underscore",
    u"Underscore, Dim",
    u"Underscore, Blinking",
    u"Underscore, Blinking, Dim",
    u"Underscore, Invisible",
    u"Underscore, Invisible, Dim",
    u"Underscore, Invisible, Blinking",
    u"Underscore, Invisible, Blinking, Dim",
};
// Rows and attribute numbers part here: row 19 is attribute 19, but row 20 is attribute 24 and row
// 23 is 27.
constexpr int kFirstHiddenRow = 20;
constexpr int kHiddenAttributes = 4;

// A palette-relative colour value.
constexpr COLORREF Sample(BYTE red, BYTE green, BYTE blue) { return 0x02000000 | RGB(red, green, blue); }

// By nibble value: the two lists' names and the sample's colour. The
// background list names 8 "White" too, and stores 15 for it.
struct TandemColour {
  std::u16string_view foreground;
  std::u16string_view background;
  COLORREF sample;
};
// The position is the stored number, so the order must not change. With 16 entries, either half of
// a byte is a valid index.
constexpr TandemColour kColours[] = {
    {u"Black", u"Black", Sample(0, 0, 0)},
    {u"Blue", u"Blue", Sample(0, 0, 119)},
    {u"Green", u"Green", Sample(0, 119, 0)},
    {u"Cyan", u"Cyan", Sample(0, 119, 119)},
    {u"Red", u"Red", Sample(119, 0, 0)},
    {u"Magenta", u"Magenta", Sample(119, 0, 119)},
    {u"Brown", u"Brown", Sample(119, 119, 0)},
    {u"Light Grey", u"Light Grey", Sample(128, 128, 128)},
    {u"Dark Grey", u"White", Sample(63, 63, 63)},
    {u"Light Blue", u"Light Blue", Sample(0, 0, 255)},
    {u"Light Green", u"Light Green", Sample(0, 255, 0)},
    {u"Light Cyan", u"Light Cyan", Sample(0, 255, 255)},
    {u"Light Red", u"Light Red", Sample(255, 0, 0)},
    {u"Light Magenta", u"Light Magenta", Sample(255, 0, 255)},
    {u"Yellow", u"Yellow", Sample(255, 255, 0)},
    {u"White", u"White", Sample(255, 255, 255)},
};
constexpr int kColourCount = static_cast<int>(std::size(kColours));
constexpr int kWhiteBackgroundRow = 8;
constexpr uint8_t kWhiteBackground = 15;

// The attribute number behind the selected row. Without a selection the list answers -1, which
// counts as attribute 0, so callers always get an index they can use.
int SelectedAttribute(HWND dialog) {
  const LRESULT row = SendDlgItemMessageW(dialog, kAttributes, LB_GETCURSEL, 0, 0);
  if (row < 0 || row >= static_cast<LRESULT>(std::size(kAttributeNames))) return 0;
  return static_cast<int>(row < kFirstHiddenRow ? row : row + kHiddenAttributes);
}

// A reference into the table itself: assigning to it changes the entry at once. It follows the
// selection at the time of the call, so each handler fetches it anew.
uint8_t& SelectedByte(TandemColourState& state, HWND dialog) {
  return state.table.entries[static_cast<size_t>(SelectedAttribute(dialog))];
}

// The selected row of either colour list, with 0 (Black) standing in when nothing is selected.
int SelectedColourRow(HWND dialog, int id) {
  const LRESULT row = SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0);
  return row < 0 || row >= kColourCount ? 0 : static_cast<int>(row);
}

// The attribute's default colours from the table's defaults.
uint8_t DefaultByte(const TColourTable& table, int attribute) {
  const int background = table.background;
  // Starts from the table's background and its foreground made bright by bit 3: background 1 and
  // foreground 2 give 0x1A.
  int byte = background * 16 + (table.foreground | 8);
  // Odd numbers are the Dim attributes, which lose the bright bit: 0x1A becomes 0x12.
  if (attribute % 2 == 1) byte &= 0xF7;
  // The Underscore attributes lose bit 0 of the foreground besides the bright bit: 0x1F becomes
  // 0x16.
  if ((attribute >= 16 && attribute <= 19) || (attribute >= 24 && attribute <= 27)) byte &= 0xF6;
  // The last two of each four are the Blinking ones; they get the top bit of the background: 0x1A
  // becomes 0x9A.
  if (attribute % 4 >= 2) byte |= 0x80;
  // Multiplying by 17 puts the background in both halves, 1 giving 0x11, so the text cannot be
  // seen. It stands last because it replaces whatever the steps above made.
  if (attribute == 8) byte = background * 17;
  return static_cast<uint8_t>(byte);
}

void RepaintSample(HWND dialog) { InvalidateRect(GetDlgItem(dialog, kSample), nullptr, FALSE); }

// The rows whose names begin with the byte's colour names, searched from
// row 1 round to row 0.
void ShowAttribute(TandemColourState& state, HWND dialog) {
  // Brings both lists and the sample in line with the selected attribute's byte; it changes
  // nothing in the table.
  const uint8_t byte = SelectedByte(state, dialog);
  // Copied into strings because the messages need a terminated text, which a string_view does not
  // promise.
  const std::u16string foreground(kColours[byte & 0x0F].foreground);
  const std::u16string background(kColours[byte >> 4].background);
  SendDlgItemMessageW(dialog, kForeground, CB_SELECTSTRING, 0, reinterpret_cast<LPARAM>(foreground.c_str()));
  // The search finds the first "White" after row 0, which is row 8, so a background of 15 is shown
  // by that row.
  SendDlgItemMessageW(dialog, kBackground, CB_SELECTSTRING, 0, reinterpret_cast<LPARAM>(background.c_str()));
  RepaintSample(dialog);
}

// Replaces the low half and keeps the background: 0x1A with row 4 becomes 0x14.
void OnForeground(TandemColourState& state, HWND dialog) {
  uint8_t& byte = SelectedByte(state, dialog);
  byte = static_cast<uint8_t>((byte & 0xF0) | SelectedColourRow(dialog, kForeground));
  RepaintSample(dialog);
}

void OnBackground(TandemColourState& state, HWND dialog) {
  uint8_t& byte = SelectedByte(state, dialog);
  const int row = SelectedColourRow(dialog, kBackground);
  // Either "White" row stores 15: with row 8 chosen, 0x1A becomes 0xFA.
  const int background = row == kWhiteBackgroundRow ? kWhiteBackground : row;
  byte = static_cast<uint8_t>((byte & 0x0F) | (background << 4));
  RepaintSample(dialog);
}

// Works out the selected attribute's byte alone from the table's default colours; ShowAttribute
// then moves the lists to it.
void OnReset(TandemColourState& state, HWND dialog) {
  SelectedByte(state, dialog) = DefaultByte(state.table, SelectedAttribute(dialog));
  ShowAttribute(state, dialog);
}

// Puts back every entry as it was when the dialog opened, not the computed defaults that OnReset
// uses.
void OnReloadAll(TandemColourState& state, HWND dialog) {
  state.table.entries = state.opening;
  ShowAttribute(state, dialog);
}

void OnOk(TandemColourState& state, HWND dialog) {
  // The colour bytes were stored as they were chosen, but this check box is read only at OK.
  state.disableMapping = IsDlgButtonChecked(dialog, kDisable) == BST_CHECKED;
  EndDialog(dialog, IDOK);
}

void AddRow(HWND dialog, int id, UINT message, std::u16string_view text) {
  const std::u16string row(text);
  SendDlgItemMessageW(dialog, id, message, 0, reinterpret_cast<LPARAM>(row.c_str()));
}

void StartTandemColours(TandemColourState& state, HWND dialog) {
  // Must come before any handler can change an entry, since OnReloadAll restores from this copy.
  state.opening = state.table.entries;
  // Adding the colours in table order makes each row's number the colour's number, which
  // OnForeground and OnBackground rely on.
  for (const TandemColour& colour : kColours) {
    AddRow(dialog, kForeground, CB_ADDSTRING, colour.foreground);
    AddRow(dialog, kBackground, CB_ADDSTRING, colour.background);
  }
  for (const std::u16string_view name : kAttributeNames) AddRow(dialog, kAttributes, LB_ADDSTRING, name);
  CheckDlgButton(dialog, kDisable, state.disableMapping ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kPersistence, state.persistence ? BST_CHECKED : BST_UNCHECKED);
  // Selecting by message sends no notification, so ShowAttribute is called directly; it needs the
  // lists filled and a row selected.
  SendDlgItemMessageW(dialog, kAttributes, LB_SETCURSEL, 0, 0);
  ShowAttribute(state, dialog);
}

// The selected attribute's text in its colours, centred on one line.
void DrawSample(TandemColourState& state, HWND dialog, const DRAWITEMSTRUCT& item) {
  // Uses the byte's own numbers rather than the lists' rows, so the sample shows what is stored.
  const uint8_t byte = SelectedByte(state, dialog);
  const COLORREF background = kColours[byte >> 4].sample;
  HBRUSH brush = CreateSolidBrush(background);
  FillRect(item.hDC, &item.rcItem, brush);
  // FillRect has finished with the brush, and a new one is made at each drawing, so it is freed
  // here to avoid a leak.
  DeleteObject(brush);
  SetBkColor(item.hDC, background);
  SetTextColor(item.hDC, kColours[byte & 0x0F].sample);
  const std::u16string text = Translate(u"emlolourdlg_cpp_267", u"Sample Text");
  // DrawTextW takes a rectangle it may change, while the item is const.
  RECT area = item.rcItem;
  DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &area,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

constexpr DialogTextKey kTexts[] = {
    {kAttributeLabel, u"IDC_STATIC_88"}, {kForegroundLabel, u"IDC_STATIC_90"}, {kBackgroundLabel, u"IDC_STATIC_89"},
    {kReset, u"ID_DFTCOL"},              {kReloadAll, u"ID_DFTALL"},           {kDisable, u"ID_DISABLE"},
    {kPersistence, u"ID_PERSIST"},       {IDOK, u"IDOK"},                      {IDCANCEL, u"IDCANCEL"},
    {IDHELP, u"IDHELP"},
};

using Command = DialogCommand<TandemColourState>;
// Most entries answer any notification. The handlers read the present selection instead of the
// notification code, so they need not know which one came.
constexpr Command kCommands[] = {
    {kAttributes, kAnyNotification, &ShowAttribute},
    {kForeground, kAnyNotification, &OnForeground},
    {kBackground, kAnyNotification, &OnBackground},
    {kReset, kAnyNotification, &OnReset},
    {kReloadAll, kAnyNotification, &OnReloadAll},
    {IDOK, kAnyNotification, &OnOk},
    {IDCANCEL, kAnyNotification, [](TandemColourState&, HWND dialog) { EndDialog(dialog, IDCANCEL); }},
    {IDHELP, BN_CLICKED,
     [](TandemColourState& state, HWND) {
       // The runner is optional here; without one the Help button does nothing.
       if (state.runner) ShowHelpTopic(*state.runner, kHelpTopic);
     }},
};

// The state is kept before the controls are filled. Messages that come earlier find none and are
// left to the default handling, a request to draw the sample included.
INT_PTR TandemColourProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    DialogReady(dialog);
    TandemColourState& state = KeepDialogState<TandemColourState>(dialog, lParam);
    TranslateDialogTexts(dialog, u"IDD_TANDEMCOLOUR", kTexts);
    StartTandemColours(state, dialog);
    return TRUE;
  }
  TandemColourState* state = DialogStateOf<TandemColourState>(dialog);
  if (!state) return FALSE;
  // For WM_DRAWITEM wParam holds the control's id, and lParam points to the drawing details, used
  // only during the call.
  if (message == WM_DRAWITEM && wParam == static_cast<WPARAM>(kSample)) {
    DrawSample(*state, dialog, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  return RunDialogCommand<TandemColourState>(kCommands, *state, dialog, wParam) ? TRUE : FALSE;
}

}  // namespace

// Blocks until the dialog ends, so the caller's state stays valid throughout and holds the edited
// table on return.
INT_PTR RunTandemColourDialog(HWND parent, TandemColourState& state) {
  return DialogBoxParamW(ModuleInstance(), MAKEINTRESOURCEW(kTandemColourDialogId), parent, &TandemColourProc,
                         reinterpret_cast<LPARAM>(&state));
}

}  // namespace ql::cfg
