// The ssh module and the termvt emulation in a session of the real kernel,
// driven through the kernel's exports as a host program drives it: a
// configuration naming "ssh.dll" and "termvt.dll" connects to a real sshd,
// the host answers the host-key question, typed text reaches the shell and
// the shell's answer the screen.
#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "api/events.h"
#include "api/records.h"
#include "commsbase/commscodes.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "kernelhosttest.h"
#include "testing/closedport.h"
#include "testing/heldtimers.h"
#include "testing/sshdserver.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::ssh::test {

namespace {

using kernel::test::PumpUntil;

class SshKernelTest : public kernel::test::KernelHostTest {
 protected:
  void SetUp() override {
    KernelHostTest::SetUp();
    if (HasFatalFailure()) return;
    server_ = std::make_unique<ql::testing::SshdServer>();
    ASSERT_TRUE(server_->Started());
    if (!server_->HasPassword()) GTEST_SKIP() << "password logons need an account of the test's own (root)";
  }
  void TearDown() override {
    KernelHostTest::TearDown();
    server_.reset();
  }

  template <typename Export>
  Export Bind(const char* name) const {
    return reinterpret_cast<Export>(dlsym(api.Library(), name));
  }

  // The screen's rows, each without trailing blanks, joined by line feeds.
  std::u16string Screen(uint64_t session) const {
    const auto read = Bind<decltype(&DispReadDataW)>("DispReadDataW");
    std::u16string screen;
    for (int32_t row = 0; row < 24; ++row) {
      char16_t text[80] = {};
      uint64_t count = 0;
      if (read(session, row, 0, text, nullptr, 80, &count) != TE_OK) break;
      std::u16string line(text, std::min<uint64_t>(count, 80));
      line.erase(line.find_last_not_of(u' ') + 1);
      screen += line + u"\n";
    }
    return screen;
  }

  // Answers every question of the session with Yes, and counts them.
  static int32_t AnswerYes(uint64_t, uint32_t, uint64_t userData, uint64_t, uint64_t lParam) {
    ++*reinterpret_cast<int*>(userData);
    reinterpret_cast<QueryUserRecord*>(lParam)->response = kAnswerYes;
    return 0;
  }
  static int32_t AnswerNo(uint64_t, uint32_t, uint64_t, uint64_t, uint64_t lParam) {
    reinterpret_cast<QueryUserRecord*>(lParam)->response = kAnswerNo;
    return 0;
  }
  // Keeps the text of every NEV_MESSAGE report.
  static int32_t KeepMessage(uint64_t, uint32_t, uint64_t userData, uint64_t, uint64_t lParam) {
    const auto* info = reinterpret_cast<const MessageEventInfo*>(lParam);
    reinterpret_cast<std::vector<std::u16string>*>(userData)->push_back(info->stringParam ? info->stringParam : u"");
    return 0;
  }

  // Writes the configuration "sshvt" with ssh.dll and termvt.dll, logging on
  // to the server on port (the server's when 0) with its account and
  // password, unless "Key=value" lines of the section "SSH" say otherwise
  // (the first line of a key counts).
  void WriteConfig(const std::string& settings, uint16_t port = 0) const {
    Home().WriteFile(".config/Corvane/Quillon4/sshvt.qlc",
                     "[Session]\r\nCommunications=ssh.dll\r\nEmulation=termvt.dll\r\nFileTransfer=\r\n"
                     "[SSH]\r\n" +
                         settings + "Host=127.0.0.1\r\nPort=" + std::to_string(port ? port : server_->Port()) +
                         "\r\nUsername=" + server_->UserName() + "\r\nPassword=" + server_->Password() + "\r\n");
  }
  // A session started from the configuration "sshvt", every question put
  // to the user answered Yes and counted in `questions`.
  uint64_t StartFromConfig(int& questions) {
    EXPECT_EQ(Initialise(), TE_OK);
    const uint64_t session = CreateSession();
    uint32_t registration = 0;
    EXPECT_EQ(api.RegisterEvent(session, NEV_QUERYUSER, reinterpret_cast<uint64_t>(&questions), AnswerYes,
                                &registration),
              TE_OK);
    EXPECT_EQ(api.SessionStartW(session, u"sshvt"), TE_OK);
    return session;
  }
  // Lines typed before the shell prompts may be lost to its start-up. (The
  // screen's rows come without their trailing blanks.)
  bool ShellPrompts(uint64_t session) {
    return PumpUntil([&] { return (u"\n" + Screen(session)).find(u"\n$\n") != std::u16string::npos; });
  }
  // A file of the SSH keys directory, where a session's key files are.
  std::string KeysFile(const std::string& name) const { return ".config/Corvane/Quillon4/sshkeys/" + name; }

