/*
 * Drives a kernel library through its C exports, which are looked up by name at each call on the
 * handle the constructor opened. When the load failed or an export is absent, the setters do
 * nothing, the texts come back empty and the bool calls return false.
 */
#include "testing/apikernelstandin.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace ql::testing {
namespace {

// dlsym knows no types, so `Function` must match the export's real signature; a mismatch still
// compiles.
template <typename Function>
Function Bound(void* library, const char* name) {
  return library ? reinterpret_cast<Function>(dlsym(library, name)) : nullptr;
}

}  // namespace

ApiKernelStandIn::ApiKernelStandIn(const std::string& libraryPath) {
  // RTLD_LOCAL keeps the library's symbols from resolving references in libraries loaded later.
  library_ = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  EXPECT_NE(library_, nullptr) << dlerror();
}

ApiKernelStandIn::~ApiKernelStandIn() {
  if (library_) dlclose(library_);
}

void ApiKernelStandIn::Answer(const char* key, int64_t value) {
  if (auto answer = Bound<void (*)(const char*, int64_t)>(library_, "ApiKernelAnswer")) answer(key, value);
}

void ApiKernelStandIn::AnswerText(const char* key, const char* text) {
  if (auto answer = Bound<void (*)(const char*, const char*)>(library_, "ApiKernelAnswerText")) answer(key, text);
}

void ApiKernelStandIn::Reset() {
  if (auto reset = Bound<void (*)()>(library_, "ApiKernelReset")) reset();
}

std::string ApiKernelStandIn::Calls() {
  auto calls = Bound<const char* (*)()>(library_, "ApiKernelCalls");
  // The text is copied into the returned string, which therefore outlives the library.
  return calls ? calls() : "";
}

std::string ApiKernelStandIn::Arguments() {
  auto arguments = Bound<const char* (*)()>(library_, "ApiKernelArguments");
  return arguments ? arguments() : "";
}

bool ApiKernelStandIn::FireEvent(int32_t eventId, uint64_t wParam, uint64_t lParam) {
  auto fire = Bound<bool (*)(int32_t, uint64_t, uint64_t)>(library_, "ApiKernelFireEvent");
  return fire && fire(eventId, wParam, lParam);
}

bool ApiKernelStandIn::RunFilter(int32_t stream, const void** data, uint64_t* length) {
  auto run = Bound<bool (*)(int32_t, const void**, uint64_t*)>(library_, "ApiKernelRunFilter");
  return run && run(stream, data, length);
}

}  // namespace ql::testing
