// Scripts through the kernel's exports on a live session, with the test
// script engine built as both engines beside the kernel: starting scripts
// by text and by file, the engine a file name chooses, a client taking a
// script over, cancelling, listing, verifying, a script typing to the host,
// a script chaining another, a script shutting its session down, and
// scripts the host embeds in its data.
#include <cstring>
#include <filesystem>
#include <optional>
#include <fstream>
#include <string>
#include <vector>

#include "api/events.h"
#include "api/exports.h"
#include "api/kernelmessages.h"
#include "datapathtest.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "kernelhost.h"
#include "platform/messages.h"
#include "testing/contains.h"
#include "text/utf16.h"

namespace ql::kernel::test {
namespace {

using ql::testing::Contains;

// What a NEV_SCRIPTRUN handler saw, and whether it takes the script over.
struct ScriptRunHandler {
  bool takeOver = false;
  std::vector<ScriptRunRecord> records;
  std::vector<std::u16string> texts;

  static int32_t Handler(uint64_t, uint32_t, uint64_t userData, uint64_t, uint64_t lParam) {
    auto* self = reinterpret_cast<ScriptRunHandler*>(userData);
    auto* record = reinterpret_cast<ScriptRunRecord*>(lParam);
    self->records.push_back(*record);
    self->texts.emplace_back(record->text, record->length);
    if (self->takeOver) reinterpret_cast<uint8_t*>(record)[24] = 0;
    return 0;
  }
};

class HostScripts : public DataPathTest {
 protected:
  void StartScripts(const std::string& settings = "") {
    ASSERT_NO_FATAL_FAILURE(StartSession(settings));
    runScriptM = Bind<decltype(runScriptM)>("RunScriptM");
    runScriptW = Bind<decltype(runScriptW)>("RunScriptW");
    verifyScriptM = Bind<decltype(verifyScriptM)>("VerifyScriptM");
    verifyScriptW = Bind<decltype(verifyScriptW)>("VerifyScriptW");
    cancelScript = Bind<decltype(cancelScript)>("CancelScript");
    getActiveScriptCount = Bind<decltype(getActiveScriptCount)>("GetActiveScriptCount");
    getActiveScriptsW = Bind<decltype(getActiveScriptsW)>("GetActiveScriptsW");
    getActiveScriptsM = Bind<decltype(getActiveScriptsM)>("GetActiveScriptsM");
    ASSERT_NE(getActiveScriptsM, nullptr);
    privateDir = Home().Path("scripts/private");
    std::filesystem::create_directories(privateDir);
    const std::u16string directory = ql::Utf8ToUtf16(privateDir);
    ASSERT_EQ(api.PropSetValueW(session, u"ScriptsPrivateDir", kPropWideText, directory.c_str()), TE_OK);
    ASSERT_EQ(scriptEvents.Listen(api, session, NEV_SCRIPT), TE_OK);
    EngineCalls();
    EngineCalls("qln4vba.so");
    // Starts an earlier test left on this thread's queue.
    while (PostedStart()) {
    }
  }

  void WriteScript(const std::string& name, const std::string& text) const {
    std::ofstream(privateDir + "/" + name, std::ios::binary) << text;
  }
  // The engine's call log since the last look.
  std::string EngineCalls(const char* engine = "qln4basic.so") {
    const auto calls = reinterpret_cast<const char* (*)()>(FakeModule(engine).Export("FakeEngineCalls"));
    return calls ? calls() : "(engine not loaded)";
  }
  uint64_t ScriptCount() {
    uint64_t count = 99;
    EXPECT_EQ(getActiveScriptCount(session, &count), TE_OK);
    return count;
  }
  // The wParams of the NEV_SCRIPT events delivered so far, then forgotten.
  std::vector<uint64_t> ScriptCounts() {
    std::vector<uint64_t> counts;
    for (const DeliveredEvent& event : scriptEvents.events) counts.push_back(event.wParam);
    scriptEvents.events.clear();
    return counts;
  }
  // The start of a new script that the session posted for its window: the
  // thread's queue holds it, as the kernel without terminal window has no
  // window.
  std::optional<uint64_t> PostedStart() {
    MSG message{};
    if (!PeekMessageA(&message, nullptr, kTermWinMsgRunScript, kTermWinMsgRunScript, PM_REMOVE)) return std::nullopt;
    EXPECT_EQ(message.hwnd, nullptr);
    EXPECT_EQ(message.wParam, 0u);
    return static_cast<uint64_t>(message.lParam);
  }

