// The T27's cases written as emulation scripts (tests/scripts/*.script),
// each run on a new session of the module.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "t27harness.h"
#include "testing/emulationscript.h"

namespace ql::t27::test {
namespace {

using ql::testing::EmulationScript;

void ExpectScriptPasses(const std::string& name, const EmulationScript::HarnessMaker& harness = Harness()) {
  const EmulationScript script =
      EmulationScript::FromFile(std::string(QL_SOURCE_DIR) + "/emulation/blockmode/termu27/tests/scripts/" + name);
  EXPECT_THAT(script.Run(harness), ::testing::IsEmpty());
}

TEST(T27Scripts, Frame) { ExpectScriptPasses("frame.script"); }
TEST(T27Scripts, Controls) { ExpectScriptPasses("controls.script"); }
TEST(T27Scripts, Keyboard) { ExpectScriptPasses("keyboard.script"); }
TEST(T27Scripts, LineProtocol) { ExpectScriptPasses("lineprotocol.script", PollSelectHarness()); }

}  // namespace
}  // namespace ql::t27::test
