// Screens drawn with the wy60 and wy50 terminfo entries, as programs on a
// host draw them: clears, addressing, erasing, insertion and deletion,
// insert mode, reverse index, tab stops, attributes (sgr's combinations
// among them), protection, the cursor's visibility and autowrap.
#include <gtest/gtest.h>

#include <string>

#include "api/cellattr.h"
#include "api/screenrecords.h"
#include "testing/temphome.h"
#include "testing/tput.h"
#include "wyseharness.h"

namespace ql::wyse::test {
namespace {

using ql::testing::Tput;

std::string Wy60(std::string_view capability) { return Tput("wy60", capability); }
std::string Cup(int32_t row, int32_t column) { return Tput("wy60", "cup", row, column); }

TEST(WyseTput, ClearHomeAndCup) {
  WyseHarness wyse;
  wyse.Feed("junk" + Cup(5, 10) + "here" + Wy60("home") + "H");
  EXPECT_EQ(wyse.DataLine(0), "Hunk");
  EXPECT_EQ(wyse.DataLine(5), "          here");
  wyse.Feed(Wy60("clear"));
  for (int32_t row = 0; row < 24; ++row) EXPECT_EQ(wyse.DataLine(row), "") << row;
  EXPECT_EQ(wyse.PageCursor(), std::make_pair(0, 0));
  wyse.Feed(Cup(23, 79));
  EXPECT_EQ(wyse.PageCursor(), std::make_pair(23, 79));
}

TEST(WyseTput, EraseInsertAndDelete) {
  WyseHarness wyse;
  wyse.Feed("line0\r\nline1\r\nline2\r\nline3\r\nline4");
  wyse.Feed(Cup(0, 3) + Wy60("el"));
  EXPECT_EQ(wyse.DataLine(0), "lin");
  wyse.Feed(Cup(1, 0) + Wy60("dch1"));
  EXPECT_EQ(wyse.DataLine(1), "ine1");
  wyse.Feed(Cup(2, 0) + Wy60("il1"));
  EXPECT_EQ(wyse.DataLine(2), "");
  EXPECT_EQ(wyse.DataLine(3), "line2");
  wyse.Feed(Wy60("dl1"));
  EXPECT_EQ(wyse.DataLine(2), "line2");
  EXPECT_EQ(wyse.DataLine(4), "line4");
  wyse.Feed(Cup(3, 2) + Wy60("ed"));
  EXPECT_EQ(wyse.DataLine(3), "li");
  EXPECT_EQ(wyse.DataLine(4), "");
  EXPECT_EQ(wyse.DataLine(2), "line2");
}

TEST(WyseTput, InsertModeAndReverseIndex) {
  WyseHarness wyse;
  wyse.Feed("ace" + Cup(0, 1) + Wy60("smir") + "b" + Wy60("rmir") + "x");
  // The Wyse 60 inserts at the cursor without moving it.
  EXPECT_EQ(wyse.DataLine(0), "axce");
  wyse.Feed(Cup(0, 0) + Wy60("ri"));
  EXPECT_EQ(wyse.DataLine(0), "") << "scrolled down from the top line";
  EXPECT_EQ(wyse.DataLine(1), "axce");
}

TEST(WyseTput, TabStops) {
  WyseHarness wyse;
  wyse.Feed(Wy60("tbc") + Cup(0, 4) + Wy60("hts") + Cup(0, 12) + Wy60("hts") + Cup(0, 0) + Wy60("ht") + "a" +
            Wy60("ht") + "b");
  EXPECT_EQ(wyse.DataLine(0), "    a       b");
  wyse.Feed(Cup(1, 20) + Wy60("cbt") + "c");
  EXPECT_EQ(wyse.DataLine(1), "            c");
  wyse.Feed(Wy60("tbc") + Cup(2, 3) + Wy60("ht"));
  EXPECT_EQ(wyse.PageCursor(), std::make_pair(2, 3)) << "no stops: HT stays";
}

struct AttributeCase {
  const char* capability;
  uint32_t flags;
};

TEST(WyseTput, Attributes) {
  for (const AttributeCase& c :
       {AttributeCase{"dim", kCellDim}, AttributeCase{"rev", kCellReverse}, AttributeCase{"blink", kCellBlink},
        AttributeCase{"invis", kCellHidden}, AttributeCase{"smul", kCellUnderline},
        AttributeCase{"smso", kCellDim | kCellReverse}}) {
    WyseHarness wyse;
    wyse.Feed("n" + Wy60(c.capability) + "x" + Wy60("sgr0") + "y");
    EXPECT_EQ(wyse.DataAttr(0, 0).flags, 0u) << c.capability;
    EXPECT_EQ(wyse.DataAttr(0, 1).flags, c.flags) << c.capability;
    EXPECT_EQ(wyse.DataAttr(0, 2).flags, 0u) << c.capability;
    EXPECT_EQ(wyse.DataLine(0), "nxy") << c.capability;
  }
}

struct SgrCase {
  // standout, underline, reverse, blink, dim, bold, invis, protect, altcharset
  int p[9];
  uint32_t flags;
  bool protect;
};

TEST(WyseTput, SgrCombinations) {
  for (const SgrCase& c : {SgrCase{{1, 0, 0, 0, 0, 0, 0, 0, 0}, kCellDim | kCellReverse, false},
                           SgrCase{{0, 1, 0, 0, 0, 0, 0, 0, 0}, kCellUnderline, false},
                           SgrCase{{0, 0, 1, 1, 0, 0, 0, 0, 0}, kCellReverse | kCellBlink, false},
                           SgrCase{{0, 1, 0, 0, 1, 0, 0, 0, 0}, kCellUnderline | kCellDim, false},
                           SgrCase{{0, 0, 0, 0, 0, 1, 0, 0, 0}, kCellReverse, false},
                           SgrCase{{0, 0, 0, 0, 0, 0, 1, 0, 0}, kCellHidden, false},
                           SgrCase{{0, 0, 1, 0, 0, 0, 0, 1, 0}, kCellReverse, true},
                           SgrCase{{0, 0, 0, 0, 0, 0, 0, 1, 0}, 0, true},
                           SgrCase{{0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, false}}) {
    WyseHarness wyse;
    const auto* p = c.p;
    const std::string sgr = Tput("wy60", "sgr", p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]);
    wyse.Feed(sgr + "x" + Wy60("sgr0") + "y");
    // On the Wyse 60 a protected character takes the write-protect
    // attribute, which the last ESC G set.
    EXPECT_EQ(wyse.DataAttr(0, 0).flags, c.flags) << sgr.substr(1);
    EXPECT_EQ((wyse.Terminal().CodeAt(0, 0) & kCodeProtected) != 0, c.protect) << sgr.substr(1);
    EXPECT_EQ(wyse.Terminal().CodeAt(0, 1), 0u) << sgr.substr(1);
  }
  // With altcharset the line characters draw: acsc gives D for q, the
  // horizontal line.
  ASSERT_NE(Wy60("acsc").find("qD"), std::string::npos);
  WyseHarness wyse;
  wyse.Feed(Tput("wy60", "sgr", 0, 0, 0, 0, 0, 0, 0, 0, 1) + "D" + Wy60("sgr0") + "D");
  EXPECT_EQ(wyse.DataChar(0, 0), u'\u2500');
  EXPECT_EQ(wyse.DataChar(0, 1), u'D');
}

TEST(WyseTput, ProtectedTextIsSkippedInProtectMode) {
  WyseHarness wyse;
  wyse.Feed(Wy60("prot") + "PP" + Wy60("sgr0") + "__" + Cup(0, 0) + "\x1b&");
  for (const char16_t c : std::u16string(u"ab")) wyse.Session().QueueInputChar(c);
  wyse.Feed("");
  EXPECT_EQ(wyse.DataLine(0), "PPab");
}

TEST(WyseTput, CursorVisibility) {
  WyseHarness wyse;
  CursorDetailsRecord details{};
  wyse.Feed(Wy60("civis"));
  wyse.Kernel().GetCursorDetails(&details);
  EXPECT_EQ(details.visible, 0);
  wyse.Feed(Wy60("cnorm"));
  wyse.Kernel().GetCursorDetails(&details);
  EXPECT_EQ(details.visible, 1);
}

TEST(WyseTput, Autowrap) {
  WyseHarness wyse;
  wyse.Feed(Wy60("rmam") + Cup(0, 78) + "abc");
  EXPECT_EQ(wyse.DataLine(0), std::string(78, ' ') + "ac") << "the last column written over";
  EXPECT_EQ(wyse.DataLine(1), "");
  wyse.Feed(Wy60("smam") + Cup(2, 78) + "abc");
  EXPECT_EQ(wyse.DataLine(2), std::string(78, ' ') + "ab");
  EXPECT_EQ(wyse.DataLine(3), "c");
}

// The characters the wy60 entry's acsc sends for a line-drawing symbol.
char Acs(char symbol) {
  const std::string pairs = Wy60("acsc");
  for (size_t i = 0; i + 1 < pairs.size(); i += 2)
    if (pairs[i] == symbol) return pairs[i + 1];
  ADD_FAILURE() << "acsc has no " << symbol;
  return ' ';
}

// A session whose file sets no font bank, as a new one: the entry's
// alternate character set (smacs, the secondary bank 1) draws its box, and
// host codes from 0x80 show bank 1's set as well.
class WyseTputStoredDefaults : public ql::testing::TempHomeTest {};

TEST_F(WyseTputStoredDefaults, TheEntrysBoxAndEightBitCodesDraw) {
  Home().WriteFile("session.qlc", "[Wyse]\r\npersonality=1\r\n");
  WyseHarness wyse;
  wyse.Session().Load(Home().WidePath("session.qlc").c_str(), 0, 0);
  const auto line = [](std::string symbols) {
    for (char& symbol : symbols) symbol = Acs(symbol);
    return Wy60("smacs") + symbols + Wy60("rmacs");
  };
  wyse.Feed(Cup(1, 2) + line("lqk") + Cup(2, 2) + line("x") + " " + line("x") + Cup(3, 2) + line("mqj") +
            Cup(5, 0) + "\x9a" + "Z");
  EXPECT_EQ(wyse.DataLine(1), "  \u250c\u2500\u2510");
  EXPECT_EQ(wyse.DataLine(2), "  \u2502 \u2502");
  EXPECT_EQ(wyse.DataLine(3), "  \u2514\u2500\u2518");
  EXPECT_EQ(wyse.DataLine(5), "\u00dcZ") << "0x9A is Multinational's U with diaeresis; rmacs left the box set";
}

// The Wyse 50+ shows standout, reverse and dim as write-protected text.
TEST(WyseTput, Wyse50WriteProtectStandout) {
  for (const auto& [capability, flags] : {std::pair{"smso", kCellReverse}, std::pair{"rev", kCellReverse},
                                          std::pair{"dim", kCellDim}}) {
    WyseHarness wyse;
    wyse.SetIntProperty(u"personality", TWyseProperties::kWyse50);
    wyse.Feed("n" + Tput("wy50", capability) + "x" + Tput("wy50", "rmso") + "y");
    EXPECT_EQ(wyse.DataLine(0), "nxy") << capability;
    EXPECT_EQ(wyse.DataAttr(0, 1).flags, flags) << capability;
    EXPECT_EQ(wyse.Terminal().CodeAt(0, 1) & kCodeProtected, kCodeProtected) << capability;
    EXPECT_EQ(wyse.DataAttr(0, 2).flags, 0u) << capability;
    EXPECT_EQ(wyse.Terminal().CodeAt(0, 2), 0u) << capability;
  }
}

}  // namespace
}  // namespace ql::wyse::test
