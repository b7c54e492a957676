// The engine's cases written as emulation scripts (tests/scripts/*.script),
// each run on a fresh session of the strat102 build.
#include <gtest/gtest.h>

#include "strat102/strat102profile.h"
#include "testing/emulationscript.h"
#include "testing/scripttesting.h"

namespace ql::stratus::test {
namespace {

using ql::testing::ExpectScriptPasses;
using ql::testing::HarnessOf;

// Runs one script by its file name. The path starts at the top of the source tree, not at this
// directory, and the harness is made from the strat102 descriptor anew for each call.
void ExpectPasses(const char* script) {
  ExpectScriptPasses(std::string("emulation/stratus/engine/tests/scripts/") + script,
                     HarnessOf(strat102::Descriptor()));
}

// One test for one script, so a failure names its topic. Nothing searches the directory: a new
// script runs only once it has a line here.
TEST(StratusScripts, Sequences) { ExpectPasses("sequences.script"); }
TEST(StratusScripts, Cursor) { ExpectPasses("cursor.script"); }
TEST(StratusScripts, Pages) { ExpectPasses("pages.script"); }
TEST(StratusScripts, Editing) { ExpectPasses("editing.script"); }
TEST(StratusScripts, Attributes) { ExpectPasses("attributes.script"); }
TEST(StratusScripts, Reports) { ExpectPasses("reports.script"); }
TEST(StratusScripts, StatusLine) { ExpectPasses("statusline.script"); }
TEST(StratusScripts, Keyboard) { ExpectPasses("keyboard.script"); }
TEST(StratusScripts, Loader) { ExpectPasses("loader.script"); }

}  // namespace
}  // namespace ql::stratus::test
