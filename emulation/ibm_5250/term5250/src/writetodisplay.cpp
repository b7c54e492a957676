// The 5250 data stream after a command: the Write To Display control
// characters, the orders, screen attributes and text, and the parameters of
// ROLL, WRITE ERROR CODE and WRITE STRUCTURED FIELD with the Query reply.
#include <cstdio>
#include <vector>

#include "api/eventflags.h"
#include "api/record5250.h"
#include "emulbase/emulsession.h"
#include "term5250/term5250em.h"

namespace ql::ibm5250 {

namespace {

// Orders and control bytes of ST_LIMBO.
enum : uint8_t {
  // Byte values as they arrive in ST_LIMBO. In other states the same values are parameters, so
  // they must not be tested outside the state that expects an order.
  IBM_ESC_CHAR = 0x04,
  OD_START_OF_HEADER = 0x01,
  OD_REPEAT_TO_ADDRESS = 0x02,
  OD_ERASE_TO_ADDRESS = 0x03,
  OD_TRANSPARENT_DATA = 0x10,
  OD_SET_BUFFER_ADDRESS = 0x11,
  OD_WRITE_EXT_ATTR = 0x12,
  OD_INSERT_CURSOR = 0x13,
  OD_MOVE_CURSOR = 0x14,
  OD_WTD_STRUCTURED_FIELD = 0x15,
  OD_START_OF_FIELD = 0x1D,
};

// Reasons of the data-stream negative responses.
enum : uint8_t {
  // These codes share their number space with the orders above by accident of value only: 0x11 is
  // Set Buffer Address as a received byte and an unknown structured field as a reason.
  kBadAddress = 0x22,
  kAddressBehind = 0x23,
  kFieldPastScreen = 0x25,
  kTextPastScreen = 0x2A,
  kEmptyHeader = 0x2B,
  kBadRoll = 0x2C,
  kUnknownStructuredField = 0x11,
  kBadQueryFlags = 0x12,
};

// Each handler consumes one byte and sets the state for the next, so an order may be split at any
// point between calls. Values an order needs later are kept in members until its last byte.
enum : int32_t {
  ST_LIMBO = 1,
  ST_COMMAND = 2,
  ST_ROLL_PARM2 = 13,
  ST_ROLL_PARM3 = 14,
  ST_WRITE_TO_DISPLAY = 16,
  ST_WTD_CC2 = 18,
  ST_WSF_COUNT_LOW = 20,
  ST_WRITE_SF = 21,
  ST_IC_ROW = 23,
  ST_IC_COL = 24,
  ST_RA_ROW = 25,
  ST_RA_COL = 26,
  ST_RA_CHAR = 27,
  ST_SBA_ROW = 28,
  ST_SBA_COL = 29,
  ST_SF_FFW0 = 30,
  ST_SF_FFW1 = 31,
  ST_SF_ATTRIBUTE = 32,
  ST_SF_COUNT_HI = 33,
  ST_SF_COUNT_LOW = 34,
  ST_START_OF_HEADER_COUNT = 35,
  ST_START_OF_HEADER_CHARS = 36,
  ST_ETA_ROW = 38,
  ST_ETA_COL = 39,
  ST_ETA_LENGTH = 40,
  ST_CHARS = 41,
  ST_BYTE1 = 42,
  ST_BYTE2 = 43,
  ST_WDSF_LENGTH1 = 44,
};

constexpr uint8_t kQueryClass = 0xD9;
constexpr uint8_t kQueryType = 0x70;

// This range is what tells an attribute from text, and in Start Of Field from the format and
// control words.
bool IsScreenAttribute(uint8_t b) { return b >= 0x20 && b <= 0x3F; }

// A reply body written as hex pairs, with "n*00" for a run of n zeros.
std::vector<uint8_t> Body(std::initializer_list<const char*> parts) {
  std::vector<uint8_t> bytes;
  for (const char* part : parts) {
    const std::string text(part);
    for (size_t i = 0; i < text.size();) {
      if (text[i] == ' ') {
        ++i;
        continue;
      }
      const size_t star = text.find('*', i);
      const size_t space = text.find(' ', i);
      // A star before the next blank marks a run: for 17*00 the count is 17, and star + 3 skips
      // the star and the two zeros. A star further on belongs to a later item, so the current one
      // is read as a hex pair.
      if (star != std::string::npos && (space == std::string::npos || star < space)) {
        const int count = std::stoi(text.substr(i, star - i));
        bytes.insert(bytes.end(), static_cast<size_t>(count), 0);
        i = star + 3;
        continue;
      }
      bytes.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
      i += 2;
    }
  }
  return bytes;
}

// The three Query replies: a double-byte 5555-C01, the 3179-002 with the
// extensions, the 5251-011.
const std::vector<uint8_t>& QueryReply(bool doubleByte, bool extensions) {
  static const std::vector<uint8_t> kDoubleByte =
      Body({"04 00 00 03 00 00 88 00 3D D9 70 80 05 00 03 02 17*00", "01 F5 F5 F5 F5 C3 F0 F1 7*00 01 4*00",
            "7F 11 00 40 00 40 12*00"});
  static const std::vector<uint8_t> kExtensions =
      Body({"04 00 80 03 00 00 88 00 3D D9 70 80 06 00 03 02 17*00", "01 F3 F1 F7 F9 F0 F0 F2 7*00 01 4*00",
            "7F 11 D0 00 5F BC 9*00"});
  static const std::vector<uint8_t> kPlain = Body(
      {"04 00 00 03 00 00 88 00 3A D9 70 80 06 00 01 18*00", "01 F5 F2 F5 F1 F0 F1 F1 02 6*00 01 5*00", "11 10*00"});
  if (doubleByte) return kDoubleByte;
  return extensions ? kExtensions : kPlain;
}

}  // namespace

// Resting state between orders. A byte is tried as an order first, then as a screen attribute,
// then as an ignorable control; of the values below 0x20, just 0x00, 0x0E, 0x0F, 0x1C and 0x1F get
// through to StoreText.
int Term5250Em::StLimbo(uint8_t b) {
  switch (b) {
    case IBM_ESC_CHAR: receiveState_ = ST_COMMAND; return 1;
    case OD_START_OF_HEADER: receiveState_ = ST_START_OF_HEADER_COUNT; return 1;
    case OD_REPEAT_TO_ADDRESS: receiveState_ = ST_RA_ROW; return 1;
    case OD_ERASE_TO_ADDRESS: receiveState_ = ST_ETA_ROW; return 1;
    case OD_SET_BUFFER_ADDRESS: receiveState_ = ST_SBA_ROW; return 1;
    case OD_WRITE_EXT_ATTR: receiveState_ = ST_BYTE1; return 1;
    case OD_INSERT_CURSOR: receiveState_ = ST_IC_ROW; return 1;
    case OD_WTD_STRUCTURED_FIELD: receiveState_ = ST_WDSF_LENGTH1; return 1;
    case OD_START_OF_FIELD: receiveState_ = ST_SF_FFW0; return 1;
    // The bytes after these are read as ordinary data.
    case OD_TRANSPARENT_DATA:
    case OD_MOVE_CURSOR: return 1;
    default: break;
  }
  if (IsScreenAttribute(b)) {
    table_.WriteDisplayAttribute(b);
    return 1;
  }
  // Unexpected control bytes are ignored.
  if ((b >= 0x05 && b <= 0x0D) || (b >= 0x16 && b <= 0x1B) || b == 0x1E) return 1;
  return StoreText(b);
}

int Term5250Em::StoreText(uint8_t b) {
  // Set Buffer Address may leave the address just behind the last cell, so the test is needed
  // before each store.
  if (table_.GetAddress() >= table_.Size()) {
    // Refused one byte at a time; the record goes on.
    RejectDataStream(kTextPastScreen);
    return 1;
  }
  table_.StoreCharacter(b);
  table_.AdvanceAddress();
  return 1;
}

int Term5250Em::StWtdCc1(uint8_t b) {
  readCc1_ = b;
  receiveState_ = ST_WTD_CC2;
  return 1;
}

// Both control characters are processed together once the second is in, because the effect of the
// first depends on when the second frees the keyboard.
int Term5250Em::StWtdCc2(uint8_t b) {
  ProcessDisplayCC(readCc1_, b);
  screenChanged_ = true;
  receiveState_ = ST_LIMBO;
  return 1;
}

void Term5250Em::ProcessDisplayCC(uint8_t cc1, uint8_t cc2) {
  // Must be worked out first, as the code below changes inhibit_status. If the keyboard is free on
  // entry, the result is false even when cc1 locks it a moment later.
  do_cursor_move = !(cc2 & 0x40) && inhibit_status != kKeyboardFree;
  if (LogOn()) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "\n< ProcessDisplayCC: (cc2 & 0x40) = %2.2X, fSendLock = %d, inhibit_status = %d, do_cursor_move = %d >\n",
                  cc2 & 0x40, static_cast<int>(fSendLock), static_cast<int>(inhibit_status),
                  static_cast<int>(do_cursor_move));
    LogAppend(line);
  }
  const uint8_t action = cc1 & 0xE0;
  if (action != 0) {
    // Any action in the top three bits of cc1 locks the keyboard; with those bits at 0 its state
    // is left to cc2.
    inhibit_status = kKeyboardLocked;
    UpdateStatusRow(kStatusBusy);
  }
  switch (action) {
    case 0x40:
      table_.ResetMdt(false);
      table_.ClearAnyMdt();
      break;
    case 0x60:
      table_.ResetMdt(true);
      table_.ClearAnyMdt();
      break;
    case 0x80:
      table_.NullModifiedInputFields();
      break;
    case 0xA0:
      table_.ResetMdt(false);
      table_.NullInputFields();
      table_.ClearAnyMdt();
      break;
    case 0xC0:
      // The fields are nulled before the modified tags are reset, because the tags say which
      // fields are meant. The 0xA0 and 0xE0 cases null without regard to the tags and can reset
      // first.
      table_.NullModifiedInputFields();
      table_.ResetMdt(false);
      table_.ClearAnyMdt();
      break;
    case 0xE0:
      table_.ResetMdt(true);
      table_.NullInputFields();
      table_.ClearAnyMdt();
      break;
    default:
      break;
  }
  // With both bits set the second call wins and the cursor blinks.
  if (cc2 & 0x20) SetCursorBlink(false);
  if (cc2 & 0x10) SetCursorBlink(true);
  // Comes after the lock above, so cc1 = 0x40 with cc2 = 0x08 resets the tags and still ends with
  // a free keyboard.
  if (cc2 & 0x08) {
    inhibit_status = kKeyboardFree;
    UpdateStatusRow(kStatusReset);
  }
  if (cc2 & 0x04) Alarm();
}

