// The files trace logs append their lines to.
#pragma once

#include <string>
#include <string_view>

namespace ql {

// Where log files without a directory of their own go: "quillon" in the
// user's local application data folder ($XDG_STATE_HOME); empty when that
// folder cannot be determined.
std::u16string DefaultLogDirectory();

// Appends the bytes to the file in one write, creating it with mode 0600
// when it is missing; a missing default log directory is created (mode
// 0700). Lines of several writers (logs, processes) never overwrite one
// another. False when the file cannot be opened or written.
bool AppendToLogFile(const std::u16string& fileName, std::string_view bytes);

}  // namespace ql
