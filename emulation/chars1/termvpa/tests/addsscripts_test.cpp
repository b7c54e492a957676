// The ADDS Viewpoint's cases written as emulation scripts (tests/scripts/*.script),
// each run on the module's harness.
#include <gtest/gtest.h>

#include "addsharness.h"
#include "testing/scripttesting.h"

namespace ql::termvpa::test {
namespace {

using ql::testing::ExpectScriptPasses;

TEST(AddsScripts, Screens) { ExpectScriptPasses<AddsHarness>("emulation/chars1/termvpa/tests/scripts/screens.script"); }

}  // namespace
}  // namespace ql::termvpa::test
