// A script the host started, under the rules of host text, on the stand-in
// kernel: no program starts, no library is called, files only inside the
// user's documents folder (no hidden ones, no link out of it), no
// environment variables, key macros through the kernel's host-rules
// message, no other configuration file or module and no transfer; and the
// same script of the user's own, or with TrustHostScripts=1, as before.
// Also the string space that the same [Scripts] section sets.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "basicengine/builtindispatch.h"
#include "basicengine/kernelfunctions.h"
#include "basicengine/scriptsettings.h"
#include "script/scriptstring.h"
#include "sessionrun.h"
#include "testing/contains.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::basic::test {
namespace {

using ql::testing::Contains;

// The fatal text of a run, empty when none.
std::string Fatal(const SessionRun& run) { return run.run.task ? Utf16ToUtf8(run.run.task->FatalText()) : "?"; }

class HostRules : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override {
    TempHomeTest::SetUp();
    Reset();
    documents_ = Home().Path("docs");
    std::filesystem::create_directories(documents_ + "/sub");
    Home().SetVariable("XDG_DOCUMENTS_DIR", documents_);
    // The helper program writes its arguments to this file, so the file's existence is the proof
    // that a program started.
    Home().SetVariable("ARGVDUMP_FILE", Home().Path("program-ran"));
    Home().SetVariable("QL_SECRET_OF_THE_USER", "kept");
    // Library calls are switched on here so that a refused one in a host script can't be put down
    // to the setting.
    Settings("[Scripts]\r\nAllowLibraryCalls=1\r\n");
  }
  void TearDown() override {
    Reset();
    TempHomeTest::TearDown();
  }
  void Settings(const std::string& content) {
    AnswerText("PropGetValueM.IniFile", Home().WriteFile("quillon.ini", content).c_str());
  }
  // Runs the script, from the host (under its rules) or the user's own.
  std::unique_ptr<SessionRun> Run(const std::string& text, bool fromHost = true) {
    // The callback takes the task over first and then marks it as the host's; without the mark it
    // counts as the user's own.
    return RunScript(text, kSession, 0, [fromHost](SessionRun& run) {
      run.dispatch.TakeOver(*run.run.task);
      if (fromHost) run.dispatch.KeepHostRules();
    });
  }
  bool Exists(const std::string& path) const { return std::filesystem::exists(path); }

  std::string documents_;
};

TEST_F(HostRules, TheFolderIsTheDocumentsOrDocumentsInTheHome) {
  EXPECT_EQ(HostScriptFolder(), documents_);
  Home().SetVariable("XDG_DOCUMENTS_DIR", nullptr);
  EXPECT_EQ(HostScriptFolder(), Home().Path("Documents"));
}

TEST_F(HostRules, NoProgramStarts) {
  const std::string shell = "On Error Resume Next\nShell \"" QL_ARGVDUMP " started\"\ne% = Err\n";
  std::unique_ptr<SessionRun> run = Run(shell);
  EXPECT_EQ(run->Global("e%"), "3013");
  // This has to be checked before the second run, which creates the same file.
  EXPECT_FALSE(Exists(Home().Path("program-ran")));
  run = Run(shell, false);
  EXPECT_EQ(run->Global("e%"), "0");
  // The program runs on its own; it is not waited for.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!Exists(Home().Path("program-ran")) && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(ql::testing::TempHome::ReadFile(Home().Path("program-ran")), "started\n");
}

// The script tries each kind of file access once and stores Err in a variable of its own. Err is
// set back to 0 after each refusal, since otherwise the old 70 would still be there for the next
// statement. The refused Opens can share #1 because none of them leaves it open.
TEST_F(HostRules, FilesOnlyInsideTheDocumentsFolder) {
  const std::string outside = Home().Path("outside");
  Home().WriteFile("secret", "the user's");
  // The link's own path lies in the documents folder and its target outside, so a check of the
  // path text alone would let it through.
  std::filesystem::create_symlink(Home().Path("secret"), documents_ + "/link");
  std::unique_ptr<SessionRun> run = Run(
      "On Error Resume Next\n"
      "Open \"near\" For Output As #1\nPrint #1, \"in\"\nClose #1\na% = Err\n"
      "Open \"sub/deep\" For Output As #1\nClose #1\nb% = Err\n"
      "Open \"" + outside + "\" For Output As #1\nc% = Err\nErr = 0\n"
      "Open \"../escaped\" For Output As #1\nd% = Err\nErr = 0\n"
      "Open \".hidden\" For Output As #1\ne% = Err\nErr = 0\n"
      "Open \"link\" For Input As #1\nf% = Err\nErr = 0\n"
      "Kill \"" + Home().Path("secret") + "\"\ng% = Err\nErr = 0\n"
      "FileCopy \"" + Home().Path("secret") + "\", \"copy\"\nh% = Err\nErr = 0\n"
      "ChDir \"" + Home().Root() + "\"\ni% = Err\nErr = 0\n"
      "MkDir \"made\"\nj% = Err\n"
      "k% = FileExists(\"" + Home().Path("secret") + "\")\nl% = Err\n");
  EXPECT_EQ(Fatal(*run), "");
  EXPECT_EQ(ql::testing::TempHome::ReadFile(documents_ + "/near"), "in\r\n");
  EXPECT_TRUE(Exists(documents_ + "/sub/deep"));
  // The relative name lands in the documents folder although ChDir to the home came just before
  // it: the refused ChDir changed nothing.
  EXPECT_TRUE(Exists(documents_ + "/made"));
  for (const char* name : {"a%", "b%", "j%"}) EXPECT_EQ(run->Global(name), "0") << name;
  for (const char* name : {"c%", "d%", "e%", "f%", "g%", "h%", "i%", "l%"}) EXPECT_EQ(run->Global(name), "70") << name;
  // FileExists answers 0 for a file that does exist, so a host script learns nothing about files
  // outside its folder.
  EXPECT_EQ(run->Global("k%"), "0");
  EXPECT_FALSE(Exists(outside));
  EXPECT_FALSE(Exists(Home().Path("escaped")));
  EXPECT_FALSE(Exists(documents_ + "/.hidden"));
  EXPECT_FALSE(Exists(documents_ + "/copy"));
  EXPECT_EQ(ql::testing::TempHome::ReadFile(Home().Path("secret")), "the user's");
}

