// The user keys f1-f8: what each is (its type, its two label rows and its
// string), their defaults, and the text forms the configuration file keeps
// them in (labels quoted, strings quoted and C-escaped, types by name).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "termhp/hpproperties.h"

namespace ql::termhp {

struct UserKey {
  static constexpr size_t kLabelLength = 8;
  static constexpr size_t kStringLength = 80;
  // Types: normal (sent to the host), local (processed as host data),
  // transmit (sent when the host asks).
  static constexpr char16_t kNormal = u'N';
  static constexpr char16_t kLocal = u'L';
  static constexpr char16_t kTransmit = u'T';

  char16_t type = kNormal;
  std::u16string label1;
  std::u16string label2;
  std::u16string string;

  bool operator==(const UserKey&) const = default;
};
using UserKeyTable = std::array<UserKey, kUserKeyCount>;

// Normal keys labelled "   f1   " to "   f8   " over eight blanks, sending
// ESC p to ESC w.
UserKeyTable DefaultUserKeys();

// The longest text of a quoted property.
inline constexpr size_t kQuotedTextLength = 85;

// "Transmit", "Local" or "Normal"; and back, any other name being normal.
std::u16string_view KeyTypeName(char16_t type);
char16_t KeyTypeOf(std::u16string_view name);

// A label in double quotes; a key string in double quotes with its
// controls C-escaped (\b \t \n \f \r, \\, \xhh). Both cut at 85 characters.
std::u16string QuotedLabel(std::u16string_view label);
std::u16string QuotedKeyString(std::u16string_view string);
// A label or key string from its property: one leading double quote and a
// double quote that ends it dropped, a string's escapes decoded (a
// backslash before any other character standing for that character), the
// label cut at 8 characters and the string at 80.
std::u16string LabelOf(std::u16string_view property);
std::u16string KeyStringOf(std::u16string_view property);

}  // namespace ql::termhp
