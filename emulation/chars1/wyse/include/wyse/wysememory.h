// The Wyse page memory: up to four pages of 52 rows by 132 columns in one
// store of cells, each a character, the kernel attribute it is shown with
// and its cell code; the current page's codes are read by cell of the page.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "api/cellattr.h"
#include "emulbase/cellstore.h"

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

class PageMemory {
 public:
  static constexpr int32_t kPageRows = 52;
  static constexpr int32_t kPageColumns = 132;
  static constexpr int32_t kPageCells = kPageRows * kPageColumns;
  // Cells of a page that layouts use: 51 lines of 132 columns.
  static constexpr int32_t kUsedPageCells = 51 * kPageColumns;

  // The arrays for `pages` pages; false, keeping nothing, when they cannot
  // be had.
  bool Allocate(int32_t pages);
  // New character, attribute and page-code arrays for the same pages with
  // every line copied from the old stride to the new one (as much of it as
  // fits); false, the old arrays kept, when they cannot be had.
  bool Restride(int32_t oldColumns, int32_t newColumns, char16_t blank);
  void Free();
  int32_t PageCount() const { return pages_; }
  bool Allocated() const { return pages_ > 0; }
  int32_t UsedCells() const { return pages_ * kUsedPageCells; }

  // Every used cell blank with attribute and code 0.
  void Clear(char16_t blank);

  char16_t Char(int32_t cell) const { return cells_.Char(cell); }
  const char16_t* Chars(int32_t cell) const { return cells_.Chars(cell); }
  const CellAttr& Attr(int32_t cell) const { return cells_.Attr(cell); }
  const CellAttr* Attrs(int32_t cell) const { return cells_.Attrs(cell); }
  void SetCell(int32_t cell, char16_t character, const CellAttr& attribute) {
    cells_.SetCell(cell, character, attribute);
  }
  // Page codes of every page, by cell of the pool.
  uint32_t PageCode(int32_t cell) const { return cells_.Code(cell); }
  // Codes of the current page, counted from the page's first cell.
  uint32_t Code(int32_t cellInPage) const { return cells_.Code(currentStart_ + cellInPage); }
  // The code of a cell of the page that starts at `pageStart`.
  void SetCode(int32_t pageStart, int32_t cellInPage, uint32_t code) { cells_.SetCode(pageStart + cellInPage, code); }
  // A cell of the current page (counted from its first cell `pageStart`)
  // takes a character, its attribute and its code.
  void Put(int32_t pageStart, int32_t cellInPage, char16_t character, const CellAttr& attribute, uint32_t code) {
    cells_.SetCell(pageStart + cellInPage, character, attribute);
    SetCode(pageStart, cellInPage, code);
  }
  // `count` cells of the current page from `first` on take one character,
  // attribute and code.
  void Fill(int32_t pageStart, int32_t first, int32_t count, char16_t character, const CellAttr& attribute,
            uint32_t code) {
    cells_.Fill(pageStart + first, count, character, attribute, code);
  }
  // `count` cells from `first` take the characters, one attribute and one
  // code with the old code's bits under `keepMask`.
  void WriteRun(int32_t pageStart, int32_t first, const char16_t* characters, int32_t count,
                const CellAttr& attribute, uint32_t code, uint32_t keepMask) {
    cells_.WriteRun(pageStart + first, characters, count, attribute, code, keepMask);
  }
  // `count` cells of the current page from cell `from` to cell `to`,
  // characters, attributes and codes together; the ranges may overlap.
  void Move(int32_t pageStart, int32_t from, int32_t to, int32_t count) {
    cells_.Move(pageStart + from, pageStart + to, count);
  }
  void Copy(int32_t pageStart, int32_t from, int32_t to) {
    cells_.Copy(pageStart + from, pageStart + to);
  }
  // The current page starts at cell `start` of the pool (within it): Code
  // counts from there.
  void SetCurrentPageStart(int32_t start);

 private:
  int32_t pages_ = 0;
  // Every page's cells, their codes the page codes.
  CellStore cells_;
  int32_t currentStart_ = 0;
};

}  // namespace ql::wyse
