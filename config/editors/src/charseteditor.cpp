// Dialogs 128 and 129: the rows of one character map and the edit of one
// row.
#include "cfgeditors/charseteditor.h"

#include <vector>

#include "cfgrunner/dialogcommands.h"
#include "cfgrunner/dialogitems.h"
#include "cfgrunner/elementvalues.h"
#include "cfgrunner/linkmessages.h"
#include "cfgrunner/module.h"
#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/sound.h"
#include "text/format.h"
#include "text/utf16.h"

namespace ql::cfg {
namespace {

using namespace charset;

// These match the last three columns in DrawRow, which does the visible placing; a change to one
// needs the same change to the other.
constexpr int kTabStops[] = {8, 56, 68};
constexpr UINT kOneBeep = static_cast<UINT>(-1);

bool IsWide(const CharMapRecord& map) { return (map.Flags & kCharMapWide) != 0; }
// Splits maps into three forms. A wide map is shown turned round, a row for each byte; a map that
// gives bytes goes from a Unicode code to a byte; the rest go from a byte to a Unicode value.
bool GivesBytes(const CharMapRecord& map) { return !IsWide(map) && (map.Flags & kCharMapToBytes) != 0; }

std::u16string Title(const CharMapRecord& map) { return map.MapName + u", " + map.Language; }

// The count of rows: 256 of a wide map, else the codes from Start, at most
// up to 255.
int RowCount(const CharMapRecord& map) {
  if (IsWide(map)) return 256;
  // Checked first because 256 - Start would wrap round for a larger Start. With Start 64 and
  // Length 300 the count is min(300, 192) = 192.
  if (map.Start > 255) return 0;
  return static_cast<int>(std::min<uint64_t>(map.Length, 256 - map.Start));
}

std::u16string RowText(HWND dialog, int row) {
  const LRESULT length = SendDlgItemMessageW(dialog, kRows, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
  // Covers both an empty row and LB_ERR, which is -1, before the length is used as a size.
  if (length <= 0) return {};
  // LB_GETTEXTLEN leaves out the terminating null that LB_GETTEXT writes, hence the extra element.
  std::vector<char16_t> text(static_cast<size_t>(length) + 1, u'\0');
  SendDlgItemMessageW(dialog, kRows, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
  return std::u16string(text.data());
}

void FillRows(CharacterSetEditState& state, HWND dialog) {
  SetDlgItemString(dialog, kTitle, Title(*state.map));
  SendDlgItemMessageW(dialog, kRows, LB_RESETCONTENT, 0, 0);
  SendDlgItemMessageW(dialog, kRows, LB_SETTABSTOPS, std::size(kTabStops), reinterpret_cast<LPARAM>(kTabStops));
  const CharMapRecord& map = *state.map;
  state.inverse = {};
  // Each byte starts as its own code, so a byte that no code maps to counts as unchanged and gets
  // no mark.
  for (int b = 0; b < 256; ++b) state.inverse[b] = static_cast<uint16_t>(b);
  // Turns code to byte into byte to code: if Values[0x20AC] is 0x80, inverse[0x80] becomes 0x20AC.
  // Values above 255 have no row, and when two codes share a byte the higher code wins.
  if (IsWide(map))
    for (size_t code = 0; code < map.Values.size(); ++code)
      if (map.Values[code] <= 255) state.inverse[map.Values[code]] = static_cast<uint16_t>(code);
  const int rows = RowCount(map);
  // Row texts are added in ascending order, so the list index equals the row number used by
  // EditRow.
  for (int row = 0; row < rows; ++row) {
    const std::u16string text = CharacterSetRowText(state, row);
    SendDlgItemMessageW(dialog, kRows, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
}

// A row in the list's colours, or the highlight's when selected; a "*" row
// in bold; the pieces between tabs at 0, 8, 56 and 68 dialog units.
void DrawRow(HWND dialog, const DRAWITEMSTRUCT& item) {
  // An empty list that has the focus asks for drawing with item -1; there is no row to paint.
  if (item.itemID == static_cast<UINT>(-1)) return;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  const COLORREF background = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  const COLORREF oldText = SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  const COLORREF oldBack = SetBkColor(item.hDC, background);
  HBRUSH brush = CreateSolidBrush(background);
  FillRect(item.hDC, &item.rcItem, brush);
  DeleteObject(brush);
  const std::u16string text = RowText(dialog, static_cast<int>(item.itemID));
  HFONT bold = nullptr;
  HGDIOBJ oldFont = nullptr;
  if (!text.empty() && text.front() == u'*') {
    LOGFONTW font{};
    auto current = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
    // Without a dialog font the structure stays zero, and a bold font is still created from
    // defaults.
    if (current) GetObjectW(current, sizeof font, &font);
    font.lfWeight = FW_BOLD;
    bold = CreateFontIndirectW(&font);
    oldFont = SelectObject(item.hDC, bold);
  }
  constexpr int kColumns[] = {0, 8, 56, 68};
  size_t start = 0;
  for (int column = 0; column < 4 && start <= text.size(); ++column) {
    // A missing tab gives npos, which min turns into the end of the text, so the last piece is
    // taken whole.
    const size_t end = std::min(text.find(u'\t', start), text.size());
    RECT place{kColumns[column], 0, kColumns[column], 0};
    // Dialog units depend on the dialog's font, so the column is converted to pixels at drawing
    // time.
    MapDialogRect(dialog, &place);
    if (end > start)
      ExtTextOutW(item.hDC, item.rcItem.left + place.left, item.rcItem.top, 0, nullptr, text.c_str() + start,
                  static_cast<UINT>(end - start), nullptr);
    // Steps over the tab. After the last piece start is size + 1, which ends the loop.
    start = end + 1;
  }
  if (bold) {
    // The bold font must be out of the device context before it is deleted.
    SelectObject(item.hDC, oldFont);
    DeleteObject(bold);
  }
  SetTextColor(item.hDC, oldText);
  SetBkColor(item.hDC, oldBack);
}

// Declared early because EditRow opens the item dialog, whose code stands further down.
INT_PTR RunItemDialog(HWND parent, CharacterSetEditState& state);

void EditRow(CharacterSetEditState& state, HWND dialog) {
  const LRESULT selected = SendDlgItemMessageW(dialog, kRows, LB_GETCURSEL, 0, 0);
  // With nothing selected the first row is edited; in a map without rows the next test stops that,
  // as 0 is not below 0.
  state.selected = selected < 0 ? 0 : static_cast<int>(selected);
  if (state.selected >= RowCount(*state.map)) return;
  // The item dialog changes only state.value, so leaving here on Cancel keeps the row as it was.
  if (RunItemDialog(dialog, state) != IDOK) return;
  CharMapRecord& map = *state.map;
  // A wide map's edit waits in the inverse table until FoldInverse; for the other forms the value
  // goes straight into the map.
  if (IsWide(map))
    state.inverse[state.selected] = state.value;
  else
    map.SetValueAt(map.Start + state.selected, state.value);
  const std::u16string text = CharacterSetRowText(state, state.selected);
  // A list box has no message to replace a text, so the row is deleted and inserted at the same
  // place. That loses the selection, which is then set again.
  SendDlgItemMessageW(dialog, kRows, LB_DELETESTRING, static_cast<WPARAM>(state.selected), 0);
  SendDlgItemMessageW(dialog, kRows, LB_INSERTSTRING, static_cast<WPARAM>(state.selected),
                      reinterpret_cast<LPARAM>(text.c_str()));
  SendDlgItemMessageW(dialog, kRows, LB_SETCURSEL, static_cast<WPARAM>(state.selected), 0);
  map.Modified = true;
}

// A wide map's rows folded back: the defaults, then each byte whose code
// was changed.
void FoldInverse(CharacterSetEditState& state, HWND dialog) {
  CharMapRecord& map = *state.map;
  if (IsWide(map)) {
    // Must come before the loop, or it would wipe the values just written. If inverse[0x41] is
    // 0x42, the loop stores byte 0x41 at code 0x42.
    map.ResetToDefaults();
    for (int b = 0; b < 256; ++b)
      if (state.inverse[b] != b) map.SetValueGrowing(state.inverse[b], static_cast<uint16_t>(b));
  }
  EndDialog(dialog, IDOK);
}

using Command = DialogCommand<CharacterSetEditState>;
constexpr Command kEditorCommands[] = {
    {kEdit, BN_CLICKED, &EditRow},
    {kRows, LBN_DBLCLK, &EditRow},
    {IDOK, BN_CLICKED, &FoldInverse},
    {IDCANCEL, kAnyNotification, [](CharacterSetEditState&, HWND dialog) { EndDialog(dialog, IDCANCEL); }},
    {IDHELP, BN_CLICKED,
     [](CharacterSetEditState& state, HWND) {
       if (state.runner) ShowHelpTopic(*state.runner, u"charmap.index");
     }},
};

INT_PTR EditorProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    DialogReady(dialog);
    FillRows(KeepDialogState<CharacterSetEditState>(dialog, lParam), dialog);
    return TRUE;
  }
  CharacterSetEditState* state = DialogStateOf<CharacterSetEditState>(dialog);
  // Messages that arrive before WM_INITDIALOG find no state and are left to the default handling.
  if (!state) return FALSE;
  if (message == WM_DRAWITEM && wParam == static_cast<WPARAM>(kRows)) {
    DrawRow(dialog, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  return RunDialogCommand<CharacterSetEditState>(kEditorCommands, *state, dialog, wParam) ? TRUE : FALSE;
}

// ---- dialog 129 ----

void ShowCharacter(CharacterSetEditState& state, HWND dialog) {
  if (!state.valueIsUnicode) return;
  // Setting an edit field's text sends EN_CHANGE at once. The guard makes OnCharacterTyped ignore
  // it, so the two fields do not keep updating each other.
  state.guard = true;
  SetDlgItemString(dialog, kCharacter,
                   IsPrint(static_cast<char16_t>(state.value)) ? std::u16string(1, static_cast<char16_t>(state.value))
                                                                : std::u16string());
  state.guard = false;
}

void ShowValue(CharacterSetEditState& state, HWND dialog) {
  state.guard = true;
  // Value 0x41 is shown as 0041 when it is a Unicode code and as 41 when it is a byte.
  SetDlgItemString(dialog, kValue, Format(state.valueIsUnicode ? u"%4.4X" : u"%2.2X", state.value));
  state.guard = false;
}

void ShowError(CharacterSetEditState& state, HWND dialog, bool shown) {
  // Beeps only when the error first appears, not at every further key while the text stays wrong.
  if (shown && !state.errorShown) MessageBeep(kOneBeep);
  state.errorShown = shown;
  ShowDlgItem(dialog, kError, shown);
}

// A hexadecimal number as typed: leading blanks, a sign or "0x", trailing
// white space; nothing else. Empty reads as 0.
bool ParseTypedValue(std::u16string_view text, uint32_t most, uint16_t& value) {
  size_t at = 0;
  while (at < text.size() && IsSpace(text[at])) ++at;
  bool negative = false;
  // A minus sign is accepted only if the number turns out to be 0, as the last test shows.
  if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) negative = text[at++] == u'-';
  if (at + 1 < text.size() && text[at] == u'0' && (text[at + 1] == u'x' || text[at + 1] == u'X')) at += 2;
  uint64_t number = 0;
  size_t digits = 0;
  for (; at < text.size() && IsHexDigit(text[at]); ++at, ++digits) {
    number = number * 16 + static_cast<uint64_t>(ParseUInt32(text.substr(at, 1), nullptr, 16));
    // Stopping as soon as the limit is passed also keeps the sum from overflowing. With most 0xFF,
    // "1F" gives 1 * 16 + 15 = 31, while "100" reaches 256 and is refused.
    if (number > most) return false;
  }
  while (at < text.size() && IsSpace(text[at])) ++at;
  // Anything left over refuses the whole text, so "12G" fails and does not read as 12.
  if (at != text.size() || (negative && number != 0)) return false;
  value = static_cast<uint16_t>(number);
  return true;
}

void OnValueTyped(CharacterSetEditState& state, HWND dialog) {
  if (state.guard) return;
  uint16_t value = 0;
  // A refused text leaves state.value at the last number that was accepted.
  if (!ParseTypedValue(GetDlgItemString(dialog, kValue), state.valueIsUnicode ? 0xFFFF : 0xFF, value)) {
    ShowError(state, dialog, true);
    return;
  }
  ShowError(state, dialog, false);
  state.value = value;
  ShowCharacter(state, dialog);
}

void OnCharacterTyped(CharacterSetEditState& state, HWND dialog) {
  if (state.guard) return;
  const std::u16string text = GetDlgItemString(dialog, kCharacter);
  // Clearing the field keeps the value, so the user can delete the old character before typing the
  // new one.
  if (text.empty()) return;
  state.value = text.front();
  ShowValue(state, dialog);
}

void StartItem(CharacterSetEditState& state, HWND dialog) {
  const CharMapRecord& map = *state.map;
  SetDlgItemString(dialog, kItemTitle, Title(map));
  // Only a map that gives bytes turns this off below. It sets the limit and width of the value and
  // whether the character field can be used.
  state.valueIsUnicode = true;
  if (IsWide(map)) {
    // In a wide map the row is the byte and the value is its code, the reverse of how the map
    // stores them.
    SetDlgItemString(dialog, kCode, Format(u"%2.2X", state.selected));
    state.value = state.inverse[state.selected];
  } else {
    const uint32_t code = map.Start + static_cast<uint32_t>(state.selected);
    if (GivesBytes(map)) {
      SetDlgItemString(dialog, kCode, CharacterDescription(static_cast<uint16_t>(code), true));
      state.valueIsUnicode = false;
    } else {
      SetDlgItemString(dialog, kCode, Format(u"%2.2X", code));
    }
    state.value = map.ValueAt(code);
  }
  SetDlgItemString(dialog, kValueLabel, state.valueIsUnicode ? u"Unicode value" : u"EBDCID value");
  // Needs no guard, because OnCharacterTyped ignores an empty text.
  if (!state.valueIsUnicode) SetDlgItemString(dialog, kCharacter, u"");
  EnableDlgItem(dialog, kCharacterLabel, state.valueIsUnicode);
  EnableDlgItem(dialog, kCharacter, state.valueIsUnicode);
  SendDlgItemMessageW(dialog, kCharacter, EM_LIMITTEXT, 1, 0);
  ShowCharacter(state, dialog);
  ShowValue(state, dialog);
  // The state is shared by every item dialog opened from one editor, so an error left from the row
  // before must be cleared.
  state.errorShown = false;
  ShowDlgItem(dialog, kError, false);
}

// OK has nothing to collect: the typing handlers keep state.value current, and EditRow stores it
// when it sees IDOK.
constexpr Command kItemCommands[] = {
    {kValue, EN_CHANGE, &OnValueTyped},
    {kCharacter, EN_CHANGE, &OnCharacterTyped},
    {IDOK, BN_CLICKED, [](CharacterSetEditState&, HWND dialog) { EndDialog(dialog, IDOK); }},
    {IDCANCEL, kAnyNotification, [](CharacterSetEditState&, HWND dialog) { EndDialog(dialog, IDCANCEL); }},
    {IDHELP, BN_CLICKED,
     [](CharacterSetEditState& state, HWND) {
       if (state.runner) ShowHelpTopic(*state.runner, u"charmap.edit_item");
     }},
};

INT_PTR ItemDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    DialogReady(dialog);
    StartItem(KeepDialogState<CharacterSetEditState>(dialog, lParam), dialog);
    return TRUE;
  }
  CharacterSetEditState* state = DialogStateOf<CharacterSetEditState>(dialog);
  if (!state || message != WM_COMMAND) return FALSE;
  return RunDialogCommand<CharacterSetEditState>(kItemCommands, *state, dialog, wParam) ? TRUE : FALSE;
}

// Opens on top of the editor with the same state, and the editor waits until it closes.
INT_PTR RunItemDialog(HWND parent, CharacterSetEditState& state) {
  return DialogBoxParamW(ModuleInstance(), MAKEINTRESOURCEW(kCharSetItemDialogId), parent, &ItemDialogProc,
                         reinterpret_cast<LPARAM>(&state));
}

}  // namespace

std::u16string CharacterDescription(uint16_t code, bool unicodeForm) {
  // Code 0x41 gives "0041 A" in the Unicode form and "41 A" otherwise; a control code gets its
  // name in angle brackets, and a code that is neither named nor printable stays a bare number.
  std::u16string text = Format(unicodeForm ? u"%4.4X " : u"%2.2X ", code);
  if (const char16_t* name = ControlCodeName(code)) return text + u"<" + name + u">";
  if (IsPrint(static_cast<char16_t>(code))) text += static_cast<char16_t>(code);
  return text;
}

// Builds four pieces separated by tabs, which DrawRow splits again: the mark, the left side, the
// arrow and the right side. The mark piece may be empty, but its tab must stay or the columns
// would shift.
std::u16string CharacterSetRowText(const CharacterSetEditState& state, int row) {
  const CharMapRecord& map = *state.map;
  if (IsWide(map)) {
    // If inverse[0x41] is 0x42, row 0x41 reads "*", "0042 B", "<-", "41". The star appears because
    // code and byte differ.
    const uint16_t code = state.inverse[row];
    return std::u16string(code != row ? u"*" : u"") + u"\t" + CharacterDescription(code, true) + u"\t<-\t" +
           Format(u"%2.2X", row);
  }
  // The row is an offset from Start: with Start 0x40, row 1 is code 0x41.
  const uint32_t code = map.Start + static_cast<uint32_t>(row);
  const std::u16string mark = map.IsDefaultAt(code) ? u"" : u"*";
  const uint16_t value = map.ValueAt(code);
  if (GivesBytes(map))
    return mark + u"\t" + CharacterDescription(static_cast<uint16_t>(code), true) + u"\t->\t" +
           Format(u"%2.2X", value);
  return mark + u"\t" + Format(u"%2.2X", code) + u"\t->\t" + CharacterDescription(value, true);
}

// The state can be a local because the modal call returns only after the dialog has closed. The
// map is edited through its address, so the caller sees the result in map itself.
void RunCharacterSetEditor(HWND parent, TConfigRunner& runner, CharMapRecord& map) {
  CharacterSetEditState state;
  state.runner = &runner;
  state.map = &map;
  DialogBoxParamW(ModuleInstance(), MAKEINTRESOURCEW(kCharSetDialogId), parent, &EditorProc,
                  reinterpret_cast<LPARAM>(&state));
}

}  // namespace ql::cfg
