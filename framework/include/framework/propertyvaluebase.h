// Base of the value objects that property sets hold for the kinds without a
// plain number or text: a separator character and the "name=value" item
// lists some of their text forms are made of.
#pragma once

#include <string>
#include <string_view>

#include "framework/textreader.h"

namespace ql {

// The separator every value object of the system is built with.
inline constexpr char kPropertyItemSeparator = '|';

class TPropertyBase {
 public:
  TPropertyBase() = default;
  TPropertyBase(const TPropertyBase&) = default;
  TPropertyBase& operator=(const TPropertyBase&) = default;
  virtual ~TPropertyBase() = default;

  char Separator() const { return separator_; }

  // Appends name "=" value and the separator; the value is stored in
  // scrambled form when `scrambled` is set.
  void WriteItem(std::u16string& out, std::u16string_view name, std::u16string_view value, bool scrambled) const;
  // The text up to the next separator (consumed, not part of the item), or
  // what remains at the end of the text.
  std::u16string ReadItem(ql::TextReader& in) const;
  // From the start of the text, the value of the first item whose part
  // before its first "=" is exactly `name`, unscrambled when `scrambled` is
  // set; items without "=" are skipped. Empty when no item matches.
  std::u16string FindItem(ql::TextReader& in, std::u16string_view name, bool scrambled) const;

 private:
  char separator_ = kPropertyItemSeparator;
};

}  // namespace ql