// ---- Insert Cursor, Set Buffer Address, Repeat To Address -------------------------------

int Term5250Em::StIcRow(uint8_t b) {
  icReceivedRow_ = b;
  receiveState_ = ST_IC_COL;
  return 1;
}

int Term5250Em::StIcCol(uint8_t b) {
  int32_t row = icReceivedRow_;
  int32_t column = b;
  // Row 0 with column 0 stands for the top left cell. A zero in just one of them is not replaced
  // and is refused below.
  if (row == 0 && column == 0) row = column = 1;
  receiveState_ = ST_LIMBO;
  if (column < 1 || column > columns_ || row < 1 || row > rows_) {
    if (LogOn()) LogAppend("\n<Insert Cursor Out Of Bounds>\n");
    icReceivedRow_ = 0;
    return RejectDataStream(kBadAddress);
  }
  // Rows and columns arrive counting from 1 and are kept from 0: row 2, column 5 on 80 columns is
  // address 84.
  table_.SetInsertCursorAddress(static_cast<uint16_t>((row - 1) * columns_ + column - 1));
  icReceivedRow_ = static_cast<uint16_t>(row - 1);
  icReceivedColumn_ = static_cast<uint16_t>(column - 1);
  return 1;
}

int Term5250Em::StSbaRow(uint8_t b) {
  sbaRow_ = b;
  receiveState_ = ST_SBA_COL;
  return 1;
}

