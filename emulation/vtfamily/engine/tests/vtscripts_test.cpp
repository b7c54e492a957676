// The VT engine's cases written as emulation scripts (tests/scripts/*.script),
// each run on the test build's harness.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "testing/emulationscript.h"
#include "vtharness.h"

namespace ql::vt::test {
namespace {

using ql::testing::EmulationScript;

void ExpectScriptPasses(const std::string& name) {
  const EmulationScript script =
      EmulationScript::FromFile(std::string(QL_SOURCE_DIR) + "/emulation/vtfamily/engine/tests/scripts/" + name);
  EXPECT_THAT(script.Run([] { return std::make_unique<VtHarness>(); }), ::testing::IsEmpty());
}

TEST(VtScripts, Editing) { ExpectScriptPasses("editing.script"); }
TEST(VtScripts, Reports) { ExpectScriptPasses("reports.script"); }
TEST(VtScripts, Attributes) { ExpectScriptPasses("attributes.script"); }

}  // namespace
}  // namespace ql::vt::test
