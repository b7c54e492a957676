// The kernel callbacks as the exports of a library that defines them (the
// kernel, the stand-in kernel of the tests): each declared with exactly the
// type a module binds it as, so that a definition of another type does not
// compile. Modules bind the callbacks by name and never include this.
#pragma once

#include <type_traits>

#include "api/kernelcallbacks.h"
#include "platform/win32types.h"

#define QL_KERNEL_CALLBACK_EXPORT(name) QL_EXPORT std::remove_pointer_t<name##Fn> name;
QL_KERNEL_CALLBACKS(QL_KERNEL_CALLBACK_EXPORT)
#undef QL_KERNEL_CALLBACK_EXPORT
