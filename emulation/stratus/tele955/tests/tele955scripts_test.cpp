// The TeleVideo 955 cases written as emulation scripts (tests/scripts/*.script),
// each run on a fresh session of the module.
#include <gtest/gtest.h>

#include "tele955/tele955profile.h"
#include "testing/emulationscript.h"
#include "testing/scripttesting.h"

namespace ql::stratus::test {
namespace {

using ql::testing::ExpectScriptPasses;
using ql::testing::HarnessOf;

void ExpectPasses(const char* script) {
  ExpectScriptPasses(std::string("emulation/stratus/tele955/tests/scripts/") + script,
                     HarnessOf(tele955::Descriptor()));
}

TEST(Tele955Scripts, Sequences) { ExpectPasses("tele955.script"); }

}  // namespace
}  // namespace ql::stratus::test
