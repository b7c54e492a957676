// The ADM terminal's cases written as emulation scripts (tests/scripts/*.script),
// each run on the module's harness.
#include <gtest/gtest.h>

#include "admharness.h"
#include "testing/scripttesting.h"

namespace ql::termadm::test {
namespace {

using ql::testing::ExpectScriptPasses;

TEST(AdmScripts, Screens) { ExpectScriptPasses<AdmHarness>("emulation/chars1/termadm/tests/scripts/screens.script"); }

}  // namespace
}  // namespace ql::termadm::test
