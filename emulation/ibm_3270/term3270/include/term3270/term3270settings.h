// The 3270 display's settings with their defaults, under the names the
// session configuration gives them. The emulation applies them with
// ApplyProperties after every change.
#pragma once

#include <cstdint>
#include <string>

namespace ql::ibm3270 {

struct Term3270Settings {
  // The terminal model: an index of the model table (4: IBM 3279-2).
  int32_t Personality = 4;
  bool ExtendedAttributes = false;
  // 2 selects the Fujitsu order set in a Fujitsu model.
  int32_t Fuj_mode = 2;
  bool ExtendedDataStream = false;
  bool Dot = false;
  bool TypeAhead = false;
  int32_t TypeAheadSize = 100;
  bool DBCSEnabled = false;
  int32_t DBCSCodePage = 37;
  int32_t DBCSPrimaryCodePage = 37;
  int32_t DBCSAltCodePage = 37;
  bool DBCSInputModeFollowsScreen = true;
  bool MapBackslashToYen = true;
  bool ScreenSizeSwitching = false;
  bool ResetClears = false;
  bool InsertModePersist = true;
  bool UseNumeric = false;
  bool DoDebug = false;
  // Clear sends its AID with three ClearPad bytes.
  bool ClearPadding = false;
  int32_t ClearPad = 0x40;
  // Clear in an SSCP-LU session sends AID 0x81.
  bool PR1587 = false;
  bool DestBackSpace = false;
  // Words typed past the end of a row of a multi-row field move to the
  // field's next row (never with double-byte characters).
  bool WordWrapEnabled = false;
  bool WordWrap = true;
  // The comms module associates this printer session with the display.
  bool UseAssociatedPrinter = false;
  std::u16string PrinterSession;
  std::u16string fLogFileName = u"c:\\term3270.log";
};

}  // namespace ql::ibm3270
