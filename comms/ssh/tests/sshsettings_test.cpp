// The ssh module without a server: its identity, its settings and how they
// are kept, the connect prompt, and its module messages.
#include <gtest/gtest.h>

#include "api/commsmessages.h"
#include "api/kernelmessages.h"
#include "api/modulemessages.h"
#include "commsbase/cmexports.h"
#include "framework/kernelerrors.h"
#include "sshmoduletesting.h"
#include "testing/contains.h"
#include "text/utf16.h"

namespace sshtest {

namespace {

using ql::testing::Contains;

using SshSettingsTest = SshModuleTest;

TEST_F(SshSettingsTest, ModuleNamesItself) {
  const char16_t* name = nullptr;
  // Both name queries work without a session handle. The module hands back a pointer through the
  // integer argument, and the two spellings differ: "ssh" here, "SSH" from the message.
  EXPECT_EQ(CmValidate(nullptr, 1, reinterpret_cast<uint64_t>(&name)), TE_OK);
  EXPECT_EQ(std::u16string(name), u"ssh");
  EXPECT_EQ(CmMessage(nullptr, kCmMsgModuleName, 0, reinterpret_cast<LPARAM>(&name)), TE_OK);
  EXPECT_EQ(std::u16string(name), u"SSH");
  // Starting from 1 shows that the module really writes the 0.
  uint8_t capable = 1;
  EXPECT_EQ(CmPacketCapable(handle_, 1, &capable, 0), TE_OK);
  EXPECT_EQ(capable, 0);
}

TEST_F(SshSettingsTest, NewSessionHasTheDefaults) {
  const TSshPropertiesEx& p = Properties();
  EXPECT_EQ(p.Port, 22);
  EXPECT_TRUE(p.PasswordReqd);
  EXPECT_TRUE(p.RememberHost);
  EXPECT_TRUE(p.EnableWindowSize);
  EXPECT_TRUE(p.StrictSecurity);
  EXPECT_EQ(p.DebugFile, u"c:\\ssh.log");
  EXPECT_EQ(p.PromptForHost, TSshProperties::kPromptNever);
  EXPECT_EQ(p.WorkingPort, 22);
}

TEST_F(SshSettingsTest, DefaultsKeepTheChosenKeyFile) {
  Properties().AuthKeyFile = u"id_ed25519";
  Properties().AuthKeyPassphrase = u"phrase";
  Properties().Port = 2222;
  // Of the three values changed above, only the key file's name survives: the port goes back to 22
  // and the pass phrase is emptied.
  EXPECT_EQ(CmSetDefaults(handle_, 0, 0, 0), TE_OK);
  EXPECT_EQ(Properties().AuthKeyFile, u"id_ed25519");
  EXPECT_EQ(Properties().AuthKeyPassphrase, u"");
  EXPECT_EQ(Properties().Port, 22);
}

TEST_F(SshSettingsTest, SettingsAreKeptInTheSshSectionWithSecretsScrambled) {
  Properties().Host = u"shell.example";
  Properties().Port = 2022;
  Properties().Username = u"ada";
  Properties().Password = u"hunter2";
  Properties().KeepAliveTime = 60;
  const std::u16string file = Home().WidePath("session.qlc");
  ASSERT_EQ(CmSave(handle_, file.c_str()), TE_OK);
  const std::string saved = ql::testing::TempHome::ReadFile(Home().Path("session.qlc"));
  EXPECT_TRUE(Contains(saved, "[SSH]")) << saved;
  EXPECT_TRUE(Contains(saved, "Host=shell.example")) << saved;
  EXPECT_TRUE(Contains(saved, "Port=2022")) << saved;
  EXPECT_FALSE(Contains(saved, "hunter2")) << saved;
  // The search is for "=ada" because a setting is written as name=value. The bare letters could
  // turn up elsewhere in the file.
  EXPECT_FALSE(Contains(saved, "=ada")) << saved;

  // Resetting first means the values checked after CmLoad must come from the file and are not left
  // over from the lines above.
  EXPECT_EQ(CmSetDefaults(handle_, 0, 0, 0), TE_OK);
  EXPECT_EQ(CmLoad(handle_, file.c_str(), 0, 0), TE_OK);
  EXPECT_EQ(Properties().Password, u"hunter2");
  EXPECT_EQ(Properties().Username, u"ada");
  EXPECT_EQ(Properties().KeepAliveTime, 60);
  EXPECT_EQ(Properties().WorkingHost, u"shell.example") << "loading sets the working values";
  EXPECT_EQ(Properties().WorkingPort, 2022);
}

TEST_F(SshSettingsTest, MetadataGivesTheLimitsAndMasksThePasswords) {
  PropertyListRequest request{};
  // The first call has no buffer and only learns the size needed, so its result is not checked.
  // The second call passes a buffer of that size.
  CmMessage(handle_, kModuleMsgPropGetMetadata, 0, reinterpret_cast<LPARAM>(&request));
  ASSERT_GT(request.needed, 0u);
  std::u16string xml(request.needed, u'\0');
  request.buffer = xml.data();
  request.length = xml.size();
  ASSERT_EQ(CmMessage(handle_, kModuleMsgPropGetMetadata, 0, reinterpret_cast<LPARAM>(&request)), TE_OK);
  // Going through c_str() ends the text at its first null character, so unused room at the end of
  // the buffer is left out.
  const std::string text = ql::Utf16ToUtf8(ql::View(xml.c_str()));
  const size_t keepAlive = text.find("KeepAliveTime");
  ASSERT_NE(keepAlive, std::string::npos) << text;
  // The entry is cut from its name to the next "/>", so the 7200 must belong to KeepAliveTime and
  // not to a neighbouring setting.
  const std::string keepAliveEntry = text.substr(keepAlive, text.find("/>", keepAlive) - keepAlive);
  EXPECT_TRUE(Contains(keepAliveEntry, "7200")) << keepAliveEntry;
  const size_t verbose = text.find("\"Verbose\"");
  ASSERT_NE(verbose, std::string::npos) << text;
  // The quotes are part of the search, so "Password" does not stop at a longer name such as
  // "PasswordReqd".
  for (const char* name : {"\"Password\"", "\"AuthKeyPassphrase\""}) {
    const size_t at = text.find(name);
    ASSERT_NE(at, std::string::npos) << name;
    EXPECT_TRUE(Contains(text.substr(at, text.find("/>", at) - at), "assword")) << text.substr(at, 300);
  }
}

TEST_F(SshSettingsTest, PromptNeverWithoutARequiredPasswordRefusesTheConnect) {
  Properties().Host = u"127.0.0.1";
  Properties().Username = u"someone";
  // A new session never prompts and requires a password, and none is set here. The connect must
  // fail before the user is asked or the kernel hears of any state.
  EXPECT_EQ(CmConnect(handle_, 0, 0, 0), TE_FAIL);
  EXPECT_TRUE(kernel_.prompts.empty());
  EXPECT_TRUE(kernel_.States().empty());
}

TEST_F(SshSettingsTest, PromptAlwaysAsksAndAsksAgainWhileSomethingIsMissing) {
  Properties().Host = u"h.example";
  Properties().Username = u"u";
  Properties().Password = u"p";
  Properties().PromptForHost = TSshProperties::kPromptAlways;
  // The texts are host, user name and password. The blank user name in this first answer forces a
  // second prompt, and the next answer fills it in.
  kernel_.promptAnswers.push_back({{u"other.example", u"", u"pw"}});
  kernel_.promptAnswers.push_back({{u"other.example", u"ada", u"pw"}});
  EXPECT_EQ(CmMessage(handle_, kCmMsgQueryConnectDetails, 0, 0), TE_OK);
  ASSERT_EQ(kernel_.prompts.size(), 2u);
  EXPECT_EQ(kernel_.prompts[0].kind, kPromptSshLogon);
  const std::vector<std::u16string> first = {u"h.example", u"u", u"p"};
  EXPECT_EQ(kernel_.prompts[0].texts, first);
  // What the user typed lands in the working values, which serve the connection. The stored host
  // stays "h.example", so a prompt does not alter what would be saved.
  EXPECT_EQ(Properties().WorkingHost, u"other.example");
  EXPECT_EQ(Properties().WorkingUsername, u"ada");
  EXPECT_EQ(Properties().Host, u"h.example") << "the settings stay as they were";
  const std::vector<WPARAM> states = {1};
  EXPECT_EQ(kernel_.States(), states);
}

// No prompt answer is queued, so the kernel treats the prompt as cancelled. The single recorded
// prompt shows that a cancel ends the asking, unlike an incomplete answer, which is asked again.
TEST_F(SshSettingsTest, CancelledPromptAnswersMinusOne) {
  Properties().PromptForHost = TSshProperties::kPromptIfBlank;
  EXPECT_EQ(CmMessage(handle_, kCmMsgQueryConnectDetails, 0, 0), -1);
  EXPECT_EQ(kernel_.prompts.size(), 1u);
}

TEST_F(SshSettingsTest, RefusedLogonStartLeavesTheSessionIdle) {
  Properties().Host = u"127.0.0.1";
  Properties().Port = 0;
  Properties().Username = u"someone";
  // Lifting the password requirement keeps the missing password from being the cause of the
  // failure, which leaves port 0 to stop the logon. The session must then be idle, not stuck half
  // way.
  Properties().PasswordReqd = false;
  EXPECT_EQ(CmConnect(handle_, 0, 0, 0), TE_FAIL);
  EXPECT_EQ(Session().State(), Communication::kStateIdle);
}

TEST_F(SshSettingsTest, ModuleMessagesAnswerAsTheyShould) {
  // The two records sit on either side of a limit. With 67 the status is 10 and the offer stays
  // 67; with 68 the status is 0 and the offer becomes 900 + 68 = 968.
  SizeQueryRecord64 small{900, 99, 67};
  EXPECT_EQ(CmMessage(handle_, kCmMsgSizeQuery, 0, reinterpret_cast<LPARAM>(&small)), TE_OK);
  EXPECT_EQ(small.status, 10u);
  EXPECT_EQ(small.offered, 67);
  SizeQueryRecord64 enough{900, 99, 68};
  EXPECT_EQ(CmMessage(handle_, kCmMsgSizeQuery, 0, reinterpret_cast<LPARAM>(&enough)), TE_OK);
  EXPECT_EQ(enough.status, 0u);
  EXPECT_EQ(enough.offered, 968);

  uint8_t state = 0;
  EXPECT_EQ(CmMessage(handle_, kCmMsgGetState, 0, reinterpret_cast<LPARAM>(&state)), TE_OK);
  EXPECT_EQ(state, Communication::kStateIdle);

  // The size is accepted and kept without a connection: (80 << 16) | 24 is 80 columns and 24 rows.
  EXPECT_EQ(CmMessage(handle_, kCmMsgWindowSize, (80 << 16) | 24, 0), TE_OK);
  EXPECT_EQ(Session().Rows(), 24);
  EXPECT_EQ(Session().Columns(), 80);

  uint8_t changed = 0;
  EXPECT_EQ(CmMessage(handle_, kCmMsgSetChanged, 1, 0), TE_OK);
  EXPECT_EQ(CmChanged(handle_, &changed), TE_OK);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(CmMessage(handle_, kCmMsgNothing4197, 0, 0), TE_OK);
  EXPECT_EQ(CmMessage(handle_, kCmMsgNothing4404, 0, 0), TE_OK);
  // An id the module does not handle has to be told apart from the two messages above, which do
  // nothing but still answer TE_OK.
  EXPECT_EQ(CmMessage(handle_, 4999, 0, 0), TE_UNKNOWN_MSG);
}

}  // namespace

}  // namespace sshtest
