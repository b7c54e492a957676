// The QNX console's cases written as emulation scripts (tests/scripts/*.script),
// each run on the module's harness.
#include <gtest/gtest.h>

#include "qnxharness.h"
#include "testing/scripttesting.h"

namespace ql::qnx::test {
namespace {

using ql::testing::ExpectScriptPasses;

TEST(QnxScripts, Screens) { ExpectScriptPasses<QnxHarness>("emulation/ansi/qnx/tests/scripts/screens.script"); }

}  // namespace
}  // namespace ql::qnx::test
