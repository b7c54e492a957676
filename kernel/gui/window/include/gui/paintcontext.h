// What one paint pass of the terminal window works with: the contexts it
// draws into and copies to, the rectangle of cells it paints, the cell and
// the run of alike cells being drawn with their attributes, and the
// characters of the row segment after glyph substitution with their font
// slots. The window keeps one and reuses it for every paint; the image
// pointer and the painted rectangle live in its PaintState.
#pragma once

#include <array>
#include <cstdint>

#include "api/cellattr.h"
#include "gui/celltables.h"
#include "platform/gdi.h"

namespace ql {

// Visual flags of a resolved attribute that the painter acts on.
inline constexpr uint32_t kVisualBlink = 0x1;
inline constexpr uint32_t kVisualUnderline = 0x2;
inline constexpr uint32_t kVisualReverse = 0x10;
inline constexpr uint32_t kVisualOverline = 0x20;
inline constexpr uint32_t kVisualStrikeOut = 0x40;
inline constexpr uint32_t kVisualSeparators = 0x3F00;
inline constexpr uint32_t kVisualCellFrame = 0x4000;
inline constexpr uint32_t kVisualBox = 0x8000;
// The flags that have decorations drawn over the text.
inline constexpr uint32_t kVisualDecorations = 0xFF62;

struct PaintContext {
  // The characters of one segment: a row's columns up to the cell tables'.
  static constexpr int32_t kMaxSegment = kCellTableSize;

  // The back buffer's context (during direct drawing the window's), and
  // the window's context being painted.
  HDC memoryDc = nullptr;
  HDC targetDc = nullptr;
  // The cell rectangle to paint: display rows (negative rows are history
  // lines) and columns.
  int32_t topRow = 0;
  int32_t bottomRow = 0;
  int32_t leftCol = 0;
  int32_t rightCol = 0;
  // The cell being drawn (on a double-width row a column of its
  // characters) and the window pixel of the run's top-left corner.
  int32_t row = 0;
  int32_t col = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t rowStartX = 0;
  // The height of the window row the segment is drawn in.
  int32_t rowHeight = 0;
  int32_t cellsLeft = 0;
  // The run's first cell: its font slot, the row's line attribute, its
  // cell flags and colour bytes.
  uint8_t runFontSlot = 0;
  uint8_t lineAttrs = 0;
  uint32_t cellFlags = 0;
  uint8_t colours[2] = {};
  bool selected = false;
  bool cursorHere = false;
  // The cursor is on a double-width character: its rectangle covers both
  // halves.
  bool cursorOnWide = false;
  // The run is drawn a second time, clipped to the cursor.
  bool drawingCursor = false;
  bool transparent = false;
  bool blinkHidden = false;
  uint32_t fieldAttr = 1;
  int32_t runLength = 0;
  int32_t runWidth = 0;
  // The run's characters as stored, after substitution, and their slots.
  const char16_t* stored = nullptr;
  char16_t* text = nullptr;
  uint8_t* slots = nullptr;
  // The attributes of the segment's row from its first column.
  const CellAttr* rowAttrs = nullptr;
  int32_t runStartCol = 0;
  int32_t columnCount = 0;
  // The font selected in the memory context before the painter's first.
  HGDIOBJ savedFont = nullptr;
  std::array<char16_t, kMaxSegment + 1> textBuffer{};
  std::array<uint8_t, kMaxSegment + 1> slotBuffer{};
  // The pixels each drawn character of the run advances.
  std::array<INT, kMaxSegment + 1> advances{};
};

// The sum of `count` entries of a column or row table from `first` on;
// entries outside the table count as `outside`.
int32_t SumColumnWidths(const std::array<int32_t, kCellTableSize>& table, int32_t first, int32_t count,
                        int32_t outside);

}  // namespace ql
