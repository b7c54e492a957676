#include <vector>

#include "api/exports.h"
#include "errors/errortable.h"
#include "exportframe.h"
#include "framework/narrowtwins.h"
#include "framework/stringconv.h"
#include "framework/textutil.h"
#include "text/utf16.h"

using namespace ql;

QL_EXPORT int32_t GetErrorStringW(int32_t code, char16_t* buffer, uint64_t size, uint64_t* needed) {
  return ql::LookupErrorString(code, buffer, size, needed);
}

QL_EXPORT int32_t GetErrorStringM(int32_t code, char* buffer, uint64_t size, uint64_t* needed) {
  TWideOutBuffer wide(buffer, size);
  uint64_t length = 0;
  const int32_t result = ql::LookupErrorString(code, wide.Data(), wide.Size(), &length);
  return wide.Finish(result, length, needed);
}

QL_EXPORT int32_t GetLastErrorInfoW(uint64_t session, int32_t* code, char16_t* buffer, uint64_t size) {
  if (session == 0) {
    const ql::KernelError error = ql::LastKernelError();
    if (code) *code = error.code;
    if (buffer) CopyTextW(buffer, error.text.c_str(), size);
    return TE_OK;
  }
  return ql::WithSession(session, u"GetLastErrorInfoW",
                         [&](TSession& s) { return s.GetLastErrorInfo(0, code, buffer, size); });
}

QL_EXPORT int32_t GetLastErrorInfoM(uint64_t session, int32_t* code, char* buffer, uint32_t size) {
  std::vector<char16_t> wide(buffer ? size : 0);
  const int32_t result = GetLastErrorInfoW(session, code, wide.empty() ? nullptr : wide.data(), wide.size());
  if (result == TE_OK && !wide.empty()) {
    const size_t length = ql::Length(wide.data());
    WideToBytes(buffer, length, wide.data(), length);
    buffer[length] = 0;
  }
  return result;
}
