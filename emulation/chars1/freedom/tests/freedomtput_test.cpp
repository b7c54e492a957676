// Screens drawn as programs on a host draw them, from the system's terminfo
// entry "freedom100": the status-line capabilities, the attributes, flash,
// the initialisation string, cursor addressing and movement, erasing,
// line and character insertion and deletion, and tab stops.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "freedomharness.h"
#include "testing/tput.h"

namespace ql::freedom::test {
namespace {

using ql::testing::Tput;

// The strings come from the installed terminfo entry, so a failing test can point to that entry as
// well as to the emulation. For cup the arguments are row, then column, both from 0.
template <typename... Arguments>
std::string Entry(const char* capability, Arguments... arguments) {
  return Tput("freedom100", capability, arguments...);
}

TEST(FreedomTput, ToAndFromTheStatusLineLoadTheUserLine) {
  FreedomHarness f;
  // The word host fills columns 7-10 of row 5. Loading the user line must leave the cursor at
  // column 11, or more would not join it.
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
  // smso and rev must give the same flag, 0x10. rev and invis are ended by sgr0, while smso and
  // smul have their own end strings.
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
  // The poll first puts the status line on the row, so the blank row found after is2 is the work
  // of that string.
  f.Poll();
  f.Feed(Entry("is2") + "text");
  EXPECT_EQ(f.Text(24), "");
  EXPECT_EQ(f.Text(0), "text");
  EXPECT_EQ(f.Terminal().Modes().DisplayMode(), ModeFlags::kNormal);
  EXPECT_FALSE(f.Terminal().Modes().Has(ModeFlags::kStatusShown));
  f.Poll();
  EXPECT_EQ(f.Text(24), "") << "no status line until ESC h";
}

using Position = std::pair<int32_t, int32_t>;

TEST(FreedomTput, AddressingAndHome) {
  FreedomHarness f;
  // The z at row 23, column 79 scrolls the page by one row, so a moves from row 5 to row 4 and z
  // to row 22 before h is written at the top.
  f.Feed(Entry("cup", 5, 7) + "a" + Entry("cup", 23, 79) + "z" + Entry("home") + "h");
  EXPECT_EQ(f.Text(4), "       a") << "the last cell written wraps and scrolls";
  EXPECT_EQ(f.Char(22, 79), u'z');
  EXPECT_EQ(f.Text(0), "h");
  FreedomHarness g;
  g.Feed(Entry("cup", 10, 10) + Entry("hpa", 3) + "c" + Entry("vpa", 20) + "v");
  EXPECT_EQ(g.Text(10), "   c");
  EXPECT_EQ(g.Text(20), "    v") << "vpa keeps the column";
  g.Feed(Entry("cup", 3, 3) + Entry("cub1") + Entry("cuu1") + Entry("cuf1") + Entry("cud1"));
  EXPECT_EQ(g.At(), (Position{3, 3}));
}

TEST(FreedomTput, ClearAndErase) {
  FreedomHarness f;
  f.LabelRows();
  f.Feed(Entry("cup", 4, 3) + Entry("el"));
  EXPECT_EQ(f.Text(4), "row");
  EXPECT_EQ(f.Text(5), "row05");
  f.Feed(Entry("cup", 20, 2) + Entry("ed"));
  EXPECT_EQ(f.Text(19), "row19");
  EXPECT_EQ(f.Text(20), "ro");
  EXPECT_EQ(f.Text(23), "");
  f.Feed(Entry("cup", 9, 9) + Entry("clear") + "top");
  EXPECT_EQ(f.Text(0), "top");
  EXPECT_EQ(f.Text(5), "");
}

TEST(FreedomTput, LinesCharactersAndInsertMode) {
  FreedomHarness f;
  f.LabelRows();
  // il1 is sent at column 2 but new starts at column 0, so the insertion also takes the cursor to
  // the start of the row.
  f.Feed(Entry("cup", 10, 2) + Entry("il1") + "new");
  EXPECT_EQ(f.Text(10), "new");
  EXPECT_EQ(f.Text(11), "row10");
  EXPECT_EQ(f.Text(23), "row22");
  f.Feed(Entry("cup", 5, 0) + Entry("dl1"));
  EXPECT_EQ(f.Text(5), "row06");
  EXPECT_EQ(f.Text(23), "");
  f.Feed(Entry("cup", 2, 1) + Entry("dch1"));
  EXPECT_EQ(f.Text(2), "rw02");
  // Row 2 holds rw02 here: inserting at column 1 gives ro!w02, and with insert mode off again X
  // replaces the w at column 3.
  f.Feed(Entry("cup", 2, 1) + Entry("smir") + "o!" + Entry("rmir") + "X");
  EXPECT_EQ(f.Text(2), "ro!X02");
}

TEST(FreedomTput, ReverseIndexScrollsAtTheTop) {
  FreedomHarness f;
  f.LabelRows();
  f.Feed(Entry("cup", 4, 0) + Entry("ri"));
  EXPECT_EQ(f.At(), (Position{3, 0}));
  // On row 0 the cursor cannot go up, so the page moves down instead and the label of the last row
  // is lost.
  f.Feed(Entry("home") + Entry("ri"));
  EXPECT_EQ(f.Text(0), "");
  EXPECT_EQ(f.Text(1), "row00");
  EXPECT_EQ(f.Text(23), "row22");
}

TEST(FreedomTput, TabStops) {
  FreedomHarness f;
  // tbc has to come first: with other stops left, the tab from column 0 might stop before column
  // 5.
  f.Feed(Entry("tbc") + Entry("cup", 0, 5) + Entry("hts") + Entry("cup", 0, 30) + Entry("hts"));
  f.Feed(Entry("cup", 1, 0) + Entry("ht") + "a" + Entry("ht") + "b");
  EXPECT_EQ(f.Text(1), "     a" + std::string(24, ' ') + "b");
  // The b leaves the cursor at column 31, so the first back tab finds the stop at 30. Starting on
  // that stop, the second one goes on to 5.
  f.Feed(Entry("cbt"));
  EXPECT_EQ(f.At(), (Position{1, 30}));
  f.Feed(Entry("cbt"));
  EXPECT_EQ(f.At(), (Position{1, 5}));
}

}  // namespace
}  // namespace ql::freedom::test
