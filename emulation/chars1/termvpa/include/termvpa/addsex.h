// The ADDS Viewpoint control functions: one member per entry of the
// dispatch table (see addssequences.h), those that read parameters taking
// the sequence's parameter record, each acting through the terminal's
// primitives.
#pragma once

#include <cstdint>

#include "emulbase/controlparameters.h"
#include "termvpa/adds.h"

namespace ql::termvpa {

// Holds no data of its own: cursor, modes and cell flags stay in ADDS. The inline handlers fix the
// arguments of one protected primitive, so a change in a primitive reaches each handler built on
// it.
class ADDSEx : public ADDS {
 public:
  explicit ADDSEx(EmulSession& session) : ADDS(session) {}

  // Controls.
  void OnBell();
  void OnUnlockKeyboard() { SetKeyboardLocked(false); }
  // While the lock is on, FilterKey answers a typed key with a beep.
  void OnLockKeyboard() { SetKeyboardLocked(true); }
  void OnEnquiry();
  // AutoScroll is read at each call, so a mode change by the host counts from the next line feed:
  // past the bottom edge kScroll (3) scrolls the host screen, kLoop (1) goes on at row 0.
  void OnLineFeed() { CursorDown(1, AutoScroll); }
  // In protect mode MoveCursor then skips forward, so with columns 0 to 4 protected the cursor
  // ends in column 5.
  void OnCarriageReturn() { MoveCursor(Row(), 0); }
  void OnNewLine();
  // Sets only the writeProtect_ flag and leaves the cells' flag bytes alone. Skipping protected
  // cells depends on protect mode, a separate flag.
  void OnWriteProtectOn() { SetWriteProtect(true); }
  void OnWriteProtectOff() { SetWriteProtect(false); }

  // Cursor.
  void OnCursorHome() { MoveCursor(0, 0); }
  void OnCursorUpLoop();
  void OnReverseLineFeed() { CursorUp(1, AutoScroll); }
  void OnCursorRight() { CursorRight(1, kCursorMoveWrap, AutoScroll); }
  // The mode here is kLoop whatever AutoScroll holds, so moving left from the home cell does not
  // scroll the screen, while OnCursorRight follows AutoScroll.
  void OnCursorLeft() { CursorLeft(1, kCursorMoveWrap, kLoop); }
  void OnTab();
  void OnBackTab();
  void OnSetTab();
  void OnClearTab();
  void OnColumnAddress(const ControlParameters& parameters);
  void OnRowAddress(const ControlParameters& parameters);
  void OnCursorAddress(const ControlParameters& parameters);
  void OnLeadCursorAddress(const ControlParameters& parameters);
  void OnDecimalCursorAddress(const ControlParameters& parameters);
  void OnCursorOff() { SetCursorVisible(false); }
  void OnCursorOn() { SetCursorVisible(true); }

  // Reports.
  void OnCursorReport();
  void OnPageCursorReport();
  void OnDecimalCursorReport();

  // Clears, erases, insert and delete.
  void OnClearScreen() { ClearAll(); }
  void OnClearUnprotected() { ClearUnprotected(ScreenOperations::kBlank); }
  void OnClearToProtected() { ClearToProtected(); }
  void OnEraseLine() { EraseLineToEnd(ScreenOperations::kBlank); }
  void OnErasePage();
  void OnEraseToAttribute(const ControlParameters& parameters);
  void OnFill(const ControlParameters& parameters);
  void OnInsertBlank() { InsertCell(ScreenOperations::kBlank); }
  void OnDeleteCharacter() { DeleteCell(); }
  void OnInsertModeOn() { SetInsertMode(true); }
  void OnInsertModeOff() { SetInsertMode(false); }
  void OnInsertLine() { InsertLine(); }
  void OnDeleteLine() { DeleteLine(); }

  // Modes, protection and attributes.
  void OnScrollMode() { SetScrollMode(kScroll); }
  // Changes the live AutoScroll and savedScrollMode_ together, but not the configured snapshot, so
  // a save still writes the user's setting.
  void OnLoopMode() { SetScrollMode(kLoop); }
  void OnProtectModeOn() { SetProtectMode(true); }
  void OnProtectModeOff() { SetProtectMode(false); }
  void OnEmbeddedAttribute(const ControlParameters& parameters);
  void OnProtectedFieldAttribute(const ControlParameters& parameters);
  void OnColumnProtect() { ProtectColumn(); }
  void OnLineSize(const ControlParameters& parameters);
  void OnGraphics(const ControlParameters& parameters);
  void OnScreenSettings(const ControlParameters& parameters);

  // Status and label rows.
  void OnStatusLineOn() { SetStatusLine(true); }
  void OnStatusLineOff() { SetStatusLine(false); }
  void OnStatusAttribute(const ControlParameters& parameters);
  void OnUserMessage(const ControlParameters& parameters);
  void OnLabelMessage(const ControlParameters& parameters);
  // Flips the flag and draws nothing itself; a second call undoes the first.
  void OnShiftedLabels() { ToggleShiftedLabels(); }

  // Keys, transfers, printing and monitor mode.
  void OnProgramKey(const ControlParameters& parameters);
  // The page goes out a row a step, so it need not be complete when this returns;
  // TransferRunning() tells. Prints run on the same transfer_ object.
  void OnSendPage() { StartSend(Send::kPage); }
  void OnSendToCursor() { StartSend(Send::kToCursor); }
  void OnSendUnprotected() { StartSend(Send::kUnprotected); }
  void OnPrintWithLineEnds() { StartPrint(Print::kWithLineEnds); }
  void OnPrintWithoutLineEnds() { StartPrint(Print::kWithoutLineEnds); }
  void OnPrintProtectedAsBlanks() { StartPrint(Print::kProtectedAsBlanks); }
  // From here WriteText sends host text to the printer instead of the screen, until
  // OnTransparentPrintOff or a Notify of type 2 or 5.
  void OnTransparentPrintOn() { StartTransparentPrint(); }
  void OnTransparentPrintOff() { EndTransparentPrint(); }
  void OnMonitorOn() { StartMonitor(); }
  void OnMonitorOff() { EndMonitor(); }

 private:
  // ^F and ^H go on to the next or previous row at the row's ends.
  static constexpr int32_t kCursorMoveWrap = 2;
};

}  // namespace ql::termvpa
