// The emulation object's lifecycle: construction with the initial state,
// the reset and clear slots, the settings slots around the configuration
// file and the memory-error report.
#include "term5250/term5250em.h"

#include <iterator>

#include "api/kernelmessages.h"
#include "api/records.h"
#include "api/screenrecords.h"
#include "emulbase/emulsession.h"
#include "framework/inicache.h"
#include "platform/keyboardlayout.h"
#include "term5250/term5250charmaps.h"
#include "term5250/term5250keys.h"

namespace ql::ibm5250 {

namespace {

// Input-method types of the keyboard languages with double-byte input.
int32_t InputMethodOfLanguage(WORD language) {
  switch (language) {
    case 0x0404: return 1;
    case 0x0411: return 2;
    case 0x0412: return 3;
    case 0x0804: return 4;
    default: return 0;
  }
}

constexpr uint32_t kAskYesNo = 0x30C;

// The names of the colours the screen uses, by colour index.
constexpr DisplayEntryNameRecord kColourNames[] = {
    {0, 0, u"Black"}, {1, 0, u"Blue"},      {2, 0, u"Green"}, {5, 0, u"Pink"},
    {4, 0, u"Red"},   {3, 0, u"Turquoise"}, {7, 0, u"White"}, {6, 0, u"Yellow"},
};

constexpr DisplayPropertiesRecord kDisplayProperties{
    .valueA = 1,
    .valueB = 151,
    .colourTable = kColourNames,
    .colourCount = static_cast<int32_t>(std::size(kColourNames)),
    .defaultAttribute = {0, 0, 7},
    .flag = 1,
};

}  // namespace

Term5250Em::Term5250Em(EmulSession& session)
    : EmulWrapperBase(session),
      TTerm5250Properties(this, nullptr),
      screen_(session.Kernel()),
      model_(&ModelOfValue(settings5250_.Model)),
      services_(session, this),
      printEngine_(&session) {
  SetEventSink(this);
  LoadPrintEngine();
  session.PropertySets().Add(this);
  const auto language = static_cast<WORD>(reinterpret_cast<uintptr_t>(GetKeyboardLayout(0)) & 0xFFFF);
  keyboardLanguage_ = InputMethodOfLanguage(language);
}

Term5250Em::~Term5250Em() { ClosePrintEngine(); }

void Term5250Em::Reset(uint64_t, uint64_t, uint64_t) {
  ApplySettings();
  ResetPerformed();
  ResetPrintEngine();
  if (DisplayMode()) RestoreCursorDetails();
}

void Term5250Em::RestoreCursorDetails() {
  if (!cursorDetails_) return;
  CursorDetailsRecord details = *cursorDetails_;
  // A printer session shows its status panel without a cursor.
  if (!DisplayMode()) details.visible = 0;
  screen_.SetCursorDetails(details);
}

void Term5250Em::ClearScreen(uint64_t, uint64_t, uint64_t) {
  if (!DisplayMode()) return;
  table_.ClearTable();
  screen_.MoveCursor(0, 1);
  cursorRow_ = 0;
  cursorColumn_ = 1;
  screen_.ClearRows(0, rows_ - 1, kClearAttribute);
  UpdateStatusRow(kStatusFull);
}

void Term5250Em::SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) {
  Reset(value1, value2, value3);
  changed_ = false;
}

void Term5250Em::Load(const char16_t*) {}

void Term5250Em::AfterLoad(const char16_t* configFile, uint64_t) {
  CursorDetailsRecord details{};
  screen_.ReadCursorDetails(details);
  cursorDetails_ = details;
  SetDefaults(0, 0, 0);
  const std::u16string_view file = configFile ? std::u16string_view(configFile) : std::u16string_view();
  LoadNotify(file, -1);
  Session().SetCharMapSet(settings5250_.LanguageName);
  if (!file.empty()) {
    Session().LoadCharMaps(kSection, CharMaps(), configFile, Session().CharMapSet().c_str());
  }
  // A printer session hides the cursor; what is kept is the visible one.
  if (!DisplayMode()) cursorDetails_->visible = 1;
  if (settings5250_.TN5250Log &&
      Session().QueryUser(u"Do you still require TN5250 logging?", u"TERM5250 Emulation", kAskYesNo) != kAnswerYes) {
    settings5250_.TN5250Log = false;
  }
  ApplySettings();
  changed_ = false;
}

void Term5250Em::Save(const char16_t* configFile) {
  changed_ = false;
  CursorDetailsRecord details{};
  screen_.ReadCursorDetails(details);
  if (!DisplayMode()) details.visible = 1;
  cursorDetails_ = details;
  SaveNotify(configFile ? std::u16string_view(configFile) : std::u16string_view(), -1);
  SavePrintSettings(configFile);
  if (configFile) IniCacheFlush(configFile);
}

bool Term5250Em::AllocateRecordBuffers() {
  const int32_t used = buffers_.Allocate(settings5250_.MaxPacketSize);
  if (used == 0) {
    LogAppend("\n < OUT OF MEMORY buffer allocation!! > \n");
    ReportMemoryError(kMemoryErrorText, kMemoryErrorTitle);
    return false;
  }
  settings5250_.MaxPacketSize = used;
  return true;
}

void Term5250Em::ReportMemoryError(const char16_t* text, const char16_t* title) {
  Session().QueryUser(text, title, 0x201);
  Session().KernelMessage(kKernelMsgNoMemory, 1, 0);
}

Term5250EmEx::Term5250EmEx(EmulSession& session)
    : Term5250Em(session),
      standard_(u"Standard character set", StandardCharacterSet(), 0),
      asciiToEbcdic_(u"ASCII to EBCDIC", AsciiToEbcdic(), 0),
      ebcdicToAscii_(u"EBCDIC to ASCII", EbcdicToAscii(), 0),
      mapPointers_{&standard_, &asciiToEbcdic_, &ebcdicToAscii_} {}

Term5250EmEx::~Term5250EmEx() = default;

void Term5250EmEx::Start() {
  RegisterMessageHandlers();
  Screen().SetDisplayProperties(kDisplayProperties);
  if (Buffers().Kilobytes() != 0 || AllocateRecordBuffers()) {
    ApplySettings();
    if (DisplayMode()) Screen().SetTextMode(Rows() + 1, Columns());
    ResetPerformed();
  }
  Session().KernelMessage(kKernelMsgRepaintWindow, 1, 0);
}

void Term5250EmEx::Stop() {
  // The engine goes with the session: an open job is finished now, and a
  // later session never finds this one's engine.
  ClosePrintEngine();
  FreeRecordBuffers();
}

bool Term5250EmEx::FilterKey(PcKeyEvent& event, int32_t emulationKey) {
  if (emulationKey == kKeyCharacterMapTest) {
    if (Settings5250().DoDebug) CharacterMapTest();
    return true;
  }
  if (!DisplayMode()) return PrintEngineKey(event, event.pcKey);
  const bool consumed = TakeKey(emulationKey, emulationKey != 0 ? 0 : event.character);
  if (consumed) DropPasteSnapshot();
  return consumed;
}

}  // namespace ql::ibm5250
