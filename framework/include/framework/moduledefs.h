// The record of the kernel's default file and directory names that a session
// hands to its modules (by address; the modules read it in place and copy
// it): a version word, then ten wide texts of fixed capacity.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/win32types.h"

// What each text of the record holds.
enum : size_t {
  kModuleDefsGlobalIniFile = 0,
  kModuleDefsSessionFile = 1,
  kModuleDefsCharMapFile = 2,
  kModuleDefsKeyFile = 3,
  kModuleDefsDefaultLanguage = 4,
  kModuleDefsUserConfigDir = 5,
  kModuleDefsHotspotFile = 8,
  kModuleDefsHistoryFile = 9,
  kModuleDefsTextCount = 10,
};

// Units of each text, the terminator included.
inline constexpr size_t kModuleDefsTextUnits = MAX_PATH;

// A new record has version 3 and ten empty texts.
struct ModuleDefs {
  uint32_t version = 3;
  WCHAR texts[kModuleDefsTextCount][kModuleDefsTextUnits] = {};
};
static_assert(sizeof(ModuleDefs) == 4 + kModuleDefsTextCount * kModuleDefsTextUnits * 2);
static_assert(offsetof(ModuleDefs, texts) == 4);
