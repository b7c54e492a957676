// A session's script list with the test script engines (testing/fakemodules)
// loaded as the manager loads them: the engine a file name chooses, the
// flag of a shutdown macro's script, engines that lack an export, and a
// script that shuts its session down from inside the slice the terminal
// window's start of a script runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "api/exports.h"
#include "framework/kernelerrors.h"
#include "manager/kernelstate.h"
#include "platform/loader.h"
#include "session/scriptdll.h"
#include "sessiontest.h"
#include "testing/contains.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::session::test {
namespace {

using ql::testing::Contains;

std::u16string ModuleFile(const char* name) { return ql::Utf8ToUtf16(std::string(QL_MODULE_KERNEL_DIR) + "/" + name); }

// The call log of an engine library the test loaded.
std::string EngineCalls(TScriptDll& engine) {
  const auto calls = reinterpret_cast<const char* (*)()>(GetProcAddress(engine.Module(), "FakeEngineCalls"));
  return calls ? calls() : "(no log)";
}

// A session lent engines of the test's choice: the first of the file
// given, the second the test engine of ".bas" scripts.
class SessionScripts : public SessionTest {
 protected:
  // The load's answer for the first: TE_MODULE_INVALID for an engine that
  // lacks an export, though its library stays loaded.
  void UseEngines(const char* basic, int32_t loaded = TE_OK) {
    ASSERT_EQ(engines[ScriptEngines::kBasic].Load(ModuleFile(basic).c_str(), false), loaded);
    ASSERT_EQ(engines[ScriptEngines::kVba].Load(ModuleFile("qln4vba.so").c_str(), false), TE_OK);
    engines[ScriptEngines::kBasic].Initialise();
    engines[ScriptEngines::kVba].Initialise();
    session->SetScriptEngines(&engines);
    ASSERT_EQ(session->SessionStart(nullptr), TE_OK);
  }
  void TearDown() override {
    SessionTest::TearDown();
    engines[ScriptEngines::kBasic].Unload();
    engines[ScriptEngines::kVba].Unload();
  }

  ScriptEngines engines;
};

TEST_F(SessionScripts, AFileEndingInBasInAnyCaseChoosesTheSecondEngine) {
  const struct {
    const char* file;
    int32_t engine;
  } cases[] = {
      {"report.bas", ScriptEngines::kVba}, {"REPORT.BAS", ScriptEngines::kVba}, {"dir.x/###.Bas", ScriptEngines::kVba},
      {"report.cvl", ScriptEngines::kBasic}, {"report.bas.txt", ScriptEngines::kBasic},
      {"bas", ScriptEngines::kBasic}, {"", ScriptEngines::kBasic}, {nullptr, ScriptEngines::kBasic},
  };
  for (const auto& c : cases)
    EXPECT_EQ(session->GetScriptEngine(c.file).Index(), c.engine) << (c.file ? c.file : "(null)");
}

// A script that used its whole slice asks for another pass of the same
// round; a script that waits does not.
TEST_F(SessionScripts, AScriptWithWorkLeftWantsTheNextPassAtOnce) {
  ASSERT_NO_FATAL_FAILURE(UseEngines("qln4basic.so"));
  uint64_t handle = 0;
  ASSERT_EQ(session->RunScript("busy 2\nslices 2\n", "busy", nullptr, "", &handle, kScriptKindPlain), TE_OK);
  EXPECT_TRUE(session->Poll());
  EXPECT_TRUE(session->Poll());
  EXPECT_FALSE(session->Poll()) << "waiting";
  EXPECT_FALSE(session->Poll()) << "ended";
  EXPECT_EQ(session->Scripts().Count(), 0u);
}

TEST_F(SessionScripts, AShutdownMacrosScriptClearsItsFlagInThePollThatSeesItEnd) {
  ASSERT_NO_FATAL_FAILURE(UseEngines("qln4basic.so"));
  uint64_t handle = 0;
  ASSERT_EQ(session->RunScript("slices 2", "shutdown macro", nullptr, "", &handle, kScriptKindShutdown), TE_OK);
  EXPECT_TRUE(session->Scripts().DisconnectScriptsRun());
  session->Poll();
  EXPECT_TRUE(session->Scripts().DisconnectScriptsRun()) << "one slice of two";
  session->Poll();
  EXPECT_FALSE(session->Scripts().DisconnectScriptsRun());
  EXPECT_EQ(session->Scripts().Count(), 0u) << "removed in the same poll";

  // A cancelled one no longer counts either, though it waits for the poll.
  ASSERT_EQ(session->RunScript("slices 9", "disconnect macro", nullptr, "", &handle, kScriptKindDisconnect), TE_OK);
  EXPECT_TRUE(session->Scripts().DisconnectScriptsRun());
  EXPECT_EQ(session->CancelScript(handle), TE_OK);
  EXPECT_FALSE(session->Scripts().DisconnectScriptsRun());
  EXPECT_EQ(session->Scripts().Count(), 1u);
  EXPECT_TRUE(Traced(u"CancelScript() : returned 0"));
}

// A missing name leaves the later exports bound: an engine without
// seRunScript still answers for its scripts' states, so a script of it is
// accepted, and it counts as finished at its first poll, which cannot run
// a slice of it.
TEST_F(SessionScripts, AnEngineWithoutSeRunScript) {
  ASSERT_NO_FATAL_FAILURE(UseEngines("testengine_norun.so", TE_MODULE_INVALID));
  TScriptDll& engine = engines[ScriptEngines::kBasic];
  EXPECT_EQ(engine.seRunScript, nullptr);
  EXPECT_NE(engine.seScriptSendMessage, nullptr);
  uint64_t handle = 0;
  EXPECT_EQ(session->RunScript("slices 9", "listed", nullptr, "", &handle, kScriptKindPlain), TE_OK);
  EXPECT_NE(handle, 0u);
  EXPECT_EQ(session->Scripts().Count(), 1u);
  session->Poll();
  EXPECT_EQ(session->Scripts().Count(), 0u) << "finished at its first poll";
}

TEST_F(SessionScripts, AnEngineWithoutSeScriptSendMessageRunsNothing) {
  ASSERT_NO_FATAL_FAILURE(UseEngines("testengine_nomessage.so", TE_MODULE_INVALID));
  TScriptDll& engine = engines[ScriptEngines::kBasic];
  EXPECT_EQ(engine.GetScriptState(1), kScriptNoAnswer);
  uint64_t handle = 5;
  EXPECT_EQ(session->RunScript("slices 9", "unanswered", nullptr, "", &handle, kScriptKindPlain), TE_FAIL);
  EXPECT_EQ(handle, 0u);
  EXPECT_EQ(session->Scripts().Count(), 0u);
  EXPECT_TRUE(Contains(EngineCalls(engine), "unanswered: cancelled")) << "opened, then released at once";
  EXPECT_EQ(session->VerifyScript("slices 9", "unanswered", nullptr), TE_OK) << "state 4 is no compile failure";
}

TEST_F(SessionScripts, TheWindowsStartRunsOneSliceOfAListedScript) {
  ASSERT_NO_FATAL_FAILURE(UseEngines("qln4basic.so"));
  uint64_t handle = 0;
  ASSERT_EQ(session->RunScript("slices 1\nslices 1", "posted", nullptr, "", &handle, kScriptKindPlain), TE_OK);
  EXPECT_EQ(session->Scripts().Run(handle + 1), TE_INVALID_HANDLE);
  EXPECT_EQ(session->Scripts().Run(handle), TE_OK);
  EXPECT_EQ(session->Scripts().Count(), 1u) << "left for the poll to remove";
  session->Poll();
  EXPECT_EQ(session->Scripts().Count(), 0u) << "the poll's slice was its last";
}

// The session under a manager of its own in this program, which holds the
// kernel's exports: a script's SessionShutdown reaches the session.
class ManagedSessionScripts : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override {
    TempHomeTest::SetUp();
    ASSERT_EQ(CreateSessionManager([](TConfigDirs* dirs) { return std::make_unique<TSession>(dirs); }), TE_OK);
    SetKernelInitialised(true);
    TSessionMngr& manager = *SessionManager();
    manager.ConfigDirs().SetIniPath(Home().WidePath("quillon.ini"));
    manager.ConfigDirs().Load();
    // The engines are loaded from the directory of the test modules.
    manager.SetConfigDir(TConfigDirs::kProgramsDir, ModuleFile("qln4core.so"));
    ASSERT_EQ(manager.CreateSession(&handle), TE_OK);
    session = manager.FindSession(handle);
    ASSERT_EQ(session->SessionStart(nullptr), TE_OK);
  }
  void TearDown() override {
    ReleaseSessionManager();
    SetKernelInitialised(false);
    TempHomeTest::TearDown();
  }

