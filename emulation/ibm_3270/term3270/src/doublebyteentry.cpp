// Double-byte characters typed into fields: a character inserted where
// shift-out and shift-in codes must open, close or split a double-byte run,
// a double-byte character typed over the text at the cursor, a single-byte
// character typed over a run, and a run cut off by the end of its field.
// The shift codes stay balanced whichever way the text moves.
#include <algorithm>
#include <vector>

#include "emulbase/emulsession.h"
#include "term3270/em3270.h"

namespace ql::ibm3270 {

namespace {

constexpr uint16_t kSo = kOrderShiftOut;
constexpr uint16_t kSi = kOrderShiftIn;

bool IsShiftCode(uint16_t character) { return character == kSo || character == kSi; }

// The field manages shift-out and shift-in codes itself.
bool ManagesShiftCodes(const FieldRecord* field) {
  // Text outside any field (null) does not count as managed.
  return field && (field->flags & kFieldOutliningOrInputControl) && field->inputControl == kInputControlMixed;
}

}  // namespace

// Opens one cell a round: the nearest null at or after position is given up and the text before it
// moves right by one. ABC and two nulls, opened by two cells, become two open cells and ABC.
// Running out of nulls part way leaves the earlier shifts in place, so callers count the nulls
// first.
int32_t Em3270::OpenCellsAt(int32_t position, int32_t count, int32_t end) {
  Partition* partition = CurrentPartition();
  for (int32_t round = 0; round < count; ++round, ++position) {
    int32_t null = position;
    while (null < end && partition->Character(null) != 0) ++null;
    if (null >= end) return kInhibitProtected;
    if (null > position) {
      // ShiftCells takes offsets of two per cell, ShiftCharAttributes plain cell addresses. Both
      // must move alike, or characters lose their attributes.
      if (ShiftCells(2 * position, 2 * (null - 1), 1, kShiftInsert) != 0) return kInhibitProtected;
      ShiftCharAttributes(position, null - 1, 1);
    }
  }
  return 0;
}

// Chooses the units to store by what lies under the cursor; a doubleByteCode of 0 means the
// single-byte host is inserted. Then it finds room, opens the cells and stores the units. In each
// case address is the cell of the typed character's last byte, not the one after it.
int32_t Em3270::InsertInDoubleByteText(uint16_t host, uint16_t doubleByteCode) {
  Partition* partition = CurrentPartition();
  const int32_t cursor = CursorAddress();
  const uint16_t c0 = partition->Character(cursor);
  const bool inRun = partition->markers[cursor] != kSingleByte;
  const auto b1 = static_cast<uint16_t>(doubleByteCode >> 8);
  const auto b2 = static_cast<uint16_t>(doubleByteCode & 0xFF);
  const bool doubleByte = doubleByteCode != 0;
  std::vector<uint16_t> units;
  int32_t cells = 0;
  int32_t address = cursor;
  if (!inRun && !IsShiftCode(c0)) {
    units = {kSo, b1, b2, kSi};
    cells = 4;
    address = cursor + 2;
  } else if (c0 == kSo) {
    // Fewer cells are opened than units stored, because the last unit lands on the old shift-out.
    // SO b3 b4 becomes SO b1 b2 b3 b4 after opening two cells, or host SO b3 b4 after opening one.
    units = doubleByte ? std::vector<uint16_t>{kSo, b1, b2} : std::vector<uint16_t>{host, kSo};
    cells = doubleByte ? 2 : 1;
    address = doubleByte ? cursor + 2 : cursor;
  } else if (doubleByte) {
    units = {b1, b2};
    cells = 2;
    address = cursor + 1;
  } else if (c0 == kSi) {
    // The old shift-in moves right by one cell and is overwritten by host, so the run now closes
    // just before the new character.
    units = {kSi, host};
    cells = 1;
    address = cursor + 1;
  } else {
    // A single-byte character inside a run splits it: close, character, open again.
    units = {kSi, host, kSo};
    cells = 3;
    address = cursor + 1;
  }
  const int32_t end = FindFieldAttribute(2 * cursor, 0, 1, true) / 2;
  // Room: the nulls up to the field's end, then its trailing blanks.
  int32_t room = 0;
  for (int32_t position = cursor; position < end && room < cells; ++position) {
    if (partition->Character(position) == 0) ++room;
  }
  // Walks back from the field's end and turns blanks into nulls until there is room, passing over
  // nulls and stopping at other text. With three cells needed and one null found, the last two
  // blanks are used and a third would stay. The cursor's own cell is not touched.
  for (int32_t position = end - 1, walked = 0; room < cells && walked < cells && position > cursor; --position) {
    uint16_t& character = partition->Character(position);
    if (character == kSpace) {
      character = 0;
      ++room;
      ++walked;
    } else if (character != 0) {
      break;
    }
  }
  int32_t result = room < cells ? kInhibitProtected : OpenCellsAt(cursor, cells, end);
  if (result == 0) {
    // Stored one after the other from the cursor as typing stores them; the
    // cursor itself moves once the shift codes are in place.
    for (size_t i = 0; i < units.size(); ++i) {
      const auto position = static_cast<int32_t>(cursor + i);
      partition->Character(position) = units[i];
      if (partition->HasCharAttrStore()) partition->charAttrs[position] = CurrentCharAttr();
    }
    SetBufferAddress(address);
  }
  // The shift codes have moved, so the markers must be worked out again before other code relies
  // on them.
  MarkDoubleByte(cursor);
  SetFieldMdtBefore(cursor, true);
  return result;
}

// Prepares the text so that one single-byte character can be stored over it, and answers the cell
// to store it in. A negative answer is the inhibit code with its sign turned. Inside a run, codes
// are placed so that what remains on both sides stays closed.
int32_t Em3270::OvertypePosition(int32_t cursor) {
  Partition* partition = CurrentPartition();
  MarkDoubleByte(cursor);
  const auto field = FieldAt(cursor);
  const int32_t end = field ? std::min(field->dataStart + field->length, PositionCount()) : PositionCount();
  // Past the field's end this gives 0xFFFF, which equals no shift code, so the tests below need no
  // bounds check.
  const auto at = [&](int32_t position) { return position < end ? partition->Character(position) : uint16_t{0xFFFF}; };
  const auto mark = [&](int32_t position) { return position < end ? partition->markers[position] : kSingleByte; };
  const uint16_t c0 = partition->Character(cursor);
  // The shift-in must stay to close the run before it, so the character goes into the next cell.
  if (c0 == kSi) return cursor + 1 < end ? cursor + 1 : -kInhibitProtected;
  if (c0 == kSo) {
    // An empty run disappears: the character takes the place of the shift-out and a blank that of
    // the shift-in.
    if (at(cursor + 1) == kSi) {
      partition->Character(cursor + 1) = kSpace;
      return cursor;
    }
    // The run loses its first character and opens two cells later: SO b1 b2 b3 b4 becomes X,
    // blank, SO b3 b4.
    if (mark(cursor + 1) != kFirstHalf || cursor + 2 >= end) return -kInhibitProtected;
    partition->Character(cursor + 1) = kSpace;
    partition->Character(cursor + 2) = kSo;
    return cursor;
  }
  const uint8_t k0 = partition->markers[cursor];
  if (k0 == kSingleByte) return cursor;
  // The right half of a character cannot be typed over.
  if (k0 != kFirstHalf || cursor + 2 >= end) return -kInhibitProtected;
  const uint16_t following = at(cursor + 2);
  // Last character of its run: b1 b2 SI becomes SI, X, blank, so the run closes one character
  // earlier.
  if (following == kSi) {
    partition->Character(cursor) = kSi;
    partition->Character(cursor + 2) = kSpace;
    return cursor + 1;
  }
  // Here the run goes on, and two characters are given up for the codes: b1 b2 b3 b4 b5 b6 becomes
  // SI, X, blank, SO, b5 b6.
  if (mark(cursor + 2) != kFirstHalf || cursor + 3 >= end) return -kInhibitProtected;
  partition->Character(cursor) = kSi;
  partition->Character(cursor + 2) = kSpace;
  // The character after the blank lost its left half: the run resumes
  // after a new shift-out there.
  partition->Character(cursor + 3) = kSo;
  return cursor + 1;
}

// Repairs a run that the end of its field cuts off, and answers how many cells were taken back
// from the end. EnterDoubleByte subtracts that from its cursor. Fields that do not manage shift
// codes are left alone.
int32_t Em3270::FixFieldEnd() {
  Partition* partition = CurrentPartition();
  if (!partition || !DoubleByteActive()) return 0;
  const auto span = FieldAt(CursorAddress());
  if (!span || !ManagesShiftCodes(FindField(span->attributeAddress)) || span->length < 2) return 0;
  const int32_t end = std::min(span->dataStart + span->length, PositionCount());
  const int32_t last = end - 1;
  MarkDoubleByte(end - 2);
  MarkDoubleByte(-1);
  auto& markers = partition->markers;
  const auto doubleByte = [&](int32_t position) { return position >= 0 && markers[position] != kSingleByte; };
  switch (markers[last]) {
    // A left half with no room for its right half: SO b1 b2 b3 becomes SO b1 b2 SI. With no
    // character before it the cell becomes null.
    case kFirstHalf:
      markers[last] = kSingleByte;
      partition->Character(last) = doubleByte(last - 1) ? kSi : 0;
      return 1;
    // A whole character fills the last two cells and leaves no room for a shift-in. SO b1 b2 b3 b4
    // becomes SO b1 b2 SI and a null, two cells taken back. If the shift-out stands right before
    // the character, the run would be empty, so all three cells are cleared.
    case kSecondHalf: {
      partition->Character(last) = 0;
      markers[last] = kSingleByte;
      const int32_t left = last - 1;
      markers[left] = kSingleByte;
      partition->Character(left) = doubleByte(left - 1) ? kSi : 0;
      if (left - 1 >= 0 && partition->Character(left - 1) == kSo) {
        partition->Character(left - 1) = 0;
        partition->Character(left) = 0;
        return 3;
      }
      return 2;
    }
    default:
      // A shift-out in the last cell opens a run that has no room, so it is removed.
      if (partition->Character(last) != kSo) return 0;
      partition->Character(last) = 0;
      return 1;
  }
}

// Stores a typed double-byte character at the cursor. First the surroundings decide which units to
// write and where, then room is checked and opened, and last the field's end is repaired and the
// cursor moved. Answers 0 when stored, -1 when the character cannot be taken here, otherwise a
// status or inhibit code.
int32_t Em3270::EnterDoubleByte(uint8_t firstByte, uint8_t secondByte) {
  if (StatusCode() != kStatusReady || !settings3270_.DBCSEnabled) return StatusCode();
  Partition* partition = CurrentPartition();
  if (!partition || !DoubleByteActive()) return -1;
  const int32_t count = PositionCount();
  const int32_t cursor = CursorAddress();
  const auto span = FieldAt(cursor);
  const int32_t start = span ? span->dataStart : 0;
  const int32_t end = span ? std::min(span->dataStart + span->length, count) : count;
  const FieldRecord* field = span ? FindField(span->attributeAddress) : nullptr;
  MarkDoubleByte(cursor);
  if (cursor + 1 >= count) return -1;
  const auto refuse = [this] {
    Session().Beep();
    MarkStatusRedraw();
    return kInhibitFieldFull;
  };
  int32_t nulls = 0;
  // Only the unbroken nulls at the field's end count as room for insert mode.
  for (int32_t position = end - 1; position >= cursor && partition->Character(position) == 0; --position) ++nulls;
  const auto at = [&](int32_t position) {
    return position < count ? partition->Character(position) : uint16_t{0xFFFF};
  };
  const auto mark = [&](int32_t position) { return position < count ? partition->markers[position] : kSingleByte; };
  const auto single = [&](int32_t position) { return mark(position) == kSingleByte && !IsShiftCode(at(position)); };
  const uint16_t b1 = firstByte;
  const uint16_t b2 = secondByte;
  std::vector<uint16_t> units;
  int32_t write = cursor;
  bool general = false;
  // The bytes replace the shift-in and shift-out between two runs, which join into one.
  if (at(cursor) == kSi && at(cursor + 1) == kSo) {
    units = {b1, b2};
  } else if (single(cursor) && single(cursor + 1) && single(cursor + 2) && at(cursor + 3) == kSo) {
    DeleteKey();
    units = {kSo, b1, b2};
  } else if (mark(cursor) != kSingleByte && mark(cursor + 1) != kSingleByte) {
    units = {b1, b2};
  } else if (at(cursor + 1) == kSo) {
    if (end - cursor < 4) return refuse();
    if (at(cursor + 2) != kSi) {
      DeleteKey();
      write = cursor + 1;
      units = {b1, b2};
    } else {
      general = true;
    }
  } else if (at(cursor) == kSi && single(cursor + 1) && at(cursor + 2) == kSo) {
    MoveCursorTo(cursor + 1);
    DeleteKey();
    MoveCursorTo(cursor);
    units = {b1, b2};
  } else if (mark(cursor) == kSingleByte && mark(cursor + 1) == kSingleByte && mark(cursor + 2) == kSingleByte &&
             at(cursor + 3) == kSi) {
    DeleteKey();
    general = true;
  } else {
    general = true;
  }
  bool characterSetCells = false;
  if (general) {
    if (!ManagesShiftCodes(field)) {
      // Without managed shift codes only a character-mode partition takes
      // the character, as a pair of double-byte character-set cells.
      if (partition->replyMode != kReplyModeCharacter) return -1;
      units = {b1, b2};
      characterSetCells = true;
    } else {
      // The nearest shift code before the cursor decides: a shift-out means the cursor is inside
      // an open run, a shift-in or the field's start means it is not.
      bool inRun = false;
      for (int32_t position = cursor - 1; position >= start; --position) {
        if (partition->Character(position) == kSi) break;
        if (partition->Character(position) == kSo) {
          inRun = true;
          break;
        }
      }
      units = inRun ? std::vector<uint16_t>{b1, b2} : std::vector<uint16_t>{kSo, b1, b2};
      int32_t from = cursor;
      if (!InsertMode()) {
        // The first cell that overtyping leaves alone. Three units at 10 give 13, which is refused
        // if the field ends at 13.
        from = cursor + static_cast<int32_t>(units.size());
        if (from > end - 1) return refuse();
      }
      // If the next shift code ahead is a shift-in, it closes the new text too. A shift-out, or
      // none, means a shift-in has to be added.
      bool closed = false;
      for (int32_t position = from; position < end - 1; ++position) {
        const uint16_t c = partition->Character(position);
        if (c == kSi) closed = true;
        if (IsShiftCode(c)) break;
      }
      if (!closed) units.push_back(kSi);
    }
  }
  const auto length = static_cast<int32_t>(units.size());
  if (end - write < length) return refuse();
  if (InsertMode()) {
    if (nulls < length) return refuse();
    if (OpenCellsAt(cursor, length, end) != 0) return refuse();
  }
  for (const uint16_t unit : units) {
    partition->Character(write) = unit;
    // The write position stays on a closing shift-in, so the cursor rests there and the next
    // character typed extends the run.
    if (unit != kSi) ++write;
  }
  if (characterSetCells) {
    // The character-set attribute is set for these two cells only and cleared afterwards, or later
    // text would be stored with it as well.
    SetAttribute(kAttrCharacterSet, kCharSetDoubleByte);
    for (const int32_t position : {cursor, cursor + 1}) {
      SetBufferAddress(position);
      StoreCurrentCharAttr();
    }
    SetAttribute(kAttrCharacterSet, 0);
  }
  // Cells that the repair took back at the field's end lie before write, so the cursor moves back
  // by as many.
  int32_t next = write - FixFieldEnd();
  if (span && next >= end) {
    // The buffer address goes back into the typed field before the next field is looked for.
    SetBufferAddress(cursor);
    next = NextUnprotectedField(false);
  }
  MarkDoubleByte(-1);
  MoveCursorTo(next);
  MarkScreenDirty();
  SetFieldMdtBefore(cursor, true);
  return 0;
}

}  // namespace ql::ibm3270
