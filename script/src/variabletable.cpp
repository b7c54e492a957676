/*
 * Keeps a script's variables as typed cells in one array: the globals read from the compiled image
 * come first, and above them a stack that NewCell grows and FreeCells shrinks. Reads and writes
 * pass through Check, which reports a fault and returns null when the cell does not fit the
 * request. A cell owns its text, Variant or array, and its type and dimensions decide how that is
 * released, so both must stay unchanged while it holds anything.
 */
#include "script/variabletable.h"

#include <string>

#include "script/compiledimage.h"
#include "script/scripterrors.h"

namespace ql::script {
namespace {

// A code that names no operand type gives an Integer cell, so a cell made by NewCell does not end
// up with kTypeNone.
ValueType CellTypeOfCode(uint8_t typeCode) {
  const ValueType type = TypeOfOperand(typeCode);
  return type == kTypeNone ? kTypeInteger : type;
}

bool IsValueType(ValueType type) { return type >= kTypeString && type <= kTypeVariant; }

}  // namespace

// The array gets its full size here, with kSpareCells free places above the globals, and NewCell
// works within that limit. Bytes left over after the last whole cell are ignored by the division.
VariableTable::VariableTable(ScriptFaults& faults, std::span<const uint8_t> imageCells) : faults_(faults) {
  globals_ = static_cast<uint32_t>(imageCells.size() / CompiledScriptImage::kCellSize);
  cells_.resize(globals_ + kSpareCells);
  for (uint32_t i = 0; i < globals_; ++i) {
    const size_t at = size_t{i} * CompiledScriptImage::kCellSize;
    const uint32_t type = ReadWord(imageCells, at);
    // The word is tested before the cast because it comes raw from the image. A global with an
    // unknown type keeps its place, so later numbers still fit, but Check refuses it.
    cells_[i].type = type >= kTypeString && type <= kTypeVariant ? static_cast<ValueType>(type) : kTypeNone;
    cells_[i].dimensions = static_cast<int32_t>(ReadWord(imageCells, at + 12));
    InitCell(cells_[i]);
  }
  top_ = globals_;
}

VariableTable::~VariableTable() {
  for (uint32_t i = 0; i < top_; ++i) ReleaseCell(cells_[i]);
}

// Expects type and dimensions to be set already. A count below 1 means a single value, which needs
// no block of its own unless it is a Variant.
void VariableTable::InitCell(ScriptCell& cell) {
  cell.elementCount = 0;
  cell.real = 0;
  if (cell.dimensions < 1) {
    if (cell.type == kTypeVariant) cell.variant = ScriptVariant::Create(faults_);
    return;
  }
  // The empty text is held as null; only Variants need objects.
  if (!IsValueType(cell.type)) return;
  // The number of dimensions may come straight from the image, so it is limited before it sizes
  // the bounds block and drives the multiplication below.
  if (cell.dimensions > kMaxDimensions) {
    faults_.FatalError("trutil_cpp_91", "insufficient memory");
    return;
  }
  cell.bounds = static_cast<ArrayBounds*>(ScriptAllocate(faults_, sizeof(ArrayBounds) * cell.dimensions));
  if (!cell.bounds) return;
  uint64_t count = 1;
  for (int32_t i = 0; i < cell.dimensions; ++i) {
    cell.bounds[i] = ArrayBounds{};
    // Every dimension starts with 11 elements, so an array of two dimensions gets 121 in one
    // block.
    count *= 11;
  }
  AllocateElements(cell, count);
}

// The old elements are released before the new count is tested, so after a failure the cell has no
// elements and a count of 0. Callers must not expect the old contents to survive.
bool VariableTable::AllocateElements(ScriptCell& cell, uint64_t count) {
  ReleaseElements(cell);
  if (count > kMaxElements) {
    faults_.FatalError("trutil_cpp_91", "insufficient memory");
    return false;
  }
  auto* elements = static_cast<ArrayElement*>(ScriptAllocate(faults_, sizeof(ArrayElement) * count));
  if (!elements) return false;
  // The block from ScriptAllocate holds arbitrary bytes, so each element is cleared, or given its
  // Variant, before the cell points to it and ReleaseElements can read it.
  for (uint64_t i = 0; i < count; ++i) {
    elements[i].real = 0;
    if (cell.type == kTypeVariant) elements[i].variant = ScriptVariant::Create(faults_);
  }
  cell.elements = elements;
  cell.elementCount = static_cast<uint32_t>(count);
  return true;
}

void VariableTable::ReleaseElements(ScriptCell& cell) {
  for (uint32_t i = 0; i < cell.elementCount; ++i) {
    if (cell.type == kTypeString) ScriptString::Release(cell.elements[i].text);
    if (cell.type == kTypeVariant) ScriptVariant::Release(cell.elements[i].variant);
  }
  // Only an array cell owns an element block; the test keeps a single value from being treated as
  // one.
  if (cell.dimensions >= 1) ScriptFree(cell.elements);
  cell.elements = nullptr;
  cell.elementCount = 0;
}

void VariableTable::ReleaseCell(ScriptCell& cell) {
  if (cell.dimensions >= 1) {
    ReleaseElements(cell);
    ScriptFree(cell.bounds);
  } else if (cell.type == kTypeString) {
    ScriptString::Release(cell.text);
  } else if (cell.type == kTypeVariant) {
    ScriptVariant::Release(cell.variant);
  }
  // The reset comes last because type and dimensions choose the branch above.
  cell = ScriptCell{};
}

uint32_t VariableTable::NewCell(uint8_t typeCode, int32_t dimensions) {
  if (top_ >= cells_.size()) {
    faults_.FatalError({}, "variable table overflow");
    // After an overflow the caller still gets the number of an existing cell, the topmost one, and
    // no new cell is made.
    return top_ - 1;
  }
  ScriptCell& cell = cells_[top_];
  cell = ScriptCell{};
  cell.type = CellTypeOfCode(typeCode);
  cell.dimensions = dimensions;
  InitCell(cell);
  return top_++;
}

void VariableTable::FreeCells(uint32_t count) {
  // The globals can never be popped. With 4 globals and a top of 6, freeing 2 is allowed, but
  // freeing 3 compares 6 with 7 and releases nothing. The sum is 64 bits wide so that a huge count
  // cannot wrap.
  if (static_cast<uint64_t>(top_) < uint64_t{count} + globals_) {
    faults_.FatalError({}, "variable table underflow");
    return;
  }
  for (uint32_t i = 0; i < count; ++i) ReleaseCell(cells_[--top_]);
}

// Passing kTypeNone accepts any value type and passing -1 any number of dimensions. With
// variantAllowed, a Variant cell may stand in for the type asked for. The number is tested first
// because the later tests read the cell.
ScriptCell* VariableTable::Check(uint32_t number, ValueType type, int32_t dimensions, bool variantAllowed,
                                 const CellCheckKeys& keys) {
  if (number >= top_) {
    faults_.FatalError(keys.breached, "Variable table breached");
    return nullptr;
  }
  ScriptCell& cell = cells_[number];
  if (type != kTypeNone && cell.type != type && !(variantAllowed && cell.type == kTypeVariant)) {
    faults_.FatalError(keys.type, "Variable type mismatch");
    return nullptr;
  }
  if (!IsValueType(cell.type)) {
    faults_.FatalError(keys.type, "Variable type mismatch");
    return nullptr;
  }
  if (dimensions != -1 && cell.dimensions != dimensions) {
    faults_.FatalError(keys.dimension, "Variable dimension mismatch");
    return nullptr;
  }
  return &cell;
}

// The result has the requested type even when Check fails, then holding zero, empty text or a new
// Variant. Text and Variants are created afresh, so the result shares nothing with the cell. Only
// a String request may read a Variant cell.
ScriptValue VariableTable::Load(ValueType type, uint32_t number) {
  ScriptValue value;
  value.type = type;
  const ScriptCell* cell = Check(number, type, 0, type == kTypeString);
  switch (type) {
    case kTypeString:
      if (cell && cell->type == kTypeVariant) {
        value.text = ScriptString::Create(faults_, cell->variant ? cell->variant->ToText() : std::string());
      } else {
        // Straight from the cell's text, without a temporary copy.
        value.text = ScriptString::Create(faults_, cell ? TextOf(cell->text) : std::string_view());
      }
      break;
    case kTypeVariant:
      value.variant = cell && cell->variant ? ScriptVariant::CreateCopy(*cell->variant) : ScriptVariant::Create(faults_);
      break;
    case kTypeSingle: value.single = cell ? cell->single : 0; break;
    case kTypeDouble: value.real = cell ? cell->real : 0; break;
    default: value.whole = cell ? cell->whole : 0; break;
  }
  return value;
}

// A Variant cell takes any plain value and with it that value's type; other cells need an exact
// match, as no number is converted here. The value itself is not released.
void VariableTable::Store(uint32_t number, const ScriptValue& value) {
  ScriptCell* cell = Check(number, value.type, 0, value.type != kTypeVariant);
  if (!cell) return;
  if (cell->type == kTypeVariant && value.type != kTypeVariant) {
    if (!cell->variant) return;
    switch (value.type) {
      case kTypeString: cell->variant->SetText(TextOf(value.text)); break;
      case kTypeInteger: cell->variant->SetInteger(value.whole); break;
      case kTypeLong: cell->variant->SetLong(value.whole); break;
      case kTypeSingle: cell->variant->SetSingle(value.single); break;
      default: cell->variant->SetDouble(value.real); break;
    }
    return;
  }
  switch (value.type) {
    case kTypeString: ScriptString::Assign(faults_, cell->text, TextOf(value.text)); break;
    case kTypeVariant:
      if (cell->variant && value.variant) cell->variant->CopyFrom(*value.variant);
      break;
    case kTypeSingle: cell->single = value.single; break;
    case kTypeDouble: cell->real = value.real; break;
    default: cell->whole = value.whole; break;
  }
}

void VariableTable::StoreText(uint32_t number, std::string_view text) {
  ScriptCell* cell = Check(number, kTypeString, 0, true);
  if (!cell) return;
  if (cell->type == kTypeVariant) {
    if (cell->variant) cell->variant->SetText(text);
  } else {
    ScriptString::Assign(faults_, cell->text, text);
  }
}

int32_t VariableTable::Bound(uint32_t number, int32_t dimension, bool upper) {
  const ScriptCell* cell = Check(number, kTypeNone, -1, false);
  if (!cell) return 0;
  // Bounds are held in reverse order. With three dimensions, dimension 1 is at index 2 and
  // dimension 3 at index 0, while dimension 4 gives -1 and raises the subscript error. A single
  // value has no dimensions, so any request on it fails likewise.
  const int64_t pair = int64_t{cell->dimensions} - dimension;
  if (dimension < 1 || pair < 0 || !cell->bounds) {
    faults_.RaiseError(kErrorSubscriptOutOfRange);
    return 0;
  }
  return upper ? cell->bounds[pair].upper : cell->bounds[pair].lower;
}

}  // namespace ql::script
