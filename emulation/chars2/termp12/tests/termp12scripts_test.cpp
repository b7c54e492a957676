// The P12's cases written as emulation scripts (tests/scripts/*.script),
// each run on a session whose blank character is the space, as a user
// who chose "Space" has it.
#include <gtest/gtest.h>

#include <string>

#include "termp12harness.h"
#include "testing/scripttesting.h"

namespace ql::termp12::test {
namespace {

using ql::testing::ExpectScriptPasses;

struct SpaceBlankHarness : TermP12Harness {
  SpaceBlankHarness() { Set(u"Blank character", 32); }
};

constexpr const char* kScripts = "emulation/chars2/termp12/tests/scripts/";

TEST(TermP12Scripts, Ansi) { ExpectScriptPasses<SpaceBlankHarness>(std::string(kScripts) + "ansi.script"); }
TEST(TermP12Scripts, Mcdp) { ExpectScriptPasses<SpaceBlankHarness>(std::string(kScripts) + "mcdp.script"); }
TEST(TermP12Scripts, Mf40) { ExpectScriptPasses<SpaceBlankHarness>(std::string(kScripts) + "mf40.script"); }

}  // namespace
}  // namespace ql::termp12::test
