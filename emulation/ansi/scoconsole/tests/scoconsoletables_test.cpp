// The keyboard and character-set tables: key names, the second key table,
// the default key map and the strings of the seven key tables as the
// host's modes switch them, the function keys the host defines with ESC Q,
// and the display maps the designations, fonts and settings build.
#include "scoconsole/scoconsoletables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "scoconsoleharness.h"
#include "text/utf16.h"

namespace ql::scoconsole::test {
namespace {

// PC keys: the virtual-key code + 0x100 Shift, 0x200 Ctrl, 0x400 Alt, 0x4000
// extended key.
constexpr uint16_t kShift = 0x100;
// The modifiers are separate bits and can be combined: Ctrl and Shift with F12 (0x7B) is 0x37B.
constexpr uint16_t kCtrl = 0x200;
constexpr uint16_t kAlt = 0x400;
// Tells keys with the same virtual-key code apart, such as the keypad's Enter (0x400D) from the
// main one (0x0D).
constexpr uint16_t kExtended = 0x4000;

TEST(ScoKeys, NinetyOneNamedKeysInTheListsOrder) {
  std::set<int32_t> ids;
  std::vector<std::u16string> names;
  // The list has no length of its own; an entry with a negative id ends it.
  for (const EmKeyListEntry* name = KeyNames(); name->id >= 0; ++name) {
    ids.insert(name->id);
    const char16_t* text = name->name;
    names.emplace_back(text);
  }
  // An assertion that stops the test, because the fixed indices below would run past a shorter
  // list.
  ASSERT_EQ(names.size(), 91u);
  // The set drops duplicates, so equal sizes mean that no id is used twice. The ids run from 1 to
  // 101 with ten numbers left out, 80 among them.
  EXPECT_EQ(ids.size(), 91u);
  EXPECT_EQ(*ids.begin(), 1);
  EXPECT_EQ(*ids.rbegin(), 101);
  EXPECT_EQ(ids.count(80), 0u);
  EXPECT_EQ(names[0], u"Alt F1");
  EXPECT_EQ(names[1], u"Alt F10");
  // The Alt keys are sorted as text, so F10, F11 and F12 come between F1 and F2.
  EXPECT_EQ(names[4], u"Alt F2");
  EXPECT_EQ(names[12], u"Backspace");
  EXPECT_EQ(names[15], u"Ctrl F1");
  EXPECT_EQ(names[27], u"Control Shift F1");
  EXPECT_EQ(names[39], u"Delete");
  EXPECT_EQ(names[90], u"Up Arrow");
  const std::span<const EmKeyDescriptionEntry> rows = KeyDescriptions();
  // One row for each name, in the same order, plus a closing row with id -1.
  ASSERT_EQ(rows.size(), 92u);
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(rows[i].id, KeyNames()[i].id);
    EXPECT_EQ(std::u16string(rows[i].text1), u"");
    // The OR is zero only when both values are.
    EXPECT_EQ(rows[i].value1 | rows[i].value2, 0u);
  }
  EXPECT_EQ(rows.back().id, -1);
}

TEST(ScoKeys, TheDefaultMapHas101Keys) {
  int32_t count = 0;
  // An entry whose pcKey is 0 ends the map and is not counted.
  for (const KeyPair* pair = KeyMap(); pair->pcKey != 0; ++pair) ++count;
  EXPECT_EQ(count, 101);
}

struct PcKeyCase {
  uint16_t pcKey;
  // Empty when the key sends nothing, as the Alt function keys do by default.
  std::string sent;
};

TEST(ScoKeys, PcKeysThroughTheDefaultMap) {
  // The function keys start at 0x70, so kCtrl | kShift | 0x74 is Control Shift F5. Several PC keys
  // may lead to the same string: both Enter keys send a carriage return.
  const PcKeyCase kCases[] = {
      {0x70, "\x1b[M"},
      {0x7B, "\x1b[X"},
      {kShift | 0x70, "\x1b[Y"},
      // Shift F2 sends what Shift Tab sends, Control Shift F12 what Shift F3
      // sends.
      {kShift | 0x71, "\x1b[Z"},
      {kShift | 0x09, "\x1b[Z"},
      {kCtrl | kShift | 0x7B, "\x1b[a"},
      {kShift | 0x72, "\x1b[a"},
      {kCtrl | 0x70, "\x1b[k"},
      {kCtrl | 0x7B, "\x1b[v"},
      {kCtrl | kShift | 0x70, "\x1b[w"},
      {kCtrl | kShift | 0x74, "\x1b[@"},
      {kAlt | 0x70, ""},
      {kAlt | 0x7B, ""},
      {0x1B, "\x1b"},
      {0x0D, "\r"},
      {kCtrl | 0x0D, "\n"},
      {kExtended | 0x0D, "\r"},
      {0x08, "\b"},
      {kCtrl | 0x08, "\x7f"},
      {0x09, "\t"},
      {0x24, "\x1b[H"},
      {kExtended | 0x23, "\x1b[F"},
      {kExtended | 0x2D, "\x1b[L"},
      {0x2E, "\x7f"},
      {kExtended | 0x26, "\x1b[A"},
      {0x28, "\x1b[B"},
      {kExtended | 0x25, "\x1b[D"},
      {0x27, "\x1b[C"},
      {kExtended | 0x21, "\x1b[I"},
      {0x22, "\x1b[G"},
      {0x60, "0"},
      {0x69, "9"},
      {0x6E, "."},
      {0x6D, "-"},
      {0x6B, ","},
  };
  for (const PcKeyCase& c : kCases) {
    // What is sent piles up in a harness, so each key gets a fresh one.
    ScoConsoleHarness sco;
    sco.PressPcKey(c.pcKey);
    EXPECT_EQ(sco.Sent(), c.sent) << std::hex << c.pcKey;
  }
}

TEST(ScoKeys, TheKeypadFollowsTheHostsMode) {
  ScoConsoleHarness sco;
  sco.PressKey(kKeyNumpad0 + 5).PressKey(kKeyNumpadEnter);
  sco.Feed("\x1b=");
  EXPECT_TRUE(sco.Terminal().KeyTableOn(kKeypadApplicationKeys));
  EXPECT_FALSE(sco.Terminal().KeyTableOn(kKeypadNumericKeys));
  // In application mode a digit sends ESC O and the letter that lies as far after p as the digit
  // after 0: 5 sends u and 0 sends p.
  sco.PressKey(kKeyNumpad0 + 5).PressKey(kKeyNumpadEnter).PressKey(kKeyNumpadDot).PressKey(kKeyNumpadMinus);
  sco.PressKey(kKeyNumpadComma).PressKey(kKeyNumpad0);
  sco.Feed("\x1b>");
  sco.PressKey(kKeyNumpad0 + 5).PressKey(kKeyNumpadEnter);
  // One string for all three stages: the numeric keypad, the application keypad, and numeric again
  // after ESC >.
  EXPECT_EQ(sco.Sent(), "5\r\x1bOu\x1bOM\x1bOn\x1bOm\x1bOl\x1bOp5\r");
}

// The general table holds the arrows and Enter, so the cursor-key and
// new-line modes switch tables without changing those keys.
TEST(ScoKeys, CursorAndNewLineModesSwitchTables) {
  ScoConsoleHarness sco;
  EXPECT_TRUE(sco.Terminal().KeyTableOn(kCursorNormalKeys));
  EXPECT_TRUE(sco.Terminal().KeyTableOn(kReturnCrKeys));
  sco.Feed("\x1b[?1h");
  EXPECT_FALSE(sco.Terminal().KeyTableOn(kCursorNormalKeys));
  EXPECT_TRUE(sco.Terminal().KeyTableOn(kCursorApplicationKeys));
  EXPECT_EQ(sco.Terminal().CursorKeyMode(), ScoConsoleEm::kModeOn);
  sco.PressKey(kKeyUpArrow);
  EXPECT_EQ(sco.Sent(), "\x1b[A");
  sco.Feed("\x1b[?1l");
  EXPECT_TRUE(sco.Terminal().KeyTableOn(kCursorNormalKeys));
  EXPECT_FALSE(sco.Terminal().KeyTableOn(kCursorApplicationKeys));
  sco.Feed("\x1b[20h");
  EXPECT_FALSE(sco.Terminal().KeyTableOn(kReturnCrKeys));
  EXPECT_TRUE(sco.Terminal().KeyTableOn(kReturnCrLfKeys));
  // Mode 20 is reset first, so the second return table comes on through ?43 alone; that mode
  // leaves the first one on, and both are then active.
  sco.Feed("\x1b[20l\x1b[?43h");
  EXPECT_TRUE(sco.Terminal().KeyTableOn(kReturnCrKeys));
  EXPECT_TRUE(sco.Terminal().KeyTableOn(kReturnCrLfKeys));
  sco.Feed("\x1b[?20h");
  EXPECT_TRUE(sco.Terminal().KeyTableOn(kReturnCrKeys)) << "20 has no question mark";
  // Enter still sends a bare carriage return although the CR LF table is on, because the general
  // table's entry for the key wins.
  sco.PressKey(kKeyEnter);
  EXPECT_EQ(sco.Sent(), "\x1b[A\r");
}

// Two sessions switch only their own tables.
TEST(ScoKeys, TablesBelongToTheirSession) {
  // Both sessions are alive at once, so a switch kept in shared tables would also change what the
  // second one sends.
  ScoConsoleHarness first;
  ScoConsoleHarness second;
  first.Feed("\x1b=");
  first.PressKey(kKeyNumpad0 + 1);
  second.PressKey(kKeyNumpad0 + 1);
  EXPECT_EQ(first.Sent(), "\x1bOq");
  EXPECT_EQ(second.Sent(), "1");
}

TEST(ScoKeys, AltF1SendsNothingUntilDefined) {
  ScoConsoleHarness sco;
  sco.PressKey(kKeyAltF1);
  EXPECT_EQ(sco.Sent(), "");
  // The last argument is the number of characters in the text.
  sco.Session().SetKeyString(kKeyAltF1, u"alt", 3);
  sco.PressKey(kKeyAltF1);
  EXPECT_EQ(sco.Sent(), "alt");
}

// ---- ESC Q ------------------------------------------------------------------------

TEST(ScoKeyDefinition, DefinesAndRestoresFunctionKeys) {
  ScoConsoleHarness sco;
  // The byte after ESC Q names the key and the next one is the delimiter that also ends the text.
  // The definition is split over two feeds, so its state has to last from one to the next. Text
  // after the closing delimiter is shown as usual.
  sco.Feed("\x1bQ0/te").Feed("xt/after");
  EXPECT_EQ(sco.Line(0), "after");
  sco.PressKey(kKeyF1);
  EXPECT_EQ(sco.Sent(), "text");
  // An empty text removes the definition, and F1 sends its default again. The earlier "text" is
  // still at the front of what was sent.
  sco.Feed("\x1bQ0//");
  sco.PressKey(kKeyF1);
  EXPECT_EQ(sco.Sent(), "text\x1b[M");
}

TEST(ScoKeyDefinition, TheKeysItReaches) {
  // The key byte counts on from '0' through F1 to F12, then Shift F1 to F12 from '<' and Ctrl F1
  // to F10 from 'H'. ';' is 11 after '0', which makes it F12.
  const struct {
    char key;
    int16_t emulationKey;
  } kCases[] = {{'0', kKeyF1}, {';', kKeyF1 + 11}, {'<', kKeyShiftF1}, {'G', kKeyShiftF1 + 11},
                {'H', kKeyCtrlF1}, {'Q', kKeyCtrlF1 + 9}};
  for (const auto& c : kCases) {
    ScoConsoleHarness sco;
    // A quote serves as the delimiter here, and the CR and LF inside the text are stored for the
    // key, not carried out on the screen.
    sco.Feed(std::string("\x1bQ") + c.key + "'x\r\n'");
    sco.PressKey(c.emulationKey);
    EXPECT_EQ(sco.Sent(), "x\r\n") << c.key;
  }
}

TEST(ScoKeyDefinition, OutOfRangeKeysDefineNothing) {
  ScoConsoleHarness sco;
  // R is one past the last key, Q. The key byte and the delimiter are still consumed, so only "x/"
  // reaches the screen.
  sco.Feed("\x1bQR/x/");
  EXPECT_EQ(sco.Line(0), "x/") << "the text is the host's";
  // The slash is one before '0' and stands in the key's place; y is taken as the delimiter and
  // only z is shown.
  sco.Feed("\x1bQ/yz");
  EXPECT_EQ(sco.Line(0), "x/z");
  for (int16_t key = 1; key <= 101; ++key) EXPECT_EQ(sco.KeyString(key, false), u"(none)") << key;
}

TEST(ScoKeyDefinition, AtMost128CharactersAreKept) {
  ScoConsoleHarness sco;
  // Characters past the 128th are dropped but still belong to the definition up to the closing
  // bar, so none of them shows.
  sco.Feed("\x1bQ1|" + std::string(200, 'k') + "|shown");
  EXPECT_EQ(sco.Line(0), "shown");
  EXPECT_EQ(sco.KeyString(kKeyF1 + 1, false), std::u16string(128, u'k'));
}

// ---- character sets ----------------------------------------------------------------

TEST(ScoCharSets, LineDrawingAfterDesignationAndShiftIn) {
  ScoConsoleHarness sco;
  // The first eight letters become corners, lines and tees; the other six all show the light shade
  // U+2591.
  sco.Feed("\x1b(0\x0fjklmqtux_`ano~");
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, sco.Char(0, 0))), "\xe2\x94\x98");
  EXPECT_EQ(sco.Line(0), "\xe2\x94\x98\xe2\x94\x90\xe2\x94\x8c\xe2\x94\x94\xe2\x94\x80\xe2\x94\x9c\xe2\x94\xa4\xe2\x94\x82"
                         "\xe2\x96\x91\xe2\x96\x91\xe2\x96\x91\xe2\x96\x91\xe2\x96\x91\xe2\x96\x91");
  sco.Feed("\x1b(B\x0fq");
  // The 14 characters above fill columns 0 to 13, so the plain q is in column 14.
  EXPECT_EQ(sco.Char(0, 14), u'q');
}

