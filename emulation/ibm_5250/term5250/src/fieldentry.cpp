// The rules by which typing goes into the input fields: the field under the
// cursor, whether a character is acceptable there, how it is placed (with
// the shift delimiters of double-byte fields), Field Exit's adjustment of
// the field's contents and the mandatory checks.
#include <algorithm>
#include <string_view>

#include "api/cellattr.h"
#include "api/kernelmessages.h"
#include "emulbase/emulsession.h"
#include "term5250/term5250em.h"

namespace ql::ibm5250 {

namespace {

using PT = PresentationTable;
constexpr uint16_t kHostMinus = 0x60;
constexpr uint16_t kZeroFill = 0xF0;
constexpr std::u16string_view kAlphaOnlyCharacters =
    u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ,.- ";
constexpr char16_t kShiftOutGlyph = 0xE2F4;
constexpr char16_t kShiftInGlyph = 0xE2F5;
constexpr CellAttr kWriteMask{0, 0, 0x0F};

bool IsEmptyCode(uint16_t c) { return c == 0 || c == PT::kHostBlank; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
// Attributes 0x20 to 0x3F become indexes 0 to 31, so 0x3A gives 26; other values fall back to
// index 0.
int32_t ScreenAttributeIndex(uint8_t attribute) {
  return attribute >= 0x20 && attribute <= 0x3F ? attribute - 0x20 : 0;
}

}  // namespace

// Works from the table's address, so the cursor must be moved before the call.
void Term5250Em::SetCurrentField() {
  const int32_t address = table_.GetAddress();
  if (table_.IsFieldStart(address)) {
    // On a field's attribute position nothing can be typed; the rest of the
    // record stays as it was.
    currentField_.first = -1;
    currentField_.bypass = true;
    return;
  }
  const int32_t attributePosition = table_.FieldStartAtOrBefore(address);
  const int32_t first = table_.FieldStartAt();
  // With no field at or before the cursor, zero words decode to an open alpha-shift field, and its
  // start stays negative.
  const uint16_t ffw = attributePosition >= 0 ? table_.FfwAt(attributePosition) : 0;
  const uint16_t fcw = attributePosition >= 0 ? table_.FcwAt(attributePosition) : 0;
  currentField_ = CurrentField::Decode(attributePosition, ffw, fcw, false);
  currentField_.first = first;
  currentField_.length = table_.FieldLengthAt(first);
  currentField_.end = first + currentField_.length - 1;
  currentField_.lastOccupied = table_.IsNonBlank(currentField_.end);
  currentField_.attribute = table_.AttributeInEffect();
  RebuildColumnTypes();
  if (DoubleByteModel()) {
    const int32_t mode = table_.ColumnType(table_.GetAddress()) != PT::kSingleByte ? 2 : 0;
    if (mode != conversionMode_) {
      conversionMode_ = mode;
      Session().KernelMessage(kKernelMsgInputMode, static_cast<WPARAM>(mode), 0);
      UpdateStatusRow(kStatusRedraw);
    }
  }
}

// Marks which half of a double-byte character each position holds. With shift delimiters, SO 42 C1
// SI becomes single, first, second, single; without them the halves alternate from the field's
// start. Other fields are single-byte throughout.
void Term5250Em::RebuildColumnTypes() {
  const CurrentField& f = currentField_;
  if (f.first < 0) return;
  uint16_t lastDelimiter = 0;
  uint16_t next = PT::kFirstHalf;
  for (int32_t p = f.first; p <= f.end; ++p) {
    uint16_t type = PT::kSingleByte;
    if (f.dbcsTypeKnown && f.shiftDelimited) {
      const uint16_t c = table_.CharacterAt(p);
      if (c == PT::kShiftOut || c == PT::kShiftIn) {
        lastDelimiter = c;
        next = PT::kFirstHalf;
      } else if (lastDelimiter == PT::kShiftOut) {
        type = next;
        next = next == PT::kFirstHalf ? PT::kSecondHalf : PT::kFirstHalf;
      }
    } else if (f.dbcsTypeKnown && f.dbcsOnlyLayout) {
      type = (p - f.first) % 2 == 0 ? PT::kFirstHalf : PT::kSecondHalf;
    }
    table_.SetColumnType(p, type);
  }
  // The cursor never rests on the second half of a character.
  const int32_t address = table_.GetAddress();
  if (table_.ColumnType(address) == PT::kSecondHalf) MoveCursorToAddress(address - 1);
}

// In the chain the first failing rule sets the error. For double-byte fields `needed` counts the
// positions PutFieldChar will write or pass from the cursor on, delimiters included, and has to
// match its steps.
bool Term5250Em::CheckInputChar(char16_t& ch) {
  const CurrentField& f = currentField_;
  const int32_t cursor = table_.GetAddress();
  uint16_t code = 0;
  if (f.bypass) {
    code = kErrorCannotType;
  } else if (fieldExitPending_) {
    code = kErrorFieldExitPending;
  } else if (insertMode_ && f.lastOccupied) {
    // Inserting pushes the contents right, so a character in the field's last position would be
    // lost.
    code = kErrorNoRoom;
  } else if (f.numericOnly && settings5250_.UseNumeric && !IsDigit(ch) &&
             std::u16string_view(u"+,-.").find(ch) == std::u16string_view::npos) {
    code = kErrorNumericOnly;
  } else if ((f.digitsOnly || f.signedNumeric) && !IsDigit(ch)) {
    code = kErrorDigitsOnly;
  } else if (f.signedNumeric && cursor == f.end) {
    // The last position of a signed-numeric field is kept for the sign that FieldExitAdjust
    // stores.
    code = kErrorCannotType;
  } else if (f.doubleByteField) {
    const uint16_t type = table_.ColumnType(cursor);
    const uint16_t here = table_.CharacterAt(cursor);
    int32_t needed = 0;
    if (IsDoubleByteChar(ch)) {
      if (!f.dbcsTypeKnown) {
        code = kErrorCannotType;
      } else if (type == PT::kFirstHalf) {
        needed = 2;
      } else if (type == PT::kSecondHalf) {
        needed = 3;
      } else if (f.shiftDelimited) {
        if (here == PT::kShiftOut) {
          // On a shift-out the new character takes SO, two halves and a closing SI, up to cursor +
          // 3. That must lie within the field and must not fall on the next run's SO: with the
          // cursor at 10 and the end at 12 it is refused.
          if (f.end - cursor < 3 || table_.CharacterAt(cursor + 3) == PT::kShiftOut) {
            code = kErrorCannotType;
          } else {
            needed = table_.CharacterAt(cursor + 1) == PT::kShiftIn ? 4 : 3;
          }
        } else {
          // On a closing SI the first half replaces it and a new SI follows the pair, 3 positions;
          // elsewhere SO, both halves and SI take 4.
          needed = here == PT::kShiftIn ? 3 : 4;
        }
      } else {
        needed = 2;
      }
    } else if (!f.sbcsAllowed) {
      code = kErrorCannotType;
    } else if (type != PT::kSingleByte) {
      // Splitting a run takes a closing SI, the character, a blank and a new SO.
      needed = 4;
    } else {
      // Before a run the old SO is rewritten two places on, behind the character and a blank; on
      // an SI the character goes after it.
      needed = here == PT::kShiftOut ? 3 : here == PT::kShiftIn ? 2 : 1;
    }
    if (code == 0 && needed > 0) {
      if (insertMode_) {
        // An insertion of 3 in a field ending at 20 needs 18 to 20 empty, as those positions are
        // pushed out. A null or host blank counts as empty.
        for (int32_t p = std::max(f.end - needed + 1, f.first); p <= f.end && code == 0; ++p) {
          if (!IsEmptyCode(table_.CharacterAt(p))) code = kErrorNoRoom;
        }
      } else if (f.end - cursor + 1 < needed) {
        code = kErrorNoRoom;
      }
    }
  }
  if (f.alphaOnly) {
    if (kAlphaOnlyCharacters.find(ch) == std::u16string_view::npos) code = kErrorAlphaOnly;
  } else if (f.monocase && ch >= u'a' && ch <= u'z') {
    ch = static_cast<char16_t>(ch - (u'a' - u'A'));
  }
  if (code == 0) return true;
  RaiseOperatorError(code, true);
  return false;
}

// Writes the bytes and column types of one character, adding the shift delimiters it needs. Each
// put writes at the table's address and right() steps on; a put that fails skips the remaining
// writes and returns false without a redraw.
bool Term5250Em::PutFieldChar(char16_t ch) {
  const uint16_t c = TranslateDisplayChar(ch);
  const CurrentField& f = currentField_;
  const auto put = [this](uint16_t byte, uint16_t type) {
    const int32_t at = table_.GetAddress();
    if (!table_.TypeCharacter(byte)) return false;
    table_.SetColumnType(at, type);
    return true;
  };
  const auto right = [this] { MoveCursorToAddress(table_.GetAddress() + 1); };
  bool done = true;
  if (!DoubleByteModel() || !f.doubleByteField || !f.dbcsTypeKnown) {
    done = put(c, PT::kSingleByte);
  } else if (c <= 0xFF) {
    if (table_.CharacterAt(table_.GetAddress()) == PT::kShiftIn) right();
    const int32_t at = table_.GetAddress();
    if (table_.ColumnType(at) == PT::kFirstHalf) {
      // Typing over a double-byte run: close it before the character.
      done = put(PT::kShiftIn, PT::kSingleByte);
      if (done) right();
    }
    const int32_t target = table_.GetAddress();
    if (done && table_.ColumnType(target + 1) == PT::kFirstHalf) {
      // The run after the character opens again behind a blank.
      done = put(c, PT::kSingleByte);
      if (done) {
        right();
        done = put(PT::kHostBlank, PT::kSingleByte);
      }
      if (done) {
        right();
        done = put(PT::kShiftOut, PT::kSingleByte);
      }
      // Back to the typed character, away from the SO written behind it.
      MoveCursorToAddress(target);
    } else if (done) {
      done = put(c, PT::kSingleByte);
    }
  } else {
    const uint16_t high = static_cast<uint16_t>(c >> 8);
    const uint16_t low = static_cast<uint16_t>(c & 0xFF);
    const uint16_t type = table_.ColumnType(table_.GetAddress());
    if (type == PT::kSingleByte) {
      // On an SI the first half overwrites it, which extends the run; elsewhere a new run is
      // opened.
      if (table_.CharacterAt(table_.GetAddress()) != PT::kShiftIn) {
        done = put(PT::kShiftOut, PT::kSingleByte);
        if (done) right();
      }
      if (done) done = put(high, PT::kFirstHalf);
      if (done) {
        right();
        done = put(low, PT::kSecondHalf);
      }
      if (done) {
        right();
        // The cursor stays on the closing SI, where the next double-byte
        // character extends the run.
        done = put(PT::kShiftIn, PT::kSingleByte);
      }
    } else {
      // A pair must start on a first half, or it would split the character before it.
      if (type == PT::kSecondHalf) right();
      done = put(high, PT::kFirstHalf);
      if (done) {
        right();
        done = put(low, PT::kSecondHalf);
      }
    }
  }
  if (done) RedrawInputField();
  return done;
}

// Returns 0 when the field may not be left, with the error raised if a mandatory check failed, and
// 1 otherwise. A field without its modified flag is left as it is.
int Term5250Em::FieldExitAdjust(bool exitPending, bool minus, bool fieldExitKey, bool reserveSign) {
  const CurrentField& f = currentField_;
  if (!CheckMandatory()) {
    RaiseMustFill();
    return 0;
  }
  if (f.bypass) return 0;
  if (!table_.FieldMdtAtCursor()) return 1;
  const int32_t end = f.end;
  if (f.rightAdjustZeroFill) {
    RightAdjustFill(kZeroFill, f.signedNumeric || minus);
    // Stored after the shift, which would otherwise move the sign as well.
    if (minus) table_.StoreCharacterAt(kHostMinus, end);
    RedrawInputField();
  } else if (!exitPending) {
    if (f.signedNumeric) {
      const int32_t oldCursor = table_.GetAddress();
      // The erase has to come before the move, since it works from the cursor. In a field at 100
      // to 106 with three digits typed and the cursor at 103, 106 - 103 = 3 nulls go in front, the
      // digits end at 105 and 106 is left for the sign.
      table_.EraseToEndOfField();
      MoveCursorToAddress(f.first);
      for (int32_t i = 0; i < end - oldCursor; ++i) table_.InsertCharacter(0, f.MixedData());
      if (minus) table_.StoreCharacterAt(kHostMinus, end);
      RedrawInputField();
    } else if (f.rightAdjustBlankFill) {
      RightAdjustFill(PT::kHostBlank, reserveSign);
      if (minus) table_.StoreCharacterAt(kHostMinus, end);
      RedrawInputField();
    } else if (fieldExitKey) {
      EraseEof();
    }
  }
  return 1;
}

void Term5250Em::RightAdjustFill(uint16_t fill, bool reserveSign) {
  // A second call would shift the contents again.
  if (table_.RightAdjusted()) return;
  const CurrentField& f = currentField_;
  const int32_t oldCursor = table_.GetAddress();
  MoveCursorToAddress(f.first);
  // In a field at 100 to 106 with the cursor at 103, 4 fill characters put three digits at 104 to
  // 106; with the sign reserved, 3 put them at 103 to 105.
  int32_t count = f.end - oldCursor + 1 - (reserveSign ? 1 : 0);
  for (; count > 0; --count) table_.InsertCharacter(fill, f.MixedData());
  RedrawInputField();
}

bool Term5250Em::CheckMandatory() const {
  const CurrentField& f = currentField_;
  if (!f.mandatoryEnter && !f.mandatoryFill) return true;
  const int32_t n = table_.CountNonNullInField();
  if (f.mandatoryEnter) return n > 0;
  // A mandatory-fill field may be empty or full: of 5 positions, 0 or 5 pass and 3 fail.
  return n == 0 || n == f.length;
}

bool Term5250Em::RaiseMustFill() {
  if (table_.GetAddress() > currentField_.first && currentField_.first >= 0) MoveCursorToAddress(currentField_.first);
  RaiseOperatorError(kErrorMustFill, true);
  return false;
}

void Term5250Em::EraseEof() {
  if (currentField_.bypass) {
    Alarm();
    return;
  }
  table_.EraseToEndOfField();
  RedrawInputField();
  // The last position has just been erased; a stale flag would make insert mode refuse the next
  // character.
  currentField_.lastOccupied = false;
}

char16_t Term5250Em::ShownCharacter(uint16_t code, bool dotMode) const {
  char16_t shown = TranslateHostChar(code == 0 ? PT::kHostBlank : code);
  if (shown == 0) shown = u' ';
  if (shown == u' ' && dotMode) {
    const int32_t suppress = settings5250_.SuppressDotAttr;
    shown = suppress == 0 ? u'.' : suppress == 1 ? u'_' : u' ';
  }
  return DisplayCharMap().Map(shown);
}

void Term5250Em::RedrawInputField() {
  const CurrentField& f = currentField_;
  if (!DisplayMode() || f.first < 0) return;
  const int32_t first = f.first;
  const int32_t last = std::min(f.end, table_.Size() - 1);
  if (last < first) return;
  CellAttr running = AttributeLookup(ScreenAttributeIndex(f.attribute == 0xFF ? 0x20 : f.attribute));
  // A dotted field (the bottom mark) shows its blanks as dots instead.
  bool dotMode = (running.flags & kCellBottomMark) != 0;
  running.flags &= ~kCellBottomMark;
  const bool doubleByte = DoubleByteModel();
  for (int32_t p = first; p <= last; ++p) {
    const PresentationEntry& e = table_.At(p);
    if (e.flags & (PT::kFieldStart | PT::kDisplayAttribute)) {
      // An attribute inside the field takes a blank position of its own and rules the positions
      // after it.
      drawCharacters_[p] = DisplayCharMap().Map(u' ');
      drawAttributes_[p] = AttributeLookup(0);
      running = AttributeLookup(ScreenAttributeIndex(e.attribute));
      dotMode = (running.flags & kCellBottomMark) != 0;
      running.flags &= ~kCellBottomMark;
      continue;
    }
    CellAttr attribute = running;
    char16_t shown;
    const uint16_t type = doubleByte ? table_.ColumnType(p) : PT::kSingleByte;
    if (type == PT::kFirstHalf) {
      // The halves are joined from the low bytes of both positions: 0x42 and 0xC1 give 0x42C1.
      const uint16_t pair = static_cast<uint16_t>((e.value & 0xFF) << 8 | (table_.CharacterAt(p + 1) & 0xFF));
      shown = TranslateHostChar(pair);
      shown = DisplayCharMap().Map(shown == 0 ? u' ' : shown);
      attribute.flags |= kCellDoubleWidth;
    } else if (type == PT::kSecondHalf) {
      // The second half repeats the glyph stored for the first, so the loop must run left to
      // right.
      shown = p > first ? drawCharacters_[p - 1] : DisplayCharMap().Map(u' ');
      attribute.flags |= kCellRightHalf;
    } else if (doubleByte && (e.value == PT::kShiftOut || e.value == PT::kShiftIn)) {
      if (showShiftCharacters_) {
        shown = DisplayCharMap().Map(e.value == PT::kShiftOut ? kShiftOutGlyph : kShiftInGlyph);
      } else {
        // A hidden delimiter still takes up its position, which keeps screen columns and table
        // addresses in step.
        shown = static_cast<char16_t>(e.value);
        attribute.flags |= kCellHidden;
      }
    } else {
      shown = ShownCharacter(e.value, dotMode);
    }
    drawCharacters_[p] = shown;
    drawAttributes_[p] = attribute;
  }
  screen_.WriteCells({first / columns_, first % columns_}, {last / columns_, last % columns_}, drawCharacters_.data() + first,
                     drawAttributes_.data() + first, kWriteMask);
}

}  // namespace ql::ibm5250
