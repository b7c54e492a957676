#include "cfgrunner/module.h"

#include "platform/loader.h"

namespace ql::cfg {

HINSTANCE ModuleInstance() {
  static const HINSTANCE instance = ModuleOfAddress(reinterpret_cast<const void*>(&ModuleInstance));
  return instance;
}

void RegisterWindowClass(HINSTANCE instance, const char16_t* name, WNDPROC procedure) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = name;
  RegisterClassW(&windowClass);
}

}  // namespace ql::cfg
