#include "cfgrunner/mouseconfig.h"

#include <iterator>
#include <memory>

#include "cfgrunner/configrunner.h"
#include "cfgrunner/dialogcommands.h"
#include "cfgrunner/dialogitems.h"
#include "cfgrunner/linkmessages.h"
#include "cfgrunner/macroassist.h"
#include "cfgrunner/module.h"
#include "cfgrunner/resultdocuments.h"
#include "cfgrunner/settings.h"
#include "cfgrunner/texts.h"
#include "platform/controls.h"

namespace ql::cfg {
namespace {

using namespace mouseconfig;

constexpr char16_t kHelpTopic[] = u"mouse.index";
// The assistant's mode for a mouse action's text: the whole language.
constexpr int32_t kAssistMode = 7;

// The event types a button gives, clicked and double-clicked; Left is
// looked at first, then Right, then Middle.
struct ButtonEvents {
  int id;
  int32_t click;
  int32_t doubleClick;
};
constexpr ButtonEvents kButtons[] = {
    {kLeft, kMouseLeftDown, kMouseLeftDoubleClick},
    {kRight, kMouseRightDown, kMouseRightDoubleClick},
    {kMiddle, kMouseMiddleDown, kMouseMiddleDoubleClick},
};

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

// What the parameter field stands for with an action type: the action's
// field it edits (none for most), the label it gets, and whether the
// macro assistant helps with it.
struct ParameterRow {
  std::u16string MouseAction::*field;
  std::u16string_view labelKey;
  std::u16string_view label;
  bool assisted;
};
constexpr ParameterRow kNoParameter{nullptr, {}, {}, false};
constexpr ParameterRow kTextParameter{&MouseAction::text, u"mousecfg_cpp_304", u"Text/macro:", true};
constexpr ParameterRow kScriptParameter{&MouseAction::script, u"mousecfg_cpp_310", u"Script file name:", false};
// By action type, 0 to 14.
constexpr const ParameterRow* kParameters[] = {
    &kNoParameter,   &kNoParameter,     &kNoParameter,   &kNoParameter,   &kNoParameter,
    &kNoParameter,   &kNoParameter,     &kNoParameter,   &kNoParameter,   &kNoParameter,
    &kNoParameter,   &kTextParameter,   &kScriptParameter, &kTextParameter, &kTextParameter,
};
static_assert(std::size(kParameters) == kMouseLastActionType + 1);

const ParameterRow& ParameterOf(int32_t type) {
  return type >= 0 && type <= kMouseLastActionType ? *kParameters[type] : kNoParameter;
}

MouseEvent EventOfControls(HWND dialog) {
  MouseEvent event;
  const bool twice = Checked(dialog, kDoubleClick);
  for (const ButtonEvents& button : kButtons) {
    if (!Checked(dialog, button.id)) continue;
    event.type = twice ? button.doubleClick : button.click;
    break;
  }
  event.ctrl = Checked(dialog, kCtrl);
  event.shift = Checked(dialog, kShift);
  event.alt = Checked(dialog, kAlt);
  return event;
}

// "ctrl+shift Left button click": the modifiers held, without the last
// "+", a blank and the event's name.
std::u16string SelectionText(const MouseEvent& event) {
  std::u16string text;
  if (event.ctrl) text += u"ctrl+";
  if (event.shift) text += u"shift+";
  if (event.alt) text += u"alt+";
  if (!text.empty()) text.pop_back();
  return text + u' ' + MouseEventName(event.type);
}

void ShowMouseParamControls(HWND dialog, int32_t type) {
  const ParameterRow& parameter = ParameterOf(type);
  const bool shown = parameter.field != nullptr;
  if (shown) SetDlgItemString(dialog, kParameterLabel, Translate(parameter.labelKey, parameter.label));
  ShowDlgItem(dialog, kParameter, shown);
  ShowDlgItem(dialog, kParameterLabel, shown);
  ShowDlgItem(dialog, kAssist, parameter.assisted && MacroAssistEnabled());
}

MouseMap& Map(MouseConfigState& state) { return state.runner->MouseData.Map; }

void RefreshMouseSelection(MouseConfigState& state, HWND dialog) {
  state.current = EventOfControls(dialog);
  SetDlgItemString(dialog, kSelection, SelectionText(state.current));
  const MouseAction action = Map(state).FindAction(state.current);
  SendDlgItemMessageW(dialog, kAction, CB_SETCURSEL, static_cast<WPARAM>(action.type), 0);
  ShowMouseParamControls(dialog, action.type);
  const ParameterRow& parameter = ParameterOf(action.type);
  if (parameter.field) SetDlgItemString(dialog, kParameter, action.*parameter.field);
  if (&parameter == &kScriptParameter)
    SetDlgItemString(dialog, kParameterLabel, Translate(u"mousecfg_cpp_256", u"Script file name:"));
}

// The chosen action, with the field's text as its parameter, bound to the
// current event at once; "(not assigned)" removes the event's binding.
void ApplyMouseAction(MouseConfigState& state, HWND dialog) {
  const auto row = static_cast<int32_t>(SendDlgItemMessageW(dialog, kAction, CB_GETCURSEL, 0, 0));
  MouseAction action;
  action.type = row < 0 || row > kMouseLastActionType ? kMouseActionNone : row;
  ShowMouseParamControls(dialog, action.type);
  if (const ParameterRow& parameter = ParameterOf(action.type); parameter.field)
    action.*parameter.field = GetDlgItemString(dialog, kParameter);
  Map(state).Set(state.current, action);
}

void RestoreDefaults(MouseConfigState& state, HWND dialog) {
  const std::u16string question =
      Translate(u"mousecfg_cpp_172", u"Do you wish to restore all mouse mappings to their default values?");
  if (MessageBoxW(dialog, question.c_str(), u"Quillon4", MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
  Map(state).SetDefaults();
  RefreshMouseSelection(state, dialog);
}

void AssistWithText(MouseConfigState& state, HWND dialog) {
  std::u16string text = GetDlgItemString(dialog, kParameter);
  const TConfigRunner& runner = *state.runner;
  if (RunMacroAssistDialog(dialog, text, runner.KeyData.EmulationKeys, runner.LinkWindowHandle(), kAssistMode) != IDOK)
    return;
  SetDlgItemString(dialog, kParameter, text);
  ApplyMouseAction(state, dialog);
}

void InitMouseConfigControls(MouseConfigState& state, HWND dialog) {
  SendDlgItemMessageW(dialog, kAction, CB_RESETCONTENT, 0, 0);
  for (int32_t type = 0; type <= kMouseLastActionType; ++type)
    SendDlgItemMessageW(dialog, kAction, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(MouseActionName(type).c_str()));
  for (const auto& [id, checked] : {std::pair{kLeft, true}, std::pair{kMiddle, false}, std::pair{kRight, false},
                                    std::pair{kClick, true}, std::pair{kDoubleClick, false}, std::pair{kShift, false},
                                    std::pair{kCtrl, false}, std::pair{kAlt, false}})
    CheckDlgButton(dialog, id, checked ? BST_CHECKED : BST_UNCHECKED);
  RefreshMouseSelection(state, dialog);
}

constexpr DialogTextKey kTexts[] = {
    {kButtonsLabel, u"IDC_STATIC_81"},    {kLeft, u"IDC_LEFTBTN"},        {kMiddle, u"IDC_MIDDLEBTN"},
    {kRight, u"IDC_RIGHTBTN"},            {kShiftsLabel, u"IDC_STATIC_82"}, {kShift, u"IDC_SHIFT"},
    {kCtrl, u"IDC_CTRL"},                 {kAlt, u"IDC_ALT"},             {kClick, u"IDC_CLICK"},
    {kDoubleClick, u"IDC_DBLCLICK"},      {kSelectionLabel, u"IDC_STATIC_83"}, {kActionGroup, u"IDC_STATIC_84"},
    {kParameterLabel, u"IDC_PARAM_LABEL"}, {kAssist, u"IDC_PARAM_ASSIST"}, {kDefaults, u"IDC_DEFAULTS"},
    {IDOK, u"IDOK"},                      {IDCANCEL, u"IDCANCEL"},        {IDHELP, u"IDHELP"},
};

using Command = DialogCommand<MouseConfigState>;
constexpr Command kCommands[] = {
    {IDOK, kAnyNotification, [](MouseConfigState&, HWND dialog) { EndDialog(dialog, IDOK); }},
    {IDCANCEL, kAnyNotification, [](MouseConfigState&, HWND dialog) { EndDialog(dialog, IDCANCEL); }},
    {IDHELP, BN_CLICKED, [](MouseConfigState& state, HWND) { ShowHelpTopic(*state.runner, kHelpTopic); }},
    {kShift, kAnyNotification, &RefreshMouseSelection},
    {kAlt, kAnyNotification, &RefreshMouseSelection},
    {kCtrl, kAnyNotification, &RefreshMouseSelection},
    {kMiddle, kAnyNotification, &RefreshMouseSelection},
    {kRight, kAnyNotification, &RefreshMouseSelection},
    {kClick, kAnyNotification, &RefreshMouseSelection},
    {kDoubleClick, kAnyNotification, &RefreshMouseSelection},
    {kLeft, kAnyNotification, &RefreshMouseSelection},
    {kAction, CBN_SELCHANGE, &ApplyMouseAction},
    {kParameter, EN_CHANGE, &ApplyMouseAction},
    {kAssist, kAnyNotification, &AssistWithText},
    {kDefaults, kAnyNotification, &RestoreDefaults},
};

INT_PTR MouseConfigProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    DialogReady(dialog);
    MouseConfigState& state = KeepDialogState<MouseConfigState>(dialog, lParam);
    TranslateDialogTexts(dialog, u"IDD_MOUSECFG", kTexts);
    InitMouseConfigControls(state, dialog);
    return TRUE;
  }
  MouseConfigState* state = DialogStateOf<MouseConfigState>(dialog);
  if (!state || message != WM_COMMAND) return FALSE;
  return RunDialogCommand<MouseConfigState>(kCommands, *state, dialog, wParam) ? TRUE : FALSE;
}

}  // namespace

int32_t RunMouseMapConfig(std::u16string_view description, HWND parent, char16_t* output, uint64_t outputSize) {
  // The runner and its edits go with every way out.
  const auto runner = std::make_unique<TConfigRunner>();
  runner->LoadXmlText(description);
  BuildMouseNameTables();
  MouseConfigState state{runner.get(), MouseEvent{}};
  const INT_PTR result = DialogBoxParamW(ModuleInstance(), MAKEINTRESOURCEW(kMouseConfigDialogId), parent,
                                         &MouseConfigProc, reinterpret_cast<LPARAM>(&state));
  if (result != IDOK) return static_cast<int32_t>(result);
  return CopyResultDocument(WriteConfigResultXml(*runner, false), output, outputSize);
}

}  // namespace ql::cfg
