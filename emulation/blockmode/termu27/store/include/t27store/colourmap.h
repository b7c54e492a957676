// The colour map of a T27 window: sixteen two-byte entries that nothing
// reads, and the identity for every attribute, so that the mapped default
// attribute is the default attribute itself.
#pragma once

#include <array>
#include <cstdint>

#include "api/cellattr.h"

namespace ql::t27 {

class ColourMap {
 public:
  static constexpr int32_t kEntries = 16;

  ColourMap() { Reset(); }
  virtual ~ColourMap() = default;
  ColourMap(const ColourMap&) = delete;
  ColourMap& operator=(const ColourMap&) = delete;

  // The entries cleared.
  virtual void Reset() { entries_.fill(0); }
  virtual CellAttr MapAttribute(const CellAttr& attribute) const { return attribute; }
  virtual CellAttr MapHostAttribute(const CellAttr& attribute) const { return attribute; }

 private:
  std::array<uint16_t, kEntries> entries_{};
};

}  // namespace ql::t27
