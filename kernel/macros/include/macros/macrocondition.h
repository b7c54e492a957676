// The condition of an "{%if(...)}" or "{%while(...)}" item: the variable r
// compared with a written number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "macros/macrofunctions.h"

namespace ql {

// A function argument, the parameter of an escape function, or the operand
// of a condition.
struct MacroOperand {
  MacroValueKind kind = MacroValueKind::None;
  int32_t value = 0;    // numbers
  std::u16string text;  // strings

  bool operator==(const MacroOperand&) const = default;
};

enum class MacroOperator : int32_t {
  Equal = 0,           // "="
  NotEqual = 1,        // "<>"
  Less = 2,            // "<"
  Greater = 3,         // ">"
  GreaterOrEqual = 4,  // ">="
  LessOrEqual = 5,     // "<="
};

// The operator as written; empty for a value outside the enumeration.
std::u16string_view MacroOperatorText(MacroOperator op);

struct MacroCondition {
  std::u16string variable = u"r";
  MacroOperator comparison = MacroOperator::Equal;
  MacroOperand operand{MacroValueKind::Number, 0, {}};

  // The written number stands on the left and r on the right: "r<5" holds
  // when 5 < r.
  bool Holds(int64_t r) const;
  // Variable, operator and operand as written between the parentheses; a
  // number in decimal, anything else as a quoted string; an operator
  // outside the enumeration as "=".
  std::u16string Serialise() const;

  bool operator==(const MacroCondition&) const = default;
};

// A string argument as written back: in double quotes, each backslash
// doubled so that the text reads back as it is.
std::u16string QuoteMacroString(std::u16string_view text);

}  // namespace ql
