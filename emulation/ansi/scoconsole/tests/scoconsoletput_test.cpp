// Screens drawn as programs on a host draw them, from the system's terminfo
// entry "scoansi", and the module's keys against the entry's key
// capabilities.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "scoconsole/scoconsoletables.h"
#include "scoconsoleharness.h"
#include "testing/screendrawings.h"
#include "testing/tput.h"
#include "testing/tputdrawings.h"

namespace ql::scoconsole::test {
namespace {

const ql::testing::TputTerminal kScoAnsi{"scoansi", 24, kNormal, ql::testing::LabelledLines("\x1b[H")};

// The entry's sequence for the capability.
template <typename... Arguments>
std::string Entry(const char* capability, Arguments... arguments) {
  return kScoAnsi(capability, arguments...);
}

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
    {"Home", [] { return Entry("cup", 10, 20) + Entry("home"); }, CursorAt(0, 0)},
    {"ScrollForwardOnce", [] { return kScoAnsi.labelledRows() + Entry("ind"); }, Lines({{0, "row 1"}, {6, "row 7"}})},
    {"SaveAndRestoreCursor", [] { return Entry("cup", 4, 6) + Entry("sc") + Entry("cup", 9, 9) + Entry("rc") + "X"; },
     Lines({{4, "      X"}})},
    {"AutomaticMarginsOff", [] { return Entry("rmam") + Entry("cup", 0, 78) + "abc"; },
     Lines({{0, std::string(78, ' ') + "ac"}, {1, ""}})},
    {"AutomaticMarginsOn", [] { return Entry("rmam") + Entry("smam") + Entry("cup", 0, 78) + "abc"; },
     Lines({{0, std::string(78, ' ') + "ab"}, {1, "c"}})},
    {"Invisible", [] { return Entry("invis") + "X"; }, CellIs(0, 0, u'X', Attribute(kCellHidden, 0, 15))},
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

TEST_P(ScoTputTest, DrawsTheScreen) { ql::testing::DrawAndCheck(GetParam()); }

// The shared drawings the entry draws as the other terminals do, then its
// own.
std::vector<Drawing> Drawings() {
  return ql::testing::TputDrawings<ScoConsoleHarness>(
      kScoAnsi,
      {"Clear", "CursorAddress", "ClearToEndOfLine", "ClearToStartOfLine", "ClearToEndOfScreen", "InsertLines",
       "DeleteLines", "InsertCharacters", "DeleteCharacters", "ScrollForward", "ScrollBackwardOnce", "ScrollBackward",
       "BackTab", "Reverse", "Bold", "Blink", "Underline", "Foreground", "Background"},
      kDrawings);
}

INSTANTIATE_TEST_SUITE_P(Entry, ScoTputTest, ::testing::ValuesIn(Drawings()), ql::testing::DrawingName());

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
