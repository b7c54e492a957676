// The array intrinsics of the machine: element loads and stores in their
// three forms (absolute cell, frame-relative cell, parameter slot) and
// ReDim.
#include "script/scripttask.h"

#include "script/builtinlist.h"
#include "script/scripterrors.h"

namespace ql::script {
namespace {

constexpr CellCheckKeys kElementKeys{"trtask_cpp_3931", "trtask_cpp_3931", "trtask_cpp_3934"};
constexpr CellCheckKeys kReDimKeys{"trtask_cpp_3732", "trtask_cpp_3732", "trtask_cpp_3738"};

}  // namespace

// Pops the operand and turns it into an absolute cell number according to the form of the
// intrinsic. With cellBase_ at 40, an operand of 3 means cell 3 in the absolute form and cell 43
// in the local form; the remaining ids look it up in a parameter slot.
std::optional<uint32_t> TScriptTask::IntrinsicCell(int32_t id) {
  const int32_t operand = stack_.PopInteger();
  if (state_ != kRunning) return std::nullopt;
  switch (id) {
    case builtin::kLoadElement:
    case builtin::kStoreElement: return static_cast<uint32_t>(operand);
    case builtin::kLoadLocalElement:
    case builtin::kStoreLocalElement: return cellBase_ + static_cast<uint32_t>(operand);
    default: return ParamCell(operand);
  }
}

// Expects the subscript count on top and the subscripts beneath it, first dimension uppermost. The
// first dimension varies fastest: with bounds 1 To 3 and 0 To 4, subscripts 2 and 3 give 1 + 3 * 3
// = 10 of 15 elements.
std::optional<uint32_t> TScriptTask::ElementIndex(uint32_t number) {
  const int32_t count = stack_.PopInteger();
  if (state_ != kRunning) return std::nullopt;
  ScriptCell* cell = variables_.Check(number, kTypeNone, count, false, kElementKeys);
  if (!cell) return std::nullopt;
  if (count < 1 || !cell->bounds) {
    FatalError(kElementKeys.dimension, "Variable dimension mismatch");
    return std::nullopt;
  }
  int64_t index = 0;
  int64_t multiplier = 1;
  for (int32_t i = 0; i < count; ++i) {
    int32_t subscript = stack_.PopInteger();
    if (state_ != kRunning) return std::nullopt;
    const ArrayBounds& bounds = cell->bounds[i];
    if (subscript < bounds.lower || subscript > bounds.upper) {
      // The error is raised, but the loop goes on with the lower bound, so the remaining
      // subscripts are still popped and the index stays within the bounds.
      RaiseError(kErrorSubscriptOutOfRange);
      subscript = bounds.lower;
    }
    // Widened before subtracting, since the distance between two int32_t bounds may not fit in 32
    // bits.
    index += multiplier * (int64_t{subscript} - bounds.lower);
    multiplier *= int64_t{bounds.upper} - bounds.lower + 1;
  }
  // An array whose elements could not be had has none to address.
  if (index >= cell->elementCount) {
    FatalError(kElementKeys.breached, "Variable table breached");
    return std::nullopt;
  }
  return static_cast<uint32_t>(index);
}

void TScriptTask::LoadElement(int32_t id) {
  const std::optional<uint32_t> number = IntrinsicCell(id);
  if (!number) return;
  const std::optional<uint32_t> index = ElementIndex(*number);
  if (!index) return;
  // ElementIndex succeeds only after its own Check of this number did, which is why the result is
  // dereferenced untested.
  const ScriptCell& cell = *variables_.Check(*number, kTypeNone, -1, false);
  const ArrayElement& element = cell.elements[*index];
  switch (cell.type) {
    // Strings and Variants are copied because the array keeps its element while the stack entry is
    // released separately.
    case kTypeString: stack_.PushString(ScriptString::Create(*this, TextOf(element.text))); break;
    case kTypeVariant:
      stack_.PushVariant(element.variant ? ScriptVariant::CreateCopy(*element.variant) : ScriptVariant::Create(*this));
      break;
    case kTypeSingle: stack_.PushSingle(element.single); break;
    case kTypeDouble: stack_.PushDouble(element.real); break;
    case kTypeLong: stack_.PushLong(element.whole); break;
    default: stack_.PushInteger(element.whole); break;
  }
}

void TScriptTask::StoreElement(int32_t id) {
  const std::optional<uint32_t> number = IntrinsicCell(id);
  if (!number) return;
  const std::optional<uint32_t> index = ElementIndex(*number);
  if (!index) return;
  ScriptCell& cell = *variables_.Check(*number, kTypeNone, -1, false);
  // The value lies beneath the cell number, count and subscripts, and is popped as the array's own
  // type, so it must have been converted to that beforehand.
  ScriptValue value = stack_.Pop(cell.type);
  if (state_ == kRunning) {
    ArrayElement& element = cell.elements[*index];
    switch (cell.type) {
      case kTypeString: ScriptString::Assign(*this, element.text, TextOf(value.text)); break;
      case kTypeVariant:
        if (element.variant && value.variant) element.variant->CopyFrom(*value.variant);
        break;
      case kTypeSingle: element.single = value.single; break;
      case kTypeDouble: element.real = value.real; break;
      default: element.whole = value.whole; break;
    }
  }
  ReleaseValue(value);
}

// Expects, from the top, the cell number, the count of bounds (two per dimension), and then upper
// before lower for each dimension.
void TScriptTask::ReDim(int32_t) {
  const uint32_t number = static_cast<uint32_t>(stack_.PopInteger());
  if (state_ != kRunning) return;
  ScriptCell* cell = variables_.Check(number, kTypeNone, -1, false, kReDimKeys);
  if (!cell) return;
  const int32_t count = stack_.PopInteger();
  if (state_ != kRunning) return;
  if (cell->dimensions < 1 || !cell->bounds || int64_t{count} != int64_t{cell->dimensions} * 2) {
    FatalError(kReDimKeys.dimension, "Variable dimension mismatch");
    return;
  }
  // The old elements are dropped, not carried over into the new array.
  variables_.ReleaseElements(*cell);
  uint64_t elements = 1;
  for (int32_t i = 0; i < cell->dimensions; ++i) {
    int32_t upper = stack_.PopInteger();
    const int32_t lower = stack_.PopInteger();
    if (state_ != kRunning) return;
    if (upper < lower) {
      // Reversed bounds raise an error and leave a dimension of one element: 5 To 2 becomes 5 To
      // 5.
      RaiseError(kErrorBoundsOrder);
      upper = lower;
    }
    cell->bounds[i] = ArrayBounds{lower, upper};
    // Multiplication stops once the product has passed kMaxElements, which keeps further
    // dimensions from wrapping it round to a small count.
    if (elements <= VariableTable::kMaxElements) elements *= static_cast<uint64_t>(int64_t{upper} - lower + 1);
  }
  variables_.AllocateElements(*cell, elements);
}

}  // namespace ql::script
