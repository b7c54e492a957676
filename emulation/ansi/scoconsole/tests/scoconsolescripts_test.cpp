// The SCO console's cases written as emulation scripts
// (tests/scripts/*.script), each run on the console's harness.
#include <gtest/gtest.h>

#include "scoconsoleharness.h"
#include "testing/scripttesting.h"

namespace ql::scoconsole::test {
namespace {

using ql::testing::ExpectScriptPasses;

TEST(ScoConsoleScripts, Screens) {
  ExpectScriptPasses<ScoConsoleHarness>("emulation/ansi/scoconsole/tests/scripts/screens.script");
}

TEST(ScoConsoleScripts, Answers) {
  ExpectScriptPasses<ScoConsoleHarness>("emulation/ansi/scoconsole/tests/scripts/answers.script");
}

}  // namespace
}  // namespace ql::scoconsole::test
