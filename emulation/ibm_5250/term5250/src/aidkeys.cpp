// The attention keys and the replies they send: the reply header, the
// field lists of a pending read, the saved-screen stream and each AID
// key's body.
#include <algorithm>

#include "api/aids5250.h"
#include "api/eventflags.h"
#include "api/record5250.h"
#include "emulbase/emulsession.h"
#include "term5250/term5250em.h"

namespace ql::ibm5250 {

namespace {

using PT = PresentationTable;
constexpr uint8_t kReadInputFields = 0x42;
constexpr uint8_t kReadMdtFields = 0x52;
constexpr uint16_t kHostMinus = 0x60;
constexpr uint16_t kErrorState = 11;

// All three bits have to be set: the digits-only value 0x0500 shares two of them, so a plain
// non-zero test would match it too.
bool SignedNumeric(uint16_t ffw) { return (ffw & 0x0700) == 0x0700; }

}  // namespace

// Room for the frame is held back from the reply buffer. A buffer no larger than the frame gives
// room 0 and empties the body, because the size_t subtraction would otherwise wrap to a huge
// limit.
void Term5250Em::CutToReplyBuffer(std::vector<uint8_t>& body) const {
  const size_t room = buffers_.ReplyBytes() > kRecord5250FrameBytes ? buffers_.ReplyBytes() - kRecord5250FrameBytes : 0;
  if (body.size() > room) body.resize(room);
}

void Term5250Em::AppendReplyHeader(std::vector<uint8_t>& body, uint8_t operation, uint8_t aid) const {
  // Rows and columns go out counted from 1: with 80 columns, address 85 becomes row 2, column 6.
  const int32_t address = CursorAddress();
  body.insert(body.end(), {0x04, 0x00, 0x00, operation, static_cast<uint8_t>(address / columns_ + 1),
                           static_cast<uint8_t>(address % columns_ + 1), aid});
}

void Term5250Em::AppendMdtFields(std::vector<uint8_t>& body) const {
  const int32_t size = table_.Size();
  const TEmCharMap& ebcdicToAscii = HostToDisplayMap();
  for (int32_t p = 0; p < size; ++p) {
    if (!table_.IsFieldStart(p)) continue;
    const uint16_t ffw = table_.FfwAt(p);
    if ((ffw & PT::kFfwBypass) || !(ffw & PT::kFfwMdt)) continue;
    const int32_t first = p + 1;
    const int32_t length = table_.FieldLengthAt(first);
    const bool signedNumeric = SignedNumeric(ffw);
    const int32_t sign = first + length - 1;
    // The sign position of a signed-numeric field is not scanned.
    int32_t last = signedNumeric ? sign - 1 : sign;
    while (last >= first && table_.CharacterAt(last) == 0) --last;
    // A field of nothing but nulls still sends its three address bytes: the scan for the last
    // character stops below `first` and the copy loop does not run.
    body.insert(body.end(), {0x11, static_cast<uint8_t>(first / columns_ + 1), static_cast<uint8_t>(first % columns_ + 1)});
    const size_t from = body.size();
    for (int32_t q = first; q <= last; ++q) {
      const uint16_t c = table_.CharacterAt(q);
      if (c == 0) {
        body.push_back(0x40);
      } else if (c <= 0xFF) {
        body.push_back(static_cast<uint8_t>(c));
      } else {
        // A code of the wide range goes as the index that maps to it.
        for (int32_t i = 0; i < 256; ++i) {
          if (ebcdicToAscii.Map(static_cast<char16_t>(i)) == c) {
            body.push_back(static_cast<uint8_t>(i));
            break;
          }
        }
      }
    }
    // A minus in the sign position is folded into the last digit's zone: 0xF5 becomes 0xD5. This
    // needs a character right before the sign, since body.back() must be the byte of that
    // position.
    if (signedNumeric && last >= first && last == sign - 1 && table_.CharacterAt(sign) == kHostMinus) {
      body.back() = static_cast<uint8_t>((body.back() & 0x0F) | 0xD0);
    }
    if (IsNonDisplayAttribute(table_.At(p).attribute)) hiddenReplyBytes_.emplace_back(from, body.size());
  }
}

// The pending read is used up here, so a second key sends no field data until pendingRead_ is set
// again. With kReadInputFields and no modified field it ends without data. The control characters
// come last, after the field contents have been copied.
void Term5250Em::AppendReadData(std::vector<uint8_t>& body) {
  if (pendingRead_ == kReadInputFields && table_.AnyMdt()) {
    AppendInputFields(body);
    pendingRead_ = 0;
  } else if (pendingRead_ == kReadMdtFields) {
    AppendMdtFields(body);
    pendingRead_ = 0;
  } else if (pendingRead_ == kReadInputFields) {
    pendingRead_ = 0;
  }
  ProcessDisplayCC(readCc1_, readCc2_);
}

void Term5250Em::AppendSavedScreen(std::vector<uint8_t>& body) const {
  const int32_t size = table_.Size();
  // Where the open input field's length goes, and its first counted byte.
  size_t placeholder = 0;
  bool fieldOpen = false;
  bool seenFieldStart = false;
  // Characters under a non-display attribute are kept out of the log.
  bool hiding = false;
  // Fills in the two length bytes, high byte first, once the field's bytes are all there. With the
  // placeholder at 20 and the body 32 bytes long, the length is 32 - 22 = 10.
  const auto close = [&] {
    if (!fieldOpen) return;
    const size_t length = body.size() - (placeholder + 2);
    body[placeholder] = static_cast<uint8_t>(length >> 8);
    body[placeholder + 1] = static_cast<uint8_t>(length);
    fieldOpen = false;
  };
  for (int32_t p = 0; p < size; ++p) {
    const PresentationEntry& e = table_.At(p);
    if (e.flags & PT::kFieldStart) {
      close();
      seenFieldStart = true;
      body.insert(body.end(), {0x11, static_cast<uint8_t>(p / columns_ + 1), static_cast<uint8_t>(p % columns_ + 1)});
      if (e.value & PT::kFfwBypass) {
        body.push_back(e.attribute);
      } else {
        body.insert(body.end(), {0x1D, static_cast<uint8_t>(e.value >> 8), static_cast<uint8_t>(e.value), e.attribute, 0, 0});
        // An offset rather than a pointer, because later appends can move the vector's storage.
        placeholder = body.size() - 2;
        fieldOpen = true;
      }
    } else if (e.flags & PT::kDisplayAttribute) {
      body.push_back(e.attribute);
    } else if (e.value != 0) {
      if (hiding) MarkHiddenReplyByte(body.size());
      body.push_back(static_cast<uint8_t>(e.value));
    } else if (seenFieldStart) {
      // Only a field start writes an address, so the nulls after one have to go out to keep the
      // characters behind them in their columns.
      body.push_back(0x00);
    }
    // Set after the position is written, so an attribute takes effect from the position that
    // follows it.
    if (e.flags & (PT::kFieldStart | PT::kDisplayAttribute)) hiding = IsNonDisplayAttribute(e.attribute);
  }
  close();
  const int32_t address = CursorAddress();
  body.insert(body.end(), {0x13, static_cast<uint8_t>(address / columns_ + 1), static_cast<uint8_t>(address % columns_ + 1)});
}

int Term5250Em::SaveScreen() {
  std::vector<uint8_t>& body = replyScratch_;
  body.assign({0x04, 0x00, 0x00, 0x04, 0x04, 0x40, 0x04, 0x11, 0x00, 0x18});
  AppendSavedScreen(body);
  CutToReplyBuffer(body);
  LogFormatted("\n < Save Screen transmission: %hu bytes >\n", static_cast<unsigned short>(body.size() + kRecord5250FrameBytes));
  SendReplyAndLock(body.data(), static_cast<int32_t>(body.size()));
  return 1;
}

void Term5250Em::SendAid(uint8_t aid) {
  std::vector<uint8_t>& body = replyScratch_;
  body.clear();
  AppendReplyHeader(body, 3, aid);
  AppendReadData(body);
  CutToReplyBuffer(body);
  SendReplyAndLock(body.data(), static_cast<int32_t>(body.size()));
}

void Term5250Em::EnterKey(bool autoEnter) {
  table_.SetAddress(CursorAddress());
  if (systemRequestMode_) {
    std::vector<uint8_t>& body = replyScratch_;
    body.assign({0x04, 0x2C, 0x20, 0x04});
    const int32_t row = systemRequestRow_;
    // The row counts from 1 and its first position holds the field's attribute: row 24 of 80
    // columns starts at 1840 and its text at 1841.
    const int32_t start = (row - 1) * columns_;
    if (table_.IsFieldStart(start) && (table_.FfwAt(start) & PT::kFfwMdt)) {
      int32_t end = start + 1;
      while (end < table_.Size() && !table_.IsFieldStart(end)) ++end;
      int32_t last = end - 1;
      while (last > start && table_.CharacterAt(last) == 0) --last;
      for (int32_t q = start + 1; q <= last; ++q) {
        const uint16_t c = table_.CharacterAt(q);
        body.push_back(c == 0 ? 0x40 : static_cast<uint8_t>(c));
      }
    }
    systemRequestMode_ = false;
    // Restoring overwrites the row, so the typed text must already be in the body. SetCurrentField
    // then has to follow the cursor move, as it reads the field at the new address.
    table_.RestoreRow(row);
    DisplayPresSpace();
    MoveCursorToAddress(savedCursorAddress_);
    SetCurrentField();
    SendReplyAndLock(body.data(), static_cast<int32_t>(body.size()));
    return;
  }
  // A result of 0 keeps the reply from going out, as when a mandatory field is not filled; insert
  // mode then stays on. Outside a field or in a bypass field there is nothing to adjust.
  if (currentField_.start >= 0 && !currentField_.bypass && FieldExitAdjust(false, false, false, autoEnter) == 0) return;
  std::vector<uint8_t>& body = replyScratch_;
  body.clear();
  AppendReplyHeader(body, currentOperation_ == 0 ? 3 : currentOperation_, ql::kAid5250Enter);
  if (FindSelectionField(cursorRow_, cursorColumn_)) {
    uint8_t selection[5];
    AppendSelectionReply(CursorAddress(), selection);
    body.insert(body.end(), selection, selection + 5);
  }
  insertMode_ = false;
  UpdateStatusRow(kStatusInsertOff);
  AppendReadData(body);
  CutToReplyBuffer(body);
  SendReplyAndLock(body.data(), static_cast<int32_t>(body.size()));
}

void Term5250Em::FunctionKey(int32_t number) {
  // Keys 1 to 12 give 0x31 to 0x3C and keys 13 to 24 give 0xB1 to 0xBC.
  const uint8_t aid = static_cast<uint8_t>(number <= 12 ? 0x30 + number : 0xB0 + number - 12);
  if (functionKeyMasksActive_) {
    // Key 10 looks at bit 1 of byte 6: (10 - 1) / 8 is 1 and the remainder is 1. A set bit sends
    // the header alone, without field data, and leaves the pending read in place.
    const int32_t group = (number - 1) / 8;
    const uint16_t mask = sohBytes_[static_cast<size_t>(7 - group)];
    if (mask & (1u << ((number - 1) % 8))) {
      std::vector<uint8_t>& body = replyScratch_;
      body.clear();
      AppendReplyHeader(body, 3, aid);
      SendReplyAndLock(body.data(), static_cast<int32_t>(body.size()));
      return;
    }
  }
  SendAid(aid);
}

void Term5250Em::HelpKey() {
  // With no read pending, SendAid adds no field data to the Help reply.
  pendingRead_ = 0;
  insertMode_ = false;
  if (inhibit_status == kErrorState) {
    uint8_t code[2];
    table_.ReadErrorCode(errorRow_, code);
    const uint8_t body[6] = {0x04, 0x01, 0x00, 0x03, code[0], code[1]};
    SendBlockUnfiltered(body, sizeof body);
    UpdateStatusRow(kStatusBusy);
    return;
  }
  SendAid(ql::kAid5250Help);
}

void Term5250Em::HomeKey() {
  if (insertMode_) {
    Alarm();
    return;
  }
  // Home reports to the host only when the cursor is already there; otherwise the key just moves
  // the cursor.
  if (CursorAddress() == 0) {
    pendingRead_ = 0;
    std::vector<uint8_t>& body = replyScratch_;
    body.clear();
    AppendReplyHeader(body, 3, ql::kAid5250Home);
    SendReplyAndLock(body.data(), static_cast<int32_t>(body.size()));
    return;
  }
  // The key always moves the cursor home, whatever the last record asked.
  const bool recordMove = do_cursor_move;
  do_cursor_move = true;
  HomeCursor();
  do_cursor_move = recordMove;
}

void Term5250Em::ClearKey() {
  pendingRead_ = 0;
  table_.ClearTable();
  table_.ClearAnyMdt();
  MoveCursorTo(0, 0);
  if (DisplayMode()) screen_.ClearRows(0, rows_ - 1, AttributeLookup(2));
  SetCurrentField();
  const uint8_t body[5] = {0x04, 0x00, 0x00, 0x03, ql::kAid5250Clear};
  SendReplyAndLock(body, sizeof body);
}

void Term5250Em::RollKey(uint8_t aid) {
  if (insertMode_) {
    Alarm();
    return;
  }
  SendAid(aid);
}

void Term5250Em::TestRequestKey() {
  const uint8_t body[4] = {0x04, 0x02, 0x80, 0x03};
  SendReplyAndLock(body, sizeof body);
}

void Term5250Em::AttentionKey() {
  Session().EventEnable(kEventFlagHostInput, 1);
  const uint8_t body[4] = {0x04, 0x40, 0x00, 0x00};
  if (SendBlockUnfiltered(body, sizeof body) == 0) UpdateStatusRow(kStatusBusy);
}

}  // namespace ql::ibm5250
