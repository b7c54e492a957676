// Where the TN5250 log lives and the check that it can be written: the
// log goes to "term5250.log" in the user's log directory unless the setting
// names another file.
#pragma once

#include <string>
#include <string_view>

namespace ql::ibm5250 {

// The default of the log-file setting.
std::u16string DefaultLogFileName();

// The file a log-file setting names. A name with a drive letter ("c:\…",
// from a configuration written elsewhere) and a name without a directory
// keep only their file name, in the user's log directory; an empty one is
// the default.
std::u16string LogFilePath(std::u16string_view setting);

// Creates the file with mode 0600, or empties it when it is a regular file
// whose name is no symbolic link; the user's log directory is made when
// missing. False, leaving everything as it was, for anything else (a
// missing directory, a link, a device, no permission).
bool StartEmptyLogFile(const std::u16string& path);

}  // namespace ql::ibm5250
