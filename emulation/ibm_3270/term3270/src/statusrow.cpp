// The status row below the presentation space: the engine's operator
// information line with the display's own indicators (the session symbols,
// the short name, the wait animation, word wrap, insert, Shift and Caps
// Lock, the double-byte input modes, the field type at the cursor and the
// attention message), drawn on the row after the last screen row.
#include <algorithm>

#include "api/cellattr.h"
#include "api/kernelmessages.h"
#include "emulbase/emulsession.h"
#include "ibm3270/codepagerecords.h"
#include "platform/ticks.h"
#include "term3270/em3270.h"

namespace ql::ibm3270 {

namespace {

constexpr char16_t kInsertSymbol = 0xE322;
constexpr char16_t kShiftSymbol = 0x0018;
constexpr char16_t kWaitSymbols[] = {0x2665, 0xE28A, 0xE204};
constexpr uint32_t kWaitStepMs = 250;
constexpr int32_t kWaitColumn = 8;
constexpr int32_t kShortNameColumn = 7;
constexpr int32_t kShiftColumn = 33;
constexpr int32_t kCapsColumn = 34;
constexpr uint32_t kShiftBit = 0x01;
constexpr uint32_t kCapsLockBit = 0x08;
constexpr int32_t kMessageTextColumn = 45;
// A message longer than the work buffer is cut there.
constexpr size_t kMessageUnits = 6144;

// The symbols after the lock symbol and a blank, by input-inhibit code;
// null for codes shown with a whole text of their own or blank.
const char16_t* SymbolsOf(int32_t code) {
  switch (code) {
    case 17: return u"\uE336";
    case 18: return u"\uE331\uE333\uE334";
    case 22:
    case 33: return u"\uE2FA";
    case 34:
    case 35:
    case 49:
    case 50: return u"-f";
    case 36: return u"\uE35A>";
    case 39: return u"\uE35ANUM";
    case 40: return u"\uE2F5\uE35A\uE2F4";
    case 65: return u"SYSTEM";
    case -1: return u"-S";
    default: return nullptr;
  }
}

}  // namespace

// Both text members are storage for the result: progCheckText_ is rebuilt on each call and
// symbolText_ on the symbol path, so use a returned view before calling again. The classic format,
// and codes for which SymbolsOf returns null, take the engine's own text instead.
std::u16string_view Em3270::InhibitText() {
  const std::string& number = ProgramCheck();
  progCheckText_ = OperatorLine::ProgramCheckText(std::u16string(number.begin(), number.end()));
  const std::u16string_view programCheck(progCheckText_.data(), progCheckText_.size());
  const int32_t code = StatusCode();
  if (settings3270_.OriginalFormatStatus) return OperatorLine::StatusText(code, programCheck);
  const char16_t* symbols = SymbolsOf(code);
  if (!symbols) return OperatorLine::StatusText(code, programCheck);
  symbolText_.assign(u"\uE34D ");
  symbolText_ += symbols;
  // Padding goes on before the cut so that shorter symbols still come with blanks behind them.
  // Code 39, for example, gives the lock symbol, a blank, U+E35A and NUM, 6 units, then 14 blanks.
  symbolText_.resize(20, u' ');
  return std::u16string_view(symbolText_).substr(0, OperatorLine::kStatusCells);
}

void Em3270::BuildStatusBase() {
  statusBuffer_.SetColumns(ScreenColumns());
  const bool dataStream = streamMode_ == kStream3270;
  if (settings3270_.OriginalFormatStatus) {
    const auto models = DisplayModels();
    // An out-of-range model number is pulled to the nearest entry rather than refused: with 14
    // models, -1 becomes 0 and 20 becomes 13.
    const int32_t model = std::clamp<int32_t>(Settings().modelNumber, 0, static_cast<int32_t>(models.size()) - 1);
    statusBuffer_.Reset(dataStream ? models[model].statusText : nullptr);
  } else {
    statusBuffer_.Reset(u"       ");
    statusBuffer_.Put(0, dataStream && inLuLuSession_ ? u"\u0054\uE350\uE329" : u"\u0054\uE350\uE353");
  }
  statusRedraw_ = true;
}

// Clears the flag before building, so a redraw requested meanwhile stays pending for the next
// tick. The changing parts are put into the buffer, the buffer is drawn, and alert text is then
// laid over it on the screen only; once the attention message is empty, the next update shows the
// buffer's own cells again.
void Em3270::UpdateStatusLine() {
  statusRedraw_ = false;
  const int32_t row = ScreenRows();
  if (StatusCode() == kStatusNoMemory) {
    DrawStatusBuffer();
    char16_t text[] = u"NO MEMORY";
    for (char16_t& c : text) c = StandardMap().Map(c);
    Screen().WriteRun(row, kMessageTextColumn, text, 9, alertAttr_);
    return;
  }
  const Partition* partition = CurrentPartition();
  const int32_t address = CursorAddress();
  const int32_t start = FieldStartOfCursor();
  const char16_t* fieldType = u"an ";
  // start is one more than the index of the field's attribute cell, and a start of 0 or less
  // leaves the type at "an". With start 81 the attribute is cell 80: a cursor on 80 itself shows
  // "pro", while a cursor on 85 has the attribute read from cell 80.
  if (partition && start > 0 && start - 1 == address) {
    fieldType = u"pro";
  } else if (partition && start > 0) {
    const auto attribute = static_cast<uint8_t>(partition->Word0(start - 1));
    if (attribute & kFaProtected) {
      fieldType = u"pro";
    } else if ((attribute & kFaNumeric) && settings3270_.UseNumeric) {
      fieldType = u"num";
    }
  }
  statusBuffer_.PutStatusText(InhibitText());
  if (partition) statusBuffer_.PutPosition(partition->id, address, partition->columns);
  const bool dbcs = settings3270_.DBCSEnabled;
  // With double-byte input on, the mode texts can reach cell 40, so the type moves from 39 to 41,
  // and the insert and wrap marks move two cells left, to 30 and 29.
  statusBuffer_.Put(dbcs ? 41 : 39, fieldType);
  statusBuffer_[dbcs ? 30 : 32] = InsertMode() ? kInsertSymbol : u' ';
  statusBuffer_[dbcs ? 29 : 31] = wordWrapActive_ ? u'W' : u' ';
  if (dbcs) PutDoubleByteIndicators();
  char shortName[2] = {' ', 0};
  Session().KernelMessage(kKernelMsgShortName, 1, reinterpret_cast<LPARAM>(shortName));
  // Going through unsigned char keeps a byte such as 0xC1 at U+00C1; where plain char is signed,
  // sign extension would give 0xFFC1.
  statusBuffer_[kShortNameColumn] = static_cast<unsigned char>(shortName[0]);
  const ResponseTimes& times = ResponseTime();
  statusBuffer_.PutResponse(settings3270_.StatusType, static_cast<uint32_t>(times.last),
                            static_cast<uint32_t>(times.average));
  DrawStatusBuffer();
  if (attentionMessage_.empty()) return;
  // Mapping is done on a copy, since attentionMessage_ is needed unmapped at the next redraw.
  std::u16string message(attentionMessage_.begin(),
                         attentionMessage_.begin() + static_cast<std::ptrdiff_t>(
                                                         std::min(attentionMessage_.size(), kMessageUnits)));
  for (char16_t& c : message) c = StandardMap().Map(c);
  Screen().FillRegion({row, OperatorLine::kResponseColumn},
                      {row, OperatorLine::kResponseColumn + OperatorLine::kResponseCells - 1}, alertAttr_);
  // An 80-column screen leaves room for 35 units from column 45. A screen narrower than 45 gives
  // 0, where a negative count would turn huge in the cast.
  const auto room = static_cast<size_t>(std::max(ScreenColumns() - kMessageTextColumn, 0));
  Screen().WriteRun(row, kMessageTextColumn, message.c_str(), static_cast<int32_t>(std::min(message.size(), room)),
                    alertAttr_);
}

void Em3270::PutDoubleByteIndicators() {
  const int32_t state = InputMode();
  if (IsJapaneseCodePage(settings3270_.DBCSCodePage)) {
    // Each character stands twice because it fills two cells, and DrawStatusBuffer marks the
    // copies as left and right halves. The four cells from 32 and the four from 37 must therefore
    // match the ranges used there.
    const char16_t* mode = keyboardModeChar_ == u'H'   ? u"\u304B\u304B\u306A\u306A"
                           : keyboardModeChar_ == u'K' ? u"\u30AB\u30AB\u30CA\u30CA"
                                                       : u"\u82F1\u82F1\u6570\u6570";
    statusBuffer_.Put(32, mode);
    statusBuffer_.Put(37, state == kInputModeDoubleByte ? u"\u5168\u5168\u89D2\u89D2" : u"\u534A\u534A\u89D2\u89D2");
    return;
  }
  const char16_t* text = state == 0 || state == 1 ? u"SBCS" : state == kInputModeDoubleByte ? u"DBCS" : u"    ";
  statusBuffer_.Put(33, text);
  statusBuffer_[38] = keyboardModeChar_;
}

void Em3270::DrawStatusBuffer() {
  const int32_t columns = std::min(ScreenColumns(), OperatorLine::kCells - 1);
  std::array<char16_t, OperatorLine::kCells> shown{};
  for (int32_t i = 0; i < columns; ++i) {
    const char16_t cell = statusBuffer_[i];
    shown[static_cast<size_t>(i)] = cell == OperatorLine::kSeparator ? cell : StandardMap().Map(cell);
  }
  const int32_t row = ScreenRows();
  const auto write = [&](int32_t first, int32_t count) {
    if (first >= columns) return;
    Screen().WriteRun(row, first, shown.data() + first, std::min(count, columns - first), statusAttr_);
  };
  // The split drawing needs both double-width groups to fit, and the second ends at column 40,
  // hence at least 41 columns.
  if (!settings3270_.DBCSEnabled || !IsJapaneseCodePage(settings3270_.DBCSCodePage) || columns < 41) {
    write(0, columns);
    return;
  }
  std::array<CellAttr, 4> halves{};
  for (size_t i = 0; i < halves.size(); ++i) {
    halves[i] = statusAttr_;
    halves[i].flags |= i % 2 ? kCellRightHalf : kCellDoubleWidth;
  }
  write(0, 32);
  Screen().WriteCells({row, 32}, {row, 35}, shown.data() + 32, halves.data());
  write(36, 1);
  Screen().WriteCells({row, 37}, {row, 40}, shown.data() + 37, halves.data());
  write(41, columns - 41);
}

// The row is redrawn first, so that a redraw does not wipe the wait symbol
// of the same tick.
void Em3270::PeriodicNotify(int32_t, uint64_t, uint64_t) {
  if (statusRedraw_) UpdateStatusLine();
  const int32_t code = StatusCode();
  if (code != kStatusWaiting && code != kStatusSystemWait) return;
  const DWORD now = GetTickCount();
  // The unsigned difference holds across the wrap of the tick count: a step 100 ms before the wrap
  // and a tick 150 ms after it differ by 250, so the next symbol is due.
  if (static_cast<DWORD>(now - animationTick_) < kWaitStepMs) return;
  animationTick_ = now;
  const uint32_t step = animationStep_ % 3;
  animationStep_ = step + 1;
  // The symbol goes straight to the screen, not into statusBuffer_, so a redraw removes it until
  // the next step.
  Screen().WriteChar(ScreenRows(), kWaitColumn, kWaitSymbols[step], alertAttr_);
}

void Em3270::ShiftStateChanged(uint32_t, uint32_t newState, uint32_t changed) {
  if (changed & kShiftBit) statusBuffer_[kShiftColumn] = newState & kShiftBit ? kShiftSymbol : u' ';
  if (changed & kCapsLockBit) statusBuffer_[kCapsColumn] = newState & kCapsLockBit ? u'A' : u' ';
  if (changed & (kShiftBit | kCapsLockBit)) statusRedraw_ = true;
}

}  // namespace ql::ibm3270
