/*
 * Turns the user keys' types, labels and strings into the quoted text of the configuration file
 * and back, and builds the default keys. QuotedKeyString writes controls and backslashes as
 * escapes and KeyStringOf reverses them, with kEscapes as the one table of letters for both
 * directions. Unknown type names, incomplete escapes and missing quotes fall back to a plain value
 * instead of an error, and text over its length limit is cut.
 */
#include "termhp/hpuserkeys.h"

#include "framework/controlchars.h"

namespace ql::termhp {
namespace {

constexpr char16_t kQuote = u'"';
constexpr char16_t kHexDigits[] = u"0123456789abcdef";

// Takes at most one quote off each end. Either may be missing, and a lone quote gives an empty
// text.
std::u16string_view Unquoted(std::u16string_view text) {
  if (!text.empty() && text.front() == kQuote) text.remove_prefix(1);
  if (!text.empty() && text.back() == kQuote) text.remove_suffix(1);
  return text;
}

// The cut comes after the quoting, so a text that is too long loses its closing quote; Unquoted
// accepts that.
std::u16string Quoted(std::u16string body) {
  std::u16string text = kQuote + std::move(body) + kQuote;
  if (text.size() > kQuotedTextLength) text.resize(kQuotedTextLength);
  return text;
}

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// The controls a key string writes as a backslash and a letter, both ways.
struct Escape {
  char16_t control;
  char16_t letter;
};
constexpr Escape kEscapes[] = {{kBs, u'b'}, {kHt, u't'}, {kLf, u'n'}, {kFf, u'f'}, {kCr, u'r'}};

// The control a letter after a backslash stands for; 0 for none.
char16_t EscapedControl(char16_t letter) {
  for (const Escape& escape : kEscapes)
    if (escape.letter == letter) return escape.control;
  return 0;
}

// The letter a control is escaped with; 0 for none.
char16_t EscapeLetter(char16_t control) {
  for (const Escape& escape : kEscapes)
    if (escape.control == control) return escape.letter;
  return 0;
}

// The types' names in the configuration file, both ways.
struct TypeName {
  char16_t type;
  std::u16string_view name;
};
constexpr TypeName kTypeNames[] = {
    {UserKey::kTransmit, u"Transmit"}, {UserKey::kLocal, u"Local"}, {UserKey::kNormal, u"Normal"}};

}  // namespace

UserKeyTable DefaultUserKeys() {
  UserKeyTable keys;
  for (size_t key = 0; key < keys.size(); ++key) {
    // Key 0 gets the label "f1" and the string ESC p, key 1 "f2" and ESC q. One character holds
    // the number, so this works up to nine keys.
    const auto number = static_cast<char16_t>(u'1' + key);
    keys[key].type = UserKey::kNormal;
    keys[key].label1 = std::u16string(u"   f") + number + u"   ";
    keys[key].label2 = std::u16string(UserKey::kLabelLength, u' ');
    keys[key].string = {kEsc, static_cast<char16_t>(u'p' + key)};
  }
  return keys;
}

std::u16string_view KeyTypeName(char16_t type) {
  for (const TypeName& row : kTypeNames)
    if (row.type == type) return row.name;
  return u"Normal";
}

char16_t KeyTypeOf(std::u16string_view name) {
  for (const TypeName& row : kTypeNames)
    if (row.name == name) return row.type;
  return UserKey::kNormal;
}

std::u16string QuotedLabel(std::u16string_view label) { return Quoted(std::u16string(label)); }

std::u16string QuotedKeyString(std::u16string_view string) {
  std::u16string body;
  for (const char16_t c : string) {
    // The letters come first: a carriage return is written as \r, while ESC, which has none, falls
    // through to the last branch as \x1b.
    if (const char16_t letter = EscapeLetter(c)) {
      body += u'\\';
      body += letter;
    } else if (c == u'\\') {
      body += u"\\\\";
    } else if (c >= 0x20 && c != kDel && (c < 0x80 || c > 0x9F)) {
      body += c;
    } else {
      // The other controls (C0, DEL, C1) in hexadecimal.
      body += u"\\x";
      body += kHexDigits[(c >> 4) & 0xF];
      body += kHexDigits[c & 0xF];
    }
  }
  return Quoted(std::move(body));
}

std::u16string LabelOf(std::u16string_view property) {
  std::u16string label(Unquoted(property));
  if (label.size() > UserKey::kLabelLength) label.resize(UserKey::kLabelLength);
  return label;
}

std::u16string KeyStringOf(std::u16string_view property) {
  const std::u16string_view text = Unquoted(property);
  std::u16string string;
  // The limit counts decoded characters, so an escape of four characters takes up one place.
  for (size_t i = 0; i < text.size() && string.size() < UserKey::kStringLength; ++i) {
    // A backslash at the very end has no letter to escape and stands for itself.
    if (text[i] != u'\\' || i + 1 == text.size()) {
      string += text[i];
      continue;
    }
    const char16_t letter = text[++i];
    if (const char16_t control = EscapedControl(letter)) {
      // For \x1b the digits give 1 * 16 + 11 = 27. Without two hexadecimal digits the "x" is kept
      // as a letter below.
      string += control;
    } else if (letter == u'x' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      string += static_cast<char16_t>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      // This also turns a doubled backslash back into one; before other letters the backslash is
      // dropped.
      string += letter;
    }
  }
  return string;
}

}  // namespace ql::termhp
