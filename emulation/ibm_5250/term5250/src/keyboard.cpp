// The 5250 keyboard: keys held back while a reply is on its way, the key
// dispatcher with the cursor movements and editing keys, typing into
// fields, hexadecimal entry, the system-request line and the reset key.
#include <algorithm>

#include "api/cellattr.h"
#include "api/displaymessages.h"
#include "api/eventflags.h"
#include "emulbase/emulsession.h"
#include "term5250/term5250em.h"
#include "term5250/term5250keys.h"

namespace ql::ibm5250 {

namespace {

using PT = PresentationTable;
constexpr uint16_t kErrorState = 11;
constexpr uint16_t kErrorDupNotAllowed = 10;
constexpr uint16_t kDup = 0x1C;
constexpr char16_t kDupGlyph = 0xE360;
constexpr char16_t kVerticalBar = 0x00A6;
constexpr uint8_t kSystemRequestAttribute = 0x34;
constexpr uint16_t kSystemRequestFfw = 0x4000;

int32_t HexValue(char16_t c) {
  if (c >= u'A' && c <= u'F') c = static_cast<char16_t>(c - u'A' + u'a');
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

}  // namespace

bool Term5250Em::TakeKey(int32_t keyCode, char16_t character) {
  if (keyCode == 0 && character == 0xFFFF) return false;
  if (!DisplayMode()) return false;
  if (keyCode == kKeyReset) {
    SoftReset();
  } else if (keyCode != 0) {
    if (!fSendLock) {
      HandleLockedKey(keyCode);
    } else {
      QueueKey(keyCode, character);
    }
  } else if (inhibit_status != kKeyboardLocked && !fSendLock) {
    DispatchKey(0, character);
  } else {
    QueueKey(0, character);
  }
  return true;
}

void Term5250Em::QueueKey(int32_t keyCode, char16_t character) {
  // The queue stops growing at its size, also when the size was lowered
  // below what it holds.
  const int32_t size = settings5250_.TypeAheadSize;
  if (settings5250_.TypeAhead && static_cast<int64_t>(typeAhead_.size()) < size) {
    typeAhead_.push_back({character, static_cast<uint16_t>(keyCode)});
    return;
  }
  Alarm();
}

void Term5250Em::HandleLockedKey(int32_t keyCode) {
  if (keyCode == kKeyClearBusy) {
    inhibit_status = kKeyboardFree;
    UpdateStatusRow(kStatusReset);
  }
  if (inhibit_status == kKeyboardFree) {
    DispatchKey(keyCode, 0);
    return;
  }
  if (inhibit_status == kKeyboardLocked || inhibit_status == kErrorState) {
    if (keyCode == kKeySystemRequest) {
      SystemRequestKey();
    } else if (keyCode == kKeyAttention) {
      AttentionKey();
    } else if (inhibit_status == kErrorState && keyCode == kKeyHelp) {
      HelpKey();
    } else {
      QueueKey(keyCode, 0);
    }
  }
  // Any other operator error holds every key until Reset.
}

void Term5250Em::DispatchKey(int32_t keyCode, char16_t character) {
  if (hexEntryState_ != 0) {
    if (keyCode != 0) {
      hexEntryState_ = 0;
      Alarm();
    } else {
      HexDigit(character);
    }
    return;
  }
  if (keyCode == 0) {
    DataKey(character);
    return;
  }
  fieldExitPending_ = false;
  switch (keyCode) {
    case kKeyReturn: {
      if (!MayLeaveField()) break;
      const int32_t row = cursorRow_ + 1 >= rows_ ? 0 : cursorRow_ + 1;
      int32_t target = row * columns_;
      if (table_.IsFormatted()) {
        const uint8_t flags = table_.At(target).flags;
        if (flags & (PT::kFieldStart | PT::kChoiceCell | PT::kDisplayAttribute)) ++target;
        const int32_t start = table_.FieldStartAtOrBefore(target);
        const bool inInput = start >= 0 && !(table_.FfwAt(start) & PT::kFfwBypass) && !table_.IsFieldStart(target);
        if (!inInput) {
          table_.SetAddress(target);
          target = table_.NextInputField();
        }
      }
      MoveCursorToAddress(target);
      CursorMoved(kStatusIndicators | kStatusPosition);
      break;
    }
    case kKeyEnter: EnterKey(false); break;
    case kKeyBackspace: DeleteKey(true); break;
    case kKeyFieldAdvance: FieldAdvance(true); break;
    case kKeyFieldBackspace: FieldAdvance(false); break;
    case kKeyUp: MoveCursorBy(-1, 0); break;
    case kKeyDown: MoveCursorBy(1, 0); break;
    case kKeyLeft: MoveCursorBy(0, -1); break;
    case kKeyRight: MoveCursorBy(0, 1); break;
    case kKeyInsert: InsertAction(); break;
    case kKeyDelete: DeleteKey(false); break;
    case kKeyEraseEof: EraseEof(); break;
    case kKeyEraseInput: EraseInput(); break;
    case kKeyDuplicate: DuplicateKey(); break;
    case kKeyDeviceCancel: Alarm(); break;
    case kKeyTestRequest: TestRequestKey(); break;
    case kKeySystemRequest: SystemRequestKey(); break;
    case kKeyClear: ClearKey(); break;
    case kKeyReset: SoftReset(); break;
    case kKeyHome: HomeKey(); break;
    case kKeyRollUp: RollKey(0xF5); break;
    case kKeyRollDown: RollKey(0xF4); break;
    case kKeyFieldPlus:
    case kKeyFieldExit: FieldExitKey(false); break;
    case kKeyFieldMinus: FieldExitKey(true); break;
    case kKeyHelp: HelpKey(); break;
    case kKeyClearBusy:
      inhibit_status = kKeyboardFree;
      UpdateStatusRow(kStatusReset);
      break;
    case kKeyAttention: AttentionKey(); break;
    case kKeyVerticalBar: DataKey(kVerticalBar); break;
    case kKeyHex: hexEntryState_ = 2; break;
    case kKeyEnd:
      if (currentField_.first >= 0) {
        MoveCursorToAddress(currentField_.end);
        SetCurrentField();
      }
      break;
    case kKeyToggleShiftDisplay:
      showShiftCharacters_ = !showShiftCharacters_;
      DisplayPresSpace();
      break;
    case kKeyAlternateCodepage:
      if (AlternateCodepage()) DisplayPresSpace();
      break;
    default:
      if (keyCode >= kKeyF1 && keyCode <= kKeyF24) {
        FunctionKey(keyCode - kKeyF1 + 1);
      } else {
        Alarm();
      }
      break;
  }
}

void Term5250Em::CursorMoved(uint32_t statusFlags) {
  SetCurrentField();
  UpdateStatusRow(statusFlags);
}

bool Term5250Em::MayLeaveField() {
  const CurrentField& f = currentField_;
  if (f.first < 0 || f.bypass || !f.mandatoryFill) return true;
  if (CheckMandatory()) return true;
  return RaiseMustFill();
}

void Term5250Em::MoveCursorBy(int32_t rows, int32_t columns) {
  int32_t row = cursorRow_;
  int32_t column = cursorColumn_;
  // Inside a selection field the cursor keys go from choice to choice.
  if (WdsfOrder50* field = FindSelectionField(row, column); field && field->FindChoice(row, column)) {
    if (rows < 0) field->ChoiceUp(*this, row, column);
    else if (rows > 0) field->ChoiceDown(*this, row, column);
    else if (columns < 0) field->ChoiceLeft(*this, row, column);
    else field->ChoiceRight(*this, row, column);
    MoveCursorTo(row, column);
    CursorMoved(kStatusIndicators | kStatusPosition);
    return;
  }
  if (rows != 0) {
    row = (row + rows + rows_) % rows_;
    if (rows < 0) {
      if (WdsfOrder50* field = FindSelectionField(row, column)) field->SettleChoiceUp(*this, row, column);
    }
  } else {
    const int32_t address = CursorAddress();
    const CurrentField& f = currentField_;
    const bool leaving = f.first >= 0 && !f.bypass &&
                         ((columns < 0 && address == f.first) || (columns > 0 && address == f.end));
    if (leaving && !MayLeaveField()) return;
    int32_t step = columns;
    if (columns > 0 && DoubleByteModel() && f.doubleByteField && table_.ColumnType(address) == PT::kFirstHalf) step = 2;
    const int32_t size = table_.Size();
    const int32_t target = ((address + step) % size + size) % size;
    row = target / columns_;
    column = target % columns_;
  }
  MoveCursorTo(row, column);
  CursorMoved(kStatusIndicators | kStatusPosition);
}

void Term5250Em::FieldAdvance(bool forward) {
  if (systemRequestMode_) {
    MoveCursorTo(systemRequestRow_ - 1, 1);
    CursorMoved(kStatusIndicators | kStatusPosition | kStatusClearError);
    return;
  }
  if (!table_.IsFormatted()) return;
  if (!MayLeaveField()) return;
  int32_t target;
  if (forward) {
    table_.SetAddress(CursorAddress());
    target = table_.NextInputField();
  } else {
    target = PreviousInputPosition();
  }
  MoveCursorToAddress(target);
  CursorMoved(kStatusIndicators | kStatusPosition | kStatusClearError);
}

int32_t Term5250Em::PreviousInputPosition() {
  const int32_t size = table_.Size();
  const int32_t cursor = CursorAddress();
  // From a selection field: the first input position or marker before it.
  if (WdsfOrder50* field = FindSelectionField(cursorRow_, cursorColumn_)) {
    for (int32_t step = 1, p = field->address; step < size; ++step) {
      p = p <= 1 ? size - 1 : p - 1;
      if (p == cursor) break;
      if (table_.InsertCursorAddress() != PT::kNoAddress && p == table_.InsertCursorAddress()) return p;
      if (table_.At(p).flags & PT::kChoiceCell) return p;
      if (table_.IsFieldStart(p) && !(table_.FfwAt(p) & PT::kFfwBypass)) return p + 1;
    }
    return cursor;
  }
  // Inside a field past its first position: that field's first position.
  const int32_t own = table_.FieldStartAtOrBefore(cursor);
  if (own >= 0 && own + 1 < cursor && !(table_.FfwAt(own) & PT::kFfwBypass)) return own + 1;
  int32_t p = own >= 0 ? own : cursor;
  for (int32_t step = 0; step < size; ++step) {
    p = p <= 0 ? size - 1 : p - 1;
    if ((table_.At(p).flags & PT::kChoiceCell) && p != cursor) return p;
    if (table_.IsFieldStart(p) && !(table_.FfwAt(p) & PT::kFfwBypass) && p + 1 < size && !table_.IsFieldStart(p + 1) &&
        p + 1 != cursor) {
      return p + 1;
    }
  }
  return own >= 0 && !(table_.FfwAt(own) & PT::kFfwBypass) ? own + 1 : cursor;
}

void Term5250Em::DataKey(char16_t character) {
  if (inhibit_status != kKeyboardFree) {
    Alarm();
    return;
  }
  table_.SetAddress(CursorAddress());
  if (WdsfOrder50* field = FindSelectionField(cursorRow_, cursorColumn_)) {
    PushButtonKey(*field);
    return;
  }
  characterRefused_ = !CheckInputChar(character);
  if (characterRefused_) return;
  const CurrentField& f = currentField_;
  const int32_t address = CursorAddress();
  const bool atLast = address == f.end;
  if (insertMode_) {
    if (table_.InsertCharacter(TranslateDisplayChar(character), f.MixedData())) {
      RedrawInputField();
      if (!atLast) MoveCursorToAddress(address + 1);
      SetCurrentField();
    }
  } else if (PutFieldChar(character)) {
    if (atLast) {
      FieldFilled();
    } else {
      const int32_t now = table_.GetAddress();
      // The entry rules leave the cursor on a shift-in they just placed.
      const bool onNewShiftIn = DoubleByteModel() && now != address && table_.CharacterAt(now) == PT::kShiftIn;
      MoveCursorToAddress(onNewShiftIn ? now : now + 1);
      SetCurrentField();
    }
  }
  UpdateStatusRow(kStatusIndicators | kStatusPosition | kStatusClearError);
}

void Term5250Em::FieldFilled() {
  const CurrentField& f = currentField_;
  if (f.fieldExitRequired) {
    fieldExitPending_ = true;
    inhibit_status = kKeyboardFree;
    return;
  }
  if (f.autoEnter) {
    EnterKey(true);
    return;
  }
  if (f.mandatoryFill && !CheckMandatory()) {
    RaiseMustFill();
    return;
  }
  if (f.rightAdjustZeroFill || f.rightAdjustBlankFill) {
    table_.MarkRightAdjusted();
    return;
  }
  table_.SetAddress(CursorAddress());
  MoveCursorToAddress(table_.NextInputField());
  SetCurrentField();
}

void Term5250Em::FieldExitKey(bool minus) {
  table_.SetAddress(CursorAddress());
  if (FieldExitAdjust(fieldExitPending_, minus, true, false) == 0) return;
  table_.SetAddress(CursorAddress());
  MoveCursorToAddress(table_.NextInputField());
  CursorMoved(kStatusIndicators | kStatusPosition);
}

void Term5250Em::DuplicateKey() {
  const CurrentField& f = currentField_;
  if (inhibit_status != kKeyboardFree || !f.dupEnable || f.bypass || f.first < 0) {
    inhibit_status = kErrorDupNotAllowed;
    UpdateStatusRow(kStatusShowError);
    Alarm();
    return;
  }
  const CellAttr shown = AttributeLookup(f.attribute >= 0x20 && f.attribute <= 0x3F ? f.attribute - 0x20 : 0);
  CellAttr attribute = shown;
  attribute.flags &= ~kCellBottomMark;
  for (int32_t p = CursorAddress(); p <= f.end; ++p) {
    table_.SetAddress(p);
    if (!table_.TypeCharacter(kDup)) break;
    screen_.WriteChar(p / columns_, p % columns_, DisplayCharMap().Map(kDupGlyph), attribute);
  }
  table_.SetAddress(f.first);
  table_.SetFieldMdt();
  table_.SetAddress(CursorAddress());
  MoveCursorToAddress(table_.NextInputField());
  SetCurrentField();
  UpdateStatusRow(kStatusPosition);
}

void Term5250Em::EraseInput() {
  if (table_.IsFormatted()) {
    table_.NullInputFields();
    DisplayPresSpace();
    // The key always moves the cursor home, whatever the last record asked.
    const bool recordMove = do_cursor_move;
    do_cursor_move = true;
    HomeCursor();
    do_cursor_move = recordMove;
    return;
  }
  table_.ClearTable();
  screen_.ClearRows(0, rows_ - 1, AttributeLookup(2));
  MoveCursorTo(0, 0);
  CursorMoved(kStatusIndicators | kStatusPosition);
}

void Term5250Em::DeleteKey(bool backspace) {
  const CurrentField& f = currentField_;
  if (backspace) {
    const int32_t address = CursorAddress();
    const int32_t size = table_.Size();
    const int32_t target = (address - 1 + size) % size;
    MoveCursorToAddress(target);
    SetCurrentField();
    const CurrentField& now = currentField_;
    if (now.first < 0 || now.bypass) {
      Alarm();
      MoveCursorToAddress(address);
      CursorMoved(kStatusIndicators | kStatusPosition | kStatusClearError);
      return;
    }
    if (table_.DeleteCharacter()) RedrawInputField();
    UpdateStatusRow(kStatusIndicators | kStatusPosition | kStatusClearError);
    return;
  }
  if (f.first < 0 || f.bypass) {
    Alarm();
    return;
  }
  table_.SetAddress(CursorAddress());
  if (table_.DeleteCharacter()) RedrawInputField();
  UpdateStatusRow(kStatusClearError);
}

void Term5250Em::HexDigit(char16_t character) {
  const int32_t value = HexValue(character);
  if (hexEntryState_ == 2) {
    if (value < 4) {
      hexEntryState_ = 0;
      Alarm();
      return;
    }
    hexHighNibble_ = static_cast<uint8_t>(value);
    hexEntryState_ = 1;
    return;
  }
  hexEntryState_ = 0;
  if (value < 0) {
    Alarm();
    return;
  }
  const char16_t shown = TranslateHostChar(static_cast<uint16_t>(hexHighNibble_ * 16 + value));
  DataKey(shown);
}

void Term5250Em::SystemRequestKey() {
  if (errorLineMode_ || inhibit_status == kKeyboardLocked) return;
  if (!MayLeaveField()) return;
  systemRequestMode_ = true;
  savedCursorAddress_ = static_cast<uint16_t>(CursorAddress());
  systemRequestRow_ = errorRow_ == 0 || errorRow_ > 24 ? 24 : errorRow_;
  const int32_t row = std::min<int32_t>(systemRequestRow_, rows_);
  systemRequestRow_ = static_cast<uint16_t>(row);
  table_.SaveRow(row);
  table_.ClearRows(row - 1, 1);
  table_.SetAddress((row - 1) * columns_);
  table_.WriteFieldStart(kSystemRequestFfw, kSystemRequestAttribute, 0);
  CellAttr attribute = AttributeLookup(kSystemRequestAttribute - 0x20);
  attribute.flags &= ~kCellBottomMark;
  const int32_t suppress = settings5250_.SuppressDotAttr;
  const char16_t dot = suppress == 0 ? u'.' : suppress == 1 ? u'_' : u' ';
  screen_.WriteChar(row - 1, 0, DisplayCharMap().Map(u' '), attribute);
  for (int32_t c = 1; c < columns_; ++c) screen_.WriteChar(row - 1, c, DisplayCharMap().Map(dot), attribute);
  MoveCursorTo(row - 1, 1);
  CursorMoved(kStatusIndicators | kStatusPosition);
}

void Term5250Em::SoftReset() {
  LogAppend("\n < SoftReset >\n");
  LogFlush();
  if (DisplayMode() && (errorLineMode_ || systemRequestMode_)) {
    int32_t row = systemRequestMode_ ? systemRequestRow_ : errorRow_;
    if (row < 1 || row > rows_) row = rows_;
    table_.RestoreRow(row);
    DisplayPresSpace();
    errorLineMode_ = false;
    Session().EventEnable(kEventFlagHostInput, 1);
    if (systemRequestMode_) {
      systemRequestMode_ = false;
      MoveCursorToAddress(savedCursorAddress_);
    }
    SetCurrentField();
  }
  if (inhibit_status != kKeyboardLocked || fSendLock) {
    Session().KernelMessage(kDispMsgKeyboardState, 0, static_cast<LPARAM>(fSendLock ? 1 : 0) << 16);
    fSendLock = 0;
    inhibit_status = kKeyboardFree;
    insertMode_ = false;
    table_.ClearRightAdjusted();
    UpdateStatusRow(kStatusClearError | kStatusInsertOff);
  }
  fieldExitPending_ = false;
  hexEntryState_ = 0;
}

void Term5250Em::DrainTypeAhead() {
  while (inhibit_status != kKeyboardLocked && !fSendLock && !typeAhead_.empty()) {
    const TypedKey key = typeAhead_.front();
    typeAhead_.pop_front();
    if (key.keyCode != 0) {
      HandleLockedKey(key.keyCode);
    } else {
      DispatchKey(0, key.character);
    }
  }
}

void Term5250Em::SetCursorFromPoint(int32_t row, int32_t column) {
  if (row < 1 || row > rows_ || column < 1 || column > columns_) return;
  DropPasteSnapshot();
  MoveCursorTo(row - 1, column - 1);
  CursorMoved(kStatusIndicators | kStatusPosition);
}

}  // namespace ql::ibm5250
