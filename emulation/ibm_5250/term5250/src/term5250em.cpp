// The emulation object's lifecycle: construction with the initial state,
// the reset and clear slots, the settings slots around the configuration
// file and the memory-error report.
#include "term5250/term5250em.h"

#include "api/kernelmessages.h"
#include "api/records.h"
#include "emulbase/emulsession.h"
#include "platform/keyboardlayout.h"
#include "term5250/term5250charmaps.h"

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

}  // namespace

Term5250Em::Term5250Em(EmulSession& session)
    : EmulWrapperBase(session), TTerm5250Properties(this, nullptr), model_(&ModelOfValue(settings5250_.Model)) {
  SetEventSink(this);
  session.PropertySets().Add(this);
  const auto language = static_cast<WORD>(reinterpret_cast<uintptr_t>(GetKeyboardLayout(0)) & 0xFFFF);
  keyboardLanguage_ = InputMethodOfLanguage(language);
}

Term5250Em::~Term5250Em() = default;

void Term5250Em::Reset(uint64_t, uint64_t, uint64_t) { ApplySettings(); }

void Term5250Em::ClearScreen(uint64_t, uint64_t, uint64_t) {
  if (!DisplayMode()) return;
  const TKernelInterface& kernel = Session().Kernel();
  kernel.Call(kernel.ExpScrSetTextMode, 0, uint64_t{0}, rows_ + 1, columns_);
}

void Term5250Em::Notify(int32_t) {}

void Term5250Em::SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) {
  Reset(value1, value2, value3);
  changed_ = false;
}

void Term5250Em::Load(const char16_t*) {}

void Term5250Em::AfterLoad(const char16_t* configFile, uint64_t) {
  SetDefaults(0, 0, 0);
  const std::u16string_view file = configFile ? std::u16string_view(configFile) : std::u16string_view();
  LoadNotify(file, -1);
  Session().SetCharMapSet(settings5250_.LanguageName);
  if (!file.empty()) {
    Session().LoadCharMaps(kSection, CharMaps(), configFile, Session().CharMapSet().c_str());
  }
  loaded_ = true;
  if (settings5250_.TN5250Log &&
      Session().QueryUser(u"Do you still require TN5250 logging?", u"TERM5250 Emulation", kAskYesNo) != kAnswerYes) {
    settings5250_.TN5250Log = false;
  }
  ApplySettings();
  changed_ = false;
}

void Term5250Em::Save(const char16_t* configFile) {
  changed_ = false;
  SaveNotify(configFile ? std::u16string_view(configFile) : std::u16string_view(), -1);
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
  ApplySettings();
  if (DisplayMode()) {
    const TKernelInterface& kernel = Session().Kernel();
    kernel.Call(kernel.ExpScrSetTextMode, 0, uint64_t{0}, Rows() + 1, Columns());
  }
  Session().KernelMessage(kKernelMsgRepaintWindow, 1, 0);
}

}  // namespace ql::ibm5250
