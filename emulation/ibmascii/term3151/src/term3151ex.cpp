// The emulation object the module creates: its start and stop, the hooks
// on the host stream, the characters it sends, the shift keys, and the two
// module messages it answers.
#include "term3151/term3151ex.h"

#include <algorithm>

#include "api/emulationmessages.h"
#include "api/eventflags.h"
#include "api/kernelmessages.h"
#include "emulbase/emulsession.h"
#include "emulbase/sequencecollector.h"
#include "emulbase/terminalinfo.h"
#include "framework/kernelerrors.h"
#include "framework/messagehandlers.h"

namespace ql::term3151 {
namespace {

// The display: mode 0, the attribute bits the module uses, white on black.
constexpr int32_t kFeatureMask = 151;
constexpr DisplayPropertiesRecord kDisplayProperties{
    .valueA = 0,
    .valueB = kFeatureMask,
    .defaultAttribute = CellAttr{0, 0, 7},
    .flag = 1,
};

constexpr char16_t kNoMemoryText[] =
    u"There is not enough memory to run the TERM3151 emulation. Please exit one or more other applications or "
    u"choose another emulation.";
constexpr char16_t kNoMemoryTitle[] = u"TERM3151 Memory Error";
constexpr uint32_t kMessageBoxStyle = 513;

// The shift-state bits of a key press.
constexpr uint32_t kShiftKey = 0x01;
constexpr uint32_t kCtrlKey = 0x02;
constexpr uint32_t kAltKey = 0x04;
constexpr uint32_t kCapsLockKey = 0x08;

// Each message reaches the emulation object of the session that got it.
template <int32_t (Term3151Ex::*Member)(void*)>
LRESULT Handler(void* owner, WPARAM, void* record) {
  auto* terminal = dynamic_cast<Term3151Ex*>(static_cast<EmulSession*>(owner)->Emulation());
  return terminal ? (terminal->*Member)(record) : TE_UNKNOWN_MSG;
}

constexpr TMessageHandlerEntry kHandlers[] = {
    {kEmMsgTerminalType, &Handler<&Term3151Ex::TerminalIdentity>},
    {kEmMsgSetCursor, &Handler<&Term3151Ex::SetCursorPosition>},
    {0, nullptr},
};

constexpr char16_t kDle = 0x10;
constexpr char16_t kLf = 0x0A;

}  // namespace

Term3151Ex::Term3151Ex(EmulSession& session) : Term3151(session) {}

Term3151Ex::~Term3151Ex() = default;

void Term3151Ex::Start() {
  if (!AllocateBuffers()) {
    FreeBuffers();
    session_.QueryUser(kNoMemoryText, kNoMemoryTitle, kMessageBoxStyle);
    session_.KernelMessage(kKernelMsgNoMemory, 1, 0);
    return;
  }
  screen_.SetDisplayProperties(kDisplayProperties);
  for (int32_t set = 0; set < kSetCount; ++set) session_.SetPrintableRange(set, 0x80, 0xFF, 1);
  started_ = true;
  session_.SetFilterPassTable(&filterPasses_);
  RefreshFilterPasses();
  TakePowerOnSettings();
  // The whole standard screen is partition 0 until the settings say more.
  screenRows_ = kStandardRows;
  screenColumns_ = kStandardColumns;
  screen_.SetTextMode(screenRows_ + 1, screenColumns_);
  session_.SendScreenSize(screenRows_, screenColumns_);
  appliedSize_ = {0, 0};
  ApplySettings();
  RegisterMessageHandlers();
}

void Term3151Ex::Stop() {
  passThroughDepth_ = 0;
  StopAuxInput();
  session_.SetNextCharHook(nullptr);
  transfer_.Cancel();
  printer_.Close();
  session_.SetFilterPassTable(nullptr);
  started_ = false;
  FreeBuffers();
}

void Term3151Ex::RegisterMessageHandlers() { session_.MessageHandlers().Add(kHandlers); }

// ---- the host stream ---------------------------------------------------------------

void Term3151Ex::SwitchSet(int32_t set) {
  currentSet_ = set;
  session_.SelectSequenceTable(set);
  session_.SetSequenceMode(set == kHostSet ? kSequenceModeShowCharacter : kSequenceModeShowSequence);
}

int32_t Term3151Ex::FilterChar(char16_t character, int32_t) {
  // Without its buffers the terminal takes no host data.
  if (!started_) return -1;
  if (localExecution_) {
    if (currentSet_ != localSet_) SwitchSet(localSet_);
    if (localCharsPending_ > 0) {
      if (--localCharsPending_ == 0) session_.EventEnable(kEventFlagHostInput, 1);
    } else {
      localExecution_ = false;
      if (addressed_ != localSavedPartition_) SelectPartition(localSavedPartition_, true);
      SwitchSet(wantedSet_);
    }
  } else {
    if (wantedSet_ != currentSet_) SwitchSet(wantedSet_);
    if (passThroughDepth_ > 0) {
      // DLE and the character after it reach the parser; the rest is
      // printed.
      if (character == kDle) {
        dleCountdown_ = 2;
      }
      if (dleCountdown_ > 0) {
        --dleCountdown_;
      } else {
        // A line is printed at its LF; the rest of the host's data at its
        // end.
        if (character == kLf)
          PrintData(PassOutLocalExpandLF ? u"\r\n" : u"\n");
        else
          AppendOutput(character);
        return -1;
      }
    }
    if (trace_) PrintTraced(character);
  }
  RefreshFilterPasses();
  if (character == u'\0' && nulAsSpace_ && !transparent_) return u' ';
  return character;
}

void Term3151Ex::EndOfHostData() {
  PlaceShownCursor();
  // Pass-through data the host sent go to the printer now.
  if (outputCount_ > 0) FlushOutput(kToPrinter);
}

void Term3151Ex::WriteText(const char16_t* text, int32_t count) {
  if (currentSet_ == kStatusWriteSet) {
    // The host's status text, as far as the row is wide.
    for (int32_t i = 0; i < count && statusWrite_.column < screenColumns_; ++i, ++statusWrite_.column) {
      const char16_t shown = TranslateForDisplay(text[i]);
      const CellAttr attribute = AttributeOf(statusWrite_.attribute);
      screen_.WriteChar(StatusRowNumber(), statusWrite_.column, shown, attribute);
      hostStatusText_[static_cast<size_t>(statusWrite_.column)] = shown;
      hostStatusAttrs_[static_cast<size_t>(statusWrite_.column)] = attribute;
      hostStatusCount_ = std::max(hostStatusCount_, statusWrite_.column + 1);
    }
    return;
  }
  if (currentSet_ == kLocalModeSet) {
    if (passThroughDepth_ > 0) PrintData({text, static_cast<size_t>(count)});
    return;
  }
  StartPosition();
  for (int32_t i = 0; i < count;) {
    if (const int32_t taken = WriteAlongRow(text + i, count - i); taken > 0) {
      i += taken;
      continue;
    }
    if (numericShown_ && (text[i] < u'0' || text[i] > u'9')) session_.Beep();
    WriteCharacter(text[i++]);
  }
}

int32_t Term3151Ex::TranslateOutChar(char16_t character, int32_t) {
  // One digit went raised or lowered: the key has its own string again.
  // Where the digit also runs locally its display ends the state.
  RestoreDigitKey();
  return character;
}

void Term3151Ex::ShiftStateChanged(uint32_t, uint32_t newState, uint32_t changed) {
  ClearStatusField(kStatusShift);
  const uint32_t pressed = newState & changed;
  if (pressed & kAltKey)
    WriteStatus(kStatusShift, u"ALT");
  else if (pressed & kCtrlKey)
    WriteStatus(kStatusShift, u"CONTROL");
  else if (pressed & kShiftKey)
    WriteStatus(kStatusShift, u"SHIFT");
  else if (pressed & kCapsLockKey)
    WriteStatus(kStatusShift, u"CAP LOCK");
}

// ---- module messages -------------------------------------------------------------------

int32_t Term3151Ex::TerminalIdentity(void* record) {
  const PartitionRecord& partition = Addressed();
  return FillTerminalInfo(record, {personality == kPersonality3101 ? u"IBM-3101" : u"IBM-3151"}, partition.Rows,
                          partition.Columns, TerminalSizeFill::kWhenRowsZero);
}

int32_t Term3151Ex::SetCursorPosition(void* record) {
  const auto* request = static_cast<const EmSetCursorRequest*>(record);
  if (!request || !request->row || !request->column || !started_) return TE_OK;
  if (OperatingMode == kEchoMode) return TE_OK;
  MoveCursorTo(*request->row - 1, *request->column - 1);
  return TE_OK;
}

}  // namespace ql::term3151
