// Declared library calls in compiled scripts: the routines of a test
// library in scriptlibs/ called with each argument and result type, and
// the refusals: the setting off, a name that is not a bare file name, an
// entry that is not there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "basicengine/builtindispatch.h"
#include "basicengine/enginelog.h"
#include "basicengine/kernelfunctions.h"
#include "basicengine/librarycalls.h"
#include "compiledscript.h"
#include "standinkernel.h"
#include "script/compiledimage.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::basic::test {
namespace {

struct LibraryRun {
  LibraryRun() : client(true, StandIn(), 7), dispatch(client, nullptr, nullptr) {}
  TKernelFunctions client;
  BuiltinDispatch dispatch;
  script::compiler::test::ScriptRun run;
  std::string Fatal() const { return run.task ? Utf16ToUtf8(run.task->FatalText()) : "?"; }
};

// Collects the engine's trace lines while it lives.
class TraceLines {
 public:
  TraceLines() { EngineLog().AddListener(&TraceLines::Line, this); }
  ~TraceLines() { EngineLog().RemoveListener(&TraceLines::Line, this); }
  const std::string& Text() const { return text_; }

 private:
  static void Line(DWORD, WORD, const char16_t*, const char16_t*, const char16_t* text, void* context) {
    static_cast<TraceLines*>(context)->text_ += Utf16ToUtf8(text) + "\n";
  }
  std::string text_;
};

class LibraryCallTest : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override {
    TempHomeTest::SetUp();
    Reset();
    Settings("[Scripts]\r\nAllowLibraryCalls=1\r\n");
  }
  void TearDown() override {
    Reset();
    TempHomeTest::TearDown();
  }
  // The session's global settings file.
  void Settings(const std::string& content) {
    AnswerText("PropGetValueM.IniFile", Home().WriteFile("quillon.ini", content).c_str());
  }
  std::unique_ptr<LibraryRun> RunScript(const std::string& text) {
    auto result = std::make_unique<LibraryRun>();
    script::compiler::test::ScriptRun& run = result->run;
    run.compiled = script::compiler::test::CompileText(text);
    EXPECT_FALSE(run.compiled.image.empty()) << run.compiled.errors;
    std::optional<script::CompiledScriptImage> image = script::CompiledScriptImage::Read(run.compiled.image);
    if (!image) return result;
    run.task = std::make_unique<script::TScriptTask>(std::move(*image), run.reporter, &result->dispatch);
    result->dispatch.TakeOver(*run.task);
    run.task->History().Push(0, run.task->Variables().Top(), 0, run.task->CellBase(), 0);
    for (int slice = 0; slice < 100 && run.task->State() == script::TScriptTask::kRunning; ++slice) run.task->Run();
    return result;
  }
};

constexpr char kDeclarations[] =
    "Declare Function WeightedFive Lib \"qltestcalls.dll\" (ByVal a As Long, ByVal b As Long, ByVal c As Long, "
    "ByVal d As Long, ByVal e As Long) As Long\n"
    "Declare Function MinusOne Lib \"qltestcalls.dll\" As Integer\n"
    "Declare Function HalfOf Lib \"qltestcalls.dll\" (ByVal v As Single) As Single\n"
    "Declare Function Mix Lib \"qltestcalls.dll\" (ByVal w As Integer, ByVal s As Single, ByVal r As Double) As Double\n"
    "Declare Sub UpperInPlace Lib \"qltestcalls.dll\" (ByVal t As String)\n"
    "Declare Sub Increment Lib \"qltestcalls.dll\" (n As Long)\n"
    "Declare Function Greeting Lib \"qltestcalls.dll\" As String\n";

TEST_F(LibraryCallTest, EachArgumentAndResultTypeReachesTheRoutineAndComesBack) {
  TraceLines trace;
  std::unique_ptr<LibraryRun> run = RunScript(std::string(kDeclarations) +
                                              "w& = WeightedFive(1, 10, 100, 1000, 10000)\n"
                                              "m% = MinusOne\n"
                                              "h! = HalfOf(5)\n"
                                              "x# = Mix(3, 0.5, 0.25)\n"
                                              "t$ = \"mixed Case text\"\nUpperInPlace t$\n"
                                              "n& = 41\nIncrement n&\n"
                                              "g$ = Greeting\n");
  EXPECT_EQ(run->Fatal(), "") << trace.Text();
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"w&", "54321"},           // 1 + 20 + 300 + 4000 + 50000: every argument in its place
      {"m%", "65535"},           // the short -1 as the low 16 bits unsigned
      {"h!", "2.5"},             // a float in and out
      {"x#", "305.25"},          // integer, float and double arguments together
      {"t$", "MIXED CASE TEXT"}, // changed in place through the text's address
      {"n&", "42"},              // by reference: the routine writes the variable
      {"g$", "hello from the library"},
  };
  for (const auto& [name, value] : expected) EXPECT_EQ(run->run.Global(name), value) << name;
}

