// Screens drawn as programs on a host draw them, from the system's terminfo
// entry "qnx" (the QNX console's; the type the module announces, "console",
// has no entry of its own here), and the module's keys against the entry's
// key capabilities.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "qnx/qnxtables.h"
#include "qnxharness.h"
#include "testing/screendrawings.h"
#include "testing/tput.h"
#include "testing/tputdrawings.h"
#include "text/utf16.h"

namespace ql::qnx::test {
namespace {

using ql::testing::Tput;

// Eight rows labelled "row 0" to "row 7" at their starts, the cursor home.
std::string LabelledRows() {
  std::string rows;
  for (int row = 0; row < 8; ++row) rows += Tput("qnx", "cup", row, 0) + "row " + std::to_string(row);
  return rows + Tput("qnx", "home");
}

const ql::testing::TputTerminal kQnx{"qnx", 24, kNormal, LabelledRows};

// The entry's sequence for the capability.
template <typename... Arguments>
std::string Entry(const char* capability, Arguments... arguments) {
  return kQnx(capability, arguments...);
}

using Drawing = ql::testing::ScreenDrawing<QnxHarness>;
using ql::testing::CellIs;
using ql::testing::CursorAt;
using ql::testing::Lines;
using ql::testing::TputPick;

// A shape below 0 is not compared.
auto CursorVisibleWithShape(uint8_t visible, int32_t shape) {
  return [=](QnxHarness& qnx) {
    CursorDetailsRecord details{};
    qnx.Kernel().GetCursorDetails(&details);
    EXPECT_EQ(int{details.visible}, int{visible});
    if (shape >= 0) {
      EXPECT_EQ(int32_t{details.shape}, shape);
    }
  };
}

const Drawing kDrawings[] = {
    {"CursorAddressOfTheLastCell", [] { return Entry("cup", 23, 79) + "X"; },
     Lines({{23, std::string(79, ' ') + "X"}})},
    {"Home", [] { return Entry("cup", 7, 7) + Entry("home") + "X"; }, Lines({{0, "X"}, {7, ""}})},
    {"InsertLine", [] { return LabelledRows() + Entry("cup", 2, 3) + Entry("il1"); },
     Lines({{1, "row 1"}, {2, ""}, {3, "row 2"}, {8, "row 7"}})},
    {"InsertCharacter", [] { return "abcdef" + Entry("cup", 0, 1) + Entry("ich1") + "X"; }, Lines({{0, "aXbcdef"}})},
    {"DeleteCharacter", [] { return "abcdef" + Entry("cup", 0, 1) + Entry("dch1"); }, Lines({{0, "acdef"}})},
    {"CursorRightAndUp", [] { return Entry("cup", 5, 5) + Entry("cuf1") + Entry("cuf1") + Entry("cuu1") + "X"; },
     Lines({{4, "       X"}})},
    {"CursorLeftAndDown", [] { return Entry("cup", 5, 5) + Entry("cub1") + Entry("cud1") + "X"; },
     Lines({{6, "    X"}})},
    {"ScrollForwardAtTheBottom", [] { return LabelledRows() + Entry("cup", 23, 0) + Entry("ind"); },
     Lines({{0, "row 1"}, {6, "row 7"}})},
    {"Standout", [] { return Entry("smso") + "X" + Entry("rmso") + "Y"; },
     [](QnxHarness& qnx) {
       CellIs(0, 0, u'X', Attribute(kCellReverse, 0, 7))(qnx);
       CellIs(0, 1, u'Y', kNormal)(qnx);
     }},
    {"Underline", [] { return Entry("smul") + "X" + Entry("rmul") + "Y"; },
     [](QnxHarness& qnx) {
       CellIs(0, 0, u'X', Attribute(kCellUnderline, 0, 7))(qnx);
       CellIs(0, 1, u'Y', kNormal)(qnx);
     }},
    {"AttributesOff",
     [] { return Entry("bold") + Entry("smul") + Entry("blink") + Entry("smso") + Entry("sgr0") + "X"; },
     CellIs(0, 0, u'X', kNormal)},
    // The entry's setf and setb give the other colour as 0.
    {"Foreground", [] { return Entry("setf", 4) + "X"; }, CellIs(0, 0, u'X', Attribute(0, 0, 4))},
    {"Background", [] { return Entry("setb", 2) + "X"; }, CellIs(0, 0, u'X', Attribute(0, 2, 0))},
    {"WhiteIsBright", [] { return Entry("setf", 7) + "X"; }, CellIs(0, 0, u'X', Attribute(0, 0, 15))},
    {"OriginalPair", [] { return Entry("setf", 3) + Entry("setb", 1) + Entry("op") + "X"; },
     CellIs(0, 0, u'X', kNormal)},
    {"CursorInvisible", [] { return Entry("civis"); }, CursorVisibleWithShape(0, -1)},
    {"CursorNormal", [] { return Entry("civis") + Entry("cnorm"); }, CursorVisibleWithShape(1, kCursorHorizontalLine)},
    {"CursorVeryVisible", [] { return Entry("cnorm") + Entry("cvvis"); }, CursorVisibleWithShape(1, kCursorFullBlock)},
    // A full-screen program turns the wrap off, and on again when it ends.
    {"StartTurnsTheWrapOff", [] { return Entry("smcup") + Entry("cup", 0, 79) + "xy"; },
     Lines({{0, std::string(79, ' ') + "y"}, {1, ""}})},
    {"EndTurnsTheWrapOn", [] { return Entry("smcup") + Entry("rmcup") + Entry("cup", 0, 79) + "xy"; },
     Lines({{0, std::string(79, ' ') + "x"}, {1, "y"}})},
    // The entry draws lines with the code page 437 codes of the ASCII set,
    // each ringing the bell.
    {"LineDrawing",
     [] {
       return Entry("cup", 1, 1) + "\xda\xc4\xbf" + Entry("cup", 2, 1) + "\xb3 \xb3" + Entry("cup", 3, 1) +
              "\xc0\xc4\xd9";
     },
     [](QnxHarness& qnx) {
       Lines({{1, Utf16ToUtf8(u" \u250c\u2500\u2510")},
              {2, Utf16ToUtf8(u" \u2502 \u2502")},
              {3, Utf16ToUtf8(u" \u2514\u2500\u2518")}})(qnx);
       EXPECT_EQ(qnx.Bells(), 8);
     }},
};

class QnxTputTest : public ::testing::TestWithParam<Drawing> {};

TEST_P(QnxTputTest, DrawsTheScreen) { ql::testing::DrawAndCheck(GetParam()); }

// The shared drawings the entry draws as the other terminals do, then its
// own.
std::vector<Drawing> Drawings() {
  return ql::testing::TputDrawings<QnxHarness>(
      kQnx,
      {"Clear", "CursorAddress", "ClearToEndOfLine", "ClearToEndOfScreen", "DeleteLine",
       TputPick("ScrollBackwardOnce", "ReverseIndexAtTheTop"), "Repeat", "Bold", "Blink"},
      kDrawings);
}

INSTANTIATE_TEST_SUITE_P(Entry, QnxTputTest, ::testing::ValuesIn(Drawings()), ql::testing::DrawingName());

// The entry's acsc pairs: each line-drawing character the entry sends shows
// as its code page 437 character.
TEST(QnxTputLineDrawing, EveryAcscCharacterOfTheEntry) {
  const std::string acsc = Entry("acsc");
  ASSERT_EQ(acsc.size() % 2, 0u) << acsc;
  for (size_t i = 0; i + 1 < acsc.size(); i += 2) {
    QnxHarness qnx;
    qnx.Feed(acsc.substr(i + 1, 1));
    const auto code = static_cast<uint8_t>(acsc[i + 1]);
    EXPECT_EQ(qnx.Char(0, 0), qnx.Terminal().Translate(code)) << acsc[i];
    EXPECT_EQ(qnx.Bells(), code > 127 ? 1 : 0) << acsc[i];
  }
}

TEST(QnxTputKeys, KeysSendTheEntrysKeyCapabilities) {
  for (int f = 1; f <= 48; ++f) {
    QnxHarness qnx;
    qnx.PressKey(kKeyF1 + f - 1);
    const std::string capability = "kf" + std::to_string(f);
    EXPECT_EQ(qnx.Sent(), Entry(capability.c_str())) << capability;
  }
  const struct {
    const char* capability;
    int16_t key;
  } kKeys[] = {
      {"khome", kKeyPf2},        {"kend", kKeyPf5},        {"kich1", kKeyPf1},     {"kdch1", kKeyPf4},
      {"knp", kKeyPf6},          {"kpp", kKeyPf3},         {"kcuu1", kKeyUpArrow}, {"kcud1", kKeyDownArrow},
      {"kcuf1", kKeyRightArrow}, {"kcub1", kKeyLeftArrow},
  };
  for (const auto& key : kKeys) {
    QnxHarness qnx;
    qnx.PressKey(key.key);
    EXPECT_EQ(qnx.Sent(), Entry(key.capability)) << key.capability;
  }
}

// The grey keys of the PC keyboard send the entry's capabilities.
TEST(QnxTputKeys, GreyKeysSendTheEntrysCapabilities) {
  const struct {
    const char* capability;
    uint16_t pcKey;
  } kKeys[] = {{"khome", 0x4024}, {"kend", 0x4023},  {"kich1", 0x402D}, {"kdch1", 0x402E}, {"knp", 0x4022},
               {"kpp", 0x4021},   {"kcuu1", 0x4026}, {"kcud1", 0x4028}, {"kcuf1", 0x4027}, {"kcub1", 0x4025}};
  for (const auto& key : kKeys) {
    QnxHarness qnx;
    qnx.PressPcKey(key.pcKey);
    EXPECT_EQ(qnx.Sent(), Entry(key.capability)) << key.capability;
  }
}

}  // namespace
}  // namespace ql::qnx::test
