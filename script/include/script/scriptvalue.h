// The value types of the machine's stack entries, cells and result
// registers, and one typed value in the form a register holds it.
#pragma once

#include <cstdint>

#include "script/opcodes.h"
#include "script/scriptstring.h"
#include "script/scriptvariant.h"

namespace ql::script {

enum ValueType : int32_t {
  kTypeNone = 0,
  kTypeString = 1,
  kTypeInteger = 2,
  kTypeLong = 3,
  kTypeSingle = 4,
  kTypeDouble = 5,
  kTypeVariant = 6,
};

// The value type of an instruction's type code; kTypeNone for codes above 5.
constexpr ValueType TypeOfOperand(uint8_t code) {
  constexpr ValueType kTypes[] = {kTypeInteger, kTypeLong, kTypeSingle, kTypeDouble, kTypeString, kTypeVariant};
  return code < 6 ? kTypes[code] : kTypeNone;
}

// A typed value; a String or Variant is owned by whoever holds the value.
struct ScriptValue {
  ValueType type = kTypeInteger;
  union {
    int32_t whole = 0;
    float single;
    double real;
    ScriptString* text;
    ScriptVariant* variant;
  };
};

// Releases what the value owns and makes it Integer 0.
void ReleaseValue(ScriptValue& value);
// A copy with its own String or Variant.
ScriptValue CopyValue(ScriptFaults& faults, const ScriptValue& value);

}  // namespace ql::script
