// The Wyse page memory: up to four pages of 52 rows by 132 columns, each
// cell a character and its cell code; the kernel attribute a cell is shown
// with is worked out from its code when a row is drawn. The current page's
// codes are read by cell of the page.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "api/cellattr.h"
#include "api/cellfill.h"

namespace ql::wyse {
// Cell code bits: the visual attribute (bits 0-6), protection, the start of
// an attribute, a drawn line.
inline constexpr uint32_t kCodeInvisible = 0x01;
inline constexpr uint32_t kCodeBlink = 0x02;
inline constexpr uint32_t kCodeReverse = 0x04;
inline constexpr uint32_t kCodeDim = 0x08;
inline constexpr uint32_t kCodeUnderline = 0x10;
inline constexpr uint32_t kCodeLeftHalf = 0x20;
inline constexpr uint32_t kCodeRightHalf = 0x40;
inline constexpr uint32_t kCodeVisual = 0x7F;
inline constexpr uint32_t kCodeProtected = 0x80;
inline constexpr uint32_t kCodeAttributeStart = 0x100;
inline constexpr uint32_t kCodeDrawnLine = 0x200;

// The kernel attribute flags of each visual attribute, shared by every
// session of the module.
inline constexpr std::array<uint32_t, 128> kAttributeMap = [] {
  constexpr std::pair<uint32_t, uint32_t> kBits[] = {
      {kCodeInvisible, kCellHidden}, {kCodeBlink, kCellBlink},         {kCodeReverse, kCellReverse},
      {kCodeDim, kCellDim},          {kCodeUnderline, kCellUnderline}, {kCodeLeftHalf, kCellDoubleWidth},
      {kCodeRightHalf, kCellContinuation},
  };
  std::array<uint32_t, 128> flags{};
  for (uint32_t visual = 0; visual < flags.size(); ++visual)
    for (const auto& [code, flag] : kBits)
      if (visual & code) flags[visual] |= flag;
  return flags;
}();

// The kernel attribute a cell of the code is shown with.
constexpr CellAttr ShownAttribute(uint32_t code) { return CellAttr{kAttributeMap[code & kCodeVisual], 0, 15}; }

class PageMemory {
 public:
  static constexpr int32_t kPageRows = 52;
  static constexpr int32_t kPageColumns = 132;
  static constexpr int32_t kPageCells = kPageRows * kPageColumns;
  // Cells of a page that layouts use: 51 lines of 132 columns.
  static constexpr int32_t kUsedPageCells = 51 * kPageColumns;

  // The arrays for `pages` pages, every cell blank; false, keeping nothing,
  // when they cannot be had.
  bool Allocate(int32_t pages);
  // New character and code arrays for the same pages with every line
  // copied from the old stride to the new one (as much of it as fits, the
  // rest blank); false, the old arrays kept, when they cannot be had.
  bool Restride(int32_t oldColumns, int32_t newColumns, char16_t blank);
  void Free();
  int32_t PageCount() const { return pages_; }
  bool Allocated() const { return pages_ > 0; }
  int32_t UsedCells() const { return pages_ * kUsedPageCells; }

  // Every used cell blank.
  void Clear(char16_t blank) { Blank(0, UsedCells(), blank); }
  // `count` cells of the pool from `first` blank: code 0, shown with the
  // attribute of no flag and no colour until written.
  void Blank(int32_t first, int32_t count, char16_t blank);

  char16_t Char(int32_t cell) const { return characters_[static_cast<size_t>(cell)]; }
  const char16_t* Chars(int32_t cell) const { return &characters_[static_cast<size_t>(cell)]; }
  // The kernel attributes of `count` cells of the pool from `cell` on.
  void Attrs(int32_t cell, int32_t count, CellAttr* to) const;
  // Page codes of every page, by cell of the pool.
  uint32_t PageCode(int32_t cell) const { return codes_[static_cast<size_t>(cell)] & ~kBlanked; }
  // Codes of the current page, counted from the page's first cell.
  uint32_t Code(int32_t cellInPage) const { return PageCode(currentStart_ + cellInPage); }
  // The code of a cell of the page that starts at `pageStart`; the cell is
  // shown as the code says.
  void SetCode(int32_t pageStart, int32_t cellInPage, uint32_t code) {
    codes_[static_cast<size_t>(pageStart + cellInPage)] = code & ~kBlanked;
  }
  // A cell of the page that starts at `pageStart` takes a character and
  // its code.
  void Put(int32_t pageStart, int32_t cellInPage, char16_t character, uint32_t code) {
    characters_[static_cast<size_t>(pageStart + cellInPage)] = character;
    SetCode(pageStart, cellInPage, code);
  }
  // `count` cells of the page from `first` on take one character and code.
  void Fill(int32_t pageStart, int32_t first, int32_t count, char16_t character, uint32_t code);
  // `count` cells from `first` take the characters and one code with the
  // old code's bits under `keepMask`.
  void WriteRun(int32_t pageStart, int32_t first, const char16_t* characters, int32_t count, uint32_t code,
                uint32_t keepMask) {
    if (count <= 0) return;
    const auto at = static_cast<size_t>(pageStart + first);
    // A word of text, the common run, without the call of a block copy.
    if (count <= 32)
      CopyShortChars(&characters_[at], characters, static_cast<size_t>(count));
    else
      std::copy_n(characters, count, &characters_[at]);
    uint32_t* codes = &codes_[at];
    const uint32_t kept = keepMask & ~kBlanked;
    for (int32_t k = 0; k < count; ++k) codes[k] = code | (codes[k] & kept);
  }
  // `count` cells of the page from cell `from` to cell `to`, characters
  // and codes together; the ranges may overlap.
  void Move(int32_t pageStart, int32_t from, int32_t to, int32_t count);
  void Copy(int32_t pageStart, int32_t from, int32_t to) {
    const auto source = static_cast<size_t>(pageStart + from);
    const auto target = static_cast<size_t>(pageStart + to);
    characters_[target] = characters_[source];
    codes_[target] = codes_[source];
  }
  // The current page starts at cell `start` of the pool (within it): Code
  // counts from there.
  void SetCurrentPageStart(int32_t start);

 private:
  // Kept beside the code of a cell blanked by Blank and not written since,
  // which is shown with CellAttr{}; no reader of the codes sees it.
  static constexpr uint32_t kBlanked = 0x8000;
  static_assert((kCodeVisual | kCodeProtected | kCodeAttributeStart | kCodeDrawnLine) < kBlanked);

  // `cells` blank cells into the arrays; false, both empty, when the
  // memory cannot be had.
  static bool NewArrays(size_t cells, char16_t blank, std::vector<char16_t>& characters,
                        std::vector<uint32_t>& codes);

  int32_t pages_ = 0;
  std::vector<char16_t> characters_;
  std::vector<uint32_t> codes_;
  int32_t currentStart_ = 0;
};

}  // namespace ql::wyse
