// The font banks and their controls, the graphics overlay, the
// personality requests and the identification, and box drawing as the
// terminfo entries of the system draw it.
#include <gtest/gtest.h>

#include <string>

#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "testing/tput.h"
#include "text/utf16.h"
#include "wyse/wysesequences.h"
#include "wyseharness.h"

namespace ql::wyse::test {
namespace {

using ql::testing::Tput;

void SetProperty(WyseHarness& wyse, const char16_t* name, int32_t value) {
  ASSERT_EQ(wyse.Session().PropertySets().SetValue(name, kPropInteger, &value), TE_OK) << Utf16ToUtf8(name);
}

struct CharSetCase {
  const char* name;
  int32_t personality;
  std::string bytes;
  // What host codes 0x1A, 0x60, 0x7A and 0x9A then show.
  char16_t code1A;
  char16_t code60;
  char16_t code7A;
  char16_t code9A;
};

// After a reset bank 0 holds Native Mode and bank 1 Multinational.
const CharSetCase kCharSetCases[] = {
    {"after a reset", 1, "", u'\u2500', u'`', u'z', u'\u00dc'},
    {"ESC c E: the secondary bank", 1, "\x1b" "cE", u'\u00dc', u'\u03b1', u'.', u'\u2500'},
    {"ESC c E then D", 1, "\x1b" "cE\x1b" "cD", u'\u2500', u'`', u'z', u'\u00dc'},
    {"ESC c @ 3 E then ESC c B 3", 1, "\x1b" "c@3E\x1b" "cB3", u' ', u'\u2080', u'\ue31c', u'\u2500'},
    {"ESC c B Z: no set code", 1, "\x1b" "cBZ", u'\u2500', u'`', u'z', u'\u00dc'},
    {"ESC c B C: Standard ASCII into the primary bank", 1, "\x1b" "cBC", u' ', u'`', u'z', u'\u00dc'},
    {"ESC c controls are Wyse 60 and 350 only", 0, "\x1b" "cE\x1b" "cB3", u'\u2500', u'`', u'z', u'\u00dc'},
    {"ESC H STX: the graphics overlay", 1, "\x1bH\x02", u'\u2500', u' ', u'\u2500', 0x9A},
    {"ESC H STX then ETX", 1, "\x1bH\x02\x1bH\x03", u'\u2500', u'`', u'z', u'\u00dc'},
};

TEST(WyseCharSets, BanksAndTheirControls) {
  for (const CharSetCase& c : kCharSetCases) {
    WyseHarness wyse;
    SetProperty(wyse, u"personality", c.personality);
    wyse.Session().Reset(0, 0, 0);
    wyse.Feed(c.bytes);
    const WyseEx& terminal = wyse.Terminal();
    EXPECT_EQ(terminal.Translate(0x1A), c.code1A) << c.name;
    EXPECT_EQ(terminal.Translate(0x60), c.code60) << c.name;
    EXPECT_EQ(terminal.Translate(0x7A), c.code7A) << c.name;
    EXPECT_EQ(terminal.Translate(0x9A), c.code9A) << c.name;
    EXPECT_EQ(wyse.DataLine(0), "") << c.name << ": the controls show nothing";
  }
}

// In monitor mode control characters are text: the host's 0x1A shows as
// the bank in force has it.
TEST(WyseCharSets, HostCodesShowThroughTheBanks) {
  WyseHarness wyse;
  wyse.Session().SelectSequenceTable(kMonitorSet);
  wyse.Feed("\x1a\x9a");
  EXPECT_EQ(wyse.DataChar(0, 0), u'\u2500');
  EXPECT_EQ(wyse.DataChar(0, 1), u'\u00dc');
}

// ESC H is the same under every personality.
TEST(WyseCharSets, OneGraphicsRunDrawsAndRestoresTheSets) {
  for (const int32_t personality : {TWyseProperties::kWyse50, TWyseProperties::kWyse60}) {
    WyseHarness wyse;
    SetProperty(wyse, u"personality", personality);
    wyse.Feed("\x1bH\x02z\x1bH\x03z");
    EXPECT_EQ(wyse.DataChar(0, 0), u'\u2500') << personality;
    EXPECT_EQ(wyse.DataChar(0, 1), u'z') << personality;
    EXPECT_FALSE(wyse.Terminal().GraphicsMode());
    // One character of the overlay.
    wyse.Feed("\x1bHzq");
    EXPECT_EQ(wyse.DataChar(0, 2), u'\u2500') << personality;
    EXPECT_EQ(wyse.DataChar(0, 3), u'q') << personality;
  }
}

TEST(WyseCharSets, EscapeWithAControlCharacterWritesTheOverlay) {
  WyseHarness wyse;
  wyse.Feed("\x1b\x1a" "z");
  EXPECT_EQ(wyse.DataChar(0, 0), u'\u2500') << "0x1A + 0x20 of the overlay";
  EXPECT_EQ(wyse.DataChar(0, 1), u'z');
  WyseHarness wyse50;
  SetProperty(wyse50, u"personality", TWyseProperties::kWyse50);
  wyse50.Feed("\x1b\x1a" "z");
  EXPECT_EQ(wyse50.DataLine(0), "z") << "Wyse 60 and 350 only";
}

TEST(WysePersonality, ARequestChangesTheIdentificationNotTheControls) {
  WyseHarness wyse;
  SetProperty(wyse, u"personality", TWyseProperties::kWyse50);
  wyse.Feed("\x1b ");
  EXPECT_EQ(wyse.Sent(), "50\r");
  wyse.Feed("text");
  wyse.Feed("\x1b~4");
  EXPECT_EQ(wyse.DataLine(0), "") << "the page is cleared";
  EXPECT_EQ(wyse.Cursor(), std::make_pair(1, 0));
  wyse.Feed("\x1b ");
  EXPECT_EQ(wyse.Sent(), "50\r60\r");
  EXPECT_EQ(wyse.Terminal().personality, TWyseProperties::kWyse50);
  wyse.Feed("\x1b" "cE");
  EXPECT_EQ(wyse.Terminal().CharSetShift(), 0) << "ESC c stays ignored";
  // A request for the configured personality changes nothing more.
  wyse.Feed("\x1b~\"\x1b ");
  EXPECT_EQ(wyse.Sent(), "50\r60\r60\r");
  wyse.Feed("\x1b~@\x1b ");
  EXPECT_EQ(wyse.Sent(), "50\r60\r60\r350\r");
}

TEST(WysePersonality, TheIdentificationFollowsTheConfiguredPersonality) {
  for (const auto& [personality, id] : {std::pair{0, "50\r"}, std::pair{1, "60\r"}, std::pair{2, "350\r"}}) {
    WyseHarness wyse;
    SetProperty(wyse, u"personality", personality);
    wyse.Feed("\x1b ");
    EXPECT_EQ(wyse.Sent(), id);
  }
}

// The line-drawing characters of the entry's acsc, between its smacs and
// rmacs, draw the corners and lines.
TEST(WyseCharSets, BoxDrawingAsTheTerminfoEntriesDrawIt) {
  for (const char* entry : {"wy60", "wy50"}) {
    const std::string acsc = Tput(entry, "acsc");
    ASSERT_FALSE(acsc.empty()) << entry;
    std::string box;
    // acsc lists pairs: the line character, then the terminal's own.
    for (char line : std::string("lqkxmj")) {
      size_t at = 0;
      while (at + 1 < acsc.size() && acsc[at] != line) at += 2;
      ASSERT_LT(at + 1, acsc.size()) << entry << " " << line;
      box += acsc[at + 1];
    }
    WyseHarness wyse;
    wyse.Feed(Tput(entry, "smacs") + box + Tput(entry, "rmacs") + "l");
    EXPECT_EQ(wyse.DataLine(0), "┌─┐│└┘l") << entry;
  }
}

}  // namespace
}  // namespace ql::wyse::test
