/*
 * Builds a field from a definition or a flag word and answers questions about the cells it covers.
 * Both constructors start it as a single cell, its end equal to its start, so the end has to be
 * set later for a longer field. The position tests go by start and end, while HasData and IsFull
 * go by length through FieldCells, so the two have to be kept in step.
 */
#include "blockstore/field.h"

#include <algorithm>

namespace ql::block {

BlockField::BlockField(int32_t page, int32_t row, int32_t column, int32_t length, const FieldDefinition& definition)
    : page(page),
      startRow(row),
      startColumn(column),
      endRow(row),
      endColumn(column),
      length(length),
      attribute(definition.attribute),
      type(definition.type),
      modified(definition.modified),
      isProtected(definition.isProtected),
      reserved1(definition.reserved1),
      tabStop(definition.tabStop),
      reserved2(definition.reserved2),
      implicit(definition.implicit),
      reserved3(definition.reserved3) {}

// Most fields a host defines carry the protection alone: their properties
// keep their defaults (all off), which go in as a few wide stores, and only
// a flag word with property bits sets them one by one.
BlockField::BlockField(int32_t page, int32_t row, int32_t column, const CellAttr& attribute, bool modified,
                       uint16_t flagWord)
    : page(page),
      startRow(row),
      startColumn(column),
      endRow(row),
      endColumn(column),
      length(0),
      attribute(attribute),
      modified(modified),
      isProtected(flagWord & kFieldWordProtected) {
  if (flagWord & kFieldWordProperties) TakeProperties(flagWord);
}

// Sets or clears each listed property by its bit. The protected bit is left out, as the
// constructor has taken it already.
void BlockField::TakeProperties(uint16_t flagWord) {
  d = flagWord & kFieldWordD;
  n = flagWord & kFieldWordN;
  a = flagWord & kFieldWordA;
  mustEnter = flagWord & kFieldWordMustEnter;
  mustFill = flagWord & kFieldWordMustFill;
  rightJustify = flagWord & kFieldWordRightJustify;
  sentProtected = flagWord & kFieldWordSentProtected;
  sentWhenModified = flagWord & kFieldWordSentWhenModified;
  o = flagWord & kFieldWordO;
  reserved1 = flagWord & kFieldWordReserved1;
  tabStop = flagWord & kFieldWordTabStop;
  reserved2 = flagWord & kFieldWordReserved2;
  implicit = flagWord & kFieldWordImplicit;
  reserved3 = flagWord & kFieldWordReserved3;
}

// Both ends count as inside, so a field fresh from its constructor contains its start cell.
bool BlockField::Contains(int32_t onPage, int32_t row, int32_t column) const {
  const CellPosition at{row, column};
  return page == onPage && Start() <= at && at <= End();
}

bool BlockField::Within(int32_t row, int32_t column, int32_t lastRow, int32_t lastColumn) const {
  return Start() >= CellPosition{row, column} && End() <= CellPosition{lastRow, lastColumn};
}

// An attribute cell in the last column puts the data at the start of the next row: with width 80,
// column 79 of row 3 gives row 4, column 0.
CellPosition BlockField::DataStart(int32_t width, bool skipAttributeCell) const {
  if (!skipAttributeCell) return Start();
  if (startColumn + 1 >= width) return {startRow + 1, 0};
  return {startRow, startColumn + 1};
}

namespace {

// The field's characters in a memory of `columns` columns, as far as they
// lie in it.
std::span<const char16_t> FieldCells(const BlockField& field, std::span<const char16_t> characters, int32_t columns) {
  const int64_t first = int64_t{field.startRow} * columns + field.startColumn;
  if (field.length <= 0 || first < 0 || first >= static_cast<int64_t>(characters.size())) return {};
  // A field running past the memory is cut: length 10 from cell 1915 of 1920 gives 5 cells.
  const int64_t count = std::min<int64_t>(field.length, static_cast<int64_t>(characters.size()) - first);
  return characters.subspan(static_cast<size_t>(first), static_cast<size_t>(count));
}

}  // namespace

// Anything but a space counts, a null character too; a field of length 0 has no data.
bool BlockField::HasData(std::span<const char16_t> characters, int32_t columns) const {
  const std::span<const char16_t> cells = FieldCells(*this, characters, columns);
  return std::any_of(cells.begin(), cells.end(), [](char16_t c) { return c != u' '; });
}

bool BlockField::IsFull(std::span<const char16_t> characters, int32_t columns) const {
  const std::span<const char16_t> cells = FieldCells(*this, characters, columns);
  // none_of is true for an empty range, so a field without cells has to be ruled out first.
  return !cells.empty() && std::none_of(cells.begin(), cells.end(), [](char16_t c) { return c == u' '; });
}

}  // namespace ql::block
