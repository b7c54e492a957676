// The macro recorder through the kernel's exports on a live session: what
// the session did while it recorded (its connection, its keyboard becoming
// ready; host text is waited for only before keys typed in the terminal
// window, which a host program has not), saved as a script in the engine's
// own commands (".cvl" and any other name) and as calls on the automation
// object (".bas"), against golden files.
#include <string>

#include "api/displaymessages.h"
#include "api/exports.h"
#include "datapathtest.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "kernelhost.h"

namespace ql::kernel::test {
namespace {

std::string Golden(const std::string& name) {
  return ql::testing::TempHome::ReadFile(std::string(QL_MACROS_GOLDEN_DIR) + "/" + name);
}

class HostRecording : public DataPathTest {
 protected:
  void BindRecorder() {
    start = Bind<decltype(start)>("StartMacroRecording");
    stop = Bind<decltype(stop)>("StopMacroRecording");
    saveM = Bind<decltype(saveM)>("SaveMacroRecordingM");
    saveW = Bind<decltype(saveW)>("SaveMacroRecordingW");
    ASSERT_NE(saveW, nullptr);
  }
  // The keyboard of the emulation locks and becomes ready again, as an
  // emulation reports it to the display.
  void KeyboardLocksAndFrees() {
    ASSERT_EQ(api.CustomMessage(session, kDispMsgKeyboardState, 0, 0x00000001), TE_OK);
    ASSERT_EQ(api.CustomMessage(session, kDispMsgKeyboardState, 0, 0x00010000), TE_OK);
  }

  decltype(&::StartMacroRecording) start = nullptr;
  decltype(&::StopMacroRecording) stop = nullptr;
  decltype(&::SaveMacroRecordingM) saveM = nullptr;
  decltype(&::SaveMacroRecordingW) saveW = nullptr;
};

TEST_F(HostRecording, ASessionsConnectionHostTextAndKeyboardAreSavedAsAScript) {
  ASSERT_NO_FATAL_FAILURE(StartSession("AllowDisconnect=1\r\n"));
  ASSERT_NO_FATAL_FAILURE(BindRecorder());
  ASSERT_EQ(start(session), TE_OK);
  ASSERT_NO_FATAL_FAILURE(Connect());
  ASSERT_TRUE(host.Send("\r\nlogin: "));
  ASSERT_TRUE(PumpUntil([&] { return Row(1) == u"login:"; }));
  ASSERT_NO_FATAL_FAILURE(KeyboardLocksAndFrees());
  ASSERT_TRUE(host.Send("\r\n\"ready\" $ "));
  ASSERT_TRUE(PumpUntil([&] { return Row(2) == u"\"ready\" $"; }));
  ASSERT_NO_FATAL_FAILURE(KeyboardLocksAndFrees());
  ASSERT_EQ(commDisconnect(session), TE_OK);
  ASSERT_TRUE(PumpUntil([&] { return ConnectState() == 0; }));
  ASSERT_EQ(stop(session), TE_OK);
  ASSERT_EQ(commConnect(session), TE_OK) << "after the stop: not recorded";

  const std::string cvl = Home().Path("session.cvl");
  const std::string bas = Home().Path("session.bas");
  ASSERT_EQ(saveM(session, cvl.c_str()), TE_OK);
  ASSERT_EQ(saveW(session, Home().WidePath("session.bas").c_str()), TE_OK);
  ASSERT_EQ(saveW(session, Home().WidePath("session").c_str()), TE_OK);
  EXPECT_EQ(ql::testing::TempHome::ReadFile(cvl), Golden("hostsession.cvl"));
  EXPECT_EQ(ql::testing::TempHome::ReadFile(bas), Golden("hostsession.bas"));
  EXPECT_EQ(ql::testing::TempHome::ReadFile(Home().Path("session")), Golden("hostsession.cvl"));
  EXPECT_EQ(start(session + 1), TE_INVALID_HANDLE);
}

}  // namespace
}  // namespace ql::kernel::test
