// The Prime25 control functions: one member per entry of the dispatch
// table (see prime25sequences.h), those that read parameters taking the
// sequence's parameter record, each acting through the terminal's
// operations.
#pragma once

#include <cstdint>

#include "emulbase/controlparameters.h"
#include "prime25/prime25.h"

namespace ql::prime25 {

class Prime25Ex : public Prime25 {
 public:
  explicit Prime25Ex(EmulSession& session) : Prime25(session) {}

  // Control characters.
  void OnEnquire();
  void OnCursorForward() { CursorRight(1, 2, LineMode()); }
  void OnBell() { Session().Beep(); }
  void OnBackspace() { CursorLeft(1, 2, kLoop); }
  void OnTab();
  void OnLineFeed() { CursorDown(1, LineMode()); }
  void OnSetRow(const ControlParameters& parameters);
  void OnClearAll() { ClearAll(0); }
  void OnCarriageReturn();
  void OnWriteProtectOn() { SetWriteProtect(true); }
  void OnWriteProtectOff() { SetWriteProtect(false); }
  void OnSetColumn(const ControlParameters& parameters);
  void OnCursorDownStop() { CursorDown(1, kStop); }
  void OnCursorUpLoop() { CursorUp(1, kLoop); }
  void OnHome() { MoveCursor(0, 0); }
  void OnNewLine();

  // Addressing and reports.
  void OnAddressCursor(const ControlParameters& parameters);
  void OnAddressCursorPage(const ControlParameters& parameters);
  void OnAddressCursorDecimal(const ControlParameters& parameters);
  void OnReportCursor();
  void OnReportCursorDecimal();
  void OnReportPage();
  void OnSendTerminalId();

  // Erase, insert and delete.
  void OnClearAllProtected() { ClearAll(1); }
  void OnClearUnprotectedScreen(const ControlParameters& parameters);
  void OnEraseLine();
  void OnErasePage();
  void OnClearUnprotectedAttribute(const ControlParameters& parameters);
  void OnInsertLine();
  void OnDeleteLine();
  void OnInsertCharacter() { InsertCharacter(ScreenOperations::kBlank); }
  void OnDeleteCharacter() { DeleteCharacter(); }

  // Attributes, protection and display.
  void OnSetAttribute(const ControlParameters& parameters);
  void OnSetAreaAttribute(const ControlParameters& parameters);
  void OnProtectModeOn() { SetProtectMode(true); }
  void OnProtectModeOff() { SetProtectMode(false); }
  void OnProtectColumn() { ProtectColumn(); }
  void OnSetProtectedAttribute(const ControlParameters& parameters);
  void OnCursorVisibility(const ControlParameters& parameters);
  void OnCursorShapeLine() { SetCursorShape(1); }
  void OnCursorShapeBlock() { SetCursorShape(3); }
  void OnColumns80() { SetColumns(kNarrow); }
  void OnColumns132() { SetColumns(kWide); }
  void OnGraphicsOn() { SetGraphicsMode(true); }
  void OnGraphicsOff() { SetGraphicsMode(false); }
  void OnGraphicsCharacter(const ControlParameters& parameters);
  void OnGraphicsControl(const ControlParameters& parameters);

  // Modes, tabs, keyboard and printing.
  void OnLockKeyboard() { SetKeyboardLocked(true); }
  void OnUnlockKeyboard() { SetKeyboardLocked(false); }
  void OnPageMode();
  void OnScrollMode();
  void OnAutoWrapOff() { AutoWrap = false; }
  void OnAutoWrapOn() { AutoWrap = true; }
  void OnBackTab();
  void OnClearAllTabs() { Session().Tabs().ClearAll(); }
  void OnSetTab() { Session().Tabs().Set(CursorColumn()); }
  void OnClearTab() { Session().Tabs().Clear(CursorColumn()); }
  void OnFunctionKeys7Bit();
  void OnFunctionKeys8Bit();
  void OnTransparentPrintOn() { StartTransparentPrint(); }
  void OnTransparentPrintOff() { EndTransparentPrint(); }
  void OnLimitedModeOn();
  void OnLimitedModeOff();
  void OnStatusMessage(const ControlParameters& parameters);

  // The label line and the programmable keys.
  void OnProgramLabel(const ControlParameters& parameters);
  void OnShowShiftedLabels() { ShowShiftedLabels(); }
  void OnLoadLabelLine(const ControlParameters& parameters);
  void OnLoadShiftedLabelLine(const ControlParameters& parameters);
  void OnShiftedLabelsOff() { ShiftedLabelsOff(); }
  void OnProgramFunctionKey(const ControlParameters& parameters);

  // Characters of a host-programmed key's text that the key keeps.
  static constexpr size_t kProgrammedKeyUnits = 49;

 private:
  // ESC *, ESC + and FF (value 0), ESC , (value 1: all protected).
  void ClearAll(uint8_t value);
  void SetCursorShape(int32_t shape);
};

// The attribute code of a code character: "0"-"?" give 0-15, "p"-DEL
// 16-31; -1 for any other.
int32_t AttributeCode(char16_t character);

}  // namespace ql::prime25