int Term5250Em::StSbaCol(uint8_t b) {
  receiveState_ = ST_LIMBO;
  // The row below the screen is accepted too.
  if (b < 1 || b > columns_ || sbaRow_ < 1 || sbaRow_ > rows_ + 1) return RejectDataStream(kBadAddress);
  // On a 24 by 80 screen, row 25, column 1 gives 1920, one past the last cell. Such an address is
  // kept, and StoreText refuses text there.
  const int32_t index = (sbaRow_ - 1) * columns_ + b - 1;
  if (LogOn()) {
    char line[256];
    if (sbaRow_ > rows_) {
      std::snprintf(line, sizeof line, "\n<SBA out of bounds: row = %hu, col = %hu>\n", static_cast<unsigned short>(sbaRow_),
                    static_cast<unsigned short>(b));
      LogAppend(line);
    }
    std::snprintf(line, sizeof line, "<SBA row = %hu, col = %hu; index = %hu>", static_cast<unsigned short>(sbaRow_),
                  static_cast<unsigned short>(b), static_cast<unsigned short>(index));
    LogText(line, false);
  }
  table_.SetAddress(index);
  return 1;
}

int Term5250Em::StRaRow(uint8_t b) {
  raRow_ = b;
  receiveState_ = ST_RA_COL;
  return 1;
}

