// Reads a key string one token at a time: a plain character, an escape, a
// brace or an escape function, as the option word decides.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ql {

enum class KeyTokenKind : int32_t {
  End = 0,             // no character left
  Plain = 1,           // a character no rule claims
  Escaped = 2,         // a backslash and a character ("\n", "\q", two backslashes)
  HexEscaped = 3,      // "\x" and up to two hexadecimal digits
  OpenBrace = 4,       // "{" when braces are special
  CloseBrace = 5,      // "}" when braces are special
  EscapeFunction = 6,  // "\E" "\S" "\U" "\e" "\m" "\p" "\v" in a macro
};

class KeyStringLexer {
 public:
  // Copies the text and reads its first token.
  KeyStringLexer(std::u16string_view text, uint32_t options);

  // Reads the next token. At the end of the text the token stays End.
  void NextChar();
  bool AtEnd() const { return tokenKind_ == KeyTokenKind::End; }

  KeyTokenKind TokenKind() const { return tokenKind_; }
  // The character the token stands for: the character itself, the one an
  // escape produces, the letter of an escape function; 0 at the end.
  char16_t Character() const { return character_; }
  // True when the token is not the end and stands for c, however written.
  bool Is(char16_t c) const { return tokenKind_ != KeyTokenKind::End && character_ == c; }
  bool IsPlain() const { return tokenKind_ == KeyTokenKind::Plain; }
  // Index of the token's first character (for an escape, the backslash);
  // the text's length at the end.
  uint32_t Mark() const { return mark_; }
  // Index of the token's last character; at the end, that of the last token.
  int32_t Last() const { return last_; }
  // Index of the next character to read.
  uint32_t Position() const { return position_; }
  uint32_t Options() const { return options_; }
  const std::u16string& Text() const { return text_; }

 private:
  void ReadEscape();
  char16_t ReadHexDigits();

  std::u16string text_;
  uint32_t position_ = 0;
  uint32_t options_;
  KeyTokenKind tokenKind_ = KeyTokenKind::End;
  char16_t character_ = 0;
  uint32_t mark_ = 0;
  int32_t last_ = -1;
};

}  // namespace ql
