/*
 * Opens the T27 session the tests drive and gives them short ways into its store, display and
 * settings. Tests read rows back from the display but place characters in the memory behind it, so
 * Put repaints once its writes are done. Settings go through the session's property sets, where a
 * refused one fails the test without stopping it.
 */
#include "t27harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "emulbase/emulsession.h"
#include "framework/propertydef.h"
#include "t27teststore.h"
#include "testing/displaykernel.h"

namespace ql::t27::test {

T27Harness::T27Harness()
    : EmulationHarness(ql::t27::Descriptor(), [](ql::testing::DisplayKernel& kernel) { kernel.displayKeepsFields = true; }) {}

std::string T27Harness::Disagreement() { return ql::t27::test::Disagreement(*this, Store()); }

std::string T27Harness::Shown(int32_t row) const {
  std::string text = Line(row);
  // Blanked before the trim, so that trailing empty cells go too: A, NUL, B, NUL comes back as "A
  // B".
  std::replace(text.begin(), text.end(), '\0', ' ');
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

void T27Harness::Put(int32_t row, int32_t column, std::u16string_view text) {
  BlockMemory& memory = *Store().Memory();
  // Columns are not wrapped here, so the text must fit in its row.
  for (size_t i = 0; i < text.size(); ++i) memory.PutCharDirect(text[i], row, column + static_cast<int32_t>(i));
  Store().CurrentWindow()->RepaintAll();
}

size_t T27Harness::FieldCount() const {
  size_t count = 0;
  for (const BlockField* field = Store().Memory()->Fields().Head(); field; field = field->NextInList()) ++count;
  return count;
}

void T27Harness::SetNumber(std::u16string_view name, int32_t value) {
  EXPECT_EQ(Session().PropertySets().SetValue(name, kPropInteger, &value), 0);
}

void T27Harness::SetFlag(std::u16string_view name, bool value) {
  EXPECT_EQ(Session().PropertySets().SetValue(name, kPropBoolean, &value), 0);
}

void T27Harness::SetText(std::u16string_view name, const std::u16string& value) {
  EXPECT_EQ(Session().PropertySets().SetValue(name, kPropWideText, value.c_str()), 0);
}

ql::testing::EmulationScript::HarnessMaker Harness() {
  return [] { return std::make_unique<T27Harness>(); };
}

ql::testing::EmulationScript::HarnessMaker PollSelectHarness() {
  return [] {
    auto harness = std::make_unique<T27Harness>();
    // Set before the harness is handed over, so a script's first host byte already meets the
    // poll/select line.
    harness->SetNumber(u"Telnet", T27Properties::kPollSelect);
    harness->SetText(u"TerminalAddress", u"00");
    return harness;
  };
}

}  // namespace ql::t27::test
