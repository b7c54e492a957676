// The display's debug log in a session of the kernel against a scripted
// TN3270E host on 127.0.0.1: the file in the user's state directory, the
// Enter record of a password field traced without the password, and a log
// file that cannot be opened.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "api/events.h"
#include "api/exports.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "term3270kernel.h"
#include "text/utf16.h"

namespace ql::ibm3270::test {
namespace {

constexpr uint32_t kEnter = 2;

HostStep Expect(uint16_t sequence, const std::string& record) {
  return HostStep::Expect(tn::EndOfRecord(tn::Tn3270eHeader(tn::kDataType3270, sequence) + record));
}

std::string Bytes(std::initializer_list<uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

class DebugLogSession : public Term3270Kernel {
 protected:
  // A protected label, an unprotected non-display field at 84 (data from
  // 85) with the cursor, and a protected stop at 100. The host expects
  // Enter with "SECRET" typed (the cursor after it at 91) and answers DONE.
  static std::vector<HostStep> PasswordScript() {
    const std::string form = tn::Record()
                                 .Command(0xF5)
                                 .Wcc(0xC3)
                                 .Sba(0)
                                 .Sf(0xF0)
                                 .Text("PASSWORD")
                                 .Sba(84)
                                 .Sf(0x4C)
                                 .Sba(100)
                                 .Sf(0xF0)
                                 .Sba(85)
                                 .Ic()
                                 .Bytes();
    std::vector<HostStep> steps = Tn3270eStart();
    steps.push_back(Send(1, form));
    steps.push_back(Expect(0, Bytes({0x7D, 0xC1, 0x5B, 0x11, 0xC1, 0xD5}) + tn::Ebcdic("SECRET")));
    steps.push_back(Send(2, tn::Record().Command(0xF1).Wcc(0x02).Sba(23 * 80).Text("DONE").Bytes()));
    return steps;
  }
  void SetBool(const char16_t* name, bool value) {
    ASSERT_EQ(api.PropSetValueW(session, name, kPropBoolean, &value), TE_OK) << Utf16ToUtf8(name);
  }
  void SetText(const char16_t* name, const std::u16string& value) {
    ASSERT_EQ(api.PropSetValueW(session, name, kPropWideText, value.c_str()), TE_OK) << Utf16ToUtf8(name);
  }
  void TypeAndEnter(const std::u16string& text) {
    const auto type = reinterpret_cast<decltype(&::KbdTextW)>(dlsym(api.Library(), "KbdTextW"));
    const auto press = reinterpret_cast<decltype(&::KbdEmKey)>(dlsym(api.Library(), "KbdEmKey"));
    ASSERT_TRUE(type && press);
    EXPECT_EQ(type(session, text.data(), text.size()), TE_OK);
    ASSERT_TRUE(kernel::test::PumpUntilQuiet());
    press(session, kEnter);
  }
  std::string LogPath() { return Home().Path(".local/state/quillon/term3270.log"); }
};

TEST_F(DebugLogSession, ThePasswordIsSentButLoggedAsStars) {
  ScriptedHost host(PasswordScript());
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(Connect(host.Port()));
  ASSERT_TRUE(WaitForText("PASSWORD")) << host.Transcript() << Screen();
  SetBool(u"emulation.DoDebug", true);
  TypeAndEnter(u"SECRET");
  ASSERT_TRUE(WaitForText("DONE")) << host.Transcript() << Screen();
  EXPECT_TRUE(host.WaitDone()) << host.Transcript();

  ASSERT_TRUE(std::filesystem::exists(LogPath()));
  struct stat st {};
  ASSERT_EQ(stat(LogPath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const std::string log = ql::testing::TempHome::ReadFile(LogPath());
  const size_t send = log.find("\n\n< Send 12 bytes >\n\n7d | ");
  ASSERT_NE(send, std::string::npos) << log;
  std::string stars;
  for (int i = 0; i < 6; ++i) stars += "** | **  *\n";
  EXPECT_NE(log.find("c1 | 41  A\nd5 | " , send), std::string::npos) << log.substr(send);
  EXPECT_NE(log.find(stars, send), std::string::npos) << log.substr(send);
  // The send's 12 lines, before what the host wrote next.
  const std::string trace = log.substr(send, log.find("QLNotify", send) - send);
  for (const char* letter : {"e2 | 53", "c5 | 45", "d9 | 52", "e3 | 54"}) {
    EXPECT_EQ(trace.find(letter), std::string::npos) << letter << "\n" << trace;
  }
  // The host's own records are traced as they came.
  EXPECT_NE(log.find("CM_WRITE f1 | "), std::string::npos) << log;
}

TEST_F(DebugLogSession, AnUnwritableLogAsksTheUserAndTheSessionGoesOn) {
  ScriptedHost host(PasswordScript());
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(Connect(host.Port()));
  kernel::test::EventRecorder questions;
  ASSERT_EQ(questions.Listen(api, session, NEV_QUERYUSER), TE_OK);
  ASSERT_TRUE(WaitForText("PASSWORD")) << host.Transcript() << Screen();
  SetText(u"emulation.fLogFileName", Utf8ToUtf16(Home().Path("no-such-directory/term3270.log")));
  SetBool(u"emulation.DoDebug", true);
  TypeAndEnter(u"SECRET");
  ASSERT_TRUE(WaitForText("DONE")) << host.Transcript() << Screen();
  EXPECT_TRUE(host.WaitDone()) << host.Transcript();
  // One question for every line: the send alone writes more than 12.
  EXPECT_GT(questions.events.size(), 12u);
  EXPECT_FALSE(std::filesystem::exists(Home().Path("no-such-directory")));
  // The session's end asks no more questions.
  SetBool(u"emulation.DoDebug", false);
}

}  // namespace
}  // namespace ql::ibm3270::test
