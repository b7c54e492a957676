// Typed characters above the host's byte range in a code page's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ql::vt {

inline constexpr int32_t kUtf8CodePage = 65001;
inline constexpr size_t kMaxCodePageBytes = 20;

// The character's bytes in the code page; empty when the code page is
// unknown or has no form of the character.
std::string EncodeInCodePage(char16_t character, int32_t codePage);

}  // namespace ql::vt