// A by-value text parameter given a Variant variable gets its value as
// text: the variable's own cell would add no argument, and the routine
// would read whatever came next as its text.
TEST_F(LibraryCallTest, AByValueTextParameterTakesAVariantAsText) {
  TraceLines trace;
  std::unique_ptr<LibraryRun> run = RunScript(
      "Declare Function TextLength Lib \"qltestcalls.dll\" (ByVal t As String) As Long\n"
      "v = \"abc\"\nw = 12345\ns$ = \"seven\"\n"
      "a& = TextLength(v)\nb& = TextLength(w)\nc& = TextLength(s$)\n");
  EXPECT_EQ(run->Fatal(), "") << trace.Text();
  EXPECT_EQ(run->run.Global("a&"), "3");
  EXPECT_EQ(run->run.Global("b&"), "5");
  EXPECT_EQ(run->run.Global("c&"), "5");
}

TEST_F(LibraryCallTest, NamesDifferingOnlyInCaseShareOneLoad) {
  // No file of the upper-case name exists: the second routine can only be
  // called through the module the first one loaded.
  std::unique_ptr<LibraryRun> run = RunScript(
      "Declare Function CountA Lib \"qltestcalls.dll\" Alias \"CallCount\" As Long\n"
      "Declare Function CountB Lib \"QLTESTCALLS.DLL\" Alias \"CallCount\" As Long\n"
      "a& = CountA\nb& = CountB\n");
  EXPECT_EQ(run->Fatal(), "");
  EXPECT_EQ(std::stol(run->run.Global("b&")), std::stol(run->run.Global("a&")) + 1);
}

TEST_F(LibraryCallTest, AMissingEntryEndsTheTaskAtItsFirstCallOnly) {
  const std::string declare = "Declare Function Absent Lib \"qltestcalls.dll\" As Long\n"
                              "Declare Function ByNumber Lib \"qltestcalls.dll\" Alias \"#12\" As Long\n";
  // Never called: never resolved, the script runs to its end.
  std::unique_ptr<LibraryRun> quiet = RunScript(declare + "x% = 0\nIf x% = 1 Then y& = Absent\ndone% = 1\n");
  EXPECT_EQ(quiet->Fatal(), "");
  EXPECT_EQ(quiet->run.Global("done%"), "1");
  for (const char* call : {"y& = Absent\n", "y& = ByNumber\n"}) {
    std::unique_ptr<LibraryRun> run = RunScript(declare + "before% = 1\n" + call + "after% = 1\n");
    EXPECT_THAT(run->Fatal(), ::testing::EndsWith(": unable to locate function in DLL")) << call;
    EXPECT_EQ(run->run.Global("before%"), "1");
    EXPECT_EQ(run->run.Global("after%"), "0") << call;
  }
}

TEST_F(LibraryCallTest, WithTheSettingOffTheFirstCallCannotLoadTheLibrary) {
  for (const char* settings : {"", "[Scripts]\r\nAllowLibraryCalls=0\r\n", "[Other]\r\nAllowLibraryCalls=1\r\n"}) {
    Settings(settings);
    TraceLines trace;
    std::unique_ptr<LibraryRun> run = RunScript(std::string(kDeclarations) + "before% = 1\nm% = MinusOne\n");
    EXPECT_THAT(run->Fatal(), ::testing::EndsWith(": unable to load DLL. error=0")) << settings;
    EXPECT_EQ(run->run.Global("before%"), "1");
    EXPECT_EQ(run->run.Global("m%"), "0");
    EXPECT_NE(trace.Text().find("AllowLibraryCalls"), std::string::npos) << trace.Text();
  }
}

TEST_F(LibraryCallTest, TheScriptCannotTurnTheSettingOnForItself) {
  Settings("[Scripts]\r\nAllowLibraryCalls=0\r\n");
  auto run = std::make_unique<LibraryRun>();
  run->run.compiled = script::compiler::test::CompileText(std::string(kDeclarations) + "m% = MinusOne\n");
  std::optional<script::CompiledScriptImage> image = script::CompiledScriptImage::Read(run->run.compiled.image);
  ASSERT_TRUE(image);
  run->run.task = std::make_unique<script::TScriptTask>(std::move(*image), run->run.reporter, &run->dispatch);
  run->dispatch.TakeOver(*run->run.task);
  // Turned on after the take-over: the task keeps what it read.
  Settings("[Scripts]\r\nAllowLibraryCalls=1\r\n");
  run->run.task->History().Push(0, run->run.task->Variables().Top(), 0, run->run.task->CellBase(), 0);
  run->run.task->Run();
  EXPECT_THAT(run->Fatal(), ::testing::EndsWith(": unable to load DLL. error=0"));
}

TEST_F(LibraryCallTest, OnlyBareNamesInTheLibraryDirectoryLoad) {
  const std::string inFolder = std::string(QL_SCRIPT_LIBS) + "/qltestcalls.so";
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"../scriptlibs/qltestcalls.dll", "\"..\""},
      {"..", "\"..\""},
      {inFolder, "directory"},
      {"scriptlibs/qltestcalls.dll", "directory"},
      {"scriptlibs\\\\qltestcalls.dll", "directory"},
      {"libm.so.6", "does not load"},  // a system library, not in the folder
      {"", "empty"},
  };
  for (const auto& [name, reason] : rows) {
    TraceLines trace;
    std::unique_ptr<LibraryRun> run =
        RunScript("Declare Function MinusOne Lib \"" + name + "\" As Integer\nm% = MinusOne\n");
    EXPECT_THAT(run->Fatal(), ::testing::EndsWith(": unable to load DLL. error=0")) << name;
    EXPECT_NE(trace.Text().find(reason), std::string::npos) << name << "\n" << trace.Text();
  }
}

}  // namespace
}  // namespace ql::basic::test
