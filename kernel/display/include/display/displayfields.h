// The fields of a block-mode screen: each starts at a position, carries a
// field attribute and a visual attribute, and reaches to the start of the
// next field (the last one to the end of the grid). Twenty lists, of which
// one is current; each is ordered by position.
//
// This part holds the lists, the grid, inserting and finding; the module
// messages that move, clear and walk fields build on it.
#pragma once

#include <array>
#include <cstdint>
#include <list>

class TDisplaySessionLink;

struct DisplayField {
  int32_t row;
  int32_t col;
  // row * cols + col of the grid, or -1 while the column does not fit it.
  int32_t pos;
  // Cells from the start to the next field's start, the start included.
  int32_t length;
  uint32_t fldAttr;
  uint32_t visAttr;
};

// Lookup flags: one cell further for a field without bit 0 of its field
// attribute; the position must be the field's start.
inline constexpr uint32_t kFieldFindExtendUnflagged = 0x100;
inline constexpr uint32_t kFieldFindStartOnly = 4;

class DisplayFields {
 public:
  static constexpr int32_t kListCount = 20;

  explicit DisplayFields(TDisplaySessionLink& session);
  DisplayFields(const DisplayFields&) = delete;
  DisplayFields& operator=(const DisplayFields&) = delete;

  // Removes every field of every list, selects list 0, the grid 24 x 80.
  void Reset();
  // Positions follow the new grid: each field keeps its row and column.
  void SetSize(int32_t rows, int32_t cols);
  int32_t Rows() const { return rows_; }
  int32_t Cols() const { return cols_; }
  int32_t CellCount() const { return rows_ * cols_; }
  int32_t CurrentList() const { return currentList_; }

  // The field starting at the position takes the attribute words; else a
  // new field starts there. Null for a position outside the grid.
  DisplayField* InsertField(int32_t row, int32_t col, uint32_t fldAttr, uint32_t visAttr);
  // The first field whose extent holds the position; null when none does.
  DisplayField* FindField(int32_t row, int32_t col, uint32_t flags);
  bool Contains(const DisplayField& field, int32_t row, int32_t col, uint32_t flags) const;
  // The fields of the current list, in order.
  const std::list<DisplayField>& Fields() const { return lists_[currentList_].fields; }

 private:
  struct FieldList {
    std::list<DisplayField> fields;
    std::list<DisplayField>::iterator current;
  };

  FieldList& Current() { return lists_[currentList_]; }
  // Position of a cell of the grid; -1 outside it.
  int32_t PositionOf(int32_t row, int32_t col) const;
  void UpdateLength(std::list<DisplayField>::iterator field);

  TDisplaySessionLink& session_;
  std::array<FieldList, kListCount> lists_;
  int32_t currentList_ = 0;
  int32_t rows_ = 0;
  int32_t cols_ = 0;
};
