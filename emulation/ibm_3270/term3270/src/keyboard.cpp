// The operator's keys: the filter every key and character passes first, the
// type-ahead queue while the host holds the keyboard, the dispatcher with
// the keys of LU-LU and SSCP-LU sessions, and a typed character entering
// its field.
#include <algorithm>
#include <cstdio>
#include <optional>

#include "api/commsmessages.h"
#include "emulbase/emulsession.h"
#include "ibm3270/datastream.h"
#include "term3270/em3270.h"
#include "term3270/term3270keys.h"

namespace ql::ibm3270 {

namespace {

bool IsNumericInput(uint16_t character) {
  return (character >= u'0' && character <= u'9') || character == u',' || character == u'-' || character == u'.';
}

// The AID of a program function key (F1 to F24).
uint8_t FunctionKeyAid(int32_t key) {
  if (key <= kKeyF9) return static_cast<uint8_t>(kAidPf1 + key - kKeyF1);
  if (key <= kKeyF12) return static_cast<uint8_t>(kAidPf10 + key - kKeyF10);
  if (key <= kKeyF21) return static_cast<uint8_t>(kAidPf13 + key - kKeyF13);
  return static_cast<uint8_t>(kAidPf22 + key - kKeyF22);
}

// Keys an SSCP-LU session acts on as an LU-LU session does.
bool SharedWithSscpLu(int32_t key) {
  switch (key) {
    case kKeyBackspace:
    case kKeyUp:
    case kKeyDown:
    case kKeyLeft:
    case kKeyRight:
    case kKeyInsertModeToggle:
    case kKeyDeleteChar:
    case kKeyEraseInput:
    case kKeyClearPartition:
    case kKeyClear:
    case kKeyHome: return true;
    default: return false;
  }
}

// The Duplicate and Field Mark characters.
constexpr uint16_t kDup = 0x1C;
constexpr uint16_t kFieldMark = 0x1E;

}  // namespace

bool Em3270::FilterKey(PcKeyEvent& event, int32_t key) {
  const bool consumed = FilterKeyBody(event, key);
  if (consumed && UndoAvailable()) DiscardUndoCopy();
  return consumed;
}

bool Em3270::FilterKeyBody(PcKeyEvent& event, int32_t key) {
  const uint16_t character = key == kKeyCharacter ? event.character : kNoCharacter;
  if (key == kKeyCharacter && character == kNoCharacter) return false;
  if (StreamMode() == kStreamNvt) return NvtKeyOutput(static_cast<char16_t>(character), key);
  switch (key) {
    case kKeyReset:
      attentionMessage_.clear();
      return ResetKey();
    case kKeyAttn: return AttentionKey();
    case kKeyClearTypeahead: return ResetTypeAhead();
    case kKeyPrintScreen: return PrintVisibleScreen();
    case kKeyLogScreen:
      if (LogScreenKey()) return true;
      break;
    case kKeyAlternateCodepage: {
      Term3270Settings& s = settings3270_;
      if (s.DBCSAltCodePage != 0) {
        s.DBCSCodePage = s.DBCSCodePage == s.DBCSPrimaryCodePage ? s.DBCSAltCodePage : s.DBCSPrimaryCodePage;
        SetCurrentCodePage(s.DBCSCodePage);
        BuildCodePageTables();
        RefreshDisplay(true);
      }
      return true;
    }
    case kKeyWordWrapMode:
      wordWrapActive_ = !wordWrapActive_ && settings3270_.WordWrapEnabled && !settings3270_.DBCSEnabled;
      MarkStatusRedraw();
      return true;
    case kKeyToggleSosiDisplay:
      showShiftCodes_ = !showShiftCodes_;
      RefreshDisplay(true);
      return true;
    default: break;
  }
  if (AwaitingReply() || OutputQueued()) {
    if (!settings3270_.TypeAhead || !typeAhead_.HasRoom()) {
      Session().Beep();
    } else {
      PushTypeAhead(character, key);
    }
    return true;
  }
  HandleKeyPress(character, key);
  return true;
}

int32_t Em3270::HandleKeyPress(uint16_t character, int32_t key) {
  if (settings3270_.DoDebug) {
    char line[64];
    std::snprintf(line, sizeof line, "\nHandleKeyPress: char %4.4x, virKey %d", character, static_cast<int>(key));
    AppendDebugLog(line);
  }
  if (noticeNextKey_) {
    noticeNextKey_ = false;
    CommsMessage(kCmMsgKeyPressed, 0, 0);
  }
  const int32_t statusOnEntry = StatusCode();
  if (statusOnEntry == kStatusNoMemory) return 1;
  attentionMessage_.clear();
  SetStatusCode(kStatusReady);
  switch (key) {
    case kKeyCharacter: SetStatusCode(TypeChar(character)); break;
    case kKeyEndOfField: {
      const Partition* partition = CurrentPartition();
      const auto field = partition ? FieldAt(CursorAddress()) : std::nullopt;
      if (!field) break;
      int32_t end = -1;
      for (int32_t i = 0; i < field->length; ++i) {
        const int32_t position = (field->dataStart + i) % PositionCount();
        const uint16_t c = partition->Character(position);
        if (c != 0 && c != kSpace) end = position;
      }
      if (end >= 0) MoveCursorTo(end + 1);
      break;
    }
    case kKeyPreviousWord:
    case kKeyNextWord: {
      const int32_t word = WordStart(key == kKeyNextWord ? 1 : -1);
      if (word >= 0) MoveCursorTo(word);
      break;
    }
    case kKeyCentsSymbol: SetStatusCode(TypeChar(0xA2)); break;
    case kKeyVerticalBar: SetStatusCode(TypeChar(0xA6)); break;
    case kKeyNotSymbol: SetStatusCode(TypeChar(0xAC)); break;
    case kKeyCarat: SetStatusCode(TypeChar(0x5E)); break;
    default:
      if (!InLuLuSession()) {
        if (key == kKeyEnter) {
          SendSscpLuLine();
          break;
        }
        if (!SharedWithSscpLu(key)) break;
      }
      LuLuKey(key);
      break;
  }
  RedrawAfterEdit();
  if (StatusCode() != statusOnEntry) MarkStatusRedraw();
  return 1;
}

void Em3270::LuLuKey(int32_t key) {
  const Partition* partition = CurrentPartition();
  if (!partition) return;
  const bool formatted = !partition->fields.empty();
  switch (key) {
    case kKeyReturn: ReturnKey(0); break;
    case kKeyNewLineToColumn: ReturnKey(cursorColumn_); break;
    case kKeyRememberColumn: cursorColumn_ = CursorAddress() % partition->columns; break;
    case kKeyEnter: SendAid(kAidEnter); break;
    case kKeyBackspace: {
      const int32_t start = FieldStartOfCursor();
      if (formatted && CursorAddress() == start) break;
      MoveCursor(-1);
      if (settings3270_.DestBackSpace) DeleteKey();
      break;
    }
    case kKeyTab:
      SetBufferAddress(CursorAddress());
      MoveCursorTo(formatted ? NextUnprotectedField(false) : 0);
      break;
    case kKeyBackTab:
      SetBufferAddress(CursorAddress());
      MoveCursorTo(formatted ? PreviousUnprotectedField() : 0);
      break;
    case kKeyUp: MoveCursor(-partition->columns); break;
    case kKeyDown: MoveCursor(partition->columns); break;
    case kKeyLeft: MoveCursor(-1); break;
    case kKeyRight: MoveCursor(1); break;
    case kKeyPa1:
    case kKeyPa2:
    case kKeyPa3: SendPA(key); break;
    case kKeyInsertModeToggle:
      SetInsertMode(!InsertMode());
      MarkStatusRedraw();
      break;
    case kKeyDeleteChar: DeleteKey(); break;
    case kKeyEraseEof: EraseEofKey(); break;
    case kKeyDuplicate: EnterFieldCode(kDup, true); break;
    case kKeyFieldMark: EnterFieldCode(kFieldMark, false); break;
    case kKeyEraseInput:
      if (!formatted) {
        ClearScreen(0, 0, 0);
        break;
      }
      MoveCursorTo(EraseUnprotected() > 0 ? HomeAddress() : 0);
      MarkScreenDirty();
      if (!Settings().insertModePersist) SetInsertMode(false);
      break;
    case kKeyDeviceCancel:
      SetAid(kAidDeviceCancel);
      SendSingleByte(kAidDeviceCancel);
      break;
    case kKeyTestRequest:
      SetAid(kAidTestRequest);
      SendAid(kAidTestRequest);
      break;
    case kKeySystemRequest:
      SetAid(kAidTestRequest);
      SendSingleByte(kAidTestRequest);
      break;
    case kKeyClearPartition:
    case kKeyClear: ClearKey(key); break;
    case kKeyHome: MoveCursorTo(HomeAddress()); break;
    case kKeyCursorStyle:
      cursorStyle_ = cursorStyle_ == kCursorStyleInitial ? kCursorStyleOther : kCursorStyleInitial;
      SetCursorStyle(cursorStyle_);
      break;
    case kKeyPageUp: SendAid(kAidPageUp); break;
    case kKeyPageDown: SendAid(kAidPageDown); break;
    case kKeyCursorSelect: CursorSelect(); break;
    case kKeyCharacterTest:
      if (settings3270_.DoDebug) {
        // The cleared screen is drawn first, so that no later refresh
        // paints over the table.
        ClearScreen(0, 0, 0);
        RefreshDisplay(false);
        ToggleCodeTableScreen();
      }
      break;
    default:
      if (key >= kKeyF1 && key <= kKeyF24) SendAid(FunctionKeyAid(key));
      break;
  }
}

void Em3270::EnterFieldCode(uint16_t code, bool toNextField) {
  const Partition* partition = CurrentPartition();
  const int32_t cursor = CursorAddress();
  const auto field = FieldAt(cursor);
  if (field && (partition->Word0(field->attributeAddress) & kFaProtected)) {
    SetStatusCode(kInhibitProtected);
    return;
  }
  if (TypeCharacter(code, false) != 0) {
    SetStatusCode(kInhibitFmDupRefused);
    return;
  }
  RedrawCursorField();
  if (toNextField) {
    SetBufferAddress(cursor);
    MoveCursorTo(NextUnprotectedField(false));
  } else {
    MoveCursorTo(cursor + 1);
  }
}

// The first character of the next (direction 1) or previous word in an
// unprotected field, one pass over the screen; -1 when there is none.
int32_t Em3270::WordStart(int32_t direction) const {
  const Partition* partition = CurrentPartition();
  const int32_t count = PositionCount();
  if (!partition || count <= 0) return -1;
  const auto inWord = [&](int32_t position) {
    const uint16_t c = partition->Character(position);
    return IsInputPosition(position) && c != 0 && c != kSpace;
  };
  const int32_t cursor = CursorAddress();
  for (int32_t step = 1; step < count; ++step) {
    const int32_t position = ((cursor + direction * step) % count + count) % count;
    if (inWord(position) && (position == 0 || !inWord(position - 1))) return position;
  }
  return -1;
}

int32_t Em3270::HomeAddress() {
  const Partition* partition = CurrentPartition();
  if (!partition || partition->fields.empty()) return 0;
  SetBufferAddress(0);
  return NextUnprotectedField(false);
}

// The cursor goes to the next row: the first unprotected data cell at or
// after the column, or the column itself on an unformatted screen.
void Em3270::ReturnKey(int32_t column) {
  const Partition* partition = CurrentPartition();
  const int32_t row = CursorAddress() / partition->columns + 1;
  const int32_t target = (row >= partition->rows ? 0 : row * partition->columns) + column;
  if (partition->fields.empty()) {
    MoveCursorTo(target);
    return;
  }
  for (int32_t i = 0; i < PositionCount(); ++i) {
    const int32_t position = (target + i) % PositionCount();
    if (IsInputPosition(position)) {
      MoveCursorTo(position);
      return;
    }
  }
}

void Em3270::MoveCursor(int32_t delta) {
  const Partition* partition = CurrentPartition();
  if (!partition || PositionCount() <= 0) return;
  int32_t position = CursorAddress() + delta;
  if (position < 0) position += PositionCount();
  if (position >= PositionCount()) position -= PositionCount();
  position = std::clamp(position, 0, LastAddress());
  if (DoubleByteActive() && partition->markers[position] == kSecondHalf) {
    position = delta == 1 ? (position + 1) % PositionCount() : (position == 0 ? LastAddress() : position - 1);
  }
  MoveCursorTo(position);
}

int32_t Em3270::TypeChar(uint16_t character) {
  if (StatusCode() != kStatusReady) return StatusCode();
  Partition* partition = CurrentPartition();
  if (!partition) return 0;
  const auto refuse = [this](int32_t code) {
    Session().Beep();
    SetStatusCode(code);
    MarkStatusRedraw();
    return code;
  };
  if (InsertMode() && FieldIsFull()) return refuse(kInhibitFieldFull);
  const int32_t cursor = CursorAddress();
  const auto field = FieldAt(cursor);
  const bool doubleByte = IsDoubleByteDisplayChar(character);
  if (field) {
    const uint16_t attribute = partition->Word0(field->attributeAddress);
    const FieldRecord* record = FindField(field->attributeAddress);
    const bool doubleByteField =
        record && (record->flags & kFieldCharacterSet) && record->characterSet == kCharSetDoubleByte;
    if ((attribute & kFaProtected) || partition->IsFieldAttribute(cursor) || (doubleByteField && !doubleByte)) {
      return refuse(kInhibitProtected);
    }
    if ((attribute & kFaNumeric) && Settings().useNumeric && !IsNumericInput(character)) {
      return refuse(kInhibitNumeric);
    }
  }
  if (InsertMode()) {
    if (InsertCharacter(character) != 0) {
      Session().Beep();
      return 0;
    }
    RedrawCursorField();
    int32_t next = (BufferAddress() + 1) % PositionCount();
    if (partition->IsFieldAttribute(next)) {
      SetBufferAddress(next);
      next = NextUnprotectedField(false);
    }
    MoveCursorTo(next);
    if (wordWrapActive_) WrapWord(BuildRowSegment(CursorAddress()));
    return 0;
  }
  if (doubleByte) {
    uint8_t firstByte = 0;
    uint16_t code = 0;
    if (!DoubleByteHostCode(character, firstByte, code)) return 0;
    return EnterDoubleByte(firstByte, static_cast<uint8_t>(code & 0xFF));
  }
  uint16_t code = HostCharacterOf(character);
  if (code == 0) return 0;
  if (code > 0xFF) code = 0x6F;
  int32_t position = cursor;
  if (DoubleByteActive()) {
    position = OvertypePosition(cursor);
    if (position < 0) return refuse(-position);
    // The shift codes round the cursor may have moved onto the next row.
    MarkScreenDirty();
    MarkDoubleByte(cursor);
    MoveCursorTo(position);
  }
  const int32_t result = TypeCharacter(code, false);
  if (result != 0) return result;
  RedrawCursorField();
  const bool filledField = field && position == (field->dataStart + field->length - 1) % PositionCount();
  if (filledField) {
    SetBufferAddress(position);
    MoveCursorTo(NextUnprotectedField(false));
  } else {
    MoveCursorTo(position + 1);
  }
  if (wordWrapActive_) WrapWord(BuildRowSegment(CursorAddress()));
  return 0;
}

void Em3270::ReplayTypeAhead() {
  while (!AwaitingReply() && !OutputQueued()) {
    const std::optional<TypeAheadEntry> entry = typeAhead_.Take();
    if (!entry) break;
    HandleKeyPress(entry->character, entry->key);
  }
  typeAhead_.ClearFull();
}

void Em3270::RedrawAfterEdit() {
  if (ScreenDirty()) RefreshDisplay(false);
}

}  // namespace ql::ibm3270
