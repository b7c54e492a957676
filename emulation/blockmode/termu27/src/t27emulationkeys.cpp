// The T27's emulation keys: a table by key code of what each does. The
// current page of every key is the display page (the key filter made the
// display window current).
#include <array>
#include <cstdint>

#include "emulbase/emulsession.h"
#include "termu27/t27emex.h"
#include "termu27/t27keys.h"
#include "termu27/t27sequences.h"

namespace ql::t27 {
namespace {

// The cursor's wrap kinds for the arrows: to the previous row's end, to
// the next row's start, round the page.
constexpr int32_t kWrapBack = kWrapPending;
constexpr int32_t kWrapOn = kWrapScrollAlso;
constexpr int32_t kForward = 1;
constexpr int32_t kBackward = -1;
// The erase kinds of the Clear keys and erasures: from the cursor, the
// whole page.
constexpr int32_t kEraseFromCursor = 2;
// In a form the erasures keep the protected cells and the attributes.
constexpr int32_t kEraseLineForms = kFillKeepingAttributes;
constexpr int32_t kEraseDisplayForms = kFillUnprotected | kFillKeepingAttributes;
constexpr int32_t kDeleteInLine = 1;
constexpr int32_t kReturnExitsField = 0;
constexpr int32_t kClearAll = 1;
constexpr char16_t kEsc = u'\x1b';

}  // namespace

// Returns false for a code outside 1 to kKeyCount or one without an entry, and then no action runs
// and no status is drawn. ClearKey calls back into this method, so an action may be nested in
// another.
bool T27EmEx::EmulationKey(int32_t key) {
  using Action = void (*)(T27EmEx&, int32_t);
  // Built at compile time from lambdas without captures, which convert to plain function pointers.
  // Slot 0 stays null so that a key code is its own index, and an entry beyond kKeyCount would
  // fail to compile.
  static constexpr std::array<Action, kKeyCount + 1> kActions = [] {
    std::array<Action, kKeyCount + 1> actions{};
    for (int32_t k = kKeyF1; k <= kKeyShiftF16; ++k) actions[k] = [](T27EmEx& t, int32_t k) { t.PlayKeyString(k); };
    actions[33] = actions[34] = [](T27EmEx& t, int32_t) { t.ReturnKey(); };
    actions[35] = [](T27EmEx& t, int32_t) { t.HomeKey(); };
    actions[36] = [](T27EmEx& t, int32_t) { t.EndKey(); };
    actions[38] = [](T27EmEx& t, int32_t) { t.BackspaceKey(); };
    // In a right-justified field the cursor stays put. Elsewhere, a move that lands on protected
    // cells goes on backwards past them.
    actions[39] = [](T27EmEx& t, int32_t) {
      const BlockField* field = t.FormsFieldAtCursor();
      if (field && field->Is(kFieldRightJustified)) return;
      t.screen.CursorLeft(1, kWrapBack, kWrapRound);
      t.screen.SkipProtectedAtCursor(kBackward);
      t.SavePositions();
    };
    actions[40] = [](T27EmEx& t, int32_t) {
      t.screen.CursorRight(1, kWrapOn, kWrapRound);
      t.SavePositions();
    };
    actions[41] = [](T27EmEx& t, int32_t) {
      t.screen.CursorUp(1, t.rowWrapMode);
      t.SavePositions();
    };
    actions[42] = [](T27EmEx& t, int32_t) {
      t.screen.CursorDown(1, t.rowWrapMode);
      t.SavePositions();
    };
    // The marker goes in first, at the cell the key was pressed on, before the cursor leaves it.
    actions[43] = [](T27EmEx& t, int32_t) {
      if (t.TabKeyWritesMarker) t.screen.WriteCharAtCursor(kTabMarker);
      if (t.DisplayPageInForms()) {
        t.screen.NextField();
      } else {
        t.screen.Tab(1, kWrapOn, kWrapRound);
        t.SavePositions();
      }
    };
    actions[44] = [](T27EmEx& t, int32_t) {
      if (t.DisplayPageInForms())
        t.screen.PreviousField();
      else
        t.screen.BackTab(1, kWrapBack, kWrapRound);
    };
    actions[45] = [](T27EmEx& t, int32_t) {
      if (!t.receiving) t.BuildTransmission(0);
    };
    // lineTransmit_ is set just for the length of this call, so that a later plain transmit from
    // key 45 does not inherit it.
    actions[46] = [](T27EmEx& t, int32_t) {
      if (t.receiving) return;
      t.lineTransmit_ = true;
      t.BuildTransmission(0);
      t.lineTransmit_ = false;
    };
    actions[47] = [](T27EmEx& t, int32_t) { t.SendCursorPosition(); };
    actions[48] = [](T27EmEx& t, int32_t) { t.screen.ScrollUp(1); };
    actions[49] = [](T27EmEx& t, int32_t) { t.screen.ScrollDown(1); };
    actions[50] = [](T27EmEx& t, int32_t) { t.ScrollPage(false); };
    actions[51] = [](T27EmEx& t, int32_t) { t.ScrollPage(true); };
    actions[52] = [](T27EmEx& t, int32_t) { t.ToggleInsert(); };
    actions[53] = [](T27EmEx& t, int32_t) { t.CharacterDelete(); };
    actions[54] = actions[55] = [](T27EmEx& t, int32_t k) { t.ClearKey(k); };
    actions[56] = [](T27EmEx& t, int32_t) {
      t.screen.EraseLine(kEraseFromCursor, u' ', t.DefaultAttribute(), t.DisplayPageInForms() ? kEraseLineForms : 0);
    };
    actions[57] = [](T27EmEx& t, int32_t) {
      t.screen.EraseDisplay(kEraseFromCursor, u' ', t.DefaultAttribute(),
                            t.DisplayPageInForms() ? kEraseDisplayForms : 0);
    };
    actions[58] = [](T27EmEx& t, int32_t) { t.SoftReset(); };
    actions[60] = [](T27EmEx& t, int32_t) { t.HomePage(); };
    actions[61] = [](T27EmEx& t, int32_t) { t.EndInPage(); };
    actions[62] = actions[63] = actions[64] = [](T27EmEx& t, int32_t k) { t.PrintKey(k); };
    actions[65] = [](T27EmEx& t, int32_t) {
      t.SetFormsMode();
      t.HomePage();
    };
    actions[66] = [](T27EmEx& t, int32_t) {
      t.ResetFormsMode();
      t.HomePage();
    };
    // 67 turns the search mode on and 68 turns it off.
    actions[67] = actions[68] = [](T27EmEx& t, int32_t k) {
      t.searchMode_ = k == 67;
      t.searchFound_ = false;
      t.DrawTerminalStatusLine();
    };
    // Set with OR, so a pending kNextKeyMarks from key 78 is not lost.
    actions[69] = [](T27EmEx& t, int32_t) { t.keyMode_ |= kNextKeySearches; };
    actions[70] = [](T27EmEx& t, int32_t) { t.SearchNext(); };
    // These do nothing but are not null: the key counts as handled and EmulationKey returns true,
    // whereas an empty slot would give false.
    actions[71] = actions[72] = [](T27EmEx&, int32_t) {};
    actions[73] = [](T27EmEx& t, int32_t) { t.ClearVariableTabs(); };
    actions[74] = [](T27EmEx& t, int32_t) { t.ToggleTabStop(); };
    // 75 sets the lockout and 76 lifts it.
    actions[75] = actions[76] = [](T27EmEx& t, int32_t k) { t.LowercaseLockout = k == 75; };
    actions[77] = [](T27EmEx& t, int32_t) { t.HostCursorToHostPage(); };
    actions[78] = [](T27EmEx& t, int32_t) { t.keyMode_ |= kNextKeyMarks; };
    // Switches between the insert modes 1 and 2 without leaving insert. After ToggleInsert has set
    // 1, this key gives 2, then 1 again; in overtype it has no effect.
    actions[79] = [](T27EmEx& t, int32_t) {
      if (t.Overtype()) return;
      t.InsertMode = t.InsertMode == 1 ? 2 : 1;
      t.DrawTerminalStatusLine();
    };
    actions[80] = [](T27EmEx& t, int32_t) { t.EtxKey(); };
    // Both page keys wrap: with 3 pages in force, this one goes from 1 to 3 and the next one from
    // 3 to 1.
    actions[81] = [](T27EmEx& t, int32_t) {
      t.SelectDisplayPage(t.displayPage > 1 ? t.displayPage - 1 : t.PagesInForce());
    };
    actions[82] = [](T27EmEx& t, int32_t) {
      t.SelectDisplayPage(t.displayPage < t.PagesInForce() ? t.displayPage + 1 : 1);
    };
    // The keyboard's counterpart of OnMobileHome, which takes the buffer position instead of the
    // cursor's. EtxKey sends the cursor back here.
    actions[83] = [](T27EmEx& t, int32_t) { t.mobileHome = t.screen.CursorPagePosition(); };
    actions[84] = [](T27EmEx& t, int32_t) { t.LocalKey(); };
    actions[85] = [](T27EmEx& t, int32_t) {
      t.screen.EraseFieldAtCursor();
      t.SaveCursor();
    };
    actions[86] = [](T27EmEx& t, int32_t) { t.ClearPageKey(); };
    return actions;
  }();
  // Cleared ahead of the action, not after it, so that a search key can leave its own result
  // standing. Codes that turn out to have no action clear it too.
  searchFound_ = false;
  if (key <= 0 || key > kKeyCount || !kActions[static_cast<size_t>(key)]) return false;
  kActions[static_cast<size_t>(key)](*this, key);
  DrawCursorStatus();
  return true;
}

// In a form, kReturnExitsField moves on to the next field. Any other setting goes one row down
// while the field continues below the cursor, and otherwise to the first field on another row.
// Outside a field the key is an ordinary carriage return.
void T27EmEx::ReturnKey() {
  if (ReturnKeyWritesMarker) screen.WriteCharAtCursor(kCarriageReturnMarker);
  const BlockField* field = FormsFieldAtCursor();
  if (field && screen.FieldEndPosition(field) != kNoPosition) {
    if (ReturnKeyInForms == kReturnExitsField) {
      screen.NextField();
    } else if (screen.CursorPagePosition().row < screen.FieldEndPosition(field).row) {
      // With the cursor on row 3 of a field that ends on row 5, this leads to the start of row 4,
      // then forward past any protected cells there.
      screen.CursorDown(1, rowWrapMode);
      screen.Home();
      if (screen.BlockMode()) screen.SkipProtectedAtCursor(kForward);
    } else {
      const CellPosition start = screen.CursorPagePosition();
      // At most one step a field of the page, so that a page whose fields
      // all lie on the row ends.
      for (int32_t steps = 0; steps < screen.MemoryColumns() + 1; ++steps) {
        screen.NextField();
        const CellPosition now = screen.CursorPagePosition();
        // From row 4, column 10, a next field at row 4, column 30 is passed over, and one at row 6
        // ends the walk.
        if (now.row != start.row) break;
        // On the same row but no further right means the walk has come round the page without
        // finding another row, so it takes one step back.
        if (now.column <= start.column) {
          screen.PreviousField();
          break;
        }
      }
    }
  } else if (!DisplayPageInForms() || !field) {
    // Also reached in a form when the cursor is in no field.
    screen.Home();
    if (ReturnKeyCRtoCRLF) screen.CursorDown(1, rowWrapMode);
  }
  SavePositions();
}

void T27EmEx::HomeKey() {
  if (DisplayPageInForms())
    screen.CursorToFieldStart(kNoPosition);
  else
    HomePage();
  SaveCursor();
}

void T27EmEx::EndKey() {
  if (DisplayPageInForms())
    screen.CursorToFieldEnd(kNoPosition);
  else
    screen.HomeDown();
  SaveCursor();
}

// What the key does depends on where the cursor is: a right-justified field is handled by
// DeleteRightJustified, as in CharacterDelete, while elsewhere the cursor moves left and the
// delete acts on the cell it reaches.
void T27EmEx::BackspaceKey() {
  const BlockField* field = FormsFieldAtCursor();
  if (field && field->Is(kFieldRightJustified)) {
    DeleteRightJustified(*field);
  } else if (DisplayPageInForms()) {
    screen.CursorLeft(1, kWrapBack, kWrapRound);
    const bool skipped = screen.SkipProtectedAtCursor(kBackward);
    // A skip means the cursor crossed protected cells and so left its field; deleting then would
    // take a character from the field before.
    if (BackspaceDestructive && !skipped) {
      const CellPosition at = screen.CursorPagePosition();
      screen.DeleteChar(at.row, at.column, kDeleteInLine);
    }
  } else if (BackspaceDestructive && screen.CursorColumn() > 0) {
    // Not reached in column 0, so outside a form the key cannot wrap and delete at the end of the
    // row above.
    screen.CursorLeft(1, kWrapBack, kWrapRound);
    const CellPosition at = screen.CursorPagePosition();
    screen.DeleteChar(at.row, at.column, kDeleteInLine);
  }
  SavePositions();
}

void T27EmEx::ScrollPage(bool up) {
  // A third of the page, rounded down: 24 rows scroll by 8. Fewer than three rows give 0, and the
  // key does nothing.
  const int32_t rows = SizeInForce().rows / 3;
  if (rows <= 0) return;
  if (up)
    screen.ScrollUp(rows);
  else
    screen.ScrollDown(rows);
}

void T27EmEx::ToggleInsert() {
  // Read before SetOvertype changes it, as InsertMode below depends on the old state. Coming back
  // from overtype starts in mode 1, even if mode 2 was in use earlier.
  const bool wasOvertype = Overtype();
  SetOvertype(!wasOvertype);
  InsertMode = wasOvertype ? 1 : 0;
  DrawTerminalStatusLine();
}

void T27EmEx::CharacterDelete() {
  const BlockField* field = FormsFieldAtCursor();
  if (field && field->Is(kFieldRightJustified)) {
    DeleteRightJustified(*field);
    return;
  }
  const CellPosition at = screen.CursorPagePosition();
  screen.DeleteChar(at.row, at.column, kDeleteInLine);
}

void T27EmEx::ClearKey(int32_t key) {
  // A programmed string's own Clear is the built-in one: a string that
  // named its key again would play itself without end.
  if (!KeyStringPlaying() && Session().GetKeyString(key, true)) {
    PlayKeyString(key);
    return;
  }
  // These two codes must not lead to the entries for 54 and 55, or the call would recurse without
  // end.
  EmulationKey(key == kKeyClear ? kKeyClearNotMappable : kKeyClearPageNotMappable);
}

void T27EmEx::ClearPageKey() {
  if (ClearKeyFunction == kClearAll) {
    // Flags of 0 spare nothing, so protected cells are blanked as well; forms mode, where on, then
    // ends because its fields are gone.
    screen.EraseDisplay(kEraseWholePage, u' ', DefaultAttribute(), 0);
    if (DisplayPageInForms()) ResetFormsMode();
    resizeDenied = 0;
  } else {
    // This form of the clear leaves protected cells and forms mode as they are; in a form the
    // attributes also stay.
    screen.EraseDisplay(kEraseWholePage, u' ', DefaultAttribute(),
                        DisplayPageInForms() ? kEraseDisplayForms : kFillUnprotected);
  }
  HomePage();
}

void T27EmEx::EndInPage() {
  if (DisplayPageInForms()) {
    HomePage();
    // From home, one back tab wraps round to the end of the page, and the skip below then backs
    // off protected cells.
    screen.BackTab(1, kWrapBack, kWrapRound);
    screen.SkipProtectedAtCursor(kBackward);
    SaveCursor();
  } else {
    screen.HomeDown();
  }
}

// Nothing is printed here: the key queues ESC and a final, and the sequence's handler does the
// work. Since it arrives from the local queue, PrintPage goes by the cursor's row and not the
// buffer's. The key is ignored while the host state's table is not current or a print has yet to
// be notified.
void T27EmEx::PrintKey(int32_t key) {
  if (Session().CurrentSequenceTable() != kHostState || printedSinceNotify != 0) return;
  constexpr char16_t kFinals[] = {u']', u';', u':'};
  Session().QueueInputChar(kEsc);
  // 62, 63 and 64 pick ], ; and : in turn. Another code would index outside the array, so only
  // these three may be routed here.
  Session().QueueInputChar(kFinals[key - 62]);
}

void T27EmEx::ClearVariableTabs() {
  if (!VariableTabs) return;
  Session().Tabs().ClearAll();
  DrawRulerLine();
}

void T27EmEx::ToggleTabStop() {
  // Without variable tabs the stops are the fixed ones from ResetTabStops, which the user may not
  // alter.
  if (!VariableTabs) return;
  TabStops& tabs = Session().Tabs();
  const int32_t column = screen.CursorColumn();
  if (tabs.IsSet(column))
    tabs.Clear(column);
  else
    tabs.Set(column);
  DrawRulerLine();
}

void T27EmEx::EtxKey() {
  screen.WriteCharAtCursor(kEndOfTextMarker);
  const BlockWindow* window = CurrentWindow();
  if (!window) return;
  // mobileHome is a place in the page while the cursor moves by window rows, hence the
  // subtraction: home row 10 with a scroll offset of 4 is window row 6.
  screen.MoveCursor(mobileHome.row - window->ScrollOffset(), mobileHome.column, true);
}

void T27EmEx::LocalKey() {
  // Acts only on a locked keyboard, and not while a block is arriving or data waits to be
  // transmitted.
  if (Telnet == kPollSelect || receiving || keyboardUnlocked || screen.Transmit().HasData()) return;
  SetKeyboardUnlocked(true);
  // Runs after the unlock above, and only if the host's page is the one displayed, as the saved
  // keys would otherwise act on a different page.
  if (TypeAhead && hostOnDisplayPage) ReplayTypeAhead();
}

}  // namespace ql::t27
