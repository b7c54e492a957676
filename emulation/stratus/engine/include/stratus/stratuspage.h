// One display page of the Stratus terminal: its cursor, scrolling region
// and rows narrowed by protection, its protect maps and attribute markers,
// and the mode word its modes live in.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "stratus/stratusmarkers.h"

namespace ql::stratus {

inline constexpr int32_t kPageCount = 4;
inline constexpr int32_t kMaxRows = 43;
inline constexpr int32_t kMaxColumns = 132;
inline constexpr int32_t kMaxCells = kMaxRows * kMaxColumns;

// Communication modes, and the argument of SetCommMode that restores the
// saved duplex mode.
enum : int32_t {
  kCommLocalEscape = 0,
  kCommLocal = 1,
  kCommBlock = 2,
  kCommHalfDuplex = 3,
  kCommFullDuplex = 4,
  kCommRestore = 5,
};

// Load states: where host text goes.
enum : int32_t {
  kLoadNormal = 0,
  kLoadMonitor = 1,
  kLoadLine = 2,
  kLoadCountedText = 3,
  kLoadLabel = 4,
};

// The page's modes.
struct ModeWord {
  int32_t loadState = kLoadNormal;
  int32_t commMode = kCommFullDuplex;
  // The duplex mode local and block mode return to: 3 or 4.
  int32_t savedDuplex = kCommFullDuplex;
  int32_t transmissionState = 0;
  int32_t transmissionKind = 1;
  bool bracketOpen = false;
  // 0 off, 1 to 4 the print modes.
  int32_t printMode = 0;
  bool keyboardLocked = false;
  bool overwriteAfterMove = false;
};

// What a transmission sends and where it stands.
struct TransmissionFields {
  // 1 the host, 2 the printer.
  int32_t target = 1;
  int32_t row = 0;
  int32_t column = 0;
  int32_t remaining = 0;
};

// The positions of a page are row x columns + column of the screen's size.
struct StratusPage {
  int32_t cursorRow = 0;
  int32_t cursorColumn = 0;
  // The cursor row counted without the protected rows above it.
  int32_t logicalCursorRow = 0;
  // The scrolling region as the host last set it.
  int32_t scrollTop = 0;
  int32_t scrollBottom = 0;
  // The first and last rows not protected.
  int32_t firstUnprotectedRow = 0;
  int32_t lastUnprotectedRow = 0;
  // The text region: the scrolling region without its protected edges.
  int32_t effectiveTop = 0;
  int32_t effectiveBottom = 0;
  // Once any row was protected.
  bool rowsProtected = false;
  // False only while no cell of the map is protected: whoever writes a 1
  // into it sets this, so that unprotecting cells then has nothing to do.
  bool cellsProtected = false;
  // What every piece of host text reads lies together before the maps.
  ModeWord mode;
  MarkerList markers;
  TransmissionFields transmission;
  std::array<uint8_t, kMaxRows> rowProtect{};
  // By position: 1 for a protected cell.
  std::array<uint8_t, kMaxCells> cellProtect{};

  // Takes another page's record, its own marker list kept.
  void CopyFrom(const StratusPage& other) {
    MarkerList own = std::move(markers);
    *this = other;
    markers = std::move(own);
  }
  bool RowProtected(int32_t row) const { return row >= 0 && row < kMaxRows && rowProtect[static_cast<size_t>(row)]; }
  bool CellProtected(int32_t position) const {
    return position >= 0 && position < kMaxCells && cellProtect[static_cast<size_t>(position)];
  }
};

}  // namespace ql::stratus
