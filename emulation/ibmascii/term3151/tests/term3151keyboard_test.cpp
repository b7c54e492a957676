// The keyboard: the key tables, what a key does in Character, Block and
// Echo mode, the local functions (DRAW, Hold, INSERT, Reset, Cancel, LOCAL,
// Alt Cursor, Msg, Superscript) and the strings the settings give the keys.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "api/eventflags.h"
#include "term3151/term3151keys.h"
#include "term3151harness.h"

namespace ql::term3151 {
namespace test {
namespace {

using Properties = TTerm3151Properties;
constexpr int32_t kModes[] = {Properties::kCharMode, Properties::kBlockMode, Properties::kEchoMode};
const char* ModeName(int32_t mode) { return mode == 0 ? "Char" : mode == 1 ? "Block" : "Echo"; }

// Runs what a key queued for local execution: the parser takes it at the
// session's next poll.
void Poll(Term3151Harness& t) { t.Feed(""); }

Term3151Harness& InMode(Term3151Harness& t, int32_t mode) {
  EXPECT_EQ(t.SetInteger(u"OperatingMode", mode), 0);
  return t;
}

TEST(Term3151Keys, TablesHoldEveryKeyOnce) {
  ASSERT_EQ(KeyNames().size(), kKeyCount + 1);
  EXPECT_EQ(KeyNames().back().id, -1);
  ASSERT_EQ(KeyMap().size(), kKeyCount + 1);
  EXPECT_EQ(KeyMap().back().pcKey, 0);
  ASSERT_EQ(KeyDescriptions().size(), kKeyCount + 1);
  EXPECT_EQ(KeyDescriptions().back().id, -1);
  EXPECT_EQ(std::u16string(KeyNames().front().name), u"Alt Cursor");
  EXPECT_EQ(std::u16string(KeyNames()[kKeyCount - 1].name), u"Up Arrow");
  std::set<int32_t> named;
  std::set<int32_t> mapped;
  for (size_t i = 0; i < kKeyCount; ++i) {
    named.insert(KeyNames()[i].id);
    mapped.insert(KeyMap()[i].emulationKey);
    EXPECT_EQ(KeyDescriptions()[i].id, KeyNames()[i].id);
  }
  EXPECT_EQ(named.size(), kKeyCount);
  EXPECT_EQ(named, mapped) << "every key has one PC key";
  EXPECT_EQ(*named.begin(), 1);
  EXPECT_EQ(*named.rbegin(), 129);
  for (int32_t id = 30; id <= 33; ++id) EXPECT_EQ(named.count(id), 0u) << id;
  EXPECT_EQ(BaseKeyStrings().size(), 101u);
  EXPECT_EQ(LineDrawDigitKeyStrings().size(), 24u);
  EXPECT_EQ(LineDrawKeyStrings().size(), 24u);
}

// Echo mode sends each key's string as the map reaches it.
TEST(Term3151Keys, PcKeysSendTheirStringsInEchoMode) {
  struct Case {
    uint16_t pcKey;
    const char* sent;
  };
  const Case cases[] = {
      {0x70, "\x1b" "a\r"},      // F1
      {0x17B, "\x1b!l\r"},       // Shift F12 = F24
      {0x370, "\x1b\"a\r"},      // Shift Ctrl F1 = F25
      {0x37B, "\x1b\"l\r"},      // Shift Ctrl F12 = F36
      {0x4026, "\x1b" "A"},      // Up
      {0x4024, "\x1bH"},         // Home
      {0x4021, "\x1bL\r"},       // PgUp = Clear
      {0x4422, "\x1bJ"},         // Alt PgDn = Erase EOP
      {0x109, "\x1b" "2"},       // Shift Tab = Backtab
      {0x08, "\b"},              // Backspace
      {0x271, "\x1b" "8\r"},     // Ctrl F2 = Send
      {0x474, "\x1b 8\r"},       // Alt F5 = Send Msg
      {0x4222, " "},             // Ctrl PgDn = Break
      {0x2E, "."},               // pad Delete = Line Draw .
  };
  for (const Case& c : cases) {
    Term3151Harness t;
    t.PressPcKey(c.pcKey);
    EXPECT_EQ(t.Sent(), c.sent) << std::hex << c.pcKey;
  }
}

TEST(Term3151Keys, EachSessionHasItsOwnTurnaround) {
  Term3151Harness cr;
  Term3151Harness etx;
  ASSERT_EQ(etx.SetInteger(u"TurnaroundCh", 3), 0);
  cr.PressKey(kKeyF1);
  etx.PressKey(kKeyF1);
  EXPECT_EQ(cr.Sent(), "\x1b" "a\r");
  EXPECT_EQ(etx.Sent(), "\x1b" "a\x03");
}

// One key in each mode: what reaches the host and what the screen shows.
TEST(Term3151Keys, KeysByMode) {
  struct Case {
    const char* name;
    int32_t key;
    const char* sent[3];
    const char* row0[3];
  };
  const Case cases[] = {
      {"F1 unprogrammed", kKeyF1, {"\x1b" "a\r", "\x1b" "a\r", "\x1b" "a\r"}, {"xy", "xy", "xy"}},
      {"F25", kKeyF1 + 24, {"\x1b\"a\r", "\x1b\"a\r", "\x1b\"a\r"}, {"xy", "xy", "xy"}},
      {"Clear runs locally but in Echo", kKeyClear, {"\x1bL\r", "", "\x1bL\r"}, {"", "", "xy"}},
      // DEL shows as its image where it runs locally.
      {"Del rings in Block", kKeyDel, {"\x7f", "", "\x7f"}, {"xy\x7f", "xy", "xy"}},
      {"Print with the print keys on", kKeyPrint, {"\x1bW\r", "", "\x1bW\r"}, {"xy", "xy", "xy"}},
      {"LOCAL's key sends nothing", kKeyLocal, {"", "", ""}, {"xy", "xy", "xy"}},
  };
  for (const Case& c : cases) {
    for (size_t m = 0; m < 3; ++m) {
      Term3151Harness t;
      InMode(t, kModes[m]).Feed("xy");
      t.PressKey(c.key);
      Poll(t);
      EXPECT_EQ(t.Sent(), c.sent[m]) << c.name << " in " << ModeName(kModes[m]);
      EXPECT_EQ(t.Line(0), c.row0[m]) << c.name << " in " << ModeName(kModes[m]);
    }
  }
}

TEST(Term3151Keys, TypedCharacterByMode) {
  const char* sent[] = {"a", "", "a"};
  const char* shown[] = {"a", "a", ""};
  for (size_t m = 0; m < 3; ++m) {
    Term3151Harness t;
    InMode(t, kModes[m]);
    t.Type(u"a");
    Poll(t);
    EXPECT_EQ(t.Sent(), sent[m]) << ModeName(kModes[m]);
    EXPECT_EQ(t.Line(0), shown[m]) << ModeName(kModes[m]);
  }
}

TEST(Term3151Keys, PrintKeysInCharacterMode) {
  for (const bool on : {false, true}) {
    Term3151Harness t;
    InMode(t, Properties::kCharMode).Feed("xy");
    if (!on) t.Feed("\x1b);");
    t.PressKey(kKeyPrint);
    Poll(t);
    EXPECT_EQ(t.Sent(), on ? "\x1bW\r" : "") << on;
  }
}

TEST(Term3151Keys, SendInBlockModeByFormat) {
  Term3151Harness aid;
  InMode(aid, Properties::kBlockMode);
  ASSERT_EQ(aid.SetInteger(u"SendDataFormat", 1), 0);
  aid.Feed("hi");
  aid.PressKey(kKeySend);
  Poll(aid);
  EXPECT_EQ(aid.Sent(), "\x1b" "8\r");
  EXPECT_EQ(aid.Line(0), "hi");

  Term3151Harness text;
  InMode(text, Properties::kBlockMode).Feed("hi");
  text.PressKey(kKeySend);
  Poll(text);
  // The read of ESC 8: the screen's text and the turnaround character.
  ASSERT_FALSE(text.Sent().empty());
  EXPECT_EQ(text.Sent().substr(0, 2), "hi");
  EXPECT_EQ(text.Sent().back(), '\r');
}

TEST(Term3151Keys, SendKeyLineSwapsTheStrings) {
  Term3151Harness t;
  ASSERT_EQ(t.SetInteger(u"SendKey", 1), 0);
  t.PressKey(kKeySend);
  EXPECT_EQ(t.Sent(), "\x1b!8\r");
  t.Kernel().sent.clear();
  t.PressKey(kKeySendLine);
  EXPECT_EQ(t.Sent(), "\x1b" "8\r");
  EXPECT_TRUE(t.Terminal().SendLineOption);
}

TEST(Term3151Keys, SuperscriptRaisesOneDigit) {
  Term3151Harness t;
  InMode(t, Properties::kCharMode);
  t.PressKey(kKeySuperscript);
  EXPECT_NE(t.StatusLine().find("SUPERSCRIPT"), std::string::npos);
  t.PressKey(kKeyDigit0 + 2);
  Poll(t);
  ASSERT_EQ(t.Sent().size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(t.Sent()[0]), 0xB2);
  EXPECT_FALSE(t.Terminal().Superscript());
  EXPECT_EQ(t.StatusLine().find("SUPERSCRIPT"), std::string::npos);
  t.Kernel().sent.clear();
  t.PressKey(kKeyDigit0 + 2);
  EXPECT_EQ(t.Sent(), "2") << "the key has its own string back";

  // Another key between them rings and sends nothing.
  Term3151Harness u;
  InMode(u, Properties::kCharMode);
  u.PressKey(kKeySubscript);
  const int32_t bells = u.Bells();
  u.PressKey(kKeyF1);
  u.Type(u"a");
  EXPECT_EQ(u.Bells(), bells + 2);
  EXPECT_EQ(u.Sent(), "");
  u.PressKey(kKeyNumPad0);
  ASSERT_EQ(u.Sent().size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(u.Sent()[0]), 0xE0);
}

TEST(Term3151Keys, SuperscriptEndsAtAnEchoKey) {
  Term3151Harness t;
  t.PressKey(kKeySuperscript);
  t.PressKey(kKeyDigit0 + 2);
  ASSERT_EQ(t.Sent().size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(t.Sent()[0]), 0xB2);
  EXPECT_EQ(t.StatusLine().find("SUPERSCRIPT"), std::string::npos);
}

// A converted digit runs locally in Character and Block mode and shows as
// the raised or lowered digit of "Special graphics", whatever set the
// session's G1 names; the cell is marked as the operator's special form
// and a read sends it as a space.
TEST(Term3151Keys, RaisedAndLoweredDigitsShow) {
  struct Case {
    const char* name;
    int32_t mode;
    int32_t g1;
    int32_t prefix;
    int32_t key;
    const char* shown;
  };
  const Case cases[] = {
      {"Superscript 2 in Char", Properties::kCharMode, Properties::kGSpecialGraphics, kKeySuperscript, kKeyDigit0 + 2,
       "\u00b2"},
      {"Superscript 2 in Char with an ASCII G1", Properties::kCharMode, Properties::kGAscii, kKeySuperscript,
       kKeyDigit0 + 2, "\u00b2"},
      {"Superscript 5 in Block", Properties::kBlockMode, Properties::kGSpecialGraphics, kKeySuperscript, kKeyDigit0 + 5,
       "\u2075"},
      {"Superscript 0 in Block with the second auxiliary G1", Properties::kBlockMode, Properties::kGAuxiliary2,
       kKeySuperscript, kKeyDigit0, "\u00ba"},
      {"Subscript Num Pad 0 in Block", Properties::kBlockMode, Properties::kGSpecialGraphics, kKeySubscript,
       kKeyNumPad0, "\u2080"},
      {"Subscript Num Pad 9 in Char with an ASCII G1", Properties::kCharMode, Properties::kGAscii, kKeySubscript,
       kKeyNumPad0 + 9, "\u2089"},
  };
  for (const Case& c : cases) {
    Term3151Harness t;
    ASSERT_EQ(t.SetInteger(u"G1CharMap", c.g1), 0) << c.name;
    InMode(t, c.mode);
    t.PressKey(c.prefix);
    ASSERT_NE(t.StatusLine().find(c.prefix == kKeySuperscript ? "SUPERSCRIPT" : "SUBSCRIPT"), std::string::npos)
        << c.name;
    t.PressKey(c.key);
    Poll(t);
    EXPECT_EQ(t.Cells(0, 0, 1), c.shown) << c.name;
    EXPECT_GE(t.Terminal().CellFlag(0, 0), kFlagSpecialForm) << c.name;
    EXPECT_FALSE(t.Terminal().Superscript() || t.Terminal().Subscript()) << c.name;
    EXPECT_EQ(t.StatusLine().find("SCRIPT"), std::string::npos) << c.name << ": status field 34 cleared";
    const std::optional<std::u16string_view> own = t.Terminal().KeyText(c.key);
    ASSERT_TRUE(own && own->size() == 1) << c.name;
    EXPECT_LT((*own)[0], 0x80) << c.name << ": the key has its own string back";
    // The next digit is a plain one.
    t.Kernel().sent.clear();
    t.PressKey(c.key);
    Poll(t);
    EXPECT_EQ(t.Cells(0, 1, 1), std::string(1, static_cast<char>((*own)[0]))) << c.name;
    EXPECT_LT(t.Terminal().CellFlag(0, 1), kFlagSpecialForm) << c.name;
    if (c.mode != Properties::kBlockMode) continue;
    // Block Send: the raised or lowered cell reads as a space.
    t.Kernel().sent.clear();
    t.PressKey(kKeySendLine);
    Poll(t);
    EXPECT_EQ(t.Sent(), std::string(" ") + static_cast<char>((*own)[0]) + "\r") << c.name;
  }
}

// A converted digit the screen refuses ends the pending state all the
// same: Reset clears the error and the key has its own string back.
TEST(Term3151Keys, RaisedDigitInAProtectedFieldEnds) {
  Term3151Harness t;
  InMode(t, Properties::kBlockMode).Feed(At(3, 4) + "\x1b" "3\x20\x42" "bc" + At(3, 5));
  t.PressKey(kKeySuperscript);
  t.PressKey(kKeyDigit0 + 5);
  Poll(t);
  EXPECT_EQ(t.Line(3).substr(5), "bc");
  EXPECT_NE(t.StatusLine().find("WRONG PLACE"), std::string::npos);
  EXPECT_FALSE(t.Terminal().Superscript());
  EXPECT_EQ(t.StatusLine().find("SUPERSCRIPT"), std::string::npos);
  const int32_t bells = t.Bells();
  t.PressKey(kKeyReset);
  EXPECT_EQ(t.Bells(), bells) << "Reset is taken";
  EXPECT_EQ(t.StatusLine().find("WRONG PLACE"), std::string::npos);
  const std::optional<std::u16string_view> own = t.Terminal().KeyText(kKeyDigit0 + 5);
  ASSERT_TRUE(own);
  EXPECT_EQ(std::u16string(*own), u"5");
}

TEST(Term3151Keys, InsertByMode) {
  Term3151Harness c;
  InMode(c, Properties::kCharMode);
  c.PressKey(kKeyInsertChar);
  EXPECT_TRUE(c.Terminal().Insert());
  EXPECT_NE(c.StatusLine().find("INSERT"), std::string::npos);
  c.Type(u"a");
  EXPECT_EQ(c.Sent(), "\x1bP \ba");

  Term3151Harness b;
  InMode(b, Properties::kBlockMode).Feed("bc\x1bH");
  b.PressKey(kKeyInsertChar);
  b.Type(u"a");
  Poll(b);
  EXPECT_EQ(b.Sent(), "");
  EXPECT_EQ(b.Line(0), "abc");
  // Reset ends INSERT.
  b.PressKey(kKeyReset);
  EXPECT_FALSE(b.Terminal().Insert());
  EXPECT_EQ(b.StatusLine().find("INSERT"), std::string::npos);
}

// The operator's insert in Block mode is the operator's entry: it tags its
// field as modified, so a read of the modified fields takes it; one that
// is dropped tags nothing.
TEST(Term3151Keys, InsertInBlockModeTagsItsField) {
  const std::string field = "\x1b" "3\x40";
  const std::string protectedField = "\x1b" "3\x20\x42";
  const auto address = [](int32_t row, int32_t column) {
    return std::string("\x1bX") + static_cast<char>(row + 32) + static_cast<char>(column + 32);
  };
  struct Case {
    const char* name;
    const std::string* attribute;
    int32_t column;
    const char* shown;
    bool tagged;
  };
  const Case cases[] = {
      {"inserted before the field's text", &field, 5, "abc", true},
      {"written on the field's empty cell", &field, 7, "bca", true},
      {"dropped in a protected field", &protectedField, 5, "bc", false},
  };
  for (const Case& c : cases) {
    Term3151Harness t;
    InMode(t, Properties::kBlockMode).Feed(At(3, 4) + *c.attribute + "bc" + At(10, 4) + field + "de" + At(3, c.column));
    ASSERT_FALSE(t.Terminal().Field(1).Attribute & 0x20) << c.name << ": host writes tag nothing";
    t.PressKey(kKeyInsertChar);
    t.Type(u"a");
    Poll(t);
    EXPECT_EQ(t.Line(3).substr(5), c.shown) << c.name;
    EXPECT_EQ((t.Terminal().Field(1).Attribute & 0x20) != 0, c.tagged) << c.name;
    EXPECT_EQ((t.Terminal().CellFlag(3, 4) & kFieldCellModified) != 0, c.tagged) << c.name;
    EXPECT_FALSE(t.Terminal().Field(2).Attribute & 0x20) << c.name;
    t.Kernel().sent.clear();
    t.PressKey(kKeySend);
    Poll(t);
    EXPECT_EQ(t.Sent(), c.tagged ? address(3, 5) + c.shown + "\r" : "\r") << c.name;
  }
}

TEST(Term3151Keys, InsertKeyInsertSpaceSendsItsString) {
  Term3151Harness t;
  ASSERT_EQ(t.SetInteger(u"InsertKey", 1), 0);
  t.PressKey(kKeyInsertChar);
  EXPECT_FALSE(t.Terminal().Insert());
  EXPECT_EQ(t.Sent(), "\x1bP \b");
}

// ESC ( : gives Reset its string: Block and Echo reset and send it,
// Character mode resets only.
TEST(Term3151Keys, ResetKeyStringByMode) {
  const char* sent[] = {"", "\x1b!z\r", "\x1b!z\r"};
  for (size_t m = 0; m < 3; ++m) {
    Term3151Harness t;
    InMode(t, kModes[m]).Feed("\x1b(:\x1b:");
    ASSERT_TRUE(t.Terminal().HostKeyboardLock());
    t.PressKey(kKeyReset);
    EXPECT_EQ(t.Sent(), sent[m]) << ModeName(kModes[m]);
    EXPECT_FALSE(t.Terminal().HostKeyboardLock()) << ModeName(kModes[m]);
  }
  Term3151Harness plain;
  plain.PressKey(kKeyReset);
  EXPECT_EQ(plain.Sent(), "") << "without its string Reset only resets";
}

TEST(Term3151Keys, LockedKeyboardRingsUntilReset) {
  Term3151Harness t;
  t.Feed("\x1b:");
  const int32_t bells = t.Bells();
  t.PressKey(kKeyF1);
  t.Type(u"a");
  EXPECT_EQ(t.Sent(), "");
  EXPECT_EQ(t.Bells(), bells + 2);
  t.PressKey(kKeyReset);
  EXPECT_EQ(t.StatusLine().find("KEYS LOCKED"), std::string::npos);
  t.PressKey(kKeyF1);
  EXPECT_EQ(t.Sent(), "\x1b" "a\r");
}

TEST(Term3151Keys, LocalSendsNothing) {
  for (const int32_t mode : kModes) {
    Term3151Harness t;
    InMode(t, mode);
    t.PressKey(kKeyLocal);
    EXPECT_TRUE(t.Terminal().Local());
    EXPECT_EQ(t.StatusLine().substr(0, 6), " LOCAL");
    EXPECT_EQ(t.Terminal().WantedSet(), kLocalModeSet);
    t.Type(u"ab");
    t.PressKey(kKeyDigit0 + 7);
    t.PressKey(kKeySend);
    t.PressKey(kKeyPrint);
    t.PressKey(kKeyF1);
    t.PressKey(kKeyReset);
    Poll(t);
    EXPECT_EQ(t.Sent(), "") << ModeName(mode);
    EXPECT_EQ(t.Line(0), "ab7") << ModeName(mode);
    t.PressKey(kKeyLocal);
    EXPECT_FALSE(t.Terminal().Local());
    EXPECT_EQ(t.Terminal().WantedSet(), kHostSet);
  }
}

TEST(Term3151Keys, LocalTwiceInTransparentModeLeavesItsSet) {
  Term3151Harness t;
  ASSERT_EQ(t.SetFlag(u"EnableTransparent", true), 0);
  t.Feed("\x10\x02");
  ASSERT_TRUE(t.Terminal().Transparent());
  t.PressKey(kKeyLocal);
  EXPECT_EQ(t.Terminal().WantedSet(), kLocalModeSet);
  t.PressKey(kKeyLocal);
  EXPECT_EQ(t.Terminal().WantedSet(), kTransparentSet);
}

TEST(Term3151Keys, DrawSwitchesTheLineDrawingTables) {
  Term3151Harness t;
  t.PressKey(kKeyFirstLineDraw + 2);
  EXPECT_EQ(t.Sent(), "1");
  t.PressKey(kKeyLineDraw);
  EXPECT_TRUE(t.Terminal().Draw());
  EXPECT_NE(t.StatusLine().find("DRAW"), std::string::npos);
  EXPECT_FALSE(t.Terminal().KeyTableEnabled(kLineDrawDigitSet));
  EXPECT_TRUE(t.Terminal().KeyTableEnabled(kLineDrawSet));
  t.Kernel().sent.clear();
  t.PressKey(kKeyFirstLineDraw + 2);
  ASSERT_EQ(t.Sent().size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(t.Sent()[0]), 0xED);
  t.PressKey(kKeyLineDraw);
  EXPECT_FALSE(t.Terminal().Draw());
  EXPECT_EQ(t.StatusLine().find("DRAW"), std::string::npos);
}

// In Block mode a line-drawing key's character runs locally: with DRAW on
// it shows through "Special graphics" whatever the local G1 holds, and its
// cell is flagged as the operator's special form; with DRAW off the key
// types a plain digit, shown as one even where a raised digit left the
// special set in use.
TEST(Term3151Keys, LineDrawingKeysInBlockModeShowTheirGlyph) {
  struct Case {
    const char* name;
    int32_t g1;
    bool draw;
    bool raisedFirst;
    const char* shown;
    bool specialForm;
  };
  const Case cases[] = {
      {"DRAW on", Properties::kGSpecialGraphics, true, false, "\u2514", true},
      {"DRAW on with an ASCII G1", Properties::kGAscii, true, false, "\u2514", true},
      {"DRAW off", Properties::kGSpecialGraphics, false, false, "1", false},
      {"DRAW off after a raised digit", Properties::kGSpecialGraphics, false, true, "1", false},
  };
  for (const Case& c : cases) {
    Term3151Harness t;
    ASSERT_EQ(t.SetInteger(u"G1CharMap", c.g1), 0) << c.name;
    InMode(t, Properties::kBlockMode);
    int32_t column = 0;
    if (c.raisedFirst) {
      t.PressKey(kKeySuperscript);
      t.PressKey(kKeyDigit0 + 2);
      Poll(t);
      ASSERT_EQ(t.Cells(0, 0, 1), "\u00b2") << c.name;
      column = 1;
    }
    if (c.draw) t.PressKey(kKeyLineDraw);
    t.PressKey(kKeyFirstLineDraw + 2);
    Poll(t);
    EXPECT_EQ(t.Cells(0, column, 1), c.shown) << c.name;
    EXPECT_EQ(t.Terminal().CellFlag(0, column) >= kFlagSpecialForm, c.specialForm) << c.name;
    // The next typed character is a plain one.
    t.PressKey(kKeyDigit0 + 7);
    Poll(t);
    EXPECT_EQ(t.Cells(0, column + 1, 1), "7") << c.name;
    EXPECT_LT(t.Terminal().CellFlag(0, column + 1), kFlagSpecialForm) << c.name;
  }
}

TEST(Term3151Keys, HoldStopsHostInput) {
  Term3151Harness t;
  t.PressKey(kKeyHold);
  EXPECT_TRUE(t.Terminal().Hold());
  EXPECT_NE(t.StatusLine().find("HOLD SCREEN"), std::string::npos);
  EXPECT_EQ(t.Kernel().eventFlags[kEventFlagHostInput], 0);
  t.PressKey(kKeyHold);
  EXPECT_EQ(t.Kernel().eventFlags[kEventFlagHostInput], 1);
  EXPECT_EQ(t.StatusLine().find("HOLD SCREEN"), std::string::npos);
}

TEST(Term3151Keys, TraceAndMsgKeys) {
  Term3151Harness t;
  t.PressKey(kKeyTrace);
  EXPECT_TRUE(t.Terminal().Trace());
  EXPECT_NE(t.StatusLine().find("TRACE"), std::string::npos);
  t.PressKey(kKeyTrace);
  EXPECT_FALSE(t.Terminal().Trace());
  // The host's text comes on the row with Msg, the module's line back.
  t.Feed("\x1b=ABC\x1b=");
  t.Feed("\x1b#:");
  const std::string module = t.StatusLine();
  t.PressKey(kKeyMsg);
  EXPECT_EQ(t.StatusLine(), "ABC");
  t.PressKey(kKeyMsg);
  EXPECT_EQ(t.StatusLine(), module);
}

TEST(Term3151Keys, AltCursorCyclesTheStyles) {
  Term3151Harness t;
  for (int32_t press = 1; press <= 4; ++press) {
    t.PressKey(kKeyAltCursor);
    EXPECT_EQ(t.Terminal().AltCursorStyle(), press % 4);
  }
  EXPECT_EQ(t.Sent(), "");
}

TEST(Term3151Keys, ReturnKeyByFieldsAndSettings) {
  Term3151Harness t;
  t.PressKey(kKeyReturn);
  EXPECT_EQ(t.Sent(), "\r") << "no fields";
  Term3151Harness crlf;
  ASSERT_EQ(crlf.SetInteger(u"NewLineKey", 1), 0);
  crlf.PressKey(kKeyReturn);
  EXPECT_EQ(crlf.Sent(), "\r\n");
  Term3151Harness fields;
  fields.Feed(At(2, 0) + "\x1b" "3@");
  fields.PressKey(kKeyReturn);
  EXPECT_EQ(fields.Sent(), "\x1bM");
  Term3151Harness enter;
  ASSERT_EQ(enter.SetInteger(u"EnterKey", 1), 0);
  enter.PressKey(kKeyEnter);
  EXPECT_EQ(enter.Sent(), "\x1b" "8\r");
}

TEST(Term3151Keys, ProgrammedFunctionKeyAndItsRestore) {
  Term3151Harness t;
  t.Feed("\x1b!=! AB\x1b=");
  t.PressKey(kKeyF1);
  EXPECT_EQ(t.Sent(), "AB");
  t.Kernel().sent.clear();
  t.Feed("\x1btA");
  t.PressKey(kKeyF1);
  EXPECT_EQ(t.Sent(), "\x1b" "a\r");
}

}  // namespace
}  // namespace test
}  // namespace ql::term3151
