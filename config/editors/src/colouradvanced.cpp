// Dialog 116 "Advanced Attribute Configuration": blink and invisible in
// the emulation and in the editor's samples, the bold and dim rules of
// the working scheme, the box style, and the scheme's background picture.
#include <array>

#include "cfgeditors/colourmapconfig.h"
#include "cfgrunner/configrunner.h"
#include "cfgrunner/dialogcommands.h"
#include "cfgrunner/dialogitems.h"
#include "cfgrunner/linkmessages.h"
#include "cfgrunner/module.h"
#include "cfgrunner/texts.h"
#include "platform/controls.h"
#include "platform/filedialogs.h"
#include "text/utf16.h"

namespace ql::cfg {
namespace {

using namespace colourdlg;

// Runs one modal dialog over a ColourEditorState that the caller owns. RunColourAdvanced passes
// the state's address as the dialog parameter, AdvancedProc keeps it at WM_INITDIALOG, and Start
// fills the controls from it. While the dialog is open the settings live in the controls; the OK
// command calls Store to copy them back, and Cancel ends without that step. List positions stand
// for the numeric settings, so Start and Store must use the same offsets.
constexpr DWORD kFileUnits = 260;

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
void SetChecked(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

// The names added and the index selected; an index past them selects none.
template <size_t N>
void FillChoices(HWND dialog, int id, const std::array<std::u16string, N>& names, int64_t selected) {
  for (const std::u16string& name : names)
    SendDlgItemMessageW(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  SendDlgItemMessageW(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}
// With nothing selected CB_GETCURSEL gives CB_ERR, which is -1, and that value is passed on
// unchanged.
int32_t Chosen(HWND dialog, int id) { return static_cast<int32_t>(SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0)); }

// The four preferences are shown the other way round: checked disables.
struct Preference {
  int id;
  // A pointer to member lets one loop in Start and one in Store serve every row, so a further
  // preference needs only a row here and its control.
  bool ColourEditorState::*value;
};
constexpr Preference kPreferences[] = {
    {kNoBlink, &ColourEditorState::enableBlink},
    {kNoBlinkHere, &ColourEditorState::enableBlinkCfg},
    {kNoInvisible, &ColourEditorState::enableInvis},
    {kNoInvisibleHere, &ColourEditorState::enableInvisCfg},
};

// Reads every control whether or not the user touched it. It must run before EndDialog, while the
// controls still exist.
void Store(ColourEditorState& state, HWND dialog) {
  for (const Preference& preference : kPreferences) state.*preference.value = !Checked(dialog, preference.id);
  ColourScheme& scheme = state.working;
  scheme.BoldMode = Chosen(dialog, kBoldMode);
  scheme.DimMode = Chosen(dialog, kDimMode);
  state.boxStyle = static_cast<uint32_t>(Chosen(dialog, kBoxStyle));
  state.mergeBoxes = Checked(dialog, kMergeBoxes);
  // Position 0 stands for no picture and the modes follow one place later: position 3 stores
  // GraphicMode 2. At position 0, or with no selection (-1), UseBgGraphic turns false and the
  // earlier GraphicMode is kept.
  const int32_t placement = Chosen(dialog, kPictureMode);
  scheme.UseBgGraphic = placement > 0;
  if (placement > 0) scheme.GraphicMode = placement - 1;
  scheme.GraphicFile = GetDlgItemString(dialog, kPictureFile);
}

void BrowsePicture(ColourEditorState&, HWND dialog) {
  // Each label is followed by its pattern, both ended by a null. The literal's own terminator
  // supplies the second null that ends the whole list.
  static constexpr char16_t kFilter[] = u"Bitmap files (*.bmp)\0*.BMP\0All files\0*.*\0";
  const std::u16string title = Translate(u"attrmapdlg_cpp_1024", u"Browse a Background Graphic");
  // The zeroed buffer matters: its first character is null, so the file dialog opens with no name
  // filled in.
  std::array<char16_t, kFileUnits> file{};
  OPENFILENAMEW request{};
  request.lStructSize = sizeof request;
  request.hwndOwner = dialog;
  request.lpstrFilter = kFilter;
  request.nFilterIndex = 1;
  request.lpstrFile = file.data();
  request.nMaxFile = kFileUnits;
  request.lpstrTitle = title.c_str();
  request.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
  // Cancel or failure returns zero and leaves the edit field as it was. A chosen path goes only
  // into the field here; it reaches the scheme when OK runs Store.
  if (GetOpenFileNameW(&request)) SetDlgItemString(dialog, kPictureFile, std::u16string(View(file.data())));
}

constexpr DialogTextKey kTexts[] = {
    {IDOK, u"IDOK"},
    {IDCANCEL, u"IDCANCEL"},
    {IDHELP, u"IDHELP"},
    {kPreferencesGroup, u"IDC_STATIC_21"},
    {kNoBlink, u"IDC_ENABLE_BLINK"},
    {kNoBlinkHere, u"IDC_ENABLE_BLINK_CFG"},
    {kNoInvisible, u"IDC_ENABLE_INVIS"},
    {kNoInvisibleHere, u"IDC_ENABLE_INVIS_CFG"},
    {kBoldDimGroup, u"IDC_STATIC_20"},
    {kBoldLabel, u"IDC_STATIC_16"},
    {kDimLabel, u"IDC_STATIC_17"},
    {kBoxGroup, u"IDC_STATIC_19"},
    {kBoxLabel, u"IDC_STATIC_18"},
    {kMergeBoxes, u"IDC_MERGEBOXES"},
    {kPictureGroup, u"IDC_STATIC_22"},
};

using Command = DialogCommand<ColourEditorState>;
// The any-notification rows also take the IDCANCEL that Escape sends. BrowsePicture has an unnamed
// state parameter because all handlers in the table share one signature.
constexpr Command kCommands[] = {
    {IDOK, kAnyNotification,
     [](ColourEditorState& state, HWND dialog) {
       Store(state, dialog);
       EndDialog(dialog, IDOK);
     }},
    {IDCANCEL, kAnyNotification, [](ColourEditorState&, HWND dialog) { EndDialog(dialog, IDCANCEL); }},
    {IDHELP, BN_CLICKED, [](ColourEditorState& state, HWND) { ShowHelpTopic(state.runner, u"colours.advanced"); }},
    {kPictureBrowse, BN_CLICKED, &BrowsePicture},
};

void Start(ColourEditorState& state, HWND dialog) {
  DialogReady(dialog);
  TranslateDialogTexts(dialog, u"IDD_ATTR_ADVANCED_PPC", kTexts);
  // Inverts the flag just as Store inverts it back: enableBlink false shows its box checked, and a
  // checked box stores false.
  for (const Preference& preference : kPreferences) SetChecked(dialog, preference.id, !(state.*preference.value));
  const ColourNameTables& names = ColourNames();
  const ColourScheme& scheme = state.working;
  // A rule the list does not name (5 and more, or below 0) shows none.
  FillChoices(dialog, kBoldMode, names.boldDimModes, scheme.BoldMode);
  FillChoices(dialog, kDimMode, names.boldDimModes, scheme.DimMode);
  FillChoices(dialog, kBoxStyle, names.boxStyles, state.boxStyle);
  SetChecked(dialog, kMergeBoxes, state.mergeBoxes);
  // Mirrors the offset in Store: GraphicMode 2 selects position 3, and a scheme without a picture
  // selects position 0. The sum is formed in 64 bits, so adding one cannot overflow a 32-bit mode.
  FillChoices(dialog, kPictureMode, names.pictureModes, scheme.UseBgGraphic ? int64_t{scheme.GraphicMode} + 1 : 0);
  SetDlgItemString(dialog, kPictureFile, scheme.GraphicFile);
}

INT_PTR AdvancedProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    Start(KeepDialogState<ColourEditorState>(dialog, lParam), dialog);
    return TRUE;
  }
  if (message == WM_VSCROLL) {
    ScrollDialogPage(dialog, wParam);
    return TRUE;
  }
  // Windows can send messages such as WM_SETFONT before WM_INITDIALOG, when no state has been kept
  // yet; the null test lets those fall through to the default handling.
  ColourEditorState* state = DialogStateOf<ColourEditorState>(dialog);
  if (!state || message != WM_COMMAND) return FALSE;
  return RunDialogCommand<ColourEditorState>(kCommands, *state, dialog, wParam) ? TRUE : FALSE;
}

}  // namespace

// Blocks until the dialog ends, so the state need only outlive this call. The result is IDOK or
// IDCANCEL from the command table, or DialogBoxParamW's failure value; only IDOK means the state
// was written.
INT_PTR RunColourAdvanced(HWND owner, ColourEditorState& state) {
  return DialogBoxParamW(ModuleInstance(), MAKEINTRESOURCEW(kColourAdvancedDialogId), owner, &AdvancedProc,
                         reinterpret_cast<LPARAM>(&state));
}

}  // namespace ql::cfg
