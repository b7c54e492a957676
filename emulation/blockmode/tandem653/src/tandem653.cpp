// The terminal object: construction, the lifecycle operations the base
// calls, the settings and the module messages.
#include "tandem653/tandem653.h"

#include <algorithm>

#include "api/emulationmessages.h"
#include "emulbase/charmap.h"
#include "emulbase/emulsession.h"
#include "emulbase/terminalinfo.h"
#include "framework/kernelerrors.h"
#include "tandem653/tandem653tables.h"
#include "text/utf16.h"

namespace ql::tandem {

Tandem653Em::Tandem653Em(EmulSession& session)
    : EmulWrapperBase(session), store(session), keyStrings_{{{1, KeyStrings()}}} {
  SetEventSink(this);
  session.PropertySets().Add(this);
}

Tandem653Em::~Tandem653Em() = default;

void Tandem653Em::Reset(uint64_t, uint64_t, uint64_t) { ResetTerminal(kResetEmulation); }

void Tandem653Em::ClearScreen(uint64_t, uint64_t, uint64_t) {
  store.ClearScreen(0, u' ', currentAttribute);
  // Mode 6 also scrolls the window to the memory's origin, as kHomeToOrigin does for the host's
  // cursor home.
  store.Home(6);
}

// This overload only resets the terminal; the property values belong to the SetDefaults that takes
// a group.
void Tandem653Em::SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) { Reset(value1, value2, value3); }

// The order matters: the reset comes before the file is read, so the loaded settings are applied
// on top of it, and the language is selected before the character maps load, because that load
// asks the session for the current set.
void Tandem653Em::AfterLoad(const char16_t* configFile, uint64_t) {
  store.Screen().ReadCursorDetails(savedCursorDetails);
  SetDefaults(0, 0, 0);
  TPropertySet::LoadNotify(View(configFile), -1);
  if (!LanguageName.empty()) Session().SetCharMapSet(LanguageName);
  // A format outside 0 to 3 becomes -1: 2 (28 x 132) is kept, 7 is not.
  requestedFormat = ScreenFormat >= kFormat25x80 && ScreenFormat <= kFormat28x66 ? ScreenFormat : -1;
  store.SetTelnet(Telnet);
  store.SetStatusValue(DoDebug);
  const std::u16string charMapFile = Session().CharMapFilePath();
  if (!charMapFile.empty())
    Session().LoadCharMaps(Session().ModuleWord(), CharMaps(), charMapFile.c_str(), Session().CharMapSet().c_str());
  ApplyConfiguration();
  store.SetConfigurationFile(configFile ? configFile : u"");
}

void Tandem653Em::Save(const char16_t* configFile) { TPropertySet::SaveNotify(View(configFile), -1); }

// The definition keeps a bare pointer to the text, so the list lives in a member, and the pointer
// is set again after each assignment, which may move the buffer. Every kind but kPropCharSetList
// shares languageList_.
void Tandem653Em::SetValueList(std::u16string_view property, std::u16string_view values) {
  TPropertyDef* definition = FindDefinition(property);
  if (!definition) return;
  std::u16string& list = definition->kind == kPropCharSetList ? charMapList_ : languageList_;
  list = values;
  definition->strings = list.c_str();
}

// ---- the settings -----------------------------------------------------------------------

void Tandem653Em::GroupBeforeGet() {
  // The live map can differ from the property, since the host loads entries too; copying it first
  // lets a reader of the settings see the current colours.
  if (!colourMap) return;
  for (int32_t i = 0; i < colourMap->EntryCount(); ++i)
    ColourMappingTable.entries[static_cast<size_t>(i)] = colourMap->Entry(i);
}

void Tandem653Em::GroupAfterSet() {
  if (colourMap)
    for (int32_t i = 0; i < colourMap->EntryCount(); ++i)
      colourMap->SetEntry(i, ColourMappingTable.entries[static_cast<size_t>(i)], 0);
  // The page count is brought into range before the configuration is applied. Until started_ is
  // set, new values are held without being applied here.
  HoldPageCount();
  if (started_) ApplyConfiguration();
}

void Tandem653Em::HoldPageCount() { NoOfPages = std::clamp(NoOfPages, kFewestPages, kMostPages); }

// ---- module messages ----------------------------------------------------------------

int32_t Tandem653Em::FillTerminalInfo(void* record) {
  auto* info = static_cast<TerminalInfoRecord*>(record);
  if (!info || info->size < sizeof(TerminalInfoRecord)) return TE_OK;
  // A zero in names[0] also switches the store to telnet, so this query can change state.
  if (info->names[0] == 0) store.SetTelnet(true);
  ql::FillTerminalInfo(record, {u"TN6530-8"}, store.WindowHeight(), store.Columns());
  return TE_OK;
}

int32_t Tandem653Em::SetCursorFromKernel(void* record) {
  const auto* request = static_cast<const EmSetCursorRequest*>(record);
  // The request points to a 1-based position: row 5, column 1 becomes 4, 0. If the cursor is
  // already there, nothing moves, and the tab to a field in protect submode is skipped too.
  if (!request || !request->row || !request->column) return TE_OK;
  const int32_t row = *request->row - 1;
  const int32_t column = *request->column - 1;
  if (row == store.CursorRow() && column == store.CursorColumn()) return TE_OK;
  store.MoveCursor(row, column, true);
  if (protectSubmode) store.TabToField(1);
  return TE_OK;
}

int32_t Tandem653Em::SendPromptText(void* record) {
  const auto* text = static_cast<const char16_t*>(record);
  // The record itself is the text and must end in NUL, as its length is measured here.
  if (text) Session().SendRaw(text, std::char_traits<char16_t>::length(text), EmulSession::kSourceAnswer);
  return TE_OK;
}

}  // namespace ql::tandem
