// The colour data of a configuration description: the names of the
// emulation's attributes, colours and field types, and its colour schemes,
// which the colour-scheme editor edits.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32types.h"

namespace ql::cfg {

// The sixteen colours of a new palette, in the order of the colour names
// "Black" to "White".
inline constexpr std::array<COLORREF, 16> DefaultPalette = {
    0x000000, 0x7F0000, 0x007F00, 0x7F7F00, 0x00007F, 0x7F007F, 0x007F7F, 0xC0C0C0,
    0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// How one attribute combination or field type is shown.
struct AttributeStyle {
  // The entry has colours of its own; without, it takes Normal's.
  bool overrideColours = false;
  // The second flag a field entry carries, kept as it was read.
  bool secondFlag = false;
  // AttributeFeatures bits.
  uint32_t features = 0;
  // Palette indexes.
  uint32_t foreground = 0;
  uint32_t background = 0;

  // Features in bits 0 to 15, the foreground in 16 to 23, the background
  // in 24 to 31: the form a description carries.
  uint32_t ColourWord() const;
  void SetColourWord(uint32_t word);
};

enum ColourSchemeState : int32_t {
  kSchemeUnchanged = 0,
  kSchemeChanged = 1,
  kSchemeRemoved = 2,
};

struct ColourScheme {
  // Made from a name: unchanged, the default palette, emulation colour i
  // on palette index i, everything else zero or empty.
  explicit ColourScheme(std::u16string name = {});

  std::u16string Name;
  // The scheme the working "(custom)" scheme was derived from.
  std::u16string BaseName;
  int32_t State = kSchemeUnchanged;
  std::array<COLORREF, 16> Palette = DefaultPalette;
  // Emulation colour number to palette index.
  std::array<int32_t, 256> Colours{};
  // Attribute combinations 0 to 255; 0 is Normal.
  std::array<AttributeStyle, 256> Features{};
  // Emulation field types 0 to 15.
  std::array<AttributeStyle, 16> Fields{};
  int32_t BoldMode = 0;
  int32_t DimMode = 0;
  bool UseBgGraphic = false;
  std::u16string GraphicFile;
  int32_t GraphicMode = 0;
};

struct ColourMapDescription {
  // The description held colour schemes or attribute names.
  bool Present = false;
  // Names of the attribute bit positions: 0 names Normal, k the bit
  // 1 << (k - 1).
  std::array<std::u16string, 16> ShortNames;
  std::array<std::u16string, 16> LongNames;
  std::array<std::u16string, 16> ColourNames;
  std::array<std::u16string, 16> FieldNames;
  std::vector<ColourScheme> Schemes;
};

}  // namespace ql::cfg
