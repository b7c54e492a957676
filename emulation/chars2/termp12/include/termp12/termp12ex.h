// The P12's control functions: one member per entry of the dispatch table
// (termp12sequences.h), those that read parameters taking the sequence's
// parameter record, each acting through the terminal's screen operations.
#pragma once

#include <cstdint>

#include "emulbase/controlparameters.h"
#include "termp12/termp12.h"
#include "termp12/termp12sequences.h"

namespace ql::termp12 {

// Carries out parsed control sequences by calling the screen, mode and printing operations of the
// terminal and its session. The class adds no data of its own: cursor, flags and mode live in the
// base, and tab stops and the selected sequence table live in the session. A handler with a count
// usually reads it through Count, while handlers for selectors pass the first number on raw, so
// that zero keeps its meaning. Handlers that open a printing, status, key-load or handshake phase
// are paired with ones that close it, and a phase must be closed before the mode's own table is
// back in use.
class TermP12Ex : public TermP12 {
 public:
  explicit TermP12Ex(EmulSession& session) : TermP12(session) {}

  // ---- both native tables ------------------------------------------------
  void OnHandshake() { StartHandshake(); }
  void OnPrivateMode(const ControlParameters& parameters);
  void OnEnterMf40() { EnterMf40(); }
  void OnBell() { Session().Beep(); }
  void OnCarriageReturn();
  // The keep flag is set before the clear it is meant for; the mode set-ups clear with the same
  // flag false and so take the status line too.
  void OnFormFeed() {
    SetKeepStatusLine(true);
    ClearScreenArea();
  }
  void OnLineFeed() {
    CursorDown(1, End::kRegion);
    EchoToPrinter(u'\n');
  }
  void OnRepeat(const ControlParameters& parameters);
  // The host counts columns from 1 and the screen from 0. Parameters 0, 1 and 256 all give a Count
  // of 1 and so column 0, while 81 gives column 80.
  void OnColumnAbsolute(const ControlParameters& parameters) { MoveCursor(Row(), Count(parameters) - 1); }
  void OnNextLines(const ControlParameters& parameters);
  void OnPreviousLines(const ControlParameters& parameters);
  void OnCursorBack(const ControlParameters& parameters) { HostLeft(Count(parameters)); }
  void OnDrawBox(const ControlParameters& parameters);
  // The edge rule is chosen from the row before the move: inside the scrolling region the cursor
  // stops at the edge, outside it the kToBottom rule applies.
  void OnCursorDownLines(const ControlParameters& parameters) {
    CursorDown(Count(parameters), InRegion(Row()) ? End::kStop : End::kToBottom);
  }
  void OnCursorForward(const ControlParameters& parameters) { HostRight(Count(parameters)); }
  // Differs from the downward move outside the region, where this one wraps instead of stopping.
  void OnCursorUpLines(const ControlParameters& parameters) {
    CursorUp(Count(parameters), InRegion(Row()) ? End::kStop : End::kWrap);
  }
  void OnCursorPosition(const ControlParameters& parameters);
  void OnRowAbsolute(const ControlParameters& parameters) { MoveCursor(AddressedRow(parameters), Column()); }
  // A negative count makes TabMove go backwards. Since Count is at least 1, the sign can't be lost
  // to a zero.
  void OnBackTab(const ControlParameters& parameters) { TabMove(-Count(parameters)); }
  // With no parameter the cursor goes one stop without reading the first number. An explicit 0
  // also ends as one stop, through Count.
  void OnTab(const ControlParameters& parameters) { TabMove(parameters.count == 0 ? 1 : Count(parameters)); }
  void OnTabControl(const ControlParameters& parameters);
  void OnSetTab() { Session().Tabs().Set(Column()); }
  void OnTabList(const ControlParameters& parameters);
  void OnClearTab(const ControlParameters& parameters);
  // Passes the sequence itself and not a number, because the sequence decides which set goes
  // where.
  void OnDesignate(const ControlParameters& parameters) { DesignateSet(parameters.sequence); }
  // The argument indexes the four designated sets. Start puts US ASCII at 0, the national
  // extension at 1 and the graphics set at 2 and 3, so this shift goes back to US ASCII until a
  // host designates another set.
  void OnShiftIn() { LockGl(0); }
  void OnShiftOut() { LockGl(1); }
  void OnGrG1() { LockGr(1); }
  void OnGlG2() { LockGl(2); }
  void OnGrG2() { LockGr(2); }
  void OnGlG3() { LockGl(3); }
  void OnGrG3() { LockGr(3); }
  // A single shift is held apart from the locked GL and GR choices, so those needn't be restored
  // afterwards.
  void OnSingleShiftG1() { SingleShift(1); }
  void OnSingleShiftG2() { SingleShift(2); }
  void OnSingleShiftG3() { SingleShift(3); }
  void OnLineSize(const ControlParameters& parameters) { SetLineSize(parameters.Number(0)); }
  void OnAttributeOff();
  void OnHostAttribute(const ControlParameters& parameters);
  void OnRendition(const ControlParameters& parameters);
  void OnDeleteCells(const ControlParameters& parameters) {
    ShiftCells(Count(parameters), ShiftDirection::kTowardStart);
  }
  void OnDeleteLines(const ControlParameters& parameters) {
    ShiftLines(Count(parameters), ShiftDirection::kTowardStart);
  }
  void OnEraseCells(const ControlParameters& parameters);
  void OnEraseLine(const ControlParameters& parameters);
  void OnEraseDisplay(const ControlParameters& parameters);
  // Tests the cell under the cursor first: on a protected cell the whole request is ignored. The
  // raw number goes through, so 0 remains a valid selector.
  void OnEraseField(const ControlParameters& parameters) {
    if (!IsProtected(CursorIndex())) EraseField(parameters.Number(0));
  }
  void OnInsertCells(const ControlParameters& parameters) { ShiftCells(Count(parameters), ShiftDirection::kTowardEnd); }
  void OnInsertLines(const ControlParameters& parameters) { ShiftLines(Count(parameters), ShiftDirection::kTowardEnd); }
  void OnDefineFormat(const ControlParameters& parameters);
  void OnApplyFormat() { ApplyScreenFormat(); }
  void OnScrollRegion(const ControlParameters& parameters);
  void OnStatusLine(const ControlParameters& parameters) { StartStatusLine(parameters.Number(0), false); }
  void OnDefineKey(const ControlParameters& parameters);
  void OnResetKeys(const ControlParameters& parameters) { ResetFunctionKeys(parameters.Number(0)); }
  void OnResetModes(const ControlParameters& parameters) { SetModes(parameters, false); }
  void OnSetModes(const ControlParameters& parameters) { SetModes(parameters, true); }
  void OnPrint(const ControlParameters& parameters);
  void OnPrivatePrint(const ControlParameters& parameters);
  void OnIdentify(const ControlParameters& parameters);
  void OnSoftReset() { SoftReset(); }
  void OnHardReset() { HardReset(); }
  void OnDeviceStatus(const ControlParameters& parameters);
  void OnStatusReport(const ControlParameters& parameters);
  // One handler serves both the set and the reset form and tells them apart by the final
  // character: h selects 132 columns, any other final 80.
  void OnColumnMode(const ControlParameters& parameters) {
    SetColumnMode(parameters.Final() == u'h' ? kWide : kNarrow);
  }

