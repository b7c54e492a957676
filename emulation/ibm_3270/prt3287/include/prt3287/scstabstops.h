// The tab stops of the SCS page format: print positions counted from 1, as
// Set Horizontal Format and Set Vertical Format give them (a stop at 11 is
// the column 10 of a line counted from 0).
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>

namespace ql::ibm3270 {

template <size_t Positions>
class ScsTabStops {
 public:
  void SetAll() { stops_.set(); }
  void ClearAll() { stops_.reset(); }
  bool All() const { return stops_.all(); }
  // A position outside 1 to Positions is no stop.
  void Set(int32_t position) {
    if (Holds(position)) stops_.set(static_cast<size_t>(position - 1));
  }
  bool IsStop(int32_t position) const { return Holds(position) && stops_.test(static_cast<size_t>(position - 1)); }

 private:
  static bool Holds(int32_t position) { return position >= 1 && position <= static_cast<int32_t>(Positions); }

  std::bitset<Positions> stops_;
};

}  // namespace ql::ibm3270