TEST(ScoCharSets, TheG1SetThroughShiftOut) {
  ScoConsoleHarness sco;
  // Designating G1 changes nothing by itself: the first q is plain, the one after shift out is a
  // line, and shift in brings back the letter.
  sco.Feed("\x1b)0q\x0eq\x0fq");
  EXPECT_EQ(sco.Char(0, 0), u'q');
  EXPECT_EQ(sco.Char(0, 1), u'\u2500');
  EXPECT_EQ(sco.Char(0, 2), u'q');
}

TEST(ScoCharSets, TheUkSetShowsABlankForTheNumberSign) {
  ScoConsoleHarness sco;
  // The return to the US set takes effect without another shift in.
  sco.Feed("#\x1b(A\x0f#\x1b(B#");
  EXPECT_EQ(sco.Char(0, 0), u'#');
  EXPECT_EQ(sco.Char(0, 1), u' ');
  EXPECT_EQ(sco.Char(0, 2), u'#');
  EXPECT_EQ(sco.Terminal().Translate(0xFA), u'\u00B7');
}

TEST(ScoCharSets, FontsOverlayTheLowAndHighSets) {
  ScoConsoleHarness sco;
  // The same byte 0x03 is shown under its own code in the primary font and as a heart after SGR
  // 11. SGR 12 also sets the high bit, and SGR 10 returns to plain letters.
  sco.Feed("\x03\x1b[11m\x03\x1b[12mAz\x1b[10mA");
  EXPECT_EQ(sco.Char(0, 0), u'\x03');
  EXPECT_EQ(sco.Char(0, 1), u'\u2665');
  // With the high bit: A is 0xC1, z is 0xFA.
  EXPECT_EQ(sco.Char(0, 2), u'\u2534');
  EXPECT_EQ(sco.Char(0, 3), u'.');
  EXPECT_EQ(sco.Char(0, 4), u'A');
}

