// The Tandem 6530's cases written as emulation scripts
// (tests/scripts/*.script), each run on a session of the module.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tandem653/tandem653module.h"
#include "tandem653harness.h"
#include "testing/emulationscript.h"

namespace ql::tandem::test {
namespace {

using ql::testing::EmulationScript;

void ExpectScriptPasses(const std::string& name, const EmulationScript::HarnessMaker& maker) {
  const EmulationScript script =
      EmulationScript::FromFile(std::string(QL_SOURCE_DIR) + "/emulation/blockmode/tandem653/tests/scripts/" + name);
  EXPECT_THAT(script.Run(maker), ::testing::IsEmpty());
}

TEST(TandemScripts, Frame) { ExpectScriptPasses("frame.script", ql::testing::HarnessOf(Descriptor())); }
// On a terminal window, framed for telnet.
TEST(TandemScripts, DataStream) { ExpectScriptPasses("datastream.script", HarnessFor({.window = true})); }
TEST(TandemScripts, Keys) { ExpectScriptPasses("keys.script", HarnessFor({.window = true})); }
// On a poll/select line.
TEST(TandemScripts, Line) { ExpectScriptPasses("line.script", HarnessFor({.window = true, .telnet = false})); }
TEST(TandemScripts, Replies) { ExpectScriptPasses("replies.script", HarnessFor({.window = true, .telnet = false})); }

}  // namespace
}  // namespace ql::tandem::test
