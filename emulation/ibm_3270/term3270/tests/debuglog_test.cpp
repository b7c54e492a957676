// The display's debug log, written to real files in a temporary home: where
// the file lands and how it is made, the screen-log key with its dumps of
// the field list and the character attributes, the sends with the
// characters of non-display fields hidden, and a file that cannot be
// written.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "ibm3270/debuglog.h"
#include "term3270/term3270keys.h"
#include "term3270session.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::ibm3270::test {
namespace {

using ql::testing::TempHome;

// Fixture with the display in 3270 mode and the log switch still off. A member is built before the
// constructor body runs, so the temporary home exists by the time Enter3270() is called.
class DebugLog : public Term3270Test {
 protected:
  DebugLog() { Enter3270(); }
  std::string LogPath() const { return home.Path(".local/state/quillon/term3270.log"); }
  // An absent file reads as empty text, so a search in it ends in npos and a failed expectation
  // instead of a read error.
  std::string Log() const { return std::filesystem::exists(LogPath()) ? TempHome::ReadFile(LogPath()) : ""; }
  void DebugOn() {
    Apply([](Term3270Settings& s) { s.DoDebug = true; });
  }

  TempHome home;
};

// An old name keeps what follows its last backslash or colon: "d:trace.log" becomes "trace.log" in
// the log directory. An absolute path with slashes stays as it is, and a name with nothing after
// the drive, "c:\", gives an empty path.
TEST(DebugLogPath, OldNamesLandInTheLogDirectoryAndDirectoriesAreKept) {
  TempHome home;
  const std::string directory = home.Path(".local/state/quillon/");
  const struct {
    std::u16string configured;
    std::string expected;
  } cases[] = {
      {u"c:\\term3270.log", directory + "term3270.log"},
      {u"C:\\LOGS\\PRT3287.LOG", directory + "PRT3287.LOG"},
      {u"d:trace.log", directory + "trace.log"},
      {u"mine.log", directory + "mine.log"},
      {u"/var/tmp/elsewhere/x.log", "/var/tmp/elsewhere/x.log"},
      {u"", ""},
      {u"c:\\", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.configured));
    EXPECT_EQ(Utf16ToUtf8(DebugLogPath(c.configured)), c.expected);
  }
  // One byte comes out per character: U+00E9 fits and stays E9, while U+0100 and U+20AC are above
  // FF and become question marks.
  EXPECT_EQ(DebugLogBytes(u"a\u00e9\u0100\u20acz"), std::string("a\xe9??z"));
}

TEST_F(DebugLog, WithTheSwitchOffNothingIsWrittenAndTheKeyDoesNothing) {
  Record("F5 C3 11 C1 4F 1D 60 11 C2 5F 1D 40");
  EXPECT_FALSE(Em().LogScreenKey());
  harness.PressKey(kKeyLogScreen);
  EXPECT_FALSE(std::filesystem::exists(LogPath()));
  // Even the directory must be absent, so it may not be made before there is something to log.
  EXPECT_FALSE(std::filesystem::exists(home.Path(".local/state/quillon")));
  EXPECT_TRUE(harness.Kernel().queries.empty());
}

TEST_F(DebugLog, TheDefaultFileIsMadePrivateInTheStateDirectory) {
  DebugOn();
  Record("F5 C3 11 40 40 C1");
  ASSERT_TRUE(std::filesystem::exists(LogPath()));
  struct stat st {};
  ASSERT_EQ(stat(LogPath().c_str(), &st), 0);
  // The mask drops the file type bits of st_mode; what remains must be read and write for the
  // owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_NE(Log().find("CM_ERASE_WRITE"), std::string::npos) << Log();
  // On Linux the configured name would be a legal file name in the working directory, so an
  // unmapped name would leave a file here.
  EXPECT_FALSE(std::filesystem::exists("c:\\term3270.log"));
  EXPECT_TRUE(harness.Kernel().queries.empty());
}

TEST_F(DebugLog, TheScreenLogKeyDumpsTheFieldList) {
  DebugOn();
  Record("F5 C3 11 C1 4F 1D 60 11 C2 5F 1D 40");
  harness.PressKey(kKeyLogScreen);
  const std::string log = Log();
  // The later searches start at this heading, so lines logged while the record came in cannot
  // satisfy them.
  const size_t hit = log.find("\n[ Logging key hit ]\n");
  ASSERT_NE(hit, std::string::npos) << log;
  // The address bytes C1 4F mean 1 * 64 + 15 = 79, the last cell of the first row. The dump shows
  // offsets from 0 but rows and columns from 1, hence (1,80).
  const size_t first = log.find("  0  : Offset 79, screen(1,80)\n  Flag 0x", hit);
  const size_t second = log.find("  1  : Offset 159, screen(2,80)\n  Flag 0x", hit);
  EXPECT_NE(first, std::string::npos) << log;
  EXPECT_NE(second, std::string::npos) << log;
  EXPECT_LT(first, second);
  EXPECT_EQ(log.find("  2  : Offset"), std::string::npos) << log;
  EXPECT_EQ(Em().DumpFieldList(), 2);
}

