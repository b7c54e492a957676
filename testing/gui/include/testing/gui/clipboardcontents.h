// The process's clipboard as a test puts text on it and reads it back,
// through the platform's clipboard calls (the GUI backend must be
// attached), and as another program reads it.
#pragma once

#include <optional>
#include <string>

#include "platform/guiwindows.h"

namespace ql::testing {

// The text as CF_UNICODETEXT, the clipboard emptied first; false when the
// clipboard cannot be had.
bool PutClipboardText(const std::u16string& text);
// The clipboard's bytes in a format; none when it has none.
std::optional<std::string> ClipboardBytes(UINT format);
// The same as UTF-16 units.
std::optional<std::u16string> ClipboardUnits(UINT format);
// CF_UNICODETEXT up to its terminator; "(none)" when there is none.
std::u16string ClipboardText();
// The clipboard's text as `xclip -o` reads it (UTF-8) while this process
// serves the clipboard; "(no answer)" when xclip does not end within a
// minute.
std::string XclipReads();

}  // namespace ql::testing
