// The keyboard layout of a thread, as Windows names it: a layout handle
// whose low 16 bits are the language identifier of the input language.
// Linux has no per-thread input language; the answer comes from the locale
// named in the environment, read directly, never through setlocale.
#pragma once

#include <string_view>

#include "platform/win32types.h"

struct HKL__;
typedef HKL__* HKL;

namespace ql {

// The language identifier of a locale name ("ja_JP.UTF-8"): 0x0411 for
// Japanese, 0x0412 Korean, 0x0404 Chinese (Taiwan), 0x0804 Chinese (China),
// else 0x0409.
QL_PLATFORM_API WORD LanguageIdOfLocale(std::string_view locale);

}  // namespace ql

extern "C" {

// The layout of the locale in LC_ALL, LC_CTYPE or LANG (the first one set
// and not empty); the thread is not looked at. Both halves of the handle
// carry the language identifier.
QL_PLATFORM_API HKL GetKeyboardLayout(DWORD thread);

}  // extern "C"
