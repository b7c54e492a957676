// The host record path: pieces gathered into a record, its TN5250 header
// and operation, the data bytes through the receive states, the end of the
// record (screen, cursor) and the framing of every reply.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "api/displaymessages.h"
#include "api/emulationmessages.h"
#include "api/eventflags.h"
#include "api/kernelmessages.h"
#include "api/packetstatus.h"
#include "api/record5250.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "term5250/term5250em.h"
#include "term5250/logfile.h"

namespace ql::ibm5250 {

namespace {

// TN5250 operation codes.
enum : uint8_t {
  TEL_NOP = 0,
  TEL_INVITE = 1,
  TEL_OUTPUT_ONLY = 2,
  TEL_GET_PUT = 3,
  TEL_SAVE_SCREEN = 4,
  TEL_RESTORE_SCREEN = 5,
  TEL_READ_IMMEDIATE = 6,
  TEL_READ_SCREEN = 8,
  TEL_CANCEL = 10,
  TEL_MESSAGE_LIGHT_ON = 11,
  TEL_MESSAGE_LIGHT_OFF = 12,
};

// 5250 commands (the byte after ESC).
enum : uint8_t {
  CM_SAVE_SCREEN = 0x02,
  CM_WRITE_TO_DISPLAY = 0x11,
  CM_CLEAR_UNIT_ALT = 0x20,
  CM_WRITE_ERROR_CODE = 0x21,
  CM_ROLL = 0x23,
  CM_CLEAR_UNIT = 0x40,
  CM_READ_INPUT_FIELDS = 0x42,
  CM_CLEAR_FORMAT_TABLE = 0x50,
  CM_READ_MDT_FIELDS = 0x52,
  CM_READ_SCREEN = 0x62,
  CM_READ_IMMEDIATE = 0x72,
  CM_READ_MDT_FIELDS_ALT = 0x82,
  CM_READ_MDT_FIELDS_IMM = 0x83,
  CM_WRITE_STRUCT_FIELD = 0xF3,
};

// The receive states, by number.
enum : int32_t {
  // Names only the states this code tests or sets. The numbers index kStateHandlers and the names
  // in ReceiveStateName, so a state's number must match its place in both. States 5 and 7 have no
  // name here; they are reached as the first parameter's state plus one.
  ST_TELNET_HEADER = 0,
  ST_LIMBO = 1,
  ST_COMMAND = 2,
  ST_READ_INPUT_FIELDS_PARM1 = 4,
  ST_READ_MDT_PARM1 = 6,
  ST_CLEAR_UNIT_ALT_PARM = 11,
  ST_ROLL_PARM1 = 12,
  ST_WRITE_ERROR_CODE_PARMS = 15,
  ST_WTD_CC1 = 17,
  ST_WSF_COUNT_HI = 19,
  ST_TEXT = 37,
  ST_WDSF_LENGTH1 = 44,
  ST_WDSF_LENGTH2 = 45,
  ST_WDSF_DATA = 48,
};

// The smallest record that holds the frame and the variable header up to
// its operation code.
constexpr int32_t kSmallestOperationRecord = 10;
// Last byte of the four-byte reason that RejectDataStream builds, giving 10 05 01 11 on the wire.
constexpr uint8_t kInvalidStructuredField = 0x11;

}  // namespace

// Indexed directly by receiveState_, so an entry can't be moved without renumbering its state. A
// null entry makes ReceiveByte return 0, which aborts the record; 44, 45 and 48 never get that far
// because the switch in ReceiveByte takes them first.
const std::array<Term5250Em::StateHandler, 49> Term5250Em::kStateHandlers = {
    nullptr,                               // 0 ST_TELNET_HEADER
    &Term5250Em::StLimbo,                  // 1
    &Term5250Em::StCommand,                // 2
    nullptr,                               // 3 ST_READ_IMMEDIATE
    &Term5250Em::StReadInputFieldsParm1,   // 4
    &Term5250Em::StReadInputFieldsParm2,   // 5
    &Term5250Em::StReadMdtParm1,           // 6
    &Term5250Em::StReadMdtParm2,           // 7
    nullptr,                               // 8 ST_READ_SCREEN
    nullptr,                               // 9 ST_CLEAR_FORMAT_TABLE
    nullptr,                               // 10 ST_CLEAR_UNIT
    &Term5250Em::StClearUnitAltParm,       // 11
    &Term5250Em::StRollParm1,              // 12
    &Term5250Em::StRollParm2,              // 13
    &Term5250Em::StRollParm3,              // 14
    &Term5250Em::StWriteErrorCodeParms,    // 15
    &Term5250Em::StWriteToDisplay,         // 16
    &Term5250Em::StWtdCc1,                 // 17
    &Term5250Em::StWtdCc2,                 // 18
    &Term5250Em::StWsfCountHi,             // 19
    &Term5250Em::StWsfCountLow,            // 20
    &Term5250Em::StWriteSf,                // 21
    nullptr,                               // 22 ST_ORDER
    &Term5250Em::StIcRow,                  // 23
    &Term5250Em::StIcCol,                  // 24
    &Term5250Em::StRaRow,                  // 25
    &Term5250Em::StRaCol,                  // 26
    &Term5250Em::StRaChar,                 // 27
    &Term5250Em::StSbaRow,                 // 28
    &Term5250Em::StSbaCol,                 // 29
    &Term5250Em::StSfFfw0,                 // 30
    &Term5250Em::StSfFfw1,                 // 31
    &Term5250Em::StSfAttribute,            // 32
    &Term5250Em::StSfCountHi,              // 33
    &Term5250Em::StSfCountLow,             // 34
    &Term5250Em::StStartOfHeaderCount,     // 35
    &Term5250Em::StStartOfHeaderChars,     // 36
    &Term5250Em::StText,                   // 37 ST_TEXT: printer data
    &Term5250Em::StEtaRow,                 // 38
    &Term5250Em::StEtaCol,                 // 39
    &Term5250Em::StEtaLength,              // 40
    &Term5250Em::StChars,                  // 41
    &Term5250Em::StByte1,                  // 42
    &Term5250Em::StByte2,                  // 43
    nullptr,                               // 44-48: the structured-field
    nullptr,                               // collector of ReceiveByte
    nullptr,
    nullptr,
    nullptr,
};

// Pieces are appended to one buffer until a piece arrives with kPacketRecordEnd, and only then is
// the whole record run. Each unit is 16 bits wide, of which the record code uses the low byte. Any
// status other than the two data ones clears the printer flags and takes no data.
void Term5250Em::packet_handler(const uint16_t* data, int32_t count, int32_t status) {
  // What was logged since the last packet (keys, notices) goes out first.
  LogFlush();
  if (count < 0) {
    LogAppend("\n < packet_handler() - Packet has a negative length! > \n");
    return;
  }
  if (status != static_cast<int32_t>(kPacketContinues) && status != static_cast<int32_t>(kPacketRecordEnd)) {
    printerStarted_ = false;
    printPending_ = false;
    return;
  }
  const int32_t capacity = static_cast<int32_t>(buffers_.PacketEntries());
  // Copies no more than the buffer has left. With 10 entries free and a count of 25, 10 are copied
  // and the record is marked for discard; the flag stays set over later pieces until the record
  // end, so a truncated record is never run.
  const int32_t fits = std::min(count, capacity - packetCount_);
  if (fits > 0) std::copy_n(data, fits, buffers_.Packet() + packetCount_);
  packetCount_ += std::max(fits, 0);
  if (fits < count) {
    inhibit_status = 12;
    UpdateStatusRow(kStatusShowError);
    packetDiscard_ = true;
  }
  if (status == static_cast<int32_t>(kPacketRecordEnd)) {
    if (LogOn()) {
      char line[96];
      std::snprintf(line, sizeof line, "\n < Packet Started: length = %d bytes > \n", packetCount_);
      LogAppend(line);
    }
    // The count and the discard flag are cleared below whether or not the record was run, so the
    // next piece starts a fresh record.
    if (!packetDiscard_) ProcessRecord(buffers_.Packet(), packetCount_);
    if (LogOn()) {
      LogAppend("< Packet Finished >\n");
      LogFlush();
    }
    packetDiscard_ = false;
    packetCount_ = 0;
  }
}

void Term5250Em::ProcessRecord(const uint16_t* units, int32_t count) {
  // The first two units are the record's own length, high byte first: 00 2A gives 42. The received
  // count caps it, so if only 30 units arrived, length is 30 and the loop below can't read past
  // them. An empty record comes out as 0 and is dropped by the next test.
  const int32_t length = std::min<int32_t>((units[0] & 0xFF) << 8 | (units[1] & 0xFF), count);
  // A record without the full variable header (its operation code at
  // offset 9) is dropped with a header-only one.
  if (length < kSmallestOperationRecord) {
    recordIndex_ = 0;
    LogText("< Packet is header only >", false);
    return;
  }
  // recordIndex_ must be 0 on entry, which each way out of this method and ResetPerformed ensure.
  // It then picks up the variable header's length byte and so lands on the first data byte: a
  // header length of 4 puts it at 4, counted from the end of the frame.
  recordIndex_ += units[kRecord5250FrameBytes + recordIndex_] & 0xFF;
  recordLength_ = length;
  // The operation runs before any data byte. When it returns false the data is skipped, but the
  // closing steps at the end of the method still run.
  if (ProcessOperation(units + kRecord5250FrameBytes)) {
    receiveState_ = DisplayMode() ? ST_LIMBO : ST_TEXT;
    // Counted from the end of the frame, as recordIndex_ is. A length of 42 with the 6-byte frame
    // gives 36, so a 4-byte variable header leaves 32 data bytes.
    const int32_t dataEnd = length - kRecord5250FrameBytes;
    while (recordIndex_ < dataEnd) {
      // Runs of text go straight to the table; everything else, text past
      // the screen included, takes its state's handler.
      if (receiveState_ == ST_LIMBO && recordIndex_ >= 0) {
        // Only ST_LIMBO can hold plain text, since in other states the same byte values are
        // parameters. When nothing is taken, the byte must fall through to ReceiveByte, otherwise
        // the loop would stand still.
        const int32_t taken = table_.StoreTextRun(units + kRecord5250FrameBytes + recordIndex_, dataEnd - recordIndex_);
        if (LogOn()) {
          for (int32_t i = 0; i < taken; ++i) {
            LogByte(" ", static_cast<uint8_t>(units[kRecord5250FrameBytes + recordIndex_ + i]), true);
          }
        }
        recordIndex_ += taken;
        if (taken > 0) continue;
      }
      if (ReceiveByte(static_cast<uint8_t>(units[kRecord5250FrameBytes + recordIndex_])) == 0) {
        // The rest of the record is dropped; its changes are drawn with the
        // next record that changes the screen.
        LogText(" < Abnormal Packet Abort >", false);
        recordIndex_ = 0;
        receiveState_ = ST_TELNET_HEADER;
        return;
      }
      ++recordIndex_;
    }
    if (screenChanged_ || printPending_) {
      if (DisplayMode()) {
        DisplayPresSpace();
        // The kernel is told after the drawing, and only when the screen itself changed.
        if (screenChanged_) {
          ScreenChangedRecord record{};
          Session().KernelMessage(kKernelMsgScreenChanged, 0, reinterpret_cast<LPARAM>(&record));
        }
      } else {
        HandPrintData();
      }
      screenChanged_ = false;
      HomeCursor();
    }
  }
  recordIndex_ = 0;
  receiveState_ = ST_TELNET_HEADER;
  // A reply that is still queued keeps the keyboard locked. This is set before the type-ahead is
  // drained, so that call already sees the lock.
  if (fSendLock) inhibit_status = kKeyboardLocked;
  DrainTypeAhead();
}

// Takes a pointer to the variable header, just past the frame, where the operation code is the
// fourth unit. Carries out what the operation itself asks for and returns whether the record's
// data bytes should then be run.
bool Term5250Em::ProcessOperation(const uint16_t* header) {
  printPending_ = false;
  const auto operation = static_cast<uint8_t>(header[3]);
  bool process = true;
  // The body is a variable header alone: its length 4, two zero flag bytes and the operation code,
  // the same layout that is read from the host's record.
  const auto reply = [this](uint8_t code) {
    const uint8_t body[] = {0x04, 0x00, 0x00, code};
    SendBlockUnfiltered(body, sizeof body);
  };
  switch (operation) {
    case TEL_NOP:
      // A printer session checks its start-up response; once started, a
      // TEL_NOP carries nothing to print.
      if (!DisplayMode()) {
        // Steps back over the frame because the check takes the record from its first unit. A
        // response the check accepts is not run as print data; if it returns false, the data bytes
        // go on to the receive states.
        process = printerStarted_ ? false : !CheckPrinterStartup(header - kRecord5250FrameBytes, recordLength_);
      }
      break;
    case TEL_INVITE:
      if (!DisplayMode() && printerStarted_) AnswerInvite(header);
      break;
    case TEL_OUTPUT_ONLY:
      if (printerStarted_) reply(TEL_OUTPUT_ONLY);
      if (!DisplayMode() && printerStarted_) {
        EndOfOutput();
        process = false;
      }
      break;
    case TEL_READ_SCREEN:
      ReadScreen();
      break;
    case TEL_SAVE_SCREEN:
      SaveScreen();
      break;
    case TEL_CANCEL:
      reply(TEL_CANCEL);
      break;
    case TEL_MESSAGE_LIGHT_ON:
    case TEL_MESSAGE_LIGHT_OFF:
      if (printerStarted_) reply(operation);
      break;
    default:
      break;
  }
  // Kept for StCommand, which compares it so that a save or read already done above isn't done
  // again by the matching command in the data.
  currentOperation_ = operation;
  return process;
}

namespace {

// The label of a byte met between orders.
std::string_view LimboLabel(uint8_t b) {
  switch (b) {
    case 0x01: return "Start Of Header";
    case 0x02: return "Repeat To Address";
    case 0x03: return "Erase To Address";
    case 0x04: return "Escape";
    case 0x10: return "Transparent Data";
    case 0x11: return "Set Buffer Address";
    case 0x12: return "Write Extended Attribute";
    case 0x13: return "Insert Cursor";
    case 0x14: return "Move Cursor";
    case 0x15: return "Write Display Structured Field";
    case 0x1D: return "Start Of Field";
    default: break;
  }
  // The order of these tests matters: 0x22 is an attribute, 0x16 reaches the next test and is
  // unexpected, and 0xC1 passes both and gets the blank label of a text byte.
  if (b >= 0x20 && b <= 0x3F) return "Screen Attribute";
  if (b < 0x40) return "unexpected byte";
  return " ";
}

// The label of a command byte (the byte after ESC).
std::string_view CommandLabel(uint8_t b) {
  switch (b) {
    case CM_SAVE_SCREEN: return "Save Screen";
    case CM_WRITE_TO_DISPLAY: return "Write To Display";
    case CM_CLEAR_UNIT_ALT: return "Clear Unit Alternate";
    case CM_WRITE_ERROR_CODE: return "Write Error Code";
    case CM_ROLL: return "Roll";
    case CM_CLEAR_UNIT: return "Clear Unit";
    case CM_READ_INPUT_FIELDS: return "Read Input Fields";
    case CM_CLEAR_FORMAT_TABLE: return "Clear Format Table";
    case CM_READ_MDT_FIELDS: return "Read MDT Fields";
    case CM_READ_SCREEN: return "Read Screen";
    case CM_READ_IMMEDIATE: return "Read Immediate";
    case CM_READ_MDT_FIELDS_ALT: return "Read MDT Fields Alternate";
    case CM_READ_MDT_FIELDS_IMM: return "Read MDT Fields Immediate";
    case CM_WRITE_STRUCT_FIELD: return "Write Structured Field";
    default: return "unexpected byte";
  }
}

// The label of a byte in the receive state `state`.
std::string_view ByteLabel(int32_t state, uint8_t b) {
  // The same value means different things by state: 0x11 is Set Buffer Address in ST_LIMBO but
  // Write To Display in ST_COMMAND. The label is used for the log only.
  if (state == ST_LIMBO) return LimboLabel(b);
  if (state == ST_COMMAND) return CommandLabel(b);
  return " ";
}

}  // namespace

// Used for the log only. A state outside the list gives an empty name, which Text and Byte also
// get when no state is wanted.
std::string_view Term5250Em::ReceiveStateName() const {
  // By state number.
  static constexpr std::string_view kNames[] = {
      "ST_TELNET_HEADER", "ST_LIMBO", "ST_COMMAND",
      "ST_READ_IMMEDIATE", "ST_READ_INPUT_FIELDS_PARM1", "ST_READ_INPUT_FIELDS_PARM2",
      "ST_READ_MDT_PARM1", "ST_READ_MDT_PARM2", "ST_READ_SCREEN",
      "ST_CLEAR_FORMAT_TABLE", "ST_CLEAR_UNIT", "ST_CLEAR_UNIT_ALT_PARM",
      "ST_ROLL_PARM1", "ST_ROLL_PARM2", "ST_ROLL_PARM3",
      "ST_WRITE_ERROR_CODE_PARMS", "ST_WRITE_TO_DISPLAY", "ST_WTD_CC1",
      "ST_WTD_CC2", "ST_WSF_COUNT_HI", "ST_WSF_COUNT_LOW",
      "ST_WRITE_SF", "ST_ORDER", "ST_IC_ROW",
      "ST_IC_COL", "ST_RA_ROW", "ST_RA_COL",
      "ST_RA_CHAR", "ST_SBA_ROW", "ST_SBA_COL",
      "ST_SF_FFW0", "ST_SF_FFW1", "ST_SF_ATTRIBUTE",
      "ST_SF_COUNT_HI", "ST_SF_COUNT_LOW", "ST_START_OF_HEADER_COUNT",
      "ST_START_OF_HEADER_CHARS", "ST_TEXT", "ST_ETA_ROW",
      "ST_ETA_COL", "ST_ETA_LENGTH", "ST_CHARS",
      "ST_BYTE1", "ST_BYTE2", "ST_WDSF_LENGTH1",
      "ST_WDSF_LENGTH2", "ST_WDSF_CLASS", "ST_WDSF_TYPE",
      "ST_WDSF_DATA",
  };
  if (receiveState_ < 0 || receiveState_ >= static_cast<int32_t>(std::size(kNames))) return {};
  return kNames[receiveState_];
}

void Term5250Em::LogText(std::string_view text, bool withState) {
  if (LogOn()) log_.Text(text, withState ? ReceiveStateName() : std::string_view{});
}

void Term5250Em::LogByte(std::string_view label, uint8_t byte, bool withState) {
  if (LogOn()) log_.Byte(label, byte, TranslateHostChar(byte), withState ? ReceiveStateName() : std::string_view{});
}

// The offsets in hiddenReplyBytes_ count from the start of the body, not of the frame. Each range
// is half open, so {5, 8} hides bytes 5, 6 and 7. Call it only while logging is on, since
// HiddenByte is reached without a test of its own.
void Term5250Em::LogReply(const uint8_t* body, int32_t length) {
  LogText("Reply", false);
  for (int32_t i = 0; i < length; ++i) {
    const size_t at = static_cast<size_t>(i);
    const bool hidden = std::any_of(hiddenReplyBytes_.begin(), hiddenReplyBytes_.end(),
                                    [&](const auto& range) { return at >= range.first && at < range.second; });
    // What was typed into a non-display field stays out of the file.
    if (hidden) log_.HiddenByte(" ");
    else LogByte(" ", body[i], false);
  }
}

// A line longer than 255 characters is cut. Text with a line feed in it is appended as it stands;
// other text goes through LogText as an entry without a state name.
void Term5250Em::LogFormatted(const char* format, ...) {
  if (!LogOn()) return;
  char line[256];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  if (std::strchr(line, '\n')) LogAppend(line);
  else LogText(line, false);
}

// Extends the last range when the byte follows it directly, so marking 5, 6, 7 and then 12 leaves
// {5, 8} and {12, 13}. The marks belong to the next reply, and SendBlockUnfiltered clears them
// once that reply is logged.
void Term5250Em::MarkHiddenReplyByte(size_t at) const {
  if (!hiddenReplyBytes_.empty() && hiddenReplyBytes_.back().second == at) {
    ++hiddenReplyBytes_.back().second;
  } else {
    hiddenReplyBytes_.emplace_back(at, at + 1);
  }
}

void Term5250Em::LogFlush() {
  if (!LogOn()) return;
  // The user is asked only when the file can't be written; with logging off nothing is touched.
  if (!log_.Flush(LogFilePath(settings5250_.cfgLogFile))) {
    Session().QueryUser(u"Could not open a file during a logging or capture process", u"EMULATION FILE ERROR",
                             0x101);
  }
}

// Feeds one data byte to the current state. A result of 1 lets the record go on, 0 makes
// ProcessRecord drop the rest of it. The structured-field states are collected here, the others go
// through kStateHandlers.
int Term5250Em::ReceiveByte(uint8_t byte) {
  // Logged before the state changes, so the entry carries the state in which the byte was
  // received.
  if (LogOn()) LogByte(ByteLabel(receiveState_, byte), byte, true);
  switch (receiveState_) {
    case ST_WDSF_LENGTH1:
      // High byte first: 00 then 0A gives a length of 10.
      wdsfLength_ = byte << 8;
      receiveState_ = ST_WDSF_LENGTH2;
      return 1;
    case ST_WDSF_LENGTH2:
      wdsfLength_ += byte;
      // The length counts its own two bytes; a field needs its class too.
      if (wdsfLength_ < 3) return RejectDataStream(kInvalidStructuredField);
      // The buffer is sized for the whole field, length bytes included, though those two stay
      // zero. Filling starts at 2, so a length of 10 waits for 8 more bytes. The minimum of 3
      // above also guarantees room for the first of them.
      wdsfBuffer_.assign(static_cast<size_t>(wdsfLength_), 0);
      wdsfFill_ = 2;
      receiveState_ = ST_WDSF_DATA;
      return 1;
    case ST_WDSF_DATA:
      wdsfBuffer_[static_cast<size_t>(wdsfFill_++)] = byte;
      // The state goes back to ST_LIMBO before the field is processed, so a state set by
      // ProcessWdsf would stand. A field still incomplete when the record ends is never processed,
      // because each record sets its starting state anew.
      if (wdsfFill_ >= wdsfLength_) {
        receiveState_ = ST_LIMBO;
        ProcessWdsf(wdsfBuffer_.data(), wdsfLength_);
      }
      return 1;
    default:
      break;
  }
  // Guards the table lookup; a state outside it aborts the record just as a null entry does.
  if (receiveState_ < 0 || receiveState_ >= static_cast<int32_t>(kStateHandlers.size())) return 0;
  const StateHandler handler = kStateHandlers[static_cast<size_t>(receiveState_)];
  return handler ? (this->*handler)(byte) : 0;
}

// Handles the byte after ESC. Commands without parameters act at once and return to ST_LIMBO;
// those with parameters only set the state that will receive them.
int Term5250Em::StCommand(uint8_t b) {
  switch (b) {
    case CM_SAVE_SCREEN:
      // When the record's operation was TEL_SAVE_SCREEN, ProcessOperation has saved the screen
      // already, and a second save is avoided here.
      if (currentOperation_ != TEL_SAVE_SCREEN) {
        SaveScreen();
        receiveState_ = ST_LIMBO;
      }
      return 1;
    case CM_WRITE_TO_DISPLAY:
      // Forgets the insert cursor of an earlier write. Unless this command's orders set a new one,
      // HomeCursor finds kNoAddress and looks for the first input field instead.
      table_.SetInsertCursorAddress(PresentationTable::kNoAddress);
      icReceivedRow_ = 1;
      icReceivedColumn_ = 1;
      receiveState_ = ST_WTD_CC1;
      return 1;
    case CM_CLEAR_UNIT_ALT:
      // The unit is cleared before the parameter arrives; the next state only swallows that byte.
      ClearUnit(true);
      receiveState_ = ST_CLEAR_UNIT_ALT_PARM;
      return 1;
    case CM_WRITE_ERROR_CODE:
      errorLineFill_ = 0;
      errorLineColumn_ = 0;
      receiveState_ = ST_WRITE_ERROR_CODE_PARMS;
      return 1;
    case CM_ROLL:
      receiveState_ = ST_ROLL_PARM1;
      return 1;
    case CM_CLEAR_UNIT:
      ClearUnit(false);
      receiveState_ = ST_LIMBO;
      return 1;
    case CM_READ_INPUT_FIELDS:
      receiveState_ = ST_READ_INPUT_FIELDS_PARM1;
      return 1;
    case CM_CLEAR_FORMAT_TABLE:
      // The result is passed on, so a 0 from ClearFormatTable aborts the record.
      return ClearFormatTable();
    case CM_READ_MDT_FIELDS:
      receiveState_ = ST_READ_MDT_PARM1;
      return 1;
    case CM_READ_SCREEN:
      // ProcessOperation has already called ReadScreen for this operation, so the command doesn't
      // do it twice.
      if (currentOperation_ == TEL_READ_SCREEN) return 1;
      ReadScreen();
      receiveState_ = ST_LIMBO;
      return 1;
    case CM_READ_IMMEDIATE:
      // A failed read ends the record here, with the state left for ProcessRecord to reset.
      if (ReadImmediate() == 0) return 0;
      receiveState_ = ST_LIMBO;
      return 1;
    case CM_WRITE_STRUCT_FIELD:
      sfCount_ = 0;
      sfFill_ = 0;
      receiveState_ = ST_WSF_COUNT_HI;
      return 1;
    case CM_READ_MDT_FIELDS_ALT:
    case CM_READ_MDT_FIELDS_IMM:
      receiveState_ = ST_LIMBO;
      return 1;
    default:
      // An unknown command doesn't abort the record: the bytes after it are taken as text and
      // orders again.
      LogAppend("\n\n < Unknown Command >");
      receiveState_ = ST_LIMBO;
      return 1;
  }
}

int Term5250Em::StReadInputFieldsParm1(uint8_t b) {
  readCc1_ = b;
  receiveState_ = ST_READ_INPUT_FIELDS_PARM1 + 1;
  return 1;
}

int Term5250Em::StReadInputFieldsParm2(uint8_t b) {
  readCc2_ = b;
  // The read becomes pending only with its second parameter. A record that ends after the first
  // leaves pendingRead_ as it was, though readCc1_ has changed.
  pendingRead_ = CM_READ_INPUT_FIELDS;
  receiveState_ = ST_LIMBO;
  return 1;
}

int Term5250Em::StReadMdtParm1(uint8_t b) {
  readCc1_ = b;
  receiveState_ = ST_READ_MDT_PARM1 + 1;
  return 1;
}

int Term5250Em::StReadMdtParm2(uint8_t b) {
  readCc2_ = b;
  pendingRead_ = CM_READ_MDT_FIELDS;
  receiveState_ = ST_LIMBO;
  return 1;
}

// The parameter's value isn't used, but the byte must be consumed, or it would be taken as text or
// an order.
int Term5250Em::StClearUnitAltParm(uint8_t) {
  receiveState_ = ST_LIMBO;
  return 1;
}

// Frames a body and sends it. The length in the frame counts the frame itself: a body of 8 gives
// 14, sent as 00 0E. Without headerBytes the last two frame bytes are zero. A negative length, or
// a total larger than the reply buffer, returns TE_FAIL with nothing sent.
int32_t Term5250Em::SendBlockUnfiltered(const uint8_t* body, int32_t length, const uint8_t* headerBytes) {
  const int32_t total = length + kRecord5250FrameBytes;
  if (length < 0 || static_cast<size_t>(total) > buffers_.ReplyBytes()) return TE_FAIL;
  uint8_t* reply = buffers_.Reply();
  reply[0] = static_cast<uint8_t>(total >> 8);
  reply[1] = static_cast<uint8_t>(total);
  reply[2] = kRecord5250TypeHigh;
  reply[3] = kRecord5250TypeLow;
  reply[4] = headerBytes ? headerBytes[0] : 0;
  reply[5] = headerBytes ? headerBytes[1] : 0;
  // memmove rather than memcpy allows for a body that already lies in the reply buffer.
  if (length > 0) std::memmove(reply + kRecord5250FrameBytes, body, static_cast<size_t>(length));
  if (LogOn()) LogReply(body, length);
  hiddenReplyBytes_.clear();
  const int32_t result = Session().SendBytes(reply, static_cast<size_t>(total), EmulSession::kSourceAnswer);
  if (result == TE_QUEUED) {
    // The high word carries the lock as it was before, the low word the new one, so the message
    // must go out before fSendLock is set. The first queued reply sends 0x00000001, another one
    // while still locked 0x00010001. Notify clears the lock when the reply has been written.
    Session().KernelMessage(kDispMsgKeyboardState, 0, static_cast<LPARAM>(fSendLock ? 1 : 0) << 16 | 1);
    fSendLock = 1;
    LogAppend("\n< SendBlockUnfiltered() returned TE_QUEUED >\n");
  }
  return result;
}

// The keyboard is locked only after the reply has gone out with TE_OK; the result is 1 in that
// case and 0 otherwise.
int Term5250Em::SendReplyAndLock(const uint8_t* body, int32_t length) {
  if (SendBlockUnfiltered(body, length) != TE_OK) return 0;
  inhibit_status = kKeyboardLocked;
  UpdateStatusRow(kStatusBusy);
  return 1;
}

// The body is a variable header with the error flag 0x80 in its first flag byte, followed by the
// four reason bytes. For a reason ending in 0x11 it reads 04 80 00 03 10 05 01 11.
int32_t Term5250Em::SendNegativeResponse(const uint8_t reason[4]) {
  const uint8_t body[8] = {0x04, 0x80, 0x00, 0x03, reason[0], reason[1], reason[2], reason[3]};
  LogText(" **********  SEND ERROR **********", false);
  return SendBlockUnfiltered(body, sizeof body);
}

// Returns 0 so that a state handler can return this call directly and have the record aborted
// after the negative response.
int Term5250Em::RejectDataStream(uint8_t reason) {
  const uint8_t bytes[4] = {0x10, 0x05, 0x01, reason};
  SendNegativeResponse(bytes);
  return 0;
}

// Places the cursor once a record has changed the screen. A formatted table uses the insert cursor
// if one was received, otherwise the first input field; an unformatted one goes to the top left.
// Addresses are zero-based: with 80 columns, 165 is row 2, column 5.
void Term5250Em::HomeCursor() {
  const int32_t size = table_.Size();
  if (table_.IsFormatted()) {
    const uint16_t insertCursor = table_.InsertCursorAddress();
    int32_t target = 0;
    if (insertCursor == PresentationTable::kNoAddress) {
      if (do_cursor_move) {
        table_.SetAddress(0);
        target = table_.NextInputField();
        LogFormatted("< HomeCursor / formatted; row = %d, col = %d >", target / columns_, target % columns_);
      }
    } else if (insertCursor < size) {
      // The insert cursor is used as it is only inside an input field. On a field's start cell, in
      // a bypass field or ahead of every field (start below 0), the next input field is searched
      // from there.
      const int32_t start = table_.FieldStartAtOrBefore(insertCursor);
      const bool inInputField = start >= 0 && !(table_.FfwAt(start) & PresentationTable::kFfwBypass);
      if (table_.IsFieldStart(insertCursor) || !inInputField) {
        table_.SetAddress(insertCursor);
        target = table_.NextInputField();
      } else {
        target = insertCursor;
      }
      LogFormatted("< HomeCursor / ic_received: row = %hu, col = %hu / effective posn: row = %d, col = %d>",
                   static_cast<unsigned short>(icReceivedRow_), static_cast<unsigned short>(icReceivedColumn_),
                   target / columns_, target % columns_);
    }
    if (do_cursor_move) {
      MoveCursorTo(target / columns_, target % columns_);
    } else {
      // The cursor stays where it is, so the table's address, which the searches above may have
      // moved, is brought back to it.
      table_.SetAddress(CursorAddress());
    }
  } else {
    MoveCursorTo(0, 0);
    LogText("< HomeCursor / non format >", false);
  }
  // Must follow the move, because the current field is looked up for the new cursor position.
  SetCurrentField();
  UpdateStatusRow(kStatusIndicators | kStatusPosition);
}

void Term5250Em::Notify(int32_t type) {
  // NE_COMMDATASENT: the kernel wrote the queued reply.
  if (type != 3) return;
  if (LogOn()) LogAppend("\nQLNotify () entered with event NE_COMMDATASENT\n");
  fSendLock = 0;
  Session().KernelMessage(kDispMsgKeyboardState, 0, 0);
}

void Term5250Em::FillTerminalType(TerminalInfoRecord& info) const {
  // The comms module asks before it negotiates the terminal type; what it
  // set already stays.
  if (info.size < sizeof info) return;
  // A record smaller than this structure was left untouched above, as the fields below might lie
  // beyond its end. From here on, only fields that are still zero are filled.
  info.size = sizeof info;
  if (info.names[0] == 0) {
    const std::u16string type = u"IBM-" + std::u16string(model_->text.substr(0, 252));
    std::copy(type.begin(), type.end(), info.names);
    info.names[type.size()] = 0;
  }
  if (info.rows == 0) info.rows = rows_;
  if (info.columns == 0) info.columns = columns_;
  if (info.kind == 0) info.kind = 3;
}

void Term5250Em::ResetPerformed() {
  // Text the base's parser collects (none reaches this module in record
  // mode) goes to the module's own run buffer.
  Session().SetTextBuffer(textRun_.data(), static_cast<uint32_t>(textRun_.size()));
  recordIndex_ = 0;
  // Pieces gathered before the reset are forgotten together with their discard mark, so the next
  // piece starts a new record.
  packetCount_ = 0;
  packetDiscard_ = false;
  RemoveAllConstructs();
  table_.ClearTable();
  if (DisplayMode()) {
    screen_.ClearRows(0, rows_ - 1, AttributeLookup(2));
    screen_.MoveCursor(0, 1);
    // Row 0, column 1 is address 1, so the screen cursor, the stored position and the table's
    // address agree.
    cursorRow_ = 0;
    cursorColumn_ = 1;
    table_.SetAddress(1);
    UpdateStatusRow(kStatusFull);
  }
  inhibit_status = kKeyboardFree;
  receiveState_ = ST_TELNET_HEADER;
  screenChanged_ = false;
  errorLineMode_ = false;
  systemRequestMode_ = false;
  insertMode_ = false;
  Session().EventEnable(kEventFlagHostInput, 1);
  LogAppend("\n\n < Reset Performed >\n");
}

}  // namespace ql::ibm5250
