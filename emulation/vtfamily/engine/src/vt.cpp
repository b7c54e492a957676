// The engine object: construction from the profile, start and stop, and the
// lifecycle operations the base calls.
#include "vtengine/vt.h"

#include <algorithm>
#include <new>

#include "api/emulationmessages.h"
#include "api/kernelmessages.h"
#include "api/screenrecords.h"
#include "emulbase/charmap.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "kernelbinding/kernelinterface.h"
#include "text/utf16.h"
#include "vtengine/vtsequences.h"

namespace ql {

namespace {

// Ties the session's lifecycle to the emulation state: the constructor builds per-session tables
// from the profile, starting reserves memory and hard-resets, and loading a configuration reads
// language and character maps before the properties are applied. Property values pass through a
// pair of hooks that copy between the public settings and the engine's own live copies, both when
// settings are read and after they are set. The started flag guards work that needs a running
// screen, so a failed start leaves the later operations doing little or nothing.
constexpr char16_t kNoMemoryText[] =
    u"Not enough memory available to run emulation. Please exit one or more other applications and restart "
    u"emulation; or choose another emulation.";
constexpr uint32_t kLanguageUnits = 200;

}  // namespace

VT::VT(EmulSession& session, const ql::vt::VtProfile& profile)
    : EmulWrapperBase(session),
      TVTProperties(profile.properties),
      profile_(profile),
      kernel_(session.Kernel()),
      screen_(kernel_),
      userKeys_(profile.udkSelectors) {
  SetEventSink(this);
  session.PropertySets().Add(this);
  for (const ql::vt::VtCharMapSource& source : profile.charMaps) {
    // The objects in maps_ own the character maps; mapPointers_ lists the same maps in the
    // profile's order for LoadCharMaps, so the two must grow together and a map must not be freed
    // while its pointer is listed.
    maps_.push_back(std::make_unique<TEmCharMap>(source.name, source.defaults, source.first));
    mapPointers_.push_back(maps_.back().get());
  }
  keyStrings_.assign(profile.keyStrings.begin(), profile.keyStrings.end());
  // Starts as the identity: code 65 translates to 65.
  for (size_t c = 0; c < translation_.size(); ++c) translation_[c] = static_cast<char16_t>(c);
}

VT::~VT() = default;

// The protection marks are reserved for the largest screen up front, the one step here whose
// failure is handled: it tells the user and the kernel and returns with started_ still false.
// HardReset runs before started_ is set, so it must not rely on that flag.
void VT::Start() {
  try {
    protection_.Reserve(size_t{ql::kMaxScreenRows} * ql::kMaxScreenCols);
  } catch (const std::bad_alloc&) {
    Session().QueryUser(kNoMemoryText, profile_.emulationName, 0);
    Session().KernelMessage(kKernelMsgNoMemory, 1, 0);
    return;
  }
  screen_.ReadCursorDetails(cursorDetails_);
  screenProperties_.valueB = profile_.screenPropertiesCode;
  screen_.SetDisplayProperties(screenProperties_);
  HardReset();
  Session().SetSequenceMode(kSequenceModeControlsAct);
  for (int32_t table : {ql::vt::kAnsiTable, ql::vt::kVt52Table, ql::vt::kPrinterTable}) {
    Session().SetPrintableRange(table, 32, 127, 1);
    Session().SetPrintableRange(table, 0, 31, 0);
    Session().SetPrintableRange(table, 128, 160, 0);
    Session().SetPrintableRange(table, 161, 255, 1);
    // Must follow the 0 to 31 call, which has just made code 26 unprintable along with the other
    // controls; in the reverse order 26 would lose its printable mark.
    Session().SetPrintableRange(table, 26, 26, 1);
  }
  started_ = true;
  RefreshTextPath();
  RefreshCharacterFilter();
  Session().SetFilterPassTable(&filterPasses_);
  SyncCursor();
}

void VT::Stop() {
  Session().SetFilterPassTable(nullptr);
  protection_.Release();
  started_ = false;
  RefreshTextPath();
}

// The printer and soft resets always happen; the cursor details and the screen are put back only
// with ResetClear on.
void VT::Reset(uint64_t, uint64_t, uint64_t) {
  ResetPrinter();
  SoftReset();
  if (!ResetClear) return;
  screen_.SetCursorDetails(cursorDetails_);
  ClearScreen(0, 0, 0);
  SyncCursor();
}

void VT::ClearScreen(uint64_t, uint64_t, uint64_t) {
  if (!started_) return;
  const bool withStatusLine = profile_.features.statusLine && StatusType != kStatusNone;
  Erase(0, 0, rows_ - 1, columns_ - 1, ClearAttribute(), false);
  // Screen rows run from 0 to rows_ - 1, so the status line is row rows_: row 24 on a 24-row
  // screen. Erase stops above it, hence the separate clear, after which an indicator line has to
  // be drawn again.
  if (withStatusLine) {
    screen_.ClearRows(rows_, rows_, ClearAttribute());
  }
  if (profile_.features.statusLine && StatusType == kStatusIndicator) DrawIndicatorLine();
  AddressCursor(0, 0);
  SyncCursor();
}

// A closed connection ends the printer controller.
void VT::Notify(int32_t type) {
  if (type != 2 || !printerController_) return;
  Session().SelectSequenceTable(ql::vt::kAnsiTable);
  printerController_ = false;
  Session().SetSequenceMode(kSequenceModeControlsAct);
  ResetPrinter();
}

void VT::SetDefaults(uint64_t, uint64_t, uint64_t) {
  configured_ = {};
  if (started_) HardReset();
  changed_ = false;
  SyncCursor();
}

void VT::Load(const char16_t*) {}

// Before a start only the file name is kept. Otherwise the language must be known before the maps
// are loaded, and the maps before the default character sets are chosen.
void VT::AfterLoad(const char16_t* configFile, uint64_t) {
  configFile_ = ql::View(configFile);
  if (!started_) return;
  screen_.ReadCursorDetails(cursorDetails_);
  defaultAttribute_ = KernelDefaultAttribute();
  attribute_ = defaultAttribute_;
  TakeSnapshot();
  std::u16string language(kLanguageUnits, u'\0');
  const int32_t read = Session().ReadProfileString(ModuleName(), u"LanguageName", u"", language.data(), kLanguageUnits,
                                                   configFile_.c_str());
  // The buffer is cut to the length read, a negative result counting as 0 and one above 200 as
  // 200; an empty name then falls back to English.
  language.resize(static_cast<size_t>(std::clamp<int32_t>(read, 0, kLanguageUnits)));
  nationalLanguage_ = language.empty() ? u"English" : language;
  const std::u16string charMapFile = Session().CharMapFilePath();
  // The set the maps come from is the one the host's reload (8438) reads
  // again after the configuration changed a map.
  Session().SetCharMapSet(nationalLanguage_);
  if (!charMapFile.empty())
    Session().LoadCharMaps(ModuleName(), mapPointers_, charMapFile.c_str(), nationalLanguage_.c_str());
  // The group's notifications hand the values over and apply them.
  LoadNotify(configFile_, -1);
  SetDefaultCharsets();
  ApplyProperties(true);
  // The configured strings of Backspace, Tilda and Left Quote, whether or
  // not the load changed them.
  ApplyModeKeyStrings();
  // Has to come after LoadNotify, since GroupAfterSet sets changed_ and a configuration just
  // loaded would otherwise count as modified.
  changed_ = false;
  SyncCursor();
}

// The run-time modes the host may have set are saved as configured.
void VT::Save(const char16_t* configFile) {
  // While this is set GroupAfterSet returns at once, so the values swapped in for the file are not
  // taken as new settings. If the host turned Insert on and the configuration has it off, off is
  // what SaveNotify finds, and on is restored afterwards.
  saving_ = true;
  const ConfiguredModes live{KeyboardLocked, LocalEcho, Insert, NewLine};
  KeyboardLocked = configured_.keyboardLocked;
  LocalEcho = configured_.localEcho;
  Insert = configured_.insert;
  NewLine = configured_.newLine;
  SaveNotify(ql::View(configFile), -1);
  KeyboardLocked = live.keyboardLocked;
  LocalEcho = live.localEcho;
  Insert = live.insert;
  NewLine = live.newLine;
  saving_ = false;
  // Reset restores these details when ResetClear is on, so from here it returns to the cursor as
  // it was at this save.
  screen_.ReadCursorDetails(cursorDetails_);
  changed_ = false;
}

// The mirror of GroupAfterSet: the live copies go back into the property members before these are
// read. A setting kept in both places needs a line in each method.
void VT::GroupBeforeGet() {
  TakeSnapshot();
  Autowrap = autowrap_;
  CustomDApar1 = customDaPar1_;
  CustomDAres1 = customDaRes1_;
  CustomDApar2 = customDaPar2_;
  CustomDAres2 = customDaRes2_;
  Answerback = answerbackSource_;
  DAResponseStr = daAnswer_;
}

void VT::GroupAfterSet() {
  if (saving_) return;
  autowrap_ = Autowrap;
  // A size of an old configuration is taken once.
  const int32_t oldColumns = TVTProperties::Columns;
  if (!v4cfg && Lines != 0 && oldColumns != 0) {
    custom_lines = std::clamp(Lines, kMinLines, kMaxOldLines);
    custom_cols = std::clamp(oldColumns, kMinOldColumns, kMaxOldColumns);
    // Compares the sizes before clamping: an old 24 by 80 leaves CustomMode off, any other size
    // turns it on. With v4cfg set below, a second pass skips this conversion.
    CustomMode = !(Lines == 24 && oldColumns == 80);
    num_lines = 24;
    num_cols = 80;
  }
  v4cfg = true;
  customDaPar1_ = CustomDApar1;
  customDaRes1_ = CustomDAres1;
  customDaPar2_ = CustomDApar2;
  customDaRes2_ = CustomDAres2;
  daAnswer_ = DAResponseStr.substr(0, kDaAnswerUnits);
  // Without the feature the engine's own text stays, and GroupBeforeGet later overwrites an edited
  // Answerback with it.
  if (profile_.features.answerbackFromProperties) answerbackSource_ = Answerback;
  configured_ = {KeyboardLocked, LocalEcho, Insert, NewLine};
  changed_ = true;
  if (started_) {
    ApplyProperties(true);
    SyncCursor();
  }
}

int32_t VT::Message(uint32_t id, WPARAM argument, void* record) {
  if (id == kEmMsgTerminalType) return AnswerTerminalType(record);
  if (id == kEmMsgDefaultAttribute) {
    CellAttr attribute{};
    // Both attributes keep their old values unless the kernel answers 0.
    if (Session().KernelMessage(kKernelMsgDefaultAttribute, 0, reinterpret_cast<LPARAM>(&attribute)) == 0)
      defaultAttribute_ = attribute_ = attribute;
    return TE_OK;
  }
  if (id == kEmMsgTypedCharacter) {
    SendTypedWideCharacter(static_cast<char16_t>(argument));
    return TE_OK;
  }
  // Unknown messages, a null record and a session not started end here; a size that is applied
  // gives the same 500, so the result does not tell them apart.
  if (id != kEmMsgCustomSize || !record || !started_) return 500;
  const auto* size = static_cast<const CustomSizeRecord*>(record);
  // The mode and clamped size are stored first because Resize is passed no dimensions.
  CustomMode = true;
  custom_lines = std::clamp(size->lines, kMinLines, kMaxLines);
  custom_cols = std::clamp(size->columns, kMinColumns, kMaxColumns);
  Resize(false);
  SyncCursor();
  return 500;
}

void VT::SetValueList(std::u16string_view property, std::u16string_view values) {
  TPropertyDef* definition = FindDefinition(property);
  if (!definition) return;
  std::u16string& list = definition->kind == kPropCharSetList ? charMapList_ : languageList_;
  list = values;
  // The definition holds a bare pointer into the member string, so it is renewed after each
  // assignment, which may move the text.
  definition->strings = list.c_str();
}

// Names must match exactly; the map stays owned by maps_, and an unknown name gives null.
const TEmCharMap* VT::FindMap(std::u16string_view name) const {
  for (const auto& map : maps_)
    if (map->Name() == name) return map.get();
  return nullptr;
}

bool VT::KeyTableEnabled(int32_t table) const {
  // The test for a negative number comes before the cast, which would turn -1, the mark of an
  // absent table, into a huge index.
  return table >= 0 && static_cast<size_t>(table) < keyStrings_.size() && keyStrings_[table].enabled != 0;
}

}  // namespace ql
