#include "itemdescription.h"

#include "text/format.h"
#include "text/utf16.h"

namespace ql::macros::test {

namespace {

std::string Visible(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) {
    if (c >= 32 && c <= 126)
      out += static_cast<char>(c);
    else
      out += ql::FormatA(c > 0xFF ? "\\x%04X" : "\\x%02X", static_cast<unsigned>(c));
  }
  return out;
}

std::string Operands(const std::vector<MacroOperand>& operands) {
  std::string out = "(";
  for (size_t i = 0; i < operands.size(); ++i) {
    if (i > 0) out += ",";
    const MacroOperand& operand = operands[i];
    if (operand.kind == MacroValueKind::Number)
      out += std::to_string(operand.value);
    else if (operand.kind == MacroValueKind::String)
      out += "\"" + Visible(operand.text) + "\"";
    else
      out += "?";
  }
  return out + ")";
}

std::string FunctionName(const MacroItem& item) {
  const MacroFunctionEntry* entry = FindMacroFunction(item.functionId);
  return entry ? Visible(entry->name) : "<" + Visible(item.name) + ">";
}

std::string EscapeFunction(const MacroItem& item) {
  const EscapeFunctionEntry* entry = FindEscapeFunction(item.functionId);
  std::string out = "E:";
  out += entry ? static_cast<char>(entry->letter) : '?';
  if (entry && entry->parameterKind == MacroValueKind::String) out += Visible(std::u16string(1, item.delimiter));
  return out + Operands(item.operands);
}

std::string DescribeItem(const MacroItem& item, bool withHexForm) {
  switch (item.kind) {
    case MacroItemKind::Placeholder: return "_";
    case MacroItemKind::Text: return "T\"" + Visible(item.text) + "\"";
    case MacroItemKind::Character:
      return ql::FormatA(item.character > 0xFF ? "C%04X" : "C%02X", static_cast<unsigned>(item.character)) +
             (withHexForm && item.hexForm ? "x" : "");
    case MacroItemKind::EmulationKey: return "K\"" + Visible(item.name) + "\"";
    case MacroItemKind::Function: return "F:" + FunctionName(item) + Operands(item.operands);
    case MacroItemKind::EscapeFunction: return EscapeFunction(item);
    case MacroItemKind::If: return "If(" + Visible(item.condition.Serialise()) + ")";
    case MacroItemKind::EndIf: return "EndIf";
    case MacroItemKind::While: return "While(" + Visible(item.condition.Serialise()) + ")";
    case MacroItemKind::Wend: return "Wend";
    case MacroItemKind::Goto: return "Goto:" + Visible(item.name);
    case MacroItemKind::Break: return "Break";
    case MacroItemKind::Exit: return "Exit";
    case MacroItemKind::Label: return "Label:" + Visible(item.label);
    case MacroItemKind::End: return "End";
  }
  return "?";
}

std::string DescribeAll(const std::vector<MacroItem>& items, bool withHexForm) {
  std::string out;
  for (const MacroItem& item : items) {
    if (!out.empty()) out += " ";
    out += DescribeItem(item, withHexForm);
  }
  return out;
}

}  // namespace

std::string Describe(const std::vector<MacroItem>& items) { return DescribeAll(items, true); }

std::string DescribeMeaning(const std::vector<MacroItem>& items) { return DescribeAll(items, false); }

std::string DescribeError(const KeyStringParser& parser) {
  if (!parser.HasError()) return "";
  return ql::FormatA("%d@%d \"", parser.ErrorCode(), parser.ErrorPosition()) + Visible(parser.ErrorDetail()) + "\"";
}

std::string Show(std::u16string_view text) { return ql::Utf16ToUtf8(text); }

std::u16string SerialiseAll(std::vector<MacroItem> items) {
  std::u16string out;
  for (MacroItem& item : items) {
    item.Serialise();
    out += item.source;
  }
  return out;
}

}  // namespace ql::macros::test
