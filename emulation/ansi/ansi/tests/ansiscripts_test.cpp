// The ANSI console's cases written as emulation scripts
// (tests/scripts/*.script), each run on the console's harness.
#include <gtest/gtest.h>

#include "ansiharness.h"
#include "testing/scripttesting.h"

namespace ql::ansi::test {
namespace {

using ql::testing::ExpectScriptPasses;

TEST(AnsiScripts, Screens) { ExpectScriptPasses<AnsiHarness>("emulation/ansi/ansi/tests/scripts/screens.script"); }
TEST(AnsiScripts, Answers) { ExpectScriptPasses<AnsiHarness>("emulation/ansi/ansi/tests/scripts/answers.script"); }

}  // namespace
}  // namespace ql::ansi::test
