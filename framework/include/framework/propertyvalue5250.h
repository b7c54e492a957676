// The 5250 colour map of property sets: how each 5250 display attribute
// (0x20 to 0x3F) is shown on a monochrome and on a colour display, with its
// one-line text form.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/propertyvaluebase.h"
#include "framework/textreader.h"

namespace ql {

// Attribute and feature flag bits.
inline constexpr int32_t k5250Blink = 0x0001;
inline constexpr int32_t k5250Underscore = 0x0002;
inline constexpr int32_t k5250HighIntensity = 0x0004;
inline constexpr int32_t k5250Reverse = 0x0010;
inline constexpr int32_t k5250Nondisplay = 0x0080;
inline constexpr int32_t k5250ColumnSeparator = 0x2000;

// One display attribute. The defaults are the constructor's values; mono,
// feat, fore and back are edited, persisted and written in the text form.
struct T5250ColourMapEntry {
  uint8_t attribute;
  const char16_t* monoName;
  const char16_t* colourName;
  int32_t defaultMono;
  int32_t mono;
  int32_t defaultFeat;
  uint8_t defaultFore;
  uint8_t defaultBack;
  int32_t feat;
  // Colours: 0 black, 1 blue, 2 green, 3 turquoise, 4 red, 5 pink,
  // 6 yellow, 7 white.
  uint8_t fore;
  uint8_t back;
};

class T5250ColourMap : public TPropertyBase {
 public:
  static constexpr size_t kEntries = 32;
  static constexpr uint8_t kFirstAttribute = 0x20;

  // The 32 entries of the attributes 0x20 to 0x3F with their standard
  // appearance.
  T5250ColourMap();

  std::array<T5250ColourMapEntry, kEntries> entries;

  // For each entry: mono, feat, fore and back in decimal, each followed by
  // ";" (128 numbers).
  void WriteText(std::u16string& out) const;
  void WriteText(std::string& out) const;
  // For each entry, four times: a decimal number, then one character
  // skipped; fore and back keep their low 8 bits. Reading stops at the
  // first field without a number, leaving it and the later ones as they
  // were.
  void ReadText(ql::TextReader& in);
};

}  // namespace ql
