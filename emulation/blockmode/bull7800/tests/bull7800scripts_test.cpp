// The BULL7800's cases written as emulation scripts (tests/scripts/*.script),
// each run on a new session of the module.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "bull7800harness.h"
#include "testing/emulationscript.h"

namespace ql::bull::test {
namespace {

using ql::testing::EmulationScript;

void ExpectScriptPasses(const std::string& name) {
  const EmulationScript script =
      EmulationScript::FromFile(std::string(QL_SOURCE_DIR) + "/emulation/blockmode/bull7800/tests/scripts/" + name);
  EXPECT_THAT(script.Run(Harness()), ::testing::IsEmpty());
}

TEST(Bull7800Scripts, Commands) { ExpectScriptPasses("commands.script"); }
TEST(Bull7800Scripts, Replies) { ExpectScriptPasses("replies.script"); }
TEST(Bull7800Scripts, StatusLine) { ExpectScriptPasses("statusline.script"); }

}  // namespace
}  // namespace ql::bull::test
