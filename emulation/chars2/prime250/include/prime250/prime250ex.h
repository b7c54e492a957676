// The PT250 control functions: one member per entry of the dispatch table
// (see prime250sequences.h), in its order, those that read parameters
// taking the sequence's parameter record, each acting through the
// terminal's operations.
#pragma once

#include <cstdint>

#include "emulbase/controlparameters.h"
#include "prime250/prime250.h"

namespace ql::prime250 {

class Prime250Ex : public Prime250 {
 public:
  explicit Prime250Ex(EmulSession& session) : Prime250(session) {}

  // Renditions, modes and the C0 controls.
  void SelectRendition(const ControlParameters& parameters);
  void SetModes(const ControlParameters& parameters) { ApplyModes(parameters, true); }
  void ResetModes(const ControlParameters& parameters) { ApplyModes(parameters, false); }
  void Bell() { Session().Beep(); }
  void Backspace() { CursorLeft(1, kOnward, kStop); }
  void CarriageReturn() { MoveToColumn(0); }
  void LineFeed();
  void ShiftIn() { ShiftTo(false); }
  void ShiftOut() { ShiftTo(true); }
  void DesignateG0Alternate() { SelectG0(kAlternateSet); }
  void DesignateG0Standard() { SelectG0(kStandardSet); }
  void DesignateG1Alternate() { SelectG1(kAlternateSet); }
  void DesignateG1Standard() { SelectG1(kStandardSet); }
  void RenditionChars(const ControlParameters& parameters);
  void RenditionScreen(const ControlParameters& parameters);
  void RenditionLine(const ControlParameters& parameters);
  void ClearScreenHome();
  void AddressCursor(const ControlParameters& parameters);
  void RenditionArea(const ControlParameters& parameters);

  // The cursor and tabs.
  void HomeCursor() { MoveCursor(0, 0); }
  void CursorBackward(const ControlParameters& parameters) { CursorLeft(parameters.Number(0), kOnward, kStop); }
  void BackTab(const ControlParameters& parameters);
  void Index() { CursorDown(1, kStop); }
  void CursorDownN(const ControlParameters& parameters) { CursorDown(parameters.Number(0), kStop); }
  void CursorForward(const ControlParameters& parameters) { CursorRight(parameters.Number(0), kOnward, kStop); }
  void ColumnAbsolute(const ControlParameters& parameters);
  void RowHome() { MoveCursor(0, CursorColumn()); }
  void RowAbsolute(const ControlParameters& parameters);
  void HorizontalTab();
  void NextLine();
  void CursorNextLine(const ControlParameters& parameters);
  void CursorPosition(const ControlParameters& parameters) {
    MoveCursor(parameters.Number(0) - 1, parameters.Number(1) - 1);
  }
  void DeviceStatusReport(const ControlParameters& parameters);
  void CursorPrecedingLine(const ControlParameters& parameters);
  void SetTabStop() { Session().Tabs().Set(CursorColumn()); }
  void TabControl(const ControlParameters& parameters);
  void ReverseIndex() { CursorUp(1, kStop); }
  void CursorUpN(const ControlParameters& parameters) { CursorUp(parameters.Number(0), kStop); }

  // Editing.
  void DeleteCharacters(const ControlParameters& parameters) {
    DeleteChars(parameters.Number(0), FillCharacter(), FillAttribute(), EditExtent);
  }
  void InsertCharacters(const ControlParameters& parameters);
  void DeleteLinesN(const ControlParameters& parameters) {
    DeleteLines(parameters.Number(0), FillCharacter(), FillAttribute());
  }
  void InsertLinesN(const ControlParameters& parameters) {
    InsertLines(parameters.Number(0), FillCharacter(), FillAttribute());
  }

  // Reports, configuration and the keyboard.
  void DeviceAttributes(const ControlParameters& parameters);
  void StatusReport();
  void Configure(const ControlParameters& parameters);
  void LockKeyboard() { SetKeyboardLock(true, u"KEYBD LOCK"); }
  void UnlockKeyboard() { SetKeyboardLock(false, u"SYSTEM RDY"); }
  void SoftLock() { SetKeyboardLock(true, u"SOFT LOCK"); }
  void SystemReady() { SetKeyboardLock(false, u"SYSTEM RDY"); }
  void EraseCharacters(const ControlParameters& parameters);
  void EraseDisplay(const ControlParameters& parameters);
  void EraseLine(const ControlParameters& parameters);
  void DisableEscapeKey();
  void EnableEscapeKey();
  void ReadCharacter();
  void CursorOff() { ShowCursor(false); }
  void CursorOn() { ShowCursor(true); }
  void HardReset();
  void SaveCursorPosition() { SaveCursor(); }
  void RestoreCursorPosition() { RestoreCursor(); }
  void SetEditExtent(const ControlParameters& parameters) {
    EditExtent = parameters.Number(0) == 1 ? kExtentLine : kExtentScreen;
  }

  // The status line.
  void RedrawStatusLine() { DrawStatusLine(StatusAttribute()); }
  void LeaveStatusLine() { RestoreCursor(); }
  void EnterStatusLine();
  void StatusMessage(const ControlParameters& parameters);

  void SelectScreenSize(const ControlParameters& parameters);
  void RepeatCharacter(const ControlParameters& parameters) { RepeatLastChar(parameters.CountAt(0)); }
  void AcknowledgeLoad() { Send(u"\x1b]4\x1b\\"); }

  // ESC P's six texts and ESC :'s message: the characters a text may run to.
  static constexpr size_t kMessageLength = 79;

 private:
  void ApplyModes(const ControlParameters& parameters, bool set);
  // Whether number i of a CSI sequence came right after a ">".
  static bool Marked(const ControlParameters& parameters, int32_t i);
  // The cells from `first` to `last` (as stream positions, both included)
  // take the current attribute, their characters kept.
  void PaintAttribute(int32_t first, int32_t last);
  // The cursor row's columns from `first` to `last`.
  void PaintRowAttribute(int32_t first, int32_t last);
  void Send(std::u16string_view text);
  int32_t Position() const { return CursorRow() * Columns() + CursorColumn(); }
};

}  // namespace ql::prime250