int Term5250Em::StRaCol(uint8_t b) {
  raColumn_ = b;
  receiveState_ = ST_RA_CHAR;
  return 1;
}

// The address is checked here and not in the row and column steps, so that all three parameters
// are consumed before an error is reported.
int Term5250Em::StRaChar(uint8_t b) {
  receiveState_ = ST_LIMBO;
  if (raColumn_ < 1 || raColumn_ > columns_ || raRow_ < 1 || raRow_ > rows_) return RejectDataStream(kBadAddress);
  const int32_t target = (raRow_ - 1) * columns_ + raColumn_ - 1;
  // The order can only fill forwards. A target equal to the current address is accepted.
  if (target < table_.GetAddress()) return RejectDataStream(kAddressBehind);
  table_.RepeatToAddress(target, b);
  return 1;
}

// ---- Erase To Address, Write Extended Attribute ----------------------------------------

int Term5250Em::StEtaRow(uint8_t b) {
  etaRow_ = b;
  receiveState_ = ST_ETA_COL;
  return 1;
}

int Term5250Em::StEtaCol(uint8_t b) {
  etaColumn_ = b;
  receiveState_ = ST_ETA_LENGTH;
  return 1;
}

int Term5250Em::StEtaLength(uint8_t b) {
  etaLength_ = b;
  etaFill_ = 0;
  // The length counts itself; 2 to 5 bring one to four attribute types.
  if (b < 2 || b > 5) {
    // No attribute types follow in this case, so etaFill_ stays 0 and the final step just checks
    // the address and erases nothing.
    etaLength_ = 1;
    return EraseToAddressDone();
  }
  receiveState_ = ST_CHARS;
  return 1;
}

int Term5250Em::StChars(uint8_t b) {
  etaTypes_[static_cast<size_t>(etaFill_++)] = b;
  // A length of 2 is done after one type, a length of 5 after four; StEtaLength keeps the count
  // within that range.
  if (etaFill_ < etaLength_ - 1) return 1;
  return EraseToAddressDone();
}

int Term5250Em::EraseToAddressDone() {
  receiveState_ = ST_LIMBO;
  if (etaRow_ < 1 || etaRow_ > rows_ || etaColumn_ < 1 || etaColumn_ > columns_) return RejectDataStream(kBadAddress);
  const int32_t target = (etaRow_ - 1) * columns_ + etaColumn_ - 1;
  if (target < table_.GetAddress()) return RejectDataStream(kAddressBehind);
  for (int32_t i = 0; i < etaFill_; ++i) {
    if (LogOn()) {
      const int32_t cursor = CursorAddress();
      char line[256];
      std::snprintf(line, sizeof line, "<EA: curs_row = %u, curs_col = %u, row = %u, col = %u; ext-attr = %2.2x>",
                    static_cast<unsigned>(cursor / columns_), static_cast<unsigned>(cursor % columns_),
                    static_cast<unsigned>(target / columns_), static_cast<unsigned>(target % columns_),
                    etaTypes_[static_cast<size_t>(i)]);
      LogText(line, false);
    }
    // Types 0x00 and 0xFF erase up to and including the checked target; other types are traced but
    // leave the table as it is.
    if (etaTypes_[static_cast<size_t>(i)] == 0x00 || etaTypes_[static_cast<size_t>(i)] == 0xFF) {
      table_.EraseToAddress(target);
    }
  }
  return 1;
}

