// The T27's status rows on a 24 x 80 screen: the ruler (row 24), the
// application status line (25), the terminal status line (26) and the
// transmission line (27).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "api/cellattr.h"
#include "api/emulationmessages.h"
#include "api/kernelmessages.h"
#include "api/screenrecords.h"
#include "t27harness.h"

namespace ql::t27::test {
namespace {

const std::string kEnd = "\xfe\x1e\x1f";
constexpr int32_t kRuler = 24;
constexpr int32_t kApplicationLine = 25;
constexpr int32_t kTerminalLine = 26;
constexpr int32_t kTransmissionLine = 27;

TEST(T27StatusLines, TheCursorsPlaceAtItsColumnsOf80) {
  T27Harness t;
  t.Feed("\x1b\x22$\"" + kEnd);  // row 2, column 4
  const std::string line = t.Line(kTerminalLine);
  EXPECT_EQ(line.substr(57, 7), "COL   5");
  EXPECT_EQ(line.substr(65, 7), "ROW   3");
  EXPECT_EQ(line.substr(73, 7), "PAGE  1");
  t.Type(u"ab");
  EXPECT_EQ(t.Line(kTerminalLine).substr(57, 7), "COL   7") << "the partial draw after a key";
}

// The row's characters, trailing blanks kept.
std::string Row(const T27Harness& t, int32_t row) {
  std::string text;
  for (int32_t column = 0; column < t.Columns(); ++column) text += static_cast<char>(t.Char(row, column));
  return text;
}

std::string Printed(const char* format, int32_t value) {
  char text[48];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The status rows' numbers as printf writes them: the cursor's column and
// row (" %3d"), the page shown (" %2d"), a page received elsewhere
// ("%-2d") and the characters printed (" %5d characters"), inside their
// fields and past them.
TEST(T27StatusLines, TheNumbersAreWrittenAsPrintfWritesThem) {
  for (int32_t column : {0, 8, 9, 98, 99, 79}) {
    for (int32_t row : {0, 9, 23}) {
      T27Harness t;
      t.Feed(std::string("\x1b\"") + static_cast<char>(' ' + column) + static_cast<char>(' ' + row) + kEnd);
      const std::string line = Row(t, kTerminalLine);
      const int32_t shownColumn = std::min(column, 79);
      EXPECT_EQ(line.substr(57, 7), "COL" + Printed(" %3d", shownColumn + 1)) << column;
      EXPECT_EQ(line.substr(65, 7), "ROW" + Printed(" %3d", row + 1)) << row;
    }
  }
  T27Harness t;
  t.Feed(kEnd);
  for (int32_t page : {1, 4}) {
    t.Terminal().SelectHostPage(page);
    t.Terminal().SelectDisplayPage(page);
    EXPECT_EQ(Row(t, kTerminalLine).substr(73, 7), "PAGE" + Printed(" %2d", page)) << page;
  }
  for (int32_t received : {2, 12, 345, -7}) {
    t.Terminal().receivedPage = received;
    t.Terminal().RedrawStatusLines();
    const std::string expected = Printed("%-2d", received);
    EXPECT_EQ(Row(t, kTerminalLine).substr(13, expected.size()), expected) << received;
  }
  for (int32_t count : {1, 99999, 123456, 2147483647}) {
    t.Terminal().printedSinceNotify = count;
    t.Terminal().RedrawStatusLines();
    const std::string expected = "PPT:" + Printed(" %5d characters", count);
    EXPECT_EQ(Row(t, kTransmissionLine).substr(10, expected.size()), expected) << count;
  }
}

TEST(T27StatusLines, TheModesAndMessages) {
  T27Harness t;
  t.Feed("\x1b\x22  \x1eNAME:\x1f     \x1e\x1bW" + kEnd);
  std::string line = t.Line(kTerminalLine);
  EXPECT_EQ(line.substr(31, 4), "FORM");
  EXPECT_EQ(line.substr(36, 6), "INS/LN");
  t.PressKey(79);  // Toggle Insert Ln/Pg
  EXPECT_EQ(t.Line(kTerminalLine).substr(36, 6), "INS/PG");
  t.PressKey(52);  // to overtype
  EXPECT_EQ(t.Line(kTerminalLine).substr(36, 6), "      ");
  t.PressKey(67);  // Set Search Mode
  EXPECT_EQ(t.Line(kTerminalLine).substr(43, 6), "SEARCH");
  t.SetFlag(u"TypeAhead", false);
  t.Feed("X");
  t.Type(u"a");
  t.Feed(kEnd);
  EXPECT_EQ(t.Line(kTerminalLine).substr(0, 14), "KEYSTROKE LOST") << "until the next key";
}

TEST(T27StatusLines, TheRulerShowsTheEnvironmentOrTheTabStops) {
  T27Harness t;
  EXPECT_EQ(t.Line(kRuler).substr(71), " ENVMNT 0");
  EXPECT_EQ(t.Attr(kRuler, 75).flags, 18u);
  EXPECT_EQ(t.Attr(kRuler, 10).flags, 2u);
  t.SetText(u"EnvironmentID", u"PRODUCTION");
  EXPECT_EQ(t.Line(kRuler).substr(71), " PRODUCTI");
  t.SetText(u"EnvironmentID", u"QA");
  EXPECT_EQ(t.Line(kRuler).substr(71), " QA");
  t.SetFlag(u"TabsRuler", true);
  EXPECT_EQ(t.Line(kRuler).substr(0, 17), "|       |       |") << "without VariableTabs a stop every 8";
  t.SetFlag(u"VariableTabs", true);
  t.Feed("\x1b#\x1b\x22* \x1b." + kEnd);  // every stop cleared, one at column 10
  EXPECT_EQ(t.Line(kRuler), std::string(10, ' ') + "|");
  EXPECT_EQ(t.Line(kTerminalLine).substr(17, 8), "QA      ") << "the name moves to the terminal line";
}

// Every record redraws the status rows (at its first character, at a clear
// and at its end); none of that reaches the history, which is on with its
// clears copied there (the display's defaults).
TEST(T27StatusLines, TheStatusRowsNeverReachTheHistory) {
  T27Harness t;
  t.Kernel().Display().EnableHistory(true);
  const std::string screen = "\x04\x1b\x22  \x0eONE\x0fTWO" + kEnd;
  for (int record = 0; record < 3; ++record) t.Feed(screen);
  t.Type(u"x");
  t.Feed("\x04" + kEnd);
  EXPECT_EQ(t.Kernel().Display().Image().HistoryLineCount(), 0u);
  EXPECT_EQ(t.Line(kRuler).substr(71), " ENVMNT 0") << "the rows are drawn still";
  EXPECT_EQ(t.Line(kTerminalLine).substr(57, 7), "COL   1");
}

// A redraw writes every cell of the status rows, whatever the display held
// there: the cells no line writes (the terminal line's beyond its first
// columns while the host writes another page) are blanked. The rows are
// first filled with a character and colours no line draws.
TEST(T27StatusLines, ARedrawWritesEveryStatusCell) {
  struct Case {
    const char* name;
    std::function<void(T27Harness&)> setUp;
  };
  const Case cases[] = {
      {"AfterARecord", [](T27Harness& t) { t.Feed("\x04\x1b\x22  \x0eONE" + kEnd); }},
      {"HostOnAnotherPage", [](T27Harness& t) { t.Terminal().SelectHostPage(2); }},
      {"ReceivingOnAnotherPage",
       [](T27Harness& t) {
         t.Terminal().SelectHostPage(2);
         t.Feed("AB");
       }},
      {"ApplicationLineOnly", [](T27Harness& t) { t.SetFlag(u"ApplicationStatusLineOnly", true); }},
      {"TabsRuler", [](T27Harness& t) { t.SetFlag(u"TabsRuler", true); }},
      {"ALoadedApplicationLine", [](T27Harness& t) { t.Feed("\x1bRS02OK" + kEnd); }},
  };
  constexpr char16_t kStale = u'\u2592';
  const CellAttr stale{0x4000, 3, 5};
  const CellAttr whole{0xFFFFFFFF, 0xFF, 0xFF};
  for (const Case& c : cases) {
    T27Harness t;
    c.setUp(t);
    const int32_t first = t.Terminal().StatusRow();
    ASSERT_GT(t.Rows(), first) << c.name;
    t.Kernel().FillRect(first, 0, t.Rows() - 1, t.Columns() - 1, kStale, &stale, &whole);
    t.Terminal().RedrawStatusLines();
    for (int32_t row = first; row < t.Rows(); ++row) {
      for (int32_t column = 0; column < t.Columns(); ++column) {
        EXPECT_NE(t.Char(row, column), kStale) << c.name << " row " << row << " column " << column;
        const CellAttr shown = t.Attr(row, column);
        EXPECT_FALSE(shown.colour1 == stale.colour1 && shown.colour2 == stale.colour2)
            << c.name << " row " << row << " column " << column;
      }
    }
  }
}

// A block's first host character draws the status rows (the receiving
// message); an EOT the parser takes alone leaves them to the clear it
// makes just after, which draws every cell. Either way, once the host's
// data ends after that character (the display read), no status cell shows
// what was there before, and the view's update was asked for.
TEST(T27StatusLines, ABlocksFirstCharacterLeavesEveryStatusCellDrawn) {
  struct Case {
    const char* name;
    std::string before;
    std::string first;
  };
  const Case cases[] = {
      {"a clear begins the block", "", "\x04"},
      {"a clear after a block", "\x04\x1b\x22  AB" + kEnd, "\x04"},
      {"an escape begins the block", "", "\x1b"},
      {"text begins the block", "\x1b\x22  AB" + kEnd, "C"},
      {"an attribute cell begins the block", "", "\x0e"},
  };
  constexpr char16_t kStale = u'\u2592';
  const CellAttr stale{0x4000, 3, 5};
  const CellAttr whole{0xFFFFFFFF, 0xFF, 0xFF};
  for (bool synchronised : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (synchronised ? ", a synchronised display" : ", a display kept in step"));
      T27Harness t;
      t.Terminal().SyncedDisplayUpdate = synchronised;
      t.Terminal().GroupAfterSet();
      t.Feed(c.before);
      ASSERT_FALSE(t.Terminal().receiving);
      const int32_t first = t.Terminal().StatusRow();
      t.Kernel().FillRect(first, 0, t.Rows() - 1, t.Columns() - 1, kStale, &stale, &whole);
      const size_t messages = t.KernelMessages().size();
      t.Feed(c.first);
      ASSERT_TRUE(t.Terminal().receiving);
      for (int32_t row = first; row < t.Rows(); ++row)
        for (int32_t column = 0; column < t.Columns(); ++column)
          ASSERT_NE(t.Char(row, column), kStale) << "row " << row << " column " << column;
      EXPECT_EQ(t.Line(kTerminalLine).substr(0, 12), "RECEIVING P.");
      bool viewUpdate = false;
      for (size_t i = messages; i < t.KernelMessages().size(); ++i)
        viewUpdate = viewUpdate || t.KernelMessages()[i].first == kKernelMsgViewUpdate;
      EXPECT_TRUE(viewUpdate);
    }
  }
}

TEST(T27StatusLines, TheApplicationLineAloneHasNoTerminalLine) {
  T27Harness t;
  t.SetFlag(u"ApplicationStatusLineOnly", true);
  EXPECT_EQ(t.Rows(), 26);
  EXPECT_EQ(t.Terminal().StatusRow(), kRuler);
  t.Feed("\x1bRS02OK" + kEnd);
  EXPECT_EQ(t.Shown(kApplicationLine), "OK");
  EXPECT_EQ(t.Line(kRuler).substr(71), " ENVMNT 0");
}

struct LoadCase {
  const char* name;
  std::string host;
  std::string shown;
  std::vector<uint32_t> flags;
  int32_t bells;
};

void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

class T27StatusLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(T27StatusLoad, TheHostLoadsTheApplicationLine) {
  const LoadCase& c = GetParam();
  T27Harness t;
  t.Feed(c.host + "TEXT" + kEnd);
  EXPECT_EQ(t.Shown(kApplicationLine), c.shown);
  for (size_t i = 0; i < c.flags.size(); ++i)
    EXPECT_EQ(t.Attr(kApplicationLine, static_cast<int32_t>(i)).flags, c.flags[i]) << "cell " << i;
  EXPECT_EQ(t.Bells(), c.bells);
  EXPECT_EQ(t.Shown(0), "TEXT") << "the parser is back in the host's state";
}

const LoadCase kLoads[] = {
    {"BackspaceThenSOMakesAReverseBlank", "\x1bRS03A\b\x0e", "A", {0, kCellReverse}, 0},
    {"ACellTakesTheAttributeBeforeIt", "\x1bRS05\b\x18XY\a", " XY", {1, 1, 1}, 1},
    {"AnEmptyLoadBlanksTheLine", "\x1bRS05ABCDE\x1bRS00", "", {}, 0},
    {"ALengthNotHexadecimalEndsTheLoad", "\x1bRSZ", "", {}, 0},
};
INSTANTIATE_TEST_SUITE_P(Host, T27StatusLoad, ::testing::ValuesIn(kLoads),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(T27StatusLines, TheModuleMessageReadsTheLoadedLine) {
  T27Harness t;
  t.Feed("\x1bRS04HOST" + kEnd);
  std::u16string text(8, u'?');
  std::array<CellAttr, 8> attributes{};
  StatusMessageRecord record{sizeof(StatusMessageRecord), 0, 0, reinterpret_cast<uint64_t>(text.data()),
                             reinterpret_cast<uint64_t>(attributes.data()), text.size()};
  ASSERT_EQ(t.Message(kEmMsgGetStatusMessage, 0, &record), 0);
  EXPECT_EQ(text, u"HOST    ");
}

TEST(T27StatusLines, TheTransmissionLineShowsAWaitingTransmission) {
  T27Harness t;
  t.SetNumber(u"Telnet", T27Properties::kPollSelect);
  t.SetText(u"TerminalAddress", u"00");
  t.Type(u"HI");
  t.PressKey(45);
  EXPECT_EQ(t.Line(kTransmissionLine).substr(6, 2), "Tx");
  t.Feed("\x04" "00p\x05");
  t.Feed("\x06");  // the host's ACK
  EXPECT_EQ(t.Shown(kTransmissionLine), "");
}

}  // namespace
}  // namespace ql::t27::test