  std::unique_ptr<ql::testing::SshdServer> server_;
};

TEST_F(SshKernelTest, SessionConnectsTypesAndShowsTheShellsAnswer) {
  Home().WriteFile(".config/Corvane/Quillon4/sshvt.qlc",
                   "[Session]\r\nCommunications=ssh.dll\r\nEmulation=termvt.dll\r\nFileTransfer=\r\n");
  int questions = 0;
  const uint64_t session = StartFromConfig(questions);
  const std::u16string user = ql::Utf8ToUtf16(server_->UserName());
  const std::u16string password = ql::Utf8ToUtf16(server_->Password());
  const int32_t port = server_->Port();
  ASSERT_EQ(api.PropSetValueW(session, u"comms.Host", kPropWideText, u"127.0.0.1"), TE_OK);
  ASSERT_EQ(api.PropSetValueW(session, u"comms.Port", kPropInteger, &port), TE_OK);
  ASSERT_EQ(api.PropSetValueW(session, u"comms.Username", kPropWideText, user.c_str()), TE_OK);
  ASSERT_EQ(api.PropSetValueW(session, u"comms.Password", kPropWideText, password.c_str()), TE_OK);

  const auto connect = Bind<decltype(&CommConnect)>("CommConnect");
  const auto state = Bind<decltype(&CommGetConnectState)>("CommGetConnectState");
  const auto type = Bind<decltype(&KbdTextW)>("KbdTextW");
  const auto disconnect = Bind<decltype(&CommDisconnect)>("CommDisconnect");
  ASSERT_EQ(connect(session), TE_OK);
  int32_t connected = 0;
  ASSERT_TRUE(PumpUntil([&] { return state(session, &connected) == TE_OK && connected == 1; }));
  EXPECT_EQ(questions, 1) << "the new host was put to the user";
  ASSERT_TRUE(ShellPrompts(session)) << ql::Utf16ToUtf8(Screen(session));

  const std::u16string line = u"echo Q$((6*7))Z; echo T$TERM\r";
  ASSERT_EQ(type(session, line.c_str(), line.size()), TE_OK);
  // The shell writes each answer on its own, and its next prompt after both.
  ASSERT_TRUE(PumpUntil([&] {
    const std::u16string screen = Screen(session);
    const size_t answer = screen.find(u"\nQ42Z\n");
    return answer != std::u16string::npos && screen.find(u"\n$\n", answer) != std::u16string::npos;
  })) << ql::Utf16ToUtf8(Screen(session));
  EXPECT_NE(Screen(session).find(u"\nTvt420\n"), std::u16string::npos) << ql::Utf16ToUtf8(Screen(session));

  EXPECT_EQ(disconnect(session), TE_OK);
  EXPECT_TRUE(PumpUntil([&] { return state(session, &connected) == TE_OK && connected == 0; }));
}

// The path a user takes: a configuration with AutoConnect on (the default)
// connects when the session starts, without CommConnect.
TEST_F(SshKernelTest, SessionStartedFromAFileConnectsByItself) {
  WriteConfig("");
  int questions = 0;
  const uint64_t session = StartFromConfig(questions);
  const auto state = Bind<decltype(&CommGetConnectState)>("CommGetConnectState");
  int32_t connected = 0;
  EXPECT_TRUE(PumpUntil([&] { return state(session, &connected) == TE_OK && connected == 1; }));
  EXPECT_TRUE(ShellPrompts(session)) << ql::Utf16ToUtf8(Screen(session));
}

// A known-hosts file that holds the server's key in OpenSSH's own form, as
// ssh-keyscan writes it, plain or hashed: the key is known, nothing is asked
// and the file stays as it was.
class SshOpenSshKnownHostsTest : public SshKernelTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SshOpenSshKnownHostsTest, AKeyKnownInOpenSshsFormIsTrustedSilently) {
  const bool hashed = GetParam();
  const std::string file = Home().Path(".config/Corvane/Quillon4/known_hosts2");
  WriteConfig("");
  const std::string scan = "ssh-keyscan -p " + std::to_string(server_->Port()) + (hashed ? " -H" : "") +
                           " 127.0.0.1 > '" + file + "' 2>/dev/null";
  ASSERT_EQ(std::system(scan.c_str()), 0);
  const std::string known = ql::testing::TempHome::ReadFile(file);
  ASSERT_NE(known.find(hashed ? "|1|" : "[127.0.0.1]:"), std::string::npos) << known;
  int questions = 0;
  const uint64_t session = StartFromConfig(questions);
  const auto state = Bind<decltype(&CommGetConnectState)>("CommGetConnectState");
  int32_t connected = 0;
  EXPECT_TRUE(PumpUntil([&] { return state(session, &connected) == TE_OK && connected == 1; }))
      << ql::Utf16ToUtf8(Screen(session));
  EXPECT_EQ(questions, 0);
  EXPECT_EQ(ql::testing::TempHome::ReadFile(file), known);
}

