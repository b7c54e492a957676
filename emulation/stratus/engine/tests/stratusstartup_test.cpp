// The terminal's start and its screen: the kernel's screen sized for the
// host screen with its information, user and status lines, what the
// display and the comms module are told, the settings that reshape or
// clear the screen, and a stopped terminal.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "api/cellattr.h"
#include "api/displaymessages.h"
#include "api/emulationmessages.h"
#include "api/screenrecords.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "strat102/strat102profile.h"
#include "stratusharness.h"
#include "text/utf16.h"

namespace ql::stratus::test {
namespace {

constexpr CellAttr kNormal{0, 0, 15};

// The size messages the kernel got, as rows and columns.
std::vector<std::pair<int32_t, int32_t>> SizesTold(StratusHarness& f) {
  std::vector<std::pair<int32_t, int32_t>> sizes;
  const auto& messages = f.KernelMessages();
  for (size_t i = 0; i < messages.size(); ++i) {
    if (messages[i].first != kDispMsgTerminalSize) continue;
    const auto size = static_cast<uint32_t>(f.Kernel().messageRecords[i]);
    sizes.emplace_back(size & 0xFFFF, size >> 16);
  }
  return sizes;
}

TEST(StratusStart, TheKernelScreenHoldsTheHostScreenAndItsLines) {
  StratusHarness f(strat102::Descriptor());
  ASSERT_TRUE(f.Terminal().Ready());
  EXPECT_EQ(f.Rows(), 24 + 3) << "the upper information line, the user line and the status line";
  EXPECT_EQ(f.Columns(), 80);
  EXPECT_EQ(SizesTold(f), (std::vector<std::pair<int32_t, int32_t>>{{24, 80}}));
  f.Feed("\x1b= !host");
  EXPECT_EQ(f.Line(0), "");
  EXPECT_EQ(f.Line(1), " host");

  ASSERT_EQ(f.SetFlag(u"UpperInfoLine", false), TE_OK);
  EXPECT_EQ(f.Rows(), 24 + 2);
  f.Feed("\x1b= !host");
  EXPECT_EQ(f.Line(0), " host") << "host row 0 is display row 0";
}

TEST(StratusStart, TheDisplayProperties) {
  StratusHarness f(strat102::Descriptor());
  const auto* record = reinterpret_cast<const DisplayPropertiesRecord*>(f.Kernel().screenProperties[0]);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->valueA, 1);
  EXPECT_EQ(record->valueB, 155);
  EXPECT_TRUE(record->defaultAttribute == kNormal);
  EXPECT_EQ(record->flag, 1);
}

// Message 8202: the comms module announces the terminal's type of the
// compatibility mode and its size.
TEST(StratusStart, TheTerminalTypeByCompatibilityMode) {
  const struct {
    int32_t compatMode;
    std::u16string type;
  } kModes[] = {{0, u"strat102"}, {1, u"tvi950"}, {2, u""}};
  for (const auto& mode : kModes) {
    StratusHarness f(strat102::Descriptor());
    ASSERT_EQ(f.SetNumber(u"CompatMode", mode.compatMode), TE_OK);
    TerminalInfoRecord record{};
    EXPECT_EQ(f.Message(kEmMsgTerminalType, 0, &record), TE_OK);
    EXPECT_EQ(std::u16string(record.names), mode.type) << mode.compatMode;
    EXPECT_EQ(record.rows, 24);
    EXPECT_EQ(record.columns, 80);
    EXPECT_EQ(record.kind, 1);
  }
}

// A taller screen ends the pages: page 0 shows, and ESC K changes nothing.
TEST(StratusStart, FortyTwoRowsEndThePages) {
  StratusHarness f(strat102::Descriptor());
  f.Feed("zero\x1bK\x1bKtwo");
  ASSERT_EQ(f.Terminal().CurrentPage(), 2);
  ASSERT_EQ(f.SetNumber(u"ScreenHeight", 42), TE_OK);
  EXPECT_EQ(f.Terminal().CurrentPage(), 0);
  EXPECT_FALSE(f.Terminal().MultiPage());
  EXPECT_EQ(f.Rows(), 42 + 3);
  f.Feed("\x1bK");
  EXPECT_EQ(f.Terminal().CurrentPage(), 0);
  f.Feed("\x1b=w!");
  EXPECT_EQ(f.Cursor(), std::make_pair(24, 1));
  f.Feed("\x1b=I!");
  EXPECT_EQ(f.Cursor(), std::make_pair(42, 1)) << "I (73) is row 41 of 42";

  ASSERT_EQ(f.SetNumber(u"ScreenHeight", 25), TE_OK);
  EXPECT_TRUE(f.Terminal().MultiPage());
  f.Feed("\x1bK");
  EXPECT_EQ(f.Terminal().CurrentPage(), 1);
}

// A change of the background character clears the scrolling region to it
// once; the same value again clears nothing.
TEST(StratusStart, ANewBackgroundClearsTheRegionOnce) {
  StratusHarness f(strat102::Descriptor());
  f.Feed("abc");
  ASSERT_EQ(f.SetNumber(u"BackGround", 0), TE_OK);
  EXPECT_EQ(f.Char(1, 0), u'\0');
  EXPECT_EQ(f.Char(24, 79), u'\0');
  f.Feed("\x1b= !xyz");
  ASSERT_EQ(f.SetNumber(u"BackGround", 0), TE_OK);
  EXPECT_EQ(f.Char(1, 0), u'\0');
  EXPECT_EQ(f.Char(1, 1), u'x') << "the second load kept the text";
  ASSERT_EQ(f.SetNumber(u"BackGround", 1), TE_OK);
  EXPECT_EQ(f.Line(1), "");
}

// 132 columns: every row of the kernel's screen, the information, user and
// status lines with them, gets blank added columns in the normal
// attribute; the text stays.
TEST(StratusStart, AWiderScreenBlanksTheAddedColumns) {
  StratusHarness f(strat102::Descriptor());
  f.Feed("text\x1b=7!last");
  f.Kernel().ClearMessages();
  f.Terminal().SetScreenWidth(132);
  EXPECT_EQ(f.Columns(), 132);
  EXPECT_EQ(f.Terminal().ScreenWidth, 132);
  EXPECT_EQ(SizesTold(f), (std::vector<std::pair<int32_t, int32_t>>{{24, 132}}));
  EXPECT_EQ(f.Line(1), "text");
  EXPECT_EQ(f.Line(24), " last");
  for (int32_t row = 0; row < f.Rows(); ++row)
    for (int32_t column = 80; column < 132; ++column) {
      ASSERT_EQ(f.Char(row, column), u' ') << row << "," << column;
      ASSERT_TRUE(f.Attr(row, column) == kNormal) << row << "," << column;
    }
  f.Feed("\x1b= ~~X");
  EXPECT_EQ(f.Char(1, 131), u'X') << "column 174 is the last, 131";
  f.Kernel().ClearMessages();
  f.Terminal().SetScreenWidth(132);
  EXPECT_TRUE(SizesTold(f).empty()) << "the same width again does nothing";
}

// ESC = r ~ c addresses columns 80 and up on a wide screen; on 80 columns
// it stops at the last.
TEST(StratusStart, TheWideAddressFormReachesColumn80AndUp) {
  StratusHarness f(strat102::Descriptor());
  f.Feed("\x1b=7~ ");
  EXPECT_EQ(f.Cursor(), std::make_pair(24, 79));
  ASSERT_EQ(f.SetNumber(u"ScreenWidth", 132), TE_OK);
  f.Feed("\x1b=7~ ");
  EXPECT_EQ(f.Cursor(), std::make_pair(24, 80));
  f.Feed("\x1b=7~3");
  EXPECT_EQ(f.Cursor(), std::make_pair(24, 99));
  f.Feed("\x1b=7~~");
  EXPECT_EQ(f.Cursor(), std::make_pair(24, 131));
  f.Feed("\x1b-0!~(");
  EXPECT_EQ(f.Cursor(), std::make_pair(2, 88));
}

// A reset forgets which pages were shown: a page shown before is cleared
// when next shown, whatever its memory held.
TEST(StratusPages, AResetClearsEachPageWhenItIsFirstShownAgain) {
  StratusHarness f(strat102::Descriptor());
  f.Feed("zero\x1bKone\x1bJ");
  ASSERT_EQ(f.Line(1), "zero");
  f.Session().Reset(0, 0, 0);
  EXPECT_EQ(f.Line(1), "");
  EXPECT_TRUE(f.Terminal().PageCleared(0));
  EXPECT_FALSE(f.Terminal().PageCleared(1));
  f.Feed("\x1bK");
  EXPECT_EQ(f.Line(1), "") << "page 1's memory still held \"one\"";
  EXPECT_TRUE(f.Terminal().PageCleared(1));
}

// One page of 96 lines: line feeds at the bottom move the window through
// the page's memory, the line that leaves the screen kept there, until the
// memory is full; then its first line is lost.
TEST(StratusPages, ALongPageScrollsThroughItsMemory) {
  StratusHarness f(strat102::Descriptor());
  f.Feed("\x1b\\3");
  for (int32_t line = 0; line < 24; ++line) f.Feed("line" + std::to_string(line) + (line < 23 ? "\r\n" : ""));
  const PageMemory& memory = f.Terminal().Memory();
  const auto memoryLine = [&](int32_t line) {
    std::u16string text;
    for (int32_t column = 0; column < 6; ++column) text += memory.Char(0, line, column);
    return Utf16ToUtf8(text.substr(0, text.find_last_not_of(u' ') + 1));
  };
  for (int32_t feed = 0; feed < 71; ++feed) f.Feed("\n");
  EXPECT_EQ(memory.Origin(0), 71);
  EXPECT_EQ(memoryLine(0), "line0");
  EXPECT_EQ(memoryLine(23), "line23");
  EXPECT_EQ(f.Line(1), "");
  f.Feed("\n");
  EXPECT_EQ(memory.Origin(0), 71);
  EXPECT_EQ(memoryLine(0), "line1") << "the 72nd line feed loses the first line";
  EXPECT_EQ(memoryLine(70), "");

  // Back up through the memory: the lines come back onto the screen.
  StratusHarness g(strat102::Descriptor());
  g.Feed("\x1b\\3first");
  for (int32_t feed = 0; feed < 30; ++feed) g.Feed("\n");
  ASSERT_EQ(g.Terminal().Memory().Origin(0), 7);
  g.Feed("\x1b[30A");
  EXPECT_EQ(g.Terminal().Memory().Origin(0), 0);
  EXPECT_EQ(g.Line(1), "first");
}

// A stopped terminal has no pages: host data, resets and clears do nothing.
TEST(StratusStart, AStoppedTerminalDoesNothing) {
  StratusHarness f(strat102::Descriptor());
  f.Feed("kept");
  f.Terminal().Stop();
  EXPECT_FALSE(f.Terminal().Ready());
  f.Feed("\x1b*\x1bKmore\x1b=%%\x1b[5;5r\n\x0b");
  f.Session().Reset(0, 0, 0);
  f.Session().ClearScreen(0, 0, 0);
  ASSERT_EQ(f.SetNumber(u"ScreenHeight", 42), TE_OK);
  EXPECT_EQ(f.Line(1), "kept");
  EXPECT_EQ(f.Rows(), 27);
}

}  // namespace
}  // namespace ql::stratus::test
