// One field of a T27 screen: where it starts (its attribute cell) and ends,
// its length, colour and type, and its properties in one 32-bit flag word.
// Fields live in their memory's field list (fieldlist.h), in position
// order; positions are memory rows and columns.
#pragma once

#include <cstdint>

#include "api/cellattr.h"
#include "blockstore/field.h"

namespace ql::t27 {

using block::CellPosition;

// The bits of a field's flag word.
inline constexpr uint32_t kFieldProtected = 0x1;
inline constexpr uint32_t kFieldD = 0x2;
inline constexpr uint32_t kFieldN = 0x4;
inline constexpr uint32_t kFieldA = 0x8;
// Validation fails (10) when the field holds only spaces.
inline constexpr uint32_t kFieldMustEnter = 0x10;
// Validation fails (11) when the field holds a space.
inline constexpr uint32_t kFieldMustFill = 0x20;
// Tabbing in puts the cursor on the field's last cell.
inline constexpr uint32_t kFieldRightJustified = 0x40;
// Sent although protected (only together with kFieldProtected).
inline constexpr uint32_t kFieldTransmitProtected = 0x80;
// Sent only when modified.
inline constexpr uint32_t kFieldTransmitModified = 0x100;
inline constexpr uint32_t kFieldO = 0x200;
inline constexpr uint32_t kFieldReserved1 = 0x400;
// Tab-stop searches stop at the field's attribute cell.
inline constexpr uint32_t kFieldTabStop = 0x800;
inline constexpr uint32_t kFieldReserved2 = 0x1000;
// The store's own field: passed over by the searches that skip implicit
// fields, never replaced by a field of the same start.
inline constexpr uint32_t kFieldImplicit = 0x2000;
// Attribute propagation does not recolour the field and ends the running
// colour there.
inline constexpr uint32_t kFieldNoColour = 0x4000;
// A LINC header field hidden.
inline constexpr uint32_t kFieldLincHeader = 0x8000;
inline constexpr uint32_t kFieldCellColour = 0x10000;
inline constexpr uint32_t kFieldEmphasised = 0x20000;
inline constexpr uint32_t kFieldReverse = 0x40000;
// Never merged with a neighbour when a field between them goes.
inline constexpr uint32_t kFieldNeverMerged = 0x80000;
// The display model is not told when the field is inserted.
inline constexpr uint32_t kFieldSilent = 0x100000;
// Bits 0 to 20: every bit a field keeps.
inline constexpr uint32_t kFieldAllFlags = 0x1FFFFF;

// The selector bits of BlockField::ApplyFlags: the protection from the
// record's bit 0; the colour flags added; every property reset and the
// field protected; bit 9 from the record; the colour flags taken away.
inline constexpr int32_t kApplyProtection = 0x01;
inline constexpr int32_t kApplyAddColour = 0x02;
inline constexpr int32_t kApplyReset = 0x04;
inline constexpr int32_t kApplyO = 0x08;
inline constexpr int32_t kApplyRemoveColour = 0x10;

// The introducer code of the host order that defines a field in the
// colour of its own cell.
inline constexpr int32_t kIntroducerCellColour = 30;

// What a host order says of a field: its flag word and the code of the
// order that defined it.
struct FieldFlagRecord {
  uint32_t flags = 0;
  int32_t introducer = 0;
};

class BlockField {
 public:
  // Protection and bits 10 to 13 from explicit properties.
  BlockField(int32_t page, int32_t row, int32_t column, int64_t length, const CellAttr& colour, int32_t type,
             bool modified, bool isProtected, bool reserved1, bool tabStop, bool reserved2, bool implicit);
  // Bits 0 to 20 of the record's flag word and its introducer code.
  BlockField(int32_t page, int32_t row, int32_t column, const CellAttr& colour, bool modified,
             const FieldFlagRecord& record);
  BlockField(const BlockField&) = delete;
  BlockField& operator=(const BlockField&) = delete;

  // The field attribute word the display model receives (api/fieldattr.h).
  uint32_t DisplayFlags() const;
  // Every bit of the mask is set.
  bool HasFlags(uint32_t mask) const { return (flags & mask) == mask; }
  bool Is(uint32_t bit) const { return (flags & bit) != 0; }
  bool IsProtected() const { return Is(kFieldProtected); }
  bool IsImplicit() const { return Is(kFieldImplicit); }
  // The display model holds the field: it was told of the field (a silent
  // one it never is) and not yet of its removal.
  bool ShownToDisplay() const { return shown_; }

  CellPosition Start() const { return {startRow, startColumn}; }
  CellPosition End() const { return {endRow, endColumn}; }
  // The page, row and column of this field come after the other's.
  bool Follows(const BlockField& other) const;
  bool SameStart(const BlockField& other) const;
  // Same page, and the position lies from the start to the end.
  bool Contains(int32_t page, int32_t row, int32_t column) const;
  // The start at or after the first position and the end at or before the
  // last.
  bool Within(int32_t row, int32_t column, int32_t endRow, int32_t endColumn) const;
  // The first data position on rows of the width: the start cell, or with
  // skipAttributeCell the cell after it.
  CellPosition DataStart(int32_t width, bool skipAttributeCell) const;

  // Only the implicit bit kept; no introducer, not modified, the default
  // attribute.
  void ResetProperties();
  // The flag word changed by a host's field order, the selector's bits
  // (kApply…) saying what is taken from the record.
  void ApplyFlags(int32_t selector, const FieldFlagRecord& record, uint32_t colourFlags);

  // The neighbours in list order, across pages; null at the list's ends.
  BlockField* PreviousInList() const { return previous_; }
  BlockField* NextInList() const { return next_; }

  uint32_t flags = 0;
  int32_t introducer = 0;
  int32_t page;
  int32_t startRow;
  int32_t startColumn;
  int32_t endRow;
  int32_t endColumn;
  // Cells from the attribute cell to the end, the attribute cell included.
  int64_t length;
  CellAttr colour;
  // Bits 0 to 2: the field type marking copies into the cells.
  int32_t type = 0;
  bool modified;

 private:
  friend class BlockFieldList;
  mutable bool shown_ = false;
  // The display model held it before an in-row shift took it away.
  mutable bool heldBeforeShift_ = false;
  BlockField* previous_ = nullptr;
  BlockField* next_ = nullptr;
};

}  // namespace ql::t27