TEST(ScoCharSets, DisableNonPrintChars) {
  for (bool disabled : {true, false}) {
    ScoConsoleHarness sco;
    sco.LoadConfiguration(std::string("[ScoConsole]\r\nDisableNonPrintChars=") + (disabled ? "1" : "0") + "\r\n");
    sco.Feed("\x03\x1e");
    // With the setting off the control codes show as the PC's glyphs; with it on they keep their
    // own codes.
    EXPECT_EQ(sco.Char(0, 0), disabled ? u'\x03' : u'\u2665') << disabled;
    EXPECT_EQ(sco.Char(0, 1), disabled ? u'\x1e' : u'\u25B2') << disabled;
  }
}

TEST(ScoCharSets, TheHighCharacterSetsExceptions) {
  ScoConsoleHarness sco;
  EXPECT_EQ(sco.Terminal().Translate(0x80), u'\u00C7');
  // Code page 437 has a different character here, as it does at 0x9F and 0xE3.
  EXPECT_EQ(sco.Terminal().Translate(0x88), u'\u00E8');
  EXPECT_EQ(sco.Terminal().Translate(0x9F), u' ');
  EXPECT_EQ(sco.Terminal().Translate(0xE3), u'\u03A0');
  EXPECT_EQ(sco.Terminal().Translate(0xFF), u' ');
  const std::span<const CharSetSource> sets = CharSets();
  ASSERT_EQ(sets.size(), 5u);
  EXPECT_EQ(std::u16string(sets[kLowSet].name), u"Low Character Set");
  // The images are indexed by the code less the set's first code, here 0x80.
  EXPECT_EQ(sets[kHighSet].images[0xFA - 0x80], 0x002E);
  EXPECT_EQ(sets[kUsSet].images.size(), 224u);
  // 32 images from 0x5F on reach 0x7E, the range from the underscore to the tilde.
  EXPECT_EQ(sets[kGraphicsSet].first, 0x5F);
  EXPECT_EQ(sets[kGraphicsSet].images.size(), 32u);
}

}  // namespace
}  // namespace ql::scoconsole::test
