// The character-map converter library the kernel loads when a session's
// character map is still in format version 1: its file name, its one export
// and the size of the error buffer the kernel passes.
#pragma once

#include <cstdint>

// Rewrites the file in place as format 2, keeping the old bytes in
// path + ".bak". Answers 0, or 710 with the reason copied into errorText
// (at most size - 1 characters and a NUL; nothing for size 0 or a null
// buffer).
using CharmapConvV1ToV2Fn = int32_t (*)(const char16_t* path, char16_t* errorText, uint32_t size);

inline constexpr const char16_t* kCharmapConverterLibrary = u"qln4conv.dll";
inline constexpr const char* kCharmapConverterExport = "CharmapConv_V1_to_V2";
inline constexpr uint32_t kCharmapConverterErrorSize = 200;
