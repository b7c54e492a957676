// The Wyse terminal's cases written as emulation scripts (tests/scripts/*.script),
// each run on the module's harness.
#include <gtest/gtest.h>

#include "wyseharness.h"
#include "testing/scripttesting.h"

namespace ql::wyse::test {
namespace {

using ql::testing::ExpectScriptPasses;

TEST(WyseScripts, Screens) { ExpectScriptPasses<WyseHarness>("emulation/chars1/wyse/tests/scripts/screens.script"); }

}  // namespace
}  // namespace ql::wyse::test
