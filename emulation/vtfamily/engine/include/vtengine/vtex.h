// The VT engine's control functions: one member per handler of the dispatch
// table (see vtsequences.h), each reading the collected sequence and its
// parameters and acting through the engine's primitives.
#pragma once

#include <cstdint>

#include "vtengine/vt.h"

namespace ql {

class VTEx : public VT {
 public:
  VTEx(EmulSession& session, const ql::vt::VtProfile& profile) : VT(session, profile) {}

  // Cursor, tabs and scrolling.
  void OnBackspace() { BackSpace(); }
  void OnLineFeed();
  void OnIndex() { LineFeedIndex(); }
  void OnReverseIndex() { ReverseIndex(); }
  void OnCarriageReturn() { CarriageReturn(); }
  void OnNextLine();
  void OnBell();
  void OnHorizontalTab() { HorizontalTab(); }
  void OnTabClear();
  void OnTabSet();
  void OnCursorPosition();
  void OnCursorForward();
  void OnCursorBackward();
  void OnCursorUp();
  void OnCursorDown();
  void OnFullScrollingRegion();
  void OnScrollingRegion();

  // Screen editing.
  void OnCustomScreenSize();
  void OnLineAttributes();
  void OnDeleteLine();
  void OnInsertLine();
  void OnDeleteCharacter();
  void OnInsertCharacter();
  void OnEraseInDisplay();
  void OnEraseInLine();
  void OnEraseCharacter();
  void OnScreenAlignment();

  // Attributes, modes and controls.
  void OnSelectGraphicRendition();
  void OnCharacterProtection();
  void OnSetMode() { SetModes(true); }
  void OnResetMode() { SetModes(false); }
  void OnConformanceLevel();
  void OnSevenBitControls();
  void OnEightBitControls();
  void OnKeypadApplication() { KeypadApplicationMode(); }
  void OnKeypadNumeric() { KeypadNumericMode(); }

  // Character sets.
  template <int32_t G, bool Set96>
  void OnDesignate() {
    DesignateFromSequence(G, Set96);
  }
  void OnLockingShift0() { InvokeGL(0); }
  void OnLockingShift1() { InvokeGL(1); }
  template <int32_t G>
  void OnLockingShiftLeft() {
    if (!InSevenBitMode()) InvokeGL(G);
  }
  template <int32_t G>
  void OnLockingShiftRight() {
    if (!InSevenBitMode()) InvokeGR(G);
  }
  template <int32_t G>
  void OnSingleShift() {
    SingleShift(G);
  }

  // Save, restore and resets.
  void OnSaveCursor() { SaveCursor(); }
  void OnRestoreCursor() { RestoreCursor(); }
  void OnHardReset();
  void OnSoftReset() { SoftReset(); }

  // VT52 mode.
  void OnVt52CursorUp();
  void OnVt52CursorDown();
  void OnVt52CursorRight();
  void OnVt52CursorLeft();
  void OnVt52GraphicsOn();
  void OnVt52GraphicsOff();
  void OnVt52CursorHome() { AddressCursor(0, 0); }
  void OnVt52EraseToEndOfScreen();
  void OnVt52EraseToEndOfLine();
  void OnVt52Identify();
  void OnVt52KeypadApplication();
  void OnVt52KeypadNumeric();
  void OnVt52LeaveVt52();
  void OnVt52LineFeed() { LineFeedIndex(); }

  // Answers, the status line and user-defined keys.
  void OnAnswerback() { SendAnswerback(); }
  void OnPrimaryAttributes();
  void OnSecondaryAttributes();
  void OnDeviceStatusReport();
  void OnSupplementalSetReport();
  void OnSelectActiveStatus();
  void OnSelectStatusType();
  void OnUserKeysFirstEmpty();
  void OnUserKeys();

  // Printing.
  void OnMediaCopy();
  void OnVt52AutoPrintOn() { SetAutoPrint(true); }
  void OnVt52AutoPrintOff() { SetAutoPrint(false); }
  void OnVt52PrinterControllerOn() { StartPrinterController(0); }
  void OnVt52PrintScreen() { PrintScreen(); }
  void OnVt52PrintCursorLine() { PrintCursorLine(); }
  void OnPrinterControllerOff();
  void OnPrinterControllerOffVt52();

