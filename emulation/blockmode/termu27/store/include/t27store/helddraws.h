// The draws a display synchronised to the host's blocks holds while the
// host's data is read: the attribute cells' draws and the repaints of
// fills. The display then shows the block whole at its end, and a
// repaint that covers what is held makes those draws needless. Each draw
// is kept as it would have been made (a repaint as the cells it was to
// write, copied then); settling makes them in their order, as they would
// have been made then.
#pragma once

#include <cstdint>
#include <vector>

#include "api/cellattr.h"
#include "emulbase/screenoperations.h"

namespace ql::t27 {

class HeldDraws {
 public:
  bool Empty() const { return draws_.empty() && !repaintHeld_; }
  // A character's draw at the display cell, kept (with many held, those
  // held are made first: what is held stays bounded).
  void Hold(const ScreenOperations& screen, int32_t row, int32_t column, char16_t character,
            const CellAttr& attribute, const CellAttr& mask);
  // A repaint of the display's rectangle kept, made before the draws held
  // after it: nothing may be held when it comes (the caller makes or drops
  // what is). Its cells are then copied in, a row at a time, through
  // RepaintRow.
  void HoldRepaint(ScreenPosition first, ScreenPosition last);
  // Where the characters and attributes of the held repaint's row (from
  // its first) go: room for the rectangle's width each.
  struct Row {
    char16_t* characters;
    CellAttr* attributes;
  };
  Row RepaintRow(int32_t row);
  // The held repaint's rows from first to last (from its first) hold the
  // character and the attribute in every cell: in place of their copy,
  // they are filled in when the repaint is made.
  void HoldUniformRows(int32_t first, int32_t last, char16_t character, const CellAttr& attribute);
  // Every draw made, in order, and none held after.
  void Settle(const ScreenOperations& screen);
  // Whether everything held lies in the rectangle; it is then dropped (a
  // repaint of the rectangle writes each of its cells whole).
  bool DropInside(ScreenPosition first, ScreenPosition last);
  // Whether something held lies in the rectangle: writes elsewhere leave
  // the display as they would after the held draws.
  bool Touches(ScreenPosition first, ScreenPosition last) const;

 private:
  struct Draw {
    int32_t row;
    int32_t column;
    char16_t character;
    CellAttr attribute;
    CellAttr mask;
  };
  static constexpr size_t kMostHeld = 4096;
  void Extend(ScreenPosition first, ScreenPosition last);
  // The uniform rows' cells written into the held repaint's.
  void FillUniformRows();

  std::vector<Draw> draws_;
  // The held repaint's rectangle and its cells, row by row; the storage is
  // kept for the next.
  bool repaintHeld_ = false;
  ScreenPosition repaintFirst_;
  ScreenPosition repaintLast_;
  std::vector<char16_t> repaintCharacters_;
  std::vector<CellAttr> repaintAttributes_;
  // The held repaint's uniform rows (none when last < first) and their
  // cell.
  int32_t uniformFirst_ = 0;
  int32_t uniformLast_ = -1;
  char16_t uniformCharacter_ = 0;
  CellAttr uniformAttribute_{};
  // The rectangle everything held lies in.
  ScreenPosition first_;
  ScreenPosition last_;
};

}  // namespace ql::t27