TEST_F(DebugLog, CharacterAttributesDumpOneLinePerChangeWithIndentedContinuations) {
  DebugOn();
  // Red at 0 and 1, the defaults at 2, blink and green at 3, nothing after.
  Record("F5 C3 11 40 40 28 42 F2 C1 C1 28 00 00 C2 28 41 F1 28 42 F4 C3");
  harness.PressKey(kKeyLogScreen);
  const std::string log = Log();
  const size_t start = log.find("\n[ Character Attributes Log ]\n");
  ASSERT_NE(start, std::string::npos) << log;
  // Position 3 changes two attributes. The second goes on a line of its own, indented by the
  // length of this prefix, 21 characters.
  const std::string prefix = " BA: 3, screen(1,4): ";
  const std::string expected = std::string("\n[ Character Attributes Log ]\n") +
                               " BA: 0, screen(1,1): Foreground, Red\n" + " BA: 2, screen(1,3): Defaults set\n" +
                               prefix + "Highlight, Blink\n" + std::string(prefix.size(), ' ') +
                               "Foreground, Green\n" + " BA: 4, screen(1,5): Defaults set\n";
  // The comparison runs to the end of the log, so the dump must be the last thing in it. Position
  // 1 has the same red as position 0 and gets no line; position 4 gets one because the defaults
  // return there.
  EXPECT_EQ(log.substr(start), expected) << log;
}

TEST_F(DebugLog, TheCharactersOfANonDisplayFieldAreHiddenInTheSendTrace) {
  DebugOn();
  // "ID" protected, then an unprotected non-display field with the cursor.
  Record("F5 C3 11 40 40 1D 60 C9 C4 11 40 C3 1D 4C 13");
  harness.Type(u"SECRET");
  // Drops what was sent before, so the check below sees just the Enter record.
  harness.Kernel().sent.clear();
  harness.PressKey(kKeyEnter);
  // The host must still get the real characters; the hiding applies to the log alone.
  EXPECT_NE(harness.Sent().find(Ebcdic("SECRET")), std::string::npos);
  const std::string log = Log();
  const size_t send = log.find("< Send ");
  ASSERT_NE(send, std::string::npos) << log;
  const std::string trace = log.substr(send);
  size_t hidden = 0;
  // Counts one masked line for each character of the six typed.
  for (size_t at = trace.find("** | **  *\n"); at != std::string::npos; at = trace.find("** | **  *\n", at + 1)) {
    ++hidden;
  }
  EXPECT_EQ(hidden, 6u) << trace;
  // The AID and the address are shown; no letter of the password is.
  EXPECT_NE(trace.find("7d | "), std::string::npos) << trace;
  // These are the trace lines the letters S, E, C, R and T would give, EBCDIC code first and ASCII
  // code second.
  for (const char* letter : {"e2 | 53", "c5 | 45", "c3 | 43", "d9 | 52", "e3 | 54"}) {
    EXPECT_EQ(trace.find(letter), std::string::npos) << letter << "\n" << trace;
  }
}

TEST_F(DebugLog, ASingleByteSendHasItsOwnLine) {
  DebugOn();
  Record("F5 C3 11 40 40 1D 40 13");
  harness.PressKey(kKeyPa2);
  EXPECT_EQ(harness.Sent().back(), '\x6E');
  const std::string log = Log();
  // PA2 sends its AID byte alone, without cursor address or fields. 6E is ">" in EBCDIC, which the
  // trace shows as ASCII 3e.
  EXPECT_NE(log.find("\n\n< Send 1 byte >\n\n6e | 3e  >\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("< Send 1 bytes >"), std::string::npos) << log;
}

TEST_F(DebugLog, AFileThatCannotBeOpenedAsksTheUserForEveryLineAndTheSessionGoesOn) {
  // The parent directory does not exist, so opening the file fails, and the last check makes sure
  // nothing created it.
  const std::string missing = home.Path("no-such-directory/term3270.log");
  Apply([&](Term3270Settings& s) {
    s.DoDebug = true;
    s.fLogFileName = Utf8ToUtf16(missing);
  });
  Record("F5 C3 11 40 40 C1 C2");
  // A reference to the live list, which keeps growing; the size is therefore copied below before
  // the second record arrives.
  const auto& queries = harness.Kernel().queries;
  ASSERT_FALSE(queries.empty());
  for (const auto& [text, caption] : queries) {
    EXPECT_EQ(text, u"Could not open a file during a logging or capture process");
    EXPECT_EQ(caption, u"EMULATION FILE ERROR");
  }
  const size_t afterFirst = queries.size();
  EXPECT_EQ(Row(0), "AB");
  // Writes at address 2, right after "AB", without erasing, so the row shows that both records
  // were handled.
  Record("F1 C3 11 40 42 C3");
  EXPECT_GT(queries.size(), afterFirst);
  EXPECT_EQ(Row(0), "ABC");
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(DebugLog, ALinkInPlaceOfTheFileIsNotFollowed) {
  const std::string target = home.WriteFile("elsewhere.txt", "kept\n");
  // The directory has to exist before the link can be placed in it under the log's own name.
  std::filesystem::create_directories(home.Path(".local/state/quillon"));
  ASSERT_EQ(symlink(target.c_str(), LogPath().c_str()), 0);
  DebugOn();
  Record("F5 C3 11 40 40 C1");
  EXPECT_EQ(TempHome::ReadFile(target), "kept\n");
  // The link is treated like a file that cannot be opened: the user is asked, the target keeps its
  // text and the display goes on.
  EXPECT_FALSE(harness.Kernel().queries.empty());
  EXPECT_EQ(Row(0), "A");
}

}  // namespace
}  // namespace ql::ibm3270::test
