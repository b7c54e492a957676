// The display character of every single-byte host code: the code page's
// character through the standard map. A redraw looks each cell up here;
// the table is made again only when the code tables were built or loaded
// again or the map changed since it was made.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "framework/widecharmap.h"
#include "ibm3270/codepagestate.h"

namespace ql::ibm3270 {

class DisplayCharacterTable {
 public:
  static constexpr size_t kCodes = 256;
  using Table = std::array<char16_t, kCodes>;

  // The table for these code tables (null: none loaded) of that
  // generation and this map.
  const Table& For(const CodeTables* tables, uint32_t generation, const TWideCharMap& map);

 private:
  bool MapUnchanged(const TWideCharMap& map) const;

  Table shown_{};
  bool made_ = false;
  const CodeTables* tables_ = nullptr;
  uint32_t generation_ = 0;
  // The map's range and entries the table was made with.
  uint16_t mapFirst_ = 0;
  std::vector<uint16_t> mapEntries_;
};

}  // namespace ql::ibm3270
