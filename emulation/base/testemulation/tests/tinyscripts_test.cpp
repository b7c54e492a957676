// The tiny emulation's cases written as an emulation script, and what it
// records of the host bytes it is given, on the display model.
#include <gtest/gtest.h>

#include "testing/emulationharness.h"
#include "testing/scripttesting.h"
#include "tiny/tinyemulation.h"

namespace ql::tiny::test {
namespace {

using ql::testing::EmulationHarness;
using ql::testing::ExpectScriptPasses;
using ql::testing::HarnessOf;

TEST(TinyScripts, TheModuleOnTheDisplayModel) {
  ExpectScriptPasses("emulation/base/testemulation/tests/scripts/tiny.script", HarnessOf(Descriptor()));
}

TEST(TinyHarness, RunsAndControlFunctionsAreRecordedInOrder) {
  EmulationHarness harness(Descriptor());
  harness.Feed("ab\e[5n\tc");
  const auto& tiny = static_cast<const TinyEmulation&>(harness.Emulation());
  EXPECT_EQ(tiny.Transcript(), u"ab<12><2>c");
  EXPECT_EQ(harness.Line(0), "abc") << "the tab only records itself";
}

}  // namespace
}  // namespace ql::tiny::test
