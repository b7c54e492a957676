// The ssh module against a real sshd: logons, the host key, the terminal the
// host sees, the banner, tracing without secrets, and the host ending the
// session.
#include <gtest/gtest.h>

#include "api/commsmessages.h"
#include "api/kernelmessages.h"
#include "commsbase/cmexports.h"
#include "commsbase/commscodes.h"
#include "commsbase/commslog.h"
#include "framework/kernelerrors.h"
#include "sshmoduletesting.h"
#include "testing/contains.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::ssh::test {

namespace {

using ql::testing::Contains;

// Each test gets its own fixture object and so its own run of SetUp, which starts a server, lets
// the base class point the module at it, and leaves the connect to the test. Tests steer the
// module through Properties() and script the user through kernel_.
class SshSessionTest : public SshModuleTest {
 protected:
  void SetUp() override {
    SshModuleTest::SetUp();
    // ServerSettings is called here and not in a constructor, so the override of a derived fixture
    // decides how the server is started.
    server_ = StartServer(ServerSettings());
    // GTEST_SKIP returns from SetUp, so UseServer is not reached and the test body does not run.
    // This holds for the key-file tests as well, as they share the fixture.
    if (!server_->HasPassword()) GTEST_SKIP() << "password logons need an account of the test's own (root)";
    UseServer(*server_);
  }

  virtual ql::testing::SshdSettings ServerSettings() const { return {}; }
  // A logon with the key file (its pass phrase "key phrase"), the keys
  // folder of the global settings being the one given: nothing is asked
  // of the user, and the shell answers.
  void LogOnWithKey(const std::u16string& keysFolder, const std::u16string& keyFile) {
    // The ASSERT below returns from this helper only. A calling test goes on with its next
    // statement after a failed connect, so callers should not rely on a live session afterwards.
    kernel_.sshKeysDir = keysFolder;
    Properties().AuthKeyFile = keyFile;
    Properties().AuthKeyPassphrase = u"key phrase";
    // With no password stored and none required, the key has to carry the logon. Any fallback to a
    // question would be recorded in kernel_.prompts, which must stay empty.
    Properties().Password.clear();
    Properties().PasswordReqd = false;
    kernel_.answers = {kAnswerYes};
    ASSERT_TRUE(Connect()) << received_;
    EXPECT_TRUE(kernel_.prompts.empty()) << "the key did it: nothing was asked";
    // The shell works out the sum, so "P64" can come only from its output. The echo of the typed
    // command shows "P$((8*8))" and does not match.
    EXPECT_TRUE(Type("echo P$((8*8))", "P64"));
    EXPECT_TRUE(server_->WaitForLog("Accepted publickey")) << server_->Log();
  }

