// The session built-ins in compiled scripts, run on a task whose client is
// bound to the stand-in kernel of the host API: each row is a script, the
// answers the kernel gives, the exports it sees called (with their
// arguments where the stand-in records them) and the values the script
// then holds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "basicengine/builtindispatch.h"
#include "basicengine/kernelfunctions.h"
#include "compiledscript.h"
#include "sessionrun.h"
#include "standinkernel.h"
#include "framework/kernelerrors.h"
#include "platform/loader.h"
#include "script/compiledimage.h"
#include "text/utf16.h"

namespace ql::basic::test {
namespace {

struct Row {
  const char* what;
  std::string script;
  std::vector<std::pair<const char*, int64_t>> answers;
  // Texts are planted whole, and the size the script passes decides how much arrives. "Alpha,Beta"
  // has 10 characters: a size of 64 gives the full text and a result of 11, the terminator
  // included, while a size of 4 gives "Alph" and a result of 0.
  std::vector<std::pair<const char*, const char*>> texts;
  // The exports called, one a line.
  std::string calls;
  // The arguments the stand-in recorded, one call a line.
  std::string arguments;
  // Names carry the type suffix the script uses, and numbers are compared as decimal text, so a
  // cursor style of &HC3 is expected as "195". An Integer the script never reached reads "0",
  // which is how the QuillonExit row shows that x% = 5 did not run.
  std::vector<std::pair<std::string, std::string>> values;
  // Last and defaulted, so that a row can leave it out and run as kSession. The row that sets 0
  // expects 20000 from CreateVar and SetStringVar, and an empty list of calls.
  uint64_t session = kSession;
};

const std::string kKeyRecord = "{0 0 0 0 52 18 1 0 0 0 0 0 0 0}";

// Positions do not all shift the same way, so a new row should copy its numbers from the matching
// built-in: DispReadText 3, 5 reaches the kernel as 2, 4, MoveCursor 3, 4 as 4, 5, and
// DispReadFieldText(1, 2, ...) unchanged. Array bounds are inclusive: Dim a%(3) has the four
// places that DispReadAttr with a count of 4 needs, and a count of 20 raises error 9 before the
// kernel is called. For a field the length is known only after the first kernel call, so there
// error 9 follows one recorded call.
const std::vector<Row>& Rows() {
  // Built on the first call, from inside a test, when kKeyRecord at namespace scope has already
  // been constructed; a table at namespace scope would depend on the order of the two definitions.
  // Some expected numbers follow from the text lengths: "ABCDE<0x2>1<0x2>3" is 9 characters, and
  // with a terminator at two bytes each that gives length 20, as 7 characters give 16. A label
  // text of 250 arrives with 199 and a name of 50 with 39, which leaves one place for a terminator
  // in fields of 200 and 40.
  static const std::vector<Row> rows = {
      {"the cursor at the top left is row 1, column 1", "r% = GetCursorRow\nc% = GetCursorCol\n", {}, {},
       "DispGetCursorPos\nDispGetCursorPos\n", "", {{"r%", "1"}, {"c%", "1"}}},
      {"the cursor's kernel position counts from 0", "r% = GetCursorRow\nc% = GetCursorCol\n",
       {{"DispGetCursorPos.row", 23}, {"DispGetCursorPos.col", 79}}, {}, "DispGetCursorPos\nDispGetCursorPos\n", "",
       {{"r%", "24"}, {"c%", "80"}}},
      {"connecting (state 1) counts as connected", "x% = IsConnected\n", {{"CommGetConnectState.state", 1}}, {},
       "CommGetConnectState\n", "", {{"x%", "1"}}},
      {"connected (state 2)", "x% = IsConnected\n", {{"CommGetConnectState.state", 2}}, {}, "CommGetConnectState\n", "",
       {{"x%", "1"}}},
      {"disconnecting (state 3) does not", "x% = IsConnected\n", {{"CommGetConnectState.state", 3}}, {},
       "CommGetConnectState\n", "", {{"x%", "0"}}},
      {"configuration names into a size of 0: -1, the variable kept",
       "s$ = \"keep\"\nr% = GetQuillonCfgNames(s$, 0)\n", {}, {{"PropGetNamesM.text", "Alpha,Beta"}}, "", "",
       {{"r%", "-1"}, {"s$", "keep"}}},
      {"configuration names into a short buffer: 0, the buffer cut",
       "s$ = \"ab\"\nr% = GetQuillonCfgNames(s$, 4)\n", {}, {{"PropGetNamesM.text", "Alpha,Beta"}}, "PropGetNamesM\n",
       "PropGetNamesM(0, \"ab\", 4)\n", {{"r%", "0"}, {"s$", "Alph"}}},
      {"configuration names that fit: the length needed",
       "s$ = \"\"\nr% = GetEmulCfgNames(s$, 64)\n", {}, {{"PropGetNamesM.text", "Alpha,Beta"}}, "PropGetNamesM\n",
       "PropGetNamesM(2, \"\", 64)\n", {{"r%", "11"}, {"s$", "Alpha,Beta"}}},
      {"configuration strings of the comms module: the number reported",
       "s$ = \"\"\nr% = GetComCfgStrings(s$, 64)\n", {}, {{"PropGetStringsM.text", "Port=23"}}, "PropGetStringsM\n",
       "PropGetStringsM(1, \"\", 64)\n", {{"r%", "8"}, {"s$", "Port=23"}}},
      {"one configuration string: its value and its length + 1",
       "s$ = \"Host\"\nr% = GetFTCfgString(s$, 0)\n", {}, {{"PropGetValueM.Host", "mainframe"}}, "PropGetValueM\n",
       "PropGetValueM(Host, 1024)\n", {{"r%", "10"}, {"s$", "mainframe"}}},
      {"an unknown configuration string: -1, the variable kept", "s$ = \"Nope\"\nr% = GetQuillonCfgString(s$, 0)\n",
       {}, {}, "PropGetValueM\n", "PropGetValueM(Nope, 1024)\n", {{"r%", "-1"}, {"s$", "Nope"}}},
      {"configuration strings set with their terminator", "s$ = \"a=b\"\nr% = SetEmulCfgString(s$, 0)\n", {}, {},
       "PropSetStringsM\n", "PropSetStringsM(2, \"a=b\", 4)\n", {{"r%", "0"}}},
      {"the cursor style 0xC3 both ways", "SetCursorStyle &HC3\nx% = GetCursorStyle\n", {}, {},
       "DispSetCursorStyle\nDispGetCursorStyle\n", "DispSetCursorStyle(3, 3)\n", {{"x%", "195"}}},
      {"a hidden steady underline cursor", "SetCursorStyle &H41\nx% = GetCursorStyle\n", {}, {},
       "DispSetCursorStyle\nDispGetCursorStyle\n", "DispSetCursorStyle(1, 2)\n", {{"x%", "65"}}},
      {"attributes into too small an array: error 9, nothing read",
       "Dim a%(3)\nOn Error Resume Next\nDispReadAttr a%, 1, 1, 20\ne% = Err\n", {}, {}, "", "", {{"e%", "9"}}},
      {"attributes from the 1-based position, the low 16 bits", "Dim a%(3)\nDispReadAttr a%, 2, 3, 4\nv% = a%(3)\n",
       {}, {}, "DispReadDataW\n", "DispReadDataW(1, 2, null, attributes, 4)\n", {{"v%", "3"}}},
      {"screen text from the 1-based position", "DispReadText s$, 3, 5, 6\n", {}, {{"DispReadDataM.text", "SCREEN"}},
       "DispReadDataM\n", "DispReadDataM(2, 4, null, 6)\n", {{"s$", "SCREEN"}}},
      {"a continuous selection", "DispSelectCont 1, 2, 3, 4\n", {}, {}, "DispSelectRegion\n",
       "DispSelectRegion({24, 0, 1, 2, 3, 1})\n", {}},
      {"a rectangular selection", "DispSelectRect 5, 6, 7, 8\n", {}, {}, "DispSelectRegion\n",
       "DispSelectRegion({24, 4, 5, 6, 7, 2})\n", {}},
      {"the selection cleared", "DispClearSelect\n", {}, {}, "DispSelectRegion\n", "DispSelectRegion({24, 0, 0, 0, 0, 0})\n",
       {}},
      {"the screen size", "w% = DispWidth\nh% = DispHeight\n", {{"DispGetImageInfo.rows", 32}}, {},
       "DispGetImageInfo\nDispGetImageInfo\n", "DispGetImageInfo(16)\nDispGetImageInfo(16)\n",
       {{"w%", "80"}, {"h%", "32"}}},
      {"MoveCursor", "MoveCursor 3, 4\n", {}, {}, "EmSetCursorPos\n", "EmSetCursorPos(4, 5)\n", {}},
      {"a field at a 1-based position",
       "r% = DispGetFieldAt(2, 3, 1, a%, b%, c%, d%, e%)\n", {}, {}, "DispGetFieldAt\n", "DispGetFieldAt(1, 2, 1)\n",
       {{"r%", "0"}, {"a%", "5"}, {"b%", "10"}, {"c%", "12"}, {"d%", "193"}, {"e%", "7"}}},
      {"a field's text in two steps", "r% = DispReadFieldText(1, 2, 0, s$)\n", {}, {{"DispReadFieldDataM.text", "FIELD"}},
       "DispReadFieldDataM\nDispReadFieldDataM\n",
       "DispReadFieldDataM(1, 2, 0, null, null, 0)\nDispReadFieldDataM(1, 2, 0, text, null, 5)\n",
       {{"r%", "0"}, {"s$", "FIELD"}}},
      {"a field's attributes in two steps", "Dim a%(10)\nr% = DispReadFieldAttr(1, 2, 0, a%)\nv% = a%(4)\n", {},
       {{"DispReadFieldDataM.text", "FIELD"}}, "DispReadFieldDataM\nDispReadFieldDataM\n",
       "DispReadFieldDataM(1, 2, 0, null, null, 0)\nDispReadFieldDataM(1, 2, 0, null, attributes, 5)\n",
       {{"r%", "0"}, {"v%", "36"}}},
      {"a field's attributes into too small an array: error 9",
       "Dim a%(2)\nOn Error Resume Next\nr% = DispReadFieldAttr(1, 2, 0, a%)\ne% = Err\n", {},
       {{"DispReadFieldDataM.text", "FIELD"}}, "DispReadFieldDataM\n", "DispReadFieldDataM(1, 2, 0, null, null, 0)\n",
       {{"e%", "9"}}},
      {"Export keeps its request and transfers nothing", "r% = Export(\"file.txt\")\n", {}, {}, "", "", {{"r%", "0"}}},
      {"Import likewise", "r% = Import(\"a\", 1, \"b\")\n", {}, {}, "", "", {{"r%", "0"}}},
      {"FileGet with two names: the second first", "r% = FileGet(\"host.txt\", \"local.txt\")\n", {}, {},
       "FtReceiveM\n", "FtReceiveM(\"local.txt\", \"host.txt\")\n", {{"r%", "0"}}},
      {"FileReceive without names", "r% = FileReceive\n", {{"FtReceiveM", 17}}, {}, "FtReceiveM\n",
       "FtReceiveM(\"\", \"\")\n", {{"r%", "17"}}},
      {"FileSend", "r% = FileSend(\"a.txt\")\n", {}, {}, "FtSendM\n", "FtSendM(\"a.txt\", \"\")\n", {{"r%", "0"}}},
      {"a toolbar button shown", "BtnShowSet \"ABCDE\", 3\n", {}, {}, "CustomMessage\n",
       "CustomMessage(2085, 0, app 48 length 20 \"ABCDE<0x2>1<0x2>3\")\n", {}},
      {"a toolbar button hidden", "BtnHideSet \"ABCDE\"\n", {}, {}, "CustomMessage\n",
       "CustomMessage(2085, 0, app 48 length 16 \"ABCDE<0x2>0\")\n", {}},
      {"the status bar shown", "ShowStatus 5\n", {}, {}, "CustomMessage\n", "CustomMessage(2085, 0, app 4 value 1)\n", {}},
      {"the window style", "SetWindowStyle 3\n", {}, {}, "CustomMessage\n", "CustomMessage(2085, 0, app 2 value 3)\n",
       {}},
      {"capture flags 0x1F become the kernel's 0x331", "StartCapture \"cap.txt\", &H1F\n", {}, {}, "CustomMessage\n",
       "CustomMessage(2082, 0, size 24 flags 0x331 \"cap.txt\")\n", {}},
      {"a capture without options", "StartCapture \"cap.txt\"\nStopCapture\n", {}, {}, "CustomMessage\nCustomMessage\n",
       "CustomMessage(2082, 0, size 24 flags 0x0 \"cap.txt\")\nCustomMessage(2050, 0, 0)\n", {}},
      {"a status label text of 250 characters arrives with 199",
       "r% = SetStatusLabelText(5, String$(250, \"x\"))\n", {{"CustomMessage", 33}}, {}, "CustomMessage\n",
       "CustomMessage(2085, 0, app 9 length 492 id 5 width 0 label 0 text 199)\n", {{"r%", "33"}}},
      {"a status label's name of 50 characters arrives with 39", "r% = CreateStatusLabel(String$(50, \"n\"), 120)\n",
       {}, {}, "CustomMessage\n", "CustomMessage(2085, 0, app 7 length 492 id 0 width 120 label 39 text 0)\n",
       {{"r%", "0"}}},
      {"a string variable in two calls: its length, then its text", "r% = GetStringVar(\"name\", s$)\n", {},
       {{"GetStringVar.text", "hello"}}, "GetStringVar\nGetStringVar\n",
       "GetStringVar(name, null, 0)\nGetStringVar(name, buffer, 5)\n", {{"r%", "0"}, {"s$", "hello"}}},
      {"a string variable whose kernel reports more than the buffer is cut to it", "r% = GetStringVar(\"name\", s$)\n",
       {{"GetStringVar.length", 4000}}, {{"GetStringVar.text", "hello"}}, "GetStringVar\nGetStringVar\n",
       "GetStringVar(name, null, 0)\nGetStringVar(name, buffer, 5)\n", {{"r%", "0"}, {"s$", "hello"}}},
      {"a string variable set with its byte count", "r% = SetStringVar(\"name\", \"value\")\n", {}, {},
       "SetStringVar\n", "SetStringVar(name, \"value\", 5)\n", {{"r%", "0"}}},
      {"a variable created with its type", "r% = CreateVar(\"count\", 2)\n", {{"CreateVar", 1310}}, {}, "CreateVar\n",
       "CreateVar(count, 2)\n", {{"r%", "1310"}}},
      {"no session: 20000 without a kernel call",
       "r% = CreateVar(\"v\", 1)\nt% = SetStringVar(\"v\", \"x\")\nx% = IsConnected\nSetTitle \"T\"\n", {}, {}, "", "",
       {{"r%", "20000"}, {"t%", "20000"}, {"x%", "0"}}, 0},
      {"the host selected by name", "SelectHost \"mainframe\"\n", {}, {}, "CommSelectHostM\n",
       "CommSelectHostM(\"mainframe\")\n", {}},
      {"express logon as message 4409", "ELFLogon\nELFLogon \"APPL\"\n", {}, {}, "CustomMessage\nCustomMessage\n",
       "CustomMessage(4409, 0, \"\")\nCustomMessage(4409, 0, \"APPL\")\n", {}},
      {"the session count", "n% = GetSessionCount\n", {{"SessionGetCount.count", 3}}, {}, "SessionGetCount\n", "",
       {{"n%", "3"}}},
      {"the title and the status text as properties", "SetTitle \"Title\"\nSetStatusMsg \"Busy\"\n", {}, {},
       "PropSetValueM\nPropSetValueM\n",
       "PropSetValueM(\"Description\", 1, \"Title\")\nPropSetValueM(\"StatusBarText\", 1, \"Busy\")\n", {}},
      {"the title read back, and kept when the kernel refuses",
       "a$ = GetTitle$\nb$ = GetTitle$\n", {}, {{"PropGetValueM.Description", "Session A"}},
       "PropGetValueM\nPropGetValueM\n", "PropGetValueM(Description, 1024)\nPropGetValueM(Description, 1024)\n",
       {{"a$", "Session A"}, {"b$", "Session A"}}},
      {"a module switched by name", "r% = SwitchEmulator(\"termvt\")\n", {}, {}, "PropSetValueM\n",
       "PropSetValueM(\"Emulation\", 1, \"termvt\")\n", {{"r%", "0"}}},
      {"a sound file as message 2092", "PlaySoundFile \"ding.wav\"\n", {}, {}, "CustomMessage\n",
       "CustomMessage(2092, 0, \"ding.wav\")\n", {}},
      {"the system available", "x% = SystemAvailable\n", {}, {}, "CustomMessage\n", "CustomMessage(8444, 0, 1)\n",
       {{"x%", "1"}}},
      {"the system unavailable", "x% = SystemAvailable\n", {{"CustomMessage.8444", 0}}, {}, "CustomMessage\n",
       "CustomMessage(8444, 0, 1)\n", {{"x%", "0"}}},
      {"the configuration reloaded", "Reload\n", {}, {}, "CustomMessage\n", "CustomMessage(2095, 0, 0)\n", {}},
      {"a virtual key as one press with tag 10", "VirtualKey &H1234\n", {}, {}, "InsertKeyPress\n",
       "InsertKeyPress(" + kKeyRecord + ", 1, 10)\n", {}},
      {"keys up to the first zero byte", "SendKeys \"ab\" + Chr$(0) + \"c\", 1\nEmKeys \"xy\"\n", {}, {},
       "KbdMacroM\nKbdMacroM\n", "KbdMacroM(\"ab\", 2)\nKbdMacroM(\"xy\", 2)\n", {}},
      {"the bell", "Bell\n", {}, {}, "CustomMessage\n", "CustomMessage(2078, 0, 0)\n", {}},
      {"no DDE server", "s$ = GetDDEItem$(\"a\", \"b\")\nx% = IsDDEItemDefined(\"a\", \"b\")\nStartDDEServer\n", {}, {},
       "", "", {{"s$", ""}, {"x%", "0"}}},
      {"dialling does nothing", "x% = DialEntry(\"home\")\ny% = DialManual(\"123\", \"modem\")\nHangup\n", {}, {}, "",
       "", {{"x%", "0"}, {"y%", "0"}}},
      {"the keyboard locked", "x% = KeyboardLocked\n", {{"EmGetKeyboardState.state", 2}}, {}, "EmGetKeyboardState\n",
       "", {{"x%", "1"}}},
      {"the keyboard free", "x% = KeyboardLocked\n", {}, {}, "EmGetKeyboardState\n", "", {{"x%", "0"}}},
      {"a field by mode, found at row 1, column 1",
       "r% = DispGetField(2, 1, a%, b%, c%, d%, e%)\n", {}, {}, "DispGetField\n", "DispGetField(2, 1, 0)\n",
       {{"r%", "0"}, {"a%", "1"}, {"b%", "1"}, {"c%", "80"}, {"d%", "32"}, {"e%", "1"}}},
      {"no field: the variables kept", "a% = 7\nr% = DispGetField(0, 0, a%, b%, c%, d%, e%)\n", {{"DispGetField", 480}},
       {}, "DispGetField\n", "DispGetField(0, 0, 0)\n", {{"r%", "480"}, {"a%", "7"}}},
      {"field text written with its length", "r% = DispWriteFieldText(4, 5, 0, \"abc\")\n", {}, {},
       "DispWriteFieldDataM\n", "DispWriteFieldDataM(4, 5, 0, \"abc\", 3, 0)\n", {{"r%", "0"}}},
      {"field attributes written without text",
       "Dim a%(2)\na%(0) = 1\na%(1) = 2\na%(2) = &H30\nr% = DispWriteFieldAttr(4, 5, 0, a%)\n",
       {{"DispWriteFieldDataM.attributes", 3}, {"DispWriteFieldDataM", 77}}, {}, "DispWriteFieldDataM\n",
       "DispWriteFieldDataM(4, 5, 0, null, 0, {0x1 0x2 0x30})\n", {{"r%", "77"}}},
      {"QuillonExit closes the program and ends the script", "QuillonExit\nx% = 5\n", {}, {}, "CustomMessage\n",
       "CustomMessage(2085, 0, app 1 value 0)\n", {{"x%", "0"}}},
      {"the bars and labels", "ShowMenu 0\nShowButtons 7\nShowModuleLabels 1\nr% = DestroyStatusLabel(4)\n"
       "w% = SetStatusLabelWidth(4, 60)\n", {}, {},
       "CustomMessage\nCustomMessage\nCustomMessage\nCustomMessage\nCustomMessage\n",
       "CustomMessage(2085, 0, app 6 value 0)\nCustomMessage(2085, 0, app 5 value 1)\n"
       "CustomMessage(2085, 0, app 3 value 1)\nCustomMessage(2085, 0, app 8 length 492 id 4 width 0 label 0 text 0)\n"
       "CustomMessage(2085, 0, app 10 length 492 id 4 width 60 label 0 text 0)\n", {{"r%", "0"}, {"w%", "0"}}},
      {"the session file, empty when the kernel has none", "a = GetSessionFile\nb$ = GetIniFile$\n", {},
       {{"PropGetValueM.IniFile", "/etc/quillon.ini"}}, "PropGetValueM\nPropGetValueM\n",
       "PropGetValueM(SessionFile, 1024)\nPropGetValueM(IniFile, 1024)\n", {{"a", ""}, {"b$", "/etc/quillon.ini"}}},
      {"an integer variable read back", "r% = GetIntVar(\"n\", v%)\nq% = QueryVar(\"n\", t%)\n", {}, {},
       "GetIntVar\nQueryVar\n", "", {{"r%", "0"}, {"q%", "0"}}},
      {"the kernel module's directory", "p$ = GetQuillonPath$\n", {}, {}, "", "",
       {{"p$", std::string(QL_API_KERNEL_DIR) + "/"}}},
  };
  return rows;
}

// One test walks the whole table, so a failed EXPECT lets the later rows run, while a failed
// ASSERT ends the test and skips them.
TEST(SessionBuiltins, EachRowCallsTheKernelAsItSaysAndLeavesTheValues) {
  for (const Row& row : Rows()) {
    // The checks below sit on the same source lines for every row, so without this trace a failure
    // would not tell which script it belongs to.
    SCOPED_TRACE(row.what);
    // Clears both the recorded calls and the answers of the row before. The row with the keyboard
    // free depends on it: it plants nothing and expects 0, straight after a row that answered the
    // state with 2.
    Reset();
    // Planted before the run because RunScript returns only when the script has stopped or used up
    // its slices; an answer set later would reach no call.
    for (const auto& [key, value] : row.answers) Answer(key, value);
    for (const auto& [key, text] : row.texts) AnswerText(key, text);
    // The result owns the client, the dispatch and the task together, and must stay alive until
    // the variables have been read through Global.
    std::unique_ptr<SessionRun> run = RunScript(row.script, row.session);
    // RunScript hands back a result without a task when the compiled image cannot be read. The
    // next check dereferences the task, so this has to stop the test rather than merely record a
    // failure.
    ASSERT_NE(run->run.task, nullptr);
    // A script still running after its 100 slices fails here as well as one that died, and the
    // fatal text is added to the message. Rows that provoke error 9 begin with On Error Resume
    // Next so that they still reach a normal end.
    EXPECT_EQ(run->run.task->State(), script::TScriptTask::kEnded)
        << script::compiler::test::Narrow(run->run.task->FatalText());
    // Compared as one string, so order, repetition and the newline after the last call all count,
    // and an empty string demands that no export was recorded.
    EXPECT_EQ(Calls(), row.calls);
    // Not every export has its arguments recorded: the DispGetCursorPos rows list two calls above
    // and expect nothing here. An empty string therefore does not mean that no call was made.
    EXPECT_EQ(Arguments(), row.arguments);
    // Only the variables a row names are looked at; others the script sets go unchecked.
    for (const auto& [name, value] : row.values) EXPECT_EQ(run->Global(name), value) << name;
  }
}

// The last argument of RunScript enters one event handler before the first slice, so the whole
// script runs as if called from an event. Err is set back to 0 after each reading, so that a 3002
// seen later must come from its own statement and not be left over from the one before.
TEST(SessionBuiltins, GuardedBuiltinsInAnEventHandlerRaise3002AndDoNothing) {
  // The only reset in this test: the calls of all three runs below gather in one record, which the
  // last check relies on.
  Reset();
  std::unique_ptr<SessionRun> run = RunScript(
      "On Error Resume Next\nClipboardCopy\na% = Err\nErr = 0\nClipboardCut\nb% = Err\nErr = 0\n"
      "x% = DialEntry(\"home\")\nc% = Err\n",
      kSession, 1);
  // The error alone would not prove a refusal; the empty record shows that the clipboard exports
  // were not reached before it was raised.
  EXPECT_EQ(Calls(), "");
  EXPECT_EQ(run->Global("a%"), "3002");
  EXPECT_EQ(run->Global("b%"), "3002");
  // DialEntry reaches no export outside a handler either, so Err is the only sign that it is
  // guarded.
  EXPECT_EQ(run->Global("c%"), "3002");

  // Message boxes, Stop and EndScript refuse likewise, and the script
  // goes on.
  run = RunScript("On Error Resume Next\nx% = MsgBox(\"never shown\")\na% = Err\nErr = 0\nStop\nb% = Err\nErr = 0\n"
                  "EndScript\nc% = Err\nd% = 1\n",
                  kSession, 1);
  EXPECT_EQ(run->Global("a%"), "3002");
  // The refused MsgBox delivers no button number: x% holds the 0 of an Integer that was never
  // assigned.
  EXPECT_EQ(run->Global("x%"), "0");
  EXPECT_EQ(run->Global("b%"), "3002");
  EXPECT_EQ(run->Global("c%"), "3002");
  // Reached only if neither Stop nor EndScript took effect, since either would have ended or held
  // the script before this assignment.
  EXPECT_EQ(run->Global("d%"), "1");

  // Both defaults apply here, kSession and a handler depth of 0, so the same two statements are
  // now allowed.
  run = RunScript("ClipboardCopy\nClipboardCut\n");
  // As nothing was reset since the start, finding exactly these two calls also shows that the run
  // with MsgBox, Stop and EndScript recorded none.
  EXPECT_EQ(Calls(), "ClipboardCopy\nClipboardCut\n") << "outside a handler they reach the kernel";
}

// Works on the client directly, because the size of the caller's buffer is what matters here: 10
// bytes hold the nine characters "012345678" and a zero, out of a text of 16.
TEST(SessionBuiltins, TheStatusTextIntoASmallBufferKeepsNineCharactersAndATerminator) {
  Reset();
  AnswerText("PropGetValueM.StatusBarText", "0123456789ABCDEF");
  TKernelFunctions client(true, StandIn(), kSession);
  char buffer[10];
  // Filled with a visible character so that a terminator found later must have been written by the
  // client and not have been there by chance.
  std::memset(buffer, 'x', sizeof buffer);
  // A text that had to be cut still counts as success: the result is 0, with no hint that
  // characters were lost.
  EXPECT_EQ(client.GetStatusText(buffer, sizeof buffer), 0);
  EXPECT_EQ(std::string(buffer), "012345678");
  // No text was planted for the title, which the client reads as the property Description, so the
  // kernel refuses it. The buffer deliberately still holds the status text from the call before,
  // which lets the next check see any write made on the failing path.
  EXPECT_EQ(client.GetTitleText(buffer, sizeof buffer), TE_UNKNOWN_PROPERTY);
  EXPECT_EQ(std::string(buffer), "012345678") << "a refused text leaves the buffer";

  TKernelFunctions alone(true, StandIn(), 0);
  EXPECT_EQ(alone.GetStatusText(buffer, sizeof buffer), TE_SESSION_NOT_CREATED);
  EXPECT_EQ(alone.ChainScript(1, "next.cvl"), TE_SESSION_NOT_CREATED);
}

// Each of the five low bits is tried alone before they are combined, so a failure points at the
// bit that is mapped wrongly. The combined case is their sum: 0x001 + 0x200 + 0x010 + 0x100 +
// 0x020 = 0x331 for 0x1F.
TEST(SessionBuiltins, CaptureFlagsMapBitByBit) {
  // Pairs of script flags and the kernel flags expected for them. The three bits of 0xE0 have no
  // counterpart and must vanish rather than pass through, and 0 must stay 0.
  const std::pair<int32_t, uint32_t> cases[] = {
      {0x01, 0x001}, {0x02, 0x200}, {0x04, 0x010}, {0x08, 0x100}, {0x10, 0x020}, {0x1F, 0x331}, {0xE0, 0}, {0, 0}};
  for (const auto& [script, kernel] : cases) EXPECT_EQ(TKernelFunctions::KernelCaptureFlags(script), kernel) << script;
}

}  // namespace
}  // namespace ql::basic::test
