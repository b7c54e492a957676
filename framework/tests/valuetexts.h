// The one-line texts of a property value type (any type with WriteText for
// wide and narrow text).
#pragma once

#include <string>

namespace ql::framework::test {

template <typename Value>
std::u16string WideOf(const Value& value) {
  std::u16string text;
  value.WriteText(text);
  return text;
}

template <typename Value>
std::string NarrowOf(const Value& value) {
  std::string text;
  value.WriteText(text);
  return text;
}

}  // namespace ql::framework::test
