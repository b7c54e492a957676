// A module that loads another module by the name it is given, through the
// framework linked into it: a bare name resolves in this module's directory.
#include "framework/moduleinterface.h"
#include "platform/win32types.h"

// The binding's result: 0 when the module loaded.
QL_EXPORT int32_t BindModuleByName(const char16_t* name) {
  ql::TModuleInterface binding(nullptr, nullptr);
  return binding.Load(name, true);
}
