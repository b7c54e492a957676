// Dialog 119 "Configure Palette": one palette index at a time, its red,
// green and blue levels on three track bars and in three edits, in a copy
// of the working scheme's palette that OK puts back.
#include <algorithm>

#include "cfgeditors/colourcontrols.h"
#include "cfgeditors/colourmapconfig.h"
#include "cfgrunner/configrunner.h"
#include "cfgrunner/dialogcommands.h"
#include "cfgrunner/dialogitems.h"
#include "cfgrunner/linkmessages.h"
#include "cfgrunner/module.h"
#include "platform/controls.h"
#include "text/utf16.h"

namespace ql::cfg {
namespace {

using namespace colourdlg;

// At most this many UTF-16 units of an edit's text reach ParseInt32 in FromEdits.
constexpr size_t kLevelUnits = 40;
constexpr int kMostLevel = 255;

// The dialog's own state over the editor's: while it fills the edits
// itself their change reports are not the user's.
struct PaletteEdit {
  // Borrowed from the caller of RunPaletteEdit, so what is written here outlasts the dialog.
  ColourEditorState& state;
  bool filling = false;
};

// Packs red, green and blue in the COLORREF order, with red in the lowest byte: {255, 128, 0}
// gives 0x0080FF. The masks keep a level from spilling into its neighbour's byte.
COLORREF FromLevels(const std::array<int, 3>& levels) {
  return static_cast<COLORREF>((levels[0] & 0xFF) | (levels[1] & 0xFF) << 8 | (levels[2] & 0xFF) << 16);
}

// Writes the colour to the work palette and the patch only; working.Palette keeps its old value
// until OK. The index is not checked here and relies on SelectIndex having left it in 0 to 15.
void ShowColour(PaletteEdit& edit, HWND dialog, COLORREF colour) {
  edit.state.paletteWork[static_cast<size_t>(edit.state.paletteIndex)] = colour;
  SendDlgItemMessageW(dialog, kIndexPatch, CPM_SETCOLOUR, 0, static_cast<LPARAM>(colour));
}

// An edit reports EN_CHANGE while its text is being set, before the call returns. Without the flag
// FromEdits would run after the first edit was filled, read the other two with their old numbers
// and store that mixture as the colour.
void FillEdits(PaletteEdit& edit, HWND dialog, const std::array<int, 3>& levels) {
  edit.filling = true;
  for (size_t i = 0; i < 3; ++i) SetDlgItemString(dialog, kLevelEdits[i], ToStringU(static_cast<uint64_t>(levels[i])));
  edit.filling = false;
}

void SelectIndex(PaletteEdit& edit, HWND dialog, int index) {
  // No selection in the list arrives as -1 and is taken as entry 15, which keeps the array access
  // below in range.
  if (index < 0 || index >= 16) index = 15;
  edit.state.paletteIndex = index;
  const COLORREF colour = edit.state.paletteWork[static_cast<size_t>(index)];
  // The reverse of FromLevels: 0x0080FF comes apart as 255, 128 and 0.
  const std::array<int, 3> levels = {static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                                     static_cast<int>((colour >> 16) & 0xFF)};
  // Setting a position by message raises no WM_HSCROLL, so FromBars does not run in the middle of
  // this.
  for (size_t i = 0; i < 3; ++i) SendDlgItemMessageW(dialog, kLevelBars[i], TBM_SETPOS, TRUE, levels[i]);
  SendDlgItemMessageW(dialog, kIndexPatch, CPM_SETCOLOUR, 0, static_cast<LPARAM>(colour));
  FillEdits(edit, dialog, levels);
}

// Reads all three bars whichever of them moved, so the scroll message's own parameters are not
// needed.
void FromBars(PaletteEdit& edit, HWND dialog) {
  std::array<int, 3> levels{};
  for (size_t i = 0; i < 3; ++i)
    levels[i] = static_cast<int>(SendDlgItemMessageW(dialog, kLevelBars[i], TBM_GETPOS, 0, 0));
  ShowColour(edit, dialog, FromLevels(levels));
  edit.state.changed = true;
  // The edits are filled under the flag, so the change made with a bar does not come back through
  // FromEdits.
  FillEdits(edit, dialog, levels);
}

// A level typed outside 0 to 255 counts as the nearest end of the range,
// in the bar and in the colour alike.
void FromEdits(PaletteEdit& edit, HWND dialog) {
  // The text comes from FillEdits, whose caller sets the bars and the colour itself.
  if (edit.filling) return;
  std::array<int, 3> levels{};
  for (size_t i = 0; i < 3; ++i) {
    const std::u16string text = GetDlgItemString(dialog, kLevelEdits[i]).substr(0, kLevelUnits);
    // 300 becomes 255 and -5 becomes 0. The edit keeps the text as typed, since rewriting it here
    // would disturb the user's typing.
    levels[i] = std::clamp(ParseInt32(text), 0, kMostLevel);
    SendDlgItemMessageW(dialog, kLevelBars[i], TBM_SETPOS, TRUE, levels[i]);
  }
  ShowColour(edit, dialog, FromLevels(levels));
  edit.state.changed = true;
}

constexpr DialogTextKey kTexts[] = {
    {IDOK, u"IDOK"},
    {IDCANCEL, u"IDCANCEL"},
    {IDHELP, u"IDHELP"},
    {kIndexGroup, u"IDC_STATIC_28"},
    {kIndexLabel, u"IDC_STATIC_24"},
    {kLevelGroup, u"IDC_STATIC_29"},
    {kLevelLabels[0], u"IDC_STATIC_25"},
    {kLevelLabels[1], u"IDC_STATIC_26"},
    {kLevelLabels[2], u"IDC_STATIC_27"},
};

using Command = DialogCommand<PaletteEdit>;
// The three level edits share one handler because FromEdits reads all of them anyway.
constexpr Command kCommands[] = {
    {IDOK, kAnyNotification,
     [](PaletteEdit& edit, HWND dialog) {
       // The one place where the edited colours reach the working scheme, all 16 entries at once;
       // Cancel leaves working.Palette untouched.
       edit.state.working.Palette = edit.state.paletteWork;
       EndDialog(dialog, IDOK);
     }},
    {IDCANCEL, kAnyNotification, [](PaletteEdit&, HWND dialog) { EndDialog(dialog, IDCANCEL); }},
    {IDHELP, BN_CLICKED, [](PaletteEdit& edit, HWND) { ShowHelpTopic(edit.state.runner, u"colours.palette"); }},
    {kIndex, CBN_SELCHANGE,
     [](PaletteEdit& edit, HWND dialog) {
       SelectIndex(edit, dialog, static_cast<int>(SendDlgItemMessageW(dialog, kIndex, CB_GETCURSEL, 0, 0)));
     }},
    {kLevelEdits[0], EN_CHANGE, &FromEdits},
    {kLevelEdits[1], EN_CHANGE, &FromEdits},
    {kLevelEdits[2], EN_CHANGE, &FromEdits},
};

// The order matters: the work copy must exist before SelectIndex reads it, and the bars need their
// range of 0 to 255 before a position is set, as a track bar starts with 0 to 100 and holds
// positions within its range.
void Start(PaletteEdit& edit, HWND dialog) {
  DialogReady(dialog);
  TranslateDialogTexts(dialog, u"IDD_ATTR_PALCFG", kTexts);
  ColourEditorState& state = edit.state;
  state.paletteWork = state.working.Palette;
  for (uint64_t i = 0; i < 16; ++i)
    SendDlgItemMessageW(dialog, kIndex, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ToStringU(i).c_str()));
  for (const int bar : kLevelBars) SendDlgItemMessageW(dialog, bar, TBM_SETRANGE, TRUE, MAKELONG(0, kMostLevel));
  // Opens on the entry the sample uses as its foreground. The comparison is unsigned, so a value
  // above 15, however large, gives 15.
  const int index = static_cast<int>(std::min<uint32_t>(state.sample.foreground, 15));
  // Selecting by message sends no CBN_SELCHANGE, hence the direct call to SelectIndex.
  SendDlgItemMessageW(dialog, kIndex, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SelectIndex(edit, dialog, index);
}

INT_PTR PaletteEditProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    Start(KeepDialogState<PaletteEdit>(dialog, lParam), dialog);
    return TRUE;
  }
  if (message == WM_VSCROLL) {
    ScrollDialogPage(dialog, wParam);
    return TRUE;
  }
  PaletteEdit* edit = DialogStateOf<PaletteEdit>(dialog);
  // Messages can arrive before WM_INITDIALOG has stored the state; they are left to the dialog's
  // default handling.
  if (!edit) return FALSE;
  if (message == WM_HSCROLL) {
    FromBars(*edit, dialog);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  return RunDialogCommand<PaletteEdit>(kCommands, *edit, dialog, wParam) ? TRUE : FALSE;
}

}  // namespace

// The state may live on this stack frame because DialogBoxParamW returns only after the dialog has
// ended. The result is the code given to EndDialog, IDOK or IDCANCEL, unless the dialog could not
// be opened.
INT_PTR RunPaletteEdit(HWND owner, ColourEditorState& state) {
  PaletteEdit edit{state};
  return DialogBoxParamW(ModuleInstance(), MAKEINTRESOURCEW(kPaletteEditDialogId), owner, &PaletteEditProc,
                         reinterpret_cast<LPARAM>(&edit));
}

}  // namespace ql::cfg
