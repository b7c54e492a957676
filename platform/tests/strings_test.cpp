/*
 * Checks string tables registered for a module and read back with LoadStringW. Registered tables
 * outlive a single test, so the fixture unregisters both module handles after each one. Load()
 * returns the count together with the text, so that cutting and termination are checked at once.
 */
#include "platform/strings.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/errors.h"

namespace ql::platform::test {
namespace {

// No module lies at these addresses; the handles serve only to tell tables apart.
HMODULE FakeModule(uintptr_t value) { return reinterpret_cast<HMODULE>(value); }

class StringResources : public ::testing::Test {
 protected:
  void TearDown() override {
    ql::UnregisterStringTable(kModule);
    ql::UnregisterStringTable(kOther);
  }

  // What LoadStringW answers, and the buffer's text.
  std::pair<int, std::u16string> Load(HMODULE module, UINT id, int size) {
    // The filler shows a missing terminating null, because '#' characters would then follow the
    // text. The extra element lies beyond the size told to LoadStringW.
    std::u16string buffer(static_cast<size_t>(size) + 1, u'#');
    const int count = LoadStringW(module, id, buffer.data(), size);
    return {count, std::u16string(buffer.c_str())};
  }

  const HMODULE kModule = FakeModule(0x1000);
  const HMODULE kOther = FakeModule(0x2000);
};

TEST_F(StringResources, TextsAreFoundByModuleAndIdAndCutToTheBuffer) {
  std::u16string owned = u"Escape";
  const ql::StringResource table[] = {{700, owned.c_str()}, {800, u"\\  (Back Slash)"}};
  ql::RegisterStringTable(kModule, table);
  // The new text may land in the same storage, so a table that kept the pointer would answer
  // "changed".
  owned = u"changed";  // the platform keeps its own copy

  EXPECT_EQ(Load(kModule, 700, 300), std::make_pair(6, std::u16string(u"Escape")));
  EXPECT_EQ(Load(kModule, 800, 300), std::make_pair(15, std::u16string(u"\\  (Back Slash)")));
  // The size counts the terminating null: 4 leaves room for "Esc", and 1 for an empty text only.
  EXPECT_EQ(Load(kModule, 700, 4), std::make_pair(3, std::u16string(u"Esc")));
  EXPECT_EQ(Load(kModule, 700, 1), std::make_pair(0, std::u16string()));

  SetLastError(0);
  EXPECT_EQ(Load(kModule, 820, 300), std::make_pair(0, std::u16string()));
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
  EXPECT_EQ(Load(kOther, 700, 300), std::make_pair(0, std::u16string())) << "another module's table";

  EXPECT_EQ(LoadStringW(kModule, 700, nullptr, 10), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(StringResources, ARegistrationReplacesTheModulesTableAndUnregisteringForgetsIt) {
  const ql::StringResource first[] = {{1, u"one"}, {2, u"two"}};
  const ql::StringResource second[] = {{2, u"deux"}};
  ql::RegisterStringTable(kModule, first);
  ql::RegisterStringTable(kModule, second);
  // The second table replaces the first as a whole. Id 1 is gone, as the tables are not merged.
  EXPECT_EQ(Load(kModule, 1, 10).first, 0);
  EXPECT_EQ(Load(kModule, 2, 10).second, u"deux");
  ql::UnregisterStringTable(kModule);
  EXPECT_EQ(Load(kModule, 2, 10).first, 0);
}

}  // namespace
}  // namespace ql::platform::test