INSTANTIATE_TEST_SUITE_P(Forms, SshOpenSshKnownHostsTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Hashed" : "Plain"; });

// With every window timer held, the session still logs on, the shell's
// prompt reaches the screen, the shell echoes what KbdTextW types and
// answers it: readable connections and typed keys wake the poll. Once
// idle, the session leaves the thread's queue quiet.
TEST_F(SshKernelTest, HostDataAndTheEchoOfTypedKeysArriveWithTimersHeld) {
  WriteConfig("");
  std::optional<ql::testing::HeldTimers> held(std::in_place);
  int questions = 0;
  const uint64_t session = StartFromConfig(questions);
  ASSERT_TRUE(ShellPrompts(session)) << ql::Utf16ToUtf8(Screen(session));
  const auto type = Bind<decltype(&KbdTextW)>("KbdTextW");
  const std::u16string typed = u"echo W$((6*7))";
  ASSERT_EQ(type(session, typed.c_str(), typed.size()), TE_OK);
  EXPECT_TRUE(PumpUntil([&] { return Screen(session).find(typed) != std::u16string::npos; }))
      << ql::Utf16ToUtf8(Screen(session));
  ASSERT_EQ(type(session, u"X\r", 2), TE_OK);
  EXPECT_TRUE(PumpUntil([&] { return Screen(session).find(u"\nW42X\n") != std::u16string::npos; }))
      << ql::Utf16ToUtf8(Screen(session));
  EXPECT_TRUE(kernel::test::PumpUntilQuiet()) << "the idle session keeps the queue busy";
  // Shutting the session down runs on the timer again.
  held.reset();
}

// The server learns the terminal's size when the shell starts, and again
// whenever the host program changes it.
TEST_F(SshKernelTest, TheServerSeesTheDisplaySizeAndItsChanges) {
  WriteConfig("");
  int questions = 0;
  const uint64_t session = StartFromConfig(questions);
  ASSERT_TRUE(ShellPrompts(session)) << ql::Utf16ToUtf8(Screen(session));
  const auto type = Bind<decltype(&KbdTextW)>("KbdTextW");
  const std::u16string ask = u"echo S$(stty size)E\r";
  ASSERT_EQ(type(session, ask.c_str(), ask.size()), TE_OK);
  EXPECT_TRUE(PumpUntil([&] { return Screen(session).find(u"\nS24 80E\n") != std::u16string::npos; }))
      << ql::Utf16ToUtf8(Screen(session));
  const int32_t columns = 132;
  ASSERT_EQ(api.PropSetValueW(session, u"emulation.num_cols", kPropInteger, &columns), TE_OK);
  ASSERT_EQ(type(session, ask.c_str(), ask.size()), TE_OK);
  EXPECT_TRUE(PumpUntil([&] { return Screen(session).find(u"S24 132E\n") != std::u16string::npos; }))
      << ql::Utf16ToUtf8(Screen(session));
}

// A host program that returns from main with its SSH session connected ends
// as cleanly as one that shuts down.
TEST_F(SshKernelTest, HostProgramReturningFromMainWithAConnectionEndsCleanly) {
  WriteConfig("");
  Home().WriteFile("quillon.ini", "");
  ExpectCleanExitWithoutShutdown(QL_HOST_EXIT_PEER, "sshvt", "$");
}

// A logon that fails says why, on the screen and to the host program's
// message event, in words that name the cause.
struct FailedLogon {
  const char* name;
  // Lines of the section "SSH" after the account's.
  std::string settings;
  // What the SSH keys directory holds: "" nothing, "refused" a key the
  // server does not accept, "garbage" a file that is no key.
  std::string keyFile;
  // The host-key question is answered No.
  bool refuseHostKey;
  // No server listens on the port.
  bool noServer;
  // Texts that name the cause: on the screen and in the message.
  std::vector<std::u16string> cause;
  // Further texts of the message (the screen may cut them off at the end of
  // its row).
  std::vector<std::u16string> details;
};

void PrintTo(const FailedLogon& failure, std::ostream* out) { *out << failure.name; }

class SshFailedLogonTest : public SshKernelTest, public ::testing::WithParamInterface<FailedLogon> {};

TEST_P(SshFailedLogonTest, SaysWhy) {
  const FailedLogon& failure = GetParam();
  if (failure.keyFile == "refused") {
    const std::string key = server_->MakeClientKey("", false);
    ASSERT_FALSE(key.empty());
    std::filesystem::create_directories(Home().Path(KeysFile("")));
    std::filesystem::copy_file(key, Home().Path(KeysFile("the_key")));
  } else if (failure.keyFile == "garbage") {
    Home().WriteFile(KeysFile("the_key"), "this is no key\n");
  }
  const ql::testing::ClosedPort refusing;
  ASSERT_NE(refusing.Port(), 0);
  WriteConfig(failure.settings, failure.noServer ? refusing.Port() : 0);
  ASSERT_EQ(Initialise(), TE_OK);
  const uint64_t session = CreateSession();
  std::vector<std::u16string> messages;
  uint32_t registration = 0;
  ASSERT_EQ(api.RegisterEvent(session, NEV_MESSAGE, reinterpret_cast<uint64_t>(&messages), KeepMessage, &registration),
            TE_OK);
  int questions = 0;
  ASSERT_EQ(api.RegisterEvent(session, NEV_QUERYUSER, reinterpret_cast<uint64_t>(&questions),
                              failure.refuseHostKey ? AnswerNo : AnswerYes, &registration),
            TE_OK);
  ASSERT_EQ(api.SessionStartW(session, u"sshvt"), TE_OK);

  const auto holdsAll = [](const std::u16string& text, const std::vector<std::u16string>& parts) {
    for (const std::u16string& part : parts)
      if (text.find(part) == std::u16string::npos) return false;
    return true;
  };
  EXPECT_TRUE(PumpUntil([&] {
    for (const std::u16string& message : messages)
      if (holdsAll(message, failure.cause) && holdsAll(message, failure.details)) return true;
    return false;
  })) << (messages.empty() ? "no message" : ql::Utf16ToUtf8(messages.back()));
  EXPECT_TRUE(PumpUntil([&] { return holdsAll(Screen(session), failure.cause); })) << ql::Utf16ToUtf8(Screen(session));
  const auto state = Bind<decltype(&CommGetConnectState)>("CommGetConnectState");
  int32_t connected = -1;
  EXPECT_TRUE(state(session, &connected) == TE_OK && connected == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, SshFailedLogonTest,
    ::testing::Values(
        FailedLogon{"WrongPassword", "Password=not the password\r\n", "", false, false,
                    {u"SSH logon", u"authentication refused"}, {u"user '"}},
        FailedLogon{"KeyFileMissing", "AuthKeyFile=absent_key\r\n", "", false, false,
                    {u"SSH logon", u"key file not found"}, {u"sshkeys/absent_key"}},
        FailedLogon{"KeyFileNoKey", "AuthKeyFile=the_key\r\n", "garbage", false, false,
                    {u"SSH logon", u"key file not usable"}, {u"not a private key", u"sshkeys/the_key"}},
        FailedLogon{"KeyRefusedByTheServer", "Password=\r\nPasswordReqd=0\r\nAuthKeyFile=the_key\r\n", "refused",
                    false, false, {u"SSH logon", u"authentication refused"}, {}},
        FailedLogon{"HostKeyRefused", "", "", true, false, {u"SSH logon", u"host key refused"}, {}},
        FailedLogon{"NoServer", "", "", false, true, {u"SSH logon to 127.0.0.1", u"] Connection refused"},
                    {u"refused"}}),
    [](const ::testing::TestParamInfo<FailedLogon>& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace ql::ssh::test
