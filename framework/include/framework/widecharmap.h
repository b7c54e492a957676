// Character maps: tables that turn one 16-bit code into another, kept in
// character-map files ("*.cmp", INI text) under sections of their own. The
// emulations map host codes with them; the GUI session converts the text it
// puts on the clipboard or sends to the printer.
//
// A map covers the codes first to first + size - 1; a code outside maps to
// itself. In a file, each key is a code in hexadecimal and its value lists
// the images of that code and the following ones, in hexadecimal, separated
// by blanks or commas. A file is used only when its "Version"/"Major" is 2.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ql {

class TWideCharMap {
 public:
  // Empty, first code 0, range not fixed, cleared before each load.
  TWideCharMap() = default;
  virtual ~TWideCharMap() = default;
  TWideCharMap(const TWideCharMap&) = default;
  TWideCharMap& operator=(const TWideCharMap&) = default;

  // Back to the state of a new map.
  void Init();
  // Empties the table; the flags stay. TEmCharMap goes back to its defaults.
  virtual void Clear();
  // True when the code lies outside the map or maps to itself.
  bool IsUnchanged(uint16_t code) const;
  uint16_t Map(uint16_t code) const;
  // Replaces each value by its image, in place.
  void Translate(uint16_t* values, size_t count) const;
  void Translate(char16_t* values, size_t count) const;
  // A translated copy of the text.
  std::u16string TranslateString(std::u16string_view text) const;

  // Widens the table to cover the codes first to first + count - 1 (new
  // entries map to themselves); it never shrinks. Codes beyond 0xFFFF are
  // not covered.
  void SetRange(uint32_t first, uint32_t count);
  void SetValue(uint16_t code, uint16_t value);
  void SetValues(std::span<const uint16_t> values, uint32_t first);
  void Assign(const TWideCharMap& other);
  // The other map's entries, at their codes plus the offset.
  void Merge(const TWideCharMap& other, int32_t offset);

  // TE_OK, or TE_WRONGVER when the file's version is not 2 (Load then only
  // clears).
  int32_t Load(const char16_t* file, const char16_t* section);
  int32_t Save(const char16_t* file, const char16_t* section) const;

  uint16_t First() const { return first_; }
  size_t Size() const { return table_.size(); }
  std::span<const uint16_t> Table() const { return table_; }
  bool FixedRange() const { return fixedRange_; }
  void SetFixedRange(bool fixed) { fixedRange_ = fixed; }
  bool ClearOnLoad() const { return clearOnLoad_; }
  void SetClearOnLoad(bool clear) { clearOnLoad_ = clear; }

 private:
  std::vector<uint16_t> table_;
  uint16_t first_ = 0;
  bool fixedRange_ = false;
  bool clearOnLoad_ = true;
};

}  // namespace ql
