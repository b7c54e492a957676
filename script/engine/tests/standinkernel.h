// The stand-in kernel of the host API (testing/apikernel) as the engine's
// tests reach it: the calls and arguments it recorded, the answers a test
// sets, and the events and filters it fires.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/loader.h"
#include "text/utf16.h"

namespace ql::basic::test {

inline HMODULE StandIn() {
  static HMODULE module = LoadLibraryW(Utf8ToUtf16(std::string(QL_API_KERNEL_DIR) + "/apikernel.so").c_str());
  if (!module) throw std::runtime_error("apikernel.so does not load");
  return module;
}

template <typename Function>
Function StandInExport(const char* name) {
  return reinterpret_cast<Function>(GetProcAddress(StandIn(), name));
}

inline std::string Calls() { return StandInExport<const char* (*)()>("ApiKernelCalls")(); }
inline std::string Arguments() { return StandInExport<const char* (*)()>("ApiKernelArguments")(); }
inline void Answer(const char* key, int64_t value) {
  StandInExport<void (*)(const char*, int64_t)>("ApiKernelAnswer")(key, value);
}
inline void AnswerText(const char* key, const char* text) {
  StandInExport<void (*)(const char*, const char*)>("ApiKernelAnswerText")(key, text);
}
inline void Reset() { StandInExport<void (*)()>("ApiKernelReset")(); }
inline bool Fire(int32_t event, uint64_t wParam, uint64_t lParam = 0) {
  return StandInExport<bool (*)(int32_t, uint64_t, uint64_t)>("ApiKernelFireEvent")(event, wParam, lParam);
}

}  // namespace ql::basic::test