  // ---- ANSI only -----------------------------------------------------------
  void OnAnsiNextRow() { CursorDown(1, InRegion(Row()) ? End::kScroll : End::kStop); }
  void OnReverseIndex() { CursorUp(1, End::kRegion); }
  void OnIndex() { CursorDown(1, End::kRegion); }
  // The order matters: the row is read again after the move, so column 0 is that of the new line
  // and not of the old one.
  void OnAnsiNextLine() {
    CursorDown(1, End::kRegion);
    MoveCursor(Row(), 0);
  }

  // ---- MCDP only -----------------------------------------------------------
  void OnHome() { MoveCursor(0, 0); }
  void OnColumnCode(const ControlParameters& parameters);
  // The row is packed into the low five bits of the last character: '@' (0x40) gives row 0 and 'W'
  // (0x57) row 23. The mask admits 0 to 31, and the column stays as it is.
  void OnRowCode(const ControlParameters& parameters) { MoveCursor(LastCharacter(parameters) & 0x1F, Column()); }
  void OnMcdpLeft() { HostLeft(1); }
  void OnMcdpUp() { CursorUp(1, End::kRegion); }
  void OnMcdpRight() { HostRight(1); }
  void OnCursorOn() { ShowCursor(true); }
  void OnCursorOff() { ShowCursor(false); }
  // Erases from the cursor to the end of the screen. The final false is what sets this apart from
  // the MF40 "all" variants, which pass true.
  void OnMcdpErasePage() { EraseArea(LastCell(), CursorIndex(), LastCell(), false); }
  void OnMcdpEraseLine() { EraseArea(LastCell(), CursorIndex(), Index(Row(), Columns() - 1), false); }
  void OnMcdpAnswer();
  void OnMcdpAttribute(const ControlParameters& parameters) {
    SetEmbeddedAttribute(static_cast<uint8_t>(LastCharacter(parameters) & kCodeMask));
  }
  // Takes no parameter from the host, so the selector is fixed at 0; the true tells
  // StartStatusLine that the MCDP form began it.
  void OnMcdpStatusStart() { StartStatusLine(0, true); }
  void OnStatusEnd() { EndStatusMode(); }
  // Switches to a table in which nearly every code is printed, so control codes stop acting on the
  // screen until OnMcdpPrintEnd or the end of the print job.
  void OnMcdpPrint() { EnterTransparentPrint(kMcdpPrintTable, false); }

