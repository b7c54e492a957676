// What the terminal answers the host: identification, status report, user
// line, answerback and cursor reports, byte for byte; the Send key's
// selection and the keys the host defines with ESC |.
#include <gtest/gtest.h>

#include <string>

#include "freedomharness.h"
#include "text/utf16.h"

namespace ql::freedom::test {
namespace {

// Requests go in with Feed, and the reply is compared with Sent, or with the screen where local
// mode turns it back. Key definitions are read with KeyString: with false it gives the host's own
// definition, or "(none)" if there is none. Definitions, user line and answerback each take the
// host's bytes as data until an end mark, so several tests put text after the mark to see that
// normal display has resumed.
TEST(FreedomReports, RepliesByteForByte) {
  struct Case {
    const char* setup;
    const char* request;
    std::string reply;
  };
  // Positions are coded as the value plus 32: '"' is row 2 and ")" column 9. The cursor reports
  // use the same code, but the status report counts from one in decimal, giving 003010. In the
  // same row ESC q and ESC N turn EDTL into INSP, and ESC # puts in KLOK.
  const Case cases[] = {
      {"", "\x1bM", "FRONE,02.3,04.3,2\r"},
      {"", "\x1bZ1", "|PRC=001001|TBSY|P4ER|\t|PRT0|    |DUPE|EDTL|    |    |    |FDX|9600|P3ER|SEND|"},
      {"\x1b=\")\x1bq\x1bN\x1b#", "\x1bZ1",
       "|PRC=003010|TBSY|P4ER|\t|PRT0|    |DUPE|INSP|KLOK|    |    |FDX|9600|P3ER|SEND|"},
      {"\x1b" "fhello\r", "\x1bZ0", "hello"},
      {"\x1b=\")", "\x1b?", "\x22\x29\r"},
      {"\x1b=\")", "\x1b/", "0\x22\x29\r"},
      {"", "\x05", ""},
      {"\x1b\x05/words/", "\x05", "words"},
      {"\x1b\x05/a\x1b" "b/", "\x05", "a\x1b" "b"},
  };
  for (const Case& c : cases) {
    FreedomHarness f;
    f.Feed(c.setup);
    // Anything the setup may have sent is dropped, so the comparison sees the reply alone.
    f.Kernel().sent.clear();
    f.Feed(c.request);
    EXPECT_EQ(f.Sent(), c.reply) << "after " << c.setup << " request " << c.request;
  }
}

TEST(FreedomReports, TheDefaultStatusReportIs78Characters) {
  FreedomHarness f;
  f.Feed("\x1bZ1");
  // The tab in the report counts as one character.
  EXPECT_EQ(f.Sent().size(), 78u);
}

// In local mode the reply is shown where the cursor stands, not sent.
TEST(FreedomReports, LocalModeShowsTheIdentification) {
  FreedomHarness f;
  f.Feed("\x1b" "c");
  ASSERT_EQ(f.Terminal().Modes().LineMode(), ModeFlags::kLocal);
  // The request is typed as ESC and M; the empty Feed below runs it and shows the reply.
  f.PressPcKey(0x1B);
  f.PressPcKey('M', u'M');
  f.Feed("");
  EXPECT_EQ(f.Sent(), "");
  EXPECT_EQ(f.Text(0), "FRONE,02.3,04.3,2");
  EXPECT_EQ(f.At(), std::make_pair(0, 0)) << "the CR of the reply returns the cursor";
}

TEST(FreedomReports, TheUserLineReportStopsAtTheLine) {
  FreedomHarness f;
  // No CR ends this user line. After 79 characters the ESC Z0 is still taken as a request, and the
  // report carries no padding or CR.
  f.Feed("\x1b" "f" + std::string(79, 'u') + "\x1bZ0");
  EXPECT_EQ(f.Sent(), std::string(79, 'u'));
}

TEST(FreedomSendKey, SelectionByTheSendControls) {
  struct Case {
    const char* selection;
    std::u16string sendKey;
  };
  // ESC 0 1 and a character make the Send key send ESC and that character. With 2 in place of 1,
  // or with a character it does not accept such as 9, the key stays at ESC 7.
  const Case cases[] = {
      {"\x1b" "015", u"\x1b" u"5"}, {"\x1b" "01S", u"\x1bS"}, {"\x1b" "01s", u"\x1bs"},
      {"\x1b" "025", u"\x1b" u"7"}, {"\x1b" "019", u"\x1b" u"7"},
  };
  for (const Case& c : cases) {
    FreedomHarness f;
    f.Feed(c.selection);
    EXPECT_EQ(f.KeyString(kSendKey, true), c.sendKey) << c.selection;
  }
  FreedomHarness f;
  f.Feed("\x1b" "015");
  f.PressKey(kSendKey);
  EXPECT_EQ(f.Sent(), "\x1b" "5");
}

TEST(FreedomProgramKey, DleQuotesAndEmEnds) {
  FreedomHarness f;
  // After the key and the class come the bytes of the string. DLE EM stores an EM, and the next EM
  // without a DLE ends the definition, giving "AB", 0x19, "C".
  f.Feed("\x1b|1\x30" "AB\x10\x19" "C\x19" "after");
  EXPECT_EQ(f.KeyString(1, false), u"AB\x19" u"C");
  EXPECT_EQ(f.Text(0), "after") << "the host's text after the EM is shown again";
  f.Feed("\x1b|1\x30\x10\x10\x10X\x19");
  EXPECT_EQ(f.KeyString(1, false), u"\x10X") << "DLE DLE keeps one DLE; a DLE before X is dropped";
  f.PressKey(1);
  EXPECT_EQ(f.Sent(), "\x10X");
}

// A definition keeps 100 bytes; the EM after more still ends it, and the
// host's data after it is not swallowed.
TEST(FreedomProgramKey, ALongDefinitionKeeps100Bytes) {
  FreedomHarness f;
  std::string definition;
  for (int i = 0; i < 120; ++i) definition += static_cast<char>('A' + i % 26);
  // The 20 letters beyond the limit are neither stored nor shown.
  f.Feed("\x1b|2\x30" + definition + "\x19" "shown");
  EXPECT_EQ(f.KeyString(2, false), Utf8ToUtf16(definition.substr(0, 100)));
  EXPECT_EQ(f.Text(0), "shown");
}

TEST(FreedomProgramKey, ClassesAndUnknownKeys) {
  FreedomHarness f;
  f.Feed("\x1b|13X\x19");
  EXPECT_EQ(f.Terminal().KeyClass(1), '3');
  EXPECT_EQ(f.KeyString(1, false), u"X");
  f.Feed("\x1b|10ABC\x19");
  EXPECT_EQ(f.Terminal().KeyClass(1), '1') << "class 0 restores the initial one";
  EXPECT_EQ(f.KeyString(1, false), u"ABC");
  // "q" names no key: the definition's characters are host text.
  f.Feed("\x1b=  \x1b|q5ZYX\x19");
  EXPECT_EQ(f.Text(0), "YX");
  EXPECT_EQ(f.KeyString(1, false), u"ABC");
  // The key last programmed is still F1, as the refused definition did not replace it.
  EXPECT_EQ(f.Terminal().ProgrammedKey(), 1);
  // F2 "XY" after F1 "ABCDE".
  f.Feed("\x1b|10ABCDE\x19\x1b|20XY\x19");
  EXPECT_EQ(f.KeyString(1, false), u"ABCDE");
  EXPECT_EQ(f.KeyString(2, false), u"XY");
  // A definition split over host reads.
  f.Feed("\x1b|3\x30" "P");
  // The read ends between the DLE and the EM it quotes, so the pending quote has to last until the
  // next Feed.
  f.Feed("Q\x10");
  f.Feed("\x19R\x19");
  EXPECT_EQ(f.KeyString(3, false), u"PQ\x19R");
}

TEST(FreedomProgramKey, AResetEndsADefinition) {
  FreedomHarness f;
  f.Feed("\x1b|1\x30" "AB");
  // Without the reset, "text" would be taken as more of the definition. The "AB" received so far
  // is discarded too.
  f.Terminal().Reset(0, 0, 0);
  f.Feed("text");
  EXPECT_EQ(f.Text(0), "text");
  EXPECT_EQ(f.KeyString(1, false), u"(none)");
}

TEST(FreedomDelimiters, SetByEscX) {
  FreedomHarness f;
  // ESC x takes a pair number and two bytes, which may be controls: CR and LF are stored, not
  // executed. The unknown pair 9 still uses up its "ab".
  f.Feed("\x1bx1\r\n\x1bx4\x03\x04\x1bx9ab");
  EXPECT_EQ(f.Terminal().SendDelimiter(1), (std::array<uint8_t, 2>{0x0D, 0x0A}));
  EXPECT_EQ(f.Terminal().SendDelimiter(4), (std::array<uint8_t, 2>{0x03, 0x04}));
  EXPECT_EQ(f.Terminal().SendDelimiter(0), (std::array<uint8_t, 2>{0x1C, 0}));
  EXPECT_EQ(f.Text(0), "") << "an unknown pair changes nothing and shows nothing";
}

}  // namespace
}  // namespace ql::freedom::test
