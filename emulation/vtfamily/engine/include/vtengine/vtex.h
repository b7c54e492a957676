// The VT engine's control functions: one member per handler of the dispatch
// table (see vtsequences.h), those that read parameters taking the
// sequence's parameter record, each acting through the engine's primitives.
#pragma once

#include <cstdint>

#include "emulbase/controlparameters.h"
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
  void OnTabClear(const ControlParameters& parameters);
  void OnTabSet();
  void OnCursorPosition(const ControlParameters& parameters);
  void OnCursorForward(const ControlParameters& parameters);
  void OnCursorBackward(const ControlParameters& parameters);
  void OnCursorUp(const ControlParameters& parameters);
  void OnCursorDown(const ControlParameters& parameters);
  void OnFullScrollingRegion();
  void OnScrollingRegion(const ControlParameters& parameters);

  // Screen editing.
  void OnCustomScreenSize(const ControlParameters& parameters);
  void OnLineAttributes(const ControlParameters& parameters);
  void OnDeleteLine(const ControlParameters& parameters);
  void OnInsertLine(const ControlParameters& parameters);
  void OnDeleteCharacter(const ControlParameters& parameters);
  void OnInsertCharacter(const ControlParameters& parameters);
  void OnEraseInDisplay(const ControlParameters& parameters);
  void OnEraseInLine(const ControlParameters& parameters);
  void OnEraseCharacter(const ControlParameters& parameters);
  void OnScreenAlignment();

  // Attributes, modes and controls.
  void OnSelectGraphicRendition(const ControlParameters& parameters);
  void OnCharacterProtection(const ControlParameters& parameters);
  void OnSetMode(const ControlParameters& parameters) { SetModes(parameters, true); }
  void OnResetMode(const ControlParameters& parameters) { SetModes(parameters, false); }
  void OnConformanceLevel(const ControlParameters& parameters);
  void OnSevenBitControls();
  void OnEightBitControls();
  void OnKeypadApplication() { KeypadApplicationMode(); }
  void OnKeypadNumeric() { KeypadNumericMode(); }

  // Character sets.
  template <int32_t G, bool Set96>
  void OnDesignate(const ControlParameters& parameters) {
    DesignateFromSequence(parameters, G, Set96);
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
  void OnPrimaryAttributes(const ControlParameters& parameters);
  void OnSecondaryAttributes();
  void OnDeviceStatusReport(const ControlParameters& parameters);
  void OnSupplementalSetReport();
  void OnSelectActiveStatus(const ControlParameters& parameters);
  void OnSelectStatusType(const ControlParameters& parameters);
  void OnUserKeysFirstEmpty(const ControlParameters& parameters);
  void OnUserKeys(const ControlParameters& parameters);

  // Printing.
  void OnMediaCopy(const ControlParameters& parameters);
  void OnVt52AutoPrintOn() { SetAutoPrint(true); }
  void OnVt52AutoPrintOff() { SetAutoPrint(false); }
  void OnVt52PrinterControllerOn() { StartPrinterController(0); }
  void OnVt52PrintScreen() { PrintScreen(); }
  void OnVt52PrintCursorLine() { PrintCursorLine(); }
  void OnPrinterControllerOff(const ControlParameters& parameters);
  void OnPrinterControllerOffVt52();

  // ---- control functions builds add -----------------------------------------
  // The cursor to a column of its row (CSI Pn "G"), 1 the first.
  void OnCursorColumn(const ControlParameters& parameters);
  // The cursor to the row and column of the two characters after the
  // introducer, each 32 more than its number (VT52 ESC "Y", FS).
  void OnDirectCursorAddress(const ControlParameters& parameters);
  // CSI Pn "p": 0 to 3 the blink fill of the screen or the status line, 5
  // the cursor position report, 6 and 7 hide and show the cursor, 10
  // reverses the cell at the cursor, 11 and 12 the cursor's shape, 13 and
  // 14 its blinking.
  void OnCursorScreenControls(const ControlParameters& parameters);
  // CSI "s" saves the cursor position; CSI Pn "u" returns to it (no
  // parameter) or switches 25 (0) or 24 (1) lines, Autoscroll (8, 9) or
  // scrolling at the cursor (10, 11).
  void OnSavePosition(const ControlParameters& parameters);
  void OnRestorePosition(const ControlParameters& parameters);
  // CSI Pn "S" and CSI Pn "T": the region (from or to the cursor row while
  // scrolling at the cursor) up or down by Pn lines.
  void OnScrollUp(const ControlParameters& parameters) { ScrollRows(parameters, true); }
  void OnScrollDown(const ControlParameters& parameters) { ScrollRows(parameters, false); }
  // CSI Pn "Z".
  void OnBackwardTab(const ControlParameters& parameters) { BackTab(parameters.CountAt(0)); }
  // CSI "2t": the terminal's report.
  void OnTerminalReport(const ControlParameters& parameters);
  // CSI "5v" the national toggle, CSI "13v" the character-set report.
  void OnCharacterSetControls(const ControlParameters& parameters);
  // CSI Pn "y": 4 and 22 reports, 20 and 21 7-bit and 8-bit controls.
  void OnReportsAndControls(const ControlParameters& parameters);
  // ESC "`" and ESC "b".
  void OnKeyboardLock() { KeyboardLocked = true; }
  void OnKeyboardUnlock() { KeyboardLocked = false; }
  // ESC "R" F string ST: with F "C", the string's first character names a
  // function key, its second the level ("0" or "1") and the rest becomes the
  // key's string; without a rest the key's string is removed.
  void OnFunctionKeyDefinition(const ControlParameters& parameters);
  // FF: a line feed, or with the form-feed mode on the screen erased and the
  // cursor home.
  void OnFormFeed();
  // CSI Pn "b" (REP): the last character written, Pn more times.
  void OnRepeatCharacter(const ControlParameters& parameters);
  // CSI Pn "#" "q": the cells from the cursor to Pn cells further (rows of
  // the screen's width, the row kept on the screen) take the current
  // attribute and keep their characters; the cursor goes to the end.
  void OnAttributeFill(const ControlParameters& parameters);
  // CSI P "h" and CSI P "l" of a build without DEC private modes: the ANSI
  // modes, also when "?" comes first.
  void OnSetAnsiModes(const ControlParameters& parameters) { SetAnsiModes(parameters, true); }
  void OnResetAnsiModes(const ControlParameters& parameters) { SetAnsiModes(parameters, false); }
  // CSI ">" P "h" and CSI ">" P "l": 2 cursor blink, 3 cursor shape, 4
  // insert, 5 cursor hidden, 9 autowrap, 20 scancode mode, 21 new line, 22
  // the form-feed mode, 27 8-bit controls.
  void OnPrivateModeSet(const ControlParameters& parameters) { SetPrivateModes(parameters, true); }
  void OnPrivateModeReset(const ControlParameters& parameters) { SetPrivateModes(parameters, false); }
  // The secondary DA answer with the 8-bit CSI, whatever ControlBits says.
  void OnFixedSecondaryAttributes();

 private:
  // The introducer directly followed by ";".
  static bool FirstParameterOmitted(const ControlParameters& parameters);
  // SGR codes other than a reset alone, applied in order; out of line, so
  // that a reset costs no more than its store.
  [[gnu::noinline]] void ApplyGraphicRendition(const ControlParameters& parameters);
  // The codes sifted of extended colour selections and sub-parameters
  // applied instead; out of line, so that the common codes keep their
  // registers.
  [[gnu::noinline]] void ApplySiftedGraphicRendition(const ControlParameters& parameters, bool fromDefault);
  // The attribute the codes made, and the printable controls when code 10
  // or 11 came (-1: neither).
  void TakeGraphicRendition(const CellAttr& attribute, int32_t controlsPrintable);
  // SGR 10 and 11: C0 controls shown or acted on.
  [[gnu::noinline]] void SetControlsPrintable(bool printable);
  void SetModes(const ControlParameters& parameters, bool on);
  void SetAnsiModes(const ControlParameters& parameters, bool on);
  void SetPrivateModes(const ControlParameters& parameters, bool on);
  void SetPrivateMode(int32_t mode, bool on);
  void EraseInRows(int32_t top, int32_t bottom, int32_t code, bool selective);
  void EraseInRegion(int32_t code, bool selective);
  // Columns first to last of the status line, in the clear attribute.
  void EraseOnStatusLine(int32_t first, int32_t last);
  void DesignateFromSequence(const ControlParameters& parameters, int32_t g, bool set96);
  void BlinkFill(int32_t code);
  void ReverseCellAtCursor();
  void ScrollRows(const ControlParameters& parameters, bool up);
  void InstallLowerSet(const char16_t* name);
};

}  // namespace ql
