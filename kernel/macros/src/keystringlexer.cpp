#include "macros/keystringlexer.h"

#include "framework/textutil.h"
#include "macros/keystringoptions.h"
#include "text/utf16.h"

namespace ql {

KeyStringLexer::KeyStringLexer(std::u16string_view text, uint32_t options) : text_(text), options_(options) {
  NextChar();
}

void KeyStringLexer::NextChar() {
  mark_ = position_;
  character_ = 0;
  if (position_ >= text_.size()) {
    tokenKind_ = KeyTokenKind::End;
    return;
  }
  const char16_t c = text_[position_++];
  tokenKind_ = KeyTokenKind::Plain;
  character_ = c;
  if (c == u'\\' && position_ < text_.size() && (options_ & KEYSTRING_ESCAPES)) {
    ReadEscape();
  } else if ((c == u'{' || c == u'}') && (options_ & (KEYSTRING_KEY_NAMES | KEYSTRING_MACRO))) {
    tokenKind_ = c == u'{' ? KeyTokenKind::OpenBrace : KeyTokenKind::CloseBrace;
  }
  last_ = static_cast<int32_t>(position_) - 1;
}

// The backslash has been read and a character follows it.
void KeyStringLexer::ReadEscape() {
  const char16_t c = text_[position_++];
  tokenKind_ = KeyTokenKind::Escaped;
  switch (c) {
    case u'b': character_ = 8; break;
    case u't': character_ = 9; break;
    case u'n': character_ = 10; break;
    case u'f': character_ = 12; break;
    case u'r': character_ = 13; break;
    case u'x':
      tokenKind_ = KeyTokenKind::HexEscaped;
      character_ = ReadHexDigits();
      break;
    case u'E':
    case u'S':
    case u'U':
    case u'e':
    case u'm':
    case u'p':
    case u'v':
      character_ = c;
      if (options_ & KEYSTRING_MACRO) tokenKind_ = KeyTokenKind::EscapeFunction;
      break;
    default:
      character_ = c;  // "{", "}", a backslash and any other character stand for themselves
      break;
  }
}

// Up to two hexadecimal digits of either case; 0 when none follows.
char16_t KeyStringLexer::ReadHexDigits() {
  char16_t value = 0;
  for (int digits = 0; digits < 2 && position_ < text_.size() && ql::IsHexDigit(text_[position_]); ++digits)
    value = static_cast<char16_t>(value * 16 + HexDigitValue(text_[position_++]));
  return value;
}

}  // namespace ql
