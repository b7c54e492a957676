// The emulation object's lifecycle: construction with the initial state,
// the settings taking effect, the terminal description for the comms
// module, Notify, the Reset and Attention keys and the module messages this
// object answers itself.
#include <algorithm>
#include <cstring>

#include "api/commsmessages.h"
#include "api/displaymessages.h"
#include "api/kernelmessages.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "ibm3270/codepagerecords.h"
#include "platform/keyboardlayout.h"
#include "term3270/em3270.h"
#include "term3270/term3270module.h"

namespace ql::ibm3270 {

namespace {

// Input-method types of the keyboard languages with double-byte input.
int32_t InputMethodOfLanguage(WORD language) {
  // The whole identifier must match, so another variant of the same language, such as 0x0C04,
  // gives 0: no double-byte input.
  switch (language) {
    case 0x0404: return 1;
    case 0x0411: return 2;
    case 0x0412: return 3;
    case 0x0804: return 4;
    default: return 0;
  }
}

}  // namespace


// Starts in the waiting state with no AID pending and a blank status line. The settings do not
// take effect here but in ApplyProperties.
Em3270::Em3270(EmulSession& session) : Engine(session, DisplayEngineProfile()) {
  statusBuffer_.fill(u' ');
  ColourSettings& colours = Colours();
  colours.defaultAttribute = baseAttr_;
  colours.fieldAttributeCell = baseAttr_;
  colours.baseColours = kDisplayBaseColours;
  colours.normalClassColour = kDisplayNormalClassColour;
  colours.intensifiedClassColour = kDisplayIntensifiedClassColour;
  colours.detectableClassColour = kDisplayDetectableClassColour;
  SetStatusCode(kStatusWaiting);
  SetAid(kAidNone);
  Session().KernelMessage(kDispMsgInsertMode, 0, 0);
  // The low word of the layout handle is the language identifier, here that of the calling thread.
  const auto language = static_cast<WORD>(reinterpret_cast<uintptr_t>(GetKeyboardLayout(0)) & 0xFFFF);
  inputMethodType_ = InputMethodOfLanguage(language);
  dbcsKeyboard_ = inputMethodType_ != 0;
}

Em3270::~Em3270() = default;

// Corrects the settings, copies them to the engine, and then rebuilds what depends on them: code
// tables, screen size, type-ahead and word wrap. The redraw comes last, so it shows the finished
// state.
void Em3270::ApplyProperties() {
  Term3270Settings& s = settings3270_;
  // Code pages 0 and 950 fall back to 37. The correction is written into the settings, so later
  // readers see it too.
  if (s.DBCSPrimaryCodePage == 0 || s.DBCSPrimaryCodePage == 950) s.DBCSPrimaryCodePage = 37;
  if (s.DBCSAltCodePage == 0 || s.DBCSAltCodePage == 950) s.DBCSAltCodePage = 37;
  s.DBCSCodePage = s.DBCSPrimaryCodePage;
  const auto models = DisplayModels();
  // The result indexes the model table below, so it is kept in range: -1 becomes 0, and a number
  // past the end becomes the last model.
  const int32_t model = std::clamp<int32_t>(s.Personality, 0, static_cast<int32_t>(models.size()) - 1);
  EngineSettings& engine = Settings();
  engine.modelNumber = model;
  engine.fujitsuOrderSet = s.Fuj_mode;
  engine.useNumeric = s.UseNumeric;
  engine.dottedInputFields = s.Dot;
  engine.doubleByteEnabled = s.DBCSEnabled;
  engine.inputModeFollowsScreen = s.DBCSInputModeFollowsScreen;
  engine.primaryCodePage = s.DBCSPrimaryCodePage;
  engine.dataStreamTrace = s.DoDebug;
  engine.fdsMode = model >= kFirstFujitsuModel && s.Fuj_mode == 2 && !s.ExtendedDataStream;
  engine.screenSizeSwitching = s.ScreenSizeSwitching;
  engine.extendedAttributes = s.ExtendedAttributes;
  engine.insertModePersist = s.InsertModePersist;
  // The code page has to be current before the tables are built.
  SetCurrentCodePage(s.DBCSPrimaryCodePage);
  BuildCodePageTables();
  const bool japanese = IsJapaneseCodePage(s.DBCSCodePage) && s.MapBackslashToYen;
  const TKernelInterface& kernel = Session().Kernel();
  kernel.Call(kernel.ExpPropSetValueW, 190, u"JapaneseFontMapping", uint32_t{2},
              static_cast<const void*>(japanese ? u"true" : u"false"));
  // The size is applied only when the model changes, so changing another setting does not set it
  // again.
  if (model != appliedModel_) {
    appliedModel_ = model;
    ApplyModelSize(models[model].rows, models[model].columns, HasAlternateSize(model));
  }
  if (s.TypeAhead) {
    // Holds at least one entry, even for a size of 0 or less. Keys queued earlier are lost.
    typeAhead_.assign(static_cast<size_t>(std::max(s.TypeAheadSize, 1)), {});
  } else {
    typeAhead_.clear();
    typeAhead_.shrink_to_fit();
  }
  // Has to follow the resize, as positions from the old queue may lie outside the new one.
  ResetTypeAhead();
  wordWrapActive_ = s.WordWrap && s.WordWrapEnabled && !s.DBCSEnabled;
  statusRedraw_ = true;
  RefreshDisplay(true);
}

void Em3270::SetDefaults(uint64_t, uint64_t, uint64_t) {
  settings3270_ = Term3270Settings{};
  ApplyProperties();
}

void Em3270::Load(const char16_t*) {}

// Character maps are loaded only when a configuration file is named; the settings are applied
// either way.
void Em3270::AfterLoad(const char16_t* configFile, uint64_t) {
  ApplyProperties();
  if (configFile && *configFile) Session().LoadCharMaps(u"TERM3270", CharMaps(), configFile, Session().CharMapSet().c_str());
}

void Em3270::Save(const char16_t*) {}

// The id decides which record type the untyped pointer is cast to, so sender and handler must
// agree on it.
int32_t Em3270::Message(uint32_t id, WPARAM argument, void* record) {
  switch (id) {
    case kEmMsgTerminalType: return DescribeTerminal(static_cast<TerminalInfoRecord*>(record));
    case kEmMsgKernelCodeTables: return GetKernelCodeTables(static_cast<KernelCodeTablesRecord*>(record));
    case kEmMsgHostCharacter: return HostCharacterMessage(argument, static_cast<uint16_t*>(record));
    case kEmMsgFieldAtPosition: return FieldAtPosition(static_cast<FieldAtPositionRecord*>(record));
    case kEmMsg3270Printer: return PrinterAssociation(static_cast<Printer3270Record*>(record));
    case kEmMsgCellAttribute: return CellAttributeAt(static_cast<CellAttributeRecord*>(record));
    case kEmMsgWriteText: return WriteTextMessage(static_cast<const EmulationDataRecord*>(record));
    default: return TE_UNKNOWN_MSG;
  }
}

// Fills in only what the caller left at zero, so values already given are kept. A record that is
// too small gets none of them, yet the answer is still TE_OK.
int32_t Em3270::DescribeTerminal(TerminalInfoRecord* record) {
  if (!record) return TE_INVALID_PARAM;
  if (record->size >= sizeof(TerminalInfoRecord)) {
    if (record->names[0] == 0) {
      const std::u16string_view name = TerminalTypeName(Settings().modelNumber);
      // Two places are kept for the double null that ends the list of names; a longer name is cut.
      const size_t length = std::min(name.size(), std::size(record->names) - 2);
      std::copy_n(name.data(), length, record->names);
      record->names[length] = 0;
      record->names[length + 1] = 0;
    }
    if (record->rows == 0) {
      record->rows = ScreenRows();
      record->columns = ScreenColumns();
    }
    if (record->kind == 0) record->kind = 2;
  }
  // A larger record is told the size known here; a smaller one keeps its own.
  record->size = std::min<uint16_t>(record->size, sizeof(TerminalInfoRecord));
  return TE_OK;
}

void Em3270::Notify(int32_t type) {
  // Only the event for data sent matters: the output has left, so it no longer counts as queued.
  if (type != 3) return;
  WriteTrace("QLNotify () entered with event NE_COMMDATASENT\n");
  ClearOutputQueued();
}

bool Em3270::ResetKey() {
  ResetReceiveState();
  ResetTypeAhead();
  return true;
}

// Receive state and typed-ahead keys are cleared before the comms module hears of the attention.
bool Em3270::AttentionKey() {
  ResetKey();
  CommsMessage(kCmMsgAttention, 0, 0);
  return true;
}

}  // namespace ql::ibm3270
