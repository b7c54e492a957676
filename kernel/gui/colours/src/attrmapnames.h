// The built-in attribute codes and the translated attribute and field-kind
// names every attribute map starts from.
#pragma once

#include <array>
#include <string>

namespace ql {

// Attribute index 0 (no attribute bit) and the eight bits of a cell's low
// byte.
inline constexpr size_t kBuiltInAttributes = 9;
// Field kinds 0 to 6 have names; 7 to 15 have none.
inline constexpr size_t kNamedFieldKinds = 7;

struct BuiltInNames {
  std::array<std::u16string, kBuiltInAttributes> attrCodes;
  std::array<std::u16string, kBuiltInAttributes> attrNames;
  std::array<std::u16string, kNamedFieldKinds> fieldKindNames;
};

// Built at the first call, in the kernel's language then.
const BuiltInNames& GetBuiltInNames();

}  // namespace ql
