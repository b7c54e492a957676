// What each function of a macro asks of the session, and what it leaves
// in r.
#include <gtest/gtest.h>

#include "api/filetransfermessages.h"
#include "api/kernelmessages.h"
#include "framework/kernelerrors.h"
#include "macrorunnertest.h"
#include "testing/temphome.h"

namespace ql::macros::test {
namespace {

TEST_F(MacroRunnerTest, FunctionsCallTheSessionAndSetR) {
  session.findResult = 7;
  session.clearResult = TE_EM_DISALLOW;
  session.setPropertyResult = TE_UNKNOWN_PROPERTY;
  session.programResult = 1;
  struct Case {
    const char16_t* text;
    Journal journal;
    int64_t r;
  };
  const Case cases[] = {
      {u"{.Find(\"abc\")}", {"find abc"}, 7},
      {u"{.ClearScreen()}", {"clear 1"}, TE_EM_DISALLOW},
      {u"{.EditClearAll()}", {"clear 3"}, 0},
      {u"{.EditClearDisplay()}", {"clear 1"}, 0},
      {u"{.EditClearHistory()}", {"clear 2"}, 0},
      {u"{.EditSelectAll()}", {"select 3"}, 0},
      {u"{.EditSelectDisplay()}", {"select 1"}, 0},
      {u"{.ScrollUpLine()}", {"scroll 0"}, 0},
      {u"{.ScrollUpPage()}", {"scroll 1"}, 0},
      {u"{.ScrollDownLine()}", {"scroll 2"}, 0},
      {u"{.ScrollDownPage()}", {"scroll 3"}, 0},
      {u"{.ScrollBottom()}", {"scroll 4"}, 0},
      {u"{.ScrollTop()}", {"scroll 5"}, 0},
      {u"{.SetProp(\"Description\",\"My host\")}", {"set Description=My host"}, TE_UNKNOWN_PROPERTY},
      {u"{.EmBreak()}", {"break"}, 0},
      {u"{.EmReset()}", {"em reset 0"}, 0},
      {u"{.EmUnlockFlow()}", {"unlock flow"}, 0},
      {u"{.FileTransfer()}", {"message " + std::to_string(kFtMsgFileTransfer) + " 0 record 32"}, 0},
      {u"{.ClosePrint()}", {"message " + std::to_string(kKernelMsgClosePrint) + " 0"}, 0},
      {u"{.Copy()}", {"copy"}, 0},
      {u"{.Cut()}", {"cut"}, 0},
      {u"{.Undo()}", {"paste undo"}, 0},
      {u"{.Reload()}", {"reload"}, 0},
      {u"{.PlaySound(\"bell.wav\")}", {}, 0},
      {u"{.CursorToMouse(2)}", {"cursor to mouse 2"}, 0},
      {u"\\m", {"cursor to mouse 1"}, 0},
      {u"{.URL(\"https://example.org/a b\")}", {"open https://example.org/a b"}, 0},
      {u"\\U#https://example.org#", {"open https://example.org"}, 0},
      {u"{.HotspotURL()}", {}, 0},
      {u"{.ShellCmd(\"prog\",\"-a b\")}", {"start [prog] [-a b]"}, 1},
      {u"\\E|\"my prog\" -x|", {"command [\"my prog\" -x]"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ql::Utf16ToUtf8(c.text));
    EXPECT_EQ(TypeOut(c.text), c.journal);
    EXPECT_EQ(runner.R(), c.r);
  }
}

TEST_F(MacroRunnerTest, ProgramsReportWhetherTheyStarted) {
  session.programResult = 0;
  EXPECT_EQ(TypeOut(u"{.ShellCmd(\"prog\",\"\")}{%if(r=0)}ok{%endif}"), (Journal{"start [prog] []", "keys ok"}));
  session.programResult = 1;
  EXPECT_EQ(TypeOut(u"\\E|prog|{%if(r=1)}failed{%endif}"), (Journal{"command [prog]", "keys failed"}));
}

TEST_F(MacroRunnerTest, HotspotUrlOpensTheCurrentHotspot) {
  session.hotspot = u"https://example.org/spot";
  EXPECT_EQ(TypeOut(u"{.HotspotURL()}"), Journal{"open https://example.org/spot"});
}

TEST_F(MacroRunnerTest, OtherFunctionsAskTheHostApplication) {
  const std::pair<const char16_t*, uint64_t> cases[] = {
      {u"Close", 1},           {u"CloseAll", 13},       {u"CaptureStart", 14},    {u"CaptureStop", 15},
      {u"FileSend", 16},       {u"FileReceive", 17},    {u"ConfigColours", 18},   {u"ConfigKeyboard", 19},
      {u"ConfigHotspots", 21}, {u"ConfigMenus", 22},    {u"ConfigGeneral", 23},   {u"ConfigEm", 24},
      {u"ConfigComms", 25},    {u"ConfigFt", 26},       {u"CopyToFile", 27},      {u"EditFind", 28},
      {u"EditFindNext", 29},   {u"Print", 30},          {u"FileNew", 31},         {u"FileNewDefault", 32},
      {u"FileOpen", 33},       {u"FileSave", 34},       {u"FileSaveAs", 35},      {u"PrinterSetup", 36},
      {u"ViewFullScreen", 37}, {u"ViewToolbar", 38},    {u"ViewStatusBar", 39},   {u"ViewSessionPanel", 40},
      {u"ViewPageTabs", 41},   {u"HelpIndex", 42},      {u"HelpComms", 43},       {u"HelpFt", 44},
      {u"HelpEm", 45},         {u"HelpAbout", 46},      {u"PrevSession", 50},     {u"NextSession", 51},
  };
  for (const auto& [name, code] : cases) {
    SCOPED_TRACE(ql::Utf16ToUtf8(name));
    EXPECT_EQ(TypeOut(u"{." + std::u16string(name) + u"()}"), Journal{"app message " + std::to_string(code)});
  }
  EXPECT_EQ(TypeOut(u"{.ConfigMouse(3)}"), Journal{"app message 20"}) << "its argument is not passed on";
}

TEST_F(MacroRunnerTest, ScriptsStartWithTheirArgumentsAndTheKindOfTheirMacro) {
  struct Case {
    const char16_t* text;
    uint32_t tag;
    std::string journal;
  };
  const Case cases[] = {
      {u"\\S|run.cvl|", 0, "script [run.cvl] [] kind 0"},
      {u"\\S|run.cvl a b|", 0, "script [run.cvl] [ a b] kind 0"},
      {u"{.Script(\"run.cvl x\")}", 0, "script [run.cvl] [ x] kind 0"},
      {u"\\S|\"my run.cvl\" a b|", 0, "script [my run.cvl] [ a b] kind 0"},
      {u"\\S|\"a\"b c|", 0, "script [a] [ c] kind 0"},
      {u"\\S|\"open ended|", 0, "script [open ended] [] kind 0"},
      {u"\\S|run.cvl|", 9, "script [run.cvl] [] kind 0"},
      {u"\\S|run.cvl|", kMacroTagDisconnect, "script [run.cvl] [] kind 2"},
      {u"\\S|run.cvl|", kMacroTagShutdown, "script [run.cvl] [] kind 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ql::Utf16ToUtf8(c.text) + " tag " + std::to_string(c.tag));
    EXPECT_EQ(TypeOut(c.text, c.tag), Journal{c.journal});
  }
}

TEST_F(MacroRunnerTest, VariablesAreTypedWhenTheyExist) {
  ql::testing::TempHome home;
  home.SetVariable("QLMACROVALUE", "from the environment");
  home.SetVariable("QLMACROUNSET", nullptr);
  session.variables[u"LoginName"] = u"guest";
  EXPECT_EQ(TypeOut(u"\\e|QLMACROVALUE|", 4), Journal{"keys from the environment #4"});
  EXPECT_EQ(TypeOut(u"{.EnvVar(\"QLMACROUNSET\")}x"), Journal{"keys x"});
  EXPECT_EQ(TypeOut(u"ab\\e"), (Journal{"keys ab"})) << "an empty name at the end of the text";
  EXPECT_EQ(TypeOut(u"\\v|LoginName|", 4), (Journal{"user variable LoginName", "keys guest #4"}));
  EXPECT_EQ(TypeOut(u"{.UserVar(\"Nobody\")}"), Journal{"user variable Nobody"});
}

TEST_F(MacroRunnerTest, ACancelledMessageBoxEndsTheMacroAndWhatIsQueued) {
  EXPECT_EQ(TypeOut(u"{.MsgBox(\"Go on?\")}a"), (Journal{"ask Go on? / Quillon flags 3 size 32", "keys a"}));
  session.queryResponse = 2;
  session.events.clear();
  ASSERT_EQ(runner.Load(u"{.MsgBox(\"Go on?\")}a", 0, KEYSTRING_FULL_MACRO), 0);
  ASSERT_EQ(runner.Load(u"b", 0, KEYSTRING_FULL_MACRO), 0);
  RunOut();
  EXPECT_EQ(session.Take(), Journal{"ask Go on? / Quillon flags 3 size 32"});
  EXPECT_FALSE(runner.Running());
  EXPECT_EQ(session.MacroEvents(), (std::vector<uint64_t>{1, 0}));
}

TEST_F(MacroRunnerTest, TheMousePositionReplacesItsPlaceholders) {
  session.mouse = {4, 17};
  EXPECT_EQ(TypeOut(u"r=$mrow$ c=$mcol$ again $mrow$"), Journal{"keys r=4 c=17 again $mrow$"});
  EXPECT_EQ(TypeOut(u"{.Find(\"$mcol$:$mrow$\")}"), Journal{"find 17:4"});

  // A loop runs the function with the cell substituted the first time.
  session.findResults = {0, 1};
  ASSERT_EQ(Type(u"{%while(r=0)}{.Find(\"$mrow$\")}{%wend}"), 0);
  runner.Run();
  session.mouse = {9, 9};
  RunOut();
  EXPECT_EQ(session.Take(), (Journal{"find 4", "find 4"}));
}

}  // namespace
}  // namespace ql::macros::test
