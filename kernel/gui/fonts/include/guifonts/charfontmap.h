// Which screen font draws which character: one font index per UTF-16 code
// unit, filled from the sections of the global INI file that "load_order"
// of the section "FontSelect" names, later sections overriding earlier ones.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace ql {

// The screen font indices the map hands out.
inline constexpr uint8_t kBaseFontIndex = 0;
inline constexpr uint8_t kDbcsFontIndex = 6;
inline constexpr uint8_t kSymbolFontIndex = 7;

class TCharFontMap {
 public:
  static constexpr size_t kCodeUnits = 65536;

  // Every code unit on the Unicode/DBCS font.
  TCharFontMap();

  // Every code unit on the Unicode/DBCS font, U+20AC on the base font.
  void Reset();
  // Applies the sections that "load_order" names, in its order: "Base_chars"
  // to font 0, "DBCS_chars" to 6, "QuillonS_chars" to 7 (names in any case);
  // other names are skipped.
  void Load(const std::u16string& iniPath);
  // Applies every key of the section, in the file's order: "range" and two
  // hexadecimal numbers set the range from the first to the second; a list
  // of hexadecimal numbers sets each. Numbers are taken modulo 65536; what
  // does not read is skipped.
  void ApplySection(uint8_t fontIndex, const std::u16string& section, const std::u16string& iniPath);

  void Set(uint8_t fontIndex, char16_t code) { table_[code] = fontIndex; }
  // Nothing when last is before first.
  void SetRange(uint8_t fontIndex, char16_t first, char16_t last);
  void Fill(uint8_t fontIndex) { table_.fill(fontIndex); }

  uint8_t FontIndexOf(char16_t code) const { return table_[code]; }

 private:
  void ApplyLine(uint8_t fontIndex, const std::u16string& line);

  std::array<uint8_t, kCodeUnits> table_{};
};

}  // namespace ql
