// Screens drawn as programs on a host draw them, from the system's terminfo
// entry "scoansi", and the module's keys against the entry's key
// capabilities.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "scoconsole/scoconsoletables.h"
#include "scoconsoleharness.h"
#include "testing/screendrawings.h"
#include "testing/tput.h"

namespace ql::scoconsole::test {
namespace {

using ql::testing::Tput;

// The entry's sequence for the capability.
template <typename... Arguments>
std::string Entry(const char* capability, Arguments... arguments) {
  return Tput("scoansi", capability, arguments...);
}

// Eight rows labelled "row 0" to "row 7" at their starts, the cursor home.
const std::string kLabelledRows = "row 0\r\nrow 1\r\nrow 2\r\nrow 3\r\nrow 4\r\nrow 5\r\nrow 6\r\nrow 7\x1b[H";

using Drawing = ql::testing::ScreenDrawing<ScoConsoleHarness>;
using ql::testing::CellIs;
using ql::testing::CursorAt;
using ql::testing::Lines;

auto CursorLooks(uint8_t visible, int32_t shape) {
  return [=](ScoConsoleHarness& sco) {
    CursorDetailsRecord details{};
    sco.Kernel().GetCursorDetails(&details);
    const int32_t shown = details.visible;
    const int32_t drawn = details.shape;
    EXPECT_EQ(shown, visible);
    if (visible) {
      EXPECT_EQ(drawn, shape);
    }
  };
}

// What the entry's alternate characters stand for: the byte it sends for
// the line-drawing letter.
std::string Acs(const std::string& letters) {
  const std::string pairs = Entry("acsc");
  std::string bytes;
  for (char letter : letters)
    for (size_t i = 0; i + 1 < pairs.size(); i += 2)
      if (pairs[i] == letter) bytes += pairs[i + 1];
  return bytes;
}

const Drawing kDrawings[] = {
    {"Clear", [] { return kLabelledRows + Entry("cup", 5, 5) + Entry("clear"); },
     [](ScoConsoleHarness& sco) {
       EXPECT_EQ(sco.Screen(), std::string(24, '\n'));
       EXPECT_EQ(sco.Cursor(), std::make_pair(0, 0));
     }},
    {"CursorAddress", [] { return Entry("cup", 10, 20) + "X"; },
     [](ScoConsoleHarness& sco) {
       EXPECT_EQ(sco.Line(10), std::string(20, ' ') + "X");
       EXPECT_EQ(sco.Cursor(), std::make_pair(10, 21));
     }},
    {"Home", [] { return Entry("cup", 10, 20) + Entry("home"); }, CursorAt(0, 0)},
    {"ClearToEndOfLine", [] { return "abcdef" + Entry("cup", 0, 2) + Entry("el"); }, Lines({{0, "ab"}})},
    {"ClearToStartOfLine", [] { return "abcdef" + Entry("cup", 0, 2) + Entry("el1"); }, Lines({{0, "   def"}})},
    {"ClearToEndOfScreen", [] { return kLabelledRows + Entry("cup", 3, 2) + Entry("ed"); },
     Lines({{2, "row 2"}, {3, "ro"}, {4, ""}, {7, ""}})},
    {"InsertLines", [] { return kLabelledRows + Entry("cup", 2, 3) + Entry("il", 2); },
     Lines({{1, "row 1"}, {2, ""}, {3, ""}, {4, "row 2"}, {9, "row 7"}})},
    {"DeleteLines", [] { return kLabelledRows + Entry("cup", 2, 0) + Entry("dl", 2); },
     Lines({{1, "row 1"}, {2, "row 4"}, {5, "row 7"}, {6, ""}})},
    {"InsertCharacters", [] { return "abcdef" + Entry("cup", 0, 1) + Entry("ich", 3) + "XY"; },
     Lines({{0, "aXY bcdef"}})},
    {"DeleteCharacters", [] { return "abcdef" + Entry("cup", 0, 1) + Entry("dch", 2); }, Lines({{0, "adef"}})},
    {"ScrollForwardOnce", [] { return kLabelledRows + Entry("ind"); }, Lines({{0, "row 1"}, {6, "row 7"}})},
    {"ScrollForward", [] { return kLabelledRows + Entry("indn", 3); }, Lines({{0, "row 3"}, {4, "row 7"}, {5, ""}})},
    {"ScrollBackwardOnce", [] { return kLabelledRows + Entry("ri"); }, Lines({{0, ""}, {1, "row 0"}})},
    {"ScrollBackward", [] { return kLabelledRows + Entry("rin", 2); }, Lines({{0, ""}, {1, ""}, {2, "row 0"}})},
    {"BackTab", [] { return Entry("cup", 0, 20) + Entry("cbt") + "X"; }, Lines({{0, std::string(16, ' ') + "X"}})},
    {"SaveAndRestoreCursor", [] { return Entry("cup", 4, 6) + Entry("sc") + Entry("cup", 9, 9) + Entry("rc") + "X"; },
     Lines({{4, "      X"}})},
    {"AutomaticMarginsOff", [] { return Entry("rmam") + Entry("cup", 0, 78) + "abc"; },
     Lines({{0, std::string(78, ' ') + "ac"}, {1, ""}})},
    {"AutomaticMarginsOn", [] { return Entry("rmam") + Entry("smam") + Entry("cup", 0, 78) + "abc"; },
     Lines({{0, std::string(78, ' ') + "ab"}, {1, "c"}})},
    {"Reverse", [] { return Entry("rev") + "X"; }, CellIs(0, 0, u'X', Attribute(kCellReverse, 0, 15))},
    {"Bold", [] { return Entry("bold") + "X"; }, CellIs(0, 0, u'X', Attribute(kCellBold, 0, 15))},
    {"Blink", [] { return Entry("blink") + "X"; }, CellIs(0, 0, u'X', Attribute(kCellBlink, 0, 15))},
    {"Underline", [] { return Entry("smul") + "X"; }, CellIs(0, 0, u'X', Attribute(kCellUnderline, 0, 15))},
    {"Invisible", [] { return Entry("invis") + "X"; }, CellIs(0, 0, u'X', Attribute(kCellHidden, 0, 15))},
    // ANSI red (1) is palette index 4, ANSI blue (4) index 1.
    {"Foreground", [] { return Entry("setaf", 1) + "X"; }, CellIs(0, 0, u'X', Attribute(0, 0, 4))},
    {"Background", [] { return Entry("setab", 4) + "X"; }, CellIs(0, 0, u'X', Attribute(0, 1, 15))},
    // op is SGR 0 ; 37 ; 40: white (7) on black.
    {"OriginalColours", [] { return Entry("bold") + Entry("setaf", 3) + Entry("setab", 2) + Entry("op") + "X"; },
     CellIs(0, 0, u'X', Attribute(0, 0, 7))},
    {"AttributesOff", [] { return Entry("bold") + Entry("setaf", 2) + Entry("smacs") + Entry("sgr0") + "q"; },
     CellIs(0, 0, u'q', kNormal)},
    {"LineDrawing", [] { return Entry("smacs") + Acs("lqkxmj") + Entry("rmacs") + "q"; },
     [](ScoConsoleHarness& sco) {
       EXPECT_EQ(sco.Line(0), "\xe2\x94\x8c\xe2\x94\x80\xe2\x94\x90\xe2\x94\x82\xe2\x94\x94\xe2\x94\x98q");
     }},
    {"CursorInvisible", [] { return Entry("civis"); }, CursorLooks(0, 0)},
    {"CursorNormal", [] { return Entry("civis") + Entry("cnorm"); }, CursorLooks(1, 3)},
    {"CursorVeryVisible", [] { return Entry("civis") + Entry("cvvis"); }, CursorLooks(1, 1)},
};

class ScoTputTest : public ::testing::TestWithParam<Drawing> {};

TEST_P(ScoTputTest, DrawsTheScreen) {
  const Drawing& drawing = GetParam();
  const std::string stream = drawing.stream();
  ASSERT_FALSE(stream.empty());
  ScoConsoleHarness sco;
  sco.Feed(stream);
  drawing.check(sco);
}

INSTANTIATE_TEST_SUITE_P(Entry, ScoTputTest, ::testing::ValuesIn(kDrawings),
                         [](const auto& info) { return std::string(info.param.name); });

// The entry's kf1 to kf48 are F1 to F12 plain, with Shift, with Ctrl and
// with Ctrl and Shift. It has no kf14 (Shift F2 sends its kcbt, as Shift Tab
// does), and Control Shift F12 sends Shift F3's sequence, not the entry's
// kf48.
TEST(ScoTputKeys, FunctionKeysSendTheEntrysCapabilities) {
  constexpr int16_t kFirstKeys[] = {kKeyF1, kKeyShiftF1, kKeyCtrlF1, kKeyControlShiftF1};
  for (int32_t n = 1; n <= 48; ++n) {
    const auto key = static_cast<int16_t>(kFirstKeys[(n - 1) / 12] + (n - 1) % 12);
    const std::string capability = n == 14 ? "kcbt" : n == 48 ? "kf15" : "kf" + std::to_string(n);
    ScoConsoleHarness sco;
    sco.PressKey(key);
    EXPECT_EQ(sco.Sent(), Entry(capability.c_str())) << "kf" << n;
  }
  EXPECT_NE(Entry("kf48"), Entry("kf15"));
}

TEST(ScoTputKeys, EditingAndCursorKeysSendTheEntrysCapabilities) {
  const struct {
    const char* capability;
    int16_t key;
  } kKeys[] = {
      {"kich1", kKeyInsert},      {"kend", kKeyEnd},         {"knp", kKeyPageDown},    {"kpp", kKeyPageUp},
      {"kdch1", kKeyDelete},      {"kcbt", kKeyShiftTab},    {"khome", kKeyHome},      {"kcuu1", kKeyUpArrow},
      {"kcud1", kKeyDownArrow},   {"kcuf1", kKeyRightArrow}, {"kcub1", kKeyLeftArrow}, {"kbs", kKeyBackspace},
  };
  for (const auto& key : kKeys) {
    ScoConsoleHarness sco;
    sco.PressKey(key.key);
    EXPECT_EQ(sco.Sent(), Entry(key.capability)) << key.capability;
  }
}

}  // namespace
}  // namespace ql::scoconsole::test
