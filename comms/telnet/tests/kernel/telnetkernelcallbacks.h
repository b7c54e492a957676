// What the telnet module's test kernel library forwards its callbacks to:
// the session pointer a test opens the module with points to one of these.
#pragma once

#include <cstdint>

#include "platform/win32types.h"

namespace telnettest {

class KernelCallbacks {
 public:
  virtual int32_t QuillonMsg(uint32_t id, WPARAM argument, LPARAM record) = 0;
  virtual int32_t EmulMsg(uint32_t id, WPARAM argument, LPARAM record) = 0;
  virtual int32_t GetIniFile(char16_t* buffer, uint32_t size) = 0;
  virtual int32_t GetConfigFile(char16_t* buffer, uint32_t size) = 0;

 protected:
  ~KernelCallbacks() = default;
};

}  // namespace telnettest
