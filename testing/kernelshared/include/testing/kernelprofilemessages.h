// The kernel's profile messages as the stand-in kernels of the tests answer
// them: reads and writes of real INI files through the platform's profile
// calls.
#pragma once

#include <cstdint>

namespace ql::testing {

// Whether the kernel message is one of the profile string and number reads
// or the profile string write.
bool IsProfileMessage(uint32_t id);

// Carries out a profile message on its record (whose size field is checked)
// and stores the result in it.
int32_t AnswerProfileMessage(uint32_t id, void* record);

}  // namespace ql::testing
