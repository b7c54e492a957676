// Dialog 138 "Configure HotSpot" on the editor's working definition, with
// its style sample, and dialog 139 "Configure HotSpot Match String".
#include <algorithm>

#include "cfgeditors/hotspotconfig.h"
#include "cfgrunner/configrunner.h"
#include "cfgrunner/dialogcommands.h"
#include "cfgrunner/dialogitems.h"
#include "cfgrunner/linkmessages.h"
#include "cfgrunner/macroassist.h"
#include "cfgrunner/module.h"
#include "platform/controls.h"

namespace ql::cfg {
namespace {

using namespace hotspotsdlg;

// The assistant's mode for a send string: the whole language.
constexpr int32_t kAssistMode = 7;
// The sample's colours where the list leaves them to the emulation.
constexpr COLORREF kSampleBackground = 0x808080;
constexpr COLORREF kSampleForeground = 0x000000;

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

// ---- 139: the match string ---------------------------------------------------------

constexpr const char16_t* kPrePostModes[] = {
    u"Exclude pre/post chars from hotspot region",
    u"Include pre/post chars in hotspot region",
    u"Include pre/post chars as blanks",
};

// The check boxes and the definition's field each shows.
struct MatchFlag {
  int id;
  int32_t HotSpot::*field;
};
// Both fields are int32_t and are written back as 1 or 0, though a nonzero value of another size
// also shows as checked. kWildcards is handled outside this table.
constexpr MatchFlag kMatchFlags[] = {{kCaseSensitive, &HotSpot::caseSensitive}, {kAutoExecute, &HotSpot::autoExecute}};

void StartMatch(HotspotConfigState& state, HWND dialog) {
  const HotSpot& working = state.working;
  SetDlgItemString(dialog, kString, working.matchText);
  SetDlgItemString(dialog, kPreChars, working.preChars);
  SetDlgItemString(dialog, kPostChars, working.postChars);
  for (const MatchFlag& flag : kMatchFlags) Check(dialog, flag.id, working.*flag.field != 0);
  Check(dialog, kWildcards, working.wildcards);
  for (const char16_t* mode : kPrePostModes)
    SendDlgItemMessageW(dialog, kPrePostMode, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(mode));
  // The index in kPrePostModes is the stored mode, so the rows must be added first and in that
  // order: mode 1 selects "Include pre/post chars in hotspot region". A mode outside 0 to 2 leaves
  // the box without a selection.
  SendDlgItemMessageW(dialog, kPrePostMode, CB_SETCURSEL, static_cast<WPARAM>(working.delimiterMode), 0);
}

// Writes straight into the working definition that dialog 138 is editing. Cancelling 139 skips
// this, but once it has run, a later Cancel in 138 does not undo it; the caller of
// RunHotspotDefinition learns of that Cancel from the result.
void ConfirmMatch(HotspotConfigState& state, HWND dialog) {
  HotSpot& working = state.working;
  working.matchText = GetDlgItemString(dialog, kString);
  working.preChars = GetDlgItemString(dialog, kPreChars);
  working.postChars = GetDlgItemString(dialog, kPostChars);
  for (const MatchFlag& flag : kMatchFlags) working.*flag.field = Checked(dialog, flag.id) ? 1 : 0;
  working.wildcards = Checked(dialog, kWildcards);
  working.delimiterMode = static_cast<int32_t>(SendDlgItemMessageW(dialog, kPrePostMode, CB_GETCURSEL, 0, 0));
  EndDialog(dialog, IDOK);
}

constexpr DialogTextKey kMatchTexts[] = {
    {kMatchGroup, u"IDC_STATIC_67"}, {kStringLabel, u"IDC_STATIC_68"},       {kPreLabel, u"IDC_STATIC_69"},
    {kPostLabel, u"IDC_STATIC_70"},  {kCaseSensitive, u"ID_HSCASESENSITIVE"}, {kWildcards, u"ID_HSWILDCARDS"},
    {kAutoExecute, u"ID_HSAUTOEXECUTE"}, {IDOK, u"IDOK"},                   {IDCANCEL, u"IDCANCEL"},
    {IDHELP, u"IDHELP"},
};

using Command = DialogCommand<HotspotConfigState>;
// Enter and Esc also reach a dialog as IDOK and IDCANCEL commands, without a click on the button,
// and take the same rows.
constexpr Command kMatchCommands[] = {
    {IDOK, kAnyNotification, &ConfirmMatch},
    {IDCANCEL, kAnyNotification, [](HotspotConfigState&, HWND dialog) { EndDialog(dialog, IDCANCEL); }},
    {IDHELP, BN_CLICKED, [](HotspotConfigState& state, HWND) { ShowHelpTopic(*state.runner, u"hotspots.string"); }},
};

// The state pointer given to DialogBoxParamW comes in as lParam of WM_INITDIALOG and is kept with
// the window for later messages. Some messages, WM_SETFONT for one, come before it; they find no
// state and get FALSE, the default handling.
INT_PTR MatchProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    DialogReady(dialog);
    HotspotConfigState& state = KeepDialogState<HotspotConfigState>(dialog, lParam);
    TranslateDialogTexts(dialog, u"IDD_HS_MATCHSTRING", kMatchTexts);
    StartMatch(state, dialog);
    return TRUE;
  }
  HotspotConfigState* state = DialogStateOf<HotspotConfigState>(dialog);
  if (!state || message != WM_COMMAND) return FALSE;
  return RunDialogCommand<HotspotConfigState>(kMatchCommands, *state, dialog, wParam) ? TRUE : FALSE;
}

