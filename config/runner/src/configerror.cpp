#include "cfgrunner/configerror.h"

#include <utility>

#include "text/utf16.h"

namespace ql::cfg {

ECfgError::ECfgError(std::u16string message) : message_(std::move(message)), narrow_(Utf16ToUtf8(message_)) {}

}  // namespace ql::cfg
