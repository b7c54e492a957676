// The ANSI console's control functions: one member per entry of the dispatch
// table (see ansisequences.h), those that read parameters taking the
// sequence's parameter record, each acting through the terminal's
// primitives.
#pragma once

#include <cstdint>

#include "ansi/ansi.h"
#include "emulbase/controlparameters.h"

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
  void OnCursorUp(const ControlParameters& parameters) { Up(parameters.CountAt(0), false); }
  void OnCursorDown(const ControlParameters& parameters) { Down(parameters.CountAt(0), false); }
  void OnCursorForward(const ControlParameters& parameters) { Right(parameters.CountAt(0)); }
  void OnCursorBackward(const ControlParameters& parameters) { Left(parameters.CountAt(0)); }
  void OnCursorNextLine(const ControlParameters& parameters);
  void OnCursorPrecedingLine(const ControlParameters& parameters);
  void OnCursorColumn(const ControlParameters& parameters) { MoveTo(Row(), parameters.Number(0) - 1); }
  void OnColumnAbsolute(const ControlParameters& parameters) { MoveTo(Row(), parameters.CountAt(0) - 1); }
  void OnRowAbsolute(const ControlParameters& parameters) { MoveTo(parameters.CountAt(0) - 1, Column()); }
  void OnCursorPosition(const ControlParameters& parameters);
  void OnRowColumnPosition(const ControlParameters& parameters) { OnCursorPosition(parameters); }
  void OnIndex() { Down(1, true); }
  void OnNextLine();
  void OnReverseIndex() { Up(1, true); }

  // Tabs.
  void OnTabForward(const ControlParameters& parameters);
  void OnBackTab(const ControlParameters& parameters);
  void OnTabSet();
  void OnTabClear(const ControlParameters& parameters);

  // Editing.
  void OnEraseInDisplay(const ControlParameters& parameters);
  void OnEraseInLine(const ControlParameters& parameters);
  void OnEraseCharacter(const ControlParameters& parameters);
  void OnInsertCharacter(const ControlParameters& parameters);
  void OnDeleteCharacter(const ControlParameters& parameters);
  void OnInsertLine(const ControlParameters& parameters);
  void OnDeleteLine(const ControlParameters& parameters);
  void OnScrollUp(const ControlParameters& parameters);
  void OnScrollDown(const ControlParameters& parameters);
  void OnRepeat(const ControlParameters& parameters) { RepeatLast(parameters.CountAt(0)); }

  // Attributes, modes, sets and the keyboard.
  void OnSelectGraphicRendition(const ControlParameters& parameters);
  void OnSetMode(const ControlParameters& parameters);
  void OnResetMode(const ControlParameters& parameters);
  void OnDesignateG0(const ControlParameters& parameters);
  void OnLockKeyboard() { LockKeyboard(true); }
  void OnUnlockKeyboard() { LockKeyboard(false); }
  void OnFullReset();

  // Printing and reports.
  void OnMediaCopy(const ControlParameters& parameters);
  void OnPrinterControllerOff(const ControlParameters& parameters);
  void OnDeviceStatusReport(const ControlParameters& parameters);
};

}  // namespace ql::ansi
