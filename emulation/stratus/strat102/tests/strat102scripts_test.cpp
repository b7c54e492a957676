// The STRAT102 cases written as emulation scripts (tests/scripts/*.script),
// each run on a fresh session of the module.
#include <gtest/gtest.h>

#include "strat102/strat102profile.h"
#include "testing/emulationscript.h"
#include "testing/scripttesting.h"

namespace ql::stratus::test {
namespace {

using ql::testing::ExpectScriptPasses;
using ql::testing::HarnessOf;

TEST(Strat102Scripts, Keys) {
  ExpectScriptPasses("emulation/stratus/strat102/tests/scripts/keys.script", HarnessOf(strat102::Descriptor()));
}

}  // namespace
}  // namespace ql::stratus::test
