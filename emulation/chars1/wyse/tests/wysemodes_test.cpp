// The operating modes: what typed text does in each conversation mode,
// monitor mode, scroll mode and the edit extent under protect mode, the CR
// and ACK options and the bell.
#include <gtest/gtest.h>

#include <string>

#include "wyseharness.h"

namespace ql::wyse::test {
namespace {

// ESC has a string of its own because a hex escape takes in the hex digits after it: "\x1bB" in
// one literal would read as the single value 1BB, not as ESC and B.
const std::string kEsc = "\x1b";

// Typed text goes through the send path; what is echoed is processed on the
// next delivery.
void TypeAndDeliver(WyseHarness& wyse, std::u16string_view text) {
  wyse.Type(text);
  wyse.Feed("");
}

// No host echoes here, so the empty line shows that the terminal does not draw what it sends.
// ConversationMode() reads 0 for this mode, 1 for half duplex and 2 for block mode.
TEST(WyseConversation, FullDuplexSendsWithoutShowing) {
  WyseHarness wyse;
  TypeAndDeliver(wyse, u"A");
  EXPECT_EQ(wyse.Sent(), "A");
  EXPECT_EQ(PageLine(wyse.Terminal(), 0), "");
}

TEST(WyseConversation, HalfDuplexSendsAndShows) {
  WyseHarness wyse;
  wyse.Feed(At(2, 5) + kEsc + "DH");
  TypeAndDeliver(wyse, u"A");
  EXPECT_EQ(wyse.Sent(), "A");
  EXPECT_EQ(wyse.DataChar(2, 5), u'A');
  EXPECT_EQ(wyse.PageCursor(), std::make_pair(2, 6));
}

TEST(WyseConversation, BlockModeShowsTypedTextAndStillAnswers) {
  WyseHarness wyse;
  wyse.Feed(kEsc + "B");
  EXPECT_EQ(wyse.Terminal().ConversationMode(), 2);
  TypeAndDeliver(wyse, u"hi");
  EXPECT_EQ(wyse.Sent(), "") << "typed text stays local";
  EXPECT_EQ(PageLine(wyse.Terminal(), 0), "hi");
  wyse.Feed(kEsc + "?");
  // The answer is the cursor's row and column, each plus 20 hex, and a CR: after "hi" the cursor
  // is at row 0, column 2, which gives a space and a quotation mark.
  EXPECT_EQ(wyse.Sent(), " \"\r") << "replies still go out";
}

TEST(WyseConversation, EscCReturnsToTheModeBeforeBlockMode) {
  WyseHarness wyse;
  wyse.Feed(kEsc + "DH" + kEsc + "B");
  EXPECT_EQ(wyse.Terminal().ConversationMode(), 2);
  wyse.Feed(kEsc + "C");
  EXPECT_EQ(wyse.Terminal().ConversationMode(), 1);
  wyse.Feed(kEsc + "DF" + kEsc + "B" + kEsc + "C");
  EXPECT_EQ(wyse.Terminal().ConversationMode(), 0);
  TypeAndDeliver(wyse, u"z");
  EXPECT_EQ(wyse.Sent(), "z");
  EXPECT_EQ(PageLine(wyse.Terminal(), 0), "");
}

TEST(WyseConversation, ResetReturnsToFullDuplex) {
  WyseHarness wyse;
  wyse.Feed(kEsc + "B" + kEsc + "U");
  wyse.Terminal().Reset(0, 0, 0);
  EXPECT_EQ(wyse.Terminal().ConversationMode(), 0);
  EXPECT_FALSE(wyse.Terminal().MonitorMode());
  // In monitor mode these two bytes would take a cell each and leave the cursor at row 0, column
  // 2, so its place shows that the reset ended the mode.
  wyse.Feed("\r\n");
  EXPECT_EQ(wyse.PageCursor(), std::make_pair(1, 0)) << "CR and LF act again";
}

TEST(WyseMonitor, ShowsControlCharactersUntilEscX) {
  WyseHarness wyse;
  wyse.Feed(At(4, 0) + kEsc + "U");
  EXPECT_TRUE(wyse.Terminal().MonitorMode());
  wyse.Feed("a\r\nb");
  EXPECT_EQ(wyse.PageCursor(), std::make_pair(4, 4)) << "CR and LF took a cell each";
  const PageMemory& memory = wyse.Terminal().Memory();
  // Page memory is indexed as one run of cells, 80 to a row here, so row 4 starts 320 cells into
  // the page. The b is at +3, behind the cells of the CR and LF.
  const int32_t line = wyse.Terminal().PageStartOf(0) + 4 * 80;
  EXPECT_EQ(memory.Char(line), u'a');
  EXPECT_EQ(memory.Char(line + 3), u'b');
  // Another ESC sequence is shown too, ESC first.
  wyse.Feed(kEsc + "q");
  EXPECT_FALSE(wyse.Terminal().InsertMode());
  EXPECT_EQ(wyse.PageCursor(), std::make_pair(4, 6));
  EXPECT_EQ(memory.Char(line + 5), u'q');
  wyse.Feed(kEsc + "X");
  EXPECT_FALSE(wyse.Terminal().MonitorMode());
  wyse.Feed("\r");
  EXPECT_EQ(wyse.PageCursor(), std::make_pair(4, 0));
  // ESC u ends it as well.
  wyse.Feed(kEsc + "U" + kEsc + "u\n");
  EXPECT_EQ(wyse.PageCursor(), std::make_pair(5, 0));
}

TEST(WyseScroll, EscOUnderProtectModeWaitsForItsEnd) {
  WyseHarness wyse;
  // Looping is chosen before protect mode starts, so when ESC O arrives the stored ScrollMode and
  // the mode in use differ. The line feed on row 23 then still goes to row 0.
  wyse.Feed(kEsc + "N" + kEsc + "&" + kEsc + "O");
  EXPECT_EQ(wyse.Terminal().ScrollMode, TWyseProperties::kScrollScroll);
  EXPECT_EQ(wyse.Terminal().ScrollModeInUse(), TWyseProperties::kScrollLoop);
  wyse.Feed(At(23, 0) + "\n");
  EXPECT_EQ(wyse.PageCursor().first, 0) << "still looping";
  wyse.Feed(kEsc + "'");
  EXPECT_EQ(wyse.Terminal().ScrollModeInUse(), TWyseProperties::kScrollScroll);
  wyse.Feed(kEsc + "N");
  EXPECT_EQ(wyse.Terminal().ScrollModeInUse(), TWyseProperties::kScrollLoop);
}

TEST(WyseEditExtent, PageExtentWaitsForProtectModeToEnd) {
  WyseHarness wyse;
  wyse.Feed(kEsc + "&" + kEsc + "e#");
  EXPECT_FALSE(wyse.Terminal().EditToPageEnd()) << "fields end at the line";
  wyse.Feed(kEsc + "'" + kEsc + "e#");
  EXPECT_TRUE(wyse.Terminal().EditToPageEnd());
  // The line extent has to be back before the Wyse 50+ check below, which would otherwise find the
  // true left by the last ESC e#.
  wyse.Feed(kEsc + "e\"");
  EXPECT_FALSE(wyse.Terminal().EditToPageEnd());
  // The Wyse 50+ has no such control.
  wyse.Terminal().personality = TWyseProperties::kWyse50;
  wyse.Feed(kEsc + "e#");
  EXPECT_FALSE(wyse.Terminal().EditToPageEnd());
}

TEST(WyseOptions, CrTranslationAndAckOnTheLaterModels) {
  WyseHarness wyse;
  wyse.Terminal().personality = TWyseProperties::kWyse50;
  wyse.Feed(kEsc + "e5" + kEsc + "e7");
  EXPECT_FALSE(wyse.Terminal().CRXlate) << "Wyse 50+";
  EXPECT_FALSE(wyse.Terminal().Ack);
  // The same terminal changes model by a plain field write, so the controls must look at
  // personality when they arrive, not at start-up.
  wyse.Terminal().personality = TWyseProperties::kWyse60;
  wyse.Feed(kEsc + "e5" + kEsc + "e7");
  EXPECT_TRUE(wyse.Terminal().CRXlate);
  EXPECT_TRUE(wyse.Terminal().Ack);
  wyse.Feed(At(3, 7) + "\r");
  EXPECT_EQ(wyse.PageCursor(), std::make_pair(4, 0)) << "CR with a line feed";
  wyse.Feed(kEsc + "e4" + kEsc + "e6");
  EXPECT_FALSE(wyse.Terminal().CRXlate);
  EXPECT_FALSE(wyse.Terminal().Ack);
}

TEST(WyseOptions, BellRingsAndAutowrapFollowsTheHost) {
  WyseHarness wyse;
  wyse.Feed("\a\a");
  EXPECT_EQ(wyse.Bells(), 2);
  // Stop comes first so that the return to wrapping is a real change: a new terminal saves
  // Autowrap as 2, the value that wraps.
  wyse.Feed(kEsc + "d.");
  EXPECT_EQ(wyse.Terminal().Autowrap, TWyseProperties::kAutowrapStop);
  wyse.Feed(kEsc + "d/");
  EXPECT_EQ(wyse.Terminal().Autowrap, TWyseProperties::kAutowrapWrap);
}

}  // namespace
}  // namespace ql::wyse::test
