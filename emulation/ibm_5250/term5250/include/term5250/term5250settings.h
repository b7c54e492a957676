// The 5250 display's settings with their defaults, under the names the
// session configuration gives them. The emulation applies them with
// ApplySettings after every load and change.
#pragma once

#include <cstdint>
#include <string>

#include "framework/propertyvalue5250.h"

namespace ql::ibm5250 {

struct Term5250Settings {
  // The terminal model by its model value; 4 is none of the listed values
  // and selects the 5251-11.
  int32_t Model = 4;
  // The code page in use: the primary one, or the alternate after the
  // Alternate Codepage key.
  int32_t DBCSCodePage = 37;
  int32_t DBCSPrimaryCodePage = 37;
  int32_t DBCSAltCodePage = 37;
  bool TypeAhead = false;
  int32_t TypeAheadSize = 100;
  // How a field's dot attribute shows: 0 dots, 1 underlines, 2 spaces.
  int32_t SuppressDotAttr = 0;
  bool OriginalFormatStatus = false;
  bool MapBackslashToYen = true;
  // The record buffers in kilobytes, 1 to 32.
  int32_t MaxPacketSize = 4;
  bool TN5250Log = false;
  std::u16string cfgLogFile;
  bool DoDebug = false;
  bool UseNumeric = true;
  bool EnableExtensions = false;
  bool AllowHostCursorChange = false;
  bool DumpCodepageTables = false;
  // Status row colours as palette codes (black on cyan).
  int32_t Status_foreground = 0;
  int32_t Status_background = 3;
  std::u16string LanguageName;
};

}  // namespace ql::ibm5250
