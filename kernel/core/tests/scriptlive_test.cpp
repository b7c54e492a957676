// Scripts in a live session, as a host program runs them: qln4core.so with
// telnet.dll and termvt.dll against a real telnetd on 127.0.0.1, and the
// test script engine beside them as "qln4basic". The kernel binds the
// engine at SessionCreate; a script started with RunScriptM types a line
// that the host answers, while the macro recorder records the session.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "api/exports.h"
#include "framework/kernelerrors.h"
#include "kernelhost.h"
#include "terminalhosttest.h"
#include "testing/contains.h"

namespace ql::kernel::test {
namespace {

class LiveScripts : public ql::testing::TelnetTerminalTest {
 protected:
  LiveScripts() : TelnetTerminalTest({"termvt.dll", "DEC VT series", "vt420"}) {}
  // The kernel and the modules of the bin directory, with the test engine.
  std::string KernelDir() const override { return QL_SCRIPT_KERNEL_DIR; }

  template <typename Export>
  Export Bind(const char* name) const {
    return reinterpret_cast<Export>(dlsym(api.Library(), name));
  }
};

TEST_F(LiveScripts, AScriptTypesALineTheHostAnswersWhileTheRecorderRecords) {
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
  const auto runScriptM = Bind<decltype(&::RunScriptM)>("RunScriptM");
  const auto getActiveScriptCount = Bind<decltype(&::GetActiveScriptCount)>("GetActiveScriptCount");
  const auto startRecording = Bind<decltype(&::StartMacroRecording)>("StartMacroRecording");
  const auto stopRecording = Bind<decltype(&::StopMacroRecording)>("StopMacroRecording");
  const auto saveRecording = Bind<decltype(&::SaveMacroRecordingM)>("SaveMacroRecordingM");
  ASSERT_NE(saveRecording, nullptr);
  ASSERT_EQ(startRecording(session_), TE_OK);
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"READY")) << Screen();

  uint64_t script = 0;
  ASSERT_EQ(runScriptM(session_, "slices 2\ntype typed text\\r\nslices 2", "live", nullptr, &script), TE_OK);
  ASSERT_NE(script, 0u);
  ASSERT_TRUE(ScreenShows(u"GOT=typed text")) << Screen();
  uint64_t count = 1;
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return getActiveScriptCount(session_, &count) == TE_OK && count == 0; }))
      << "the script ends after its last slice";

  ASSERT_EQ(stopRecording(session_), TE_OK);
  const std::string file = Home().Path("live.cvl");
  ASSERT_EQ(saveRecording(session_, file.c_str()), TE_OK);
  const std::string recorded = ql::testing::TempHome::ReadFile(file);
  EXPECT_TRUE(ql::testing::Contains(recorded, "Sub Main\n    Connect\n")) << recorded;
  EXPECT_TRUE(ql::testing::Contains(recorded, "End Sub\n")) << recorded;
  Type(u"\r");
  ASSERT_TRUE(ScreenShows(u"END")) << Screen();
  EXPECT_EQ(ShutDown(session_), TE_OK);
}

}  // namespace
}  // namespace ql::kernel::test
