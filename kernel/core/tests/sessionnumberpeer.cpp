// A second host process for the session-numbering test: loads qln4core.so,
// creates one session, prints "number <n>" with the number it took, and
// keeps the session until it is killed.
#include <iostream>
#include <string>

#include "kernelhost.h"
#include "platform/messages.h"

namespace ql::kernel::test {

int Main() {
  KernelApi api;
  std::string error;
  if (!api.Load(&error)) {
    std::cout << "error " << error << std::endl;
    return 1;
  }
  uint64_t session = 0;
  if (api.QuillonInitialiseW(nullptr, nullptr) != 0 || api.SessionCreate(&session) != 0) {
    std::cout << "error no session" << std::endl;
    return 1;
  }
  // The counter holds the number the next session takes.
  std::cout << "number " << std::to_string(ReadSessionCounter() - 1) << std::endl;
  for (;;) ql::PumpMessages(1000);
}

}  // namespace ql::kernel::test

int main() { return ql::kernel::test::Main(); }