  // ---- control functions builds add -----------------------------------------
  // The cursor to a column of its row (CSI Pn "G"), 1 the first.
  void OnCursorColumn();
  // The cursor to the row and column of the two characters after the
  // introducer, each 32 more than its number (VT52 ESC "Y", FS).
  void OnDirectCursorAddress();
  // CSI Pn "p": 0 to 3 the blink fill of the screen or the status line, 5
  // the cursor position report, 6 and 7 hide and show the cursor, 10
  // reverses the cell at the cursor, 11 and 12 the cursor's shape, 13 and
  // 14 its blinking.
  void OnCursorScreenControls();
  // CSI "s" saves the cursor position; CSI Pn "u" returns to it (no
  // parameter) or switches 25 (0) or 24 (1) lines, Autoscroll (8, 9) or
  // scrolling at the cursor (10, 11).
  void OnSavePosition();
  void OnRestorePosition();
  // CSI Pn "S" and CSI Pn "T": the region (from or to the cursor row while
  // scrolling at the cursor) up or down by Pn lines.
  void OnScrollUp() { ScrollRows(true); }
  void OnScrollDown() { ScrollRows(false); }
  // CSI Pn "Z".
  void OnBackwardTab() { BackTab(FirstCount()); }
  // CSI "2t": the terminal's report.
  void OnTerminalReport();
  // CSI "5v" the national toggle, CSI "13v" the character-set report.
  void OnCharacterSetControls();
  // CSI Pn "y": 4 and 22 reports, 20 and 21 7-bit and 8-bit controls.
  void OnReportsAndControls();
  // ESC "`" and ESC "b".
  void OnKeyboardLock() { KeyboardLocked = true; }
  void OnKeyboardUnlock() { KeyboardLocked = false; }
  // ESC "R" F string ST: with F "C", the string's first character names a
  // function key, its second the level ("0" or "1") and the rest becomes the
  // key's string; without a rest the key's string is removed.
  void OnFunctionKeyDefinition();
  // FF: a line feed, or with the form-feed mode on the screen erased and the
  // cursor home.
  void OnFormFeed();
  // CSI Pn "b" (REP): the last character written, Pn more times.
  void OnRepeatCharacter();
  // CSI Pn "#" "q": the cells from the cursor to Pn cells further (rows of
  // the screen's width, the row kept on the screen) take the current
  // attribute and keep their characters; the cursor goes to the end.
  void OnAttributeFill();
  // CSI P "h" and CSI P "l" of a build without DEC private modes: the ANSI
  // modes, also when "?" comes first.
  void OnSetAnsiModes() { SetAnsiModes(true); }
  void OnResetAnsiModes() { SetAnsiModes(false); }
  // CSI ">" P "h" and CSI ">" P "l": 2 cursor blink, 3 cursor shape, 4
  // insert, 5 cursor hidden, 9 autowrap, 20 scancode mode, 21 new line, 22
  // the form-feed mode, 27 8-bit controls.
  void OnPrivateModeSet() { SetPrivateModes(true); }
  void OnPrivateModeReset() { SetPrivateModes(false); }
  // The secondary DA answer with the 8-bit CSI, whatever ControlBits says.
  void OnFixedSecondaryAttributes();

 private:
  // The numeric parameters of the collected sequence: how many, and the
  // value of one (0 when empty or absent).
  int32_t NumberCount() const;
  int32_t Number(int32_t index) const;
  // The first parameter as a count: 1 when absent or not positive.
  int32_t FirstCount() const;
  // "?" directly after the introducer.
  bool PrivateForm() const;
  // The introducer directly followed by ";".
  bool FirstParameterOmitted() const;
  void SetModes(bool on);
  void SetAnsiModes(bool on);
  void SetPrivateModes(bool on);
  void SetPrivateMode(int32_t mode, bool on);
  void EraseInRows(int32_t top, int32_t bottom, int32_t code, bool selective);
  void EraseInRegion(int32_t code, bool selective);
  // Columns first to last of the status line, in the clear attribute.
  void EraseOnStatusLine(int32_t first, int32_t last);
  void DesignateFromSequence(int32_t g, bool set96);
  // The first parameter was written (not empty).
  bool FirstParameterGiven() const;
  void BlinkFill(int32_t code);
  void ReverseCellAtCursor();
  void ScrollRows(bool up);
  void InstallLowerSet(const char16_t* name);
};

}  // namespace ql
