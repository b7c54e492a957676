// The ANSI console's control functions: one member per entry of the dispatch
// table (see ansisequences.h), each reading the collected sequence and its
// parameters and acting through the terminal's primitives.
#pragma once

#include <cstdint>

#include "ansi/ansi.h"

namespace ql::ansi {

class AnsiEx : public Ansi {
 public:
  explicit AnsiEx(EmulSession& session) : Ansi(session) {}

  // Controls.
  void OnBell();
  void OnBackspace() { Left(1); }
  void OnLineFeed();
  void OnFormFeed();
  void OnCarriageReturn() { CarriageReturn(); }

  // Cursor.
  void OnCursorUp() { Up(Count(), false); }
  void OnCursorDown() { Down(Count(), false); }
  void OnCursorForward() { Right(Count()); }
  void OnCursorBackward() { Left(Count()); }
  void OnCursorNextLine();
  void OnCursorPrecedingLine();
  void OnCursorColumn() { MoveTo(Row(), Number(0) - 1); }
  void OnColumnAbsolute() { MoveTo(Row(), Count() - 1); }
  void OnRowAbsolute() { MoveTo(Count() - 1, Column()); }
  void OnCursorPosition();
  void OnRowColumnPosition() { OnCursorPosition(); }
  void OnIndex() { Down(1, true); }
  void OnNextLine();
  void OnReverseIndex() { Up(1, true); }

  // Tabs.
  void OnTabForward();
  void OnBackTab();
  void OnTabSet();
  void OnTabClear();

  // Editing.
  void OnEraseInDisplay();
  void OnEraseInLine();
  void OnEraseCharacter();
  void OnInsertCharacter();
  void OnDeleteCharacter();
  void OnInsertLine();
  void OnDeleteLine();
  void OnScrollUp();
  void OnScrollDown();
  void OnRepeat() { RepeatLast(Count()); }

  // Attributes, modes, sets and the keyboard.
  void OnSelectGraphicRendition();
  void OnSetMode();
  void OnResetMode();
  void OnDesignateG0();
  void OnLockKeyboard() { LockKeyboard(true); }
  void OnUnlockKeyboard() { LockKeyboard(false); }
  void OnFullReset();

  // Printing and reports.
  void OnMediaCopy();
  void OnPrinterControllerOff();
  void OnDeviceStatusReport();

 private:
  int32_t NumberCount() const;
  // Parameter n; 0 when omitted or absent.
  int32_t Number(int32_t index) const;
  // The first parameter with 0 or none counted as 1.
  int32_t Count() const;
};

}  // namespace ql::ansi
