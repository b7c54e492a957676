// The cells of the presentation space as a typed paste found them, kept
// until the paste is undone or the copy is dropped, and whether an undo is
// possible.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace ql::ibm3270 {

class UndoBuffer {
 public:
  void Save(std::span<const uint16_t> cells) { cells_.assign(cells.begin(), cells.end()); }
  // Puts the saved cells back when an undo is possible and they are as many
  // as cells holds; whether it did.
  bool RestoreTo(std::span<uint16_t> cells) const;
  void Discard();
  bool Available() const { return available_; }
  void SetAvailable(bool on) { available_ = on; }

 private:
  std::vector<uint16_t> cells_;
  bool available_ = false;
};

}  // namespace ql::ibm3270
