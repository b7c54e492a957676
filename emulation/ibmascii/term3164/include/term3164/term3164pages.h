// The IBM 3164's screen model as the module keeps it: page memory, the
// partitions of the layout with their pages, each page's record (cursor,
// buffer address, viewport, fields, write attribute, character sets, row
// sizes), and the fields a page is divided into.
#pragma once

#include <array>
#include <cstdint>

#include "api/cellattr.h"
#include "term3164/term3164charsets.h"

namespace ql::term3164 {

// The cell code (a cell's flag byte): the character-attribute code of
// ESC 4 (the attribute bits, and 0x20 for colour bytes given), the cell's
// own attribute, and a graphic character that reads and prints render as
// a space.
inline constexpr uint32_t kCodeAttributeBits = 0x1F;
inline constexpr uint32_t kCodeColoursGiven = 0x20;
inline constexpr uint32_t kCodeOwnAttribute = 0x40;
inline constexpr uint32_t kCodeGraphic = 0x80;
// Beyond the flag byte, kept by the module alone: the cell holds a field's
// attribute marker (its character is 255, which a translated character
// may be too).
inline constexpr uint32_t kCodeFieldMarker = 0x01000000;

// The character that marks a field attribute's position.
inline constexpr char16_t kFieldMarker = 0xFF;
// The message marker of ESC E.
inline constexpr char16_t kMessageMarkerChar = 0x12;
// What a cell never written shows in transparent mode: the image of this
// control character.
inline constexpr char16_t kTransparentNul = 0x07;

// The attribute byte of a field or of a character attribute.
inline constexpr uint8_t kFaReverse = 0x01;
inline constexpr uint8_t kFaUnderline = 0x02;
inline constexpr uint8_t kFaBlink = 0x04;
inline constexpr uint8_t kFaIntensified = 0x08;
inline constexpr uint8_t kFaNonDisplay = 0x10;
inline constexpr uint8_t kFaBits = 0x1F;

// The flag byte of a field.
inline constexpr uint8_t kFieldExitRule = 0x03;
inline constexpr uint8_t kExitRightJustifySpaces = 1;
inline constexpr uint8_t kExitRightJustifyZeros = 2;
inline constexpr uint8_t kExitMustFill = 3;
inline constexpr uint8_t kFieldColoursGiven = 0x04;
inline constexpr uint8_t kFieldModified = 0x08;
inline constexpr uint8_t kFieldProtected = 0x10;
inline constexpr uint8_t kFieldMustEnter = 0x20;
inline constexpr uint8_t kFieldNumeric = 0x40;
inline constexpr uint8_t kFieldAlwaysSent = 0x80;

// The colour byte of a cleared field: no colour codes.
inline constexpr uint8_t kNoFieldColours = 16;

// A page position, 0-based.
struct PagePosition {
  int32_t row = 0;
  int32_t column = 0;

  bool operator==(const PagePosition&) const = default;
};

struct Field {
  int32_t row = 0;
  int32_t column = 0;
  // Set by a transmission under Lock keep MDT until the MDT lock ends.
  bool mdtKept = false;
  uint8_t attribute = 0;
  uint8_t flags = 0;
  // Bits 3-5 the foreground colour code, bits 0-2 the background's.
  uint8_t colour = kNoFieldColours;
};

// A page's fields in page order: entry 0 the default field from (0, 0), each
// other at the position of its attribute marker.
struct FieldTable {
  static constexpr int32_t kCapacity = 300;

  int32_t count = 1;
  std::array<Field, kCapacity> entries{};

  // Back to the default field alone, cleared.
  void Clear() {
    count = 1;
    entries[0] = Field{};
  }
};

// The row size flags of a page row.
inline constexpr uint8_t kRowDoubleWidth = 0x01;
inline constexpr uint8_t kRowDoubleHeight = 0x02;

// What a page keeps while another page is worked on.
struct PageRecord {
  static constexpr int32_t kMaxRows = 255;
  // The four character-set slots.
  static constexpr int32_t kHostG0 = 0;
  static constexpr int32_t kHostG1 = 1;
  static constexpr int32_t kOperatorG0 = 2;
  static constexpr int32_t kOperatorG1 = 3;

  int32_t firstCell = 0;
  PagePosition cursor;
  PagePosition buffer;
  bool bufferSeparate = false;
  // The page position the window's top left cell shows.
  PagePosition viewport;
  FieldTable fields;
  // The character attribute in force (kCodeOwnAttribute set) and its
  // display attribute.
  uint8_t writeCode = 0;
  CellAttr writeAttr{0, 0, 15};
  std::array<uint8_t, 4> charSets{kAsciiSet, kGraphicsSet, kAsciiSet, kGraphicsSet};
  std::array<uint8_t, kMaxRows> rowSizes{};
};

struct Partition {
  static constexpr int32_t kMaxPages = 4;
  static constexpr int32_t kMaxSize = 255;

  // The window's top left cell on the display.
  PagePosition origin;
  int32_t windowRows = 0;
  int32_t windowColumns = 0;
  int32_t pageRows = 0;
  int32_t pageColumns = 0;
  int32_t pageCount = 1;
  int32_t activePage = 0;
  int32_t displayedPage = 0;
  std::array<PageRecord, kMaxPages> pages{};

  int32_t PageCells() const { return pageRows * pageColumns; }
};

}  // namespace ql::term3164
