// The Data General's cases written as emulation scripts
// (tests/scripts/*.script), each run on the module's harness.
#include <gtest/gtest.h>

#include "termdgharness.h"
#include "testing/scripttesting.h"

namespace ql::termdg::test {
namespace {

using ql::testing::ExpectScriptPasses;

TEST(DgScripts, Engine) { ExpectScriptPasses<DgHarness>("emulation/chars2/termdg/tests/scripts/engine.script"); }
TEST(DgScripts, DgMode) { ExpectScriptPasses<DgHarness>("emulation/chars2/termdg/tests/scripts/dgmode.script"); }
TEST(DgScripts, AnsiMode) { ExpectScriptPasses<DgHarness>("emulation/chars2/termdg/tests/scripts/ansimode.script"); }
TEST(DgScripts, Keys) { ExpectScriptPasses<DgHarness>("emulation/chars2/termdg/tests/scripts/keys.script"); }

}  // namespace
}  // namespace ql::termdg::test
