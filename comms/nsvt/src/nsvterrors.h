// The texts of the module's error reports: its own codes 5000 to 5004 and
// the WinSock codes, each as "[code] description".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ql::nsvt {

inline constexpr int32_t kErrorNoSessions = 5000;
inline constexpr int32_t kErrorNoMemory = 5001;
inline constexpr int32_t kErrorNotInitialised = 5002;
inline constexpr int32_t kErrorNoWindow = 5003;
inline constexpr int32_t kErrorNoConnection = 5004;
// WinSock's "no error", shown as code 0.
inline constexpr int32_t kErrorNone = 10000;

// The text of a code; empty for a code without one.
std::string ErrorText(int32_t code);
// "operation: text", the ": " only while the 200-character report has room
// for it, cut to 199 characters.
std::string ErrorReport(std::string_view operation, int32_t code);

}  // namespace ql::nsvt
