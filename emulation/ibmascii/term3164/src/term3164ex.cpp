// The emulation object the module creates: its start and stop, the hooks
// on the host stream, the characters it sends, the shift keys, and the two
// module messages it answers.
#include "term3164/term3164ex.h"

#include "api/emulationmessages.h"
#include "api/screenrecords.h"
#include "emulbase/emulsession.h"
#include "emulbase/terminalinfo.h"
#include "framework/kernelerrors.h"
#include "framework/messagehandlers.h"
#include "term3164/term3164sequences.h"

namespace ql::term3164 {
namespace {

// How the terminal window shows the module's screen: the colours it renames
// and the attribute bits it names.
constexpr DisplayEntryNameRecord kColourNames[] = {
    {0, 0, nullptr}, {1, 0, nullptr}, {2, 0, nullptr}, {3, 0, u"Turquoise"},
    {4, 0, nullptr}, {5, 0, nullptr}, {6, 0, u"Yellow"}, {15, 0, nullptr},
};
constexpr DisplayExtraAttributeRecord kAttributeNames[] = {
    {0x20, u"Prot", u"Protected"}, {0x80, u"NonDisp", u"Non Display"}, {0x04, u"HiLight", u"Highlight"},
    {0x01, u"Blink", u"Blink"},    {0x02, u"UndLine", u"Underline"},   {0x10, u"Reverse", u"Reverse"},
};
// The union of the named bits.
constexpr int32_t kAttributeMask = 0xB7;

// The shift-state bits of a key press.
constexpr uint32_t kShiftKey = 0x01;
constexpr uint32_t kCtrlKey = 0x02;
constexpr uint32_t kAltKey = 0x04;
constexpr uint32_t kCapsLockKey = 0x08;

// Each message reaches the emulation object of the session that got it.
template <int32_t (Term3164Ex::*Member)(void*)>
LRESULT Handler(void* owner, WPARAM, void* record) {
  auto* terminal = dynamic_cast<Term3164Ex*>(static_cast<EmulSession*>(owner)->Emulation());
  return terminal ? (terminal->*Member)(record) : TE_UNKNOWN_MSG;
}

constexpr TMessageHandlerEntry kHandlers[] = {
    {kEmMsgTerminalType, &Handler<&Term3164Ex::TerminalIdentity>},
    {kEmMsgSetCursor, &Handler<&Term3164Ex::PlaceCursorForOperator>},
    {0, nullptr},
};

}  // namespace

Term3164Ex::Term3164Ex(EmulSession& session) : Term3164(session) {}

Term3164Ex::~Term3164Ex() = default;

void Term3164Ex::Start() {
  defaultAttribute_ = CellAttr{0, 0, 2};
  statusTextAttribute_ = defaultAttribute_;
  displayProperties_ = DisplayPropertiesRecord{
      .valueA = 1,
      .valueB = kAttributeMask,
      .colourTable = kColourNames,
      .colourCount = static_cast<int32_t>(std::size(kColourNames)),
      .featureTable = kAttributeNames,
      .featureCount = static_cast<int32_t>(std::size(kAttributeNames)),
      .defaultAttribute = defaultAttribute_,
      .flag = 1,
  };
  screen_.SetDisplayProperties(displayProperties_);
  started_ = true;
  session_.SetFilterPassTable(&filterPasses_);
  ApplySettings();
  SelectHostContext();
  RegisterMessageHandlers();
}

void Term3164Ex::Stop() {
  DropTransmissions();
  printer_.Close();
  session_.SetFilterPassTable(nullptr);
  started_ = false;
  scratchChars_ = {};
  scratchAttrs_ = {};
}

void Term3164Ex::RegisterMessageHandlers() { session_.MessageHandlers().Add(kHandlers); }

// ---- the host stream ---------------------------------------------------------------

int32_t Term3164Ex::FilterChar(char16_t character, int32_t) {
  if (!operatorContext_) {
    SelectHostContext();
    if (requestedTable_ != currentTable_) {
      currentTable_ = requestedTable_;
      session_.SelectSequenceTable(currentTable_);
      session_.SetSequenceMode(currentTable_ == kMainTable ? kSequenceModeShowCharacter : kSequenceModeShowSequence);
    }
  }
  RefreshFilterPasses();
  if (traceMode_ && !operatorContext_ && (Trace == kTraceBoth || Trace == kTraceReceived)) TracePrint(character);
  if (character == u'\0' && nulAsSpace_ && !transparentMode_) return u' ';
  return character;
}

void Term3164Ex::WriteText(const char16_t* text, int32_t count) {
  if (currentTable_ == kStatusTextTable) {
    WriteStatusText(text, count);
  } else if (currentTable_ == kPrintPassThroughTable || currentTable_ == kLocalTable) {
    // Text passed through is printed, not shown; in LOCAL it is printed
    // while a pass-through is open and dropped otherwise.
    if (printDepth_ > 0) PrintThrough({text, static_cast<size_t>(count)});
  } else {
    WriteHostText(text, count);
  }
  // The last of a key's characters ends its local execution.
  if (operatorContext_ && LocalInputExhausted()) FinishLocalInput();
}

void Term3164Ex::EndOfHostData() {
  if (LocalInputExhausted()) FinishLocalInput();
  PutDisplayCursor();
  PaintStatusRow();
}

int32_t Term3164Ex::TranslateOutChar(char16_t character, int32_t) {
  if (pendingKeyReset_ >= 0) {
    // One digit is raised or lowered: the key sends its digit again.
    session_.RemoveKeyString(pendingKeyReset_);
    pendingKeyReset_ = -1;
    if (superscript_ || subscript_) {
      superscript_ = subscript_ = false;
      ClearStatus(kFieldCheckColumn, kFieldCheckLastColumn);
    }
  }
  if (traceMode_ && (Trace == kTraceSent || Trace == kTraceBoth)) TracePrint(character);
  if (hostBusy_) {
    session_.Beep();
    return -1;
  }
  return character;
}

void Term3164Ex::ShiftStateChanged(uint32_t, uint32_t newState, uint32_t changed) {
  ClearStatus(kShiftColumn, kShiftLastColumn);
  const uint32_t pressed = newState & changed;
  if (pressed & kAltKey)
    WriteStatus(kShiftColumn, u"ALT");
  else if (pressed & kCtrlKey)
    WriteStatus(kShiftColumn, u"CONTROL");
  else if (pressed & kShiftKey)
    WriteStatus(kShiftColumn, u"SHIFT");
  else if (pressed & kCapsLockKey)
    WriteStatus(kShiftColumn, u"CAP LOCK");
}

// ---- module messages -------------------------------------------------------------------

int32_t Term3164Ex::TerminalIdentity(void* record) {
  const Partition& host = PartitionAt(hostPartition_);
  return FillTerminalInfo(record, {u"IBM-3164", u"term3164"}, host.pageRows, host.pageColumns);
}

int32_t Term3164Ex::PlaceCursorForOperator(void* record) {
  const auto* request = static_cast<const EmSetCursorRequest*>(record);
  if (!request || !request->row || !request->column) return TE_OK;
  if (OperatingMode != kBlockMode || hostBusy_ || errorShown_ || keyboardLocked_ || mdtLockPending_) return TE_OK;
  SelectOperatorContext();
  MoveCursor(*request->row - 1, *request->column - 1, true);
  // Host data that follows is the host's again.
  SelectHostContext();
  return TE_OK;
}

}  // namespace ql::term3164
