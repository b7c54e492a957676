// The Prime25's cases written as emulation scripts (tests/scripts/*.script),
// each run on the module's harness.
#include <gtest/gtest.h>

#include "prime25harness.h"
#include "testing/scripttesting.h"

namespace ql::prime25::test {
namespace {

using ql::testing::ExpectScriptPasses;

TEST(Prime25Scripts, Screen) { ExpectScriptPasses<Prime25Harness>("emulation/chars2/prime25/tests/scripts/screen.script"); }
TEST(Prime25Scripts, Labels) { ExpectScriptPasses<Prime25Harness>("emulation/chars2/prime25/tests/scripts/labels.script"); }
TEST(Prime25Scripts, Keys) { ExpectScriptPasses<Prime25Harness>("emulation/chars2/prime25/tests/scripts/keys.script"); }

}  // namespace
}  // namespace ql::prime25::test
