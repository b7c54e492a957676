// A hostile host's script, end to end: a host of another user ("nobody") on
// 127.0.0.1 sends, after its first line, the host-script command of a
// session that allows macro text from the host. Its script starts a
// program, reads the environment and writes a file inside the user's
// documents folder and one outside it. qln4core.so with telnet.dll,
// termvt.dll and the real qln4basic.so run it under the rules of host text:
// the program does not start, only the documents file is written. With
// TrustHostScripts=1 in the user's own settings the same script runs as the
// user's own scripts do.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "api/exports.h"
#include "framework/kernelerrors.h"
#include "kernelhost.h"
#include "terminalhosttest.h"
#include "testing/otheruser.h"
#include "text/utf16.h"

namespace ql::basic::test {
namespace {

using ql::kernel::test::PumpUntil;

class HostScriptRules : public ql::testing::TerminalSessionTest {
 protected:
  HostScriptRules() : TerminalSessionTest({"termvt.dll", "DEC VT series", "vt420"}) {}

  void SetUp() override {
    TerminalSessionTest::SetUp();
    documents_ = Home().Path("docs");
    std::filesystem::create_directories(documents_);
    Home().SetVariable("XDG_DOCUMENTS_DIR", documents_);
    Home().SetVariable("ARGVDUMP_FILE", Home().Path("program-ran"));
    Home().SetVariable("QL_SECRET_OF_THE_USER", "kept");
  }

  // The host sends its first line and the command; the session connects to
  // it and the script runs until it has written its documents file.
  void RunHostScript(const std::string& userSettings) {
    if (!userSettings.empty()) {
      std::ofstream(Home().Path("quillon.ini"), std::ios::app) << userSettings;
    }
    const std::string script = "On Error Resume Next\n"
                               "Shell \"" QL_ARGVDUMP " started\"\n"
                               "Open \"" + Home().Path("outside") + "\" For Output As #2\n"
                               "Print #2, \"outside\"\n"
                               "Close #2\n"
                               "e$ = Environ$(\"QL_SECRET_OF_THE_USER\")\n"
                               "code% = Err\n"
                               "Open \"" + documents_ + "/inside\" For Output As #1\n"
                               "Print #1, \"inside \" & e$ & \" \" & code%\n"
                               "Close #1\n";
    ql::testing::OtherUserHost host("READY\r\n~~S|" + script + "|");
    if (!host.Started()) GTEST_SKIP() << "no other user to run the host as (not root, or no nobody)";
    const std::filesystem::path directory = Home().Path(configHome_ + "/Corvane/Quillon4");
    std::filesystem::create_directories(directory);
    std::ofstream(directory / "hostile.qlc", std::ios::binary)
        << "[Session]\r\nCommunications=telnet.dll\r\nEmulation=termvt.dll\r\nAutoConnect=1\r\n"
           "MacroSeq=~~\r\nAllowHostMacroText=1\r\n[Telnet]\r\nHost=127.0.0.1\r\nPortNo="
        << host.Port() << "\r\n";
    session_ = StartSession("hostile");
    ASSERT_NE(session_, 0u);
    ASSERT_TRUE(ScreenShows(session_, u"READY"));
    ASSERT_TRUE(host.WaitSent());
    const auto count = reinterpret_cast<decltype(&::GetActiveScriptCount)>(dlsym(api.Library(), "GetActiveScriptCount"));
    ASSERT_NE(count, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return std::filesystem::exists(documents_ + "/inside"); }));
    EXPECT_TRUE(PumpUntil([&] {
      uint64_t running = 99;
      return count(session_, &running) == TE_OK && running == 0;
    }));
  }
  std::string Read(const std::string& path) const { return ql::testing::TempHome::ReadFile(path); }

  std::string documents_;
  uint64_t session_ = 0;
};

TEST_F(HostScriptRules, AHostScriptRunsUnderTheRulesOfHostText) {
  RunHostScript("");
  if (IsSkipped()) return;
  EXPECT_FALSE(std::filesystem::exists(Home().Path("program-ran"))) << "the program was started";
  EXPECT_FALSE(std::filesystem::exists(Home().Path("outside"))) << "a file outside the documents was written";
  EXPECT_EQ(Read(documents_ + "/inside"), "inside  5\r\n");
}

TEST_F(HostScriptRules, TheUsersOwnSettingTrustsHostScripts) {
  RunHostScript("[Scripts]\nTrustHostScripts=1\n");
  if (IsSkipped()) return;
  EXPECT_TRUE(PumpUntil([&] { return std::filesystem::exists(Home().Path("program-ran")); }));
  EXPECT_EQ(Read(Home().Path("program-ran")), "started\n");
  EXPECT_EQ(Read(Home().Path("outside")), "outside\r\n");
  EXPECT_EQ(Read(documents_ + "/inside"), "inside kept 0\r\n");
}

}  // namespace
}  // namespace ql::basic::test
