// What the kernel's screen callbacks carry besides cell attributes
// (api/cellattr.h): the cursor record of ExpScrGetCursorDtls and
// ExpScrSetCursorDtls with its shapes, the display-properties record of
// ExpScrSetProperties, and the largest screen a session shows.
#pragma once

#include <cstddef>
#include <cstdint>

#include "api/cellattr.h"

inline constexpr int32_t kCursorFullBlock = 1;
inline constexpr int32_t kCursorSmallBlock = 2;
inline constexpr int32_t kCursorHorizontalLine = 3;
inline constexpr int32_t kCursorVerticalLine = 4;

// The cursor record of the emulation modules' cursor callbacks.
#pragma pack(push, 1)
struct CursorDetailsRecord {
  uint8_t visible;
  uint8_t blink;
  int32_t shape;  // of the current mode
  int32_t onRatio;
  int32_t offRatio;
};
#pragma pack(pop)
static_assert(sizeof(CursorDetailsRecord) == 14);

// The display-properties record an emulation hands the terminal window at
// start (ExpScrSetProperties, its address and size): the display mode (not
// 0: cells carry colour numbers of their own) and the features-used word, a
// colour table (DisplayEntryNameRecord) and a feature table
// (DisplayExtraAttributeRecord) that count only when their counts are
// positive, the default attribute and a flag.
#pragma pack(push, 1)
struct DisplayPropertiesRecord {
  int32_t valueA = 0;
  int32_t valueB = 0;
  const void* colourTable = nullptr;
  int32_t colourCount = 0;
  const void* featureTable = nullptr;
  int32_t featureCount = 0;
  CellAttr defaultAttribute{0, 0, 7};
  uint8_t flag = 0;
};
#pragma pack(pop)
static_assert(sizeof(DisplayPropertiesRecord) == 39);
static_assert(offsetof(DisplayPropertiesRecord, featureTable) == 20);
static_assert(offsetof(DisplayPropertiesRecord, defaultAttribute) == 32);

// The colour table of the display-properties record: one record per
// attribute colour entry the emulation uses, with the entry's name (null:
// the entry keeps its name).
#pragma pack(push, 1)
struct DisplayEntryNameRecord {
  uint8_t index;
  uint8_t unused;
  const char16_t* name;
};
#pragma pack(pop)
static_assert(sizeof(DisplayEntryNameRecord) == 10);
static_assert(offsetof(DisplayEntryNameRecord, name) == 2);

// The attribute table of the display-properties record: an attribute bit of
// the emulation's own (the lowest of bits 0 to 15 in the mask) with its code
// and its name.
#pragma pack(push, 1)
struct DisplayExtraAttributeRecord {
  uint32_t mask;
  const char16_t* code;
  const char16_t* name;
};
#pragma pack(pop)
static_assert(sizeof(DisplayExtraAttributeRecord) == 20);
static_assert(offsetof(DisplayExtraAttributeRecord, name) == 12);

namespace ql {

// The largest screen any emulation sets up: 199 rows and a status line,
// 600 columns.
inline constexpr int32_t kMaxScreenRows = 200;
inline constexpr int32_t kMaxScreenCols = 600;

}  // namespace ql
