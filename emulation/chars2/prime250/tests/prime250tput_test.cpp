// Screens drawn as programs on a host draw them with the system's terminfo
// entry "pt250", read back from the display, and the keys against the
// entry's key capabilities. The entry has no acsc and no function keys.
#include <gtest/gtest.h>

#include <string>

#include "prime250harness.h"
#include "testing/tput.h"

namespace ql::prime250::test {
namespace {

using Cursor = std::pair<int32_t, int32_t>;
using ql::testing::Tput;

// Expands a capability of the pt250 entry with its parameters. Rows and columns given to cup count
// from 0, as the harness's cursor does, so Entry("cup", 10, 20) leads to Cursor(10, 20).
template <typename... Arguments>
std::string Entry(const char* capability, Arguments... arguments) {
  return Tput("pt250", capability, arguments...);
}

// Fills rows from the top, each with its own letter: row 0 with 80 a's, row 1 with 80 b's. Each
// row is addressed by cup, so the result doesn't depend on where the cursor rests after the 80th
// character.
std::string FullRows(int count) {
  std::string rows;
  for (int row = 0; row < count; ++row) rows += Entry("cup", row, 0) + std::string(80, static_cast<char>('a' + row));
  return rows;
}

TEST(Prime250Tput, SmcupSetsTheModesTheEntryWorksIn) {
  const std::string smcup = Entry("smcup");
  ASSERT_EQ(smcup.substr(smcup.size() - 4), "\x1b[1Q");
  Prime250Harness prime;
  // CSI 1 h, CSI 4 h and CSI 20 h first turn on Return's new line, insert mode and the carriage
  // return added to a line feed, so the false results below come from smcup and not from a new
  // session's defaults.
  prime.Feed("\x1b[1h\x1b[>16h\x1b[4h\x1b[>9h\x1b[20h\x1b[>7l\x1b[>12h" + smcup);
  const auto& terminal = prime.Terminal();
  EXPECT_FALSE(terminal.KeyGroupOn(kReturnNewLineGroup));
  EXPECT_FALSE(terminal.AcknowledgeMode());
  EXPECT_FALSE(terminal.InsertMode());
  EXPECT_TRUE(terminal.Autowrap);
  EXPECT_FALSE(terminal.LFXlate);
  EXPECT_EQ(terminal.FillCharacter(), u' ');
  EXPECT_FALSE(terminal.ModifyMarking());
  EXPECT_EQ(terminal.EditExtent, TEmuPrime250Properties::kExtentLine);
}

TEST(Prime250Tput, ClearCupAndHome) {
  Prime250Harness prime;
  prime.Feed(FullRows(3) + Entry("clear"));
  EXPECT_EQ(prime.Line(0), "");
  EXPECT_EQ(prime.Cursor(), Cursor(0, 0));
  // "end" takes columns 75 to 77 of the last row and stops short of the margin, so nothing wraps
  // or scrolls before home.
  prime.Feed(Entry("cup", 10, 20) + "PLACED" + Entry("cup", 23, 75) + "end" + Entry("home") + "home");
  EXPECT_EQ(prime.Line(10), std::string(20, ' ') + "PLACED");
  EXPECT_EQ(prime.Line(23), std::string(75, ' ') + "end");
  EXPECT_EQ(prime.Line(0), "home");
  EXPECT_EQ(prime.Cursor(), Cursor(0, 4));
}

TEST(Prime250Tput, Moves) {
  struct Case {
    std::string bytes;
    Cursor cursor;
  };
  // Column 10 lies between the tab stops at 8 and 16, so cbt and ht land on different columns. The
  // last case starts on the bottom row, where cud1 leaves the cursor's row and column as they are.
  const Case cases[] = {
      {Entry("cup", 5, 10) + Entry("cud1"), {6, 10}},
      {Entry("cup", 5, 10) + Entry("cuu1"), {4, 10}},
      {Entry("cup", 5, 10) + Entry("cub1"), {5, 9}},
      {Entry("cup", 5, 10) + Entry("cuf1"), {5, 11}},
      {Entry("cup", 5, 10) + Entry("cub", 4), {5, 6}},
      {Entry("cup", 5, 10) + Entry("cuf", 30), {5, 40}},
      {Entry("cup", 5, 10) + Entry("cuu", 3), {2, 10}},
      {Entry("cup", 5, 10) + Entry("cud", 12), {17, 10}},
      {Entry("cup", 5, 10) + Entry("cbt"), {5, 8}},
      {Entry("cup", 5, 10) + Entry("ht"), {5, 16}},
      {Entry("cup", 5, 10) + Entry("nel"), {6, 0}},
      {Entry("cup", 23, 10) + Entry("cud1"), {23, 10}},
  };
  for (const Case& c : cases) {
    Prime250Harness prime;
    prime.Feed(c.bytes);
    EXPECT_EQ(prime.Cursor(), c.cursor) << ::testing::PrintToString(c.bytes);
  }
}

TEST(Prime250Tput, Erases) {
  struct Case {
    std::string bytes;
    std::string rows[4];
  };
  const std::string a(80, 'a'), b(80, 'b'), c(80, 'c'), d(80, 'd');
  // Each case starts in the b row at column 30, and the expected rows leave off trailing blanks.
  // In the last case smir pushes two b's off the end of the row, then Z, written after rmir,
  // replaces one more: 30 + 3 + 47 is 80.
  const Case cases[] = {
      {Entry("cup", 1, 30) + Entry("el"), {a, std::string(30, 'b'), c, d}},
      {Entry("cup", 1, 30) + Entry("ed"), {a, std::string(30, 'b'), "", ""}},
      {Entry("cup", 1, 30) + Entry("il1"), {a, "", b, c}},
      {Entry("cup", 1, 30) + Entry("dl1"), {a, c, d, ""}},
      {Entry("cup", 1, 30) + Entry("dch", 5), {a, std::string(75, 'b'), c, d}},
      {Entry("cup", 1, 30) + Entry("dch1"), {a, std::string(79, 'b'), c, d}},
      {Entry("cup", 1, 30) + Entry("smir") + "XY" + Entry("rmir") + "Z",
       {a, std::string(30, 'b') + "XYZ" + std::string(47, 'b'), c, d}},
  };
  for (const Case& e : cases) {
    Prime250Harness prime;
    // smcup has to come first, as it selects the line extent. A new session has the screen extent,
    // under which characters inserted in the b row would push its end into the c row.
    prime.Feed(Entry("smcup") + FullRows(4) + e.bytes);
    for (int row = 0; row < 4; ++row) EXPECT_EQ(prime.Line(row), e.rows[row]) << ::testing::PrintToString(e.bytes);
  }
}

// el and il1 end with CSI t: the row from the cursor takes the current
// rendition, here plain again.
TEST(Prime250Tput, ErasesLeaveThePlainAttribute) {
  Prime250Harness prime;
  // Underline is on while both rows are filled and off before el, so column 39 keeps the underline
  // and column 40 is the first to turn plain.
  prime.Feed(Entry("smul") + FullRows(2) + Entry("sgr0") + Entry("cup", 0, 40) + Entry("el"));
  EXPECT_EQ(prime.Attr(0, 39), Attribute(kCellUnderline, 0, 15));
  EXPECT_EQ(prime.Attr(0, 40), kPlain);
  EXPECT_EQ(prime.Attr(0, 79), kPlain);
  EXPECT_EQ(prime.Attr(1, 0), Attribute(kCellUnderline, 0, 15));
}

TEST(Prime250Tput, Attributes) {
  Prime250Harness prime;
  // The p between rmul and dim shows that rmul alone ends the underline; D must then be dim and
  // nothing else.
  prime.Feed(Entry("smul") + "U" + Entry("rmul") + "p" + Entry("dim") + "D" + Entry("sgr0") + "n");
  EXPECT_EQ(prime.Line(0), "UpDn");
  EXPECT_EQ(prime.Attr(0, 0), Attribute(kCellUnderline, 0, 15));
  EXPECT_EQ(prime.Attr(0, 1), kPlain);
  EXPECT_EQ(prime.Attr(0, 2), Attribute(kCellDim, 0, 15));
  EXPECT_EQ(prime.Attr(0, 3), kPlain);
}

TEST(Prime250Tput, KeysAgainstTheEntry) {
  struct Case {
    int32_t key;
    const char* capability;
  };
  const Case cases[] = {
      {kKeyUpArrow, "kcuu1"},   {kKeyDownArrow, "kcud1"}, {kKeyRightArrow, "kcuf1"},
      {kKeyLeftArrow, "kcub1"}, {kKeyHome, "khome"},
  };
  for (const Case& c : cases) {
    Prime250Harness prime;
    prime.PressKey(c.key);
    EXPECT_EQ(prime.Sent(), Entry(c.capability)) << c.capability;
    // After rmkx the keys send nothing until smkx.
    prime.Kernel().sent.clear();
    // The key's first string was cleared above, so an empty result means that the press after rmkx
    // sent nothing. No second clear is needed before smkx for the same reason.
    prime.Feed(Entry("rmkx"));
    prime.PressKey(c.key);
    EXPECT_EQ(prime.Sent(), "") << c.capability;
    prime.Feed(Entry("smkx"));
    prime.PressKey(c.key);
    EXPECT_EQ(prime.Sent(), Entry(c.capability)) << c.capability;
  }
  Prime250Harness prime;
  // Backspace is pressed as a PC key together with its character, not as an emulation key as in
  // the loop, and must still send the entry's kbs.
  prime.PressPcKey(0x08, u'\b');
  EXPECT_EQ(prime.Sent(), Entry("kbs"));
}

}  // namespace
}  // namespace ql::prime250::test
