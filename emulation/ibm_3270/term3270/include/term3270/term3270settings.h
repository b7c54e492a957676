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
  // The Fujitsu terminal type ends in this id, padded to two digits.
  std::u16string fLogModeID;
  bool ExtendedDataStream = false;
  // Field colours as values of the 3270 colour list: alpha, protected
  // alpha, numeric, protected numeric, then their highlighted forms.
  int32_t Colour_A = 4;
  int32_t Colour_PA = 1;
  int32_t Colour_N = 4;
  int32_t Colour_PN = 1;
  int32_t Colour_HA = 2;
  int32_t Colour_HPA = 13;
  int32_t Colour_HN = 2;
  int32_t Colour_HPN = 13;
  int32_t Facom_Green = 4;
  int32_t Facom_Red = 2;
  int32_t Facom_White = 13;
  // Status row colours as palette codes (black on cyan).
  int32_t Status_foreground = 0;
  int32_t Status_background = 3;
  // The response area: 0 plain, 1 average response, 2 last response.
  int32_t StatusType = 0;
  bool Dot = false;
  bool WordWrapEnabled = false;
  bool WordWrap = true;
  bool TypeAhead = false;
  int32_t TypeAheadSize = 100;
  bool DBCSEnabled = false;
  int32_t DBCSCodePage = 37;
  int32_t DBCSPrimaryCodePage = 37;
  int32_t DBCSAltCodePage = 37;
  bool DBCSInputModeFollowsScreen = true;
  bool MapBackslashToYen = true;
  bool DumpTables = false;
  // The status row in its classic text form instead of symbols.
  bool OriginalFormatStatus = false;
  bool ScreenSizeSwitching = false;
  bool ResetClears = false;
  // Clear sends its AID with three ClearPad bytes.
  bool ClearPadding = false;
  int32_t ClearPad = 0;
  bool InsertModePersist = true;
  bool DestBackSpace = false;
  bool UseNumeric = false;
  bool DoDebug = false;
  std::u16string fLogFileName = u"c:\\term3270.log";
  // Clear in an SSCP-LU session sends AID 0x81.
  bool PR1587 = false;
  bool UseAssociatedPrinter = false;
  std::u16string PrinterSession;
  bool fAutoClosePrinter = true;
  std::u16string LanguageName;
};

}  // namespace ql::ibm3270