  std::unique_ptr<ql::testing::SshdServer> server_;
};

TEST_F(SshSessionTest, PasswordLogonAsksForTheNewHostAndTheHostSeesTheTerminal) {
  kernel_.answers = {kAnswerYes};
  // The size is set before the connect because the pseudo-terminal is opened with it. stty prints
  // rows first, so 30 rows and 100 columns come back as "30 100".
  kernel_.rows = 30;
  kernel_.columns = 100;
  ASSERT_TRUE(Connect()) << received_;
  // The exact sequence counts: intermediate (2), then connected (1), with no repeated or extra
  // notice between them.
  const std::vector<WPARAM> states = {2, 1};
  EXPECT_EQ(kernel_.States(), states);
  ASSERT_EQ(kernel_.questions.size(), 1u);
  EXPECT_TRUE(Contains(kernel_.questions[0].text, u"The authenticity of host '127.0.0.1' can't be established."));
  const std::string known = KnownHosts();
  EXPECT_TRUE(known.starts_with("127.0.0.1 ssh-ed25519 SHA256:")) << known;
  EXPECT_EQ(std::count(known.begin(), known.end(), '\n'), 1) << known;

  // The closing E marks where each value ends, so that a longer number such as "S30 1000E" would
  // not match.
  EXPECT_TRUE(Type("echo T${TERM}E S$(stty size)E", "Tvt420E S30 100E")) << received_;
  // Columns travel in the high word and rows in the low one: (132 << 16) | 40 is 132 columns by 40
  // rows. The running shell must see the change without a new logon.
  EXPECT_EQ(CmMessage(handle_, kCmMsgWindowSize, (132 << 16) | 40, 0), TE_OK);
  EXPECT_TRUE(Type("echo S$(stty size)E", "S40 132E")) << received_;
  EXPECT_GT(kernel_.dataNotices, 0);

  EXPECT_EQ(CmDisconnect(handle_), TE_OK);
  EXPECT_EQ(LastState(), 0u);
  EXPECT_EQ(Session().State(), Communication::kStateIdle);
}

TEST_F(SshSessionTest, KnownHostIsTrustedWithoutAQuestion) {
  kernel_.answers = {kAnswerYes};
  ASSERT_TRUE(Connect());
  EXPECT_EQ(CmDisconnect(handle_), TE_OK);
  ASSERT_TRUE(Connect());
  // Only one Yes was queued, and the first connect used it up. A second question would have gone
  // unanswered, which counts as no, and the count covers both connects.
  EXPECT_EQ(kernel_.questions.size(), 1u);
}

TEST_F(SshSessionTest, UnansweredHostKeyQuestionRefusesTheHost) {
  // No answer is queued, so the kernel leaves the question's response alone and the module has to
  // take that as a refusal. The state goes from 2 straight to 0, and the key must not be stored.
  EXPECT_FALSE(Connect());
  const std::vector<WPARAM> states = {2, 0};
  EXPECT_EQ(kernel_.States(), states);
  EXPECT_EQ(kernel_.questions.size(), 1u);
  EXPECT_EQ(KnownHosts(), "");
}

TEST_F(SshSessionTest, WrongPasswordIsRefusedAfterTheServersQuestionGoesUnanswered) {
  // One added character makes the stored password wrong but not blank, so the logon gets as far as
  // the server and is refused there.
  Properties().Password += u"x";
  kernel_.answers = {kAnswerYes};
  EXPECT_FALSE(Connect());
  EXPECT_EQ(LastState(), 0u);
  // The server went on to ask for the password itself; the user cancelled.
  ASSERT_EQ(kernel_.prompts.size(), 1u);
  EXPECT_EQ(kernel_.prompts[0].kind, kPromptHiddenAnswer);
  EXPECT_EQ(kernel_.prompts[0].texts[0], u"Password: ");
  // The terminal is told why; then the session is over.
  uint64_t count = 0;
  // The buffer is smaller than the 22 characters of "authentication refused", so the explanation
  // has to survive being read in several blocks.
  char buffer[16];
  std::string explained;
  int32_t answer = TE_OK;
  while ((answer = CmReadBlock(handle_, buffer, sizeof buffer, &count)) == TE_OK && count > 0)
    explained.append(buffer, count);
  EXPECT_TRUE(Contains(explained, "authentication refused")) << explained;
  // TE_COMMS_NOTCONNECTED may come only once the queued text has been read. Reporting it earlier
  // would lose the explanation.
  EXPECT_EQ(answer, TE_COMMS_NOTCONNECTED);
}

TEST_F(SshSessionTest, KeyboardInteractiveQuestionIsAnsweredThroughTheHost) {
  Properties().Password.clear();
  Properties().PasswordReqd = false;
  kernel_.answers = {kAnswerYes};
  // The texts replace the prompt's buffers by index: 0 is the server's question, repeated
  // unchanged, and 1 is the user's answer.
  kernel_.promptAnswers.push_back({{u"Password: ", ql::Utf8ToUtf16(server_->Password())}});
  ASSERT_TRUE(Connect()) << received_;
  ASSERT_EQ(kernel_.prompts.size(), 1u);
  EXPECT_EQ(kernel_.prompts[0].kind, kPromptHiddenAnswer);
  EXPECT_TRUE(Type("echo K$((2*21))", "K42"));
}

TEST_F(SshSessionTest, PublicKeyFromTheKeysDirectoryLogsOnWithItsPassPhrase) {
  const std::string keyPath = server_->MakeClientKey("key phrase");
  ASSERT_FALSE(keyPath.empty());
  // The path is split at its last slash: "/tmp/k/id" gives the folder "/tmp/k" and, one character
  // further on, the file name "id".
  const std::string directory = keyPath.substr(0, keyPath.rfind('/'));
  LogOnWithKey(ql::Utf8ToUtf16(directory), ql::Utf8ToUtf16(keyPath.substr(directory.size() + 1)));
}

// The user's own key file named by its full path is read where it is, not
// in the keys folder, and is left as it was.
TEST_F(SshSessionTest, PublicKeyNamedByItsFullPathLogsOn) {
  const std::string keyPath = server_->MakeClientKey("key phrase");
  ASSERT_FALSE(keyPath.empty());
  const std::string key = ql::testing::TempHome::ReadFile(keyPath);
  // The keys folder named here is not the key's own, so the logon works only if the full path is
  // used as it stands.
  LogOnWithKey(Home().WidePath("sshkeys"), ql::Utf8ToUtf16(keyPath));
  EXPECT_EQ(ql::testing::TempHome::ReadFile(keyPath), key);
}

// The host field names the port: "127.0.0.1:port" reaches the server,
// whatever the Port setting says; a port that is no port fails the connect
// with its reason.
TEST_F(SshSessionTest, AHostFieldWithAPortConnectsThere) {
  Properties().Host = u"127.0.0.1:ssh";
  EXPECT_EQ(CmConnect(handle_, 0, 0, 0), TE_FAIL);
  ASSERT_FALSE(kernel_.shownMessages.empty());
  EXPECT_TRUE(Contains(kernel_.shownMessages.back().text, u"The port \"ssh\" of \"127.0.0.1:ssh\" is not a number"))
      << ql::Utf16ToUtf8(kernel_.shownMessages.back().text);
  Properties().Host = ql::Utf8ToUtf16("127.0.0.1:" + std::to_string(server_->Port()));
  // A decoy: the connect succeeds only when the port in the host field wins over this setting.
  Properties().Port = 1;
  kernel_.answers = {kAnswerYes};
  ASSERT_TRUE(Connect()) << received_;
  EXPECT_TRUE(Type("echo H$((6*7))", "H42"));
}

TEST_F(SshSessionTest, ChangedHostKeyIsWarnedAboutAndRefused) {
  kernel_.answers = {kAnswerYes};
  ASSERT_TRUE(Connect());
  ASSERT_EQ(CmDisconnect(handle_), TE_OK);
  const std::string known = KnownHosts();
  ASSERT_TRUE(server_->ReplaceHostKey());
  // The first logon has already left its requests in the server's log. Remembering the length lets
  // the last check look at the second connection alone.
  const size_t logBefore = server_->Log().size();
  // A Yes is waiting on purpose. If the module asked about the changed key it would be accepted,
  // so the failure below shows that strict checking refuses without asking.
  kernel_.answers = {kAnswerYes};
  EXPECT_FALSE(Connect());
  EXPECT_EQ(LastState(), 0u);
  ASSERT_EQ(kernel_.shownMessages.size(), 1u);
  EXPECT_TRUE(Contains(kernel_.shownMessages[0].text, u"WARNING: REMOTE HOST IDENTIFICATION HAS CHANGED!"));
  EXPECT_TRUE(Contains(kernel_.shownMessages[0].text, u"has changed and you have requested strict checking."));
  EXPECT_EQ(kernel_.questions.size(), 1u) << "nothing more was asked";
  EXPECT_EQ(KnownHosts(), known);
  EXPECT_FALSE(Contains(server_->Log().substr(logBefore), "userauth-request"))
      << "nothing was sent for the user to the changed host";
}

TEST_F(SshSessionTest, ChangedHostKeyWithoutStrictChecksIsAsked) {
  kernel_.answers = {kAnswerYes};
  ASSERT_TRUE(Connect());
  ASSERT_EQ(CmDisconnect(handle_), TE_OK);
  ASSERT_TRUE(server_->ReplaceHostKey());
  Properties().StrictSecurity = false;
  // The first connect asked about the unknown host, so this No meets the question about the
  // changed key, the second one recorded.
  kernel_.answers = {kAnswerNo};
  EXPECT_FALSE(Connect());
  ASSERT_EQ(kernel_.questions.size(), 2u);
  EXPECT_TRUE(Contains(kernel_.questions[1].text, u"Are you sure you want to continue connecting?"));
  kernel_.answers = {kAnswerYes};
  EXPECT_TRUE(Connect());
}

TEST_F(SshSessionTest, HostEndingTheShellDeliversItsLastBytesThenEndsTheSession) {
  kernel_.answers = {kAnswerYes};
  ASSERT_TRUE(Connect());
  ASSERT_TRUE(Type("echo ready", "ready"));
  // The last output and the exit go in one write, so the host may close right behind its final
  // bytes. "L42ast" appears only in the shell's output, never in the echoed command.
  const std::string goodbye = "echo L$((6*7))ast; exit\n";
  uint64_t written = 0;
  ASSERT_EQ(CmWriteBlock(handle_, goodbye.data(), goodbye.size(), &written), TE_OK);
  ASSERT_TRUE(Pump([&] { return LastState() == 0; })) << received_;
  // The kernel hears of the end before the module's queue need be empty. Pumping on until a read
  // answers TE_COMMS_NOTCONNECTED makes sure the last bytes are in received_.
  ASSERT_TRUE(Pump([&] { return lastRead_ == TE_COMMS_NOTCONNECTED; }));
  EXPECT_TRUE(Contains(received_, "L42ast")) << received_;
  EXPECT_EQ(Session().State(), Communication::kStateIdle);
  EXPECT_EQ(CmWriteBlock(handle_, "x", 1, &written), TE_COMMS_NOTCONNECTED);
}

TEST_F(SshSessionTest, DebugTraceShowsTheSettingsAndEventsButNoSecret) {
  Properties().DoDebug = true;
  Properties().Verbose = 7;
  Properties().DebugFile = u"c:\\ssh.log";
  Properties().AuthKeyPassphrase = u"secret phrase";
  // A known-hosts file that cannot be read is not traced, so an empty one is made for the "Reading
  // KnownHosts file complete." line to appear.
  Home().WriteFile("known_hosts2", "");
  // "Do you require logging?", then the host key.
  kernel_.answers = {kAnswerYes, kAnswerYes};
  ASSERT_TRUE(Connect()) << received_;
  ASSERT_TRUE(Type("echo D$((1+1))", "D2"));
  EXPECT_EQ(CmDisconnect(handle_), TE_OK);
  EXPECT_TRUE(Contains(received_, "Password        = ** provided **\r\n")) << received_;
  EXPECT_TRUE(Contains(received_, "AuthKeyPassphrase = ** provided **\r\n"));
  EXPECT_TRUE(Contains(received_, std::string(56, '-') + "\r\nServerAuthentication\r\nKeyAlgorithm: ssh-ed25519\r\n"));
  EXPECT_TRUE(Contains(received_, "Reading KnownHosts file complete.\r\n"));
  const std::string log = ql::testing::TempHome::ReadFile(ql::Utf16ToUtf8(ql::CommsLogPath(u"c:\\ssh.log")));
  EXPECT_TRUE(Contains(log, "CommsSession::connect_IO ():\n- About to connect\n")) << log;
  EXPECT_TRUE(Contains(log, "Password        = ** provided **")) << log;
  // The trace goes both to the terminal and to the log file, so each secret is looked for in both.
  for (const std::string& text : {received_, log}) {
    EXPECT_FALSE(Contains(text, server_->Password()));
    EXPECT_FALSE(Contains(text, "secret phrase"));
  }
}

class SshBannerTest : public SshSessionTest {
 protected:
  ql::testing::SshdSettings ServerSettings() const override {
    ql::testing::SshdSettings settings;
    settings.banner = "Authorised use only.\nSecond line.\n";
    return settings;
  }
};

TEST_F(SshBannerTest, BannerIsShownBeforeTheShell) {
  kernel_.answers = {kAnswerYes};
  ASSERT_TRUE(Connect());
  ASSERT_TRUE(Type("echo S$((3+4))", "S7"));
  // The server's banner has plain line feeds. In the terminal stream each is followed by a
  // carriage return, so the second line starts at the left margin.
  const size_t banner = received_.find("Authorised use only.\n\rSecond line.\n\r");
  ASSERT_NE(banner, std::string::npos) << received_;
  EXPECT_LT(banner, received_.find("S7"));
}

}  // namespace

}  // namespace ql::ssh::test
