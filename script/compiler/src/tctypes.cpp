/*
 * Maps type numbers to the other forms the compiler needs: the type a name's last character
 * implies, a broad class, the type byte of an instruction and the names used in messages.
 */
#include "scriptcompiler/tctypes.h"

namespace ql::script::compiler {

int32_t SuffixType(std::string_view name) {
  if (name.empty()) return kTypeNone;
  switch (name.back()) {
    case '$': return kTypeString;
    case '%': return kTypeInteger;
    case '&': return kTypeLong;
    case '!': return kTypeSingle;
    case '#': return kTypeDouble;
    default: return kTypeNone;
  }
}

TypeClass ClassOf(int32_t type) {
  switch (type) {
    case kTypeString: return TypeClass::String;
    case kTypeInteger:
    case kTypeLong:
    case kTypeSingle:
    case kTypeDouble: return TypeClass::Numeric;
    case kTypeVariant: return TypeClass::Variant;
    default: return TypeClass::None;
  }
}

bool IsDialogType(int32_t type) { return type >= kTypeDialogBase; }

// Types without a byte of their own, such as dialog types, share 0 with Integer, so the byte
// cannot be turned back into the type.
uint8_t InstructionType(int32_t type) {
  switch (type) {
    case kTypeNone: return 6;
    case kTypeString: return 4;
    case kTypeInteger: return 0;
    case kTypeLong: return 1;
    case kTypeSingle: return 2;
    case kTypeDouble: return 3;
    case kTypeVariant: return 5;
    default: return 0;
  }
}

// A declared type beats the suffix, and Variant is the fallback: no declared type with suffix %
// gives Integer, with neither it is Variant.
int32_t EffectiveType(int32_t declared, int32_t suffix) {
  if (declared != kTypeNone) return declared;
  return suffix != kTypeNone ? suffix : kTypeVariant;
}

std::string_view TypeName(int32_t type) {
  switch (type) {
    case kTypeString: return "String";
    case kTypeInteger: return "Integer";
    case kTypeLong: return "Long";
    case kTypeSingle: return "Single";
    case kTypeDouble: return "Double";
    case kTypeVariant: return "Variant";
    default: return IsDialogType(type) ? "Dialog" : "<unknown type>";
  }
}

std::string_view ParamTypeName(int32_t type) {
  return type == kTypeSingle || type == kTypeDouble ? "Numeric" : TypeName(type);
}

}  // namespace ql::script::compiler
