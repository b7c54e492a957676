// One character map of an emulation in one language, as the module fetches
// it from the host and the character-set editor changes it; the runner
// keeps the maps of a run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ql::cfg {

struct CharMapRecord {
  std::u16string EmName;
  // "to host" names the wide map.
  std::u16string MapName;
  std::u16string Language;
  // Changed since it was last sent.
  bool Modified = false;
  // Entry i is the value of code i; the two tables have one size.
  std::vector<uint16_t> Values;
  std::vector<uint16_t> Defaults;
  uint32_t Start = 0;
  uint32_t Length = 0;
  // Bit 0: the wide map.
  uint32_t Flags = 0;
};

}  // namespace ql::cfg
