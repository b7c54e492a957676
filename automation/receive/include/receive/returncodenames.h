// The names the receive program gives the HLLAPI return codes.
#pragma once

#include <cstdint>
#include <string>

namespace ql::receive {

// The name of the code's first entry ("APIFTXSEGMENTED" for 4), or
// "Unknown error code." for a number no code has.
std::u16string ReturnCodeText(int32_t code);

}  // namespace ql::receive
