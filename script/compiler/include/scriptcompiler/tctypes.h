// What the compiler knows of its type codes: the type a name's suffix
// gives, the class that decides which conversions are legal, the type code
// that instructions carry, and the names of types in messages.
#pragma once

#include <cstdint>
#include <string_view>

#include "scriptcompiler/tcexprnodes.h"

namespace ql::script::compiler {

enum class TypeClass { None, String, Numeric, Variant };

// The type of a name's last character: $ String, % Integer, & Long,
// ! Single, # Double; none for any other.
int32_t SuffixType(std::string_view name);
TypeClass ClassOf(int32_t type);
bool IsDialogType(int32_t type);
// The operand byte of typed instructions: 0 Integer ... 5 Variant; 6 for
// none; 0 for Any and dialogs.
uint8_t InstructionType(int32_t type);
// The declared type, else the suffix's, else Variant.
int32_t EffectiveType(int32_t declared, int32_t suffix);

// "String", "Integer" ... "Dialog", "<unknown type>".
std::string_view TypeName(int32_t type);
// As TypeName, but "Numeric" for Single and Double.
std::string_view ParamTypeName(int32_t type);

}  // namespace ql::script::compiler
