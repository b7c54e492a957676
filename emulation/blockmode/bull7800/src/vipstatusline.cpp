/*
 * Draws one screen row that serves either as the terminal's status line or as a message line the
 * host writes. The status side collects message, indicators and cursor position in status_ and
 * paints them at once, or leaves them held until PaintHeld(). The position is deferred furthest:
 * it is kept as two numbers or as a pointer to a window, and becomes digits only in
 * PutHeldPosition(). The message side goes round status_ and writes its own text and attribute
 * arrays straight to the screen, between EnterMessageLine(), which saves the cursor, and
 * LeaveMessageLine(), which hands it back.
 */
#include "bull7800/vipstatusline.h"

#include <algorithm>
#include <iterator>

namespace ql::bull {
namespace {

// Indexed by message number. Each text is padded to 20 characters, so a new message covers the
// whole of the one before and ends just before kInsertColumn.
constexpr std::u16string_view kMessages[] = {
    u"READY               ", u"INVALID COMMAND     ", u"DATA OVERFLOW       ", u"                    ",
    u"KEYBOARD LOCKED     ", u"ATTRIBUTE OVERFLOW  ", u"ALPHA FIELD         ", u"ALPHA/DIGIT FIELD   ",
    u"ALPHA/NUMERIC FIELD ", u"DIGIT FIELD         ", u"ENTRY REQUIRED      ", u"FILL REQUIRED       ",
    u"NUMERIC FIELD       ",
};
static_assert(std::size(kMessages) == kLastMessage + 1);

// Where the parts stand on the row.
constexpr int32_t kInsertColumn = 20;
constexpr int32_t kGraphicsColumn = 27;
constexpr int32_t kModeColumn = 39;
constexpr int32_t kRollColumn = 46;
constexpr int32_t kAutoLfColumn = 51;
constexpr int32_t kLocalColumn = 59;
// The last column of the indicators, inclusive: "LOCAL " is six characters and fills 59 to 64.
constexpr int32_t kIndicatorsEnd = 64;
constexpr int32_t kPositionColumn = 72;

// The status line's look, which replaces what the row held.
constexpr CellAttr kStatusAttribute{kCellDim | kCellReverse, 0, 15};
// A message-line cell written keeps its displayed flags.
constexpr CellAttr kKeepFlags{0xFFFFFFFF, 0, 15};

// The display flags of the message-line attribute letters (either case but
// "_"); any other letter clears.
struct LetterFlags {
  char16_t letter;
  uint32_t flags;
};
constexpr LetterFlags kLetterFlags[] = {
    {u'B', kCellBlink}, {u'_', kCellUnderline}, {u'L', kCellDim}, {u'I', kCellReverse}, {u'H', kCellHidden},
};

uint32_t FlagsOfLetter(char16_t letter) {
  const char16_t upper = letter >= u'a' && letter <= u'z' ? static_cast<char16_t>(letter - 0x20) : letter;
  for (const LetterFlags& entry : kLetterFlags)
    if (entry.letter == upper) return entry.flags;
  return 0;
}

// The indicators and the mode as one number: equal numbers show equal
// texts.
int32_t IndicatorKey(const StatusState& state) {
  // Flags take bits 0 to 6 and the mode bits 8 to 15, so text mode (2) with only autoLf gives 32 +
  // 512 = 544. The key is never negative and so cannot equal the -1 that Blank() stores.
  return (state.insert ? 1 : 0) | (state.graphics ? 2 : 0) | (state.echoplex ? 4 : 0) |
         (state.transmitOnReturn ? 8 : 0) | (state.roll ? 16 : 0) | (state.autoLf ? 32 : 0) |
         (state.local ? 64 : 0) | (state.mode & 0xFF) << 8;
}

std::u16string_view ModeText(const StatusState& state) {
  if (state.mode == 1) return state.echoplex ? u"ECHO   " : u"CHAR   ";
  if (state.mode == 2) return state.transmitOnReturn ? u"TX-RET " : u"TEXT   ";
  return u"FORM   ";
}

}  // namespace

VipStatusLine::VipStatusLine(const block::BlockScreenBuffer& store)
    : store_(store), screen_(store.Display()), status_(StatusRow::Paints::kCells, kStatusAttribute) {
  status_.Place(row_, kColumns);
  messageText_.fill(u' ');
  messageAttributes_.fill(kBlankAttr);
}

void VipStatusLine::Place(int32_t row) {
  PutHeldPosition();
  row_ = row;
  status_.Place(row, kColumns);
}

std::u16string_view VipStatusLine::MessageText(int32_t message) {
  return kMessages[static_cast<size_t>(std::clamp(message, 0, static_cast<int32_t>(kLastMessage)))];
}

// With -1 as the shown message and key, the next PutMessage() and PutIndicators() write their
// texts even when the values are the same as before the blanking.
void VipStatusLine::Blank() {
  positionHeld_ = false;
  positionWindow_ = nullptr;
  shownMessage_ = -1;
  shownIndicators_ = -1;
  status_.Blank(0, kColumns - 1);
}

void VipStatusLine::Refresh(int32_t parts, int32_t message, const StatusState& state, bool later) {
  // The host's data moves the cursor at every command: only the position
  // of the last move is painted, and written only then.
  if (later && parts == kPosition) {
    NotePosition(state.row, state.column);
    return;
  }
  // While the host owns the row, only a call that brings a message goes on.
  if (HostOwnsRow() && !(parts & kMessage)) return;
  if (parts & kPosition) {
    positionWindow_ = nullptr;
    heldRow_ = MessageLineMode() ? 0 : state.row + 1;
    heldColumn_ = MessageLineMode() ? messageColumn_ : state.column + 1;
    positionHeld_ = true;
  }
  // This also writes a position noted by an earlier call, even if this one did not ask for
  // kPosition.
  PutHeldPosition();
  if (parts & kMessage) PutMessage(message);
  if (parts & kIndicators) PutIndicators(state);
  status_.MarkDirty();
  // A message is painted at once even when the caller would wait; the other parts stay in the
  // cells until PaintHeld().
  held_ = later && !(parts & kMessage);
  if (!held_) status_.Paint(screen_, 0);
}

void VipStatusLine::PutMessage(int32_t message) {
  message = std::clamp(message, 0, static_cast<int32_t>(kLastMessage));
  if (message == shownMessage_) return;
  shownMessage_ = message;
  status_.Put(0, MessageText(message));
}

void VipStatusLine::PutIndicators(const StatusState& state) {
  const int32_t key = IndicatorKey(state);
  if (key == shownIndicators_) return;
  shownIndicators_ = key;
  // An indicator that is off writes nothing below, so its old text has to be blanked here.
  status_.Blank(kInsertColumn, kIndicatorsEnd);
  if (state.insert) status_.Put(kInsertColumn, u"INSERT ");
  if (state.graphics) status_.Put(kGraphicsColumn, u"GRAPH ");
  status_.Put(kModeColumn, ModeText(state));
  if (state.roll) status_.Put(kRollColumn, u"ROLL ");
  if (state.autoLf) status_.Put(kAutoLfColumn, u"AUTO-LF ");
  if (state.local) status_.Put(kLocalColumn, u"LOCAL ");
}

void VipStatusLine::NotePosition(int32_t row, int32_t column) {
  if (HostOwnsRow()) return;
  positionWindow_ = nullptr;
  heldRow_ = row + 1;
  heldColumn_ = column + 1;
  positionHeld_ = true;
  held_ = true;
}

// Only the pointer is kept, and the cursor is read when the digits are put, so a run of moves
// costs no formatting. The window must live until then or until another position replaces it.
void VipStatusLine::NoteWindowPosition(const block::BlockWindow& window) {
  if (HostOwnsRow()) return;
  positionWindow_ = &window;
  positionHeld_ = true;
  held_ = true;
}

void VipStatusLine::ReadWindowPosition() {
  heldRow_ = positionWindow_->MemoryTop() + positionWindow_->Cursor().row + 1;
  heldColumn_ = positionWindow_->MemoryLeft() + positionWindow_->Cursor().column + 1;
  positionWindow_ = nullptr;
}

void VipStatusLine::PutHeldPosition() {
  if (!positionHeld_) return;
  SettlePosition();
  positionHeld_ = false;
  PutThreeDigits(kPositionColumn, heldRow_);
  PutThreeDigits(kPositionColumn + 4, heldColumn_);
  status_.MarkDirty();
}

// Writes four cells, the last a space: 7 gives "007 " and 1234 is cut to "999 ".
void VipStatusLine::PutThreeDigits(int32_t column, int32_t value) {
  value = std::clamp(value, 0, 999);
  const char16_t digits[] = {static_cast<char16_t>(u'0' + value / 100), static_cast<char16_t>(u'0' + value / 10 % 10),
                             static_cast<char16_t>(u'0' + value % 10), u' '};
  status_.Put(column, std::u16string_view(digits, 4));
}

void VipStatusLine::PaintHeld() {
  if (!held_) return;
  held_ = false;
  PutHeldPosition();
  if (!HostOwnsRow()) status_.Paint(screen_, 0);
}

// ---- the host's message line ---------------------------------------------------

void VipStatusLine::EnterMessageLine(int32_t cursorRow, int32_t cursorColumn) {
  savedRow_ = cursorRow;
  savedColumn_ = cursorColumn;
  ClearMessageLine();
  hostRow_ |= kMessageLineInUse;
}

// Drops a held status paint too, which would otherwise overwrite the host's text later.
void VipStatusLine::ClearMessageLine() {
  held_ = false;
  messageText_.fill(u' ');
  messageAttributes_.fill(kBlankAttr);
  marks_.fill(false);
  WriteMessageCells(0);
  messageColumn_ = 0;
  store_.ShowCursor(row_, 0);
}

void VipStatusLine::WriteMessageChar(char16_t character) {
  // After the last cell is written the column rests at kColumns; the line is cleared only when one
  // more character arrives, which then lands in column 0.
  if (messageColumn_ >= kColumns) ClearMessageLine();
  messageText_[static_cast<size_t>(messageColumn_)] = character;
  screen_.WriteChar(row_, messageColumn_, character, kBlankAttr, kKeepFlags);
  ++messageColumn_;
  if (messageColumn_ < kColumns) store_.ShowCursor(row_, messageColumn_);
}

void VipStatusLine::MessageCarriageReturn() {
  messageColumn_ = 0;
  store_.ShowCursor(row_, 0);
}

void VipStatusLine::MoveMessageColumn(int32_t by) {
  messageColumn_ = std::clamp(messageColumn_ + by, 0, kColumns - 1);
  store_.ShowCursor(row_, messageColumn_);
}

void VipStatusLine::EraseMessageToEnd() {
  if (messageColumn_ >= kColumns) return;
  std::fill(messageText_.begin() + messageColumn_, messageText_.end(), u' ');
  WriteMessageCells(messageColumn_);
}

// The attribute runs from the current column up to the next marked one: with marks at 10 and 20, a
// letter at 10 changes 10 to 19. A second letter at a marked column adds its flags, while one
// without flags clears the stretch.
void VipStatusLine::SetMessageAttribute(char16_t letter) {
  if (messageColumn_ >= kColumns) return;
  const uint32_t flags = FlagsOfLetter(letter);
  const bool adds = marks_[static_cast<size_t>(messageColumn_)] && flags != 0;
  for (int32_t column = messageColumn_; column < kColumns; ++column) {
    if (column > messageColumn_ && marks_[static_cast<size_t>(column)]) break;
    CellAttr& attribute = messageAttributes_[static_cast<size_t>(column)];
    attribute.flags = adds ? attribute.flags | flags : flags;
  }
  marks_[static_cast<size_t>(messageColumn_)] = true;
  WriteMessageCells(messageColumn_);
}

std::pair<int32_t, int32_t> VipStatusLine::LeaveMessageLine(bool hold) {
  hostRow_ &= static_cast<uint8_t>(~kMessageLineInUse);
  if (hold) hostRow_ |= kHostMessageKept;
  return {savedRow_, savedColumn_};
}

void VipStatusLine::ShowMessageLine() {
  held_ = false;
  WriteMessageCells(0);
}

void VipStatusLine::WriteMessageCells(int32_t from) {
  screen_.WriteCells({row_, from}, {row_, kColumns - 1}, messageText_.data() + from, messageAttributes_.data() + from,
                     kWholeAttributeMask);
}

}  // namespace ql::bull
