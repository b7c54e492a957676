// Screens drawn as programs on a host draw them, from the system's terminfo
// entry "freedom100": the status-line capabilities, the attributes, flash
// and the initialisation string.
#include <gtest/gtest.h>

#include <string>

#include "freedomharness.h"
#include "testing/tput.h"

namespace ql::freedom::test {
namespace {

using ql::testing::Tput;

template <typename... Arguments>
std::string Entry(const char* capability, Arguments... arguments) {
  return Tput("freedom100", capability, arguments...);
}

TEST(FreedomTput, ToAndFromTheStatusLineLoadTheUserLine) {
  FreedomHarness f;
  f.Feed(Entry("cup", 5, 7) + "host" + Entry("tsl") + "message" + Entry("fsl") + "more");
  EXPECT_EQ(f.Text(24), "message");
  EXPECT_EQ(f.Text(5), "       hostmore") << "the text after fsl is host text at the cursor again";
  EXPECT_EQ(f.Terminal().Modes().DisplayMode(), ModeFlags::kNormal);
  f.Poll();
  EXPECT_EQ(f.Text(24), "message") << "the status line stays away";
  f.Feed(Entry("dsl"));
  EXPECT_EQ(f.Text(24), "");
  EXPECT_EQ(f.Terminal().UserStatusLine()[0], u'm') << "dsl blanks the row, not the stored line";
}

TEST(FreedomTput, Attributes) {
  struct Case {
    const char* on;
    const char* off;
    uint32_t flags;
  };
  for (const Case& c : {Case{"smso", "rmso", 0x10}, Case{"rev", "sgr0", 0x10}, Case{"invis", "sgr0", 0x80},
                        Case{"smul", "rmul", 0x02}}) {
    FreedomHarness f;
    f.Feed(Entry("cup", 2, 3) + "a" + Entry(c.on) + "b" + Entry(c.off) + "c");
    EXPECT_EQ(f.Text(2), "   abc") << c.on;
    EXPECT_EQ(f.Attr(2, 3).flags, 0u) << c.on;
    EXPECT_EQ(f.Attr(2, 4).flags, c.flags) << c.on;
    EXPECT_EQ(f.Attr(2, 5).flags, 0u) << c.off;
  }
}

TEST(FreedomTput, FlashLeavesTheScreen) {
  FreedomHarness f;
  f.Feed("shown" + Entry("flash") + "!");
  EXPECT_EQ(f.Text(0), "shown!");
  EXPECT_EQ(f.Bells(), 0);
  EXPECT_EQ(f.Terminal().ScreenAttribute(), 0);
}

TEST(FreedomTput, TheInitialisationStringShowsTheBlankUserLine) {
  FreedomHarness f;
  f.Poll();
  f.Feed(Entry("is2") + "text");
  EXPECT_EQ(f.Text(24), "");
  EXPECT_EQ(f.Text(0), "text");
  EXPECT_EQ(f.Terminal().Modes().DisplayMode(), ModeFlags::kNormal);
  EXPECT_FALSE(f.Terminal().Modes().Has(ModeFlags::kStatusShown));
  f.Poll();
  EXPECT_EQ(f.Text(24), "") << "no status line until ESC h";
}

}  // namespace
}  // namespace ql::freedom::test
