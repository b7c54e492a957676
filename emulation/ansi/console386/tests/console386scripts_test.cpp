// The console's cases written as emulation scripts (tests/scripts/*.script),
// each run on the console's harness.
#include <gtest/gtest.h>

#include "console386harness.h"
#include "testing/scripttesting.h"

namespace ql::console386::test {
namespace {

using ql::testing::ExpectScriptPasses;

TEST(Console386Scripts, Text) {
  ExpectScriptPasses<Console386Harness>("emulation/ansi/console386/tests/scripts/text.script");
}

}  // namespace
}  // namespace ql::console386::test
