// The ADM 11's control functions: one member per entry of the dispatch
// table (admsequences.h), those that read parameter characters taking the
// sequence's parameter record, each acting through the terminal's screen
// operations.
#pragma once

#include <cstdint>

#include "emulbase/controlparameters.h"
#include "termadm/adm.h"

namespace ql::termadm {

// Adds no fields to the base class, so a handler keeps nothing between calls: cursor, page,
// protect mode and settings all live in TermAdm. A handler either forwards to one screen operation
// with fixed arguments or first tests a setting or mode, and it is public so that the dispatch
// table can refer to it.
class TermAdmEx : public TermAdm {
 public:
  explicit TermAdmEx(EmulSession& session) : TermAdm(session) {}

  void OnBell();
  // Puts code 2 on the screen as a character instead of acting on it as a control.
  void OnWriteStx() { PutChar(2); }
  void OnWriteEtx() { PutChar(3); }
  void OnPersonality(const ControlParameters& parameters);
  // At the bottom edge the AutoScroll setting decides between scrolling and staying put;
  // OnLineFeed scrolls whatever the setting.
  void OnCursorRight() { CursorRight(AutoScroll ? AtBottom::kScroll : AtBottom::kStop); }
  // Without wrap in R- and H-mode.
  void OnCursorUp() { CursorUp(!PagedPersonality()); }
  void OnLineFeed() { CursorDown(AtBottom::kScroll); }
  void OnCarriageReturn() { CarriageReturn(); }
  void OnHome() { MoveCursor(0, 0); }
  void OnRowAddress(const ControlParameters& parameters);
  void OnColumnAddress(const ControlParameters& parameters);
  void OnClearAllTabs();
  void OnSetTab();
  void OnWidth(const ControlParameters& parameters);
  void OnFormFeed();
  void OnEditKeysOn() { SetEditKeysEnabled(true); }
  void OnEditKeysOff() { SetEditKeysEnabled(false); }
  void OnKeyboardUnlock() { SetKeyboardLock(false); }
  void OnKeyboardLock() { SetKeyboardLock(true); }
  // Affects typing only: FilterKey reads the flag and turns a-z into A-Z before the character goes
  // on.
  void OnLowerCaseOff() { DisableLCase = true; }
  void OnLowerCaseOn() { DisableLCase = false; }
  void OnHalfIntensityOff() { SetHalfIntensity(false); }
  void OnHalfIntensityOn() {
    // Ignored while protect mode is on; switching half intensity off has no such condition.
    if (!ProtectModeOn()) SetHalfIntensity(true);
  }
  void OnProtectOff() { ProtectOff(); }
  void OnProtectOn() { ProtectOn(); }
  void OnCursorUpNoWrap() { CursorUp(false); }
  // Never scrolls, even with AutoScroll set, unlike OnLineFeed and OnNewLine.
  void OnCursorDownStop() { CursorDown(AtBottom::kStop); }
  void OnNewLine();
  void OnBackTab();
  void OnTab();
  void OnCursorAddress(const ControlParameters& parameters);
  void OnInsertChar() { InsertChar(); }
  void OnInsertLine();
  void OnDeleteChar() { DeleteChar(); }
  void OnDeleteLine() {
    // Protect mode blocks the deletion, as OnInsertLine blocks the insertion, so rows holding
    // protected fields are not shifted.
    if (!ProtectModeOn()) DeleteLine();
  }
  // The three arguments are unused by ClearScreen, which also ends protect mode and half intensity
  // and homes the cursor.
  void OnClearScreen() { ClearScreen(0, 0, 0); }
  // The end column is inclusive, hence Columns() - 1; the cursor's own cell is erased too.
  void OnEraseLine() { EraseRegion(Row(), Column(), Row(), Columns() - 1); }
  void OnErasePage() { EraseRegion(Row(), Column(), kRows - 1, Columns() - 1); }
  void OnClearField() { ClearField(); }
  void OnClearDelimitedField() { ClearDelimitedField(); }
  void OnBreakOn() { SetBreakEnabled(true); }
  void OnBreakOff() { SetBreakEnabled(false); }
  void OnRepeat(const ControlParameters& parameters);
  void OnStatusText() { StatusTextCapture(); }
  void OnAlignmentFill() { AlignmentFill(); }
  void OnCursorLeft() { CursorLeft(); }
  void OnMonitorOn() { MonitorOn(); }
  void OnPage1() { ShowPage(1); }
  void OnPage0() { ShowPage(0); }
  // Pages are numbered 0 and 1, so 1 - page names the other one: 1 - 0 = 1 and 1 - 1 = 0.
  void OnOtherPage() { ShowPage(1 - CurrentPage()); }
  void OnBlinkMarker() { SetAttributeMarker(kAdmBlink); }
  void OnNormalMarker() { SetAttributeMarker(0); }
  void OnClearBlink() { ClearBlinkAttributes(); }
  void OnAttribute(const ControlParameters& parameters);
  void OnDestructiveBackspace();
  // Goes to a tab stop even in protect mode, where OnTab would move to the next field.
  void OnTabStopsOnly() { TabToStop(); }
  void OnMonitorOff() { MonitorOff(); }
  void OnCursorVisibility(const ControlParameters& parameters);
  void OnLsiAttribute(const ControlParameters& parameters);

 private:
  // The switch has to come first, so that the redraw shows the page just made current.
  void ShowPage(int32_t page) {
    SwitchPage(page);
    RedrawPage();
  }
  // The next tab stop after the cursor column on its row, when there is
  // one.
  void TabToStop();
};

}  // namespace ql::termadm
