#include "macros/keystringparser.h"

#include <algorithm>
#include <iterator>

#include "framework/kernelerrors.h"
#include "macros/keystringoptions.h"
#include "text/utf16.h"

namespace ql {

namespace {

struct DirectiveWord {
  std::u16string_view word;
  MacroItemKind kind;
};

// Matched with case: "{%If(...)}" is not a directive.
constexpr DirectiveWord kDirectives[] = {
    {u"if", MacroItemKind::If},       {u"endif", MacroItemKind::EndIf}, {u"while", MacroItemKind::While},
    {u"wend", MacroItemKind::Wend},   {u"goto", MacroItemKind::Goto},   {u"exit", MacroItemKind::Exit},
};

const DirectiveWord* FindDirective(std::u16string_view word) {
  const auto* found = std::find_if(std::begin(kDirectives), std::end(kDirectives),
                                   [word](const DirectiveWord& d) { return d.word == word; });
  return found == std::end(kDirectives) ? nullptr : found;
}

bool IsIdentifierChar(char16_t c) { return ql::IsAlnum(c) || c == u'_'; }

constexpr int kPauseDigits = 3;

}  // namespace

KeyStringParser::KeyStringParser() : options_(KEYSTRING_FULL_MACRO) {}

int32_t KeyStringParser::Parse(std::u16string_view text, uint32_t tag, uint32_t options) {
  errorCode_ = 0;
  errorPosition_ = 0;
  errorDetail_.clear();
  options_ = options;
  const auto length = static_cast<int32_t>(text.size());
  if (options == 0) {
    MacroItem& item = items_.emplace_back(NewLabel(), MacroItemKind::Text);
    item.text = item.source = text;
    item.start = 0;
    item.end = length - 1;
    item.tag = tag;
  } else {
    KeyStringLexer lex(text, options);
    while (!lex.AtEnd() && !HasError()) {
      MacroItem& item = items_.emplace_back(NewLabel(), MacroItemKind::Placeholder);
      item.tag = tag;
      item.start = static_cast<int32_t>(lex.Mark());
      ParseItem(lex, item);
      item.end = static_cast<int32_t>(lex.Mark()) - 1;
      item.source = text.substr(item.start, item.end + 1 - item.start);
    }
  }
  if (!HasError()) {
    MacroItem& end = items_.emplace_back(NewLabel(), MacroItemKind::End);
    end.start = end.end = length;
    end.tag = tag;
  }
  return errorCode_;
}

MacroItem& KeyStringParser::LastItem() { return items_.back(); }

std::u16string KeyStringParser::NewLabel() { return u"_" + ql::ToHexString(labelCounter_++, true); }

void KeyStringParser::RecordError(int32_t code, int32_t position, std::u16string_view detail) {
  errorCode_ = code;
  errorPosition_ = position;
  errorDetail_ = detail;
}

void KeyStringParser::RecordSyntaxError(const KeyStringLexer& lex, std::u16string_view detail) {
  RecordError(TE_MACRO_SYNTAX, static_cast<int32_t>(lex.Mark()), detail);
}

// Every item parser starts on the item's first token and leaves the lexer on
// the first token after the item.
void KeyStringParser::ParseItem(KeyStringLexer& lex, MacroItem& item) {
  switch (lex.TokenKind()) {
    case KeyTokenKind::Plain: ParseText(lex, item); break;
    case KeyTokenKind::Escaped:
    case KeyTokenKind::HexEscaped: ParseEscapedChar(lex, item); break;
    case KeyTokenKind::OpenBrace: ParseBraceItem(lex, item); break;
    case KeyTokenKind::EscapeFunction: ParseEscapeFunction(lex, item); break;
    case KeyTokenKind::CloseBrace:
    case KeyTokenKind::End: lex.NextChar(); break;  // a stray "}" stays a Placeholder
  }
}

void KeyStringParser::ParseText(KeyStringLexer& lex, MacroItem& item) {
  item.kind = MacroItemKind::Text;
  for (; lex.IsPlain(); lex.NextChar()) item.text += lex.Character();
}

void KeyStringParser::ParseEscapedChar(KeyStringLexer& lex, MacroItem& item) {
  item.kind = MacroItemKind::Character;
  item.character = lex.Character();
  item.text.assign(1, item.character);
  item.hexForm = lex.TokenKind() == KeyTokenKind::HexEscaped;
  lex.NextChar();
}

// The character after "{" selects the form; a brace item must end with "}"
// right after its last part, else the rest up to the next "}" is skipped.
void KeyStringParser::ParseBraceItem(KeyStringLexer& lex, MacroItem& item) {
  lex.NextChar();
  if (!lex.IsPlain()) {
    RecordSyntaxError(lex);
    return;
  }
  if (options_ & KEYSTRING_MACRO) {
    switch (lex.Character()) {
      case u'%': ParseDirective(lex, item); break;
      case u'.': ParseDotFunction(lex, item); break;
      case u':': ParseLabel(lex, item); break;
      default: ParseKeyName(lex, item); break;
    }
  } else {
    ParseKeyName(lex, item);
  }
  if (lex.TokenKind() != KeyTokenKind::CloseBrace) {
    if (!HasError()) RecordSyntaxError(lex);
    while (!lex.AtEnd() && lex.TokenKind() != KeyTokenKind::CloseBrace) lex.NextChar();
  }
  lex.NextChar();
}

void KeyStringParser::ParseKeyName(KeyStringLexer& lex, MacroItem& item) {
  item.kind = MacroItemKind::EmulationKey;
  for (; lex.IsPlain(); lex.NextChar()) item.name += lex.Character();
  item.text = u"{" + item.name + u"}";
}

std::u16string KeyStringParser::ParseIdentifier(KeyStringLexer& lex) {
  std::u16string identifier;
  for (; lex.IsPlain() && IsIdentifierChar(lex.Character()); lex.NextChar()) identifier += lex.Character();
  return identifier;
}

// "{." name "}" is an emulation key, "{." name "(" arguments ")}" a call.
void KeyStringParser::ParseDotFunction(KeyStringLexer& lex, MacroItem& item) {
  lex.NextChar();
  item.name = ParseIdentifier(lex);
  if (lex.TokenKind() == KeyTokenKind::CloseBrace) {
    item.kind = MacroItemKind::EmulationKey;
    item.text = u"{" + item.name + u"}";
  } else if (lex.Is(u'(')) {
    item.kind = MacroItemKind::Function;
    ParseArguments(lex, item);
    ResolveFunction(item);
  } else {
    RecordSyntaxError(lex);
  }
}

void KeyStringParser::ParseDirective(KeyStringLexer& lex, MacroItem& item) {
  item.kind = MacroItemKind::Placeholder;
  lex.NextChar();
  const std::u16string word = ParseIdentifier(lex);
  const DirectiveWord* directive = FindDirective(word);
  if (!directive) {
    RecordError(TE_MACRO_NOSTMNT, static_cast<int32_t>(lex.Mark()), word);
    return;
  }
  item.kind = directive->kind;
  if (item.kind == MacroItemKind::If || item.kind == MacroItemKind::While)
    ParseCondition(lex, item.condition);
  else if (item.kind == MacroItemKind::Goto)
    ParseGotoTarget(lex, item);
}

// Exactly one blank, ":" and a non-empty identifier.
void KeyStringParser::ParseGotoTarget(KeyStringLexer& lex, MacroItem& item) {
  if (!lex.Is(u' ')) return RecordSyntaxError(lex);
  lex.NextChar();
  if (!lex.Is(u':')) return RecordSyntaxError(lex);
  lex.NextChar();
  item.name = ParseIdentifier(lex);
  if (item.name.empty()) RecordSyntaxError(lex);
}

// The name may be empty.
void KeyStringParser::ParseLabel(KeyStringLexer& lex, MacroItem& item) {
  item.kind = MacroItemKind::Label;
  lex.NextChar();
  item.label = ParseIdentifier(lex);
}

void KeyStringParser::ParseEscapeFunction(KeyStringLexer& lex, MacroItem& item) {
  // The lexer makes escape-function tokens of the table's letters only.
  const EscapeFunctionEntry* entry = FindEscapeFunction(lex.Character());
  lex.NextChar();
  item.kind = MacroItemKind::EscapeFunction;
  item.functionId = entry->id;
  switch (entry->parameterKind) {
    case MacroValueKind::Number: {
      MacroOperand& operand = item.operands.emplace_back();
      operand.kind = MacroValueKind::Number;
      for (int digits = 0; digits < kPauseDigits && lex.IsPlain() && ql::IsDigit(lex.Character()); ++digits) {
        operand.value = operand.value * 10 + (lex.Character() - u'0');
        lex.NextChar();
      }
      break;
    }
    case MacroValueKind::String:
      item.delimiter = lex.Character();
      ParseDelimitedString(lex, item);
      break;
    case MacroValueKind::None:
      break;
  }
}

// The delimiter is whatever character follows the letter; the string runs
// over plain characters up to its next occurrence. When the text ends right
// after the letter, the end delimits an empty string.
void KeyStringParser::ParseDelimitedString(KeyStringLexer& lex, MacroItem& item) {
  const char16_t delimiter = item.delimiter;
  const bool openedAtEnd = lex.AtEnd();
  const auto opening = static_cast<int32_t>(lex.Mark());
  lex.NextChar();
  MacroOperand& operand = item.operands.emplace_back();
  operand.kind = MacroValueKind::String;
  for (; lex.IsPlain() && lex.Character() != delimiter; lex.NextChar()) operand.text += lex.Character();
  const bool closed = lex.AtEnd() ? openedAtEnd : lex.Character() == delimiter;
  if (!closed) RecordError(TE_MACRO_SYNTAX, opening, u"Unmatched delimiter");
  lex.NextChar();
}

}  // namespace ql
