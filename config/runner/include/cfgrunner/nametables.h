// The tables that give the names of a configuration description their
// codes: the first row whose name matches, folding A to Z only.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "text/utf16.h"

namespace ql::cfg {

struct NamedCode {
  const char16_t* name;
  int32_t code;
};

inline int32_t CodeOfName(std::span<const NamedCode> table, std::u16string_view name, int32_t otherwise) {
  for (const NamedCode& row : table)
    if (EqualsAsciiNoCase(row.name, name)) return row.code;
  return otherwise;
}

}  // namespace ql::cfg
