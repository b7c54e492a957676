// What each emulation key does on the terminal itself, in block mode and
// in conversational mode; a key that is not used sends its key string.
#include <algorithm>
#include <array>
#include <string>

#include "emulbase/emulsession.h"
#include "tandem653/tandem653ex.h"
#include "tandem653/tandem653tables.h"

namespace ql::tandem {
namespace {

// The wrap kinds of the keys' cursor moves as the store takes them: Left
// and Backspace keep to the row's start, Right goes on to the next row, and
// rows wrap round the page.
constexpr int32_t kLeftWrap = 1;
constexpr int32_t kRightWrap = 2;
constexpr int32_t kWrapRound = 3;
// Tab's move when no field leads it: to the next row, no wrap of its own.
constexpr int32_t kTabWrap = 5;
constexpr int32_t kTabDown = 0;
// The erasures of the keys, as the host's.
constexpr int32_t kEraseFromPosition = 2;
constexpr int32_t kLineFill = 2;
constexpr int32_t kPageFill = 3;
// Tab in conversational mode sends at most this many spaces.
constexpr int32_t kMostTabSpaces = 400;

}  // namespace

// Returns true when the key is used up here and false when it is left to the session.
// ReplayQueuedKeys acts on false by sending the key's string or the typed character itself, so an
// action that returns the wrong value either loses the key or handles it twice.
bool Tandem653EmEx::EditKey(int32_t key) {
  using Action = bool (Tandem653EmEx::*)(int32_t);
  struct Actions {
    Action block;
    Action conversational;
  };
  using T = Tandem653EmEx;
  // Built at compile time and indexed by key id. Ids start at 1, so the array has kKeyCount + 1
  // rows and row 0 is never looked up.
  static constexpr std::array<Actions, kKeyCount + 1> kActions = [] {
    std::array<Actions, kKeyCount + 1> rows{};
    // The fill must come before the set calls: a key with no row of its own then passes in both
    // modes.
    rows.fill({&T::KeyPasses, &T::KeyPasses});
    auto set = [&](int32_t id, Action block, Action conversational) { rows[static_cast<size_t>(id)] = {block, conversational}; };
    set(kKeyReturn, &T::ReturnInBlock, &T::KeyPasses);
    set(kKeyShiftReturn, &T::ShiftReturnInBlock, &T::ToLineStart);
    set(kKeyCtrlReturn, &T::CtrlReturn, &T::CtrlReturn);
    set(kKeyHome, &T::HomeInBlock, &T::HomeInConversation);
    set(kKeyEnd, &T::EndInBlock, &T::HomeDownKey);
    // These keys are swallowed: returning true keeps their key strings from being sent.
    for (const int32_t id : {kKeyShiftHome, kKeySetTab, kKeyClearTab, kKeyClearAllTabs})
      set(id, &T::KeyDoesNothing, &T::KeyDoesNothing);
    // In conversational mode Backspace and Left send BS for the host to
    // echo.
    set(kKeyBackspace, &T::LeftInBlock, &T::KeyPasses);
    set(kKeyLeft, &T::LeftInBlock, &T::KeyPasses);
    set(kKeyRight, &T::RightKey, &T::RightKey);
    set(kKeyUp, &T::UpKey, &T::UpKey);
    set(kKeyDown, &T::DownKey, &T::DownKey);
    set(kKeyTab, &T::TabInBlock, &T::TabAsSpaces);
    set(kKeyBackTab, &T::PreviousFieldKey, &T::KeyDoesNothing);
    set(kKeyRollUp, &T::KeyDoesNothing, &T::RollUpKey);
    set(kKeyRollDown, &T::KeyDoesNothing, &T::RollDownKey);
    for (const int32_t id : {kKeyShiftRollUp, kKeyShiftRollDown, kKeyPrint}) set(id, &T::KeyTransmits, &T::KeyTransmits);
    set(kKeyPrevPage, &T::KeyTransmits, &T::PageBackKey);
    set(kKeyNextPage, &T::KeyTransmits, &T::PageForwardKey);
    set(kKeyShiftPrevPage, &T::KeyTransmits, &T::KeyDoesNothing);
    set(kKeyShiftNextPage, &T::KeyTransmits, &T::KeyDoesNothing);
    set(kKeyCharInsert, &T::CharInsertKey, &T::KeyDoesNothing);
    set(kKeyShiftCharInsert, &T::ToggleInsertKey, &T::ToggleInsertKey);
    set(kKeyCharDelete, &T::CharDeleteKey, &T::KeyDoesNothing);
    set(kKeyControlDelete, &T::ControlDeleteKey, &T::KeyDoesNothing);
    set(kKeyEraseLine, &T::EraseLineKey, &T::EraseLineKey);
    set(kKeyErasePage, &T::ErasePageInBlock, &T::ErasePageInConversation);
    set(kKeyStatusOn, &T::StatusOnKey, &T::StatusOnKey);
    set(kKeyStatusOff, &T::StatusOffKey, &T::StatusOffKey);
    set(kKeySoftReset, &T::SoftResetKey, &T::SoftResetKey);
    set(kKeyProgramReset, &T::ProgramResetKey, &T::ProgramResetKey);
    // Relies on the ids from kKeyF1 to kKeyShiftF16 being consecutive; an unrelated id placed
    // between them would transmit too, unless a later set call replaced its row.
    for (int32_t id = kKeyF1; id <= kKeyShiftF16; ++id) set(id, &T::KeyTransmits, &T::KeyTransmits);
    set(kKeyControlHome, &T::ControlHomeKey, &T::ControlHomeKey);
    set(kKeyControlInsert, &T::ControlInsertKey, &T::KeyDoesNothing);
    return rows;
  }();
  // FilterKey also lets through events with a character and a key of 0 or less. They have no row,
  // and false hands the character on.
  if (key < 1 || key > kKeyCount) return false;
  const Actions& actions = kActions[static_cast<size_t>(key)];
  // The mode is read once, before the action runs, so an action that changes the mode still
  // finishes as the one chosen.
  return (this->*(InBlockMode() ? actions.block : actions.conversational))(key);
}

// ---- the actions -------------------------------------------------------------------

bool Tandem653EmEx::KeyPasses(int32_t) { return false; }

bool Tandem653EmEx::KeyDoesNothing(int32_t) { return true; }

// The key's message to the host; in block mode the keyboard locks until
// the host answers.
bool Tandem653EmEx::KeyTransmits(int32_t key) {
  // ReplayQueuedKeys tests KeysMustWait before each key, so once keyboardLocked is set the keys
  // typed after this one stay queued.
  if (InBlockMode()) LockKeyboard();
  SendFunctionKey(key);
  return true;
}

// Return in the protect submode goes on from field to field until it
// reaches another row; it stops where no field leads off the row.
bool Tandem653EmEx::ReturnInBlock(int32_t key) {
  if (ReturnFnKey) return KeyTransmits(key);
  if (!protectSubmode) {
    store.CarriageReturn();
    store.CursorDown(1, 0);
    return true;
  }
  const block::CellPosition start{store.CursorRow(), store.CursorColumn()};
  // The field count bounds the walk, and with no fields the cursor stays put. From row 4, with the
  // next fields in rows 4 and 5, the first step stays on the row and the second ends the loop.
  for (int32_t steps = FieldsOnPage(); steps > 0; --steps) {
    if (store.NextField() != 0) break;
    const block::CellPosition at{store.CursorRow(), store.CursorColumn()};
    // Next-field moves wrap within the page, so coming back to the start means that every step has
    // been tried. A start that is no field's stop may not come up again; the count ends the walk
    // then.
    if (at.row != start.row || at == start) break;
  }
  return true;
}

bool Tandem653EmEx::ShiftReturnInBlock(int32_t key) {
  if (ReturnFnKey) return KeyTransmits(key);
  store.CarriageReturn();
  if (protectSubmode) MoveRightWhile([this] { return store.IsCursorProtected(); }, true);
  return true;
}

bool Tandem653EmEx::ToLineStart(int32_t) {
  store.CarriageReturn();
  return true;
}

bool Tandem653EmEx::CtrlReturn(int32_t) {
  // Goes to the first space at or after the cursor, in this row or the next; a cursor already on a
  // space does not move.
  MoveRightWhile([this] { return !store.CharIs(store.CursorRow(), store.CursorColumn(), u' '); }, false);
  // The walk can also end without finding a space. The cursor then goes to the start of the row it
  // ended on, which need not be the row it began on.
  if (!store.CharIs(store.CursorRow(), store.CursorColumn(), u' ')) store.CarriageReturn();
  return true;
}

bool Tandem653EmEx::HomeInBlock(int32_t) {
  store.MoveCursor(0, 0, true);
  store.TabToField(1);
  if (protectSubmode) MoveRightWhile([this] { return store.IsCursorProtected(); }, false);
  return true;
}

bool Tandem653EmEx::HomeInConversation(int32_t) {
  store.Home(6);
  store.TabToField(1);
  return true;
}

bool Tandem653EmEx::EndInBlock(int32_t key) {
  if (!protectSubmode) return HomeDownKey(key);
  store.MoveToLastField();
  store.TabToField(-1);
  return true;
}

bool Tandem653EmEx::HomeDownKey(int32_t) {
  store.HomeDown();
  return true;
}

bool Tandem653EmEx::LeftInBlock(int32_t key) {
  // The move comes first, so Backspace with insert on deletes the cell the cursor lands on, after
  // any field adjustment, not the one it left. Left shares the action but deletes nothing.
  store.CursorLeft(1, kLeftWrap, kWrapRound);
  if (protectSubmode) {
    store.TabToField(-2);
    if (key == kKeyBackspace && insertActive) store.DeleteChar(store.CursorRow(), store.CursorColumn(), 1);
  }
  return true;
}

bool Tandem653EmEx::RightKey(int32_t) {
  store.CursorRight(1, kRightWrap, kWrapRound);
  if (protectSubmode) store.TabToField(1);
  return true;
}

bool Tandem653EmEx::UpKey(int32_t) {
  store.CursorUp(1, kWrapRound);
  if (protectSubmode) store.TabToField(-1);
  return true;
}

bool Tandem653EmEx::DownKey(int32_t) {
  store.CursorDown(1, kWrapRound);
  if (protectSubmode) store.TabToField(1);
  return true;
}

bool Tandem653EmEx::TabInBlock(int32_t) {
  if (protectSubmode)
    store.NextField();
  else
    store.Tab(1, kTabWrap, kTabDown);
  return true;
}

// Spaces to the host up to the next tab stop, or to the line's last column
// when none follows.
bool Tandem653EmEx::TabAsSpaces(int32_t) {
  const int32_t column = store.CursorColumn();
  const int32_t lastColumn = store.MemoryColumns() - 1;
  const int32_t stop = Session().Tabs().Next(1, column, lastColumn + 1);
  // A stop not beyond the cursor counts as none. From column 5, a stop at 8 gives 3 spaces; with
  // no stop and 80 columns it gives 79 - 5 = 74. In the last column the count is 0, and the key is
  // used up with nothing sent.
  const int32_t count = std::min((stop > column ? stop : lastColumn) - column, kMostTabSpaces);
  if (count <= 0) return true;
  const std::u16string spaces(static_cast<size_t>(count), u' ');
  Session().SendRaw(spaces.data(), spaces.size(), EmulSession::kSourceAnswer);
  return true;
}

bool Tandem653EmEx::PreviousFieldKey(int32_t) {
  store.PreviousField();
  return true;
}

bool Tandem653EmEx::RollUpKey(int32_t) {
  store.ScrollUp(1);
  return true;
}

bool Tandem653EmEx::RollDownKey(int32_t) {
  store.ScrollDown(1);
  return true;
}

bool Tandem653EmEx::PageBackKey(int32_t) {
  store.PageBack();
  return true;
}

bool Tandem653EmEx::PageForwardKey(int32_t) {
  store.PageForward();
  return true;
}

bool Tandem653EmEx::CharInsertKey(int32_t) {
  // With insert on, this key only turns it off; a blank goes in at the next press.
  if (insertActive) {
    insertActive = false;
    UpdateStatusWord();
  } else {
    store.InsertChar(store.CursorRow(), store.CursorColumn(), u' ', 1, false);
  }
  return true;
}

bool Tandem653EmEx::ToggleInsertKey(int32_t) {
  insertActive = !insertActive;
  UpdateStatusWord();
  return true;
}

bool Tandem653EmEx::CharDeleteKey(int32_t) {
  store.DeleteChar(store.CursorRow(), store.CursorColumn(), 1);
  return true;
}

bool Tandem653EmEx::ControlDeleteKey(int32_t key) {
  // In the protect submode the page is left alone and the host gets the key instead;
  // ControlInsertKey does the same.
  if (protectSubmode) return KeyTransmits(key);
  store.DeleteLine(store.CursorRow());
  return true;
}

bool Tandem653EmEx::EraseLineKey(int32_t) {
  store.EraseLine(kEraseFromPosition, u' ', currentAttribute, kLineFill);
  return true;
}

bool Tandem653EmEx::ErasePageInBlock(int32_t) {
  // EditKey has already chosen by mode, so this and the conversational action are the two halves
  // of OnEraseToEnd.
  store.EraseDisplay(kEraseFromPosition, u' ', currentAttribute, kPageFill);
  return true;
}

bool Tandem653EmEx::ErasePageInConversation(int32_t) {
  store.ClearScreen(kEraseFromPosition, u' ', currentAttribute);
  return true;
}

bool Tandem653EmEx::StatusOnKey(int32_t) {
  ShowStatusField = true;
  UpdateStatusWord();
  return true;
}

bool Tandem653EmEx::StatusOffKey(int32_t) {
  ShowStatusField = false;
  UpdateStatusWord();
  return true;
}

bool Tandem653EmEx::SoftResetKey(int32_t) {
  ResetTerminal(kResetSoft);
  return true;
}

bool Tandem653EmEx::ProgramResetKey(int32_t) {
  // FilterKey answers this key itself, ahead of the wait check and with a beep, so a locked
  // keyboard cannot hold it up.
  ProgramReset();
  return true;
}

bool Tandem653EmEx::ControlHomeKey(int32_t) {
  // The same test as in CtrlReturn, but with no return to the row's start when no space is found:
  // the cursor stays where the walk ended.
  const auto notBlank = [this] { return !store.CharIs(store.CursorRow(), store.CursorColumn(), u' '); };
  if (protectSubmode) store.LeaveFieldStart(store.CursorRow(), store.CursorColumn());
  MoveRightWhile(notBlank, false);
  return true;
}

bool Tandem653EmEx::ControlInsertKey(int32_t key) {
  if (protectSubmode) return KeyTransmits(key);
  store.InsertLine(store.CursorRow());
  return true;
}

// ---- helpers -----------------------------------------------------------------------

template <typename Test>
void Tandem653EmEx::MoveRightWhile(Test test, bool sameRow) {
  const int32_t fromRow = store.CursorRow();
  const int32_t lastRow = sameRow ? fromRow : fromRow + 1;
  // Two rows at most: the walk ends even on a page that holds no cell that
  // stops it.
  for (int32_t steps = 2 * store.MemoryColumns(); steps > 0 && test(); --steps) {
    const block::CellPosition before{store.CursorRow(), store.CursorColumn()};
    store.CursorRight(1, kRightWrap, kWrapRound);
    const int32_t row = store.CursorRow();
    // Tested after the move, so a walk that leaves its rows ends on the first cell beyond them.
    // With 80 columns, from row 4, column 70 and two rows allowed, the 90th move reaches row 6,
    // column 0 and stops. A wrap from the last row to the first gives a smaller row and stops as
    // well.
    if (row < fromRow || row > lastRow) break;
    // A move that changes nothing would only repeat itself until the steps ran out.
    if (before == block::CellPosition{row, store.CursorColumn()}) break;
  }
}

int32_t Tandem653EmEx::FieldsOnPage() const {
  const block::BlockMemory* memory = store.Memory();
  const block::BlockWindow* window = store.CurrentWindow();
  if (!memory || !window) return 0;
  int32_t count = 0;
  // The list is not limited to one page, hence the test of the page key. Protected fields count
  // too, which is harmless for ReturnInBlock, as it needs only an upper bound.
  for (const block::BlockField* field = memory->Fields().Head(); field; field = field->NextInList())
    count += field->page == window->PageKey();
  return count;
}

}  // namespace ql::tandem
