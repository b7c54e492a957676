#include "framework/moduledefs.h"

#include <gtest/gtest.h>

namespace ql::framework::test {

namespace {

TEST(ModuleDefsTest, NewRecordHasVersionThreeAndEmptyTexts) {
  const ModuleDefs defs;
  EXPECT_EQ(defs.version, 3u);
  for (const WCHAR(&text)[kModuleDefsTextUnits] : defs.texts)
    for (const WCHAR unit : text) EXPECT_EQ(unit, u'\0');
}

}  // namespace

}  // namespace ql::framework::test
