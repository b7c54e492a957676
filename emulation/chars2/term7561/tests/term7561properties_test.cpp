// The settings: their table and defaults, the escape notation of the four
// texts in the configuration file, what applying them changes, and the
// character set.
#include <gtest/gtest.h>

#include <string>

#include "emulbase/charmap.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "term7561harness.h"
#include "term7561/term7561tables.h"
#include "testing/temphome.h"

namespace ql::term7561::test {
namespace {

// The table is indexed by the 7-bit host code, hence 128 images. Code 0x23, the ASCII number sign,
// shows as the pound sign, while 0x41 stays A.
TEST(Term7561CharSet, TheIclSetShowsItsNationalCharactersAndTheOthersAsThemselves) {
  const auto sets = CharSets();
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(std::u16string(sets[0].name), u"Default ICL Character Set");
  ASSERT_EQ(sets[0].images.size(), 128u);
  EXPECT_EQ(sets[0].images[0x00], 0x2514);
  EXPECT_EQ(sets[0].images[0x1F], 0x00BF);
  EXPECT_EQ(sets[0].images[0x23], 0x00A3);
  EXPECT_EQ(sets[0].images[0x41], u'A');
  EXPECT_EQ(sets[0].images[0x7F], 0x2591);
  Term7561Harness t;
  t.Feed("#A");
  EXPECT_EQ(t.Line(0), "£A");
}

TEST(Term7561Settings, SevenBitModeStripsTheHighBitAndEightBitPassesIt) {
  Term7561Harness t;
  // In seven-bit mode 0xE9 loses its high bit and becomes 0x69, the letter i. In eight-bit mode
  // the same byte shows as U+00E9.
  t.Feed("\xe9");
  EXPECT_EQ(t.Char(0, 0), u'i');
  ASSERT_EQ(t.SetFlag(u"BitMode7", false), TE_OK);
  t.Feed("\xe9\xa3");
  EXPECT_EQ(t.Char(0, 1), char16_t{0x00E9});
  EXPECT_EQ(t.Char(0, 2), char16_t{0x00A3});
}

TEST(Term7561Settings, TheFieldMarkerTypeChoosesTheDelimiters) {
  struct Case {
    int32_t type;
    char16_t start;
    char16_t end;
  };
  // Type 9 has no delimiters of its own and shows the same glyphs as type 5. Type 4 draws blanks,
  // yet the field starts are still found, since they do not depend on the character shown.
  for (const Case& c : {Case{0, u'[', u']'}, Case{1, u'<', u'>'}, Case{2, u'>', u'<'}, Case{3, u'(', u')'},
                        Case{4, u' ', u' '}, Case{5, Term7561::kStartGlyph, Term7561::kEndGlyph},
                        Case{9, Term7561::kStartGlyph, Term7561::kEndGlyph}}) {
    Term7561Harness t;
    ASSERT_EQ(t.SetInteger(u"FieldMarkerType", c.type), TE_OK);
    t.Feed("\x13" + At(0, 5) + "\x11");
    EXPECT_EQ(t.Char(0, 0), c.start) << c.type;
    EXPECT_EQ(t.Char(0, 5), c.end) << c.type;
    EXPECT_EQ(t.FieldStarts(), "0,0 0,5") << "the delimiters mark their cells whatever they show";
  }
}

// Any lock the host has set is lost when a setting is written: the write applies the settings,
// which returns the terminal to the TYPE state. The setting used here is not the keyboard lock's
// own.
TEST(Term7561Settings, ApplyingTheSettingsOpensTheKeyboard) {
  Term7561Harness t;
  t.Feed("\x1b" "1\x03");
  ASSERT_TRUE(t.Terminal().KeyboardLocked());
  ASSERT_EQ(t.SetFlag(u"CnsctvProtFields", true), TE_OK);
  EXPECT_FALSE(t.Terminal().KeyboardLocked());
  EXPECT_EQ(t.Terminal().State(), TerminalState::kType);
}

TEST(Term7561Settings, TheSendTextsFrameATransmissionWhenTheSessionsAreUsed) {
  Term7561Harness t;
  // The setting takes the escape notation, so these four characters stand for the single code
  // 0x02.
  ASSERT_EQ(t.SetText(u"SendStartStr", u"\\x02"), TE_OK);
  ASSERT_EQ(t.SetText(u"SendEndStr", u"\\x03\\r"), TE_OK);
  t.Feed("ABC\x1b" "4");
  EXPECT_EQ(t.Sent(), "ABC\r") << "the default texts while the session's are not used";
  ASSERT_EQ(t.SetFlag(u"UseSessionSendStrs", true), TE_OK);
  t.Feed("\x1b" "4");
  // Sent() accumulates: the first transmission stays in front, followed by the one framed with
  // 0x02 and with 0x03 CR.
  EXPECT_EQ(t.Sent(), "ABC\r\x02" "ABC\x03\r");
}

// DC1 protects the screen from 0,0 on and no other field follows, so there is no text to send. SYN
// takes the place of the message, and the default end text CR still closes it.
TEST(Term7561Settings, AScreenOfProtectedCellsSendsSynBetweenTheTexts) {
  Term7561Harness t;
  t.Feed("\x11" "Label" + At(0, 6) + "\x1b" "4");
  EXPECT_EQ(t.Sent(), "\x16\r");
}

class Term7561SettingsFile : public ql::testing::TempHomeTest {
 protected:
  std::u16string File() { return Home().WidePath("session.qlc"); }
  std::string Saved() { return ql::testing::TempHome::ReadFile(Home().Path("session.qlc")); }
};

TEST_F(Term7561SettingsFile, ASaveWritesEveryDefinitionWithItsDefault) {
  Term7561Harness t;
  t.Session().Save(File().c_str());
  const std::string saved = Saved();
  // The search looks for a substring, so the line end after SendStartStr= is what proves that
  // value empty.
  for (const char* line :
       {"[Term7561]", "BitMode7=1", "UseSessionSingCharStrs=0", "SingCharStartStr=\\x1b", "SingCharEndStr=\\r",
        "UseSessionSendStrs=0", "SendStartStr=\r\n", "EnableKeyboardLock=1", "TypeAheadBufferSize=0",
        "FieldMarkerType=0", "SOMMarkerType=0", "MouseCursorControl=1", "CnsctvProtFields=0", "LanguageName="})
    EXPECT_NE(saved.find(line), std::string::npos) << line << " in\n" << saved;
}

// Loading decodes and then keeps ten characters. In \xZ1 the Z counts as the digit 0, which gives
// 0x01, and abcdefghi fills the other nine places.
TEST_F(Term7561SettingsFile, TheTextsAreReadInTheEscapeNotationAndKeptDecoded) {
  Home().WriteFile("session.qlc",
                   "[Term7561]\r\nSendEndStr=\\r\r\nSendStartStr=\\x1B\r\nSingCharStartStr=\\x1b\r\n"
                   "SingCharEndStr=\\xZ1abcdefghijkl\r\nUseSessionSendStrs=1\r\n");
  Term7561Harness t;
  t.Session().Load(File().c_str(), 0, 0);
  EXPECT_EQ(t.Terminal().SendEndStr, u"\r");
  EXPECT_EQ(t.Terminal().SendStartStr, u"\x1b");
  EXPECT_EQ(t.Terminal().SingCharStartStr, u"\x1b");
  EXPECT_EQ(t.Terminal().SingCharEndStr, u"\x01" "abcdefghi") << "ten characters kept";
  // Reading a setting returns the notation, a backslash and an r, while the module's member must
  // hold the one CR character that a transmission sends.
  EXPECT_EQ(t.Text(u"SendEndStr"), u"\\r");
  EXPECT_EQ(t.Text(u"SendStartStr"), u"\\x1b");
  EXPECT_EQ(t.Terminal().SendEndStr, u"\r") << "decoded again after the read";
  t.Feed("A\x1b" "4");
  EXPECT_EQ(t.Sent(), "\x1b" "A\r");
  t.Session().Save(File().c_str());
  EXPECT_NE(Saved().find("SendEndStr=\\r\r\n"), std::string::npos) << Saved();
  // The save writes the cut text, with the high digit of 0x01 as a blank.
  EXPECT_NE(Saved().find("SingCharEndStr=\\x 1abcdefghi\r\n"), std::string::npos) << Saved();
}

// A backslash is doubled so that decoding can tell it from the start of an escape. An unknown
// escape such as \q yields its letter alone. Each 0x01 takes four characters when encoded, so the
// limit of forty holds ten of them, the same ten that decoding keeps.
TEST(Term7561Settings, TheEscapeNotationKeepsEveryTextAndItsLimits) {
  EXPECT_EQ(EncodeSettingText(u"a\\b\x1b\r\t"), u"a\\\\b\\x1b\\r\\t");
  EXPECT_EQ(DecodeSettingText(EncodeSettingText(u"a\\b\x1b\r\t")), u"a\\b\x1b\r\t");
  EXPECT_EQ(DecodeSettingText(u"\\x1B\\x1b\\xZ1\\q"), u"\x1b\x1b\x01q");
  EXPECT_EQ(DecodeSettingText(u"abcdefghijkl"), u"abcdefghij");
  EXPECT_EQ(EncodeSettingText(std::u16string(30, u'\x01')).size(), 40u) << "encoding stops at forty characters";
}

}  // namespace
}  // namespace ql::term7561::test
