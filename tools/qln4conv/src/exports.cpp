// The converter library's one export.
#include <algorithm>
#include <string>

#include "api/charmapconverter.h"
#include "platform/win32types.h"
#include "qln4conv/charmapconverter.h"
#include "text/utf16.h"

// Runs ConvertFile on the path, taken as empty when null, and returns its result; only a failure
// writes errorText, with the message cut to size - 1 units so that the terminator fits.
QL_EXPORT int32_t CharmapConv_V1_to_V2(const char16_t* path, char16_t* errorText, uint32_t size) {
  static_assert(std::is_same_v<decltype(&CharmapConv_V1_to_V2), CharmapConvV1ToV2Fn>);
  std::u16string message;
  const int32_t result = ql::charmapconv::ConvertFile(path ? std::u16string(ql::View(path)) : std::u16string(), message);
  if (result != 0 && errorText && size > 0) {
    const size_t count = std::min<size_t>(message.size(), size - 1);
    std::copy_n(message.begin(), count, errorText);
    errorText[count] = u'\0';
  }
  return result;
}
