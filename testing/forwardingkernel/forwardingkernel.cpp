#include "testing/forwardingkernel.h"

#include <algorithm>

#include "framework/kernelerrors.h"
#include "platform/loader.h"
#include "text/utf16.h"

namespace ql::testing {

HMODULE ForwardedKernel::Module() {
  static HMODULE module = LoadLibraryW(ql::Utf8ToUtf16(QL_FORWARDING_KERNEL).c_str());
  return module;
}

int32_t CopyKernelText(const std::u16string& text, char16_t* buffer, size_t size) {
  if (!buffer || text.size() >= size) return TE_BUFFTOOSMALL;
  std::copy(text.begin(), text.end(), buffer);
  buffer[text.size()] = 0;
  return TE_OK;
}

}  // namespace ql::testing
