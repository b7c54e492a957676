#include "framework/systemerror.h"

#include "platform/errors.h"

namespace ql {

namespace {

// Characters of the message buffer, the terminator included.
constexpr size_t kMessageBufferUnits = 200;

}  // namespace

std::u16string FormatSystemError(DWORD error) {
  std::u16string text = ql::SystemErrorText(error);
  if (text.size() >= kMessageBufferUnits) text.resize(kMessageBufferUnits - 1);
  return text;
}

}  // namespace ql
