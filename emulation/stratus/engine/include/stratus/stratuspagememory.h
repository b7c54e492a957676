// The page memory the four pages share: 96 lines of 132 cells, each a
// character and the attribute it is shown with, laid out as 4 pages of 24
// lines, 2 of 48 or 1 of 96. Each page has a window origin, the line its
// screen row 0 shows; a page of more lines than the screen has rows
// scrolls through its lines before any is lost.
#pragma once

#include <cstdint>

#include "api/cellattr.h"
#include "emulbase/cellstore.h"

namespace ql::stratus {

class PageMemory {
 public:
  static constexpr int32_t kLines = 96;
  static constexpr int32_t kColumns = 132;

  // The pool, blank; false, nothing kept, when it cannot be had.
  bool Allocate();
  void Free() { cells_.Free(); }
  bool Allocated() const { return cells_.Allocated(); }

  // 48 lines a page gives 2 pages, 96 one, any other 4 of 24; every origin
  // 0.
  void SetLayout(int32_t linesPerPage);
  int32_t PageLines() const { return pageLines_; }
  int32_t Pages() const { return kLines / pageLines_; }
  int32_t Origin(int32_t page) const { return origins_[Index(page)]; }
  void SetOrigin(int32_t page, int32_t origin) { origins_[Index(page)] = origin; }

  // Whether the page's line exists.
  bool HasLine(int32_t line) const { return line >= 0 && line < pageLines_; }
  // A line of the page: its characters and attributes, `count` cells (at
  // most kColumns); out of the page nothing is read or written.
  void ReadLine(int32_t page, int32_t line, char16_t* characters, CellAttr* attributes, int32_t count) const;
  void WriteLine(int32_t page, int32_t line, const char16_t* characters, const CellAttr* attributes, int32_t count);
  void Put(int32_t page, int32_t line, int32_t column, char16_t character, const CellAttr& attribute);
  char16_t Char(int32_t page, int32_t line, int32_t column) const;

  // Every line of the page blank in the normal attribute.
  void ClearPage(int32_t page);
  // The page's lines move up one (its first is lost, its last blank) or
  // down one (its last is lost, its first blank).
  void ShiftPageUp(int32_t page);
  void ShiftPageDown(int32_t page);

 private:
  static size_t Index(int32_t page) { return static_cast<size_t>(page & 3); }
  // The pool's first cell of the page's line; a page beyond the layout's
  // count starts at the pool's start.
  int32_t Cell(int32_t page, int32_t line, int32_t column) const;

  CellStore cells_;
  int32_t pageLines_ = 24;
  int32_t origins_[4] = {};
};

}  // namespace ql::stratus
