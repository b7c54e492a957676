// The QNX console's control functions: one member per entry of the
// dispatch table (see qnxsequences.h), those that read character
// parameters taking the sequence's parameter record, each acting through
// the terminal's primitives.
#pragma once

#include <cstddef>
#include <cstdint>

#include "emulbase/controlparameters.h"
#include "qnx/qnx.h"

namespace ql::qnx {

class QNXEx : public QNX {
 public:
  // Characters of a programmed key's text that are kept.
  static constexpr size_t kProgrammedKeyLength = 39;

  explicit QNXEx(EmulSession& session) : QNX(session) {}

  // Controls.
  void OnCarriageReturn() { MoveTo(Row(), 0); }
  void OnBell();
  void OnBackspace() { Left(Edge::kWrapAround, Edge::kScrollAtTop); }
  void OnLineFeed() { Down(Edge::kScroll); }
  void OnFormFeed();

  // Cursor.
  void OnUpWrapping() { Up(Edge::kWrapAround); }
  void OnUp() { Up(Edge::kStop); }
  void OnDownWrapping() { Down(Edge::kWrapAround); }
  void OnDown() { Down(Edge::kStop); }
  void OnRightWrapping() { Right(Edge::kWrapAround, Edge::kWrapAround); }
  void OnRight() { Right(Edge::kStop); }
  void OnLeftWrapping() { Left(Edge::kWrapAround, Edge::kWrapAround); }
  void OnLeft() { Left(Edge::kStop); }
  void OnReverseIndex() { Up(Edge::kScroll); }
  void OnHome() { MoveTo(0, 0); }
  void OnCursorPosition(const ControlParameters& parameters);

  // Editing.
  void OnInsertCharacter();
  void OnInsertLine();
  void OnDeleteCharacter();
  void OnDeleteLine();
  void OnRepeatCharacter(const ControlParameters& parameters);
  void OnEraseToEndOfScreen();
  void OnEraseToEndOfLine();

  // Modes, line attributes and the cursor.
  void OnWrapMode(const ControlParameters& parameters);
  void OnLineAttribute1() { SetRowAttribute(1); }
  void OnLineAttribute3() { SetRowAttribute(3); }
  void OnLineAttribute5() { SetRowAttribute(5); }
  void OnLineAttribute0() { SetRowAttribute(0); }
  void OnCursorShape(const ControlParameters& parameters) { SetCursorShape(parameters.Final()); }

  // Attributes and colours.
  void OnReverseOn() { SetFlag(kCellReverse, true); }
  void OnReverseOff() { SetFlag(kCellReverse, false); }
  void OnUnderlineOn() { SetFlag(kCellUnderline, true); }
  void OnUnderlineOff() { SetFlag(kCellUnderline, false); }
  void OnBlinkOn() { SetFlag(kCellBlink, true); }
  void OnBlinkOff() { SetFlag(kCellBlink, false); }
  void OnBoldOn() { SetFlag(kCellBold, true); }
  void OnBoldOff() { SetFlag(kCellBold, false); }
  void OnSaveAttribute() { SaveAttribute(); }
  void OnRestoreAttribute() { RestoreAttribute(); }
  void OnColours(const ControlParameters& parameters);
  void OnEraseColours(const ControlParameters& parameters);

  // Character sets and keys.
  void OnAsciiSet() { ShowAsciiSet(); }
  void OnAlternateSet() { ShowAlternateSet(); }
  void OnKeyProgrammingOn() { SetKeyProgramming(true); }
  void OnKeyProgrammingOff() { SetKeyProgramming(false); }
  void OnClearKeyStrings();
  void OnProgramKey(const ControlParameters& parameters);

  // Printing.
  void OnPrinterEchoOn() { StartPrinterEcho(); }
  void OnPrinterEchoOff() { EndPrinterEcho(); }
  void OnPrintControllerOn() { StartPrintController(); }
  void OnPrintControllerOff() { EndPrintController(); }
  void OnPrintScreen() { PrintScreen(); }
  void OnPrintCursorLine() { PrintCursorLine(); }

 private:
  void SetFlag(uint32_t flag, bool on);
  // The cursor row's line attribute; the kernel's cursor is placed again.
  void SetRowAttribute(uint8_t attribute);
};

}  // namespace ql::qnx
