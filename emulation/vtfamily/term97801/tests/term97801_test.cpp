// The term97801 build: its identity, answers, property table and settings.
#include <gtest/gtest.h>

#include "text/utf16.h"
#include "vtharness.h"
#include "vtterm97801/term97801profile.h"

namespace ql::vt::term97801::test {
namespace {

using ql::vt::testing::VtHarness;

TEST(Term97801, Identity) {
  VtHarness vt(Descriptor());
  EXPECT_EQ(View(vt.Engine().ModuleName()), u"TERM97801");
}

}  // namespace
}  // namespace ql::vt::term97801::test