int Term5250Em::StByte1(uint8_t b) {
  weaBytes_[0] = b;
  receiveState_ = ST_BYTE2;
  return 1;
}

// Takes the second parameter byte so that it is not read as text; the order has no effect beyond
// the trace line.
int Term5250Em::StByte2(uint8_t b) {
  weaBytes_[1] = b;
  receiveState_ = ST_LIMBO;
  LogText("<<<--- unimplemented order WEA --->>>", false);
  return 1;
}

// ---- Start Of Header -------------------------------------------------------------------

int Term5250Em::StStartOfHeaderCount(uint8_t b) {
  if (b == 0) return RejectDataStream(kEmptyHeader);
  sohLength_ = b;
  sohFill_ = 0;
  // Cleared so that bytes a short header does not bring read as 0 instead of values from the
  // header before.
  sohBytes_.fill(0);
  receiveState_ = ST_START_OF_HEADER_CHARS;
  return 1;
}

int Term5250Em::StStartOfHeaderChars(uint8_t b) {
  // Header bytes count from 1.
  sohBytes_[static_cast<size_t>(++sohFill_)] = b;
  if (sohFill_ < sohLength_) return 1;
  // Set from each header anew: exactly seven bytes turn the masks on, any other length turns them
  // off.
  functionKeyMasksActive_ = sohLength_ == 7;
  int32_t row = sohBytes_[4];
  if (row == 0) row = 1;
  // A row below the screen is pulled back to the last one, so a header meant for a larger screen
  // still gives a usable error row.
  if (row > rows_) row = rows_;
  errorRow_ = static_cast<uint16_t>(row);
  table_.BypassAllFields();
  receiveState_ = ST_LIMBO;
  return 1;
}

// ---- Start Of Field --------------------------------------------------------------------

int Term5250Em::StSfFfw0(uint8_t b) {
  // Reset per field, so that a control word of the previous field cannot leak into this one.
  sfFcw_ = 0;
  sfFcwPending_ = false;
  if (IsScreenAttribute(b)) {
    // An output-only field carries no FFW: its attribute follows the order
    // at once. It is kept as a bypass field.
    sfFfw_ = PresentationTable::kBypassFieldFfw;
    sfAttribute_ = b;
    receiveState_ = ST_SF_COUNT_HI;
    return 1;
  }
  sfFfw_ = static_cast<uint16_t>(b << 8);
  // Bit 0x08 here is 0x0800 of the full word, the modified tag. The table-wide mark lets
  // ReadImmediate know that there is something to send.
  if (b & 0x08) table_.SetAnyMdt();
  receiveState_ = ST_SF_FFW1;
  return 1;
}

int Term5250Em::StSfFfw1(uint8_t b) {
  sfFfw_ |= b;
  receiveState_ = ST_SF_ATTRIBUTE;
  return 1;
}

// Handles any number of control words between the format word and the attribute. The state stays
// the same until an attribute byte arrives; the last control word is the one passed on.
int Term5250Em::StSfAttribute(uint8_t b) {
  // Tested before the attribute range, since the low byte of a control word may itself lie in 0x20
  // to 0x3F.
  if (sfFcwPending_) {
    sfFcw_ = static_cast<uint16_t>(sfFcwHigh_ << 8 | b);
    sfFcwPending_ = false;
    return 1;
  }
  if (!IsScreenAttribute(b)) {
    sfFcwHigh_ = b;
    sfFcwPending_ = true;
    return 1;
  }
  sfAttribute_ = b;
  receiveState_ = ST_SF_COUNT_HI;
  return 1;
}

