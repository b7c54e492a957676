#include "macros/macroitem.h"

#include <utility>

#include "text/format.h"
#include "text/utf16.h"

namespace ql {

namespace {

// "\x" and at least two upper-case hexadecimal digits. A code above 255,
// which two digits cannot carry and which reads back as "\x" with the first
// two digits followed by two plain characters, is written as a backslash and
// the character itself instead.
std::u16string HexEscape(char16_t c) {
  if (c > 0xFF) return std::u16string{u'\\', c};
  return u"\\x" + ql::ToHexString(c, true, 2);
}

std::u16string NamedEscape(char16_t c) {
  switch (c) {
    case 8: return u"\\b";
    case 9: return u"\\t";
    case 10: return u"\\n";
    case 12: return u"\\f";
    case 13: return u"\\r";
    case u'\\': return u"\\\\";
    case u'{': return u"\\{";
    case u'}': return u"\\}";
    default: return HexEscape(c);
  }
}

// Nothing for an id without a table entry: the name such an item carries
// would not read back as a call.
std::u16string WriteFunction(const MacroItem& item) {
  const MacroFunctionEntry* entry = FindMacroFunction(item.functionId);
  if (!entry) return {};
  std::u16string out = u"{." + std::u16string(entry->name) + u'(';
  for (size_t i = 0; i < entry->parameterCount; ++i) {
    if (i > 0) out += u',';
    const MacroOperand operand = i < item.operands.size() ? item.operands[i] : MacroOperand{};
    out += entry->parameters[i].kind == MacroValueKind::Number ? ql::ToString(operand.value)
                                                                : QuoteMacroString(operand.text);
  }
  out += u")}";
  return out;
}

// A backslash as delimiter is written as an escape so that it does not
// start one with the character after it.
std::u16string WriteDelimiter(char16_t delimiter) {
  return delimiter == u'\\' ? std::u16string(u"\\\\") : std::u16string(1, delimiter);
}

std::u16string WriteEscapeFunction(const MacroItem& item) {
  const EscapeFunctionEntry* entry = FindEscapeFunction(item.functionId);
  if (!entry) return {};
  std::u16string out{u'\\', entry->letter};
  const MacroOperand operand = item.operands.empty() ? MacroOperand{} : item.operands.front();
  switch (entry->parameterKind) {
    case MacroValueKind::Number:
      out += ql::Format(u"%03d", operand.value);
      break;
    case MacroValueKind::String:
      out += WriteDelimiter(item.delimiter);
      out += operand.text;
      out += WriteDelimiter(item.delimiter);
      break;
    case MacroValueKind::None:
      break;
  }
  return out;
}

}  // namespace

MacroItem::MacroItem(std::u16string label, MacroItemKind kind) : kind(kind), label(std::move(label)) {}

void MacroItem::SetKind(MacroItemKind newKind) {
  kind = newKind;
  Serialise();
}

void MacroItem::Serialise() {
  switch (kind) {
    case MacroItemKind::Text: source = text; break;
    case MacroItemKind::Character: source = hexForm ? HexEscape(character) : NamedEscape(character); break;
    case MacroItemKind::EmulationKey:
      // An empty name comes only from "{.}"; "{}" would not read back.
      source = name.empty() ? u"{.}" : u"{" + name + u"}";
      break;
    case MacroItemKind::Function: source = WriteFunction(*this); break;
    case MacroItemKind::EscapeFunction: source = WriteEscapeFunction(*this); break;
    case MacroItemKind::If: source = u"{%if(" + condition.Serialise() + u")}"; break;
    case MacroItemKind::EndIf: source = u"{%endif}"; break;
    case MacroItemKind::While: source = u"{%while(" + condition.Serialise() + u")}"; break;
    case MacroItemKind::Wend: source = u"{%wend}"; break;
    case MacroItemKind::Goto: source = u"{%goto :" + name + u"}"; break;
    case MacroItemKind::Break: source = u"{%break}"; break;
    case MacroItemKind::Exit: source = u"{%exit}"; break;
    case MacroItemKind::Label: source = u"{:" + label + u"}"; break;
    case MacroItemKind::Placeholder:
    case MacroItemKind::End: break;
  }
}

}  // namespace ql
