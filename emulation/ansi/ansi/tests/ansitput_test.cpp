// Screens drawn as programs on a host draw them, from the system's terminfo
// entry "ansi" (the type the module announces), and the module's keys
// against the entry's key capabilities.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ansi/ansitables.h"
#include "ansiharness.h"
#include "testing/screendrawings.h"
#include "testing/tput.h"
#include "testing/tputdrawings.h"

namespace ql::ansi::test {
namespace {

using ql::testing::Tput;

const ql::testing::TputTerminal kAnsi{"ansi", 24, kNormal, ql::testing::LabelledLines("\x1b[H")};

// The entry's sequence for the capability.
template <typename... Arguments>
std::string Entry(const char* capability, Arguments... arguments) {
  return kAnsi(capability, arguments...);
}

using Drawing = ql::testing::ScreenDrawing<AnsiHarness>;
using ql::testing::CellIs;
using ql::testing::Lines;

const Drawing kDrawings[] = {
    {"Standout", [] { return Entry("smso") + "X"; }, CellIs(0, 0, u'X', Attribute(kCellReverse, 0, 7))},
    {"OriginalColours", [] { return Entry("bold") + Entry("setaf", 3) + Entry("setab", 2) + Entry("op") + "X"; },
     CellIs(0, 0, u'X', Attribute(kCellBold, 0, 7))},
    {"AttributesOff", [] { return Entry("bold") + Entry("smul") + Entry("setaf", 2) + Entry("sgr0") + "X"; },
     CellIs(0, 0, u'X', kNormal)},
    // Extended colours, which hosts send whatever the terminal, change
    // nothing; the rest of the sequence applies.
    {"IndexedForegroundOf256", [] { return Tput("xterm-256color", "setaf", 46) + "X"; },
     CellIs(0, 0, u'X', kNormal)},
    {"IndexedBackgroundOf256", [] { return Entry("bold") + Tput("xterm-256color", "setab", 196) + "X"; },
     CellIs(0, 0, u'X', Attribute(kCellBold, 0, 7))},
    {"DirectColourThenUnderline", [] { return std::string("\x1b[38;2;255;0;0;4mX"); },
     CellIs(0, 0, u'X', Attribute(kCellUnderline, 0, 7))},
    {"IndexedColourThenRed", [] { return std::string("\x1b[38;5;46;31mX"); }, CellIs(0, 0, u'X', Attribute(0, 0, 4))},
    {"ColonFormsBetweenFlags", [] { return std::string("\x1b[1;48:2::0:0:255;38:5:9;7mX"); },
     CellIs(0, 0, u'X', Attribute(kCellBold | kCellReverse, 0, 7))},
    // The entry writes the character and asks for one repetition fewer than
    // the count; a count of 1 asks for 0, which REP takes as 1 (its
    // default), so this one count draws one character more than asked.
    // ncurses uses rep only for longer runs.
    {"RepeatOfOneDrawsTwo", [] { return Entry("rep", int{'-'}, 1) + "c"; }, Lines({{0, "--c"}})},
};

class AnsiTputTest : public ::testing::TestWithParam<Drawing> {};

TEST_P(AnsiTputTest, DrawsTheScreen) { ql::testing::DrawAndCheck(GetParam()); }

// The shared drawings the entry draws as the other terminals do, then its
// own.
std::vector<Drawing> Drawings() {
  return ql::testing::TputDrawings<AnsiHarness>(
      kAnsi,
      {"Clear", "CursorAddress", "ClearToEndOfLine", "ClearToStartOfLine", "ClearToEndOfScreen", "InsertLines",
       "DeleteLines", "InsertCharacters", "DeleteCharacters", "EraseCharacters", "ColumnAddress", "RowAddress",
       "ScrollForward", "ScrollBackward", "Tabs", "BackTab", "Underline", "Bold", "Reverse", "Foreground", "Background",
       "Repeat"},
      kDrawings);
}

INSTANTIATE_TEST_SUITE_P(Entry, AnsiTputTest, ::testing::ValuesIn(Drawings()), ql::testing::DrawingName());

TEST(AnsiTputKeys, KeysSendTheEntrysKeyCapabilities) {
  const struct {
    const char* capability;
    int16_t key;
  } kKeys[] = {
      {"kcuu1", kKeyUpArrow}, {"kcud1", kKeyDownArrow}, {"kcuf1", kKeyRightArrow}, {"kcub1", kKeyLeftArrow},
      {"khome", kKeyHome},    {"kcbt", kKeyShiftTab},   {"kbs", kKeyBackspace},
  };
  for (const auto& key : kKeys) {
    AnsiHarness ansi;
    ansi.PressKey(key.key);
    EXPECT_EQ(ansi.Sent(), Entry(key.capability)) << key.capability;
  }
}

}  // namespace
}  // namespace ql::ansi::test
