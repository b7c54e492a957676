#include "exportframe.h"

#include "framework/stringconv.h"
#include "text/utf16.h"

namespace ql {

NarrowArgument::NarrowArgument(const char16_t* text) {
  if (text) text_ = TStringConv(text).Narrow();
}

WideArgument::WideArgument(const char* text) {
  if (text) text_ = Latin1ToUtf16(text);
}

}  // namespace ql
