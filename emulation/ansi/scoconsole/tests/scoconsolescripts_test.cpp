// The SCO console's cases written as emulation scripts
// (tests/scripts/*.script), each run on the console's harness.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "scoconsoleharness.h"
#include "testing/emulationscript.h"

namespace ql::scoconsole::test {
namespace {

using ql::testing::EmulationScript;

void ExpectScriptPasses(const std::string& name) {
  const EmulationScript script = EmulationScript::FromFile(std::string(QL_SOURCE_DIR) +
                                                           "/emulation/ansi/scoconsole/tests/scripts/" + name);
  EXPECT_THAT(script.Run([] { return std::make_unique<ScoConsoleHarness>(); }), ::testing::IsEmpty());
}

TEST(ScoConsoleScripts, Screens) { ExpectScriptPasses("screens.script"); }
TEST(ScoConsoleScripts, Answers) { ExpectScriptPasses("answers.script"); }

}  // namespace
}  // namespace ql::scoconsole::test
