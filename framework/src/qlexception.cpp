#include "framework/qlexception.h"

#include <utility>

#include "text/utf16.h"

namespace ql {

QLException::QLException(std::u16string text, int32_t code)
    : text_(std::move(text)), code_(code), utf8_(ql::Utf16ToUtf8(text_)) {}

}  // namespace ql
