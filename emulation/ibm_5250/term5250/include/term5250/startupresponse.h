// The texts of the error codes a printer session's start-up response
// carries.
#pragma once

#include <string_view>

namespace ql::ibm5250 {

// The text of the four-character code; "Unknown error code" for a code
// not listed.
std::u16string_view StartupResponseText(std::u16string_view code);

}  // namespace ql::ibm5250
