// Function arguments, numbers, quoted strings and conditions of key macros.
// Inside a brace item, punctuation is recognised by the character a token
// stands for, however it is written; a string ends at the first double
// quote, an escaped one too.
#include <cstdint>

#include "framework/kernelerrors.h"
#include "framework/textutil.h"
#include "macros/keystringparser.h"
#include "text/utf16.h"

namespace ql {

namespace {

bool EndsNumber(const KeyStringLexer& lex) { return lex.Is(u')') || lex.Is(u','); }

}  // namespace

// Arguments are separated by ","; no blank may stand outside a string.
void KeyStringParser::ParseArguments(KeyStringLexer& lex, MacroItem& item) {
  lex.NextChar();
  while (!lex.Is(u')') && !HasError()) {
    ParseOperand(lex, item.operands.emplace_back());
    if (lex.Is(u',')) lex.NextChar();
  }
  lex.NextChar();
}

bool KeyStringParser::ParseOperand(KeyStringLexer& lex, MacroOperand& operand) {
  if (lex.Is(u'"')) {
    operand.kind = MacroValueKind::String;
    return ParseQuotedString(lex, operand);
  }
  if (lex.Is(u'-') || ql::IsDigit(lex.Character())) {
    operand.kind = MacroValueKind::Number;
    return ParseNumber(lex, operand);
  }
  RecordSyntaxError(lex);
  return false;
}

// Escapes are decoded and braces are ordinary characters.
bool KeyStringParser::ParseQuotedString(KeyStringLexer& lex, MacroOperand& operand) {
  lex.NextChar();
  for (; !lex.AtEnd() && !lex.Is(u'"'); lex.NextChar()) operand.text += lex.Character();
  const bool closed = !lex.AtEnd();
  if (!closed) RecordSyntaxError(lex, u"Unmatched \" in string");
  lex.NextChar();
  return closed;
}

// "-" and decimal digits, decimal digits, or "0x" and hexadecimal digits,
// followed directly by ")" or "," (which stays unread). Values are 32 bits
// wide and wrap without notice.
bool KeyStringParser::ParseNumber(KeyStringLexer& lex, MacroOperand& operand) {
  uint32_t value = 0;
  const bool negative = lex.Is(u'-');
  if (negative) {
    lex.NextChar();
  } else if (lex.Is(u'0')) {
    lex.NextChar();
    if (lex.Is(u'x') || lex.Is(u'X')) {
      lex.NextChar();
      do {
        if (!ql::IsHexDigit(lex.Character())) {
          RecordSyntaxError(lex, u"Invalid hex number");
          return false;
        }
        value = value * 16 + static_cast<uint32_t>(HexDigitValue(lex.Character()));
        lex.NextChar();
      } while (!EndsNumber(lex));
      operand.value = static_cast<int32_t>(value);
      return true;
    }
  }
  for (; !EndsNumber(lex); lex.NextChar()) {
    if (!ql::IsDigit(lex.Character())) {
      RecordSyntaxError(lex, u"Invalid decimal number");
      return false;
    }
    value = value * 10 + static_cast<uint32_t>(lex.Character() - u'0');
  }
  operand.value = static_cast<int32_t>(negative ? 0u - value : value);
  return true;
}

// Finds the first table entry with the name (in any case), as many
// parameters as the item has operands, and the same kinds. An unknown name
// replaces any error the arguments gave; a known name with the wrong
// arguments is reported only when the arguments themselves were well formed.
void KeyStringParser::ResolveFunction(MacroItem& item) {
  item.functionId = MacroFunctionId::Unresolved;
  bool nameKnown = false;
  for (const MacroFunctionEntry& entry : MacroFunctionTable()) {
    if (!ql::EqualsNoCase(entry.name, item.name)) continue;
    nameKnown = true;
    if (entry.parameterCount != item.operands.size()) continue;
    bool kindsMatch = true;
    for (size_t i = 0; i < item.operands.size(); ++i)
      kindsMatch = kindsMatch && item.operands[i].kind == entry.parameters[i].kind;
    if (kindsMatch) {
      item.functionId = entry.id;
      return;
    }
  }
  if (!nameKnown)
    RecordError(TE_MACRO_NOFUNC, item.start, item.name);
  else if (!HasError())
    RecordError(TE_MACRO_FUNC_PARAM, item.start, item.name);
}

// "(" variable operator number ")" without blanks. The variable must be "r"
// and the operand a number; those two errors are recorded and the reading
// goes on, so that a later syntax error replaces them.
void KeyStringParser::ParseCondition(KeyStringLexer& lex, MacroCondition& condition) {
  if (!lex.Is(u'(')) return RecordSyntaxError(lex);
  lex.NextChar();
  condition.variable = ParseIdentifier(lex);
  if (condition.variable != u"r")
    RecordError(TE_MACRO_NOVAR, static_cast<int32_t>(lex.Mark()), condition.variable);
  if (!ParseComparison(lex, condition) || !ParseOperand(lex, condition.operand)) return;
  if (condition.operand.kind != MacroValueKind::Number)
    RecordError(TE_MACRO_TYPE, static_cast<int32_t>(lex.Mark()), u"");
  if (!lex.Is(u')')) return RecordSyntaxError(lex);
  lex.NextChar();
}

bool KeyStringParser::ParseComparison(KeyStringLexer& lex, MacroCondition& condition) {
  if (lex.Is(u'<')) {
    lex.NextChar();
    condition.comparison = MacroOperator::Less;
    if (lex.Is(u'>')) condition.comparison = MacroOperator::NotEqual;
    if (lex.Is(u'=')) condition.comparison = MacroOperator::LessOrEqual;
    if (condition.comparison != MacroOperator::Less) lex.NextChar();
    return true;
  }
  if (lex.Is(u'=')) {
    condition.comparison = MacroOperator::Equal;
    lex.NextChar();
    return true;
  }
  if (lex.Is(u'>')) {
    lex.NextChar();
    condition.comparison = MacroOperator::Greater;
    if (lex.Is(u'=')) {
      condition.comparison = MacroOperator::GreaterOrEqual;
      lex.NextChar();
    }
    return true;
  }
  RecordSyntaxError(lex);
  return false;
}

}  // namespace ql
