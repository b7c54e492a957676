// One field of a block-mode screen: where it starts (its attribute cell)
// and, once laid out, where it ends, its video attribute and data type, and
// the properties a host gives it. Fields live in their memory's field list
// (fieldlist.h), which keeps them in position order.
#pragma once

#include <cstdint>
#include <span>

#include "api/cellattr.h"

namespace ql::block {

// What a host, or the store itself, says of a field it defines.
struct FieldDefinition {
  CellAttr attribute = ql::kBlankAttr;
  // The low 3 bits are the data type the field's cells carry.
  int32_t type = 0;
  bool modified = false;
  bool isProtected = false;
  bool reserved1 = false;
  bool tabStop = false;
  bool reserved2 = false;
  // Defined by the store (a page's default fields), not by the host.
  bool implicit = false;
  bool reserved3 = false;
};

// The bits of a flag word that set the protection and the properties of a
// field built from it.
inline constexpr uint16_t kFieldWordProtected = 0x0001;
inline constexpr uint16_t kFieldWordD = 0x0002;
inline constexpr uint16_t kFieldWordN = 0x0004;
inline constexpr uint16_t kFieldWordA = 0x0008;
inline constexpr uint16_t kFieldWordMustEnter = 0x0010;
inline constexpr uint16_t kFieldWordMustFill = 0x0020;
inline constexpr uint16_t kFieldWordRightJustify = 0x0040;
inline constexpr uint16_t kFieldWordSentProtected = 0x0080;
inline constexpr uint16_t kFieldWordSentWhenModified = 0x0100;
inline constexpr uint16_t kFieldWordO = 0x0200;
inline constexpr uint16_t kFieldWordReserved1 = 0x0400;
inline constexpr uint16_t kFieldWordTabStop = 0x0800;
inline constexpr uint16_t kFieldWordReserved2 = 0x1000;
inline constexpr uint16_t kFieldWordImplicit = 0x2000;
inline constexpr uint16_t kFieldWordReserved3 = 0x4000;
// The property bits, kFieldWordD up to kFieldWordReserved3.
inline constexpr uint16_t kFieldWordProperties = 0x7ffe;

// The mode bits of BlockField::Modify: the protection from the flag word's
// bit 0; the attribute flags gained; every property reset and the field
// protected; O from the flag word's bit 9; the attribute flags lost.
inline constexpr int32_t kModifyProtection = 0x01;
inline constexpr int32_t kModifyAddFlags = 0x02;
inline constexpr int32_t kModifyReset = 0x04;
inline constexpr int32_t kModifyO = 0x08;
inline constexpr int32_t kModifyRemoveFlags = 0x10;

// A cell of the memory.
struct CellPosition {
  int32_t row = 0;
  int32_t column = 0;
  bool operator==(const CellPosition&) const = default;
  auto operator<=>(const CellPosition&) const = default;
};

class BlockField {
 public:
  BlockField(int32_t page, int32_t row, int32_t column, int32_t length, const FieldDefinition& definition);
  // Protection and properties from a flag word (the kFieldWord bits), type 0.
  BlockField(int32_t page, int32_t row, int32_t column, const CellAttr& attribute, bool modified, uint16_t flagWord);
  BlockField(const BlockField&) = delete;
  BlockField& operator=(const BlockField&) = delete;

  // The page, row and column of this field come after the other's (the
  // field list's every insertion asks, several times).
  bool Follows(const BlockField& other) const {
    if (page != other.page) return page > other.page;
    if (startRow != other.startRow) return startRow > other.startRow;
    return startColumn > other.startColumn;
  }
  bool SameStart(const BlockField& other) const {
    return page == other.page && startRow == other.startRow && startColumn == other.startColumn;
  }
  // Same page, and the position lies from the start to the end.
  bool Contains(int32_t page, int32_t row, int32_t column) const;
  // The start at or after the first position and the end at or before the
  // last.
  bool Within(int32_t row, int32_t column, int32_t endRow, int32_t endColumn) const;
  // The first data position on rows of the width: the start cell, or with
  // skipAttributeCell the cell after it (column 0 of the next row from the
  // last column).
  CellPosition DataStart(int32_t width, bool skipAttributeCell) const;
  // Whether any, or every, cell of the field from its start cell is not a
  // space, in the characters of a memory of that many columns.
  bool HasData(std::span<const char16_t> characters, int32_t columns) const;
  bool IsFull(std::span<const char16_t> characters, int32_t columns) const;

  // Every property off, the attribute flags 0 and colours 0 and 15.
  void ResetProperties();
  // The field changed as a host's field command asks, the mode's bits
  // (kModify…) saying how and the flag word (kFieldWord…) which
  // properties; properties are only switched on, except by the reset, the
  // protection of kModifyProtection and the M bit.
  void Modify(int32_t mode, uint16_t flagWord, uint32_t attributeFlags);

  CellPosition Start() const { return {startRow, startColumn}; }
  CellPosition End() const { return {endRow, endColumn}; }
  // The neighbours in list order, across pages; null at the list's ends.
  BlockField* PreviousInList() const { return previous_; }
  BlockField* NextInList() const { return next_; }

  int32_t page;
  int32_t startRow;
  int32_t startColumn;
  // Computed by the layout.
  int32_t endRow;
  int32_t endColumn;
  int32_t length;
  CellAttr attribute;
  int32_t type = 0;
  bool modified;
  bool isProtected;
  // The properties (flag-word bits 1 to 14): read back as ESC "sD", "sN",
  // "sA"; must enter, must fill and right justify, checked when the cursor
  // leaves the field; T sent by the field-list read-back although
  // protected, M sent only when modified; read back as ESC "sO"; carried
  // only; a tab stop of the tab-stop searches; carried only; implicit
  // (the store's, not the host's); carried only.
  bool d = false;
  bool n = false;
  bool a = false;
  bool mustEnter = false;
  bool mustFill = false;
  bool rightJustify = false;
  bool sentProtected = false;
  bool sentWhenModified = false;
  bool o = false;
  bool reserved1 = false;
  bool tabStop = false;
  bool reserved2 = false;
  bool implicit = false;
  bool reserved3 = false;

 private:
  friend class BlockFieldList;
  // The properties from a flag word's bits 1 to 14.
  void TakeProperties(uint16_t flagWord);
  BlockField* previous_ = nullptr;
  BlockField* next_ = nullptr;
};

}  // namespace ql::block
