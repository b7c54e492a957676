// The ANSI console's cases written as emulation scripts
// (tests/scripts/*.script), each run on the console's harness.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ansiharness.h"
#include "testing/emulationscript.h"

namespace ql::ansi::test {
namespace {

using ql::testing::EmulationScript;

void ExpectScriptPasses(const std::string& name) {
  const EmulationScript script =
      EmulationScript::FromFile(std::string(QL_SOURCE_DIR) + "/emulation/ansi/ansi/tests/scripts/" + name);
  EXPECT_THAT(script.Run([] { return std::make_unique<AnsiHarness>(); }), ::testing::IsEmpty());
}

TEST(AnsiScripts, Screens) { ExpectScriptPasses("screens.script"); }
TEST(AnsiScripts, Answers) { ExpectScriptPasses("answers.script"); }

}  // namespace
}  // namespace ql::ansi::test