  decltype(&::RunScriptM) runScriptM = nullptr;
  decltype(&::RunScriptW) runScriptW = nullptr;
  decltype(&::VerifyScriptM) verifyScriptM = nullptr;
  decltype(&::VerifyScriptW) verifyScriptW = nullptr;
  decltype(&::CancelScript) cancelScript = nullptr;
  decltype(&::GetActiveScriptCount) getActiveScriptCount = nullptr;
  decltype(&::GetActiveScriptsW) getActiveScriptsW = nullptr;
  decltype(&::GetActiveScriptsM) getActiveScriptsM = nullptr;
  std::string privateDir;
  EventRecorder scriptEvents;
};

TEST_F(HostScripts, AFileNameWithoutExtensionRunsTheCvlFileOfThePrivateDirectory) {
  ASSERT_NO_FATAL_FAILURE(StartScripts());
  WriteScript("test.cvl", "slices 100\n");
  uint64_t handle = 0;
  ASSERT_EQ(runScriptM(session, "", "from the test", "test", &handle), TE_OK);
  ASSERT_NE(handle, 0u);
  EXPECT_EQ(PostedStart(), handle) << "its first slice is posted for the session's window";
  const std::string calls = EngineCalls();
  EXPECT_TRUE(Contains(calls, "open origin=from the test file=" + privateDir + "/test.cvl include=" + privateDir + "/;"))
      << calls;
  EXPECT_TRUE(Contains(calls, "args= text= window=0")) << calls;
  EXPECT_EQ(EngineCalls("qln4vba.so"), "");
  EXPECT_EQ(ScriptCount(), 1u);
  ASSERT_TRUE(PumpUntil([&] { return !scriptEvents.events.empty(); }));
  EXPECT_EQ(ScriptCounts(), std::vector<uint64_t>{1});

  // The same name with ".BAS" runs in the second engine, which runs its
  // scripts itself: the poll only asks their state.
  WriteScript("report.BAS", "slices 1\n");
  uint64_t report = 0;
  ASSERT_EQ(runScriptM(session, nullptr, "report", "report.BAS", &report), TE_OK);
  EXPECT_EQ(PostedStart(), report);
  EXPECT_TRUE(Contains(EngineCalls("qln4vba.so"), "open origin=report file=" + privateDir + "/report.BAS"));
  EXPECT_EQ(EngineCalls(), "") << "not the first engine";
  PumpFor(std::chrono::milliseconds(300));
  EXPECT_EQ(ScriptCount(), 2u) << "never sliced, so never finished";
}

TEST_F(HostScripts, AClientThatClearsTheRunFlagTakesTheScriptOver) {
  ASSERT_NO_FATAL_FAILURE(StartScripts());
  ScriptRunHandler handler;
  uint32_t registration = 0;
  ASSERT_EQ(api.RegisterEvent(session, NEV_SCRIPTRUN, reinterpret_cast<uint64_t>(&handler), ScriptRunHandler::Handler,
                              &registration),
            TE_OK);
  // Heard but left to the kernel.
  uint64_t handle = 0;
  ASSERT_EQ(runScriptW(session, u"slices 100", u"kept", nullptr, &handle), TE_OK);
  EXPECT_NE(handle, 0u);
  ASSERT_EQ(handler.records.size(), 1u);
  EXPECT_EQ(handler.records[0].Size, 26);
  EXPECT_EQ(handler.records[0].kind, kScriptKindPlain);
  EXPECT_EQ(handler.texts[0], u"slices 100");
  EXPECT_TRUE(Contains(EngineCalls(), "open origin=kept file= include="));

  handler.takeOver = true;
  uint64_t untouched = 77;
  EXPECT_EQ(runScriptM(session, "slices 100", "taken", nullptr, &untouched), TE_OK);
  EXPECT_EQ(untouched, 77u) << "no handle is stored";
  EXPECT_EQ(EngineCalls(), "") << "nothing is opened";
  EXPECT_EQ(ScriptCount(), 1u);
  EXPECT_EQ(PostedStart(), handle);
  EXPECT_EQ(PostedStart(), std::nullopt);
}

TEST_F(HostScripts, CancellingAllReleasesBothEnginesAtOnceAndTheNextPollRemovesThem) {
  ASSERT_NO_FATAL_FAILURE(StartScripts());
  uint64_t first = 0;
  uint64_t second = 0;
  ASSERT_EQ(runScriptM(session, "slices 1000", "first", nullptr, &first), TE_OK);
  ASSERT_EQ(runScriptM(session, "slices 1000", "second", "###.bas", &second), TE_OK);
  ASSERT_TRUE(PumpUntil([&] { return scriptEvents.events.size() == 2; }));
  EXPECT_EQ(ScriptCounts(), (std::vector<uint64_t>{1, 2}));

  EXPECT_EQ(cancelScript(session, first + second + 1), TE_INVALID_HANDLE);
  EXPECT_EQ(cancelScript(session, 0), TE_OK);
  EXPECT_TRUE(Contains(EngineCalls(), "first: cancelled"));
  EXPECT_TRUE(Contains(EngineCalls("qln4vba.so"), "second: cancelled"));
  ASSERT_TRUE(PumpUntil([&] { return scriptEvents.events.size() == 2; }));
  EXPECT_EQ(ScriptCounts(), (std::vector<uint64_t>{1, 0}));
  EXPECT_EQ(ScriptCount(), 0u);
  EXPECT_EQ(cancelScript(session, first), TE_INVALID_HANDLE) << "gone";
}

TEST_F(HostScripts, ListingFillsTheRecordsThatFitAndCountsAll) {
  ASSERT_NO_FATAL_FAILURE(StartScripts());
  uint64_t first = 0;
  uint64_t second = 0;
  ASSERT_EQ(runScriptM(session, "slices 1000", "first script", nullptr, &first), TE_OK);
  ASSERT_EQ(runScriptM(session, "slices 1000", "second script", nullptr, &second), TE_OK);

  ActiveScriptRecordW wide[2];
  std::memset(wide, 0xAB, sizeof wide);
  uint64_t total = 0;
  EXPECT_EQ(getActiveScriptsW(session, wide, 1, &total), TE_BUFFTOOSMALL);
  EXPECT_EQ(total, 2u);
  EXPECT_EQ(wide[0].Size, 136);
  EXPECT_EQ(wide[0].state, kScriptRunning);
  EXPECT_EQ(uint64_t{wide[0].handle}, first);
  EXPECT_EQ(std::u16string(+wide[0].name), u"first script");
  EXPECT_EQ(wide[1].Size, static_cast<int32_t>(0xABABABAB)) << "the second record is not touched";

  ActiveScriptRecordM narrow[3];
  total = 0;
  EXPECT_EQ(getActiveScriptsM(session, narrow, 3, &total), TE_OK);
  EXPECT_EQ(total, 2u);
  EXPECT_EQ(narrow[1].Size, 76);
  EXPECT_EQ(uint64_t{narrow[1].handle}, second);
  EXPECT_EQ(std::string(narrow[1].name), "second script");
  EXPECT_EQ(getActiveScriptsW(session, nullptr, 5, &total), TE_BUFFTOOSMALL) << "no buffer has no room";
  EXPECT_EQ(getActiveScriptsW(session, wide, 0, nullptr), TE_BUFFTOOSMALL);
}

TEST_F(HostScripts, VerifyingCompilesWithoutRunning) {
  ASSERT_NO_FATAL_FAILURE(StartScripts());
  EXPECT_EQ(verifyScriptM(session, "slices 2\nfail\n", "broken", nullptr), TE_FAIL);
  EXPECT_EQ(verifyScriptW(session, u"slices 2", u"sound", nullptr), TE_OK);
  EXPECT_EQ(verifyScriptM(session, nullptr, "missing", "nowhere"), TE_FAIL) << "a file that cannot be opened";
  EXPECT_EQ(ScriptCount(), 0u);
  const std::string calls = EngineCalls();
  EXPECT_TRUE(Contains(calls, "broken: cancelled")) << calls;
  EXPECT_TRUE(Contains(calls, "sound: cancelled")) << calls;
  EXPECT_EQ(PostedStart(), std::nullopt);

  uint64_t handle = 5;
  EXPECT_EQ(runScriptM(session, "fail", "broken", nullptr, &handle), TE_FAIL);
  EXPECT_EQ(handle, 0u);
  EXPECT_EQ(ScriptCount(), 0u);
}

TEST_F(HostScripts, AScriptTypesTextThatReachesTheHost) {
  ASSERT_NO_FATAL_FAILURE(StartScripts());
  ASSERT_NO_FATAL_FAILURE(Connect());
  uint64_t handle = 0;
  ASSERT_EQ(runScriptM(session, "type hello", "typist", nullptr, &handle), TE_OK);
  ASSERT_TRUE(HostReceives(5));
  EXPECT_EQ(host.Received(), "hello");
  ASSERT_TRUE(PumpUntil([&] { return ScriptCount() == 0; })) << "the script ended with its last command";
  EXPECT_TRUE(Contains(EngineCalls(), "typist: type answered 0"));
}

TEST_F(HostScripts, AChainedScriptRunsBesideTheFirstWithItsOriginAndIncludePath) {
  ASSERT_NO_FATAL_FAILURE(StartScripts());
  WriteScript("test.cvl", "chain second\nslices 100\n");
  WriteScript("second.cvl", "slices 100\n");
  uint64_t handle = 0;
  ASSERT_EQ(runScriptM(session, "", "menu", "test", &handle), TE_OK);
  ASSERT_TRUE(PumpUntil([&] { return ScriptCount() == 2; }));
  const std::string calls = EngineCalls();
  const std::string include = " include=" + privateDir + "/;";
  EXPECT_TRUE(Contains(calls, "open origin=menu file=" + privateDir + "/test.cvl" + include)) << calls;
  EXPECT_TRUE(Contains(calls, "open origin=menu file=" + privateDir + "/second.cvl" + include)) << calls;
  EXPECT_TRUE(Contains(calls, "menu: chain second answered 0")) << calls;

  ActiveScriptRecordW records[2];
  uint64_t total = 0;
  ASSERT_EQ(getActiveScriptsW(session, records, 2, &total), TE_OK);
  EXPECT_EQ(uint64_t{records[0].handle}, handle) << "the first runs on";
  EXPECT_EQ(std::u16string(records[1].name), u"menu");
  EXPECT_EQ(api.CustomMessage(session, kKernelMsgChainScript, handle + 1, reinterpret_cast<uint64_t>("second")), TE_OK)
      << "no script with that handle: nothing happens";
  EXPECT_EQ(ScriptCount(), 2u);
}

TEST_F(HostScripts, AShutdownFromInsideAPollSliceEndsAfterThePoll) {
  ASSERT_NO_FATAL_FAILURE(StartScripts());
  uint64_t handle = 0;
  ASSERT_EQ(runScriptM(session, "slices 1\nshutdown", "closer", nullptr, &handle), TE_OK);
  ASSERT_TRUE(PumpUntil([&] { return StateOf(session) == kSessionClosed; }));
  const std::string calls = EngineCalls();
  EXPECT_TRUE(Contains(calls, "closer: shutdown answered 910 in state 3")) << calls;
  EXPECT_TRUE(Contains(calls, "closer: cancelled")) << "the shutdown cancels its scripts";
}

TEST_F(HostScripts, AKeyMacrosScriptFunctionRunsAFileWithItsArguments) {
  ASSERT_NO_FATAL_FAILURE(StartScripts());
  WriteScript("menu.cvl", "slices 100\n");
  const std::u16string macro = u"{.Script(\"menu first second\")}";
  ASSERT_EQ(kbdMacroW(session, macro.c_str(), macro.size()), TE_OK);
  ASSERT_TRUE(PumpUntil([&] { return ScriptCount() == 1; }));
  const std::string calls = EngineCalls();
  EXPECT_TRUE(Contains(calls, "open origin=script launched from a macro file=" + privateDir + "/menu.cvl")) << calls;
  EXPECT_TRUE(Contains(calls, " args= first second text= ")) << calls;
}

// The shutdown of a destroyed session waits for a script its shutdown macro
// started, and goes on once the script has ended.
TEST_F(HostScripts, TheShutdownWaitsForTheShutdownMacrosScript) {
  ASSERT_NO_FATAL_FAILURE(StartScripts("ShutdownMacro={.Script(\"closing\")}\r\n"));
  WriteScript("closing.cvl", "slices 5\n");
  EXPECT_EQ(api.SessionDestroy(session), TE_OK);
  ASSERT_TRUE(PumpUntil([&] { return SessionCount() == 0; }));
  const std::string calls = EngineCalls();
  const size_t ended = calls.find("script launched from a macro: ended");
  ASSERT_NE(ended, std::string::npos) << calls;
  EXPECT_LT(ended, calls.find("script launched from a macro: cancelled")) << "it ran to its end: " << calls;
}

// The trigger's "S" command carries a script for the first engine, "V" one
// for the second; both only while the session allows text from the host.
TEST_F(HostScripts, TheHostsEmbeddedScriptsRunOnlyWhenAllowed) {
  ASSERT_NO_FATAL_FAILURE(StartScripts("MacroSeq=~~\r\n"));
  ASSERT_NO_FATAL_FAILURE(Connect());
  ASSERT_TRUE(host.Send("a~~S|slices 5|b"));
  ASSERT_TRUE(PumpUntil([&] { return Row(0) == u"ab"; }));
  EXPECT_EQ(ScriptCount(), 0u) << "refused";
  EXPECT_EQ(EngineCalls(), "");

  const bool allow = true;
  ASSERT_EQ(api.PropSetValueW(session, u"AllowHostMacroText", kPropBoolean, &allow), TE_OK);
  ScriptRunHandler handler;
  uint32_t registration = 0;
  ASSERT_EQ(api.RegisterEvent(session, NEV_SCRIPTRUN, reinterpret_cast<uint64_t>(&handler), ScriptRunHandler::Handler,
                              &registration),
            TE_OK);
  ASSERT_TRUE(host.Send("c~~S|slices 500|d~~V/slices 500/e"));
  ASSERT_TRUE(PumpUntil([&] { return Row(0) == u"abcde"; }));
  EXPECT_EQ(ScriptCount(), 2u);
  const std::string calls = EngineCalls();
  EXPECT_TRUE(Contains(calls, "open origin=script embedded in macro file= include=")) << calls;
  EXPECT_TRUE(Contains(calls, "text=slices 500")) << calls;
  EXPECT_TRUE(Contains(EngineCalls("qln4vba.so"), "open origin=vba script embedded in macro file= include="));
  ASSERT_EQ(handler.records.size(), 2u);
  EXPECT_EQ(handler.records[0].kind, kScriptKindHost);
  EXPECT_EQ(handler.texts[1], u"slices 500");
}

// A script the host starts runs only on an engine that keeps the rules of
// host text for it, and so does every script it chains to; the user's own
// scripts are not asked to.
TEST_F(HostScripts, AHostScriptRunsOnlyUnderTheRulesOfHostText) {
  ASSERT_NO_FATAL_FAILURE(StartScripts("MacroSeq=~~\r\nAllowHostMacroText=1\r\n"));
  ASSERT_NO_FATAL_FAILURE(Connect());
  WriteScript("next.cvl", "slices 500\n");
  ASSERT_TRUE(host.Send("a~~S|unruly|b"));
  ASSERT_TRUE(PumpUntil([&] { return Row(0) == u"ab"; }));
  EXPECT_EQ(ScriptCount(), 0u) << "refused";
  std::string calls = EngineCalls();
  EXPECT_TRUE(Contains(calls, "script embedded in macro: cancelled")) << calls;
  EXPECT_FALSE(Contains(calls, "host rules")) << calls;

  ASSERT_TRUE(host.Send("c~~S|chain next.cvl|d"));
  ASSERT_TRUE(PumpUntil([&] { return Row(0) == u"abcd" && ScriptCount() == 1; }));
  calls = EngineCalls();
  const size_t first = calls.find("script embedded in macro: host rules");
  ASSERT_NE(first, std::string::npos) << calls;
  EXPECT_NE(calls.find("script embedded in macro: host rules", first + 1), std::string::npos)
      << "the chained script was not asked: " << calls;

  uint64_t handle = 0;
  ASSERT_EQ(runScriptM(session, "slices 500", "the user's", "", &handle), TE_OK);
  EXPECT_FALSE(Contains(EngineCalls(), "the user's: host rules"));
}

}  // namespace
}  // namespace ql::kernel::test
