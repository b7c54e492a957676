// The variable table of a script task: the global cells the image
// describes and 200 spare cells above them for the locals, temporaries and
// event-handler parameters of running procedures. Every typed access
// checks the cell first; a failed check is fatal and the access answers 0,
// an empty text or an Empty Variant, a store changing nothing.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "script/scriptfaults.h"
#include "script/scriptvalue.h"

namespace ql::script {

struct ArrayBounds {
  int32_t lower = 0;
  int32_t upper = 10;
};

// One element of an array: the 32-bit value, the double, or the owned
// String (null for the empty text) or Variant.
union ArrayElement {
  int32_t whole;
  float single;
  double real;
  ScriptString* text;
  ScriptVariant* variant;
};

// A cell: a scalar of its type, or an array of elements of its type with
// one bounds pair per dimension (pair 0 is the last dimension of the
// source, whose subscript varies fastest).
struct ScriptCell {
  ValueType type = kTypeNone;
  ArrayBounds* bounds = nullptr;
  int32_t dimensions = 0;
  uint32_t elementCount = 0;
  union {
    int32_t whole = 0;
    float single;
    double real;
    ScriptString* text;
    ScriptVariant* variant;
    ArrayElement* elements;
  };
};

// The translation keys of the three cell checks at one access site.
struct CellCheckKeys {
  const char* breached;
  const char* type;
  const char* dimension;
};

class VariableTable {
 public:
  static constexpr uint32_t kSpareCells = 200;
  // The most elements an array may hold; more is "insufficient memory".
  static constexpr uint64_t kMaxElements = uint64_t{1} << 24;
  // The most dimensions an array may have (each has at least one element).
  static constexpr int32_t kMaxDimensions = 60;
  static constexpr CellCheckKeys kAccessKeys{"trtask_cpp_4478", "trtask_cpp_4486", "trtask_cpp_4489"};

  // The globals from the image's variable table (28-byte cells: type code,
  // dimension count at byte 12), each initialised.
  VariableTable(ScriptFaults& faults, std::span<const uint8_t> imageCells);
  ~VariableTable();
  VariableTable(const VariableTable&) = delete;
  VariableTable& operator=(const VariableTable&) = delete;

  uint32_t Globals() const { return globals_; }
  uint32_t Top() const { return top_; }

  // A new initialised cell at the top for an instruction type code (an
  // array of that many dimensions, each 0 To 10, when dimensions > 0).
  // Full: the fatal "variable table overflow" and the cell below the top.
  uint32_t NewCell(uint8_t typeCode, int32_t dimensions);
  // Releases the top count cells; the fatal "variable table underflow"
  // (and nothing freed) when that would reach into the globals.
  void FreeCells(uint32_t count);

  // The cell after the checks: below the top; of the type (or a Variant
  // when variantAllowed) unless type is kTypeNone; with the dimension count
  // unless dimensions is -1. Null after the fatal error.
  ScriptCell* Check(uint32_t cell, ValueType type, int32_t dimensions, bool variantAllowed,
                    const CellCheckKeys& keys = kAccessKeys);

  // The scalar cell when it is exactly of the type, else null (Check then
  // names the fault): the quick way to a number cell.
  ScriptCell* ScalarOf(uint32_t number, ValueType type) {
    if (number >= top_) return nullptr;
    ScriptCell& cell = cells_[number];
    return cell.type == type && cell.dimensions == 0 ? &cell : nullptr;
  }

  // Loads by type: the value, or a new copy of the String or Variant (a
  // String load of a Variant cell gives the Variant's text).
  ScriptValue Load(ValueType type, uint32_t cell);
  // Stores by type; the value stays the caller's. A number or text stored
  // into a Variant cell sets the Variant to it.
  void Store(uint32_t cell, const ScriptValue& value);
  void StoreText(uint32_t cell, std::string_view text);

  // Bounds of dimension k (1 for the first in the source) of an array:
  // error 9 and 0 for a dimension it does not have.
  int32_t Bound(uint32_t cell, int32_t dimension, bool upper);

  // An array's new elements for the bounds already in its pairs, the old
  // ones released; false (the array left empty) when they cannot be had.
  bool AllocateElements(ScriptCell& cell, uint64_t count);
  void ReleaseElements(ScriptCell& cell);

 private:
  void InitCell(ScriptCell& cell);
  void ReleaseCell(ScriptCell& cell);

  ScriptFaults& faults_;
  std::vector<ScriptCell> cells_;
  uint32_t globals_ = 0;
  uint32_t top_ = 0;
};

}  // namespace ql::script
