// The kernel's error table: the user-readable text of every kernel error
// code, in the interface language. The table is built on the first lookup,
// each text translated through its code's name, and kept for the process.
// Safe to use from any thread.
#pragma once

#include <cstdint>
#include <string>

namespace ql {

// The code's text; "Unknown error id" (or its translation) for a code the
// table does not hold.
std::u16string LookupErrorText(int32_t code);
// Whether the table holds the code.
bool ErrorTableHolds(int32_t code);

// Copies the code's text with its terminator into the buffer when the buffer is
// given and the text is shorter than the capacity (in characters): TE_OK.
// Otherwise TE_BUFFTOOSMALL, and a buffer with room for anything receives the
// empty text. `needed`, when given, receives the text's length plus 1 either
// way.
int32_t LookupErrorString(int32_t code, char16_t* buffer, uint64_t capacity, uint64_t* needed);

}  // namespace ql
