// The host-API stand-in kernel (testing/apikernel) as a test reaches it
// beside the object that loaded it: the very library copied where the
// object looks for its kernel, loaded by the test as well, whose answers
// the test sets and whose logs it reads.
#pragma once

#include <cstdint>
#include <string>

namespace ql::testing {

class ApiKernelStandIn {
 public:
  // The copy at the path.
  explicit ApiKernelStandIn(const std::string& libraryPath);
  ~ApiKernelStandIn();
  ApiKernelStandIn(const ApiKernelStandIn&) = delete;
  ApiKernelStandIn& operator=(const ApiKernelStandIn&) = delete;

  bool Loaded() const { return library_ != nullptr; }
  void Answer(const char* key, int64_t value);
  void AnswerText(const char* key, const char* text);
  // Forgets the answers and the logs.
  void Reset();
  // The names called and the argument lines since the last look.
  std::string Calls();
  std::string Arguments();
  // Raises the event on the procedure the object registered (false
  // without one); runs the stream's filter on the data as the kernel does.
  bool FireEvent(int32_t eventId, uint64_t wParam, uint64_t lParam);
  bool RunFilter(int32_t stream, const void** data, uint64_t* length);

 private:
  void* library_ = nullptr;
};

}  // namespace ql::testing
