// The VT engine's cases written as emulation scripts (tests/scripts/*.script),
// each run on the test build's harness.
#include <gtest/gtest.h>

#include "testing/scripttesting.h"
#include "vtharness.h"

namespace ql::vt::test {
namespace {

using ql::testing::ExpectScriptPasses;

TEST(VtScripts, Editing) { ExpectScriptPasses<VtHarness>("emulation/vtfamily/engine/tests/scripts/editing.script"); }
TEST(VtScripts, Reports) { ExpectScriptPasses<VtHarness>("emulation/vtfamily/engine/tests/scripts/reports.script"); }
TEST(VtScripts, Attributes) {
  ExpectScriptPasses<VtHarness>("emulation/vtfamily/engine/tests/scripts/attributes.script");
}

}  // namespace
}  // namespace ql::vt::test
