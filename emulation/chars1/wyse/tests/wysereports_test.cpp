// What the terminal answers about the cursor and the page, and the screen
// text it transmits: reply bytes compared exactly.
#include <gtest/gtest.h>

#include <string>

#include "wyseharness.h"

namespace ql::wyse::test {
namespace {

const std::string kEsc = "\x1b";

// The bytes the host receives for what is fed after `setup`.
std::string Reply(WyseHarness& wyse, const std::string& setup, const std::string& request) {
  wyse.Feed(setup);
  const size_t before = wyse.Sent().size();
  wyse.Feed(request);
  return wyse.Sent().substr(before);
}

struct ReplyCase {
  const char* name;
  std::string setup;
  std::string request;
  std::string reply;
};

class WyseReply : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(WyseReply, IsByteExact) {
  const ReplyCase& c = GetParam();
  WyseHarness wyse;
  EXPECT_EQ(Reply(wyse, c.setup, c.request), c.reply);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, WyseReply,
    ::testing::Values(
        ReplyCase{"CursorAtHome", "", kEsc + "?", "  \r"},
        ReplyCase{"CursorOnLine5Column10", At(5, 10), kEsc + "?", "%*\r"},
        ReplyCase{"PageAndCursor", At(2, 3), kEsc + "/", "0\"#\r"},
        ReplyCase{"PageAndCursorOnPage1", kEsc + "K" + At(2, 3), kEsc + "/", "1\"#\r"},
        ReplyCase{"PageAndCursorGrave", kEsc + "K" + At(1, 1), kEsc + "w`", "1!!\r"},
        ReplyCase{"DecimalAtHome", "", kEsc + "b", "001R001C"},
        ReplyCase{"DecimalLine9Column79", At(9, 79), kEsc + "b", "010R080C"},
        ReplyCase{"CharacterAtCursor", "Q" + At(0, 0), kEsc + "M", "Q"},
        // The message marks land in page memory and bound ESC s.
        ReplyCase{"MarksWrittenAtCursor", kEsc + "8hi" + kEsc + "9", At(0, 1) + kEsc + "s", "hi\r"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WyseReports, SplitScreenAnswersTheActiveWindow) {
  WyseHarness wyse;
  // Split at row 12 (each window on its own page), then window 1 active.
  wyse.Feed(kEsc + "x1" + char(0x20 + 12) + kEsc + "}");
  ASSERT_TRUE(wyse.Terminal().SplitScreen());
  ASSERT_EQ(wyse.Terminal().ActiveWindow(), 1);
  const std::string reply = Reply(wyse, "", kEsc + "/");
  ASSERT_EQ(reply.size(), 4u) << reply;
  EXPECT_EQ(reply[0], '1');
  EXPECT_EQ(reply[1], char(0x20 + wyse.Terminal().CursorLine()));
  EXPECT_EQ(reply[2], char(0x20 + wyse.Terminal().CursorCol()));
  EXPECT_EQ(reply[3], '\r');
  // The other sequence names the page, not the window.
  EXPECT_EQ(Reply(wyse, "", kEsc + "w`")[0], char('0' + wyse.Terminal().CurrentPage()));
}

// Line 0 "AB", line 1 "xy" at columns 2 and 3, cursor on line 1 column 3;
// the cells between are NULs.
class WyseSendText : public ::testing::Test {
 protected:
  WyseSendText() {
    wyse.Terminal().DisplayNulls = false;
    wyse.Feed(kEsc + "*AB" + At(1, 2) + "xy" + At(1, 3));
  }
  WyseHarness wyse;
};

TEST_F(WyseSendText, PageWithProtectModeOffSkipsNulsAndSeparatesLines) {
  EXPECT_EQ(Reply(wyse, "", kEsc + "7"), "AB\x1fxy\r");
  EXPECT_EQ(wyse.PageCursor(), std::make_pair(2, 0)) << "column 0 of the next line";
  wyse.Feed(At(1, 3));
  EXPECT_EQ(Reply(wyse, "", kEsc + "5"), "AB\x1fxy\r") << "unprotected only makes no difference here";
}

TEST_F(WyseSendText, LineSendsTheCursorLineUpToTheCursor) {
  EXPECT_EQ(Reply(wyse, "", kEsc + "6"), "xy\r");
  EXPECT_EQ(wyse.PageCursor(), std::make_pair(2, 0));
  EXPECT_EQ(Reply(wyse, At(0, 0), kEsc + "4"), "A\r");
}

// One line: "AB" unprotected, "xy" protected, "CD" unprotected, cursor on
// the D with protect mode on.
class WyseSendFields : public ::testing::Test {
 protected:
  WyseSendFields() { wyse.Feed("AB" + kEsc + ")xy" + kEsc + "(CD" + kEsc + "&" + At(0, 5)); }
  WyseHarness wyse;
};

TEST_F(WyseSendFields, UnprotectedOnlyMarksTheGapWithFs) {
  EXPECT_EQ(Reply(wyse, "", kEsc + "5"), "AB\x1c" "CD\r");
  EXPECT_EQ(wyse.PageCursor(), std::make_pair(0, 5)) << "the cursor stays in protect mode";
  EXPECT_EQ(Reply(wyse, "", kEsc + "4"), "AB\x1c" "CD\r");
}

TEST_F(WyseSendFields, AllCellsMarkTheProtectedRun) {
  EXPECT_EQ(Reply(wyse, "", kEsc + "7"), "AB\x1b)xy\x1b(CD\r");
  EXPECT_EQ(Reply(wyse, "", kEsc + "6"), "AB\x1b)xy\x1b(CD\r");
}

TEST(WyseSendFieldsMessage, MarkedMessageUnderProtectMode) {
  WyseHarness wyse;
  wyse.Feed(kEsc + "8AB" + kEsc + ")xy" + kEsc + "(CD" + kEsc + "9" + kEsc + "&" + At(0, 3));
  EXPECT_EQ(Reply(wyse, "", kEsc + "S"), "AB\x1c" "CD\r");
  EXPECT_EQ(wyse.PageCursor(), std::make_pair(0, 7)) << "on the ETX";
  EXPECT_EQ(Reply(wyse, At(0, 3), kEsc + "s"), "AB\x1b)xy\x1b(CD\r");
  // The marks show as blanks on the screen, in a redraw as well.
  EXPECT_EQ(wyse.DataLine(0), " ABxyCD");
  wyse.Terminal().RefreshWindow(0);
  EXPECT_EQ(wyse.DataLine(0), " ABxyCD");
}

struct MessageCase {
  const char* name;
  // The line's text, with \x02 and \x03 as marks.
  std::string line;
  int32_t cursorColumn;
  std::string reply;
  int32_t restLine;
  int32_t restColumn;
};

class WyseSendMessage : public ::testing::TestWithParam<MessageCase> {};

TEST_P(WyseSendMessage, SendsTheMarkedCells) {
  const MessageCase& c = GetParam();
  WyseHarness wyse;
  wyse.Terminal().DisplayNulls = false;
  wyse.Feed(kEsc + "*");
  // The marks are written by ESC 8 and ESC 9 as the host would.
  std::string bytes;
  for (const char ch : c.line) bytes += ch == '\x02' ? kEsc + "8" : ch == '\x03' ? kEsc + "9" : std::string(1, ch);
  wyse.Feed(bytes + At(3, c.cursorColumn));
  for (const char* final : {"S", "s"}) {
    wyse.Feed(At(3, c.cursorColumn));
    EXPECT_EQ(Reply(wyse, "", kEsc + final), c.reply) << final;
    EXPECT_EQ(wyse.PageCursor(), std::make_pair(c.restLine, c.restColumn)) << final;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Messages, WyseSendMessage,
    ::testing::Values(
        // Every message of at least one cell goes out; an empty one sends CR.
        MessageCase{"Empty", At(3, 4) + "\x02\x03", 4, "\r", 3, 5},
        MessageCase{"OneCell", At(3, 4) + "\x02" "a\x03", 5, "a\r", 3, 6},
        MessageCase{"TwoCells", At(3, 4) + "\x02" "ab\x03", 5, "ab\r", 3, 7},
        MessageCase{"ThirtyCells", At(3, 4) + "\x02" + std::string(30, 'm') + "\x03", 10,
                    std::string(30, 'm') + "\r", 3, 35},
        // Without STX the message starts at the page's first cell.
        MessageCase{"NoStx", "top" + At(3, 4) + "ab\x03", 4, "top\x1f" "\x1f" "\x1f" "ab\r", 3, 6},
        // Without ETX it runs to the page's end; the cursor goes home.
        MessageCase{"NoEtx", At(3, 4) + "\x02" "ab", 5, "ab" + std::string(20, '\x1f') + "\r", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ql::wyse::test
