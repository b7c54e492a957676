// The telnet session's settings, connection details, channels and module
// messages.
#include <gtest/gtest.h>

#include "api/commsmessages.h"
#include "api/kernelmessages.h"
#include "commsbase/cmexports.h"
#include "commsbase/moduleglobals.h"
#include "framework/kernelerrors.h"
#include "telnettesting.h"
#include "text/utf16.h"

namespace ql::telnet::test {
namespace {

using SessionTest = TelnetTest;

TEST_F(SessionTest, Defaults) {
  // Two settings are spoiled first, so the checks below show that CmSetDefaults writes them and
  // not that they were already right.
  Properties().PortNo = 99;
  Properties().CertStore.clear();
  ASSERT_EQ(CmSetDefaults(handle_, 0, 0, 0), TE_OK);
  const TTelnetPropertiesEx& p = Properties();
  EXPECT_EQ(p.PortNo, 23);
  EXPECT_EQ(p.Timeout, 6);
  EXPECT_EQ(p.TermType, u"nvt");
  EXPECT_EQ(p.BreakType, u"Interrupt");
  EXPECT_EQ(p.CertStore, u"My");
  EXPECT_EQ(p.LocalHost, u"127.0.0.1");
  EXPECT_EQ(p.LocalPort, 23);
  EXPECT_EQ(p.SSHPort, 22);
  EXPECT_TRUE(p.AllowTLS1_2);
  EXPECT_EQ(p.Location, u"Quillon telnet");
  EXPECT_FALSE(p.PasswordInClear);
  // The count covers the whole table of settings, so adding or removing a definition means
  // changing this number too.
  EXPECT_EQ(p.Definitions().size(), 71u);
}

// Works in two rounds: the session's own saved file is searched as text and loaded back, then a
// hand-written file shows how a load treats empty, textual and unsaved settings.
TEST_F(SessionTest, SaveAndLoad) {
  const std::u16string file = Home().WidePath("session.qlc");
  Properties().Host = u"example.org";
  Properties().PrinterSession = u"LPT9";
  Properties().Device = u"dev";
  Properties().SSHPassword = u"secret";
  ASSERT_EQ(CmSave(handle_, file.c_str()), TE_OK);
  const std::string saved = ql::testing::TempHome::ReadFile(Home().Path("session.qlc"));
  EXPECT_NE(saved.find("[Telnet]"), std::string::npos);
  EXPECT_NE(saved.find("Host=example.org"), std::string::npos);
  // PrinterSession and Device belong to the running session: both were set above, yet neither name
  // may reach the file.
  EXPECT_EQ(saved.find("PrinterSession"), std::string::npos);
  EXPECT_EQ(saved.find("Device"), std::string::npos);
  // The password must not stand in the file as typed, but the load below has to bring it back, so
  // it is stored in a form that can be reversed.
  EXPECT_EQ(saved.find("secret"), std::string::npos);

  // Setting the defaults between save and load keeps values left over from the save from passing
  // for loaded ones.
  CmSetDefaults(handle_, 0, 0, 0);
  ASSERT_EQ(CmLoad(handle_, file.c_str(), 0, 0), TE_OK);
  EXPECT_EQ(Properties().Host, u"example.org");
  EXPECT_EQ(Properties().SSHPassword, u"secret");

  Home().WriteFile("other.qlc", "[Telnet]\r\nHost=a.b\r\nCertStore=\r\nBreakType=abort Output\r\nPrinterSession=X\r\n");
  CmSetDefaults(handle_, 0, 0, 0);
  ASSERT_EQ(CmLoad(handle_, Home().WidePath("other.qlc").c_str(), 0, 0), TE_OK);
  EXPECT_EQ(Properties().Host, u"a.b");
  // Loading fills the working host as well; no connect has run at this point.
  EXPECT_EQ(Properties().workingHost, u"a.b");
  // An empty CertStore in the file does not stay empty: the session ends up with the default
  // store.
  EXPECT_EQ(Properties().CertStore, u"My");
  // The break type is text in the file and a number in the session; this text gives 2.
  EXPECT_EQ(Properties().specialFunction, 2);
  // PrinterSession is ignored on the way in as well, even when a file names it.
  EXPECT_EQ(Properties().PrinterSession, u"");
}

// One row per combination of prompt mode, configured host and answers. An answer pairs the texts
// of the box with true for accepted or false for cancelled; connectedTo is compared only when the
// connect succeeds.
struct PromptCase {
  const char* name;
  int32_t promptForHost;
  std::u16string host;
  std::vector<ql::testing::FakeCommsKernel::PromptAnswer> answers;
  int32_t result;
  size_t prompts;
  std::u16string connectedTo;
};

TEST_F(SessionTest, ConnectionDetailsTable) {
  const PromptCase cases[] = {
      {"never, host set", TTelnetProperties::kPromptNever, u"h1", {}, TE_OK, 0, u"h1"},
      {"never, host empty", TTelnetProperties::kPromptNever, u"", {}, TE_FAIL, 0, u""},
      {"if blank, host set", TTelnetProperties::kPromptIfBlank, u"h1", {}, TE_OK, 0, u"h1"},
      {"if blank, host empty, answered", TTelnetProperties::kPromptIfBlank, u"", {{{u"typed"}, true}}, TE_OK, 1,
       u"typed"},
      {"if blank, asked again while empty",
       TTelnetProperties::kPromptIfBlank,
       u"",
       {{{u""}, true}, {{u"second"}, true}},
       TE_OK,
       2,
       u"second"},
      {"if blank, cancelled", TTelnetProperties::kPromptIfBlank, u"", {{{u"x"}, false}}, TE_FAIL, 1, u""},
      {"always, host set", TTelnetProperties::kPromptAlways, u"h1", {{{u"h2"}, true}}, TE_OK, 1, u"h2"},
  };
  for (const PromptCase& test : cases) {
    SCOPED_TRACE(test.name);
    // All rows share one session and one fake kernel, so what the previous row recorded is cleared
    // before the counts are taken.
    kernel_.prompts.clear();
    kernel_.shownMessages.clear();
    kernel_.promptAnswers.assign(test.answers.begin(), test.answers.end());
    Properties().PromptForHost = test.promptForHost;
    Properties().Host = test.host;
    Properties().RememberHost = false;
    Apply();
    EXPECT_EQ(CmConnect(handle_, 0, 0, 0), test.result);
    EXPECT_EQ(kernel_.prompts.size(), test.prompts);
    if (!kernel_.prompts.empty()) {
      EXPECT_EQ(kernel_.prompts[0].kind, kPromptHost);
      // The box opens with the configured host as its first text: in the last row it offers h1,
      // and the answer h2 is what gets connected.
      EXPECT_EQ(kernel_.prompts[0].texts[0], test.host);
    }
    // Holds for the failing rows too: a blank host or a cancelled prompt ends the connect without
    // an error box.
    EXPECT_TRUE(kernel_.shownMessages.empty());
    if (test.result == TE_OK) {
      // The test enters none of these names in the hosts table, so the resolved address is the
      // name itself.
      EXPECT_EQ(Properties().resolvedAddress, test.connectedTo);
      // A disconnect waits for unread input, so the input is drained first; otherwise the row
      // could leave its connection pending for the next one.
      ReadAll();
      EXPECT_EQ(CmDisconnect(handle_), TE_OK);
    }
  }
}

TEST_F(SessionTest, RememberedHostAndHostsTable) {
  Properties().PromptForHost = TTelnetProperties::kPromptIfBlank;
  Apply();
  // The typed name and the address differ on purpose: the transport must get the address, while
  // the Host setting keeps the name.
  kernel_.hosts[u"alias"] = u"192.0.2.7";
  kernel_.promptAnswers.push_back({{u"alias"}, true});
  Connect(false);
  EXPECT_EQ(Transport().host, "192.0.2.7");
  EXPECT_EQ(Transport().port, 23);
  EXPECT_EQ(Properties().Host, u"alias");
  // Remembering the typed host changes the configuration, and the kernel is told so exactly once.
  EXPECT_EQ(kernel_.configChanges, 1);
}

// The host field as a person types it, in the file or at the prompt: a
// host and a port connect there, a bare name or IPv6 address goes to the
// configured port, and the host part is looked up in the hosts table,
// whose names stand whole.
TEST_F(SessionTest, AHostFieldMayNameThePortToo) {
  const struct {
    const char16_t* host;
    const char16_t* typed;  // the prompt's answer; null: no prompt
    const char* address;
    int32_t port;
  } cases[] = {
      {u"127.0.0.1:31023", nullptr, "127.0.0.1", 31023},
      {u"127.0.0.1 31023", nullptr, "127.0.0.1", 31023},
      {u"[::1]:2323", nullptr, "::1", 2323},
      {u"::1", nullptr, "::1", 2424},
      {u"alias:2300", nullptr, "192.0.2.7", 2300},
      // A name of the hosts table is a host alone, blanks and colons too.
      {u"Lab machine", nullptr, "192.0.2.8", 2424},
      {u"lab:west", nullptr, "192.0.2.9", 2424},
      {u"", u"127.0.0.1:4000", "127.0.0.1", 4000},
  };
  kernel_.hosts[u"alias"] = u"192.0.2.7";
  kernel_.hosts[u"Lab machine"] = u"192.0.2.8";
  kernel_.hosts[u"lab:west"] = u"192.0.2.9";
  for (const auto& c : cases) {
    SCOPED_TRACE(ql::Utf16ToUtf8(c.host) + ql::Utf16ToUtf8(c.typed ? c.typed : u""));
    kernel_.promptAnswers.clear();
    if (c.typed) kernel_.promptAnswers.push_back({{c.typed}, true});
    Properties().PromptForHost = TTelnetProperties::kPromptIfBlank;
    // A port other than the default 23, so rows without a port of their own prove that the
    // configured one is used: "::1" goes to 2424, "alias:2300" to 2300.
    Properties().PortNo = 2424;
    Properties().RememberHost = false;
    Properties().Host = c.host;
    Connect(false);
    EXPECT_EQ(Transport().host, c.address);
    EXPECT_EQ(Transport().port, c.port);
    ReadAll();
    EXPECT_EQ(CmDisconnect(handle_), TE_OK);
  }
}

// A port that is no port: the connect fails, and its box says why.
TEST_F(SessionTest, AHostFieldWithABadPortFailsWithItsReason) {
  Properties().PromptForHost = TTelnetProperties::kPromptNever;
  Properties().Host = u"127.0.0.1:99999";
  Apply();
  EXPECT_EQ(CmConnect(handle_, 0, 0, 0), TE_FAIL);
  ASSERT_FALSE(kernel_.shownMessages.empty());
  EXPECT_EQ(ql::Utf16ToUtf8(kernel_.shownMessages.back().text),
            "The port \"99999\" of \"127.0.0.1:99999\" is not a number from 1 to 65535.");
}

TEST_F(SessionTest, SshTunnelPromptsForItsThreeDetails) {
  Properties().SSLEnabled = TTelnetProperties::kSecuritySshTunnel;
  Properties().PromptForHost = TTelnetProperties::kPromptIfBlank;
  Properties().SSHHost = u"jump";
  Properties().Host = u"target";
  Apply();
  // One box collects all three: SSH host, user and password. Both hosts are already set here, and
  // the box still appears.
  kernel_.promptAnswers.push_back({{u"jump", u"ann", u"pw"}, true});
  // No SSH transport is built in: the connect ends with its box.
  EXPECT_EQ(CmConnect(handle_, 0, 0, 0), TE_FAIL);
  ASSERT_EQ(kernel_.prompts.size(), 1u);
  EXPECT_EQ(kernel_.prompts[0].kind, kPromptSshTunnel);
  EXPECT_EQ(kernel_.prompts[0].texts[0], u"jump");
  EXPECT_EQ(Properties().workingSshUser, u"ann");
  ASSERT_FALSE(kernel_.shownMessages.empty());
  EXPECT_EQ(kernel_.shownMessages[0].text, u"Could not enable SSHTunnel layer - connection aborted!");
  // The failed attempt left no channel taken.
  EXPECT_EQ(Channel(0).flags, 0);
}

TEST_F(SessionTest, TheChannelTableIsSharedAndLimited) {
  // The sessions opened here are separate from the fixture's handle_, which is open but holds no
  // channel until it connects. That is why exactly kChannelCount connects succeed first.
  std::vector<void*> handles;
  for (int i = 0; i < kChannelCount; ++i) {
    void* handle = nullptr;
    ASSERT_EQ(CmOpen(kernel_.Session(), ql::testing::FakeCommsKernel::Module(), &handle), TE_OK);
    static_cast<CommsSession*>(handle)->Properties().Host = u"h";
    static_cast<CommsSession*>(handle)->GroupAfterSet();
    ASSERT_EQ(CmConnect(handle, 0, 0, 0), TE_OK) << i;
    handles.push_back(handle);
  }
  Properties().Host = u"h";
  Apply();
  EXPECT_EQ(CmConnect(handle_, 0, 0, 0), TE_FAIL);
  ASSERT_FALSE(kernel_.shownMessages.empty());
  EXPECT_EQ(kernel_.shownMessages.back().text, u"No more Telnet sessions available.");
  // Closing without a disconnect is enough to free the channels, and the session refused above can
  // then connect with the same handle.
  for (void* handle : handles) CmClose(handle);
  EXPECT_EQ(CmConnect(handle_, 0, 0, 0), TE_OK);
}

TEST_F(SessionTest, CloseReleasesAChannelWithUnreadInput) {
  Connect();
  Transport().chunks.push_back("never read");
  // The number is kept because the channel is looked at again after the close, when the session
  // can no longer be asked for it.
  const uint8_t channel = ChannelNumber();
  EXPECT_NE(Channel(channel).flags, 0);
  // A disconnect waits for the input to be read.
  EXPECT_EQ(CmDisconnect(handle_), TE_OK);
  EXPECT_TRUE(Session().DisconnectPending());
  EXPECT_EQ(CmClose(handle_), TE_OK);
  EXPECT_EQ(Channel(channel).flags, 0);
  EXPECT_TRUE(Transport().closed);
  // The handle is closed already and must not be used again through the fixture.
  handle_ = nullptr;
}

TEST_F(SessionTest, ModuleMessages) {
  CertListRecord list{};
  EXPECT_EQ(CmMessage(handle_, kCmMsgCertStores, 0, reinterpret_cast<LPARAM>(&list)), TE_OK);
  // The record started zeroed, so -1 shows that the message was handled and wrote its result.
  EXPECT_EQ(list.result, -1);
  uint8_t changed = 0;
  EXPECT_EQ(CmMessage(handle_, kCmMsgSetChanged, 1, 0), TE_OK);
  EXPECT_EQ(CmChanged(handle_, &changed), TE_OK);
  EXPECT_EQ(changed, 1);
  uint8_t state = 0;
  EXPECT_EQ(CmMessage(handle_, kCmMsgGetState, 0, reinterpret_cast<LPARAM>(&state)), TE_OK);
  EXPECT_EQ(state, Communication::kStateIdle);
  SizeQueryRecord size{1000, 7, 2000};
  EXPECT_EQ(CmMessage(handle_, kCmMsgSizeQuery, 0, reinterpret_cast<LPARAM>(&size)), TE_OK);
  EXPECT_EQ(size.status, 10u);
  // The record is filled anew because the first query wrote to it. With 1000 against 2000 the
  // status was 10; with 3000 against 2000 it is 0 and a size is offered.
  size = {3000, 7, 2000};
  EXPECT_EQ(CmMessage(handle_, kCmMsgSizeQuery, 0, reinterpret_cast<LPARAM>(&size)), TE_OK);
  EXPECT_EQ(size.status, 0u);
  EXPECT_EQ(size.offered, 3528u);
  // The session's own messages need a channel.
  EXPECT_EQ(CmMessage(handle_, kCmMsgLocalEcho, 0, 0), TE_UNKNOWN_MSG);
  const char16_t* name = nullptr;
  // The module's name belongs to no session, so this message is answered with a null handle.
  EXPECT_EQ(CmMessage(nullptr, kCmMsgModuleName, 0, reinterpret_cast<LPARAM>(&name)), TE_OK);
  EXPECT_EQ(std::u16string(name), u"TELNET");
}

TEST_F(SessionTest, TheEmulationNamesTheTerminalAndItsSize) {
  // The kernel's answers are set before the connect, which is when the session takes them over.
  kernel_.terminalTypes[0] = u"vt420";
  kernel_.terminalTypes[1] = u"DEC-VT420";
  kernel_.rows = 30;
  kernel_.columns = 100;
  Connect();
  EXPECT_EQ(Properties().emulationTermTypes[0], u"vt420");
  EXPECT_EQ(Properties().emulationTermTypes[1], u"DEC-VT420");
  // The first of the emulation's names becomes the first one in effect for the host.
  EXPECT_EQ(Properties().effectiveTermTypes[0], u"vt420");
  // The size ends up in the channel, not only in the settings.
  EXPECT_EQ(TheChannel().rows, 30);
  EXPECT_EQ(TheChannel().columns, 100);
}

}  // namespace
}  // namespace ql::telnet::test
