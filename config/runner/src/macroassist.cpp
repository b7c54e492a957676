/*
 * Lets the user build a macro either as text or as a list of items, with a panel of controls for
 * the selected item. Macro text typed by the user is parsed into items; a change to an item is
 * serialised into its source, and the sources joined together become the text again. Both
 * directions meet in MacroAssistState, whose flags stop the notifications caused by the code's own
 * filling from starting another round. The parser's end item stays last in the list and is not
 * shown. The text goes back to the caller only after OK.
 */
#include "cfgrunner/macroassist.h"

#include <algorithm>
#include <iterator>
#include <span>

#include "cfgrunner/dialogcommands.h"
#include "cfgrunner/dialogitems.h"
#include "cfgrunner/linkmessages.h"
#include "cfgrunner/macroassisttables.h"
#include "cfgrunner/module.h"
#include "macros/keystringparser.h"
#include "platform/controls.h"
#include "text/utf16.h"

namespace ql::cfg {
namespace {

using namespace macroassist;
using K = MacroItemKind;

// The tag every item of the assistant's parse carries.
constexpr uint32_t kParseTag = 8;
// In dialog units, as LB_SETTABSTOPS expects; the tab parts the kind's name from the item's source
// in a row.
constexpr int kListTabStop = 80;
// What the dialog keeps beside the macro text field once it is cut to it.
constexpr int kCutMargin = 27;
constexpr char16_t kHelpTopic[] = u"macro.index";
// The number of prompt and edit pairs in the dialog's function panel; the loops over a function's
// parameters stop here even if its entry lists more.
constexpr int kParameterCount = 3;
// The operators are the enum values 0 to 5, and the row in the operator box is that value.
constexpr int kOperatorCount = 6;
// A delimiter of a classic function is a printable character of this
// range; any other becomes the apostrophe.
constexpr char16_t kFirstDelimiter = 33;
constexpr char16_t kLastDelimiter = 127;

// Ties a control to its panel, which is named by the id of the panel's prompt.
struct PanelControl {
  int panel;
  HWND window;
};

// Lives on the stack of RunMacroAssistDialog for as long as the modal dialog runs. The keys are
// held by reference and the offered kinds as a span, so both must outlive it.
struct MacroAssistState {
  MacroAssistState(HWND owner, std::u16string text, const std::vector<KeyDef>& keys, HWND linkWindow, int32_t mode)
      : owner(owner),
        keys(keys),
        text(std::move(text)),
        offered(OfferedMacroKinds(mode)),
        mode(mode),
        linkWindow(linkWindow) {}

  std::vector<MacroItem>& Items() { return parser.Items(); }
  // Every item, the end item included.
  int Count() { return static_cast<int>(parser.Items().size()); }

