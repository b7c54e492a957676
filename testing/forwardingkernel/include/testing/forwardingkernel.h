// The kernel a comms module's own tests open its sessions on:
// forwardingkernel.so exports the callbacks a comms module binds, and each
// forwards to the ForwardedKernel that the session pointer points to. The
// test's kernel derives from ForwardedKernel and answers as the test says.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win32types.h"

namespace ql::testing {

// What the exports of forwardingkernel.so call.
class ForwardedKernel {
 public:
  virtual int32_t QuillonMsg(uint32_t id, WPARAM argument, LPARAM record) = 0;
  virtual int32_t EmulMsg(uint32_t id, WPARAM argument, LPARAM record) = 0;
  virtual int32_t GetIniFile(char16_t* buffer, uint32_t size) = 0;
  virtual int32_t GetConfigFile(char16_t* buffer, uint32_t size) = 0;

  // forwardingkernel.so, loaded once, and the session pointer to open a
  // module with.
  static HMODULE Module();
  void* Session() { return this; }

 protected:
  ~ForwardedKernel() = default;
};

// Copies the text with its NUL into a kernel buffer of `size` characters:
// TE_BUFFTOOSMALL when it does not fit (or there is no buffer), else TE_OK.
int32_t CopyKernelText(const std::u16string& text, char16_t* buffer, size_t size);

}  // namespace ql::testing
