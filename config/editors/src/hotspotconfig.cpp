// The hotspot editor's run and dialog 136 "Configure HotSpots": the set of
// the hotspot file's section, its definitions, colours and switch, the
// sets of the file, Browse, Save and Save As.
#include "cfgeditors/hotspotconfig.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>

#include "cfgeditors/hotspotsetname.h"
#include "cfgrunner/configrunner.h"
#include "cfgrunner/dialogcommands.h"
#include "cfgrunner/dialogitems.h"
#include "cfgrunner/linkmessages.h"
#include "cfgrunner/module.h"
#include "cfgrunner/resultdocuments.h"
#include "cfgrunner/texts.h"
#include "framework/fileio.h"
#include "framework/inicache.h"
#include "framework/paths.h"
#include "platform/controls.h"
#include "platform/filedialogs.h"
#include "text/utf16.h"

namespace ql::cfg {
namespace {

using namespace hotspotsdlg;

// The file's section names are read into this many units.
constexpr DWORD kSectionNamesUnits = 8000;
// The most of a set's name taken from the set list.
constexpr size_t kSetNameUnits = 199;
// A translated filter this long or longer is not used.
constexpr size_t kFilterUnits = 400;
// The size of Browse's file name buffer, its closing NUL included.
constexpr DWORD kFileUnits = 260;
constexpr char16_t kCaption[] = u"Quillon4";

// A reference into the runner, not a copy, so a file name stored by Browse is seen by the next
// call. It is const; Browse writes through the runner itself.
const THotspotSettings& Settings(const HotspotConfigState& state) { return state.runner->HotspotSettings; }

// ---- the key numbers of definitions -------------------------------------------------

// Each physical key's emulation key, through the first key-map entry of
// the key and the first emulation key of that entry's number; keys with
// modifier bits have their own numbers and never match.
std::map<int32_t, std::u16string> EmulationKeysOfPhysicalKeys(const TKeyData& keys) {
  std::map<int32_t, std::u16string> names;
  for (const KeyDef& key : keys.PhysicalKeys) {
    // Only the first entry counts. If key 59 is mapped to 5 and then to 7, it takes 5, and if 5
    // has no emulation key, 59 is left out without trying 7.
    const auto entry = std::find_if(keys.KeyMap.begin(), keys.KeyMap.end(),
                                    [&](const KeyMapEntry& mapped) { return mapped.pkey == key.Id; });
    if (entry == keys.KeyMap.end()) continue;
    const auto emulationKey = std::find_if(keys.EmulationKeys.begin(), keys.EmulationKeys.end(),
                                           [&](const KeyDef& candidate) { return candidate.Id == entry->emkey; });
    if (emulationKey != keys.EmulationKeys.end()) names.emplace(key.Id, emulationKey->Name);
  }
  return names;
}

// Definitions whose action is a key number become key strings, and the
// set counts as changed so that the next save writes them.
void ConvertKeyNumbersWhenMarked(HotspotConfigState& state) {
  // LoadSet calls this after each load. A set that needs no conversion returns here without the
  // changed mark, so just opening it does not lead to a question about saving.
  if (!state.hotspots.NeedsKeyConversion()) return;
  state.hotspots.ConvertKeyNumbers(EmulationKeysOfPhysicalKeys(state.runner->KeyData));
  state.hotspots.SetModified();
}

// ---- the lists ------------------------------------------------------------------------

int SelectedDefinition(HWND dialog) { return static_cast<int>(SendDlgItemMessageW(dialog, kList, LB_GETCURSEL, 0, 0)); }

void UpdateButtons(HWND dialog) {
  // The list box answers LB_ERR, which is -1, when no row is selected.
  const bool selected = SelectedDefinition(dialog) >= 0;
  for (const int id : {kEdit, kDelete, kCopy}) EnableDlgItem(dialog, id, selected);
}

// Setting the selection by message sends no LBN_SELCHANGE, so the buttons have to be updated here.
// Row -1 clears the selection and disables them.
void SelectDefinition(HWND dialog, int row) {
  SendDlgItemMessageW(dialog, kList, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
  UpdateButtons(dialog);
}

void FillDefinitions(HotspotConfigState& state, HWND dialog) {
  SendDlgItemMessageW(dialog, kList, LB_RESETCONTENT, 0, 0);
  // Rows are added in the order of the definitions. Edit, Copy and Delete use the row number as an
  // index into the set, so the list must be refilled whenever that order or count changes.
  for (const HotSpot& definition : state.hotspots.Definitions())
    SendDlgItemMessageW(dialog, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(definition.name.c_str()));
  SelectDefinition(dialog, state.hotspots.IsEmpty() ? -1 : 0);
}

// Sorting moves definitions but their ids go with them, so this finds the new row. The -1 for an
// unknown id can go straight to SelectDefinition, which then selects nothing.
int RowOfId(const HotspotConfigState& state, int32_t id) {
  const std::vector<HotSpot>& definitions = state.hotspots.Definitions();
  const auto found =
      std::find_if(definitions.begin(), definitions.end(), [id](const HotSpot& definition) { return definition.id == id; });
  return found == definitions.end() ? -1 : static_cast<int>(found - definitions.begin());
}

// The file's sections but "version"; the one the set was loaded from
// selected, or a line that says there are none.
void FillSets(HotspotConfigState& state, HWND dialog) {
  SendDlgItemMessageW(dialog, kSets, CB_RESETCONTENT, 0, 0);
  std::u16string names(kSectionNamesUnits, u'\0');
  // Without a section and key name this asks for the names of the sections, which come one after
  // another, each closed by a NUL.
  const DWORD length = IniReadString(nullptr, nullptr, u"", names.data(), kSectionNamesUnits, state.filePath.c_str());
  names.resize(std::min(length, kSectionNamesUnits));
  bool added = false;
  // With "version", NUL, "Set A", NUL the first name starts at 0 and the second at 7 + 1 = 8; the
  // loop stops at the end of the text or at an empty name.
  for (size_t at = 0; at < names.size() && names[at] != u'\0';) {
    const std::u16string name(View(names.c_str() + at));
    at += name.size() + 1;
    if (EqualsAsciiNoCase(name, u"version")) continue;
    SendDlgItemMessageW(dialog, kSets, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    added = true;
  }
  const std::u16string& current = state.hotspots.Section();
  // The selection is tried on the left of the && so that it happens whether or not names were
  // added. The line for an empty file appears only when no name was added and nothing could be
  // selected. Selecting by message sends no CBN_SELCHANGE, so no load is set off from here.
  if (SendDlgItemMessageW(dialog, kSets, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                          reinterpret_cast<LPARAM>(current.c_str())) == CB_ERR &&
      !added) {
    const std::u16string none = Translate(u"hotspotsdlg_cpp_339", u"No HotSpot sections were found");
    SendDlgItemMessageW(dialog, kSets, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(none.c_str()));
    SendDlgItemMessageW(dialog, kSets, CB_SETCURSEL, 0, 0);
  }
  // If the file has sections but not the loaded one, no row is selected and Save is off; Save As
  // remains.
  EnableDlgItem(dialog, kSave, SendDlgItemMessageW(dialog, kSets, CB_GETCURSEL, 0, 0) != CB_ERR);
}

// ---- loading ----------------------------------------------------------------------------

// What a load shows again besides the definitions.
enum Shown : unsigned {
  // Single bits, so that callers can combine them with |; all three together make 7.
  kShowsSwitch = 1,
  kShowsFileName = 2,
  kShowsSets = 4,
  kShowsAll = kShowsSwitch | kShowsFileName | kShowsSets,
};

// Loads from state.filePath, so the path must be set before. Key numbers are converted before the
// list is filled. A caller that has just emptied the set, as SaveAs has, passes clearFirst as
// false.
void LoadSet(HotspotConfigState& state, HWND dialog, const std::u16string& name, bool clearFirst, unsigned shows) {
  if (clearFirst) state.hotspots.Clear();
  state.hotspots.Load(state.filePath.c_str(), name.c_str());
  ConvertKeyNumbersWhenMarked(state);
  if (shows & kShowsSwitch) CheckDlgButton(dialog, kEnable, state.hotspots.Enabled() ? BST_CHECKED : BST_UNCHECKED);
  FillDefinitions(state, dialog);
  if (shows & kShowsFileName) SetDlgItemString(dialog, kFileName, Settings(state).FileName);
  if (shows & kShowsSets) FillSets(state, dialog);
}

// ---- saving -----------------------------------------------------------------------------

// Dialog 137 on the set's name (the emulation's when it has none); after
// OK the whole set is written under the name entered and emptied, and
// with `reload` read again from there.
void SaveAs(HotspotConfigState& state, HWND dialog, bool reload) {
  // The name offered for editing in the dialog; the set itself is not touched until the dialog is
  // confirmed.
  HotspotSetName setName{&state, state.hotspots.Section().empty() ? Settings(state).Emulation : state.hotspots.Section()};
  if (RunHotspotSetName(dialog, setName) != IDOK) return;
  // Under a new name the whole set still has to be written, even if nobody has edited it, hence
  // the mark before the save.
  state.hotspots.SetModified();
  state.hotspots.Save(state.filePath.c_str(), setName.name.c_str());
  state.hotspots.Clear();
  // AskToSave passes false because its caller loads a different set right after, and reading this
  // one again would be wasted.
  if (reload) LoadSet(state, dialog, setName.name, false, kShowsFileName | kShowsSets);
}

// Before another set is loaded: changes are offered for saving. The
// answer (IDNO when there is nothing to save) tells the caller whether to
// go on.
int AskToSave(HotspotConfigState& state, HWND dialog) {
  // Nothing to save is reported as IDNO, so callers need to test only for IDCANCEL.
  if (!state.hotspots.Modified()) return IDNO;
  const std::u16string question =
      Translate(u"hotspotsdlg_cpp_557", u"Save changes to HotSpot set '") + state.hotspots.Section() + u"'?";
  const int answer = MessageBoxW(dialog, question.c_str(), kCaption, MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer != IDYES) return answer;
  // A set without a section has no name to be saved under, so the user is asked for one.
  if (!state.hotspots.Section().empty()) {
    state.hotspots.Save(state.filePath.c_str());
  } else {
    SaveAs(state, dialog, false);
  }
  return answer;
}

// Writes back under the section the set already has. The unused window parameter is there to fit
// the command table.
void Save(HotspotConfigState& state, HWND) { state.hotspots.Save(state.filePath.c_str()); }

// ---- the commands ---------------------------------------------------------------------

void ChooseSet(HotspotConfigState& state, HWND dialog) {
  const auto row = SendDlgItemMessageW(dialog, kSets, CB_GETCURSEL, 0, 0);
  if (row == CB_ERR) return;
  // The length excludes the closing NUL that CB_GETLBTEXT writes. It lands on the string's own
  // terminator, so no extra unit is needed.
  std::u16string name(static_cast<size_t>(SendDlgItemMessageW(dialog, kSets, CB_GETLBTEXTLEN, row, 0)), u'\0');
  SendDlgItemMessageW(dialog, kSets, CB_GETLBTEXT, row, reinterpret_cast<LPARAM>(name.data()));
  // A name of 205 units loses its last six.
  name = name.substr(0, kSetNameUnits);
  // By now the list already shows the new row, while the old set is still loaded. Yes and No both
  // go on to the load; only Cancel goes back.
  if (AskToSave(state, dialog) == IDCANCEL) {
    // The set that stays loaded stays chosen.
    SendDlgItemMessageW(dialog, kSets, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                        reinterpret_cast<LPARAM>(state.hotspots.Section().c_str()));
  } else {
    // The file stays the same, so its name and the set list are not refreshed, and the row just
    // chosen stays selected.
    LoadSet(state, dialog, name, true, kShowsSwitch);
  }
  EnableDlgItem(dialog, kSave, SendDlgItemMessageW(dialog, kSets, CB_GETCURSEL, 0, 0) != CB_ERR);
}

// The filter's pairs with "|" between its texts, NUL-separated for the
// file dialog; empty when it is too long for its buffer.
std::u16string FileFilter() {
  std::u16string filter =
      Translate(u"hotspotsdlg_cpp_209", u"HotSpot files (*.hsp)|*.hsp|All files (*.*)|*.*|");
  // Browse turns the empty result into a null filter, and the file dialog then offers no file
  // types.
  if (filter.size() >= kFilterUnits) return {};
  std::replace(filter.begin(), filter.end(), u'|', u'\0');
  // The file dialog needs two NULs at the end of the list. The last "|" provides one and this adds
  // the other: "A|*.a|" becomes A, NUL, *.a, NUL, NUL.
  return filter + u'\0';
}

void Browse(HotspotConfigState& state, HWND dialog) {
  // Filter and title are kept in named variables because the request holds bare pointers to them
  // until the dialog closes.
  const std::u16string filter = FileFilter();
  const std::u16string title = Translate(u"hotspotsdlg_cpp_220", u"Choose a HotSpot file");
  // Zeroed, as the dialog takes the buffer's content for the name to start with; an empty text
  // means none.
  std::array<char16_t, kFileUnits> file{};
  OPENFILENAMEW request{};
  request.lStructSize = sizeof request;
  request.hwndOwner = dialog;
  request.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
  request.nFilterIndex = 1;
  request.lpstrFile = file.data();
  request.nMaxFile = kFileUnits;
  request.lpstrInitialDir = Settings(state).Directory.c_str();
  request.lpstrTitle = title.c_str();
  request.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
  request.lpstrDefExt = u"hsp";
  // Also false when the user cancels. Nothing in the state has been changed up to here.
  if (!GetOpenFileNameW(&request)) return;
  const std::u16string chosen(View(file.data()));
  const std::u16string full = MakeFullPath(Settings(state).Directory, chosen);
  if (!FileExistsW(full.c_str())) {
    const std::u16string message = full + Translate(u"hotspotsdlg_cpp_535", u" does not exist");
    MessageBoxW(dialog, message.c_str(), kCaption, MB_OK | MB_ICONWARNING);
    return;
  }
  // Path and name are set before the load, since LoadSet reads from the one and shows the other.
  // The full path is for file access; the settings keep the name relative to the hotspot
  // directory.
  state.filePath = full;
  state.runner->HotspotSettings.FileName = MakeRelativePath(Settings(state).Directory, chosen);
  LoadSet(state, dialog, Settings(state).Emulation, false, kShowsAll);
}

// Dialog 138 on a copy of `definition`; true when it was confirmed.
bool EditCopy(HotspotConfigState& state, HWND dialog, const HotSpot& definition) {
  // The dialog works on this copy, so a cancelled edit leaves the set as it was. Callers put the
  // copy back themselves.
  state.working = definition;
  return RunHotspotDefinition(dialog, state) == IDOK;
}

void Edit(HotspotConfigState& state, HWND dialog) {
  const int row = SelectedDefinition(dialog);
  if (row < 0) return;
  const HotSpot& chosen = state.hotspots.Definitions()[static_cast<size_t>(row)];
  // Noted before Replace, because `chosen` refers to the element that is overwritten, and the sort
  // may then put another one in its place.
  const int32_t id = chosen.id;
  if (!EditCopy(state, dialog, chosen)) return;
  state.hotspots.Replace(static_cast<size_t>(row), state.working);
  state.hotspots.SetModified();
  // From here on the old row number is no longer valid, which is why the selection below goes by
  // id.
  state.hotspots.Sort();
  FillDefinitions(state, dialog);
  SelectDefinition(dialog, RowOfId(state, id));
}

void New(HotspotConfigState& state, HWND dialog) {
  if (!EditCopy(state, dialog, HotSpot(0))) return;
  // Add returns the id under which the definition is found again after the sort; the 0 it started
  // with is not used for that.
  const int32_t id = state.hotspots.Add(state.working);
  state.hotspots.SetModified();
  state.hotspots.Sort();
  FillDefinitions(state, dialog);
  SelectDefinition(dialog, RowOfId(state, id));
}

void Copy(HotspotConfigState& state, HWND dialog) {
  const int row = SelectedDefinition(dialog);
  if (row < 0) return;
  if (!EditCopy(state, dialog, state.hotspots.Definitions()[static_cast<size_t>(row)])) return;
  // Unlike New, no sort follows, and the last row is selected: with four definitions before, the
  // copy is row 4.
  state.hotspots.Add(state.working);
  state.hotspots.SetModified();
  FillDefinitions(state, dialog);
  SelectDefinition(dialog, static_cast<int>(state.hotspots.Definitions().size()) - 1);
}

void Delete(HotspotConfigState& state, HWND dialog) {
  const int row = SelectedDefinition(dialog);
  if (row < 0) return;
  state.hotspots.Remove(static_cast<size_t>(row));
  state.hotspots.SetModified();
  FillDefinitions(state, dialog);
  // The next definition moves up into the row and is selected. After the last of three, row 2, the
  // selection goes to 1; after the only one it is -1 and the buttons go off.
  SelectDefinition(dialog, std::min(row, static_cast<int>(state.hotspots.Definitions().size()) - 1));
}

void ChooseSetColours(HotspotConfigState& state, HWND dialog) {
  const HotSpots& set = state.hotspots;
  // The marker for "no own colour" becomes a flag for the check box, and a negative colour becomes
  // 0 so that the bars have a valid start.
  HotspotColourChoice choice{&state, set.Foreground() == kNoHotspotColour, set.Background() == kNoHotspotColour,
                             std::max(set.Foreground(), 0), std::max(set.Background(), 0)};
  if (RunHotspotColours(dialog, choice) != IDOK) return;
  // With a flag set the dialog's colour field holds only the sample's colour, so the marker is
  // stored instead of it.
  state.hotspots.SetColours(choice.useEmulationFg ? kNoHotspotColour : choice.fg,
                            choice.useEmulationBg ? kNoHotspotColour : choice.bg);
  state.hotspots.SetModified();
}

void ToggleEnabled(HotspotConfigState& state, HWND dialog) {
  // Each click counts as a change, even a second one that puts the switch back.
  state.hotspots.SetModified();
  state.hotspots.SetEnabled(IsDlgButtonChecked(dialog, kEnable) == BST_CHECKED);
}

constexpr DialogTextKey kTexts[] = {
    {kEdit, u"ID_HSEDIT"},        {kNew, u"ID_HSNEW"},          {kDelete, u"ID_HSDELETE"},
    {kCopy, u"ID_HSCOPY"},        {kEnable, u"ID_HSENABLE"},    {kColours, u"ID_HSCOLOURS"},
    {kSave, u"ID_HSSAVE"},        {kSaveAs, u"ID_HSSETSAVEAS"}, {kBrowse, u"ID_HSFILEBROWSE"},
    {IDOK, u"IDOK"},              {IDCANCEL, u"IDCANCEL"},      {IDHELP, u"IDHELP"},
    {kFileGroup, u"CHSS_1"},      {kListGroup, u"CHSS_2"},      {kDescriptionHeading, u"CHSS_3"},
    {kSetLabel, u"CHSS_4"},       {kFileLabel, u"CHSS_5"},
};

using Command = DialogCommand<HotspotConfigState>;
// Functions with the table's signature are entered directly; SaveAs needs a lambda for its third
// argument. Cancel writes nothing itself, but sets already written by Save or Save As stay in the
// file.
constexpr Command kCommands[] = {
    {kList, LBN_SELCHANGE, [](HotspotConfigState&, HWND dialog) { UpdateButtons(dialog); }},
    {kEnable, BN_CLICKED, &ToggleEnabled},
    {kColours, BN_CLICKED, &ChooseSetColours},
    {kSets, CBN_SELCHANGE, &ChooseSet},
    {kBrowse, BN_CLICKED, &Browse},
    {kSaveAs, BN_CLICKED, [](HotspotConfigState& state, HWND dialog) { SaveAs(state, dialog, true); }},
    {kEdit, BN_CLICKED, &Edit},
    {kNew, BN_CLICKED, &New},
    {kDelete, BN_CLICKED, &Delete},
    {kCopy, BN_CLICKED, &Copy},
    {kSave, BN_CLICKED, &Save},
    {IDOK, kAnyNotification,
     [](HotspotConfigState& state, HWND dialog) {
       // The set is saved before the dialog ends, so it is in the file by the time
       // RunHotspotConfig writes its result.
       Save(state, dialog);
       EndDialog(dialog, IDOK);
     }},
    {IDCANCEL, kAnyNotification, [](HotspotConfigState&, HWND dialog) { EndDialog(dialog, IDCANCEL); }},
    {IDHELP, BN_CLICKED, [](HotspotConfigState& state, HWND) { ShowHelpTopic(*state.runner, u"hotspots.index"); }},
};

void Start(HotspotConfigState& state, HWND dialog) {
  DialogReady(dialog);
  TranslateDialogTexts(dialog, u"IDD_HOTSPOTS", kTexts);
  // Must come before the load, which reads from this path. The set opened first is the one named
  // after the emulation.
  state.filePath = MakeFullPath(Settings(state).Directory, Settings(state).FileName);
  LoadSet(state, dialog, Settings(state).Emulation, false, kShowsAll);
}

INT_PTR HotspotsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    Start(KeepDialogState<HotspotConfigState>(dialog, lParam), dialog);
    return TRUE;
  }
  // Null until WM_INITDIALOG has stored the state; messages before that get the default handling.
  HotspotConfigState* state = DialogStateOf<HotspotConfigState>(dialog);
  if (!state || message != WM_COMMAND) return FALSE;
  return RunDialogCommand<HotspotConfigState>(kCommands, *state, dialog, wParam) ? TRUE : FALSE;
}

}  // namespace

int32_t RunHotspotConfig(std::u16string_view description, HWND parent, char16_t* output, uint64_t outputSize) {
  // The runner and the set go with every way out.
  const auto runner = std::make_unique<TConfigRunner>();
  runner->LoadXmlText(description);
  // Holds a bare pointer to the runner. Declared after it, it is destroyed first and never
  // outlives what it points to.
  const auto state = std::make_unique<HotspotConfigState>(runner.get());
  const INT_PTR result = DialogBoxParamW(ModuleInstance(), MAKEINTRESOURCEW(kHotspotsDialogId), parent, &HotspotsProc,
                                         reinterpret_cast<LPARAM>(state.get()));
  // IDCANCEL, or -1 if the dialog could not be created, goes back as it is, and the output buffer
  // is left untouched.
  if (result != IDOK) return static_cast<int32_t>(result);
  // The result names the file last chosen, with its full path, which may differ from the one in
  // the description. A description without this element gets none added.
  if (TConfigElement* element = runner->FindElement(u"filename")) element->Value = state->filePath;
  return CopyResultDocument(WriteConfigResultXml(*runner, false), output, outputSize);
}

}  // namespace ql::cfg
