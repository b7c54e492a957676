// The host's loads and the page read-backs where the script cannot show
// them: the display's cursor after ESC v, a load cut by a reset or split
// over host calls, the attribute codes of an unformatted read-back and the
// read-backs framed for telnet.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tandem653/tandem653sequences.h"
#include "tandem653/tandem653tables.h"
#include "tandem653harness.h"

namespace ql::tandem::test {
namespace {

// Block mode after SOH B ETX and its block check.
constexpr char kToBlockMode[] = "\x01" "B\x03" "Z";

// The display cursor's shape and blink (the record is packed: its fields
// are copied out).
std::pair<int32_t, int32_t> CursorLooks(Tandem653Harness& t) {
  CursorDetailsRecord details{};
  t.Kernel().GetCursorDetails(&details);
  const int32_t shape = details.shape;
  const int32_t blink = details.blink;
  return {shape, blink};
}

std::string Repeated(const std::string& text, int32_t times) {
  std::string out;
  for (int32_t i = 0; i < times; ++i) out += text;
  return out;
}

TEST(TandemLoads, ConfigurationA1G1GivesABlinkingBlockCursorThenBlockMode) {
  Tandem653Harness t({.window = true});
  Tandem653EmEx& terminal = t.Terminal();
  ASSERT_FALSE(terminal.InBlockMode());
  t.Feed("\evA1G1\r");
  EXPECT_EQ(CursorLooks(t), std::make_pair(3, 1));
  EXPECT_TRUE(terminal.InBlockMode());
  EXPECT_EQ(t.Session().CurrentSequenceTable(), kBlockTable);
  EXPECT_EQ(t.Shown(24).substr(64), "BLOCK");
  // A2: a steady bar; an A out of range leaves the cursor.
  t.Feed("\evA2\r");
  EXPECT_EQ(CursorLooks(t), std::make_pair(1, 0));
  t.Feed("\evA9\r");
  EXPECT_EQ(CursorLooks(t), std::make_pair(1, 0));
}

TEST(TandemLoads, AResetInTheMiddleOfALoadParsesTheHostCharactersAfterIt) {
  const struct {
    const char* name;
    std::string command;
  } loads[] = {
      {"character classes", "\er" + Repeated("00", 10)},
      {"Return key", "\eu4ABC"},
      {"colour map", "\e-0;0;31q1234"},
  };
  for (const auto& load : loads) {
    SCOPED_TRACE(load.name);
    Tandem653Harness t({.window = true});
    Tandem653EmEx& terminal = t.Terminal();
    const auto classes = terminal.charClasses;
    t.Feed(load.command);
    EXPECT_TRUE(terminal.download.Active());
    // Keys wait while the host loads; they come once a reset ends it.
    t.Type(u"k");
    t.Session().Reset(0, 0, 0);
    EXPECT_FALSE(terminal.download.Active());
    t.Feed("TEXT");
    EXPECT_EQ(t.Shown(0), "TEXT");
    EXPECT_EQ(terminal.charClasses, classes);
    EXPECT_EQ(t.KeyString(kKeyReturn, false), u"(none)");
  }
}

TEST(TandemLoads, ALoadSplitOverHostCallsIsTakenWhole) {
  Tandem653Harness t({.window = true});
  Tandem653EmEx& terminal = t.Terminal();
  const std::string digits = "4F" + Repeated("0A", 95);
  t.Feed("\er");
  for (size_t at = 0; at < digits.size(); at += 7) t.Feed(digits.substr(at, 7));
  t.Feed("X");
  EXPECT_EQ(terminal.charClasses[0], 0x4F);
  EXPECT_EQ(terminal.charClasses[95], 0x0A);
  EXPECT_EQ(t.Shown(0), "X");
  // Lower-case digits and other characters by (upper case - 7) AND 15.
  t.Feed("\er" "af" "G0" + Repeated("00", 94));
  EXPECT_EQ(terminal.charClasses[0], 0xAF);
  EXPECT_EQ(terminal.charClasses[1], 0x00);
}

TEST(TandemLoads, AColourMapLoadOutsideTheMapIsTakenButNotApplied) {
  Tandem653Harness t({.window = true});
  const TandemColourMap& map = *t.Terminal().colourMap;
  // Entries 30 to 33: the last two fall outside.
  t.Feed("\e-0;30;33q12345678X");
  EXPECT_EQ(map.Entry(30), 0x12);
  EXPECT_EQ(map.Entry(31), 0x34);
  EXPECT_EQ(t.Shown(0), "X");
  // With the store's colour mapping off the load is no command: its
  // characters are text.
  t.Store().Options().colourMapping = false;
  t.Feed("\r\n\e-0;31;31q99");
  EXPECT_EQ(map.Entry(31), 0x34);
  EXPECT_EQ(t.Shown(1), "99");
}

// The framed answers of the page read-backs with telnet framing.
TEST(TandemPageReads, UnformattedRowsCarryTheAttributeCodeAfterEsc6AndEndWithEot) {
  Tandem653Harness t({.window = true});
  t.Feed(kToBlockMode);
  const size_t before = t.Sent().size();
  // An attribute cell of Tandem attribute 4 (reverse), then text.
  t.Feed("\e6$AB\e<");
  const std::string expected = " \e6$AB\r" + Repeated("\r", 23) + "\x04";
  EXPECT_EQ(t.Sent().substr(before), expected);
}

TEST(TandemPageReads, AnEmptyReadBackIsAnsweredWithEotAlone) {
  Tandem653Harness t({.window = true});
  t.Feed(kToBlockMode);
  const size_t before = t.Sent().size();
  // The region's end before its start reads nothing.
  t.Feed("\e=\x25\x25\x21\x21");
  EXPECT_EQ(t.Sent().substr(before), "\x04");
  // Outside block mode the reads are not answered.
  t.Feed("\x01" "C\x03" "Z");
  const size_t conversational = t.Sent().size();
  t.Feed("\e<\e-J");
  EXPECT_EQ(t.Sent().substr(conversational), "");
}

}  // namespace
}  // namespace ql::tandem::test
