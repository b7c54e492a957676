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
  void OnVt52DirectCursorAddress();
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

  // The cursor to a column of its row (CSI Pn "G"), 1 the first.
  void OnCursorColumn();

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
  void EraseInRows(int32_t top, int32_t bottom, int32_t code, bool selective);
  void EraseInRegion(int32_t code, bool selective);
  // Columns first to last of the status line, in the clear attribute.
  void EraseOnStatusLine(int32_t first, int32_t last);
  void DesignateFromSequence(int32_t g, bool set96);
  void InstallLowerSet(const char16_t* name);
};

}  // namespace ql