  // ---- MF40 ------------------------------------------------------------------
  void OnMf40Back() { CursorLeft(1, End::kPreviousLine, End::kStop); }
  // While protection is enforced the cursor stops at the edge, so a line feed doesn't scroll a
  // protected form out of place.
  void OnMf40LineFeed() {
    CursorDown(1, ProtectionEnforced() ? End::kStop : End::kScroll);
    EchoToPrinter(u'\n');
  }
  // Both protection flags go off before the clear, so the screen starts again as an unprotected
  // one and the status line is kept.
  void OnMf40Clear() {
    SetKeepStatusLine(true);
    SetWriteProtected(false);
    SetProtectionEnforced(false);
    ClearScreenArea();
  }
  // Status mode ends first, so that the row read next is the one the cursor has after leaving the
  // status line.
  void OnMf40Return() {
    EndStatusMode();
    MoveCursor(Row(), 0);
    EchoToPrinter(u'\r');
  }
  // From here the status table interprets the input, until OnMf40StatusEnd selects the MF40 table
  // again.
  void OnMf40StatusStart() {
    StartStatusLine(0, false);
    Session().SelectSequenceTable(kMf40StatusTable);
  }
  // Writing protected cells and enforcing protection exclude each other: this pair of handlers
  // always switches one flag off as it switches the other on. A host can thus lay out a form first
  // and then guard it; OnMf40Clear leaves both off.
  void OnMf40ProtectOn() {
    SetWriteProtected(false);
    SetProtectionEnforced(true);
  }
  void OnMf40WriteProtected() {
    SetWriteProtected(true);
    SetProtectionEnforced(false);
  }
  // Changes one flag of the write attribute, so dim, blink and reverse can be combined and
  // switched off separately.
  void OnMf40DimOff() { SetWriteFlag(kCellDim, false); }
  void OnMf40DimOn() { SetWriteFlag(kCellDim, true); }
  void OnMf40BlinkOff() { SetWriteFlag(kCellBlink, false); }
  void OnMf40BlinkOn() { SetWriteFlag(kCellBlink, true); }
  void OnMf40ReverseOff() { SetWriteFlag(kCellReverse, false); }
  void OnMf40ReverseOn() { SetWriteFlag(kCellReverse, true); }
  void OnMf40ClearAll();
  void OnMf40ErasePageAll() { EraseArea(LastCell(), CursorIndex(), LastCell(), true); }
  void OnMf40EraseLineAll() { EraseArea(LastCell(), CursorIndex(), Index(Row(), Columns() - 1), true); }
  void OnMf40ErasePage() { EraseArea(LastCell(), CursorIndex(), LastCell(), false); }
  void OnMf40EraseLine() { EraseArea(LastCell(), CursorIndex(), Index(Row(), Columns() - 1), false); }
  void OnMf40EraseField();
  // Cell 0 is where the cursor has just been put. If a form begins with a protected field, the
  // cursor goes on past it, but only while protection is enforced.
  void OnMf40Home() {
    MoveCursor(0, 0);
    if (ProtectionEnforced() && IsProtected(0)) SkipProtected();
  }
  void OnMf40Leave() { LeaveMf40(); }
  void OnMf40Left() { CursorLeft(1, End::kStop, End::kStop); }
  void OnMf40Right() { CursorRight(1, End::kNextLine, End::kStop); }
  void OnKeyLoadStart() { StartKeyLoad(); }
  void OnMf40Print() { EnterTransparentPrint(kMf40PrintTable, true); }
  // Both rows are inclusive and counted from 0: with 24 rows this prints 0 to 23.
  void OnMf40PrintScreen() { PrintRows(0, Rows() - 1); }

  // ---- the auxiliary tables ----------------------------------------------------
  void OnPrinterEnd() { LeaveTransparentPrint(false); }
  void OnMcdpPrintEnd() { LeaveTransparentPrint(true); }
  // The setting is checked when the code arrives; with it off, the code is consumed without an
  // answer.
  void OnMcdpPrintNak() {
    if (P8prNAKMode) SendNakLineFeed();
  }
  void OnHandshakeEnd() { EndHandshake(); }
  void OnHandshakeRestart() { RestartHandshake(); }
  void OnHandshakeAnswer() { AnswerHandshake(); }
  // The normal table comes back first, and the cursor moves down before status mode ends, the
  // reverse of OnMf40Return, which ends status mode before moving.
  void OnMf40StatusEnd() {
    Session().SelectSequenceTable(kMf40Table);
    CursorDown(1, End::kScroll);
    EndStatusMode();
  }
  void OnKeyLoadNext() { KeyLoadNext(); }
  void OnKeyLoadPrevious() { KeyLoadPrevious(); }
  void OnKeyLoadEnd() { KeyLoadEnd(); }
  void OnKeyLoadCharacter(const ControlParameters& parameters) { KeyLoadCharacter(LastCharacter(parameters)); }

 private:
  // n: the first number modulo 256, at least 1.
  static int32_t Count(const ControlParameters& parameters) { return std::max(1, parameters.Number(0) % 256); }
  // The last parameter character of the sequence.
  static char16_t LastCharacter(const ControlParameters& parameters) {
    // A sequence without parameter records yields character 0, so OnRowCode then addresses row 0
    // instead of reading past an empty list.
    return parameters.records.empty() ? char16_t{0} : static_cast<char16_t>(parameters.records.back().value);
  }
  int32_t AddressedRow(const ControlParameters& parameters) const;
  void SetModes(const ControlParameters& parameters, bool set);
};

}  // namespace ql::termp12
