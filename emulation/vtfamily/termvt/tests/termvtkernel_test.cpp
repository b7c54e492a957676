// termvt as the kernel's emulation: qln4core.so loads termvt.so from a
// configuration, host data arrives through InsertCommsInput and the screen,
// the cursor and the keys are read back through the kernel's exports.
#include <gtest/gtest.h>

#include <string>

#include "api/cellattr.h"
#include "vtkernelsession.h"

namespace ql::vt::test {
namespace {

using TermVtKernel = VtKernelSession;

// A recorded screen: a cleared screen, a boxed title in line drawing, a bold
// word and the cursor left on the prompt.
constexpr char kRecordedScreen[] =
    "\x1b[H\x1b[2J"
    "\x1b[2;3H\x1b(0lqqqqqk\x1b(B"
    "\x1b[3;3H\x1b(0x\x1b(BTitle\x1b(0x\x1b(B"
    "\x1b[4;3H\x1b(0mqqqqqj\x1b(B"
    "\x1b[6;1H\x1b[1mbold\x1b[0m plain"
    "\x1b[24;1H$ ";

TEST_F(TermVtKernel, ShowsARecordedScreenAndSendsKeys) {
  ASSERT_TRUE(Start("termvt.dll"));
  Feed("garbage\x1b[3;1Hmore");
  Feed(kRecordedScreen);
  EXPECT_EQ(Line(0), "");
  EXPECT_EQ(Line(1), "  \xe2\x94\x8c\xe2\x94\x80\xe2\x94\x80\xe2\x94\x80\xe2\x94\x80\xe2\x94\x80\xe2\x94\x90");
  EXPECT_EQ(Line(2), "  \xe2\x94\x82Title\xe2\x94\x82");
  EXPECT_EQ(Line(3), "  \xe2\x94\x94\xe2\x94\x80\xe2\x94\x80\xe2\x94\x80\xe2\x94\x80\xe2\x94\x80\xe2\x94\x98");
  EXPECT_EQ(Line(5), "bold plain");
  EXPECT_EQ(Flags(5, 0), kCellBold);
  EXPECT_EQ(Flags(5, 5), 0u);
  EXPECT_EQ(Cursor(), std::make_pair(23u, 2u));

  EXPECT_EQ(Key(11), "\x1b[17~");   // F6
  EXPECT_EQ(Key(3), "\x1b[3~");     // Remove
  EXPECT_EQ(Key(26), "\x1b[A");     // Up arrow
  Feed("\x1b=\x1b[?1h");
  EXPECT_EQ(Key(39), "\x1bOu");  // keypad 5
  Feed("\x1b G");
  EXPECT_EQ(Key(11), "\x9b" "17~");
}

TEST_F(TermVtKernel, AnswersTheHostThroughTheComms) {
  ASSERT_TRUE(Start("termvt.dll"));
  sent.clear();
  Feed("\x1b[5;10H\x1b[6n\x1b[c");
  EXPECT_EQ(sent, "\x1b[5;10R\x1b[?64;1;2;6;7;8;9;15;21c");
}

// The headless kernel has no printer: host data meant for it stays on the
// screen instead of being swallowed.
TEST_F(TermVtKernel, PrintingTheKernelRefusesLeavesTheScreenInUse) {
  ASSERT_TRUE(Start("termvt.dll"));
  Feed("\x1b[5iprinted?\x1b[4i\x1b[?5iline\n");
  EXPECT_EQ(Line(0), "printed?line");
}

// A session file's Backspace and Tilda settings hold from the session's
// first key, and so do the defaults of a file without them.
struct KeySettingsCase {
  const char* name;
  const char* settings;
  const char* backspace;
  const char* tilde;
  const char* leftQuote;
};

class TermVtKeySettings : public VtKernelSession, public ::testing::WithParamInterface<KeySettingsCase> {};

TEST_P(TermVtKeySettings, HoldFromTheFirstKey) {
  const KeySettingsCase& c = GetParam();
  ASSERT_TRUE(Start("termvt.dll", c.settings));
  EXPECT_EQ(Key(31), c.backspace);
  EXPECT_EQ(Key(69), c.tilde);
  EXPECT_EQ(Key(70), c.leftQuote);
}

const KeySettingsCase kKeySettings[] = {
    {"BackspaceSendsBsAndTildaItself", "[VTProperties]\r\nv4cfg=1\r\nBackspaceOn=1\r\nTildaEsc=0\r\n", "\b", "~",
     "`"},
    {"Defaults", "", "\x7f", "\x1b", "\x1b"},
};

INSTANTIATE_TEST_SUITE_P(SessionFile, TermVtKeySettings, ::testing::ValuesIn(kKeySettings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TermVtKernel, ListsItsSeventyTwoKeys) {
  ASSERT_TRUE(Start("termvt.dll"));
  EXPECT_EQ(KeyCount(), 72);
}

}  // namespace
}  // namespace ql::vt::test