  HWND owner;
  const std::vector<KeyDef>& keys;
  // The start text until the dialog is confirmed, then the result; between the two, the current
  // text is in the macro text field.
  std::u16string text;
  std::span<const MacroItemKind> offered;
  int32_t mode;
  KeyStringParser parser;
  std::vector<PanelControl> panelControls;
  int currentPanel = -1;
  // Set while the code itself fills a panel, the list or the macro text,
  // so that the notifications those raise do nothing.
  bool fillingPanel = false;
  // The three flags are separate because each silences its own group of handlers: filling the
  // list, for instance, must not stop the macro text from being parsed.
  bool fillingList = false;
  bool settingText = false;
  HWND linkWindow;
};

// Sets a flag for the length of a scope, back to what it was after.
class Guard {
 public:
  explicit Guard(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
  // Restoring the former value matters when guards nest: RefreshPanel holds fillingPanel while
  // ShowFunctionParameters sets it again, and the inner one must not clear it early.
  ~Guard() { flag_ = before_; }
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;

 private:
  bool& flag_;
  bool before_;
};

LRESULT Send(HWND dialog, int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendDlgItemMessageW(dialog, id, message, wParam, lParam);
}
void AddRow(HWND dialog, int id, UINT message, const std::u16string& text) {
  Send(dialog, id, message, 0, reinterpret_cast<LPARAM>(text.c_str()));
}
// The row number, or -1 when nothing is selected, as LB_ERR and CB_ERR are both -1.
int Selection(HWND dialog, int id, UINT message) { return static_cast<int>(Send(dialog, id, message)); }
int SelectedRow(HWND dialog) { return Selection(dialog, kItemList, LB_GETCURSEL); }

// The rows the list shows: the items up to the first end item.
int ShownRows(MacroAssistState& state) {
  const auto end = std::find_if(state.Items().begin(), state.Items().end(),
                                [](const MacroItem& item) { return item.kind == K::End; });
  return static_cast<int>(end - state.Items().begin());
}

// Null without a selection or for a row past the shown items. The pointer goes into the item
// vector, so parsing, inserting or erasing makes it invalid.
MacroItem* SelectedItem(MacroAssistState& state, HWND dialog) {
  const int row = SelectedRow(dialog);
  return row >= 0 && row < ShownRows(state) ? &state.Items()[static_cast<size_t>(row)] : nullptr;
}

// The label name of a Goto (its target) or a Label; empty for other kinds.
std::u16string LabelName(const MacroItem& item) {
  if (item.kind == K::Goto) return item.name;
  if (item.kind == K::Label) return item.label;
  return {};
}
void SetLabelName(MacroItem& item, const std::u16string& name) {
  if (item.kind == K::Goto) item.name = name;
  if (item.kind == K::Label) item.label = name;
}

// A new kind keeps the label name between Goto and Label; a label name
// that was none (an automatic label) starts empty.
void SetItemKind(MacroItem& item, K kind) {
  // Read before the kind changes, because the kind decides which field holds the label name. From
  // Goto to Label the text thus moves from name to label.
  const std::u16string label = LabelName(item);
  item.kind = kind;
  if (kind == K::Goto || kind == K::Label) SetLabelName(item, label);
  item.Serialise();
}

// The row whose code matches, else the last row, which stands for characters without a row of
// their own. Rows with code 0 are skipped, so character 0 also ends at the last row.
int CharacterRowOf(char16_t code) {
  const std::span<const CharacterRow> rows = CharacterRows();
  for (size_t row = 0; row < rows.size(); ++row)
    if (rows[row].code != 0 && rows[row].code == code) return static_cast<int>(row);
  return static_cast<int>(rows.size()) - 1;
}

// ---- the list, the macro text and the panels ------------------------------------

void FillList(MacroAssistState& state, HWND dialog) {
  const Guard guard(state.fillingList);
  // Resetting the list drops the selection, so the row number is kept here and set again at the
  // end.
  const int selected = SelectedRow(dialog);
  Send(dialog, kItemList, LB_RESETCONTENT);
  for (int row = 0; row < ShownRows(state); ++row) {
    const MacroItem& item = state.Items()[static_cast<size_t>(row)];
    // The row is the kind's name, a tab and the item's source.
    AddRow(dialog, kItemList, LB_ADDSTRING, std::u16string(MacroKindName(item.kind)) + u'\t' + item.source);
  }
  Send(dialog, kItemList, LB_SETCURSEL, static_cast<WPARAM>(selected));
}

void RebuildText(MacroAssistState& state, HWND dialog) {
  std::u16string text;
  for (int row = 0; row < ShownRows(state); ++row) text += state.Items()[static_cast<size_t>(row)].source;
  // Setting the field raises EN_CHANGE; without the guard OnMacroTextChanged would parse the text
  // and replace the items while one of them is being edited.
  const Guard guard(state.settingText);
  SetDlgItemString(dialog, kMacroText, text);
}

// Replaces all items by those of the macro text field, so pointers from SelectedItem are void
// afterwards. The field itself is not rewritten, and the user's typing stays as it is.
void Parse(MacroAssistState& state, HWND dialog) {
  state.Items().clear();
  state.parser.Parse(GetDlgItemString(dialog, kMacroText), kParseTag, static_cast<uint32_t>(state.mode));
  FillList(state, dialog);
}

// Shows every control of the panel, including those that the item does not need; the panel's fill
// hides these afterwards.
void ShowPanel(MacroAssistState& state, int panel) {
  for (const PanelControl& control : state.panelControls)
    ShowWindow(control.window, control.panel == panel ? SW_SHOW : SW_HIDE);
  state.currentPanel = panel;
}

// Only warns: an unknown key name still goes into the macro. The comparison is exact, upper and
// lower case included.
void CheckKey(MacroAssistState& state, HWND dialog, const std::u16string& name) {
  const bool known = std::any_of(state.keys.begin(), state.keys.end(), [&](const KeyDef& key) { return key.Name == name; });
  SetDlgItemString(dialog, kKeyWarning,
                   known ? std::u16string() : u"warning: key '" + name + u"' is not defined in this emulation");
}

// The function's parameters: as many operands as it has (text ones
// added), each edit shown with its prompt, a number edit taking digits.
void ShowFunctionParameters(MacroAssistState& state, HWND dialog, MacroItem& item) {
  // Filling an edit raises EN_CHANGE, and EditParameters would then read back edits that are not
  // filled yet.
  const Guard guard(state.fillingPanel);
  const MacroFunctionEntry* entry = FindMacroFunction(item.functionId);
  const size_t count = entry ? entry->parameterCount : 0;
  for (size_t i = 0; i < kParameterCount; ++i) {
    ShowDlgItem(dialog, kParameterPrompts[i], i < count);
    ShowDlgItem(dialog, kParameterEdits[i], i < count);
  }
  // An unknown function has had its parameter controls hidden above and has nothing to fill.
  if (!entry) return;
  while (item.operands.size() < count) item.operands.push_back({MacroValueKind::String, 0, {}});
  for (size_t i = 0; i < count && i < kParameterCount; ++i) {
    const MacroParameter& parameter = entry->parameters[i];
    MacroOperand& operand = item.operands[i];
    const int edit = kParameterEdits[i];
    SetDlgItemString(dialog, kParameterPrompts[i], std::u16string(parameter.description));
    const bool number = parameter.kind == MacroValueKind::Number;
    // The operand takes the kind of the parameter, as it may be left from another function. Number
    // and text are separate fields, so the one not shown keeps its content.
    operand.kind = number ? MacroValueKind::Number : MacroValueKind::String;
    if (number) {
      SetDlgItemNumber(dialog, edit, operand.value);
    } else {
      SetDlgItemString(dialog, edit, operand.text);
    }
    // The same edit serves numbers and texts, so the digits-only style must be cleared as well as
    // set.
    SetWindowStyleBits(GetDlgItem(dialog, edit), ES_NUMBER, number ? ES_NUMBER : 0);
  }
}

// A classic function has at most one parameter here. The delimiter is shown just for a text
// parameter, since a number needs none.
void ShowClassicParameters(MacroAssistState& state, HWND dialog, const MacroItem& item) {
  const Guard guard(state.fillingPanel);
  const EscapeFunctionEntry* entry = FindEscapeFunction(item.functionId);
  const bool parameter = entry && entry->parameterKind != MacroValueKind::None;
  const bool text = entry && entry->parameterKind == MacroValueKind::String;
  ShowDlgItem(dialog, kClassicParameterPrompt, parameter);
  ShowDlgItem(dialog, kClassicParameter, parameter);
  ShowDlgItem(dialog, kDelimiterPrompt, text);
  ShowDlgItem(dialog, kDelimiter, text);
  if (!entry) return;
  constexpr WPARAM kNumberDigits = 3;
  // A number is limited to three digits, so at most 999 can be typed; 0 sets the control back to
  // its largest limit.
  Send(dialog, kClassicParameter, EM_LIMITTEXT, text ? 0 : kNumberDigits);
  SetDlgItemString(dialog, kClassicParameterPrompt, std::u16string(entry->parameterDescription));
  std::u16string shown;
  if (!item.operands.empty())
    shown = entry->parameterKind == MacroValueKind::Number ? ToString(item.operands.front().value)
                                                            : item.operands.front().text;
  SetDlgItemString(dialog, kClassicParameter, shown);
  // One character is all that EditClassicParameter reads from this field.
  Send(dialog, kDelimiter, EM_LIMITTEXT, 1);
  SetDlgItemString(dialog, kDelimiter, std::u16string(1, item.delimiter));
}

struct PanelFill {
  int panel;
  void (*fill)(MacroAssistState& state, HWND dialog, MacroItem& item);
};
// One row for each panel, found by the id of its prompt. The functions without captures turn into
// plain function pointers, and the item is not const because showing a function may add operands
// to it.
constexpr PanelFill kPanelFills[] = {
    {kTextPrompt, [](MacroAssistState&, HWND dialog, MacroItem& item) { SetDlgItemString(dialog, kText, item.text); }},
    {kCharacterPrompt,
     [](MacroAssistState&, HWND dialog, MacroItem& item) {
       // A character beyond the hex rows clears the selection there.
       Send(dialog, kHex, CB_SETCURSEL, item.character < kHexRows ? item.character : static_cast<WPARAM>(-1));
       Send(dialog, kCharacter, CB_SETCURSEL, static_cast<WPARAM>(CharacterRowOf(item.character)));
     }},
    {kKeyPrompt,
     [](MacroAssistState& state, HWND dialog, MacroItem& item) {
       SetDlgItemString(dialog, kKey, item.name);
       CheckKey(state, dialog, item.name);
     }},
    {kFunctionPrompt,
     [](MacroAssistState& state, HWND dialog, MacroItem& item) {
       ShowFunctionParameters(state, dialog, item);
       const std::span<const MacroFunctionEntry> table = MacroFunctionTable();
       const auto found = std::find_if(table.begin(), table.end(),
                                       [&](const MacroFunctionEntry& entry) { return entry.id == item.functionId; });
       // A function missing from the table shows the first row; the item keeps its own id until
       // the user chooses.
       Send(dialog, kFunction, CB_SETCURSEL, found == table.end() ? 0 : static_cast<WPARAM>(found - table.begin()));
     }},
    {kClassicPrompt,
     [](MacroAssistState& state, HWND dialog, MacroItem& item) {
       ShowClassicParameters(state, dialog, item);
       const std::span<const EscapeFunctionEntry> table = EscapeFunctionTable();
       const auto found = std::find_if(table.begin(), table.end(),
                                       [&](const EscapeFunctionEntry& entry) { return entry.id == item.functionId; });
       Send(dialog, kClassic, CB_SETCURSEL, found == table.end() ? 0 : static_cast<WPARAM>(found - table.begin()));
     }},
    {kIdentifierPrompt,
     [](MacroAssistState&, HWND dialog, MacroItem& item) {
       // The box has a single identifier, so its first row fits every condition.
       Send(dialog, kIdentifier, CB_SETCURSEL, 0);
       const auto comparison = static_cast<int>(item.condition.comparison);
       Send(dialog, kOperator, CB_SETCURSEL, comparison >= 0 && comparison < kOperatorCount ? comparison : 0);
       const MacroOperand& value = item.condition.operand;
       // Texts are shown in quotes, because EditValue tells a text from a number by the opening
       // quote.
       SetDlgItemString(dialog, kValue,
                        value.kind == MacroValueKind::Number ? ToString(value.value) : u'"' + value.text + u'"');
     }},
    {kLabelPrompt,
     [](MacroAssistState&, HWND dialog, MacroItem& item) { SetDlgItemString(dialog, kLabel, LabelName(item)); }},
};

// The count includes the end item. With three rows the count is 4, so moving down is allowed for
// rows below 2, which leaves out the last row.
void UpdateButtons(MacroAssistState& state, HWND dialog) {
  const int selected = SelectedRow(dialog);
  const int count = state.Count();
  EnableDlgItem(dialog, kDelete, selected >= 0);
  EnableDlgItem(dialog, kMoveUp, selected > 0);
  EnableDlgItem(dialog, kMoveDown, selected < count - 2);
  EnableDlgItem(dialog, kKind, selected >= 0);
}

// Brings the kind box, the panel and the buttons in line with the selected row. Without a selected
// item the panel is 0 and no fill runs.
void RefreshPanel(MacroAssistState& state, HWND dialog) {
  const Guard guard(state.fillingPanel);
  MacroItem* item = SelectedItem(state, dialog);
  // A kind that this mode does not offer leaves the kind box without a selection; the item itself
  // is not altered.
  const auto offered = item ? std::find(state.offered.begin(), state.offered.end(), item->kind) : state.offered.end();
  Send(dialog, kKind, CB_SETCURSEL,
       offered == state.offered.end() ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(offered - state.offered.begin()));
  const int panel = item ? MacroKindPanel(item->kind) : 0;
  // Must come before the fill: showing the panel makes all its controls visible, and the fill then
  // hides the unused parameter fields.
  ShowPanel(state, panel);
  for (const PanelFill& fill : kPanelFills)
    if (item && fill.panel == panel) fill.fill(state, dialog, *item);
  UpdateButtons(state, dialog);
}

// What ends every handler that changed an item.
void ItemChanged(MacroAssistState& state, HWND dialog, bool refreshPanel) {
  FillList(state, dialog);
  RebuildText(state, dialog);
  if (refreshPanel) RefreshPanel(state, dialog);
}

// Selects the row and shows it after the items moved.
void ItemsMoved(MacroAssistState& state, HWND dialog, int selected) {
  FillList(state, dialog);
  // FillList has put back the old row number, which is wrong after a move. The new one must be set
  // before RefreshPanel, which reads the selection.
  Send(dialog, kItemList, LB_SETCURSEL, static_cast<WPARAM>(selected));
  RebuildText(state, dialog);
  RefreshPanel(state, dialog);
}

// ---- the start ----------------------------------------------------------------------

constexpr DialogTextKey kTexts[] = {
    {kMacroTextLabel, u"IDC_STATIC_86"},
    {kInsertBefore, u"IDC_INSERTBEFORE"},
    {kInsertAfter, u"IDC_INSERTAFTER"},
    {kDelete, u"IDC_DELETE"},
    {kMoveUp, u"IDC_MOVEUP"},
    {kMoveDown, u"IDC_MOVEDOWN"},
    {kParameters, u"IDC_STATIC_87"},
    {kMarker, u"IDC_MARKER1"},
    {kTextPrompt, u"IDC_TEXTPROMPT"},
    {kCharacterPrompt, u"IDC_CHARPROMPT"},
    {kHexPrompt, u"IDC_HEXPROMPT"},
    {kKeyPrompt, u"IDC_EMKEYPROMPT"},
    {kKeyWarning, u"IDC_EMKEYWARNING"},
    {kFunctionPrompt, u"IDC_FUNCPROMPT"},
    {kParameterPrompts[0], u"IDC_PARAMPROMPT1"},
    {kParameterPrompts[1], u"IDC_PARAMPROMPT2"},
    {kParameterPrompts[2], u"IDC_PARAMPROMPT3"},
    {kClassicPrompt, u"IDC_CLFUNCPROMPT"},
    {kClassicParameterPrompt, u"IDC_CLPARAMPROMPT1"},
    {kDelimiterPrompt, u"IDC_CLPARAMPROMPT2"},
    {kIdentifierPrompt, u"IDC_EXPRPROMPT1"},
    {kOperatorPrompt, u"IDC_EXPRPROMPT2"},
    {kValuePrompt, u"IDC_EXPRPROMPT3"},
    {kLabelPrompt, u"IDC_LABELPROMPT"},
    {IDOK, u"IDOK"},
    {IDCANCEL, u"IDCANCEL"},
    {IDHELP, u"IDHELP"},
};

// Adds rows in the order of their tables, because the handlers use the row number as an index into
// the same table. A box that sorted its rows would select the wrong entries.
void FillBoxes(MacroAssistState& state, HWND dialog) {
  const int tabStops[] = {kListTabStop};
  Send(dialog, kItemList, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(tabStops));
  for (const MacroItemKind kind : state.offered) AddRow(dialog, kKind, CB_ADDSTRING, std::u16string(MacroKindName(kind)));
  for (const CharacterRow& row : CharacterRows()) AddRow(dialog, kCharacter, CB_ADDSTRING, std::u16string(row.text));
  // Row and character code are the same number here, so row 5 is character 5.
  for (int code = 0; code < kHexRows; ++code) AddRow(dialog, kHex, CB_ADDSTRING, HexRowText(code));
  AddRow(dialog, kIdentifier, CB_ADDSTRING, u"r");
  for (int op = 0; op < kOperatorCount; ++op)
    AddRow(dialog, kOperator, CB_ADDSTRING, std::u16string(MacroOperatorText(static_cast<MacroOperator>(op))));
  for (const EscapeFunctionEntry& entry : EscapeFunctionTable())
    AddRow(dialog, kClassic, CB_ADDSTRING, ClassicFunctionRowText(entry.letter, entry.description));
  for (const MacroFunctionEntry& entry : MacroFunctionTable())
    AddRow(dialog, kFunction, CB_ADDSTRING, std::u16string(entry.name));
  for (const KeyDef& key : state.keys) AddRow(dialog, kKey, CB_ADDSTRING, key.Name);
}

// The dialog as wide as the macro text field and the margin: the panels'
// part of the template is out of sight. Dialogs open centred on their
// owner, so the cut one is centred on it again (cut where it stood, the
// part that is left would lie off to the owner's left).
void CutToTheList(HWND dialog, HWND owner) {
  RECT field{};
  RECT whole{};
  GetWindowRect(GetDlgItem(dialog, kMacroText), &field);
  GetWindowRect(dialog, &whole);
  // Without an owner the dialog is centred on the place it already has.
  RECT around = whole;
  if (owner) GetWindowRect(owner, &around);
  const int width = field.right - field.left + kCutMargin;
  const int height = whole.bottom - whole.top;
  // With a field 400 wide the width is 427, and an owner from 0 to 1000 gives (0 + 1000 - 427) / 2
  // = 286. Negative results become 0, so the caption does not start off the left or top edge.
  const int left = std::max(0, (around.left + around.right - width) / 2);
  const int top = std::max(0, (around.top + around.bottom - height) / 2);
  MoveWindow(dialog, left, top, width, height, TRUE);
}

// MoveWindow takes a child's position relative to its parent's client area, while GetWindowRect
// answers in screen coordinates.
POINT ClientCorner(HWND dialog, HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  POINT corner{rect.left, rect.top};
  ScreenToClient(dialog, &corner);
  return corner;
}

// Each panel's controls, from its prompt to its last control in the order
// after the marker, hidden and moved so that the prompt stands where the
// marker stood.
void CollectPanels(MacroAssistState& state, HWND dialog) {
  HWND marker = GetDlgItem(dialog, kMarker);
  const POINT target = ClientCorner(dialog, marker);
  ShowWindow(marker, SW_HIDE);
  // For each panel the walk starts at the marker again, so the panels may come in another order
  // than their controls.
  for (const MacroPanel& panel : MacroPanels()) {
    POINT prompt{};
    bool inPanel = false;
    for (HWND window = GetWindow(marker, GW_HWNDNEXT); window; window = GetWindow(window, GW_HWNDNEXT)) {
      const int id = GetDlgCtrlID(window);
      if (id == panel.prompt) {
        inPanel = true;
        // The prompt's place before it is moved; the controls after it are shifted by the same
        // distance.
        prompt = ClientCorner(dialog, window);
      }
      if (!inPanel) continue;
      state.panelControls.push_back({panel.prompt, window});
      RECT rect{};
      GetWindowRect(window, &rect);
      const POINT corner = ClientCorner(dialog, window);
      ShowWindow(window, SW_HIDE);
      // With the marker at (10, 200) and the prompt at (500, 40), a control at (520, 60) goes to
      // (30, 220). It keeps its size and its place beside the prompt.
      MoveWindow(window, target.x + corner.x - prompt.x, target.y + corner.y - prompt.y, rect.right - rect.left,
                 rect.bottom - rect.top, FALSE);
      if (id == panel.last) break;
    }
  }
}

// The boxes are filled before the first refresh, which selects rows in them.
void Start(MacroAssistState& state, HWND dialog) {
  DialogReady(dialog);
  TranslateDialogTexts(dialog, u"IDD_MACRO_ASSIST", kTexts);
  FillBoxes(state, dialog);
  // The panels first: the toolkit keeps a window as wide as the controls
  // it shows.
  CollectPanels(state, dialog);
  CutToTheList(dialog, state.owner);
  {
    // Guarded so that the text is parsed once, by the call below, and not also by its own
    // EN_CHANGE.
    const Guard guard(state.settingText);
    SetDlgItemString(dialog, kMacroText, state.text);
  }
  Parse(state, dialog);
  // The list must have its rows before the first can be selected, and the refresh then shows that
  // item's panel.
  Send(dialog, kItemList, LB_SETCURSEL, 0);
  RefreshPanel(state, dialog);
}

// ---- the handlers ---------------------------------------------------------------------

// A handler of a parameter control: nothing while the panel is being
// filled, or without a selected item.
template <void (*Edit)(MacroAssistState&, HWND, MacroItem&)>
void OnParameter(MacroAssistState& state, HWND dialog) {
  // Without this check a field filled by the code would be read back and serialised as if the user
  // had typed it.
  if (state.fillingPanel) return;
  if (MacroItem* item = SelectedItem(state, dialog)) Edit(state, dialog, *item);
}

void OnMacroTextChanged(MacroAssistState& state, HWND dialog) {
  // The text was built from the items, so parsing it again would only replace them.
  if (state.settingText) return;
  Parse(state, dialog);
  RefreshPanel(state, dialog);
}

void OnRowSelected(MacroAssistState& state, HWND dialog) {
  if (!state.fillingList) RefreshPanel(state, dialog);
}

void ChooseKind(MacroAssistState& state, HWND dialog, MacroItem& item) {
  const int position = Selection(dialog, kKind, CB_GETCURSEL);
  const bool valid = position >= 0 && static_cast<size_t>(position) < state.offered.size();
  // An invalid position turns the item into a Text item.
  SetItemKind(item, valid ? state.offered[static_cast<size_t>(position)] : K::Text);
  ItemChanged(state, dialog, true);
}

void EditText(MacroAssistState& state, HWND dialog, MacroItem& item) {
  // The typed text is also the source as it stands, so Serialise is not called here.
  item.text = item.source = GetDlgItemString(dialog, kText);
  ItemChanged(state, dialog, false);
}

void ChooseCharacter(MacroAssistState& state, HWND dialog, MacroItem& item) {
  const std::span<const CharacterRow> rows = CharacterRows();
  const int row = Selection(dialog, kCharacter, CB_GETCURSEL);
  if (row < 0 || static_cast<size_t>(row) >= rows.size()) return;
  const char16_t code = rows[static_cast<size_t>(row)].code;
  // A row with a code decides the character and moves the hex box along. The row with code 0 has
  // none of its own, so the character comes from the hex box.
  if (code != 0) {
    item.character = code;
    Send(dialog, kHex, CB_SETCURSEL, code);
  } else if (const int hex = Selection(dialog, kHex, CB_GETCURSEL); hex >= 0 && hex < kHexRows) {
    item.character = static_cast<char16_t>(hex);
  }
  item.Serialise();
  ItemChanged(state, dialog, false);
}

void ChooseHex(MacroAssistState& state, HWND dialog, MacroItem& item) {
  const int code = Selection(dialog, kHex, CB_GETCURSEL);
  if (code < 0 || code >= kHexRows) return;
  item.character = static_cast<char16_t>(code);
  item.Serialise();
  // The character box follows, and goes to its last row for a code without a named row.
  Send(dialog, kCharacter, CB_SETCURSEL, static_cast<WPARAM>(CharacterRowOf(item.character)));
  ItemChanged(state, dialog, false);
}

void ChooseKey(MacroAssistState& state, HWND dialog, MacroItem& item) {
  const int row = Selection(dialog, kKey, CB_GETCURSEL);
  if (row < 0 || static_cast<size_t>(row) >= state.keys.size()) return;
  // Taken from the key list by row, because at CBN_SELCHANGE the edit part of the box still holds
  // the old text.
  item.name = state.keys[static_cast<size_t>(row)].Name;
  // A key from the list is known by definition, so an earlier warning is cleared without a check.
  SetDlgItemString(dialog, kKeyWarning, u"");
  item.Serialise();
  ItemChanged(state, dialog, false);
}

void TypeKey(MacroAssistState& state, HWND dialog, MacroItem& item) {
  // CBN_EDITCHANGE comes after the text has changed, so the field can be read directly.
  item.name = GetDlgItemString(dialog, kKey);
  CheckKey(state, dialog, item.name);
  item.Serialise();
  ItemChanged(state, dialog, false);
}

void ChooseFunction(MacroAssistState& state, HWND dialog, MacroItem& item) {
  const std::span<const MacroFunctionEntry> table = MacroFunctionTable();
  const int row = Selection(dialog, kFunction, CB_GETCURSEL);
  if (row < 0 || static_cast<size_t>(row) >= table.size()) return;
  // The item keeps the function's id, not its row, which has a meaning only inside this dialog.
  item.functionId = table[static_cast<size_t>(row)].id;
  item.Serialise();
  ShowFunctionParameters(state, dialog, item);
  ItemChanged(state, dialog, false);
}

// All parameter edits share this handler, and it reads every one of them again, whichever changed.
void EditParameters(MacroAssistState& state, HWND dialog, MacroItem& item) {
  const MacroFunctionEntry* entry = FindMacroFunction(item.functionId);
  if (!entry) return;
  for (size_t i = 0; i < entry->parameterCount && i < kParameterCount; ++i) {
    // An item from the parser may have fewer operands than its function has parameters; resizing
    // to i + 1 makes the index valid.
    if (item.operands.size() <= i) item.operands.resize(i + 1);
    MacroOperand& operand = item.operands[i];
    if (entry->parameters[i].kind == MacroValueKind::Number) {
      operand.kind = MacroValueKind::Number;
      operand.value = GetDlgItemNumber(dialog, kParameterEdits[i]);
    } else {
      operand.kind = MacroValueKind::String;
      operand.text = GetDlgItemString(dialog, kParameterEdits[i]);
    }
  }
  item.Serialise();
  ItemChanged(state, dialog, false);
}

// Works as ChooseFunction does, with the table of classic functions and the single parameter
// field.
void ChooseClassic(MacroAssistState& state, HWND dialog, MacroItem& item) {
  const std::span<const EscapeFunctionEntry> table = EscapeFunctionTable();
  const int row = Selection(dialog, kClassic, CB_GETCURSEL);
  if (row < 0 || static_cast<size_t>(row) >= table.size()) return;
  item.functionId = table[static_cast<size_t>(row)].id;
  item.Serialise();
  ShowClassicParameters(state, dialog, item);
  ItemChanged(state, dialog, false);
}

// Handles both the parameter and the delimiter field. For a function without a parameter no
// operand is read, but the item is serialised all the same.
void EditClassicParameter(MacroAssistState& state, HWND dialog, MacroItem& item) {
  if (item.operands.empty()) item.operands.emplace_back();
  MacroOperand& operand = item.operands.front();
  const EscapeFunctionEntry* entry = FindEscapeFunction(item.functionId);
  if (entry && entry->parameterKind == MacroValueKind::Number) {
    operand.kind = MacroValueKind::Number;
    operand.value = GetDlgItemNumber(dialog, kClassicParameter);
  } else if (entry && entry->parameterKind == MacroValueKind::String) {
    operand.kind = MacroValueKind::String;
    operand.text = GetDlgItemString(dialog, kClassicParameter);
    const std::u16string delimiter = GetDlgItemString(dialog, kDelimiter);
    const char16_t first = delimiter.empty() ? u'\0' : delimiter.front();
    // A slash (47) is kept, while a space (32) or an empty field, read as 0, gives the apostrophe.
    // The field still shows what was typed.
    item.delimiter = first < kFirstDelimiter || first > kLastDelimiter ? u'\'' : first;
  }
  item.Serialise();
  ItemChanged(state, dialog, false);
}

void ChooseOperator(MacroAssistState& state, HWND dialog, MacroItem& item) {
  const int row = Selection(dialog, kOperator, CB_GETCURSEL);
  if (row < 0 || row >= kOperatorCount) return;
  // Works because FillBoxes added the operators in the order of their enum values.
  item.condition.comparison = static_cast<MacroOperator>(row);
  item.Serialise();
  ItemChanged(state, dialog, false);
}

// A number, or a text after an opening quote (a closing one not kept);
// any other input leaves the value.
void EditValue(MacroAssistState& state, HWND dialog, MacroItem& item) {
  std::u16string value = GetDlgItemString(dialog, kValue);
  // An empty field leaves the old value, so the user can clear it before typing a new one.
  if (value.empty()) return;
  if (IsDigit(value.front()) || value.front() == u'-') {
    item.condition.operand = {MacroValueKind::Number, GetDlgItemNumber(dialog, kValue), {}};
  } else if (value.front() == u'"') {
    // The opening quote goes first, so that a lone quote is not taken for its own closing one; it
    // gives an empty text.
    value.erase(0, 1);
    if (!value.empty() && value.back() == u'"') value.pop_back();
    item.condition.operand = {MacroValueKind::String, 0, value};
  } else {
    return;
  }
  item.Serialise();
  ItemChanged(state, dialog, false);
}

void EditLabel(MacroAssistState& state, HWND dialog, MacroItem& item) {
  // The name goes to the field that belongs to the item's kind, the target for a Goto and the
  // label for a Label.
  SetLabelName(item, GetDlgItemString(dialog, kLabel));
  item.Serialise();
  ItemChanged(state, dialog, false);
}

// A new Text item before the selected row, or after it; at the front
// without a selection.
template <bool After>
void Insert(MacroAssistState& state, HWND dialog) {
  const int selected = SelectedRow(dialog);
  // With row 1 selected the new item gets index 2 when inserted after and index 1 when inserted
  // before.
  const int at = selected < 0 ? 0 : selected + (After ? 1 : 0);
  state.Items().insert(state.Items().begin() + std::min(at, state.Count()), MacroItem(u"", K::Text));
  ItemsMoved(state, dialog, at);
}

void Delete(MacroAssistState& state, HWND dialog) {
  const int selected = SelectedRow(dialog);
  // The last item is the end item, which must stay, so a row at Count() - 1 or beyond is refused.
  if (selected < 0 || selected >= state.Count() - 1) return;
  state.Items().erase(state.Items().begin() + selected);
  // Selects the item that moved up. After deleting the last of three rows the count is 3, and row
  // 2 becomes 1; after deleting a sole row the result is -1, which clears the selection.
  ItemsMoved(state, dialog, std::min(selected, state.Count() - 2));
}

void MoveUp(MacroAssistState& state, HWND dialog) {
  const int selected = SelectedRow(dialog);
  // Row 0 has nothing above it, and Count() - 2 is the last row before the end item.
  if (selected < 1 || selected > state.Count() - 2) return;
  std::swap(state.Items()[static_cast<size_t>(selected)], state.Items()[static_cast<size_t>(selected - 1)]);
  ItemsMoved(state, dialog, selected - 1);
}

void MoveDown(MacroAssistState& state, HWND dialog) {
  const int selected = SelectedRow(dialog);
  // The item below must not be the end item, as a swap would put that one in the middle and hide
  // the rows after it.
  if (selected < 0 || selected + 1 >= state.Count() - 1) return;
  std::swap(state.Items()[static_cast<size_t>(selected)], state.Items()[static_cast<size_t>(selected + 1)]);
  ItemsMoved(state, dialog, selected + 1);
}

void Confirm(MacroAssistState& state, HWND dialog) {
  // Taken from the field rather than from the items, so the result is exactly what the user sees.
  state.text = GetDlgItemString(dialog, kMacroText);
  EndDialog(dialog, IDOK);
}

void Help(MacroAssistState& state, HWND) {
  std::u16string topic(kHelpTopic);
  // The message is answered before the call returns, so the local topic text lives long enough.
  SendLinkRequest(state.linkWindow, LinkMessageId, LR_SHOW_HELP, 0, topic.data());
}

using Command = DialogCommand<MacroAssistState>;
// Pairs a control and its notification with a handler. The key box has two rows, as choosing from
// its list and typing in it raise different notifications.
constexpr Command kCommands[] = {
    {kMacroText, EN_CHANGE, &OnMacroTextChanged},
    {kItemList, LBN_SELCHANGE, &OnRowSelected},
    {kKind, CBN_SELCHANGE, &OnParameter<&ChooseKind>},
    {kText, EN_CHANGE, &OnParameter<&EditText>},
    {kCharacter, CBN_SELCHANGE, &OnParameter<&ChooseCharacter>},
    {kHex, CBN_SELCHANGE, &OnParameter<&ChooseHex>},
    {kKey, CBN_SELCHANGE, &OnParameter<&ChooseKey>},
    {kKey, CBN_EDITCHANGE, &OnParameter<&TypeKey>},
    {kFunction, CBN_SELCHANGE, &OnParameter<&ChooseFunction>},
    {kParameterEdits[0], EN_CHANGE, &OnParameter<&EditParameters>},
    {kParameterEdits[1], EN_CHANGE, &OnParameter<&EditParameters>},
    {kParameterEdits[2], EN_CHANGE, &OnParameter<&EditParameters>},
    {kClassic, CBN_SELCHANGE, &OnParameter<&ChooseClassic>},
    {kClassicParameter, EN_CHANGE, &OnParameter<&EditClassicParameter>},
    {kDelimiter, EN_CHANGE, &OnParameter<&EditClassicParameter>},
    {kOperator, CBN_SELCHANGE, &OnParameter<&ChooseOperator>},
    {kValue, EN_CHANGE, &OnParameter<&EditValue>},
    {kLabel, EN_CHANGE, &OnParameter<&EditLabel>},
    {kInsertBefore, BN_CLICKED, &Insert<false>},
    {kInsertAfter, BN_CLICKED, &Insert<true>},
    {kDelete, BN_CLICKED, &Delete},
    {kMoveUp, BN_CLICKED, &MoveUp},
    {kMoveDown, BN_CLICKED, &MoveDown},
    {IDOK, BN_CLICKED, &Confirm},
    {IDCANCEL, BN_CLICKED, [](MacroAssistState&, HWND dialog) { EndDialog(dialog, IDCANCEL); }},
    {IDHELP, BN_CLICKED, &Help},
};

INT_PTR MacroAssistProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    // Stores the state with the window first, as filling the controls sends notifications back to
    // this procedure, which look the state up.
    Start(KeepDialogState<MacroAssistState>(dialog, lParam), dialog);
    return TRUE;
  }
  MacroAssistState* state = DialogStateOf<MacroAssistState>(dialog);
  // Messages that arrive before WM_INITDIALOG find no state and are left to the default handling.
  if (!state || message != WM_COMMAND) return FALSE;
  return RunDialogCommand<MacroAssistState>(kCommands, *state, dialog, wParam) ? TRUE : FALSE;
}

}  // namespace

// Runs the assistant modally on a copy of the text and writes it back after IDOK alone. Other
// results, including the -1 of a dialog that could not be created, are passed on with the text
// unchanged.
INT_PTR RunMacroAssistDialog(HWND parent, std::u16string& text, const std::vector<KeyDef>& keys, HWND linkWindow,
                             int32_t mode) {
  MacroAssistState state(parent, text, keys, linkWindow, mode);
  const INT_PTR result = DialogBoxParamW(ModuleInstance(), MAKEINTRESOURCEW(kMacroAssistDialogId), parent,
                                         &MacroAssistProc, reinterpret_cast<LPARAM>(&state));
  if (result == IDOK) text = state.text;
  return result;
}

}  // namespace ql::cfg