// ---- 138: one definition ------------------------------------------------------------

constexpr int kAreaEdits[] = {kLeft, kTop, kRight, kBottom};
// Runs parallel to kAreaEdits: entry i of one belongs to entry i of the other, so both must change
// together.
constexpr int32_t HotSpot::*kAreaFields[] = {&HotSpot::left, &HotSpot::top, &HotSpot::right, &HotSpot::bottom};

// Asks for a repaint that comes later as WM_DRAWITEM, when DrawSample reads the state afresh.
// Erasing first is not needed, as the sample fills its whole area.
void RepaintSample(HWND dialog) { InvalidateRect(GetDlgItem(dialog, kStyleSample), nullptr, FALSE); }

// Sets both radio buttons, since CheckDlgButton does not clear the other one of a group. The match
// string applies to relative hotspots only, so its button follows.
void ShowPosition(HWND dialog, bool permanent) {
  Check(dialog, kPermanent, permanent);
  Check(dialog, kRelative, !permanent);
  EnableDlgItem(dialog, kMatchString, !permanent);
}

void StartDefinition(HotspotConfigState& state, HWND dialog) {
  const HotSpot& working = state.working;
  ShowPosition(dialog, working.permanent);
  Check(dialog, kOverride, working.colourOverride);
  EnableDlgItem(dialog, kSetColour, working.colourOverride);
  SetDlgItemString(dialog, kDescription, working.name);
  SendDlgItemMessageW(dialog, kDescription, EM_SETMODIFY, FALSE, 0);
  SetDlgItemString(dialog, kSendString, working.actionText);
  // The list holds nine named styles and a last empty entry, so names.back() exists and serves for
  // stored values outside the list, such as 259. Selecting a row from code sends no CBN_SELCHANGE,
  // so such a value stays in the working definition until the user picks a row.
  const std::vector<std::u16string>& names = HotspotStyleNames();
  for (const std::u16string& name : names)
    SendDlgItemMessageW(dialog, kStyle, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  // The entry that begins with the style's name, the first when none does.
  const std::u16string& name =
      working.buttonStyle >= 0 && static_cast<size_t>(working.buttonStyle) < names.size()
          ? names[static_cast<size_t>(working.buttonStyle)]
          : names.back();
  // Start index -1 makes the search cover the list from its first row.
  if (SendDlgItemMessageW(dialog, kStyle, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                          reinterpret_cast<LPARAM>(name.c_str())) == CB_ERR)
    SendDlgItemMessageW(dialog, kStyle, CB_SETCURSEL, 0, 0);
  RepaintSample(dialog);
  for (size_t i = 0; i < std::size(kAreaEdits); ++i) SetDlgItemNumber(dialog, kAreaEdits[i], working.*kAreaFields[i]);
}

// The row number is the style number: the fourth row gives 3. A negative row means no selection,
// and the old style stays.
void ChooseStyle(HotspotConfigState& state, HWND dialog) {
  const auto row = static_cast<int32_t>(SendDlgItemMessageW(dialog, kStyle, CB_GETCURSEL, 0, 0));
  if (row < 0) return;
  state.working.buttonStyle = row;
  RepaintSample(dialog);
}

// Serves both radio buttons. By the time BN_CLICKED arrives the automatic buttons have already
// switched, so reading one of them tells the state of the pair.
void ChoosePosition(HotspotConfigState& state, HWND dialog) {
  state.working.permanent = Checked(dialog, kPermanent);
  EnableDlgItem(dialog, kMatchString, !state.working.permanent);
}

// The assistant edits a copy of the text, and the result goes back to the edit field only on IDOK.
// The working definition gets it later, from ConfirmDefinition.
void AssistWithSendString(HotspotConfigState& state, HWND dialog) {
  std::u16string text = GetDlgItemString(dialog, kSendString);
  const TConfigRunner& runner = *state.runner;
  if (RunMacroAssistDialog(dialog, text, runner.KeyData.EmulationKeys, runner.LinkWindowHandle(), kAssistMode) == IDOK)
    SetDlgItemString(dialog, kSendString, text);
}

// The new state goes into the working definition at once because DrawSample takes its choice of
// colours from there, not from the check box.
void ToggleOverride(HotspotConfigState& state, HWND dialog) {
  state.working.colourOverride = Checked(dialog, kOverride);
  EnableDlgItem(dialog, kSetColour, state.working.colourOverride);
  RepaintSample(dialog);
}

void ChooseColours(HotspotConfigState& state, HWND dialog) {
  HotSpot& working = state.working;
  // An unset colour travels as a flag, and std::max turns a negative value into 0, black, so that
  // the colour dialog starts from a usable colour.
  HotspotColourChoice choice{&state, working.foreground == kNoHotspotColour, working.background == kNoHotspotColour,
                             std::max(working.foreground, 0), std::max(working.background, 0)};
  if (RunHotspotColours(dialog, choice) == IDOK) {
    // The flag wins over the colour: with the emulation's colour chosen, the value in choice.fg is
    // dropped and the field is marked unset again.
    working.foreground = choice.useEmulationFg ? kNoHotspotColour : choice.fg;
    working.background = choice.useEmulationBg ? kNoHotspotColour : choice.bg;
  }
  RepaintSample(dialog);
}

// Collects what the other handlers have not stored yet. Style, position, colours and match string
// are already in the working definition, so a new text field needs a line here, while a control
// with its own handler may not.
void ConfirmDefinition(HotspotConfigState& state, HWND dialog) {
  HotSpot& working = state.working;
  for (size_t i = 0; i < std::size(kAreaEdits); ++i) working.*kAreaFields[i] = GetDlgItemNumber(dialog, kAreaEdits[i]);
  working.name = GetDlgItemString(dialog, kDescription);
  working.actionText = GetDlgItemString(dialog, kSendString);
  // A confirmed definition becomes a key-string action, whatever type it had before.
  working.actionType = kHotspotActionKeyString;
  working.colourOverride = Checked(dialog, kOverride);
  EndDialog(dialog, IDOK);
}

// The colours the sample shows: the definition's own when it overrides
// the list's, the emulation's stand-ins for those left unset.
void DrawSample(const HotspotConfigState& state, const DRAWITEMSTRUCT& item) {
  // Foreground and background are resolved separately. With the override on, a foreground of
  // 0x0000FF and an unset background give red text on kSampleBackground; with it off, the
  // definition's own colours are ignored and the list's are used.
  const HotSpot& working = state.working;
  const int32_t foreground = working.colourOverride ? working.foreground : state.hotspots.Foreground();
  const int32_t background = working.colourOverride ? working.background : state.hotspots.Background();
  DrawHotspotStyleSample(item.hDC, item.rcItem, working.buttonStyle, (item.itemState & ODS_SELECTED) != 0,
                         foreground == kNoHotspotColour ? kSampleForeground : static_cast<COLORREF>(foreground),
                         background == kNoHotspotColour ? kSampleBackground : static_cast<COLORREF>(background));
}

constexpr DialogTextKey kDefinitionTexts[] = {
    {kGeneralGroup, u"ID_CHS_1"},    {kDescriptionLabel, u"ID_CHS_2"},  {kSendStringLabel, u"ID_CHS_3"},
    {kAssist, u"IDC_MACRO_ASSIST"},  {kStyleLabel, u"ID_CHS_4"},        {kPositionLabel, u"ID_CHS_5"},
    {kPermanent, u"ID_HSPERMANENT_RADIO"}, {kRelative, u"ID_HSMS_RADIO"}, {kAreaLabel, u"ID_CHS_6"},
    {kLeftLabel, u"ID_CHS_7"},       {kTopLabel, u"ID_CHS_8"},          {kRightLabel, u"ID_CHS_9"},
    {kBottomLabel, u"ID_CHS_10"},    {kMatchString, u"ID_HSMATCH_BTN"}, {kOverride, u"ID_HSCOLOUR_OVR"},
    {kSetColour, u"ID_HSCOLOUR"},    {IDOK, u"IDOK"},                   {IDCANCEL, u"IDCANCEL"},
    {IDHELP, u"IDHELP"},
};

constexpr Command kDefinitionCommands[] = {
    {kStyle, CBN_SELCHANGE, &ChooseStyle},
    {kPermanent, BN_CLICKED, &ChoosePosition},
    {kRelative, BN_CLICKED, &ChoosePosition},
    {kMatchString, BN_CLICKED,
     [](HotspotConfigState& state, HWND dialog) {
       // The result is not needed: ConfirmMatch has already changed the shared state, and Cancel
       // leaves it as it was.
       DialogBoxParamW(ModuleInstance(), MAKEINTRESOURCEW(kMatchStringDialogId), dialog, &MatchProc,
                       reinterpret_cast<LPARAM>(&state));
     }},
    {kAssist, BN_CLICKED, &AssistWithSendString},
    {kOverride, BN_CLICKED, &ToggleOverride},
    {kSetColour, BN_CLICKED, &ChooseColours},
    {IDOK, kAnyNotification, &ConfirmDefinition},
    {IDCANCEL, kAnyNotification, [](HotspotConfigState&, HWND dialog) { EndDialog(dialog, IDCANCEL); }},
    {IDHELP, BN_CLICKED, [](HotspotConfigState& state, HWND) { ShowHelpTopic(*state.runner, u"hotspots.edit"); }},
};

INT_PTR DefinitionProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    DialogReady(dialog);
    HotspotConfigState& state = KeepDialogState<HotspotConfigState>(dialog, lParam);
    TranslateDialogTexts(dialog, u"IDD_CFG_HOTSPOT", kDefinitionTexts);
    StartDefinition(state, dialog);
    return TRUE;
  }
  HotspotConfigState* state = DialogStateOf<HotspotConfigState>(dialog);
  if (!state) return FALSE;
  // For WM_DRAWITEM wParam is the control's id. This has to come before the WM_COMMAND test below,
  // which turns other messages away.
  if (message == WM_DRAWITEM && wParam == static_cast<WPARAM>(kStyleSample)) {
    DrawSample(*state, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  return RunDialogCommand<HotspotConfigState>(kDefinitionCommands, *state, dialog, wParam) ? TRUE : FALSE;
}

}  // namespace

// Blocks until a handler calls EndDialog, so a state on the caller's stack is fine. It edits
// state.working in place and returns IDOK or IDCANCEL; state.runner must be set, since the help
// and assistant handlers dereference it.
INT_PTR RunHotspotDefinition(HWND owner, HotspotConfigState& state) {
  return DialogBoxParamW(ModuleInstance(), MAKEINTRESOURCEW(kHotspotDialogId), owner, &DefinitionProc,
                         reinterpret_cast<LPARAM>(&state));
}

}  // namespace ql::cfg
