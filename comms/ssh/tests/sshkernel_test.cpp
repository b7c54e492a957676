// The ssh module and the termvt emulation in a session of the real kernel,
// driven through the kernel's exports as a host program drives it: a
// configuration naming "ssh.dll" and "termvt.dll" connects to a real sshd,
// the host answers the host-key question, typed text reaches the shell and
// the shell's answer the screen.
#include <dlfcn.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "api/events.h"
#include "api/records.h"
#include "commsbase/commscodes.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "framework/text/utf16.h"
#include "kernelhosttest.h"
#include "testing/sshdserver.h"

namespace {

using kerneltest::PumpUntil;

class SshKernelTest : public kerneltest::KernelHostTest {
 protected:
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
};

TEST_F(SshKernelTest, SessionConnectsTypesAndShowsTheShellsAnswer) {
  ql::testing::SshdServer server;
  ASSERT_TRUE(server.Started());
  if (!server.HasPassword()) GTEST_SKIP() << "password logons need an account of the test's own (root)";
  Home().WriteFile(".config/Corvane/Quillon4/sshvt.qlc",
                   "[Session]\r\nCommunications=ssh.dll\r\nEmulation=termvt.dll\r\nFileTransfer=\r\n");
  ASSERT_EQ(Initialise(), TE_OK);
  const uint64_t session = CreateSession();
  int questions = 0;
  uint32_t registration = 0;
  ASSERT_EQ(api.RegisterEvent(session, NEV_QUERYUSER, reinterpret_cast<uint64_t>(&questions), AnswerYes,
                              &registration),
            TE_OK);
  ASSERT_EQ(api.SessionStartW(session, u"sshvt"), TE_OK);
  const std::u16string user = ql::Utf8ToUtf16(server.UserName());
  const std::u16string password = ql::Utf8ToUtf16(server.Password());
  const int32_t port = server.Port();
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
  // Lines typed before the shell prompts may be lost to its start-up. (The
  // screen's rows come without their trailing blanks.)
  ASSERT_TRUE(PumpUntil([&] { return (u"\n" + Screen(session)).find(u"\n$\n") != std::u16string::npos; }))
      << ql::Utf16ToUtf8(Screen(session));

  const std::u16string line = u"echo Q$((6*7))Z; echo T$TERM\r";
  ASSERT_EQ(type(session, line.c_str(), line.size()), TE_OK);
  ASSERT_TRUE(PumpUntil([&] { return Screen(session).find(u"\nQ42Z\n") != std::u16string::npos; }))
      << ql::Utf16ToUtf8(Screen(session));
  EXPECT_NE(Screen(session).find(u"\nTvt420\n"), std::u16string::npos) << ql::Utf16ToUtf8(Screen(session));

  EXPECT_EQ(disconnect(session), TE_OK);
  EXPECT_TRUE(PumpUntil([&] { return state(session, &connected) == TE_OK && connected == 0; }));
}

}  // namespace
