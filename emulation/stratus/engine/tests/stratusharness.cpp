/*
 * Settings are written through the session's property sets, and the status comes straight back for
 * the caller to check. Dispatch recording fills one list shared by the process, so RecordDispatch
 * must run before the input of interest and Dispatched after it.
 */
#include "stratusharness.h"

#include <array>
#include <utility>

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
  // The view may lack a terminating NUL, which c_str() supplies.
  const std::u16string text(value);
  return Session().PropertySets().SetValue(name, kPropWideText, text.c_str());
}

namespace {

std::vector<uint16_t> dispatched;

}  // namespace

void StratusHarness::RecordDispatch() {
  dispatched.clear();
  Session().SetBeforeDispatchHook(+[](EmulSession&, uint16_t handler) { dispatched.push_back(handler); });
}

std::vector<uint16_t> StratusHarness::Dispatched() { return std::exchange(dispatched, {}); }

std::pair<int32_t, int32_t> StratusHostScreen::Cursor() const {
  // The qualified call gets the display row; unqualified, this method would call itself.
  const auto [row, column] = StratusHarness::Cursor();
  return {row - Offset(), column};
}

std::string StratusHostScreen::Screen() const {
  std::string text;
  for (int32_t row = 0; row < Terminal().ScreenRows(); ++row) text += Line(row) + "\n";
  return text;
}

std::u16string StratusHarness::Text(std::u16string_view name) {
  std::array<char16_t, 512> text{};
  uint64_t size = sizeof text;
  // The size is in bytes, not characters, and the marker text keeps a failed read distinct from an
  // empty setting.
  if (Session().PropertySets().GetValue(name, kPropWideText, text.data(), &size) != TE_OK) return u"(unread)";
  return std::u16string(text.data());
}

}  // namespace ql::stratus::test
