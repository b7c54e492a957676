// The 5250 sign-on with an encrypted password, telnet.so against a
// scripted host on 127.0.0.1: with a substitution module beside the telnet
// module (a directory of its own holding copies of telnet.so and sectcp.so
// and the test pwsub.so), and without one (the build's bin directory).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "api/records.h"
#include "api/telnetcodes.h"
#include "framework/tracefile.h"
#include "framework/kernelerrors.h"
#include "telnetbytes.h"
#include "telnetlibrary.h"
#include "testing/scriptedhost.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::telnet::test {
namespace {

using ::telnettest::Bytes;
using ::telnettest::TelnetLibrary;
using ql::testing::HostStep;

// The seed "s", 1, 255, "eed!?" as it goes both ways: 1 after ESC, 255
// doubled.
const std::string kSeedOnTheWire = Bytes({'s', kEnvironEsc, 1, 0xFF, 0xFF, 'e', 'e', 'd', '!', '?'});

std::string UserVar(const std::string& name, const std::string& value) {
  return Bytes({kEnvironUserVar}) + name + Bytes({kEnvironValue}) + value;
}

class PasswordSubstitution : public ql::testing::TempHomeTest {
 protected:
  // Signs on to a host that challenges with the seed; true when the host
  // got `reply` (the items between IS and the device name).
  void SignOn(const std::string& directory, const std::string& reply) {
    telnet_.emplace(directory);
    ASSERT_TRUE(telnet_->Loaded());
    telnet_->kernel.terminalTypes[0] = u"IBM-3179-2";
    telnet_->kernel.emulationKind = 3;
    telnet_->kernel.answers = {kAnswerYes};
    ql::testing::ScriptedHost host({
        HostStep::Send(Bytes({IAC, DO, kOptNewEnviron})),
        HostStep::Expect(Bytes({IAC, WILL, kOptNewEnviron})),
        HostStep::Send(Bytes({IAC, SB, kOptNewEnviron, kEnvironSend, kEnvironUserVar}) + "IBMRSEED" +
                       kSeedOnTheWire + Bytes({kEnvironUserVar}) + "IBMSUBSPW" + Bytes({IAC, SE})),
        HostStep::Expect(Bytes({IAC, SB, kOptNewEnviron, kEnvironIs}) + reply + UserVar("DEVNAME", "QPAD01") +
                         Bytes({IAC, SE})),
        HostStep::Close(),
    });
    ASSERT_TRUE(host.Started());
    Home().WriteFile("session.qlc", "[Telnet]\r\nHost=127.0.0.1\r\nPortNo=" + std::to_string(host.Port()) +
                                        "\r\nLUname=QPAD01\r\nUser=QUSER\r\nPassword=secret\r\nEncryptionReqd=1\r\n"
                                        "DoDebug=1\r\nVerbose=9\r\nDebugFile=pwsub.log\r\n");
    ASSERT_EQ(telnet_->Connect(Home().WidePath("session.qlc")), TE_OK);
    telnet_->ReadUntilIdle();
    EXPECT_TRUE(host.WaitDone()) << host.Transcript();
  }
  std::string Log() const {
    return ql::testing::TempHome::ReadFile(ql::Utf16ToUtf8(DefaultLogDirectory()) + "/pwsub.log");
  }

  std::optional<TelnetLibrary> telnet_;
};

// The module gets the seed whole (the test module answers with it); the
// reply carries its outputs, escaped.
// The password is in no trace, even at the highest level.
TEST_F(PasswordSubstitution, TheModuleBesideTheTelnetModuleAnswersTheChallenge) {
  SignOn(QL_PWSUB_DIR, UserVar("IBMRSEED", kSeedOnTheWire) + UserVar("IBMSUBSPW", "tfdsfuQ"));
  telnet_.reset();
  const std::string log = Log();
  EXPECT_NE(log.find("NEW-ENVIRON sub SEND"), std::string::npos) << log;
  EXPECT_EQ(log.find("secret"), std::string::npos);
  EXPECT_EQ(log.find("tfdsfuQ"), std::string::npos);
}

TEST_F(PasswordSubstitution, WithoutTheModuleTheReplyFailsClosed) {
  SignOn("", UserVar("IBMRSEED", "") + UserVar("IBMSUBSPW", ""));
  ASSERT_FALSE(telnet_->kernel.shownMessages.empty());
  EXPECT_EQ(telnet_->kernel.shownMessages.back().text, u"Password substitution module pwsub.dll not found");
  telnet_.reset();
  const std::string log = Log();
  EXPECT_NE(log.find("Password substitution module pwsub.dll not found"), std::string::npos) << log;
  EXPECT_EQ(log.find("secret"), std::string::npos);
}

}  // namespace
}  // namespace ql::telnet::test
