// The STRAT103 cases written as emulation scripts (tests/scripts/*.script),
// each run on a fresh session of the module.
#include <gtest/gtest.h>

#include "strat103/strat103profile.h"
#include "testing/emulationscript.h"
#include "testing/scripttesting.h"

namespace ql::stratus::test {
namespace {

using ql::testing::ExpectScriptPasses;
using ql::testing::HarnessOf;

void ExpectPasses(const char* script) {
  ExpectScriptPasses(std::string("emulation/stratus/strat103/tests/scripts/") + script,
                     HarnessOf(strat103::Descriptor()));
}

TEST(Strat103Scripts, Sequences) { ExpectPasses("strat103.script"); }
TEST(Strat103Scripts, Keys) { ExpectPasses("keys.script"); }

}  // namespace
}  // namespace ql::stratus::test
