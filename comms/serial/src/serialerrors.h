// The serial module's error texts, looked up by code.
#pragma once

#include <cstdint>

namespace ql::serial {

inline constexpr int32_t kErrInvalidDevice = -1;
inline constexpr int32_t kErrDeviceAlreadyOpen = -2;
inline constexpr int32_t kErrDeviceNotOpen = -3;
inline constexpr int32_t kErrCannotAllocate = -4;
inline constexpr int32_t kErrDefaultParameters = -5;
inline constexpr int32_t kErrPortNotAvailable = -10;
inline constexpr int32_t kErrInvalidBufferSize = -11;
inline constexpr int32_t kErrUnsupportedBaudRate = -12;
inline constexpr int32_t kErrCouldNotInitialise = 100;
inline constexpr int32_t kErrNothingWritten = 101;
inline constexpr int32_t kErrNothingRead = 102;

// The text of the code; "Undefined error" for a code without one (0 among
// them).
const char16_t* ModuleErrorText(int32_t code);

}  // namespace ql::serial
