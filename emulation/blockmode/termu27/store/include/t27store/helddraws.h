// The attribute cells' draws a display synchronised to the host's blocks
// holds while the host's data is read: the display then shows the block
// whole at its end, and a repaint that covers the cells drawn makes their
// draws needless. Each draw is kept as it would have been made; settling
// makes them in their order, as they would have been made then.
#pragma once

#include <cstdint>
#include <vector>

#include "api/cellattr.h"
#include "emulbase/screenoperations.h"

namespace ql::t27 {

class HeldDraws {
 public:
  bool Empty() const { return draws_.empty(); }
  // A character's draw at the display cell, kept (with many held, those
  // held are made first: what is held stays bounded).
  void Hold(const ScreenOperations& screen, int32_t row, int32_t column, char16_t character,
            const CellAttr& attribute, const CellAttr& mask);
  // Every draw made, in order, and none held after.
  void Settle(const ScreenOperations& screen);
  // Whether every held draw lies in the rectangle; they are then dropped
  // (a repaint of the rectangle writes each of its cells whole).
  bool DropInside(ScreenPosition first, ScreenPosition last);

 private:
  struct Draw {
    int32_t row;
    int32_t column;
    char16_t character;
    CellAttr attribute;
    CellAttr mask;
  };
  static constexpr size_t kMostHeld = 4096;

  std::vector<Draw> draws_;
  // The rectangle the held draws lie in.
  ScreenPosition first_;
  ScreenPosition last_;
};

}  // namespace ql::t27
