// The kernel's string resources: the names of the PC keys (700 to 810) and
// of the print and soft keys (811 to 819), registered with the platform under
// the kernel library's handle and read back as Windows reads a module's
// string resources.
#pragma once

#include <cstdint>
#include <string>

namespace ql {

// String resource `id` of the kernel, at most 299 characters; the empty text
// when there is none. The first call registers the kernel's table.
std::u16string LoadKernelString(uint32_t id);

}  // namespace ql