TEST_F(HostRules, NoEnvironmentAndNoLibrary) {
  // s$ gets a value beforehand to show that the failing Environ$ abandons the whole assignment; an
  // empty result would have replaced the "x".
  std::unique_ptr<SessionRun> run = Run("On Error Resume Next\ns$ = \"x\"\ns$ = Environ$(\"QL_SECRET_OF_THE_USER\")\ne% = Err\n");
  EXPECT_EQ(run->Global("s$"), "x");
  EXPECT_EQ(run->Global("e%"), "5");
  run = Run("s$ = Environ$(\"QL_SECRET_OF_THE_USER\")\n", false);
  EXPECT_EQ(run->Global("s$"), "kept");

  const std::string declared = "Declare Function MinusOne Lib \"qltestcalls.dll\" As Integer\nm% = MinusOne\n";
  run = Run(declared);
  EXPECT_EQ(Fatal(*run), "fatal error : line 2 : unable to load DLL. error=0");
  run = Run(declared, false);
  EXPECT_EQ(Fatal(*run), "");
  EXPECT_EQ(run->Global("m%"), "65535");
}

// SendKeys must reach the kernel as CustomMessage and not as KbdMacroM. SwitchComm and FileSend
// hand back 380 as their result, while StartCapture raises an error that the script has to trap.
TEST_F(HostRules, KeyMacrosAndTheSessionUnderTheHostsRules) {
  std::unique_ptr<SessionRun> run = Run(
      "SendKeys \"typed\", 0\nCfgOpen \"" + Home().Path("other.qlc") + "\"\nCfgSaveAs \"" + Home().Path("saved.qlc") +
      "\"\nr% = SwitchComm(\"other.dll\")\nf% = FileSend(\"" + Home().Path("secret") + "\")\n"
      "On Error Resume Next\nStartCapture \"" + Home().Path("captured") + "\"\nc% = Err\nErr = 0\n"
      "StartCapture \"captured\"\nd% = Err\n");
  const std::string calls = Calls();
  EXPECT_FALSE(Contains(calls, "KbdMacroM")) << calls;
  EXPECT_FALSE(Contains(calls, "ConfigLoadM")) << calls;
  EXPECT_FALSE(Contains(calls, "ConfigSaveAsM")) << calls;
  EXPECT_FALSE(Contains(calls, "FtSendM")) << calls;
  EXPECT_TRUE(Contains(calls, "CustomMessage")) << calls;
  EXPECT_EQ(run->Global("r%"), "380");
  EXPECT_EQ(run->Global("f%"), "380");
  EXPECT_EQ(run->Global("c%"), "3003");
  EXPECT_EQ(run->Global("d%"), "0");
  // The bare name "captured" reaches the kernel as a full path inside the documents folder.
  EXPECT_TRUE(Contains(Arguments(), documents_ + "/captured")) << Arguments();

  Reset();
  // The script still runs as the host's here; the setting alone brings back the direct kernel
  // calls.
  Settings("[Scripts]\r\nTrustHostScripts=1\r\n");
  run = Run("SendKeys \"typed\", 0\nCfgOpen \"" + Home().Path("other.qlc") + "\"\n");
  const std::string trusted = Calls();
  EXPECT_TRUE(Contains(trusted, "KbdMacroM")) << trusted;
  EXPECT_TRUE(Contains(trusted, "ConfigLoadM")) << trusted;
}

TEST_F(HostRules, TheStringSpaceIsTheUsersSetting) {
  // The string space is shared by the whole process, so the value found here is put back at the
  // end for the tests that follow.
  const uint64_t saved = script::ScriptString::Space();
  Settings("[Scripts]\r\nStringSpaceMB=1\r\n");
  // Each pass doubles s$: 2 characters become 4, then 8, and 24 passes would give 2^25. With a
  // limit of 2^20 the loop has to stop early with error 14, and the failed assignment leaves s$ at
  // its last length that fitted.
  std::unique_ptr<SessionRun> run = Run(
      "On Error Resume Next\ns$ = \"ab\"\nFor i% = 1 To 24\ns$ = s$ & s$\nIf Err <> 0 Then Goto Full\nNext i%\nFull:\n"
      "e% = Err\nn& = Len(s$)\n", false);
  EXPECT_EQ(run->Global("e%"), "14");
  EXPECT_LT(std::stol(run->Global("n&")), 1 << 20);
  EXPECT_EQ(script::ScriptString::Space(), uint64_t{1} << 20);
  // Zero stands for the default size, not for a space of no bytes.
  Settings("[Scripts]\r\nStringSpaceMB=0\r\n");
  run = Run("x% = 1\n", false);
  EXPECT_EQ(script::ScriptString::Space(), script::ScriptString::kDefaultSpace);
  script::ScriptString::SetSpace(saved);
}

}  // namespace
}  // namespace ql::basic::test
