#include "stratusharness.h"

#include <array>

#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"

namespace ql::stratus::test {

int32_t StratusHarness::SetNumber(std::u16string_view name, int32_t value) {
  return Session().PropertySets().SetValue(name, kPropInteger, &value);
}

int32_t StratusHarness::SetFlag(std::u16string_view name, bool value) {
  return Session().PropertySets().SetValue(name, kPropBoolean, &value);
}

int32_t StratusHarness::SetText(std::u16string_view name, std::u16string_view value) {
  const std::u16string text(value);
  return Session().PropertySets().SetValue(name, kPropWideText, text.c_str());
}

std::u16string StratusHarness::Text(std::u16string_view name) {
  std::array<char16_t, 512> text{};
  uint64_t size = sizeof text;
  if (Session().PropertySets().GetValue(name, kPropWideText, text.data(), &size) != TE_OK) return u"(unread)";
  return std::u16string(text.data());
}

}  // namespace ql::stratus::test
