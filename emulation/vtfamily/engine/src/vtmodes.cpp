// Modes: the ANSI and DEC private modes, the operating modes with VT52 mode,
// 7-bit and 8-bit controls, the keypad modes and the key-string tables they
// switch, and the saved cursor.
#include "api/terminalmodes.h"
#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "vtengine/vt.h"
#include "vtengine/vtkeystrings.h"
#include "vtengine/vtsequences.h"

namespace ql {

using namespace ql::vt;

// Acts on one mode number at a time; a number that is not listed is ignored and changes nothing.
void VT::SetAnsiMode(int32_t mode, bool on) {
  switch (mode) {
    case kAnsiModeKeyboardAction:
      KeyboardLocked = on;
      break;
    case kAnsiModeInsert:
      Insert = on;
      break;
    case kAnsiModeSendReceive:
      // The sense is inverted: setting send-receive mode turns local echo off, and resetting it
      // turns local echo on.
      LocalEcho = !on;
      break;
    case kAnsiModeNewLine:
      NewLine = on;
      EnableKeyTable(kReturnCRLFString, on);
      EnableKeyTable(kReturnCRString, !on);
      // In application mode both Enter tables are off, and switching one on here would bring it
      // back. KeypadNumericMode reads NewLine when it returns to numeric mode, so a change made
      // meanwhile is not lost.
      if (KeypadApp == 0) {
        EnableKeyTable(kEnterCRLFString, on);
        EnableKeyTable(kEnterCRString, !on);
      }
      break;
    case kAnsiModeColumns:
      // Acts only for profiles that give this mode a meaning. Unlike the DEC column mode, it never
      // asks for a clear, whatever ColsModeClear says.
      if (profile_.switches.ansiMode53SwitchesColumns) SetColumns(on ? 132 : 80, false);
      break;
    default:
      break;
  }
}

void VT::SetDecMode(int32_t mode, bool on) {
  switch (mode) {
    case kDecModeCursorKeys: {
      CursorApp = on ? 1 : 0;
      // Only the pair of tables for the current control width is switched; the pair of the other
      // width is left alone.
      const bool eightBit = ControlBits == 8;
      EnableKeyTable(eightBit ? kCursorAppStrings8 : kCursorAppStrings7, on);
      EnableKeyTable(eightBit ? kCursorStrings8 : kCursorStrings7, !on);
      break;
    }
    case kDecModeAnsi:
      if (!on) {
        // EnterVt52Mode overwrites both OperatingMode and ControlBits, so they must be copied into
        // the snapshot before the call. Setting the mode, as opposed to resetting it, does nothing
        // here.
        snapshot_.operatingMode = OperatingMode;
        snapshot_.controlBits = ControlBits;
        EnterVt52Mode();
      }
      break;
    case kDecModeColumns:
      SetColumns(on ? 132 : 80, ColsModeClear);
      break;
    case kDecModeOrigin:
      SetOriginMode(on);
      break;
    case kDecModeAutowrap:
      autowrap_ = on;
      break;
    case kDecModePrintFormFeed:
      PrintFF = on;
      break;
    case kDecModePrintExtent:
      PrintExtent = on ? kPrintScreen : kPrintRegion;
      break;
    case kDecModeCursorVisible:
      SetCursorVisible(on);
      break;
    case kDecModeLines:
      SetLines(on ? 25 : 24);
      break;
    case kDecModeNationalCharsets:
      multinational_ = !on;
      break;
    default:
      break;
  }
}

// Writes the custom or the standard width, whichever CustomMode has in use, and leaves the other
// as it was. Resize then works from the stored value, so the store has to come first.
void VT::SetColumns(int32_t columns, bool clear) {
  (CustomMode ? custom_cols : num_cols) = columns;
  Resize(clear);
}

void VT::SetLines(int32_t lines) {
  (CustomMode ? custom_lines : num_lines) = lines;
  Resize(false);
}

void VT::SetOriginMode(bool on) {
  originMode_ = on;
  if (on) {
    MoveCursor(top_, 0, CursorMode::kOrigin);
  } else {
    SetRegion(0, rows_ - 1);
    MoveCursor(0, 0, CursorMode::kAbsolute);
  }
}

void VT::SetCursorVisible(bool visible) {
  CursorDetailsRecord details{};
  // The record is read back before it is written, so that only the visibility changes and the
  // other cursor details keep their values.
  screen_.ReadCursorDetails(details);
  details.visible = visible ? 1 : 0;
  screen_.SetCursorDetails(details);
}

// ---- operating modes and controls -----------------------------------------

void VT::ApplyOperatingMode() {
  // VT52 mode has its own sequence table, key tables and character sets, so EnterVt52Mode does all
  // the work and the ANSI setup below must not run after it.
  if (OperatingMode == kVt52) {
    EnterVt52Mode();
    return;
  }
  Session().SelectSequenceTable(kAnsiTable);
  EnableKeyTable(kCursorStringsVT52, false);
  EnableKeyTable(kKeypadAppStringsVT52, false);
  // VT100 mode forces 7-bit controls even if ControlBits was 8; UseSevenBitControls then stores 7.
  // The other ANSI modes follow ControlBits.
  if (OperatingMode == kVt100 || ControlBits != 8) {
    UseSevenBitControls();
  } else {
    UseEightBitControls();
  }
  charsets_.sevenBitOnly = OperatingMode == kVt100;
  SetDefaultCharsets();
  RefreshCharacterFilter();
}

void VT::EnterVt52Mode() {
  // Both widths and both cursor families are switched off, so it does not matter which of them was
  // active before. The edit tables stay off while VT52 mode lasts.
  for (int32_t table : {kEditKeyStrings7, kEditKeyStrings8, kKeypadAppStrings7, kKeypadAppStrings8, kCursorStrings7,
                        kCursorStrings8, kCursorAppStrings7, kCursorAppStrings8})
    EnableKeyTable(table, false);
  EnableKeyTable(kCursorStringsVT52, true);
  if (KeypadApp) EnableKeyTable(kKeypadAppStringsVT52, true);
  OperatingMode = kVt52;
  ControlBits = 7;
  Session().SelectSequenceTable(kVt52Table);
  charsets_.sevenBitOnly = true;
  // G0 is made the active set and given the national map before InstallCharsets puts the new state
  // to use.
  charsets_.glIndex = 0;
  charsets_.g[0] = FindMap(kHostsNational);
  InstallCharsets();
  RefreshCharacterFilter();
}

// Moves the active key tables from the 8-bit to the 7-bit form. Only the family in use is touched:
// with CursorApp set, kCursorAppStrings8 goes off and kCursorAppStrings7 goes on, while the normal
// cursor tables are left as they are. The keypad tables move only in application mode.
void VT::UseSevenBitControls() {
  ControlBits = 7;
  EnableKeyTable(CursorApp ? kCursorAppStrings8 : kCursorStrings8, false);
  EnableKeyTable(CursorApp ? kCursorAppStrings7 : kCursorStrings7, true);
  if (KeypadApp) {
    EnableKeyTable(kKeypadAppStrings8, false);
    EnableKeyTable(kKeypadAppStrings7, true);
  }
  EnableKeyTable(kEditKeyStrings8, false);
  EnableKeyTable(kEditKeyStrings7, true);
}

void VT::UseEightBitControls() {
  ControlBits = 8;
  EnableKeyTable(CursorApp ? kCursorAppStrings7 : kCursorStrings7, false);
  EnableKeyTable(CursorApp ? kCursorAppStrings8 : kCursorStrings8, true);
  if (KeypadApp) {
    EnableKeyTable(kKeypadAppStrings7, false);
    EnableKeyTable(kKeypadAppStrings8, true);
  }
  EnableKeyTable(kEditKeyStrings7, false);
  EnableKeyTable(kEditKeyStrings8, true);
}

// ---- keypad and key tables -------------------------------------------------

void VT::EnableKeyTable(int32_t table, bool on) {
  // Turns a standard table number into its place in keyStrings_. A profile may put tables of its
  // own right after the control table, which pushes the other standard tables back: with
  // ownTablesAfterControl at 2, table 3 is found at place 5, while the control table keeps its
  // number.
  EnableKeyTableAt(table == kControlKeyStrings ? table : table + profile_.keyTablePlaces.ownTablesAfterControl, on);
}

void VT::EnableKeyTableAt(int32_t place, bool on) {
  // A place outside the list is ignored. SelectFunctionKeyTable relies on this when it switches
  // off private tables that a profile marks as absent with a negative place.
  if (place >= 0 && static_cast<size_t>(place) < keyStrings_.size()) keyStrings_[place].enabled = on ? 1 : 0;
}

// Only the other width of the chosen family is switched off, except that
// the private tables give way whenever the edit tables are chosen: else a
// private table, searched first, would keep answering once WangPrivateKeys
// was turned off.
void VT::SelectFunctionKeyTable() {
  const ql::vt::VtKeyTablePlaces& places = profile_.keyTablePlaces;
  const bool eightBit = ControlBits == 8;
  // Without private tables in the profile, WangPrivateKeys has no effect and the edit tables are
  // chosen.
  if (WangPrivateKeys && places.privateFunctionKeys7 >= 0) {
    EnableKeyTableAt(eightBit ? places.privateFunctionKeys8 : places.privateFunctionKeys7, true);
    EnableKeyTableAt(eightBit ? places.privateFunctionKeys7 : places.privateFunctionKeys8, false);
    return;
  }
  EnableKeyTable(eightBit ? kEditKeyStrings8 : kEditKeyStrings7, true);
  EnableKeyTable(eightBit ? kEditKeyStrings7 : kEditKeyStrings8, false);
  EnableKeyTableAt(places.privateFunctionKeys7, false);
  EnableKeyTableAt(places.privateFunctionKeys8, false);
}

void VT::KeypadApplicationMode() {
  KeypadApp = 1;
  // Both Enter tables go off, so there is no need to know which of them NewLine had chosen.
  EnableKeyTable(kEnterCRString, false);
  EnableKeyTable(kEnterCRLFString, false);
  EnableKeyTable(kKeypadNumericStrings, false);
  EnableKeyTable(ControlBits == 8 ? kKeypadAppStrings8 : kKeypadAppStrings7, true);
}

void VT::KeypadNumericMode() {
  KeypadApp = 0;
  // Both widths are switched off, so this works even if ControlBits has changed since application
  // mode began.
  EnableKeyTable(kKeypadAppStrings7, false);
  EnableKeyTable(kKeypadAppStrings8, false);
  EnableKeyTable(kKeypadNumericStrings, true);
  EnableKeyTable(NewLine ? kEnterCRLFString : kEnterCRString, true);
}

void VT::InitialKeyTables() {
  KeypadApp = 1;
  CursorApp = 0;
  const bool eightBit = ControlBits == 8;
  EnableKeyTable(kControlKeyStrings, true);
  EnableKeyTable(eightBit ? kCursorStrings8 : kCursorStrings7, true);
  SelectFunctionKeyTable();
  EnableKeyTable(kKeypadNumericStrings, true);
  EnableKeyTable(NewLine ? kEnterCRLFString : kEnterCRString, true);
  EnableKeyTable(NewLine ? kReturnCRLFString : kReturnCRString, true);
}

// Brings the key tables into line with the mode fields as they stand now. The VT52 branch touches
// only the VT52 keypad table; the Return tables and the mode keys are handled alike for both
// branches.
void VT::ApplyKeyboardModes() {
  if (InVt52Mode()) {
    EnableKeyTable(kKeypadAppStringsVT52, KeypadApp != 0);
  } else {
    const bool eightBit = ControlBits == 8;
    if (KeypadApp) {
      KeypadApplicationMode();
    } else {
      KeypadNumericMode();
    }
    EnableKeyTable(eightBit ? kCursorAppStrings8 : kCursorAppStrings7, CursorApp != 0);
    EnableKeyTable(eightBit ? kCursorStrings8 : kCursorStrings7, CursorApp == 0);
    SelectFunctionKeyTable();
  }
  EnableKeyTable(kReturnCRLFString, NewLine);
  EnableKeyTable(kReturnCRString, !NewLine);
  ApplyModeKeyStrings();
}

void VT::ApplyModeKeyStrings() {
  const ql::vt::VtModeKeys& keys = profile_.modeKeys;
  // A key number of 0 in the profile means there is no such key, and nothing is set for it. The
  // string passed is a single control character, so its length of 1 has to go with it.
  if (keys.backspace != 0) Session().SetKeyString(keys.backspace, BackspaceOn ? &kBs : &kDel, 1);
  for (int16_t key : {keys.tilde, keys.leftQuote}) {
    if (key == 0) continue;
    if (TildaEsc) {
      Session().SetKeyString(key, &kEsc, 1);
    } else {
      Session().RemoveKeyString(key);
    }
  }
}

// ---- saved cursor -----------------------------------------------------------

void VT::SaveCursor() {
  saved_ = {row_, column_, attribute_, autowrap_, originMode_, protecting_, charsets_};
  // The valid mark is set on the saved copy only; charsets_ gets it when RestoreCursor copies the
  // set back.
  saved_.charsets.valid = true;
}

void VT::RestoreCursor() {
  attribute_ = saved_.attribute;
  autowrap_ = saved_.autowrap;
  // The origin mode is put back before the move, so that OriginCursorMode() is asked under the
  // saved mode and not the one being left.
  originMode_ = saved_.originMode;
  MoveCursor(saved_.row, saved_.column, OriginCursorMode());
  protecting_ = saved_.protecting;
  charsets_ = saved_.charsets;
  // A single shift still pending belongs to the state being dropped. It is not part of the saved
  // record, so it is cleared here.
  singleShift_ = false;
  InstallCharsets();
}

void VT::ResetSavedCursor() {
  // Only the position goes back to the top left corner; the attribute, modes and character sets
  // saved are the current ones. A restore with no save since then thus homes the cursor and brings
  // back these settings.
  saved_ = {0, 0, attribute_, autowrap_, originMode_, protecting_, charsets_};
  saved_.charsets.valid = true;
}

}  // namespace ql
