// The HP terminal's display memory: 256 lines, each as wide as the display
// (80 or 132 columns), larger than the 24 rows the screen shows of it. A
// cell holds its character (0: never written, shown and sent as a space),
// the attribute it is shown with and a code: the low 16 bits its flags, the
// high 16 the enhancement a format-mode field gives it. Each line also has
// the column the keyboard first typed at (Line Modify transmissions), which
// moves with it.
#pragma once

#include <cstdint>
#include <vector>

#include "api/cellattr.h"
#include "emulbase/cellstore.h"

namespace ql::termhp {

// Cell flags: the enhancement index (bits 0-3 from the letter, bit 4
// security), a line-drawing character, an enhancement that starts here,
// an unprotected field's start and end, and protection (format mode).
inline constexpr uint32_t kEnhancementBits = 0x1F;
inline constexpr uint32_t kFlagLineDrawing = 0x20;
inline constexpr uint32_t kFlagEnhancementStart = 0x40;
inline constexpr uint32_t kFlagFieldStart = 0x80;
inline constexpr uint32_t kFlagFieldEnd = 0x100;
inline constexpr uint32_t kFlagProtected = 0x200;
inline constexpr uint32_t kFlagBits = 0xFFFF;
inline constexpr int32_t kFieldEnhancementShift = 16;

class DisplayMemory {
 public:
  static constexpr int32_t kLines = 256;
  static constexpr int32_t kWidestColumns = 132;

  // Room for every line at the widest width, each cell never written, the
  // lines `columns` wide; false, and nothing kept, when the memory cannot
  // be had.
  bool Allocate(int32_t columns);
  void Free();
  bool Allocated() const { return cells_.Allocated(); }
  // The lines made `columns` wide, as much of each line's cells kept as
  // fits; false, the width kept, when the memory cannot be had.
  bool ChangeWidth(int32_t columns);

  // Every cell never written again, every line without its typed column.
  void ClearAll();

  int32_t Columns() const { return columns_; }
  int32_t Lines() const { return kLines; }
  int32_t CellIndex(int32_t line, int32_t column) const { return line * columns_ + column; }
  const CellStore& Cells() const { return cells_; }

 private:
  CellStore cells_;
  std::vector<uint8_t> startColumns_;
  int32_t columns_ = 0;
};

}  // namespace ql::termhp
