#include "macros/macrocondition.h"

#include "text/utf16.h"

namespace ql {

std::u16string_view MacroOperatorText(MacroOperator op) {
  switch (op) {
    case MacroOperator::Equal: return u"=";
    case MacroOperator::NotEqual: return u"<>";
    case MacroOperator::Less: return u"<";
    case MacroOperator::Greater: return u">";
    case MacroOperator::GreaterOrEqual: return u">=";
    case MacroOperator::LessOrEqual: return u"<=";
  }
  return {};
}

bool MacroCondition::Holds(int64_t r) const {
  const int64_t written = operand.value;
  switch (comparison) {
    case MacroOperator::Equal: return written == r;
    case MacroOperator::NotEqual: return written != r;
    case MacroOperator::Less: return written < r;
    case MacroOperator::Greater: return written > r;
    case MacroOperator::GreaterOrEqual: return written >= r;
    case MacroOperator::LessOrEqual: return written <= r;
  }
  return false;
}

std::u16string MacroCondition::Serialise() const {
  std::u16string out = variable;
  // An operator outside the six is written as "=", so that the text reads.
  const std::u16string_view written = MacroOperatorText(comparison);
  out += written.empty() ? u"=" : written;
  out += operand.kind == MacroValueKind::Number ? ql::ToString(operand.value) : QuoteMacroString(operand.text);
  return out;
}

std::u16string QuoteMacroString(std::u16string_view text) {
  std::u16string out = u"\"";
  for (char16_t c : text) {
    if (c == u'\\') out += u'\\';
    out += c;
  }
  out += u'"';
  return out;
}

}  // namespace ql
