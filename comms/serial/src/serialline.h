// The serial line as the serial session opens it: the platform's termios
// line (platform/serial.h), or a fake line a test puts in its place
// (SetLineOpener).
#pragma once

#include <string>

#include "linesettings.h"
#include "platform/serial.h"

namespace ql::serial {

// Opens the device for reading and writing, never creating it, for this
// process alone; without a line the last error says why.
using LineOpener = LineOpenResult (*)(const std::string& path);

// The opener the ports use: the termios line unless a test set another
// (null restores it).
LineOpener CurrentLineOpener();
void SetLineOpener(LineOpener opener);

}  // namespace ql::serial
