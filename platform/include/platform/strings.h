// String resources of a module. Linux libraries carry no resource section,
// so a module registers its table of numbered texts with the platform when
// it loads, and LoadStringW reads it by the module's handle as on Windows.
#pragma once

#include <cstdint>
#include <span>

#include "platform/win32types.h"

extern "C" {
// Copies the text of string resource `id` of the module into the buffer:
// at most size - 1 units and a terminator. The count of units copied, 0
// when the module has no such text (the buffer then holds the empty text)
// or the buffer is missing or of size 0 (ERROR_INVALID_PARAMETER; the
// read-only pointer form of size 0 is not offered).
QL_PLATFORM_API int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size);
}

namespace ql {

// One numbered text of a module's table.
struct StringResource {
  UINT id;
  const char16_t* text;
};

// Registers the module's texts, replacing any table it registered before.
// The texts are copied: the table may go away with the module.
QL_PLATFORM_API void RegisterStringTable(HMODULE module, std::span<const StringResource> table);
// Forgets the module's texts.
QL_PLATFORM_API void UnregisterStringTable(HMODULE module);

}  // namespace ql
