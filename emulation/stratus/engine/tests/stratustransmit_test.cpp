// Transmissions across the base's polls with the display kernel's host
// input flag watched, the replies taken from the settings, the terminal
// information record, and the lines and options whose settings matter.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "api/emulationmessages.h"
#include "api/eventflags.h"
#include "framework/kernelerrors.h"
#include "strat102/strat102profile.h"
#include "stratusharness.h"

namespace ql::stratus::test {
namespace {

constexpr size_t kMostAPoll = 262;
constexpr int32_t kStatusRow = 26;
// The SEND slot of the mode text, on an 80-column status line.
constexpr int32_t kSendColumn = 76;

bool HostInputOn(StratusHarness& f) { return f.Kernel().eventFlags[kEventFlagHostInput] != 0; }

// The characters of a host row of an 80-column screen, one letter a row.
std::string FillPage(StratusHarness& f) {
  std::string page;
  f.Feed("\x1b[=7l");
  for (int32_t row = 0; row < 24; ++row) {
    const std::string text(80, static_cast<char>('a' + row % 26));
    f.Feed(std::string("\x1b=") + static_cast<char>(' ' + row) + " " + text);
    page += text;
    if (row < 23) page += '\x1f';
  }
  return page;
}

TEST(StratusTransmit, AFullPageGoesAChunkAPollWithHostInputOffUntilTheCleanup) {
  StratusHarness f(strat102::Descriptor());
  const std::string page = FillPage(f);
  f.Feed("\x1b=7o\x1b" "7");
  EXPECT_EQ(f.Sent(), "") << "the first chunk waits for the next poll";
  EXPECT_FALSE(HostInputOn(f));
  EXPECT_EQ(f.Char(kStatusRow, kSendColumn), u'S');

  std::vector<size_t> chunks;
  for (int poll = 0; poll < 50 && f.Sent().size() < page.size(); ++poll) {
    const size_t before = f.Sent().size();
    f.Feed("");
    chunks.push_back(f.Sent().size() - before);
    EXPECT_FALSE(HostInputOn(f)) << "poll " << poll;
  }
  EXPECT_EQ(f.Sent(), page);
  ASSERT_GE(chunks.size(), 7u);
  for (size_t chunk : chunks) {
    EXPECT_GE(chunk, 1u);
    EXPECT_LE(chunk, kMostAPoll);
  }
  // The poll that finds nothing left sends the end of block, the next
  // moves the cursor, the third cleans up.
  f.Feed("");
  EXPECT_EQ(f.Sent(), page + "\r");
  EXPECT_FALSE(HostInputOn(f));
  f.Feed("");
  EXPECT_FALSE(HostInputOn(f));
  EXPECT_TRUE(f.Terminal().Transmitting());
  f.Feed("");
  EXPECT_TRUE(HostInputOn(f));
  EXPECT_FALSE(f.Terminal().Transmitting());
  EXPECT_EQ(f.Char(kStatusRow, kSendColumn), u' ') << "SEND gone";
  EXPECT_EQ(f.Sent(), page + "\r");
}

TEST(StratusTransmit, AResetInTheMiddleEndsItWithHostInputOn) {
  StratusHarness f(strat102::Descriptor());
  const std::string page = FillPage(f);
  f.Feed("\x1b=7o\x1b" "7");
  f.Feed("");
  const size_t sent = f.Sent().size();
  ASSERT_GT(sent, 0u);
  ASSERT_LT(sent, page.size());
  f.Emulation().Reset(0, 0, 0);
  EXPECT_TRUE(HostInputOn(f));
  EXPECT_FALSE(f.Terminal().Transmitting());
  for (int poll = 0; poll < 5; ++poll) f.Feed("");
  EXPECT_EQ(f.Sent().size(), sent) << "nothing more is sent";
  f.Feed("\x1b" "4");
  for (int poll = 0; poll < 4; ++poll) f.Feed("");
  EXPECT_EQ(f.Sent().substr(sent), " \r") << "a new transmission runs";
}

TEST(StratusTransmit, StopInTheMiddleEndsItWithHostInputOn) {
  StratusHarness f(strat102::Descriptor());
  FillPage(f);
  f.Feed("\x1b=7o\x1b" "7");
  f.Feed("");
  ASSERT_FALSE(HostInputOn(f));
  const size_t sent = f.Sent().size();
  f.Emulation().Stop();
  EXPECT_TRUE(HostInputOn(f));
  EXPECT_FALSE(f.Terminal().Transmitting());
  for (int poll = 0; poll < 5; ++poll) f.Feed("");
  EXPECT_EQ(f.Sent().size(), sent);
}

// Conversation mode coming back in the middle asks for host input; the
// transmission keeps it off to its end.
TEST(StratusTransmit, AModeChangeInTheMiddleLeavesHostInputOff) {
  StratusHarness f(strat102::Descriptor());
  FillPage(f);
  f.Feed("\x1b=7o\x1b" "7");
  f.Feed("\x1b" "c");
  EXPECT_FALSE(HostInputOn(f));
  f.Terminal().ConversationModeOn();
  EXPECT_FALSE(HostInputOn(f));
  for (int poll = 0; poll < 50 && f.Terminal().Transmitting(); ++poll) {
    EXPECT_FALSE(HostInputOn(f));
    f.Feed("");
  }
  EXPECT_FALSE(f.Terminal().Transmitting());
  EXPECT_TRUE(HostInputOn(f));
}

// 132 columns, the first chunk ending at column 125 of row 1; a settings
// change to 80 columns (host data wait while the transmission runs) keeps
// the rest within the new width.
TEST(StratusTransmit, AWidthChangeInTheMiddleKeepsTheColumnOnTheScreen) {
  StratusHarness f(strat102::Descriptor());
  ASSERT_EQ(f.SetNumber(u"ScreenWidth", 132), TE_OK);
  f.Feed("\x1b[4;1H\x1b" "5");
  f.Feed("");
  ASSERT_EQ(f.Sent().size(), 258u);
  ASSERT_EQ(f.Terminal().Page().transmission.column, 125);
  ASSERT_EQ(f.SetNumber(u"ScreenWidth", 80), TE_OK);
  EXPECT_EQ(f.Terminal().ScreenColumns(), 80);
  EXPECT_LT(f.Terminal().Page().transmission.column, 80);
  for (int poll = 0; poll < 10 && f.Terminal().Transmitting(); ++poll) f.Feed("");
  EXPECT_FALSE(f.Terminal().Transmitting());
  EXPECT_EQ(f.Sent().back(), '\r');
  EXPECT_TRUE(HostInputOn(f));
}

TEST(StratusReplies, TheIdentityAndAnswerbackFromTheSettingsAreCutAt133) {
  StratusHarness f(strat102::Descriptor());
  ASSERT_EQ(f.SetFlag(u"TerminalIDOverride", true), TE_OK);
  f.Feed("\x1bM");
  EXPECT_EQ(f.Sent(), "STRAT102 1.0,2\r") << "an empty response gives the identity";
  const std::u16string longText(140, u'i');
  ASSERT_EQ(f.SetText(u"TerminalIDResponse", longText), TE_OK);
  f.Feed("\x1bM");
  EXPECT_EQ(f.Sent(), "STRAT102 1.0,2\r" + std::string(133, 'i'));

  StratusHarness g(strat102::Descriptor());
  ASSERT_EQ(g.SetFlag(u"AnswerBackEnabled", true), TE_OK);
  ASSERT_EQ(g.SetText(u"AnswerBackMsg", u"hello"), TE_OK);
  g.Feed("\x05");
  EXPECT_EQ(g.Sent(), "hello");
  g.Feed("\x1b^ab\x19\x05");
  EXPECT_EQ(g.Sent(), "helloab") << "a loaded answerback comes first";
  ASSERT_EQ(g.SetNumber(u"CompatMode", 2), TE_OK);
  g.Feed("\x05");
  EXPECT_EQ(g.Sent(), "helloab") << "the third identity answers nothing";
}

TEST(StratusReplies, ATerminalInfoRecordBelow528IsUntouched) {
  StratusHarness f(strat102::Descriptor());
  TerminalInfoRecord record{};
  record.size = 300;
  EXPECT_EQ(f.Message(kEmMsgTerminalType, 0, &record), TE_OK);
  EXPECT_EQ(record.size, 300);
  EXPECT_EQ(record.names[0], 0);
  EXPECT_EQ(record.rows, 0);
  EXPECT_EQ(record.kind, 0);
}

// With the upper information line off the host screen starts at display
// row 0, which the information line's loads and selection leave alone.
TEST(StratusLines, WithoutTheInformationLineItsLoadsLeaveTheFirstHostRow) {
  StratusHarness f(strat102::Descriptor());
  ASSERT_EQ(f.SetFlag(u"UpperInfoLine", false), TE_OK);
  ASSERT_EQ(f.Terminal().InfoLineOffset(), 0);
  f.Feed("host\x1b=  ");
  f.Feed("\x1b_10Top\r");
  EXPECT_EQ(f.Line(0), "host");
  f.Feed("\x1b[4;2v");
  EXPECT_EQ(f.Line(0), "host");
  f.Feed("\x1b[5;2v");
  EXPECT_EQ(f.Line(24), " Top") << "the bottom user line shows B";
  EXPECT_EQ(f.Line(25).substr(0, 10), " PRC=00101");
}

TEST(StratusLines, TheStatusLineOffDrawsNothing) {
  StratusHarness f(strat102::Descriptor());
  ASSERT_EQ(f.SetFlag(u"StatusLine", false), TE_OK);
  f.Feed("\x1b=$)");
  EXPECT_EQ(f.Line(kStatusRow), "");
  f.Feed("\x1b[3;2v");
  EXPECT_EQ(f.Line(kStatusRow).substr(0, 10), " PRC=00510") << "option 3 turns it on";
}

TEST(StratusOptions, WidthAndFeatureBits) {
  StratusHarness f(strat102::Descriptor());
  f.Feed("abc\x1b[=3h");
  EXPECT_EQ(f.Terminal().ScreenColumns(), 132);
  EXPECT_EQ(f.Columns(), 132);
  const auto cursor = f.Cursor();
  f.Feed("\x1b[=3h");
  EXPECT_EQ(f.Terminal().ScreenColumns(), 132);
  EXPECT_EQ(f.Cursor(), cursor);
  EXPECT_EQ(f.Line(1), "abc");

  EXPECT_TRUE(f.Terminal().FeatureBits().bits[1]);
  f.Feed("\x1b[=12l");
  EXPECT_TRUE(f.Terminal().FeatureBits().bits[1]) << "ESC [ = 1 2 l is not carried out";
  f.Feed("\x1b[=012l");
  EXPECT_FALSE(f.Terminal().FeatureBits().bits[1]);
  EXPECT_TRUE(f.Terminal().FeatureBits().bits[0]);
}

TEST(StratusOptions, TheFunctionKeyTableAndTheIdentity) {
  StratusHarness f(strat102::Descriptor());
  f.Feed("\x1b[7;1v");
  EXPECT_EQ(f.Terminal().FunctionKeySet(), 2);
  f.Feed("\x1b[7;0v");
  EXPECT_EQ(f.Terminal().FunctionKeySet(), 1);
  f.Feed("\x1b[10;5v");
  EXPECT_EQ(f.Terminal().CompatibilityIndex(), 1);
  TerminalInfoRecord record{};
  EXPECT_EQ(f.Message(kEmMsgTerminalType, 0, &record), TE_OK);
  EXPECT_EQ(std::u16string(record.names), u"tvi950");
}

}  // namespace
}  // namespace ql::stratus::test
