// The sixteen colours of a colour scheme, indexes 0 to 15, each a COLORREF
// (red in the low byte). A scheme stores them as the key "Palette0" of its
// section in a colour file: sixteen hexadecimal numbers, each followed by a
// blank. Colours read from a file carry the palette-relative flag, which
// drawing ignores.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/win32types.h"

namespace ql {

// Added to every colour read from a colour file.
inline constexpr COLORREF kPaletteRelative = 0x02000000;

class ColourPalette {
 public:
  static constexpr int kColours = 16;
  // The characters of "Palette0" that are read.
  static constexpr uint32_t kReadUnits = 511;

  // The default colours.
  ColourPalette();

  // Black, blue, green, cyan, red, magenta, brown, light grey, then dark
  // grey and the bright colours.
  void SetDefault();
  void CopyFrom(const ColourPalette& other) { colours_ = other.colours_; }
  // Black for an index outside 0 to 15.
  COLORREF GetColour(uint32_t index) const { return index < kColours ? colours_[index] : 0; }
  // An index outside 0 to 15 is ignored.
  void SetColour(uint32_t index, COLORREF colour) {
    if (index < kColours) colours_[index] = colour;
  }

  // Loads "Palette0" of the section of the file, a store of the kind given.
  // A missing file or key, or a value whose first number does not read,
  // leaves the palette as it was; a value that runs short gives the further
  // entries the last number read.
  void Read(std::u16string_view file, std::u16string_view section, int32_t storeKind);
  // Stores the palette as "Palette0" of the section.
  void Write(std::u16string_view file, std::u16string_view section, int32_t storeKind) const;

  bool operator==(const ColourPalette&) const = default;

 private:
  std::array<COLORREF, kColours> colours_{};
};

}  // namespace ql
