// Characters in the bytes of a Windows code page ("CP<n>") and back, through
// the C library's converter tables (iconv); code page 65001 is UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ql {

inline constexpr int32_t kUtf8CodePage = 65001;
inline constexpr size_t kMaxCodePageBytes = 20;

// The character's bytes in the code page; empty when the code page is
// unknown or has no form of the character.
std::string EncodeInCodePage(char16_t character, int32_t codePage);

// The one character a lead byte and its trail byte stand for in a
// double-byte code page; "?" when the code page is unknown or the pair is not
// one character of it.
char16_t DecodeCodePagePair(uint8_t lead, uint8_t trail, int32_t codePage);

}  // namespace ql
