// The Tandem 6530's cases written as emulation scripts
// (tests/scripts/*.script), each run on a session of the module.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tandem653/tandem653module.h"
#include "testing/emulationscript.h"

namespace ql::tandem::test {
namespace {

using ql::testing::EmulationScript;

void ExpectScriptPasses(const std::string& name) {
  const EmulationScript script =
      EmulationScript::FromFile(std::string(QL_SOURCE_DIR) + "/emulation/blockmode/tandem653/tests/scripts/" + name);
  EXPECT_THAT(script.Run(ql::testing::HarnessOf(Descriptor())), ::testing::IsEmpty());
}

TEST(TandemScripts, Frame) { ExpectScriptPasses("frame.script"); }

}  // namespace
}  // namespace ql::tandem::test
