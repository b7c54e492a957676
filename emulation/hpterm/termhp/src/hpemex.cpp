// The emulation object the module creates: start and stop, the host and
// output filters, the keys the frame itself takes, the module messages and
// the family dispatch of ESC & j, k, p, s, v, w and x.
#include "termhp/hpemex.h"

#include "api/emulationmessages.h"
#include "api/kernelmessages.h"
#include "api/screenrecords.h"
#include "emulbase/emulsession.h"
#include "emulbase/sequencecollector.h"
#include "emulbase/terminalinfo.h"
#include "framework/controlchars.h"
#include "framework/kernelerrors.h"
#include "framework/messagehandlers.h"
#include "termhp/hpsequences.h"
#include "text/utf16.h"

namespace ql::termhp {
namespace {

// How the terminal window shows the module's screen: the enhancement
// table's flags (blink, underline, half bright, inverse, hidden) are the
// features it uses.
constexpr DisplayPropertiesRecord kDisplayProperties{
    .valueA = 0, .valueB = 155, .defaultAttribute = {0, 0, 7}, .flag = 1};

constexpr uint32_t kMessageBoxStyle = 513;
constexpr const char16_t* kNoMemoryText =
    u"Insufficient memory available to run emulation. Please exit one or more other applications and restart "
    u"emulation; or choose another emulation.";
constexpr const char16_t* kInitialisingTitle = u"Initializing HP Series Emulation";

// The narrow code page the host reads: a character beyond it goes as "?".
char16_t InHostCodePage(char16_t character) { return character > 0xFF ? u'?' : character; }

// Each message reaches the emulation object of the session that got it.
template <int32_t (HPEmEx::*Member)(void*)>
LRESULT RecordHandler(void* owner, WPARAM, void* record) {
  auto* terminal = dynamic_cast<HPEmEx*>(static_cast<EmulSession*>(owner)->Emulation());
  return terminal ? (terminal->*Member)(record) : TE_UNKNOWN_MSG;
}

LRESULT TypeaheadHandler(void* owner, WPARAM argument, void* record) {
  auto* terminal = dynamic_cast<HPEmEx*>(static_cast<EmulSession*>(owner)->Emulation());
  return terminal ? terminal->Typeahead(argument, record) : TE_UNKNOWN_MSG;
}

constexpr TMessageHandlerEntry kHandlers[] = {
    {kEmMsgTerminalType, &RecordHandler<&HPEmEx::FillTerminalIdentity>},
    {kEmMsgTypeahead, &TypeaheadHandler},
    {kEmMsgCommsName, &RecordHandler<&HPEmEx::CommsName>},
    {kEmMsgKeyboardLocked, &RecordHandler<&HPEmEx::KeyboardLockedState>},
    {0, nullptr},
};

// The handler of each family letter of ESC & (and of the VT modes' ESC &);
// the letters without one are ignored.
struct FamilyHandler {
  char16_t letter;
  void (HPEmEx::*handler)(const HpParameters& parameters);
};
constexpr FamilyHandler kFamilies[] = {
    {u'j', &HPEmEx::OnLabelControl},
    {u'k', &HPEmEx::OnKeyboardSettings},
    {u'p', &HPEmEx::OnDeviceControl},
    {u's', &HPEmEx::OnStraps},
    {u'w', &HPEmEx::OnDisplayControl},
    {u'x', &HPEmEx::OnExtendedStraps},
};
// ESC, "&" and the family letter.
constexpr size_t kFamilyIntroducer = 3;

}  // namespace

// ---- start and stop --------------------------------------------------------------

void HPEmEx::Start() {
  if (!AllocateBuffers(80)) {
    Session().QueryUser(kNoMemoryText, kInitialisingTitle, kMessageBoxStyle);
    Session().KernelMessage(kKernelMsgNoMemory, 1, 0);
    return;
  }
  screen_.SetDisplayProperties(kDisplayProperties);
  Session().SetSequenceMode(kSequenceModeRestart);
  AdjustPrintableCharacters();
  Session().SetUnmatchedSequenceHandler(kDisplayFunctionsSet, &HPEmEx::ShowUnmatched);
  Session().SetUnmatchedSequenceHandler(kKeyNameSet, &HPEmEx::KeyNameUnmatched);
  Session().SetFilterPassTable(&filterPasses_);
  started_ = true;
  ResetRunTimeState();
  SetDisplayWidth(80);
  RegisterMessageHandlers();
  ApplySettings();
}

void HPEmEx::Stop() {
  started_ = false;
  // The next emulation has no label keys under these buttons.
  labelHotspots_.Remove(Session());
  hostTransfer_.Cancel();
  EndRecordMode(false);
  printer_.Close();
  typeAhead_.Free();
  Session().SetFilterPassTable(nullptr);
  memory_.Free();
  transmitBuffer_ = {};
}

void HPEmEx::AdjustPrintableCharacters() {
  // HP mode shows every code from the blank up but DEL (the block
  // terminator's own is made printable by the settings).
  Session().SetPrintableRange(kHpSet, 0x20, 0xFF, 1);
  Session().SetPrintableRange(kHpSet, 0x7F, 0x7F, 0);
  // Display functions show every character but CR and ESC, which start its
  // two sequences.
  Session().SetPrintableRange(kDisplayFunctionsSet, 0, 0xFF, 1);
  Session().SetPrintableRange(kVtSet, 0x80, 0xFF, 1);
  // The printer controller passes everything on but the ESC that may begin
  // its end.
  Session().SetPrintableRange(kPrinterControllerSet, 0, 0xFF, 1);
  Session().SetPrintableRange(kPrinterControllerSet, 0x1B, 0x1B, 0);
  // Record mode keeps everything but LF.
  Session().SetPrintableRange(kRecordSet, 0, 0xFF, 1);
}

void HPEmEx::RegisterMessageHandlers() { Session().MessageHandlers().Add(kHandlers); }

void HPEmEx::SetValueList(std::u16string_view property, std::u16string_view values) {
  charSets_.SetValueList(FindDefinition(property), values);
}

// ---- filters -------------------------------------------------------------------------

int32_t HPEmEx::FilterChar(char16_t character, int32_t) {
  if (!EightBitMode) character &= 0x7F;
  if (character == kNul && Record == 0) return -1;
  // The host's ACK answers nothing here; an ENQ goes on to its handler.
  if (character == kAck) return -1;
  if (vtMode_ != kHpMode) return character;
  if (messageShown_) return -1;
  if (EndsRecordMode(character)) {
    EndRecordMode(true);
    return -1;
  }
  if (character == kDc1 || character == static_cast<char16_t>(HostPromptText)) {
    HostPrompt();
    return -1;
  }
  // Counted here, as it arrives, ahead of the text runs that hold it.
  if (Record != 0) NoteRecorded(character);
  return character;
}

int32_t HPEmEx::TranslateOutChar(char16_t character, int32_t) {
  if (vtMode_ != kHpMode) return character;
  const bool localOnly = Remote == 0 || LineModify != 0 || ModifyAll != 0 || Block != 0;
  if (localOnly || LocalEcho) Session().QueueInputChar(InHostCodePage(character));
  return localOnly ? -1 : character;
}

void HPEmEx::ShiftStateChanged(uint32_t, uint32_t newState, uint32_t changed) {
  if (vtMode_ != kHpMode || (changed & kShiftCapsLock) == 0) return;
  shiftState_ = newState;
  DrawStatusLine();
}

// ---- module messages -------------------------------------------------------------------

int32_t HPEmEx::FillTerminalIdentity(void* record) {
  if (vtMode_ == kVt100Mode) return FillTerminalInfo(record, {u"vt100", u"DEC-VT100"}, kTextRows, screenColumns_);
  if (vtMode_ == kVt52Mode) return FillTerminalInfo(record, {u"vt52", u"DEC-VT52"}, kTextRows, screenColumns_);
  const std::u16string shortName = u"hp" + UserTermID;
  const std::u16string longName = u"HP-" + UserTermID;
  return FillTerminalInfo(record, {shortName, longName}, kTextRows, screenColumns_);
}

int32_t HPEmEx::Typeahead(WPARAM argument, void* record) {
  if (!record) return TE_INVALID_PARAM;
  auto& state = *static_cast<uint8_t*>(record);
  if (argument == 1) SetTypeAhead(state != 0);
  state = TypeAhead ? 1 : 0;
  return TE_OK;
}

int32_t HPEmEx::CommsName(void* record) {
  if (!record) return TE_INVALID_PARAM;
  nsVtLink_ = EqualsNoCase(std::u16string_view(static_cast<const char16_t*>(record)), u"nsvt");
  return TE_OK;
}

int32_t HPEmEx::KeyboardLockedState(void* record) {
  if (!record) return TE_INVALID_PARAM;
  *static_cast<int32_t*>(record) = KeyboardHeld() || messageShown_ ? 1 : 0;
  return TE_OK;
}

// ---- control functions --------------------------------------------------------------------

void HPEmEx::OnFamily(const ControlParameters& parameters) {
  if (parameters.sequence.size() < kFamilyIntroducer) return;
  const char16_t letter = parameters.sequence[kFamilyIntroducer - 1];
  for (const FamilyHandler& family : kFamilies)
    if (family.letter == letter) {
      (this->*family.handler)(ReadHpParameters(parameters.sequence, kFamilyIntroducer));
      return;
    }
}

void HPEmEx::OnDisplayControl(const HpParameters& parameters) {
  bool widthAllowed = false;
  for (const HpParameter& parameter : parameters) {
    if (parameter.Letter() == u'F') {
      widthAllowed = parameter.value == 6;
      if (parameter.value == 12) SetDisplayEnabled(true);
      if (parameter.value == 13) SetDisplayEnabled(false);
    } else if (parameter.Letter() == u'X' && widthAllowed && (parameter.value == 80 || parameter.value == 132)) {
      WidenTo(parameter.value);
    }
  }
}

}  // namespace ql::termhp
