// The line settings as termios flags: raw, the speed (a B constant, or
// BOTHER with the rate itself), size, parity, stop bits, XON/XOFF with its
// characters, CTS flow and the carrier. Uses the kernel's termios2, so the
// C library's <termios.h> must not be included beside it.
#pragma once

#include <asm/termbits.h>

#include <string>
#include <vector>

#include "platform/serial.h"
#include "platform/win32types.h"

namespace ql::serial {

// Whether the settings name a line termios can run: 5 to 8 data bits, a
// known parity and stop bits.
QL_PLATFORM_API bool RunnableLineSettings(const DCB& settings);
// The B constant of a rate; BOTHER for a rate without one.
QL_PLATFORM_API tcflag_t SpeedConstant(uint32_t rate);
// Sets the line's flags and characters from runnable settings, leaving the
// flags they do not concern as they were; what Linux cannot do as asked is
// added to notes (one trace line each).
QL_PLATFORM_API void ApplyLineSettings(const DCB& settings, bool ignoreCarrier, termios2& line,
                                       std::vector<std::string>& notes);

}  // namespace ql::serial
