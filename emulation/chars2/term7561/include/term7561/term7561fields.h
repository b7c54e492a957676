// The ICL 7561's form beside the kernel's display: a shadow record for each
// screen cell (its protection, delimiter kind, attribute, field type and the
// field that covers it) and the list of fields in screen order, each
// reaching from its delimiter cell to the cell before the next field's
// start. The base field, at stream position -1, is always first and covers
// the cells before the first field; the list is circular, so the base field
// follows the last field.
//
// Field records come from a pool the list allocates once for the whole
// screen (one for each cell, the base field and one being replaced), so
// painting a form allocates nothing. The pool hands its records out in
// order; once all have been, those removed from the list again.
#pragma once

#include <cstdint>
#include <vector>

#include "api/cellattr.h"

namespace ql::term7561 {

// Flags of a shadow cell.
inline constexpr uint8_t kShadowProtected = 0x01;
// The delimiter cell of a field opened by DC1 or NAK, DC2, DC3 or ETB, DC4
// or FS.
inline constexpr uint8_t kShadowProtectedDelimiter = 0x02;
inline constexpr uint8_t kShadowAreaDelimiter = 0x04;
inline constexpr uint8_t kShadowInputDelimiter = 0x08;
inline constexpr uint8_t kShadowTypedDelimiter = 0x10;
inline constexpr uint8_t kShadowDelimiters = 0x1E;
// The cell shows the fill placeholder '_' (underscore fill).
inline constexpr uint8_t kShadowPlaceholder = 0x40;
// The cell shows the control-character marker and keeps the control
// character the host sent.
inline constexpr uint8_t kShadowControl = 0x80;

// Kind flags of a field.
inline constexpr uint8_t kKindProtected = 2;  // DC1, NAK
inline constexpr uint8_t kKindArea = 4;       // DC2
inline constexpr uint8_t kKindInput = 8;      // DC3, ETB
inline constexpr uint8_t kKindTyped = 16;     // DC4, FS and the base field
inline constexpr uint8_t kKindInputFields = kKindInput | kKindTyped;
// The field failed its validation.
inline constexpr uint8_t kKindError = 32;

// The cell attributes the module writes (colour bytes 0 and 15): unprotected
// text, protected text and every delimiter, DC2 areas, DC3 fields, FS
// fields, FS fields of type 1 (hidden).
inline constexpr uint32_t kAttrUnprotected = 0;
inline constexpr uint32_t kAttrProtected = kCellDim;
inline constexpr uint32_t kAttrArea = kCellDim | kCellBlink;
inline constexpr uint32_t kAttrInput = kCellBlink;
inline constexpr uint32_t kAttrTyped = kCellOverline;
inline constexpr uint32_t kAttrHiddenTyped = kCellOverline | kCellHidden;
constexpr CellAttr Attr(uint32_t flags) { return CellAttr{flags, 0, 15}; }

struct FormField;

struct ShadowCell {
  uint8_t flags = 0;
  CellAttr attribute = Attr(kAttrUnprotected);
  // 0 to 31, from FS.
  uint8_t type = 0;
  FormField* field = nullptr;
  // With kShadowControl.
  char16_t kept = 0;

  // A member at a time: the cell given is mostly one just made in pieces,
  // which a copy of the whole would wait for.
  void Assign(const ShadowCell& cell) {
    flags = cell.flags;
    attribute = cell.attribute;
    type = cell.type;
    field = cell.field;
    kept = cell.kept;
  }
};

struct FormField {
  int32_t row = -1;
  int32_t column = -1;
  uint8_t type = 0;
  uint8_t kinds = kKindTyped;
  // What the field's cells are written with: its attribute, protection and
  // type, and the field itself.
  ShadowCell templ;
  FormField* next = nullptr;
  FormField* previous = nullptr;

  bool IsInput() const { return (kinds & kKindInputFields) != 0; }
  bool Listed() const { return next != nullptr; }
};

// The display's field attribute of a field (by its type, bit 0 for a
// protected one) and its visual attribute (bit 0 hidden, bit 1 the
// template's blink bit).
uint32_t DisplayFieldAttribute(const FormField& field);
uint32_t DisplayVisualAttribute(const FormField& field);

// A field as the display keeps it.
struct DisplayFieldImage {
  int32_t row;
  int32_t column;
  uint32_t fldAttr;
  uint32_t visAttr;
  bool operator==(const DisplayFieldImage&) const = default;
};

class FieldList {
 public:
  // Only the base field, and no pool yet.
  FieldList();
  FieldList(const FieldList&) = delete;
  FieldList& operator=(const FieldList&) = delete;

  // The pool for a screen of `cells` cells, emptied; false when it cannot
  // be had.
  bool Allocate(int32_t cells);
  void Free();
  bool Allocated() const { return !pool_.empty(); }

  // Only the base field: (-1, -1), kind 16, type 0, attribute 0,
  // unprotected.
  void Clear();
  FormField* Base() { return &base_; }
  const FormField* Base() const { return &base_; }
  FormField* First() const { return base_.next; }
  FormField* Last() const { return base_.previous; }
  // The fields other than the base field.
  int32_t Count() const { return count_; }

  // A field of the kinds and type whose cells take the template, not yet
  // listed; null when every record is in use.
  FormField* Make(int32_t row, int32_t column, uint8_t kinds, uint8_t type, const ShadowCell& templ);
  // Into the list behind `before`.
  void LinkAfter(FormField* before, FormField* field);
  // Out of the list, its record free again; never the base field.
  void Remove(FormField* field);

 private:
  std::vector<FormField> pool_;
  // The records handed out since the last clear lie before unused_; those
  // of them removed from the list since are in free_.
  FormField* unused_ = nullptr;
  FormField* poolEnd_ = nullptr;
  std::vector<FormField*> free_;
  FormField base_;
  int32_t count_ = 0;
};

}  // namespace ql::term7561