int Term5250Em::StSfCountHi(uint8_t b) {
  sfLength_ = static_cast<uint16_t>(b << 8);
  receiveState_ = ST_SF_COUNT_LOW;
  return 1;
}

int Term5250Em::StSfCountLow(uint8_t b) {
  sfLength_ |= b;
  receiveState_ = ST_LIMBO;
  // Checked before anything is written, so a refused field leaves the table unchanged.
  if (sfLength_ + table_.GetAddress() > table_.Size()) return RejectDataStream(kFieldPastScreen);
  table_.WriteFieldStart(sfFfw_, sfAttribute_, sfFcw_);
  // Read after WriteFieldStart, which settles where the data begins. The address then goes to the
  // end to mark it and comes back, so that text after the order fills the field from its first
  // cell.
  const uint16_t firstData = table_.GetAddress();
  table_.SetAddress(firstData + sfLength_);
  table_.MarkFieldEnd();
  table_.SetAddress(firstData);
  return 1;
}

// ---- ROLL ------------------------------------------------------------------------------

int Term5250Em::StRollParm1(uint8_t b) {
  rollControl_ = b;
  receiveState_ = ST_ROLL_PARM2;
  return 1;
}

int Term5250Em::StRollParm2(uint8_t b) {
  rollTop_ = b;
  receiveState_ = ST_ROLL_PARM3;
  return 1;
}

int Term5250Em::StRollParm3(uint8_t bottom) {
  receiveState_ = ST_LIMBO;
  const int32_t top = rollTop_;
  const int32_t lines = rollControl_ & 0x1F;
  // At most bottom - top lines may be rolled, so at least one row of the area survives. Rows 3 to
  // 10 allow up to 7.
  if (top < 1 || bottom < 1 || top >= rows_ || bottom > rows_ || top >= bottom || lines > bottom - top) {
    return RejectDataStream(kBadRoll);
  }
  // Rolling rows 3 to 10 down by 2 clears rows 3 and 4; rolling up clears 9 and 10. The table
  // counts rows from 0, so ClearRows gets 2 and 8. Moving must come first, or the cleared rows
  // would be copied.
  if (rollControl_ & 0x80) {
    table_.MoveRowsDown(top - 1, bottom - 1, lines);
    table_.ClearRows(top - 1, lines);
  } else {
    table_.MoveRowsUp(top - 1, bottom - 1, lines);
    table_.ClearRows(bottom - lines, lines);
  }
  screenChanged_ = true;
  return 1;
}

// ---- WRITE ERROR CODE ------------------------------------------------------------------

int Term5250Em::StWriteErrorCodeParms(uint8_t b) { return CollectErrorLineByte(b); }

int Term5250Em::StWriteToDisplay(uint8_t b) { return CollectErrorLineByte(b); }

// Gathers the error text byte by byte and shows it when an escape arrives or the row is full. The
// end is marked by 0xFF, which ShowErrorLine stops at.
int Term5250Em::CollectErrorLineByte(uint8_t b) {
  const auto terminate = [this] {
    errorLine_[static_cast<size_t>(std::min<int32_t>(errorLineFill_, PresentationTable::kMaxColumns))] = 0xFF;
  };
  if (b == IBM_ESC_CHAR) {
    terminate();
    // The escape is used up here and is not stored; the next byte is taken as a command.
    receiveState_ = ST_COMMAND;
    ShowErrorLine();
    return 1;
  }
  // What does not fit the line is not kept.
  if (errorLineFill_ < PresentationTable::kMaxColumns) errorLine_[static_cast<size_t>(errorLineFill_++)] = b;
  // An Insert Cursor order with its row and column takes no column.
  errorLineColumn_ += b == OD_INSERT_CURSOR ? -2 : 1;
  if (errorLineColumn_ >= columns_) {
    terminate();
    receiveState_ = ST_LIMBO;
    ShowErrorLine();
    return 1;
  }
  receiveState_ = ST_WRITE_TO_DISPLAY;
  return 1;
}

