// The character maps a GUI session applies to text leaving the terminal:
// two for the clipboard (Unicode and ANSI text) and two for the printer,
// loaded from sections of the session's character-map file that the
// session configuration names.
#pragma once

#include <cstdint>
#include <string>

#include "framework/widecharmap.h"

namespace ql {

struct ConversionMaps {
  TWideCharMap& printer;
  TWideCharMap& secondPrinter;
  TWideCharMap& clipboardUnicode;
  TWideCharMap& clipboardAnsi;
};

// Reads the clipboard and printer map names ("Map" of "Clipboard
// Conversions" and of "Printer Conversions", "Default" when missing) from
// the configuration through a profile store of the kind, and loads the
// sections "<clipboard> Clipboard ANSI", "<clipboard> Clipboard Unicode",
// "<printer> Printer" and "<printer> Printer1" of the character-map file.
// TE_OK; or the clipboard ANSI map's error, and then nothing further is
// loaded. The other maps' errors are not reported.
int32_t LoadConversionMaps(const ConversionMaps& maps, const std::u16string& charMapFile,
                           const std::u16string& configFile, int32_t storeKind);

}  // namespace ql
