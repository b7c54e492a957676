// ESC & o: the configuration commands by their text, in any letter case.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "termhpharness.h"

namespace ql::termhp::test {
namespace {

// Wraps a text as ESC & o, one parameter character, the text and the CR that ends it.
// Command("Log") sends ESC & o 1 L o g CR.
std::string Command(const std::string& text) { return "\x1b&o1" + text + "\r"; }

// A command and the condition the terminal must meet after it.
struct CommandCase {
  const char* text;
  std::function<bool(const HPEmEx&)> holds;
};

TEST(TermHpConfigCommands, EachCommandSwitchesItsSetting) {
  // The cases that expect no change matter as much as the others. The command with a blank at its
  // end leaves InhEOLWrap off, so the text must match as a whole, and an empty command does
  // nothing.
  const CommandCase cases[] = {
      {"Set Inhibit-Eol-Wrap Yes", [](const HPEmEx& t) { return t.InhEOLWrap; }},
      {"set inhibit-eol-wrap yes", [](const HPEmEx& t) { return t.InhEOLWrap; }},
      {"Set Log-Bottom Yes", [](const HPEmEx& t) { return t.LogBottom == 1 && t.PrinterOpen(); }},
      {"LOG", [](const HPEmEx& t) { return t.LogBottom == 1; }},
      {"Set Lop-Top Yes", [](const HPEmEx& t) { return t.LogTop == 1 && t.PrinterOpen(); }},
      {"Set Do-Form-Feeds Yes", [](const HPEmEx& t) { return t.FormFeedsToPrinter(); }},
      {"Set Disable-Comp-Codes No", [](const HPEmEx& t) { return t.CompletionCodes(); }},
      {"Set Display-Columns 132", [](const HPEmEx& t) { return t.ScreenColumns() == 132; }},
      {"Set Display-Columns 80", [](const HPEmEx& t) { return t.ScreenColumns() == 80; }},
      {"Log Top", [](const HPEmEx& t) { return t.LogTop == 0 && !t.PrinterOpen(); }},
      {"Set Log-Top Yes", [](const HPEmEx& t) { return t.LogTop == 0; }},
      {"Set Inhibit-Eol-Wrap Yes ", [](const HPEmEx& t) { return !t.InhEOLWrap; }},
      {"", [](const HPEmEx& t) { return !t.InhEOLWrap; }},
  };
  for (const CommandCase& c : cases) {
    // A fresh terminal for each case, so a setting left by one command can't satisfy the next.
    TermHpHarness hp;
    hp.Feed(Command(c.text) + "after");
    EXPECT_TRUE(c.holds(hp.Terminal())) << c.text;
    // "after" in the first columns shows that the command's text, known or not, wasn't displayed
    // and that the sequence ended at its CR.
    EXPECT_EQ(hp.Line(0), "after") << c.text;
  }
}

// The options are set and undone in one session, since on a fresh terminal the off commands would
// pass without doing anything. Disable-Comp-Codes works the other way round: No turns the codes on
// and Yes turns them off.
TEST(TermHpConfigCommands, TheOffCommandsUndoTheOnes) {
  TermHpHarness hp;
  hp.Feed(Command("Set Inhibit-Eol-Wrap Yes") + Command("Set Do-Form-Feeds Yes") +
          Command("Set Disable-Comp-Codes No") + Command("Set Log-Bottom Yes"));
  hp.Feed(Command("Set Inhibit-Eol-Wrap No") + Command("Set Do-Form-Feeds No") +
          Command("Set Disable-Comp-Codes Yes") + Command("Log Off"));
  const HPEmEx& t = hp.Terminal();
  EXPECT_FALSE(t.InhEOLWrap);
  EXPECT_FALSE(t.FormFeedsToPrinter());
  EXPECT_FALSE(t.CompletionCodes());
  EXPECT_EQ(t.LogBottom, 0);
  EXPECT_FALSE(t.PrinterOpen());
  // The printer was just seen closed, so this pair has to open and close it by itself.
  hp.Feed(Command("Set Lop-Top Yes") + Command("Set Lop-Top No"));
  EXPECT_EQ(t.LogTop, 0);
  EXPECT_FALSE(t.PrinterOpen());
}

// The first command brings the list of sizes sent to two. The repeat must leave it at two and keep
// the text on the screen, which shows that a width already in force isn't set again.
TEST(TermHpConfigCommands, OneHundredThirtyTwoColumnsOnceInLowerCase) {
  TermHpHarness hp;
  hp.Feed(Command("set display-columns 132"));
  EXPECT_EQ(hp.Columns(), 132);
  EXPECT_EQ(hp.Terminal().MemoryColumns(), 132);
  EXPECT_EQ(hp.ScreenSizesSent().size(), 2u);
  hp.Feed("kept" + Command("set display-columns 132"));
  EXPECT_EQ(hp.ScreenSizesSent().size(), 2u) << "no second change";
  EXPECT_EQ(hp.Line(0), "kept");
}

// Only one kind of logging is on at a time: starting the second clears the first, while the
// printer stays open.
TEST(TermHpConfigCommands, LogTopTakesOverFromLogBottom) {
  TermHpHarness hp;
  hp.Feed(Command("Log"));
  ASSERT_EQ(hp.Terminal().LogBottom, 1);
  hp.Feed(Command("Set Lop-Top Yes"));
  EXPECT_EQ(hp.Terminal().LogTop, 1);
  EXPECT_EQ(hp.Terminal().LogBottom, 0);
  EXPECT_TRUE(hp.Terminal().PrinterOpen());
}

// A form feed reaches the printer only with its option, and a hard reset
// takes the option away.
TEST(TermHpConfigCommands, FormFeedsGoToTheOpenPrinterWithTheOption) {
  TermHpHarness hp;
  hp.Feed(Command("Log") + "a\f");
  // This check has to come before the option is set, because the search covers all that was
  // printed so far.
  EXPECT_EQ(hp.Printed().find('\f'), std::string::npos);
  hp.Feed(Command("Set Do-Form-Feeds Yes") + "b\f");
  EXPECT_NE(hp.Printed().find('\f'), std::string::npos);
  // The literal is split because a hex escape takes every hex digit that follows, and E is one.
  hp.Feed("\x1b" "E");
  EXPECT_FALSE(hp.Terminal().FormFeedsToPrinter());
}

}  // namespace
}  // namespace ql::termhp::test
