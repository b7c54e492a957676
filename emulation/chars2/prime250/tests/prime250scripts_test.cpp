// The PT250's cases written as emulation scripts (tests/scripts/*.script),
// each run on the module's harness.
#include <gtest/gtest.h>

#include "prime250harness.h"
#include "testing/scripttesting.h"

namespace ql::prime250::test {
namespace {

using ql::testing::ExpectScriptPasses;

TEST(Prime250Scripts, Screen) { ExpectScriptPasses<Prime250Harness>("emulation/chars2/prime250/tests/scripts/screen.script"); }
TEST(Prime250Scripts, Status) { ExpectScriptPasses<Prime250Harness>("emulation/chars2/prime250/tests/scripts/status.script"); }
TEST(Prime250Scripts, Replies) { ExpectScriptPasses<Prime250Harness>("emulation/chars2/prime250/tests/scripts/replies.script"); }

}  // namespace
}  // namespace ql::prime250::test
