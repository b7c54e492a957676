// The five character sets, the host map each mode of the terminal composes
// of them, the Multinational set of NAK c, and the sets a character-map file
// replaces.
#include "stratus/stratuscharsets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "api/records.h"
#include "emulbase/emulsession.h"
#include "strat102/strat102profile.h"
#include "stratusharness.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::stratus::test {
namespace {

// Checks how host codes become characters at three levels: the built-in sets by index, the host
// map that ComposeHostMap builds from them for a mode, and the sets after a character-map file has
// changed some codes. The composed map is read through the session's TranslateChar, while single
// sets are read through the terminal. Each test builds its own harness, so a map composed in one
// does not reach another.
TEST(StratusCharSets, NamesRangesAndSpotValues) {
  // A set covers the codes from first to first + count - 1: ASCII ends at 32 + 95 - 1 = 126, the
  // High set at 255 and the Multinational set at 126.
  const struct {
    const char16_t* name;
    uint16_t first;
    size_t count;
  } kSets[] = {
      {u"ASCII", 32, 95},
      {u"High set", 128, 128},
      {u"Graphics set", 32, 95},
      {u"Monitor Mode set", 0, 256},
      {u"Multinational set", 33, 94},
  };
  const std::span<const CharSetSource> sets = CharSets();
  // Has to stop the test on a mismatch, as the loop indexes kSets by the position in sets.
  ASSERT_EQ(sets.size(), std::size(kSets));
  for (size_t i = 0; i < sets.size(); ++i) {
    EXPECT_EQ(std::u16string(sets[i].name), kSets[i].name);
    EXPECT_EQ(sets[i].first, kSets[i].first) << i;
    EXPECT_EQ(sets[i].images.size(), kSets[i].count) << i;
  }
  // Two codes may share a character, as 0x88 and 0x8A do. The graphics set leaves some codes as
  // they are, such as 0x60 and 0x7E. 0xE287 and 0xE35E lie in Unicode's private use area, so they
  // need a font that has them.
  const struct {
    int32_t set;
    uint16_t code;
    uint16_t shown;
  } kCodes[] = {
      {kAsciiSet, 0x20, 0x0020},         {kAsciiSet, 0x7E, 0x007E},         {kHighSet, 0x80, 0x00C7},
      {kHighSet, 0x88, 0x00E8},          {kHighSet, 0x8A, 0x00E8},          {kHighSet, 0x9E, 0xE287},
      {kHighSet, 0xB2, 0x2593},          {kHighSet, 0xE1, 0x00DF},          {kHighSet, 0xFF, 0x0020},
      {kGraphicsSet, 0x40, 0x0020},      {kGraphicsSet, 0x4A, 0x2502},      {kGraphicsSet, 0x6B, 0x2500},
      {kGraphicsSet, 0x60, 0x0060},      {kGraphicsSet, 0x7E, 0x007E},      {kMultinationalSet, 0x21, 0x00A1},
      {kMultinationalSet, 0x24, 0x20AC}, {kMultinationalSet, 0x50, 0xE35E}, {kMultinationalSet, 0x7E, 0x00A8},
  };
  StratusHarness f(strat102::Descriptor());
  for (const auto& code : kCodes)
    EXPECT_EQ(f.Terminal().CharSet(static_cast<size_t>(code.set)).Map(code.code), code.shown)
        << code.set << " " << static_cast<int>(code.code);
}

// Monitor mode shows every code 0 to 255 as a character that draws: no code
// shows nothing or a control character.
TEST(StratusCharSets, TheMonitorModeSetShowsEveryCode) {
  StratusHarness f(strat102::Descriptor());
  f.Terminal().ComposeHostMap(HostMapMode::kMonitor);
  const EmulSession& map = f.Session();
  // The counter is wider than a byte, because an 8-bit one would wrap from 255 to 0 and never end
  // the loop.
  for (uint16_t code = 0; code < 256; ++code) {
    const char16_t shown = map.TranslateChar(code);
    // Rules out 0x00 to 0x1F, 0x7F and 0x80 to 0x9F. A code 0x1B left to show itself would fail
    // here.
    EXPECT_TRUE(shown >= 0x20 && shown != 0x7F && !(shown >= 0x80 && shown < 0xA0)) << code;
  }
  // Most of these control codes show the character 0x40 above them: 0x01 gives A, 0x1A gives Z.
  // The exceptions are the reason for the list: 0x00 is a space and not @, 0x0F is the digit 0 and
  // not the letter O, and 0x1B is a shaded block.
  const struct {
    uint16_t code;
    char16_t shown;
  } kControls[] = {{0x00, u' '}, {0x01, u'A'},      {0x0E, u'N'},      {0x0F, u'0'},
                   {0x10, u'P'}, {0x1A, u'Z'},      {0x1B, u'\u2593'}, {0x1C, u'\\'},
                   {0x1F, u'_'}, {0x7F, u'\u2593'}, {0xB2, u'\u2593'}, {0x80, u'\u00C7'}};
  for (const auto& control : kControls) EXPECT_EQ(map.TranslateChar(control.code), control.shown) << control.code;
}

// What each mode's host map shows for the text, a line-drawing letter, the
// codes above 127 and a control code.
TEST(StratusCharSets, TheHostMapOfEachMode) {
  // Text and monitor mode differ here only in the control code. Graphics mode changes the letters
  // and lets the codes above 127 show themselves, so 0xE9 is U+00E9 there but U+03B8 in the other
  // two.
  const struct {
    HostMapMode mode;
    char16_t a;
    char16_t j;
    char16_t e9;
    char16_t a0;
    char16_t esc;
  } kModes[] = {
      {HostMapMode::kText, u'A', u'j', u'\u03B8', u'\u00E1', 0x1B},
      {HostMapMode::kGraphics, u'\u2514', u'\u2502', u'\u00E9', u'\u00A0', 0x1B},
      {HostMapMode::kMonitor, u'A', u'j', u'\u03B8', u'\u00E1', u'\u2593'},
  };
  // One harness serves all modes on purpose: each composition must replace the whole map before
  // it. A letter left over from graphics mode would show up in the monitor row.
  StratusHarness f(strat102::Descriptor());
  for (const auto& mode : kModes) {
    f.Terminal().ComposeHostMap(mode.mode);
    const EmulSession& map = f.Session();
    const int index = static_cast<int>(mode.mode);
    EXPECT_EQ(map.TranslateChar('A'), mode.a) << index;
    EXPECT_EQ(map.TranslateChar('j'), mode.j) << index;
    EXPECT_EQ(map.TranslateChar(0xE9), mode.e9) << index << ": above 127";
    EXPECT_EQ(map.TranslateChar(0xA0), mode.a0) << index;
    EXPECT_EQ(map.TranslateChar(0x1B), mode.esc) << index;
    EXPECT_EQ(map.TranslateChar(0x2502), 0x2502) << "codes above 255 show themselves";
  }
}

TEST(StratusCharSets, TheMultinationalCharacterOfNak) {
  StratusHarness f(strat102::Descriptor());
  // Codes outside 33 to 126 give a space, as 0x7F and 0xE9 do. W lies inside the range and gives a
  // space too.
  const struct {
    char16_t code;
    char16_t shown;
  } kCodes[] = {{u' ', u' '}, {u'$', u'\u20AC'}, {u'!', u'\u00A1'}, {u'~', u'\u00A8'}, {0x7F, u' '},
                {0x00, u' '}, {0xE9, u' '},      {u'W', u' '},      {u'p', u'\uE200'}};
  for (const auto& code : kCodes)
    EXPECT_EQ(f.Terminal().MultinationalCharacter(code.code), code.shown) << static_cast<int>(code.code);
}

class StratusCharMapFileTest : public ql::testing::TempHomeTest {};

// The sets of the file's section for "STRAT102" and the language replace the
// built-in ones, and the next settings application composes the host map of
// them.
TEST_F(StratusCharMapFileTest, TheFileReplacesTheSets) {
  // Each section is named by module word, language and set name, and each line maps a hex code to
  // a hex character.
  const std::string maps = Home().WriteFile("maps.cmp",
                                            "[Version]\nMajor=2\n"
                                            "[STRAT102 Deutsch High set]\nE9=263A\n"
                                            "[STRAT102 Deutsch Multinational set]\n24=20A4\n");
  // The language picks the sections: with another name the Deutsch ones would not apply.
  Home().WriteFile("session.qlc", "[]\r\nLanguageName=Deutsch\r\n");
  StratusHarness f(strat102::Descriptor());
  const std::u16string mapFile = Utf8ToUtf16(maps);
  std::copy(mapFile.begin(), mapFile.end() + 1, f.Kernel().defs.texts[kModuleDefsCharMapFile]);
  // The path of the map file must be in the kernel's definitions by now, since this load sets the
  // language and composes the host map.
  f.Session().Load(Home().WidePath("session.qlc").c_str(), 0, 0);
  EXPECT_EQ(f.Session().CharMapSet(), u"Deutsch");
  EXPECT_EQ(f.Session().TranslateChar(0xE9), 0x263A);
  // The file lists only E9 for this set, so a section changes single codes and leaves the rest of
  // the set in use.
  EXPECT_EQ(f.Session().TranslateChar(0xE8), 0x03A6);
  // The $ is code 0x24, which shows U+20AC without the file.
  EXPECT_EQ(f.Terminal().MultinationalCharacter(u'$'), 0x20A4);
}

}  // namespace
}  // namespace ql::stratus::test
