#include "statustext.h"

#include "framework/text/utf16.h"
#include "platform/errors.h"

namespace ql::net {

std::string StatusText(int code) {
  std::string text;
  if (!Utf16ToLatin1(SystemErrorText(static_cast<DWORD>(code)), text) || text.empty())
    text = "Socket error " + std::to_string(code);
  return text;
}

}  // namespace ql::net