// Writes the collected bytes to the error row and puts the session into error mode. The old row is
// saved first, because its cells are overwritten below.
void Term5250Em::ShowErrorLine() {
  int32_t row = errorRow_;
  if (row < 1 || row > rows_) row = rows_;
  table_.SaveRow(row);
  // The table address is borrowed for the writing and restored at the end, so host data that
  // follows continues where it was.
  const uint16_t saved = table_.GetAddress();
  table_.SetAddress((row - 1) * columns_);
  for (int32_t i = 0; i < PresentationTable::kMaxColumns; ++i) {
    const uint16_t entry = errorLine_[static_cast<size_t>(i)];
    if (entry == 0xFF) break;
    if (entry == OD_INSERT_CURSOR && i + 2 < PresentationTable::kMaxColumns) {
      const int32_t icRow = errorLine_[static_cast<size_t>(i + 1)];
      const int32_t icColumn = errorLine_[static_cast<size_t>(i + 2)];
      // A position off the screen would point the cursor outside the
      // table: it is ignored.
      if (icRow >= 1 && icRow <= rows_ && icColumn >= 1 && icColumn <= columns_) {
        table_.SetInsertCursorAddress(static_cast<uint16_t>(columns_ * (icRow - 1) + icColumn - 1));
        icReceivedRow_ = static_cast<uint16_t>(icRow - 1);
        icReceivedColumn_ = static_cast<uint16_t>(icColumn - 1);
      }
      // Skips the two parameters even if the position was ignored, otherwise they would appear as
      // text.
      i += 2;
    } else if (IsScreenAttribute(static_cast<uint8_t>(entry))) {
      table_.WriteDisplayAttribute(static_cast<uint8_t>(entry));
    } else if (table_.GetAddress() < row * columns_) {
      table_.StoreCharacter(entry);
      table_.AdvanceAddress();
    }
  }
  table_.SetAddress(saved);
  errorLineMode_ = true;
  // Host data waits until the operator resets the error line.
  Session().EventEnable(kEventFlagHostInput, 0);
  screenChanged_ = true;
  inhibit_status = 11;
  Alarm();
  UpdateStatusRow(kStatusShowError);
}

// ---- WRITE STRUCTURED FIELD ------------------------------------------------------------

int Term5250Em::StWsfCountHi(uint8_t b) {
  wsfLength_ = b << 8;
  receiveState_ = ST_WSF_COUNT_LOW;
  return 1;
}

int Term5250Em::StWsfCountLow(uint8_t b) {
  wsfLength_ |= b;
  // The count excludes the two length bytes: a Query of length 5 leaves 3, for class, type and
  // flags.
  sfCount_ = wsfLength_ - 2;
  sfFill_ = 0;
  // The length counts its own two bytes; a field that is empty or longer
  // than the buffer is no field this module knows.
  if (sfCount_ <= 0 || sfCount_ > static_cast<int32_t>(structuredField_.size())) {
    return RejectDataStream(kUnknownStructuredField);
  }
  receiveState_ = ST_WRITE_SF;
  return 1;
}

int Term5250Em::StWriteSf(uint8_t b) {
  structuredField_[static_cast<size_t>(sfFill_++)] = b;
  // Nothing is judged until the whole field is in, so a refused one has been consumed completely
  // and its rest is not read as orders.
  if (sfFill_ < sfCount_) return 1;
  receiveState_ = ST_LIMBO;
  // Class and type are checked before the flag byte, so an unknown field gets that reason even if
  // it is too short to hold flags.
  if (sfCount_ < 2 || structuredField_[0] != kQueryClass || structuredField_[1] != kQueryType) {
    return RejectDataStream(kUnknownStructuredField);
  }
  if (sfCount_ < 3 || structuredField_[2] != 0) return RejectDataStream(kBadQueryFlags);
  return AnswerQuery();
}

int Term5250Em::AnswerQuery() {
  const std::vector<uint8_t>& body = QueryReply(DoubleByteModel(), settings5250_.EnableExtensions);
  // Turns the send result, where 0 is success, into the 1 that the handlers return for success.
  return SendBlockUnfiltered(body.data(), static_cast<int32_t>(body.size())) == 0 ? 1 : 0;
}

// ---- the immediate read replies --------------------------------------------------------