  uint64_t handle = 0;
  TSession* session = nullptr;
};

TEST_F(ManagedSessionScripts, AShutdownFromInsideTheWindowsSliceWaitsForTheEngineCallToReturn) {
  TScriptDll& engine = SessionManager()->Engines()[ScriptEngines::kBasic];
  ASSERT_NE(engine.Module(), nullptr);
  EngineCalls(engine);
  uint64_t script = 0;
  ASSERT_EQ(session->RunScript("shutdown", "closer", nullptr, "", &script, kScriptKindPlain), TE_OK);
  EXPECT_EQ(session->Scripts().Run(script), TE_OK);
  const std::string calls = EngineCalls(engine);
  EXPECT_TRUE(Contains(calls, "closer: shutdown answered 910 in state 10")) << calls;
  EXPECT_TRUE(Contains(calls, "closer: cancelled")) << "cancelled by the shutdown, released after its slice";
  EXPECT_EQ(session->State(), kSessionAwaitingScripts);

  EXPECT_EQ(session->SessionShutdown(), TE_OK);
  EXPECT_EQ(session->State(), kSessionClosed);
  EXPECT_EQ(SessionManager()->DestroySession(handle), TE_OK);
}

// A script that destroys its session from inside the window's slice: the
// session waits for the slice to return, then its poll takes the shutdown
// on, and the pass after frees it.
TEST_F(ManagedSessionScripts, ADestroyFromInsideTheWindowsSliceEndsAtThePollAfterIt) {
  TScriptDll& engine = SessionManager()->Engines()[ScriptEngines::kBasic];
  EngineCalls(engine);
  uint64_t script = 0;
  ASSERT_EQ(session->RunScript("destroy", "destroyer", nullptr, "", &script, kScriptKindPlain), TE_OK);
  EXPECT_EQ(session->Scripts().Run(script), TE_OK);
  const std::string calls = EngineCalls(engine);
  EXPECT_TRUE(Contains(calls, "destroyer: destroy answered 0")) << calls;
  EXPECT_EQ(session->State(), kSessionAwaitingScripts);
  EXPECT_EQ(SessionManager()->GetSessionCount(), 1u);
  SessionManager()->PollSessions();
  SessionManager()->PollSessions();
  EXPECT_EQ(SessionManager()->GetSessionCount(), 0u) << "closed and freed";
}

}  // namespace
}  // namespace ql::session::test
