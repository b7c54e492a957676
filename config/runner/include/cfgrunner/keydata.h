// The keyboard data of a configuration description: the physical and the
// emulation keys, the key map and the key strings, which the keyboard
// mapping dialogs edit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ql::cfg {

// One key of a key list; Shift is the modifier state it stands for.
struct KeyDef {
  std::u16string Name;
  int32_t Id = 0;
  int32_t Shift = 0;
};

// A physical key (with its modifier bits) mapped to an emulation key.
struct KeyMapEntry {
  int32_t pkey = 0;
  int32_t emkey = 0;
};

// A physical key that sends a key string.
struct KeyStringEntry {
  int32_t pkey = 0;
  std::u16string string;
};

struct TKeyData {
  // The description held a key map or key strings.
  bool Present = false;
  std::vector<KeyDef> PhysicalKeys;
  std::vector<KeyDef> EmulationKeys;
  std::vector<KeyMapEntry> KeyMap;
  std::vector<KeyStringEntry> KeyStrings;
  std::vector<KeyStringEntry> GlobalKeyStrings;
};

}  // namespace ql::cfg
