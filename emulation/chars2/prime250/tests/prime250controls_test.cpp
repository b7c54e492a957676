// The host controls: every answer byte for byte, renditions, modes, the
// erases and the configuration texts of ESC P.
#include <gtest/gtest.h>

#include <string>

#include "prime250harness.h"

namespace ql::prime250::test {
namespace {

using Cursor = std::pair<int32_t, int32_t>;

TEST(Prime250Controls, Answers) {
  struct Case {
    std::string bytes;
    std::string answer;
  };
  const Case cases[] = {
      {"\x1b[5n", "\x1b[0n"},
      {"\x1b" "0#,\x1b[6n", "\x1b[03;12R"},
      {"\x1b[6n", "\x1b[01;01R"},
      {"\x1b[c", "\x1b[3c"},
      {"\x1b[0c", "\x1b[3c"},
      {"\x1b[>1c", "\x1b[10c"},
      {"\x1b?", ""},
      {"\x1b[16h\x1b?", "\x1b]2\x1b\\"},
      {"\x1b" "c", "\x10"},
      {"\x1b[16h\x1b" "c", "\x10\x1b]0\x1b\\"},
      {"\x1b[16h\x1b" "c\x1b" "c", "\x10\x1b]0\x1b\\\x10"},
      {"xyz\x1b" "0!\"\x1b;", "y"},
      {"\x1b<" + std::string(96, 'a'), "\x1b]4\x1b\\"},
      // The status report with the defaults on 24 rows.
      {"\x1bP\x1b\\", "\x1bP! ~L&~..8~3~ &~4\x1b\\"},
      {"\x1b[18h\x1b[9h\x1b[20h\x1b[>12h\x1b[4h\x1b[16h\x1b[7l\x1bP\x1b\\", "\x1bP! ~L.~..8~3~>F~0\x1b\\"},
      {"\x1b[2N\x1bP\x1b\\", "\x1bP9 ~L&~..8~3~ &~4\x1b\\"},
      // Not listed: nothing.
      {"\x1b[7n", ""},
  };
  for (const Case& c : cases) {
    Prime250Harness prime;
    prime.Feed(c.bytes);
    EXPECT_EQ(prime.Sent(), c.answer) << ::testing::PrintToString(c.bytes);
  }
}

TEST(Prime250Controls, TheCursorReportOnAWideScreen) {
  Prime250Harness prime;
  prime.Feed("\x1b[3N\x1b[5;100H\x1b[6n");
  EXPECT_EQ(prime.Sent(), "\x1b[05;100R");
}

TEST(Prime250Controls, Renditions) {
  struct Case {
    const char* bytes;
    uint32_t flags;
  };
  const Case cases[] = {
      {"\x1b[7m", kCellReverse},
      {"\x1b[7m\x1b[m", 0},
      {"\x1b[2;4;5;7m", kCellDim | kCellUnderline | kCellBlink | kCellReverse},
      // Renditions do not accumulate from one sequence to the next.
      {"\x1b[7m\x1b[4m", kCellUnderline},
      {"\x1b[7;3m", kCellReverse},
      {"\x1b[7;0;9m", 0},
      {"\x1b[>1m", kCellStrikeOut},
      {"\x1b[>2m", kCellHidden},
      {"\x1b[>1;>2;7m", kCellStrikeOut | kCellHidden | kCellReverse},
      {"\x1b[1;3m", 0},
  };
  for (const Case& c : cases) {
    Prime250Harness prime;
    prime.Feed(std::string(c.bytes) + "x");
    EXPECT_EQ(prime.Attr(0, 0), Attribute(c.flags, 0, 15)) << ::testing::PrintToString(std::string(c.bytes));
  }
}

TEST(Prime250Controls, DrawingSetsLastUntilTheNextSgr) {
  Prime250Harness prime;
  prime.Feed("\x1b[>3m!(\x1b[0m!\x1b[>4mvw\x7f\x1b[5mv");
  EXPECT_EQ(prime.Char(0, 0), u'\xe206');
  EXPECT_EQ(prime.Char(0, 1), u'(');
  EXPECT_EQ(prime.Char(0, 2), u'!');
  EXPECT_EQ(prime.Char(0, 3), u'\xe250');
  EXPECT_EQ(prime.Char(0, 4), u'\x2588');
  EXPECT_EQ(prime.Char(0, 5), u'\x2588');
  EXPECT_EQ(prime.Char(0, 6), u'v');
  EXPECT_EQ(prime.Attr(0, 6), Attribute(kCellBlink, 0, 15));
}

TEST(Prime250Controls, Modes) {
  Prime250Harness prime;
  auto& terminal = prime.Terminal();
  prime.Feed("\x1b[>4h");
  EXPECT_FALSE(terminal.InsertMode());
  prime.Feed("\x1b[4h");
  EXPECT_TRUE(terminal.InsertMode());
  prime.Feed("\x1b[12h");
  EXPECT_FALSE(terminal.ModifyMarking());
  prime.Feed("\x1b[>12h");
  EXPECT_TRUE(terminal.ModifyMarking());
  prime.Feed("\x1b[7l");
  EXPECT_EQ(terminal.FillCharacter(), u'\0');
  prime.Feed("\x1b[>7h");
  EXPECT_EQ(terminal.FillCharacter(), u' ');
  prime.Feed("\x1b[16;18h");
  EXPECT_TRUE(terminal.AcknowledgeMode());
  EXPECT_TRUE(terminal.FunctionKeyReturn());
  prime.Feed("\x1b[4;16;18;12l");
  EXPECT_FALSE(terminal.InsertMode());
  EXPECT_FALSE(terminal.AcknowledgeMode());
  EXPECT_FALSE(terminal.FunctionKeyReturn());
  EXPECT_TRUE(terminal.ModifyMarking());
}

TEST(Prime250Controls, Erasing) {
  const std::string text = "\x1b" "0!!" + std::string(80, 'a') + std::string(80, 'b') + std::string(80, 'c');
  struct Case {
    const char* bytes;
    const char* row0;
    const char* row1;
  };
  const Case cases[] = {
      // CSI 2 X erases two cells, not three.
      {"\x1b" "0!$\x1b[2X", "aaa  aaaaa", "bbbbbbbbbb"},
      {"\x1b" "0!$\x1b[X", "aaa aaaaaa", "bbbbbbbbbb"},
      {"\x1b" "0!$\x1b[0X", "aaa aaaaaa", "bbbbbbbbbb"},
      {"\x1b" "0\"$\x1b[1K", "aaaaaaaaaa", "    bbbbbb"},
      {"\x1b" "0\"$\x1b[2K", "aaaaaaaaaa", ""},
      {"\x1b" "0\"$\x1b[1J", "", "    bbbbbb"},
      {"\x1b" "0!$\x1b[J", "aaa", ""},
      {"\x1b" "0!$\x1b[3P", "aaaaaaaaaa", "bbbbbbbbbb"},
      {"\x1b" "0!!\x1b[M", "bbbbbbbbbb", "cccccccccc"},
      {"\x1b" "0!!\x1b[L", "", "aaaaaaaaaa"},
      {"\x1b" "0!$\x1b[2@", "aaa  aaaaa", "aabbbbbbbb"},
  };
  for (const Case& c : cases) {
    Prime250Harness prime;
    prime.Feed(text + c.bytes);
    EXPECT_EQ(prime.Line(0).substr(0, 10), c.row0) << ::testing::PrintToString(std::string(c.bytes));
    EXPECT_EQ(prime.Line(1).substr(0, 10), c.row1) << ::testing::PrintToString(std::string(c.bytes));
  }
}

TEST(Prime250Controls, ErasesKeepTheCellsAttributes) {
  Prime250Harness prime;
  prime.Feed("\x1b[7mabcdef\x1b[m\x1b" "0!\"\x1b[2X\x1b[K");
  EXPECT_EQ(prime.Line(0), "a");
  EXPECT_EQ(prime.Attr(0, 1), Attribute(kCellReverse, 0, 15));
  EXPECT_EQ(prime.Attr(0, 5), Attribute(kCellReverse, 0, 15));
}

TEST(Prime250Controls, AttributesOverAreasKeepTheCharacters) {
  Prime250Harness prime;
  prime.Feed(std::string(100, 'x') + "\x1b" "0!'\x1b[4m\x1b[3q");
  EXPECT_EQ(prime.Attr(0, 5), kPlain);
  EXPECT_EQ(prime.Attr(0, 6), Attribute(kCellUnderline, 0, 15));
  EXPECT_EQ(prime.Attr(0, 9), Attribute(kCellUnderline, 0, 15));
  EXPECT_EQ(prime.Attr(0, 10), kPlain);
  EXPECT_EQ(prime.Line(0), std::string(80, 'x'));
  // ESC 2: row 2, column 3, reverse (code 16), five cells.
  prime.Feed("\x1b" "2\"#0%");
  EXPECT_EQ(prime.Cursor(), Cursor(1, 2));
  EXPECT_EQ(prime.Attr(1, 1), kPlain);
  EXPECT_EQ(prime.Attr(1, 2), Attribute(kCellReverse, 0, 15));
  EXPECT_EQ(prime.Attr(1, 6), Attribute(kCellReverse, 0, 15));
  EXPECT_EQ(prime.Attr(1, 7), kPlain);
  EXPECT_EQ(prime.Line(1), std::string(20, 'x'));
  prime.Feed("\x1b[5m\x1b[2t");
  EXPECT_EQ(prime.Attr(1, 0), Attribute(kCellBlink, 0, 15));
  EXPECT_EQ(prime.Attr(1, 79), Attribute(kCellBlink, 0, 15));
  EXPECT_EQ(prime.Attr(2, 0), kPlain);
}

TEST(Prime250Controls, ScreenSizes) {
  Prime250Harness prime;
  prime.Feed("text\x1b[3N");
  EXPECT_EQ(prime.Rows(), 28);
  EXPECT_EQ(prime.Columns(), 132);
  EXPECT_EQ(prime.Get(u"ScreenMode"), 2);
  // The same size again changes nothing.
  prime.Feed("more\x1b[3N");
  EXPECT_EQ(prime.Line(0), "more");
  prime.Feed("\x1b[9N");
  EXPECT_EQ(prime.Columns(), 132);
  prime.Feed("\x1b[1N");
  EXPECT_EQ(prime.Line(0), "");
  EXPECT_EQ(prime.Columns(), 80);
  const auto sizes = prime.KernelMessages();
  ASSERT_FALSE(sizes.empty());
}

TEST(Prime250Controls, Configure) {
  Prime250Harness prime;
  auto& terminal = prime.Terminal();
  // Size code 2 (27 x 132), function keys with CR, a blinking line cursor,
  // no auto wrap, LF to CR LF, insert and modify marking, acknowledge
  // mode, NUL fill and the option bit.
  prime.Feed("\x1bP\x30~!\x28~~\x50~\x5c\x40~\x21\x1b\\");
  EXPECT_EQ(prime.Columns(), 132);
  EXPECT_EQ(prime.Rows(), 28);
  EXPECT_TRUE(terminal.FunctionKeyReturn());
  EXPECT_FALSE(terminal.Autowrap);
  EXPECT_TRUE(terminal.LFXlate);
  EXPECT_TRUE(terminal.InsertMode());
  EXPECT_TRUE(terminal.ModifyMarking());
  EXPECT_TRUE(terminal.AcknowledgeMode());
  EXPECT_EQ(terminal.FillCharacter(), u'\0');
  EXPECT_EQ(terminal.OptionBit(), 1);
  // Empty texts leave their settings alone; a second character with bit 3
  // clear turns the function-key return mode off.
  prime.Feed("\x1bP~!!~~~~\x1b\\");
  EXPECT_FALSE(terminal.FunctionKeyReturn());
  EXPECT_EQ(prime.Columns(), 132);
  EXPECT_FALSE(terminal.Autowrap);
}

}  // namespace
}  // namespace ql::prime250::test
