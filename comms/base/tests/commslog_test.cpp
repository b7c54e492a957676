// The module's debug log: asking before it starts, where and how the file
// is written, banners, buffering, the trace lines of the base, hexadecimal
// dumps, and typed bytes kept out of it.
#include "commsbase/commslog.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "api/commsmessages.h"
#include "commsbase/cmexports.h"
#include "commsbase/commscodes.h"
#include "commstesting.h"
#include "framework/kernelerrors.h"
#include "testing/otheruser.h"
#include "text/utf16.h"

namespace ql::comms::test {
namespace {

class CommsLogTest : public CommsTest {
 protected:
  void TearDown() override {
    while (ql::CommsLogRunning()) Session().LogClose();
    CommsTest::TearDown();
  }

  static ql::CommsLogSettings Settings(char mode = 'w') {
    ql::CommsLogSettings settings;
    settings.fileName = u"c:\\telnet.log";
    settings.mode = mode;
    return settings;
  }

  // Opens the log with the user's answer Yes.
  void Start(const ql::CommsLogSettings& settings = Settings()) {
    kernel_.answers.push_back(kAnswerYes);
    ASSERT_TRUE(Session().LogOpen(settings));
  }

  std::string LogPath() const { return Home().Path(".local/state/quillon/telnet.log"); }
  std::string LogText() const { return ql::testing::TempHome::ReadFile(LogPath()); }
};

TEST_F(CommsLogTest, TheUserIsAskedFirstAndNoMeansNoLog) {
  kernel_.answers.push_back(kAnswerNo);
  EXPECT_FALSE(Session().LogOpen(Settings()));
  ASSERT_EQ(kernel_.questions.size(), 1u);
  EXPECT_EQ(kernel_.questions[0].text, u"Do you require logging?");
  EXPECT_EQ(kernel_.questions[0].caption, u"LOGGING");
  EXPECT_EQ(kernel_.questions[0].flags, static_cast<uint32_t>(kAskYesNoWarning));
  EXPECT_FALSE(ql::CommsLogRunning());
  EXPECT_NE(access(LogPath().c_str(), F_OK), 0);
}

TEST_F(CommsLogTest, WithMessageBoxesOffTheLogStartsWithoutAsking) {
  CmMessage(nullptr, kCmMsgMessageBoxes, 0, 0);
  EXPECT_TRUE(Session().LogOpen(Settings()));
  EXPECT_TRUE(kernel_.questions.empty());
  EXPECT_TRUE(ql::CommsLogRunning());
}

TEST_F(CommsLogTest, TheFileLivesInTheStateDirectoryWithMode0600AndBanners) {
  Start();
  struct stat status {};
  ASSERT_EQ(stat(LogPath().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  std::string text = LogText();
  EXPECT_EQ(text.rfind("---------------------------------------------------\n*** Logging started at ", 0), 0u) << text;
  EXPECT_NE(text.find("+++++++++++++++++ -<< OS INFO >>-++++++++++++++++++\n\n"), std::string::npos);
  EXPECT_NE(text.find("Major Version = "), std::string::npos);
  EXPECT_NE(text.find("Quillon Comms Module Name = SCRIPTED\nVersion No= 4.8.1.3848\n"), std::string::npos);
  EXPECT_NE(text.find("CommsDescription: Scripted test transport\n"), std::string::npos);

  Session().LogClose();
  text = LogText();
  EXPECT_NE(text.find("\n*** Logging stopped at "), std::string::npos) << text;
  EXPECT_FALSE(ql::CommsLogRunning());
}

TEST_F(CommsLogTest, SessionsShareOneLogThatTheLastOneCloses) {
  Start();
  auto* second = static_cast<ScriptedSession*>(OpenSession());
  EXPECT_TRUE(second->LogOpen(Settings()));
  EXPECT_EQ(kernel_.questions.size(), 1u) << "only the first user is asked";
  Session().LogClose();
  EXPECT_TRUE(ql::CommsLogRunning());
  second->LogPrint("from the second session\n");
  second->LogClose();
  EXPECT_FALSE(ql::CommsLogRunning());
  const std::string text = LogText();
  EXPECT_LT(text.find("from the second session\n"), text.find("Logging stopped"));
}

TEST_F(CommsLogTest, AppendModeKeepsWhatWasThere) {
  Home().WriteFile(".local/state/quillon/telnet.log", "earlier\n");
  Start(Settings('a'));
  Session().LogClose();
  EXPECT_EQ(LogText().rfind("earlier\n", 0), 0u);
  Start(Settings('w'));
  Session().LogClose();
  EXPECT_EQ(LogText().find("earlier"), std::string::npos);
}

TEST_F(CommsLogTest, BufferedLinesWaitUntilTheBufferFills) {
  ql::CommsLogSettings settings = Settings();
  settings.buffered = true;
  settings.bufferSize = 40;
  Start(settings);
  const size_t banner = LogText().size();
  Session().LogPrint("%s\n", "first line");
  EXPECT_EQ(LogText().size(), banner);
  Session().LogPrint("%s\n", "second line, enough to fill the buffer");
  EXPECT_NE(LogText().find("first line\nsecond line"), std::string::npos);
  Session().LogPrint("held at the end\n");
  Session().LogClose();
  EXPECT_NE(LogText().find("held at the end\n\n-----"), std::string::npos);
}

TEST_F(CommsLogTest, WritingLineByLineSurvivesTheFileBeingRemoved) {
  ql::CommsLogSettings settings = Settings();
  settings.closeAfterWrite = true;
  Start(settings);
  ASSERT_EQ(unlink(LogPath().c_str()), 0);
  Session().LogPrint("after the removal\n");
  EXPECT_EQ(LogText(), "after the removal\n");
}

TEST_F(CommsLogTest, AFileThatCannotBeOpenedIsReported) {
  ql::CommsLogSettings settings = Settings();
  settings.fileName = u"c:\\logs\\";
  kernel_.answers.push_back(kAnswerYes);
  EXPECT_FALSE(Session().LogOpen(settings));
  ASSERT_EQ(kernel_.shownMessages.size(), 1u);
  EXPECT_EQ(kernel_.shownMessages[0].text, u"Logfile open unsuccessful!!");
  EXPECT_FALSE(ql::CommsLogRunning());
}

// The state directory in a place another user may write (the home's own
// link to a shared directory): a log the other user made a link to a file
// of the user's is neither opened nor reopened, whatever the mode, and the
// file keeps its contents and its mode.
TEST_F(CommsLogTest, NoLogIsWrittenThroughAnotherUsersLink) {
  ql::testing::OtherUser other;
  if (!other.Available()) GTEST_SKIP() << "needs root and the user nobody to plant a link as another user";
  const std::string victim = Home().WriteFile("victim", "kept\n");
  ASSERT_EQ(chmod(victim.c_str(), 0644), 0);
  std::filesystem::create_directories(Home().Path(".local/state"));
  ASSERT_EQ(symlink(other.Directory().c_str(), Home().Path(".local/state/quillon").c_str()), 0);
  const auto expectVictimKept = [&] {
    EXPECT_EQ(ql::testing::TempHome::ReadFile(victim), "kept\n");
    struct stat status {};
    ASSERT_EQ(stat(victim.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u);
  };
  ASSERT_TRUE(other.PlantLink("telnet.log", victim));
  for (const char mode : {'w', 'a'}) {
    SCOPED_TRACE(mode);
    kernel_.shownMessages.clear();
    kernel_.answers.push_back(kAnswerYes);
    EXPECT_FALSE(Session().LogOpen(Settings(mode)));
    ASSERT_EQ(kernel_.shownMessages.size(), 1u);
    EXPECT_EQ(kernel_.shownMessages[0].text, u"Logfile open unsuccessful!!");
    expectVictimKept();
  }
  // A log that opens each time it writes meets the link only later.
  ql::CommsLogSettings settings = Settings();
  settings.fileName = u"ssh.log";
  settings.closeAfterWrite = true;
  Start(settings);
  ASSERT_EQ(unlink(other.Path("ssh.log").c_str()), 0);
  ASSERT_TRUE(other.PlantLink("ssh.log", victim));
  kernel_.shownMessages.clear();
  Session().LogPrint("after the link\n");
  ASSERT_EQ(kernel_.shownMessages.size(), 1u);
  EXPECT_EQ(kernel_.shownMessages[0].text, u"Couldn't  reopen logfile!!");
  expectVictimKept();
}

TEST_F(CommsLogTest, PathsKeepOnlyTheLastComponent) {
  const std::u16string directory = Home().WidePath(".local/state/quillon/");
  EXPECT_EQ(ql::CommsLogPath(u"c:\\telnet.log"), directory + u"telnet.log");
  EXPECT_EQ(ql::CommsLogPath(u"/var/log/ssh.log"), directory + u"ssh.log");
  EXPECT_EQ(ql::CommsLogPath(u"serial.log"), directory + u"serial.log");
  EXPECT_EQ(ql::CommsLogPath(u"logs/"), u"");
  EXPECT_EQ(ql::CommsLogPath(u"c:\\.."), u"");
}

TEST_F(CommsLogTest, TheBaseTracesAboveLevelFiveAndNeverDumpsTypedBytes) {
  Start();
  Session().SetTraceLevel(true, 5);
  Connect();
  EXPECT_EQ(LogText().find("Communication::Connect()"), std::string::npos);
  Session().SetTraceLevel(true, 9);
  ASSERT_EQ(CmDisconnect(handle_), TE_OK);
  Connect();
  uint64_t written = 0;
  const std::string typed = "secret password";
  ASSERT_EQ(CmWriteBlock(handle_, typed.data(), typed.size(), &written), TE_OK);
  const std::string text = LogText();
  EXPECT_NE(text.find("Communication::Connect()\n"), std::string::npos);
  EXPECT_NE(text.find("Communication::WriteBlock() - about to call write_block_IO()\n"), std::string::npos);
  EXPECT_EQ(text.find("secret"), std::string::npos);
  EXPECT_EQ(text.find("73 65 63"), std::string::npos);
}

TEST_F(CommsLogTest, HexDumpsShowHexAsciiAndEbcdic) {
  Start();
  const size_t banner = LogText().size();
  const uint8_t bytes[] = {'A', 'b', 0x00, 0xC1, 0xC2, 0xF1, 0x40, 0x7E, 0x4B, 0x81, 0xFF,
                           '0', '1', '2', '3', '4', '5', 0x5A};
  ql::CommsLogHexDump(Session(), bytes, sizeof bytes);
  ql::CommsLogHexDumpShort(Session(), bytes, 3);
  EXPECT_EQ(LogText().substr(banner),
            "0000: 41 62 00 c1 c2 f1 40 7e  4b 81 ff 30 31 32 33 34   | Ab....@~K..01234 | ...AB1 =.a...... |\n"
            "0010: 35 5a                                              | 5Z               | .!               |\n"
            "0000: 41 62 00                                           ...             \n");
}

}  // namespace
}  // namespace ql::comms::test
