// Where the TN5250 log lives: "term5250.log" in the user's log directory
// unless the setting names another file.
#pragma once

#include <string>

namespace ql::ibm5250 {

// The default of the log-file setting.
std::u16string DefaultLogFileName();

}  // namespace ql::ibm5250
