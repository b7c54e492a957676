// Where a session file named on the command line lies. The command line is
// a person's: a relative name means a file of the current directory first,
// and only then one of the user configuration directory, where the kernel
// looks for the names it is given. The default extension ".qlc" applies in
// both places, as the kernel applies it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ql::desktop {

// The full path of the file in the current directory (or the absolute name
// when it exists); the name unchanged when only the configuration directory
// holds it; nothing when neither does. An empty directory is not searched.
std::optional<std::u16string> LocateSessionFile(std::u16string_view name, std::u16string_view currentDirectory,
                                                std::u16string_view userConfigDirectory);

}  // namespace ql::desktop
