// A module's own copy of screen cells, for terminals whose memory holds
// more than the kernel's screen shows (pages, partitions) or whose cells
// carry what the display does not: each cell a character, the CellAttr it
// is shown with and a 32-bit code whose bits the module defines
// (protection, attribute starts, its own visual attribute). Cells are
// counted from 0 in the module's order; the module keeps the geometry.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "api/cellattr.h"

namespace ql {

class CellStore {
 public:
  // Room for `cells` blank cells with attribute and code 0; false, and
  // nothing kept, when the memory cannot be had.
  bool Allocate(size_t cells, char16_t blank = u' ');
  void Free();
  size_t Size() const { return characters_.size(); }
  bool Allocated() const { return !characters_.empty(); }

  // `count` cells from `first` blank with attribute and code 0.
  void Clear(int32_t first, int32_t count, char16_t blank);

  char16_t Char(int32_t cell) const { return characters_[static_cast<size_t>(cell)]; }
  const char16_t* Chars(int32_t cell) const { return &characters_[static_cast<size_t>(cell)]; }
  const CellAttr& Attr(int32_t cell) const { return attributes_[static_cast<size_t>(cell)]; }
  const CellAttr* Attrs(int32_t cell) const { return &attributes_[static_cast<size_t>(cell)]; }
  uint32_t Code(int32_t cell) const { return codes_[static_cast<size_t>(cell)]; }
  const uint32_t* Codes(int32_t cell) const { return &codes_[static_cast<size_t>(cell)]; }

  void Put(int32_t cell, char16_t character, const CellAttr& attribute, uint32_t code) {
    SetCell(cell, character, attribute);
    SetCode(cell, code);
  }
  // The character and attribute, the code kept.
  void SetCell(int32_t cell, char16_t character, const CellAttr& attribute) {
    characters_[static_cast<size_t>(cell)] = character;
    attributes_[static_cast<size_t>(cell)] = attribute;
  }
  void SetCode(int32_t cell, uint32_t code) { codes_[static_cast<size_t>(cell)] = code; }
  // The character alone, the attribute and code kept.
  void SetChar(int32_t cell, char16_t character) { characters_[static_cast<size_t>(cell)] = character; }
  // `count` characters from `first` on, their attributes and codes kept.
  void SetChars(int32_t first, const char16_t* characters, int32_t count) {
    std::copy_n(characters, count, characters_.begin() + first);
  }
  // The attribute and code, the character kept.
  void SetAttrCode(int32_t cell, const CellAttr& attribute, uint32_t code) {
    attributes_[static_cast<size_t>(cell)] = attribute;
    codes_[static_cast<size_t>(cell)] = code;
  }
  // `count` cells from `first` take one character, attribute and code.
  void Fill(int32_t first, int32_t count, char16_t character, const CellAttr& attribute, uint32_t code);
  // `count` cells from `first` take the characters, one attribute, and the
  // code with their old code's bits under `keepMask`.
  void WriteRun(int32_t first, const char16_t* characters, int32_t count, const CellAttr& attribute, uint32_t code,
                uint32_t keepMask);
  // `count` cells from `first` take one attribute, and the code with their
  // old code's bits under `keepMask`; their characters kept.
  void MarkRun(int32_t first, int32_t count, const CellAttr& attribute, uint32_t code, uint32_t keepMask);
  // `count` cells from cell `from` to cell `to`, characters, attributes and
  // codes together; the ranges may overlap.
  void Move(int32_t from, int32_t to, int32_t count);
  // One cell's character, attribute and code onto another.
  void Copy(int32_t from, int32_t to) {
    Put(to, Char(from), Attr(from), Code(from));
  }

  // A width change: within each block of `blockCells` cells, every row of
  // `oldColumns` cells becomes a row of `newColumns` (as much of it as
  // fits, the rest blank), as many rows as fit the block at both widths;
  // false, the cells kept, when the memory for the new rows cannot be had.
  bool Restride(int32_t oldColumns, int32_t newColumns, int32_t blockCells, char16_t blank);

 private:
  std::vector<char16_t> characters_;
  std::vector<CellAttr> attributes_;
  std::vector<uint32_t> codes_;
};

}  // namespace ql
