// The colour-scheme editor's run and dialog 114 "Colour Configuration":
// the schemes, the entries listed by view, the sample of the selected
// one, Change, Advanced, Save as and Remove.
#include <memory>

#include "cfgeditors/colourcontrols.h"
#include "cfgeditors/colourmapconfig.h"
#include "cfgrunner/configrunner.h"
#include "cfgrunner/dialogcommands.h"
#include "cfgrunner/dialogitems.h"
#include "cfgrunner/linkmessages.h"
#include "cfgrunner/module.h"
#include "cfgrunner/resultdocuments.h"
#include "cfgrunner/texts.h"
#include "platform/controls.h"
#include "platform/gdi.h"
#include "text/utf16.h"

namespace ql::cfg {
namespace {

using namespace colourdlg;

// Loads a description into a runner, lets the user edit its colour schemes in a modal dialog, and
// writes the result document when OK ends it. Edits go to state.working, a copy of one scheme;
// StoreWorkingScheme puts it back into the runner's list. The first edit of a named scheme renames
// the copy to the custom name, so the named one stays as it was. BuildAttributeList records what
// each list line stands for, and SelectEntry uses that record to set the current entry and refresh
// the sample.
constexpr char16_t kCaption[] = u"Quillon4";
constexpr uint32_t kBoldAndDim = AttributeFeatures::Bold | AttributeFeatures::Dim;

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
void SetChecked(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

// The combo's item that begins with the name, case aside, selected. The
// custom scheme gets an item of its own while the list has none, so that
// the combo shows it and OK makes it the current scheme.
void SelectSchemeName(HWND dialog, const std::u16string& name) {
  // The start index -1 makes the search begin at the first item. A name that is not found leaves
  // the selection alone, unless it is the custom one.
  const auto found = SendDlgItemMessageW(dialog, kSchemes, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(name.c_str()));
  if (found != CB_ERR || name != kCustomSchemeName) return;
  const auto added = SendDlgItemMessageW(dialog, kSchemes, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  SendDlgItemMessageW(dialog, kSchemes, CB_SETCURSEL, static_cast<WPARAM>(added), 0);
}

// The custom scheme cannot be removed, so the button is enabled only while the working copy
// carries another name.
void ShowRemovable(const ColourEditorState& state, HWND dialog) {
  EnableDlgItem(dialog, kRemove, state.working.Name != state.customName);
}

// Every scheme not removed, in list order, and the working one selected.
void FillSchemes(ColourEditorState& state, HWND dialog) {
  SendDlgItemMessageW(dialog, kSchemes, CB_RESETCONTENT, 0, 0);
  for (const ColourScheme& scheme : state.runner.ColourData.Schemes)
    if (scheme.State != kSchemeRemoved)
      SendDlgItemMessageW(dialog, kSchemes, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(scheme.Name.c_str()));
  SelectSchemeName(dialog, state.working.Name);
}

// Whether the text is wider than the list's client area, as the list's
// font draws it; false when that cannot be measured.
bool WiderThanList(HWND list, const std::u16string& text) {
  HDC dc = GetDC(list);
  if (!dc) return false;
  HGDIOBJ previous = nullptr;
  // A null answer to WM_GETFONT means the list uses the system font, which a fresh device context
  // already holds.
  if (const auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(list, WM_GETFONT, 0, 0))) previous = SelectObject(dc, font);
  SIZE size{};
  const bool measured = GetTextExtentPointW(dc, text.c_str(), static_cast<int>(text.size()), &size) != FALSE;
  // The list's font must be out of the device context before the context is released.
  if (previous) SelectObject(dc, previous);
  ReleaseDC(list, dc);
  RECT area{};
  GetClientRect(list, &area);
  return measured && size.cx > area.right - area.left;
}

// Without "All", a combination is listed when its bits are all within featuresUsed, so one with
// Bold needs Bold there; the empty combination always passes. With "All", featuresUsed is ignored
// but sets holding both Bold and Dim are dropped. Invisible sets need their own check box in
// either case.
bool Listed(const ColourEditorState& state, size_t combination, bool all, bool invisible) {
  if (!invisible && (combination & AttributeFeatures::Invisible)) return false;
  if (all) return (combination & kBoldAndDim) != kBoldAndDim;
  return combination == 0 || (combination & ~state.featuresUsed) == 0;
}

// The count of texts so far is the number of the new line, which holds because the list box does
// not sort and is emptied together with listTexts. Lines past the map's end still get a text but
// no map entry.
void AddLine(ColourEditorState& state, HWND list, std::u16string text, int entry) {
  const size_t line = state.listTexts.size();
  SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  if (line < kListMapLines) state.listMap[line] = entry;
  // The move comes last because the message above still reads the text; the list box keeps its own
  // copy.
  state.listTexts.push_back(std::move(text));
}

// ---- the schemes ------------------------------------------------------------------------

void CommitWorkingScheme(ColourEditorState& state, HWND dialog) {
  // The scheme is stored first, then the combo's text becomes the name that WriteDataItems later
  // returns as CurrScheme.
  StoreWorkingScheme(state);
  state.currentName = GetDlgItemString(dialog, kSchemes);
}

void ChooseScheme(ColourEditorState& state, HWND dialog) {
  const std::u16string name = GetDlgItemString(dialog, kSchemes);
  // CBN_SELCHANGE also comes when the same item is picked again; stopping here keeps the working
  // copy and its edits from being reloaded.
  if (name.empty() || name == state.working.Name) return;
  if (state.working.Name == state.customName && state.customChanged) {
    const std::u16string question = Translate(u"attrmapdlg_cpp_370", u"Lose changes to custom scheme?");
    if (MessageBoxW(dialog, question.c_str(), kCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) {
      // The combo already shows the new choice when this handler runs, so a refusal has to put the
      // old name back.
      SelectSchemeName(dialog, state.currentName);
      return;
    }
  }
  if (state.working.State == kSchemeChanged) StoreWorkingScheme(state);
  state.currentName = name;
  state.customChanged = false;
  if (name != state.customName) {
    if (const ColourScheme* chosen = FindScheme(state.runner.ColourData, name)) state.working = *chosen;
  }
  // The same list line is selected again because its colours now come from another scheme's
  // palette.
  SelectEntry(state, dialog, state.listIndex);
  ShowRemovable(state, dialog);
}

void RemoveScheme(ColourEditorState& state, HWND dialog) {
  const std::u16string question =
      Translate(u"attrmapdlg_cpp_430", u"Remove scheme") + u" \"" + state.working.Name + u"\"?";
  if (MessageBoxW(dialog, question.c_str(), kCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  // The scheme is only marked, not erased, and FillSchemes skips it from then on. This lookup must
  // precede MarkSchemeModified, which changes working.Name to the custom name. The removed
  // scheme's colours stay in the working copy under that name.
  if (ColourScheme* removed = FindScheme(state.runner.ColourData, state.working.Name)) removed->State = kSchemeRemoved;
  MarkSchemeModified(state, dialog);
  FillSchemes(state, dialog);
}

void SaveSchemeAs(ColourEditorState& state, HWND dialog) {
  if (RunSchemeSave(dialog, state) != IDOK) return;
  // The name is set before storing because StoreWorkingScheme looks the target up by it: a scheme
  // with that name is overwritten, otherwise a new one is appended.
  state.working.Name = state.saveAsName;
  state.working.State = kSchemeChanged;
  StoreWorkingScheme(state);
  FillSchemes(state, dialog);
  ShowRemovable(state, dialog);
}

// ---- the entries ------------------------------------------------------------------------

void SelectListed(ColourEditorState& state, HWND dialog) {
  const auto line = SendDlgItemMessageW(dialog, kList, LB_GETCURSEL, 0, 0);
  // LB_GETCURSEL gives -1 when no line is selected, and the entry shown before then stays.
  if (line >= 0) SelectEntry(state, dialog, static_cast<int>(line));
}

void EditEntry(ColourEditorState& state, HWND dialog) {
  // Cleared first so that a flag left from an earlier edit cannot mark the scheme as modified now.
  // The sample is refreshed whatever the dialog returned.
  state.changed = false;
  RunAttributeEdit(dialog, state);
  SelectEntry(state, dialog, state.listIndex);
  if (state.changed) MarkSchemeModified(state, dialog);
}

void EditAdvanced(ColourEditorState& state, HWND dialog) {
  // Any OK counts as a modification, even with nothing altered. The sample is refreshed because
  // the dialog may have changed enableBlinkCfg, which ShowSample passes on.
  if (RunColourAdvanced(dialog, state) != IDOK) return;
  SelectEntry(state, dialog, state.listIndex);
  MarkSchemeModified(state, dialog);
}

constexpr DialogTextKey kTexts[] = {
    {IDOK, u"IDOK"},
    {IDCANCEL, u"IDCANCEL"},
    {IDHELP, u"IDHELP"},
    {kSchemeGroup, u"IDC_STATIC_12"},
    {kSaveAs, u"IDC_SCHEME_SAVEAS"},
    {kRemove, u"IDC_SCHEME_REMOVE"},
    {kShowGroup, u"IDC_STATIC_13"},
    {kAll, u"ID_ALL"},
    {kEmulation, u"ID_EMUSED"},
    {kIncludeInvisible, u"ID_ATTRINVIS"},
    {kListLabel, u"IDC_STATIC_11"},
    {kChange, u"IDC_ATTREDIT"},
    {kAdvanced, u"IDC_ADVANCED"},
};

using Command = DialogCommand<ColourEditorState>;
// A double click on the list does the same as Change. The two radio buttons and the check box
// share one handler, since BuildAttributeList reads all their states itself. OK commits before
// EndDialog, because the combo's text is needed.
constexpr Command kCommands[] = {
    {IDOK, kAnyNotification,
     [](ColourEditorState& state, HWND dialog) {
       CommitWorkingScheme(state, dialog);
       EndDialog(dialog, IDOK);
     }},
    {IDCANCEL, kAnyNotification, [](ColourEditorState&, HWND dialog) { EndDialog(dialog, IDCANCEL); }},
    {IDHELP, BN_CLICKED, [](ColourEditorState& state, HWND) { ShowHelpTopic(state.runner, u""); }},
    {kAdvanced, BN_CLICKED, &EditAdvanced},
    {kRemove, BN_CLICKED, &RemoveScheme},
    {kChange, BN_CLICKED, &EditEntry},
    {kSaveAs, BN_CLICKED, &SaveSchemeAs},
    {kList, LBN_SELCHANGE, &SelectListed},
    {kList, LBN_DBLCLK, &EditEntry},
    {kSchemes, CBN_SELCHANGE, &ChooseScheme},
    {kAll, BN_CLICKED, &BuildAttributeList},
    {kEmulation, BN_CLICKED, &BuildAttributeList},
    {kIncludeInvisible, BN_CLICKED, &BuildAttributeList},
};

void Start(ColourEditorState& state, HWND dialog) {
  DialogReady(dialog);
  TranslateDialogTexts(dialog, u"IDD_ATTR_CONFIG", kTexts);
  ColourMapDescription& colours = state.runner.ColourData;
  // Falls back to the first scheme when the current name is unknown; with no schemes at all, the
  // working copy stays as the state was constructed.
  if (const ColourScheme* current = FindScheme(colours, state.currentName)) {
    state.working = *current;
  } else if (!colours.Schemes.empty()) {
    state.working = colours.Schemes.front();
  }
  FillSchemes(state, dialog);
  // The boxes are set before BuildAttributeList runs, as it reads them to decide which lines to
  // add.
  SetChecked(dialog, kAll, false);
  SetChecked(dialog, kEmulation, true);
  SetChecked(dialog, kIncludeInvisible, false);
  ShowRemovable(state, dialog);
  BuildAttributeList(state, dialog);
  SendDlgItemMessageW(dialog, kList, LB_SETCURSEL, 0, 0);
  // LB_SETCURSEL sends no LBN_SELCHANGE to the dialog, so the first entry has to be selected here
  // by hand.
  SelectEntry(state, dialog, 0);
}

INT_PTR ColourConfigProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    Start(KeepDialogState<ColourEditorState>(dialog, lParam), dialog);
    return TRUE;
  }
  if (message == WM_VSCROLL) {
    ScrollDialogPage(dialog, wParam);
    return TRUE;
  }
  ColourEditorState* state = DialogStateOf<ColourEditorState>(dialog);
  if (!state || message != WM_COMMAND) return FALSE;
  return RunDialogCommand<ColourEditorState>(kCommands, *state, dialog, wParam) ? TRUE : FALSE;
}

// The declared elements the editor does not change go back with the
// values the description gave them, not empty.
void KeepGivenValues(TConfigRunner& runner) {
  for (const TDataValue& given : runner.DataValues)
    if (TConfigElement* element = runner.FindElement(given.Name)) element->Value = given.Value;
}

// The display settings go back as decimal text, into the elements the
// description declares.
void WriteDataItems(const ColourEditorState& state, TConfigRunner& runner) {
  const auto flag = [](bool on) { return std::u16string(on ? u"1" : u"0"); };
  const std::pair<std::u16string_view, std::u16string> items[] = {
      {u"CurrScheme", state.currentName},
      {u"DisplayMode", ToStringU(state.displayMode)},
      {u"EnableBlink", flag(state.enableBlink)},
      {u"EnableBlinkCfg", flag(state.enableBlinkCfg)},
      {u"EnableInvis", flag(state.enableInvis)},
      {u"EnableInvisCfg", flag(state.enableInvisCfg)},
      {u"MergeBoxes", flag(state.mergeBoxes)},
      {u"BoxStyle", ToStringU(state.boxStyle)},
  };
  // FindElement gives null for a name the description does not declare, and that setting is left
  // out. As this runs after KeepGivenValues, edited settings replace the given ones.
  for (const auto& [name, value] : items)
    if (TConfigElement* element = runner.FindElement(name)) element->Value = value;
}

}  // namespace

// Adds three blocks in a fixed order: combinations, colours, fields. The two start values mark the
// borders: with 10 combinations and 16 colours, colourStart is 10 and fieldStart is 26.
// SelectEntry tells an entry's kind from these borders alone, so the order of the blocks must not
// change.
void BuildAttributeList(ColourEditorState& state, HWND dialog) {
  HWND list = GetDlgItem(dialog, kList);
  // The value -1 means the block is not built yet; SelectEntry tests for it before comparing
  // lines.
  state.colourStart = state.fieldStart = -1;
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  state.listTexts.clear();
  const bool all = Checked(dialog, kAll);
  const bool invisible = Checked(dialog, kIncludeInvisible);
  // Runs through every value of eight feature bits, so j is both the combination and the entry
  // number kept in the map.
  for (size_t j = 0; j < 256; ++j) {
    if (!Listed(state, j, all, invisible)) continue;
    std::u16string name = CombinationName(state.longNames, j);
    // The short names are used only for lines too wide for the list; when the width cannot be
    // measured, the long name stays.
    if (WiderThanList(list, name)) name = CombinationName(state.shortNames, j);
    AddLine(state, list, std::move(name), static_cast<int>(j));
  }
  state.colourStart = static_cast<int>(state.listTexts.size());
  // Colours appear under "All", or when displayMode is not 0 and the colour is flagged as listed.
  // The field block below follows its own flags in either view.
  for (size_t k = 0; k < 16; ++k)
    if (all || (state.displayMode != 0 && state.colourListed[k]))
      AddLine(state, list, state.colourNames[k], static_cast<int>(k));
  state.fieldStart = static_cast<int>(state.listTexts.size());
  for (size_t k = 0; k < 16; ++k)
    if (state.fieldListed[k]) AddLine(state, list, state.fieldNames[k], static_cast<int>(k));
}

void SelectEntry(ColourEditorState& state, HWND dialog, int line) {
  state.listIndex = line;
  const auto index = static_cast<size_t>(line);
  // The line number is turned into an entry number, as filtering makes them differ: the third line
  // may be combination 8. A line outside the map falls back to entry 0.
  const int entry = index < kListMapLines ? state.listMap[index] : 0;
  std::u16string name;
  if (state.fieldStart >= 0 && line >= state.fieldStart) {
    state.entryKind = kFieldEntry;
    name = state.fieldNames[static_cast<size_t>(entry) & 15];
  } else if (state.colourStart >= 0 && line >= state.colourStart) {
    state.entryKind = kColourEntry;
    name = state.colourNames[static_cast<size_t>(entry) & 15];
  } else {
    state.entryKind = kCombinationEntry;
    name = CombinationName(state.longNames, static_cast<size_t>(entry));
  }
  state.entryIndex = entry;
  // Kind and index are set before this call because EntryLook receives nothing but the state.
  state.sample = EntryLook(state);
  // The text as listed is preferred, so a line shown with short names has the same caption in the
  // sample.
  state.entryName = index < state.listTexts.size() ? state.listTexts[index] : name;
  ShowSample(state, GetDlgItem(dialog, kSample));
}

void ShowSample(const ColourEditorState& state, HWND sample) {
  SendMessageW(sample, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(state.entryName.c_str()));
  // The mask keeps the palette index within 0 to 15; a foreground of 17 would read colour 1.
  SendMessageW(sample, SMM_SETFOREGROUND, 0, static_cast<LPARAM>(state.working.Palette[state.sample.foreground & 15]));
  SendMessageW(sample, SMM_SETBACKGROUND, 0, static_cast<LPARAM>(state.working.Palette[state.sample.background & 15]));
  SendMessageW(sample, SMM_SETFEATURES, 0, static_cast<LPARAM>(state.sample.features));
  // The message takes the opposite sense of the setting: blinking enabled sends 0, disabled sends
  // 1.
  SendMessageW(sample, SMM_SETBLINKOFF, state.enableBlinkCfg ? 0 : 1, 0);
  InvalidateRect(sample, nullptr, TRUE);
}

// Only the first change to a named scheme takes the branch: it records the old name as BaseName,
// which must happen before Name is overwritten, and moves combo and current name to the custom
// scheme. Later changes find the custom name already there and only set the state.
void MarkSchemeModified(ColourEditorState& state, HWND dialog) {
  if (state.working.Name != state.customName) {
    state.working.BaseName = state.working.Name;
    state.working.Name = state.customName;
    state.currentName = state.customName;
    state.customChanged = true;
    SelectSchemeName(dialog, state.customName);
    EnableDlgItem(dialog, kRemove, false);
  }
  state.working.State = kSchemeChanged;
}

void StoreWorkingScheme(ColourEditorState& state) {
  ColourMapDescription& colours = state.runner.ColourData;
  ColourScheme* stored = FindScheme(colours, state.working.Name);
  // Appending can move the whole list in memory, so pointers from earlier FindScheme calls must
  // not be used after this function.
  if (!stored) stored = &colours.Schemes.emplace_back(state.working.Name);
  *stored = state.working;
}

int32_t RunColourMapConfig(std::u16string_view description, HWND parent, char16_t* output, uint64_t outputSize) {
  // The runner and the state go with every way out.
  const auto runner = std::make_unique<TConfigRunner>();
  runner->LoadXmlText(description);
  KeepGivenValues(*runner);
  ColourNames();
  // The state refers to the runner and is declared after it, so it is destroyed first.
  const auto state = std::make_unique<ColourEditorState>(*runner);
  const INT_PTR result = DialogBoxParamW(ModuleInstance(), MAKEINTRESOURCEW(kColourConfigDialogId), parent,
                                         &ColourConfigProc, reinterpret_cast<LPARAM>(state.get()));
  // Cancel and a dialog that could not be created both leave here with the output buffer
  // untouched.
  if (result != IDOK) return static_cast<int32_t>(result);
  WriteDataItems(*state, *runner);
  return CopyResultDocument(WriteConfigResultXml(*runner, false), output, outputSize);
}

}  // namespace ql::cfg