int Term5250Em::ReadScreen() {
  // Sends the whole table as it stands, one byte per cell, attributes included, behind a four-byte
  // head.
  if (systemRequestMode_) return 1;
  std::vector<uint8_t>& body = replyScratch_;
  body.assign({0x04, 0x00, 0x00, 0x08});
  // What a non-display attribute hides on the screen stays out of the log.
  bool hiding = false;
  for (int32_t p = 0; p < table_.Size(); ++p) {
    if (table_.IsAttributePosition(p)) {
      hiding = IsNonDisplayAttribute(table_.At(p).attribute);
      body.push_back(table_.At(p).attribute);
      continue;
    }
    // Marked before the push, while body.size() is still the index of the byte about to be added.
    if (hiding) MarkHiddenReplyByte(body.size());
    body.push_back(static_cast<uint8_t>(table_.CharacterAt(p)));
  }
  // Cut before the length is traced and sent, so that both refer to the same size.
  CutToReplyBuffer(body);
  if (LogOn()) {
    char line[96];
    std::snprintf(line, sizeof line, "\n < Read Screen transmission: %hu bytes >\n",
                  static_cast<unsigned short>(body.size() + kRecord5250FrameBytes));
    LogAppend(line);
  }
  SendReplyAndLock(body.data(), static_cast<int32_t>(body.size()));
  return 1;
}

// Sends the current address and, if something was modified, the input fields. In system request or
// error line mode there is no reply and the result is 0.
int Term5250Em::ReadImmediate() {
  if (systemRequestMode_ || errorLineMode_) return 0;
  std::vector<uint8_t>& body = replyScratch_;
  const int32_t address = table_.GetAddress();
  // The position goes out counting from 1: address 85 on 80 columns becomes row 2, column 6.
  body.assign({0x04, 0x00, 0x00, 0x03, static_cast<uint8_t>(address / columns_ + 1),
               static_cast<uint8_t>(address % columns_ + 1), 0x00});
  // The mark covers the table as a whole. Once it is set, AppendInputFields sends all fields
  // without the bypass bit, not just the modified ones.
  if (table_.AnyMdt()) AppendInputFields(body);
  CutToReplyBuffer(body);
  SendReplyAndLock(body.data(), static_cast<int32_t>(body.size()));
  return 1;
}

void Term5250Em::AppendInputFields(std::vector<uint8_t>& body) const {
  const int32_t size = table_.Size();
  for (int32_t p = 0; p < size; ++p) {
    if (!table_.IsFieldStart(p) || (table_.FfwAt(p) & PresentationTable::kFfwBypass)) continue;
    const int32_t first = p + 1;
    const int32_t length = table_.FieldLengthAt(first);
    // Each field is preceded by 0x11 and the position of its first data cell, so the host can tell
    // the fields apart without lengths.
    body.push_back(0x11);
    body.push_back(static_cast<uint8_t>(first / columns_ + 1));
    body.push_back(static_cast<uint8_t>(first % columns_ + 1));
    const bool signedNumeric = (table_.FfwAt(p) & 0x0700) == 0x0700;
    // Applies to fields whose three shift bits 0x0700 are all set and whose last cell is 0x60, the
    // EBCDIC minus. A length of 1 is excluded, as there would be no digit left to carry the sign.
    const bool negative = signedNumeric && length > 1 && table_.CharacterAt(first + length - 1) == 0x60;
    const int32_t sent = negative ? length - 1 : length;
    const size_t from = body.size();
    for (int32_t q = first; q < first + sent; ++q) {
      const uint16_t c = table_.CharacterAt(q);
      // Nulls go out as 0x40, the EBCDIC blank.
      body.push_back(c == 0 ? 0x40 : static_cast<uint8_t>(c));
    }
    // Records the half-open range of data bytes just added, so the trace can mask them; the
    // position before them stays visible.
    if (IsNonDisplayAttribute(table_.At(p).attribute)) hiddenReplyBytes_.emplace_back(from, body.size());
    // A minus sign in the last position is the zone of the digit before it.
    if (negative && sent > 0) body.back() = static_cast<uint8_t>((body.back() & 0x0F) | 0xD0);
  }
}

}  // namespace ql::ibm5250
