#include "exportframe.h"

#include "text/utf16.h"

namespace ql {

WideArgument::WideArgument(const char* text) {
  if (text) text_ = Latin1ToUtf16(text);
}

}  // namespace ql
