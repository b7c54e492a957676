// Files the desktop proposes in the user's documents folder
// ($XDG_DOCUMENTS_DIR, else the home directory).
#pragma once

#include <string>
#include <string_view>

namespace ql::desktop {

// The full path of the named file in the documents folder; the bare name
// when the folder is unknown.
std::u16string DocumentsFilePath(std::u16string_view name);

}  // namespace ql::desktop
