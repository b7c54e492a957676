// The control's members called by name, as a script host calls them, on a
// control in a wx frame whose kernel is the host-API stand-in copied as
// qln4gui.so beside it: what each member hands the kernel (the export, its
// arguments and record sizes, from the stand-in's log) and what it makes
// of the kernel's answers; the members before the session exists and
// without the kernel; and the buffers that grow once.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "controltesting.h"
#include "scripthost.h"
#include "platform/guiwindows.h"
#include "testing/gui/wxtestapp.h"
#include "text/utf16.h"

namespace ql::qln4ax::test {
namespace {

using ql::testing::RunUntil;

// An argument of a row: a value, or a variable (with what it holds first)
// that the call passes by reference.
struct Input {
  // When true, Arguments passes the address of a stored copy, so the member can write into it;
  // when false the value itself is passed and the row expects nothing back from it.
  bool variable = false;
  Value value;
};
Input In(Value value) { return {false, std::move(value)}; }
// Without an argument the variable starts as a default Value. Rows that test a refused or failed
// call give it contents instead, such as 5 or "kept", so that keeping, emptying and overwriting
// can be told apart.
Input Var(Value value = {}) { return {true, std::move(value)}; }

// The call's arguments, each variable made in `variables` (which holds
// them as long as the call).
std::vector<Argument> Arguments(const std::vector<Input>& inputs, std::vector<Value>& variables) {
  // The reserve is needed for correctness: the loop hands out the address of variables.back(), and
  // a reallocation by a later push_back would leave the earlier addresses dangling. The input
  // count is an upper bound; a call with one In and one Var reserves two places and fills one.
  variables.reserve(inputs.size());
  std::vector<Argument> arguments;
  for (const Input& input : inputs) {
    if (!input.variable) {
      arguments.emplace_back(input.value);
      continue;
    }
    // A copy, so a call that writes through the reference changes neither the row nor the shared
    // static tables the inputs come from.
    variables.push_back(input.value);
    arguments.emplace_back(&variables.back());
  }
  return arguments;
}

using Answers = std::map<std::string, int64_t>;
using Texts = std::map<std::string, std::string>;

// One call and everything expected of it. The first five fields set the call up, the last three
// are compared by Check. The rows are brace-initialized by position, so a field added or moved
// here shifts each row of the table.
struct Row {
  const char* what;
  std::u16string member;
  std::vector<Input> arguments;
  Answers answers;
  Texts texts;
  // The stand-in's log of the call.
  std::vector<std::string> log;
  // Expected twice: as the call's own result, an i4, and in the LastResult property afterwards.
  int32_t result;
  // The variables after the call, in order.
  std::vector<std::string> variables;
};

// A property's get or put.
struct PropertyRow {
  const char* what;
  std::u16string property;
  // Without a value: the get.
  std::optional<Value> put;
  Answers answers;
  Texts texts;
  std::vector<std::string> log;
  HRESULT answer;
  // What the get gave.
  std::string value;
};

// The kernel's log lines, the window's messages left out.
std::vector<std::string> KernelLines(const std::string& log) {
  std::vector<std::string> lines;
  std::istringstream stream(log);
  // Both names are compared at the start of the line only, so a text argument that happens to
  // contain one of them does not drop a line. The remaining lines keep their order, which the rows
  // with two kernel calls depend on.
  for (std::string line; std::getline(stream, line);)
    if (line.rfind("ProcessWindowsMessage", 0) != 0 && line.rfind("SetRemoteWindow", 0) != 0) lines.push_back(line);
  return lines;
}

class ControlMembersTest : public ControlHostTest {
 protected:
  void SetUp() override {
    ControlHostTest::SetUp();
    Start("apikernel");
  }
  void TearDown() override {
    // The control goes before the library, because its code and function table live in that
    // library and releasing it afterwards would call into unloaded code. The base class is torn
    // down last, after the objects that work in its home directory and frame.
    control_.Reset();
    library_.reset();
    kernel_.reset();
    ControlHostTest::TearDown();
  }

  // A control of a directory with the stand-in variant, in the frame; the
  // stand-in answers SessionCreate with `creation`.
  void Start(const std::string& variant, int64_t creation = 0) {
    // The same order of release as in TearDown, since Start also runs a second time within a test
    // and then has the earlier control to let go.
    control_.Reset();
    library_.reset();
    kernel_.reset();
    const std::string directory = ControlDirectory(Home(), "members" + std::to_string(++controls_), variant);
    // For an empty variant and for apikernel_noprintscreen kernel_ stays empty. Prepare and both
    // Check methods dereference it, so they can be used only after a start with one of the other
    // variants.
    if (!variant.empty() && variant != "apikernel_noprintscreen") {
      kernel_.emplace(directory);
      // This answer has to be in place before the control is made and embedded below, since the
      // session is created on that way. With 0 the control has session 1 afterwards; with 5 it has
      // none.
      kernel_->Answer("SessionCreate", creation);
    }
    library_.emplace(directory);
    control_ = library_->NewControl();
    // When Start runs from SetUp, a failed assertion here or below makes gtest skip the test body,
    // which would otherwise use a script_ that was not set.
    ASSERT_TRUE(control_);
    window_ = Embed(control_);
    ASSERT_NE(window_, nullptr);
    script_.emplace(control_.get());
  }

  // The stand-in's answers, the earlier ones and the logs forgotten.
  void Prepare(const Answers& answers, const Texts& texts) {
    // The reset comes first because it forgets answers as well as logs; after the loops it would
    // wipe the row's own answers. It also keeps one row's answers and log lines out of the next
    // row.
    kernel_->Reset();
    for (const auto& [key, value] : answers) kernel_->Answer(key.c_str(), value);
    for (const auto& [key, text] : texts) kernel_->AnswerText(key.c_str(), text.c_str());
  }

  // Runs the row's member on fresh answers: the stand-in's log of it, the
  // variables after it.
  void Check(const Row& row) {
    SCOPED_TRACE(row.what);
    Prepare(row.answers, row.texts);
    // Declared here and not inside Arguments because the call writes into these values through the
    // addresses it was given, and they are read again after it.
    std::vector<Value> variables;
    // Arguments are built before the call and stay valid through it. The answer tells whether the
    // call by name succeeded, the result what the member returned; a kernel error such as 401
    // still comes with S_OK.
    const Outcome outcome = script_->Call(row.member, Arguments(row.arguments, variables));
    EXPECT_EQ(outcome.answer, S_OK);
    EXPECT_EQ(Show(outcome.result), "i4 " + std::to_string(row.result));
    EXPECT_EQ(script_->LastResult(), row.result);
    // Reading the log also empties it, so a test that calls several members sees at each read only
    // the lines since the last one. The comparison is of the whole list, so an extra kernel call
    // fails the row just as a missing one does.
    EXPECT_EQ(KernelLines(kernel_->Arguments()), row.log);
    std::vector<std::string> shown;
    // Only the Var arguments appear here, in the order they stand in the call. PropReadDirect has
    // five arguments but expects one entry, for its fourth.
    for (const Value& variable : variables) shown.push_back(Show(variable));
    EXPECT_EQ(shown, row.variables);
  }

  void Check(const PropertyRow& row) {
    SCOPED_TRACE(row.what);
    Prepare(row.answers, row.texts);
    // A property leaves LastResult alone.
    script_->Put(u"LastResult", 77);
    // The optional decides the direction. For a put the row's value is not looked at, which is why
    // those rows leave it as an empty string.
    if (row.put) {
      EXPECT_EQ(script_->Put(row.property, *row.put), row.answer);
    } else {
      const Outcome outcome = script_->Get(row.property);
      EXPECT_EQ(outcome.answer, row.answer);
      EXPECT_EQ(Show(outcome.result), row.value);
    }
    // 77 is not a code used in the rows, so a property that stored its kernel code here would be
    // noticed, for example the 540 of the ConfigFileName row.
    EXPECT_EQ(script_->LastResult(), 77);
    EXPECT_EQ(KernelLines(kernel_->Arguments()), row.log);
  }

  // Empty when the control was started with a kernel that has no answers to set; see the condition
  // in Start.
  std::optional<StandIn> kernel_;
  // Declared before control_, and members are destroyed in reverse order, so even without TearDown
  // the control would be released while its library is still loaded.
  std::optional<ControlLibrary> library_;
  Held<IQuillon4> control_;
  // Bound to the raw pointer of the current control, so Start makes a new one whenever it replaces
  // control_.
  std::optional<ScriptHost> script_;
  HWND window_ = nullptr;
  // Counts the starts within one test only, as gtest makes a new fixture object for each test.
  int controls_ = 0;
};

// The length is given because the texts contain NULs and a view made from the pointer alone would
// stop at the first. "A=1", NUL, "B=2", NUL, NUL is 3 + 1 + 3 + 2 = 9 characters, the 9 that the
// kernel's log must then show.
Value Text(const char16_t* text, size_t length) { return Value(std::u16string_view(text, length)); }

TEST_F(ControlMembersTest, EachMemberHandsTheKernelItsArgumentsAndTakesItsAnswers) {
  const std::string xml(40, 'x');
  const std::vector<Row> rows = {
      // ---- session and comms ----
      {"connect, and the kernel's code", u"CommConnect", {}, {{"CommConnect", 100}}, {}, {"CommConnect(1)"}, 100, {}},
      {"disconnect", u"CommDisconnect", {}, {}, {}, {"CommDisconnect(1)"}, 0, {}},
      {"break", u"CommBreak", {}, {}, {}, {"CommBreak(1)"}, 0, {}},
      {"flow released", u"CommUnlockFlow", {}, {}, {}, {"CommUnlockFlow(1)"}, 0, {}},
      {"a host chosen", u"CommSelectHost", {In(u"mainframe")}, {{"CommSelectHostW", 10}}, {},
       {"CommSelectHostW(1, \"mainframe\")"}, 10, {}},
      {"shut down", u"Shutdown", {}, {}, {}, {"SessionShutdown(1)"}, 0, {}},
      // ---- configuration ----
      {"a new configuration", u"ConfigNew", {}, {}, {}, {"ConfigNew(1)"}, 0, {}},
      {"a configuration loaded", u"ConfigLoad", {In(u"/tmp/a.qlc")}, {}, {}, {"ConfigLoadW(1, \"/tmp/a.qlc\")"}, 0, {}},
      {"saved", u"ConfigSave", {}, {{"ConfigSave", 401}}, {}, {"ConfigSave(1)"}, 401, {}},
      {"saved as", u"ConfigSaveAs", {In(u"b.qlc")}, {}, {}, {"ConfigSaveAsW(1, \"b.qlc\")"}, 0, {}},
      {"a module's XML, with its NUL", u"ConfigGetXML", {In(2), Var()}, {}, {{"ConfigGetXMLW.text", "<Config/>"}},
       {"ConfigGetXMLW(1, 2, 32000)"}, 0, {"bstr \"<Config/>|\""}},
      {"XML the kernel refuses leaves the text", u"ConfigGetXML", {In(1), Var(u"kept")}, {{"ConfigGetXMLW", 130}},
       {{"ConfigGetXMLW.text", "<Config/>"}}, {"ConfigGetXMLW(1, 1, 32000)"}, 130, {"bstr \"kept\""}},
      {"XML applied", u"ConfigSetXML", {In(1), Var(u"<Config/>")}, {}, {}, {"ConfigSetXMLW(1, 1, \"<Config/>\")"}, 0,
       {"bstr \"<Config/>\""}},
      // ---- properties by name ----
      {"a text property: 300 characters asked for", u"PropGetValue", {In(u"FontName"), Var(7)},
       {{"PropGetInfoW.FontName", 2}}, {{"PropGetValueW.FontName", "Mono"}},
       {"PropGetInfoW(1, FontName, 8)", "PropGetValueW(1, FontName, 2, 600)"}, 0, {"bstr \"Mono\""}},
      {"a narrow text property read as wide text", u"PropGetValue", {In(u"Host"), Var()}, {{"PropGetInfoW.Host", 1}},
       {{"PropGetValueW.Host", "h"}}, {"PropGetInfoW(1, Host, 8)", "PropGetValueW(1, Host, 2, 600)"}, 0,
       {"bstr \"h\""}},
      {"an integer into the variant", u"PropGetValue", {In(u"FontWeight"), Var()},
       {{"PropGetInfoW.FontWeight", 0}, {"PropGetValueW.FontWeight", 700}}, {},
       {"PropGetInfoW(1, FontWeight, 8)", "PropGetValueW(1, FontWeight, 0, 0)"}, 0, {"i4 700"}},
      {"a colour, asked for in its own type", u"PropGetValue", {In(u"Back"), Var()},
       {{"PropGetInfoW.Back", 5}, {"PropGetValueW.Back", 12}}, {},
       {"PropGetInfoW(1, Back, 8)", "PropGetValueW(1, Back, 5, 0)"}, 0, {"i4 12"}},
      {"an unsigned one", u"PropGetValue", {In(u"Mask"), Var()},
       {{"PropGetInfoW.Mask", 8}, {"PropGetValueW.Mask", -1}}, {},
       {"PropGetInfoW(1, Mask, 8)", "PropGetValueW(1, Mask, 8, 0)"}, 0, {"ui4 4294967295"}},
      {"a boolean: 1, not -1", u"PropGetValue", {In(u"AutoConnect"), Var()},
       {{"PropGetInfoW.AutoConnect", 3}, {"PropGetValueW.AutoConnect", 5}}, {},
       {"PropGetInfoW(1, AutoConnect, 8)", "PropGetValueW(1, AutoConnect, 3, 0)"}, 0, {"bool 1"}},
      {"an unknown name: the info's code, the variant empty", u"PropGetValue", {In(u"Nothing"), Var(5)},
       {{"PropGetInfoW", 540}}, {}, {"PropGetInfoW(1, Nothing, 8)"}, 540, {"empty"}},
      {"a read the kernel refuses: null", u"PropGetValue", {In(u"Rows"), Var(5)}, {{"PropGetValueW", 530}}, {},
       {"PropGetInfoW(1, Rows, 8)", "PropGetValueW(1, Rows, 0, 0)"}, 530, {"null"}},
      {"an integer written", u"PropSetValue", {In(u"FontWeight"), Var(700)}, {}, {},
       {"PropSetValueW(1, FontWeight, 0, 700)"}, 0, {"i4 700"}},
      {"a text written", u"PropSetValue", {In(u"FontName"), Var(u"Courier")}, {{"PropSetValueW", 540}}, {},
       {"PropSetValueW(1, FontName, 2, \"Courier\")"}, 540, {"bstr \"Courier\""}},
      {"a boolean written as the byte 1", u"PropSetValue", {In(u"AutoScale"), Var(Value::Boolean(true))}, {}, {},
       {"PropSetValueW(1, AutoScale, 3, 1)"}, 0, {"bool -1"}},
      {"a short keeps its sign", u"PropSetValue", {In(u"Offset"), Var(Value::Short(-2))}, {}, {},
       {"PropSetValueW(1, Offset, 0, -2)"}, 0, {"i2 -2"}},
      {"a byte has none", u"PropSetValue", {In(u"Rows"), Var(Value::Byte(200))}, {}, {},
       {"PropSetValueW(1, Rows, 0, 200)"}, 0, {"ui1 200"}},
      {"a floating-point number is no property's type", u"PropSetValue", {In(u"Rows"), Var(Value::Real(2.5))}, {},
       {}, {}, 530, {"r8 2.500000"}},
      {"the property names, NULs kept", u"PropGetNames", {In(0), Var()}, {}, {{"PropGetNamesW.text", "Alpha|Beta|"}},
       {"PropGetNamesW(1, 0, 8000)"}, 0, {"bstr \"Alpha|Beta||\""}},
      {"the stored properties of the emulation", u"PropGetStrings", {In(2), Var()}, {},
       {{"PropGetStringsW.text", "TERMVT.Rows=24|"}}, {"PropGetStringsW(1, 2, 8000)"}, 0,
       {"bstr \"TERMVT.Rows=24||\""}},
      {"a list applied with its length", u"PropSetStrings", {In(0), Var(Text(u"A=1\0B=2\0\0", 9))}, {}, {},
       {"PropSetStringsW(1, 0, \"A=1|B=2||\", 9)"}, 0, {"bstr \"A=1|B=2||\""}},
      {"a key of an INI file", u"PropReadDirect",
       {In(u"f.ini"), In(u"Sec"), In(u"Key"), Var(), In(u"dflt")}, {}, {{"PropReadDirectW.text", "value"}},
       {"PropReadDirectW(\"f.ini\", \"Sec\", \"Key\", 512, \"dflt\")"}, 0, {"bstr \"value\""}},
      {"a missing key gives the default", u"PropReadDirect",
       {In(u"f.ini"), In(u"Sec"), In(u"None"), Var(u"old"), In(u"dflt")}, {{"PropReadDirectW", 60}}, {},
       {"PropReadDirectW(\"f.ini\", \"Sec\", \"None\", 512, \"dflt\")"}, 60, {"bstr \"dflt\""}},
      {"a key written", u"PropWriteDirect", {In(u"f.ini"), In(u"Sec"), In(u"Key"), In(u"v")}, {}, {},
       {"PropWriteDirectW(\"f.ini\", \"Sec\", \"Key\", \"v\")"}, 0, {}},
      // ---- errors, versions, trace and raw messages ----
      {"an error's text and its NUL", u"GetErrorString", {In(20000), Var()}, {},
       {{"GetErrorStringW.20000", "SessionCreate has not been called."}}, {"GetErrorStringW(20000, 250)"}, 0,
       {"bstr \"SessionCreate has not been called.|\""}},
      {"the version report", u"GetVersionString", {In(7), Var()}, {}, {{"CustomMessage.2051", "Quillon 4.8.1"}},
       {"CustomMessage(2051, 0, size 32 flags 7 capacity 1024)"}, 0, {"bstr \"Quillon 4.8.1\""}},
      {"a trace line at the low 16 bits", u"LogText", {In(70000), In(u"hello")}, {}, {},
       {"CustomMessage(2064, 0, size 24 level 4464 group -1 \"hello\")"}, 0, {}},
      {"a raw message, wParam with its sign", u"CustomMessage", {In(90), In(-1), In(0)}, {{"CustomMessage", 500}}, {},
       {"CustomMessage(90, -1, 0)"}, 500, {}},
      {"a number as lParam is refused", u"CustomMessage", {In(2059), In(0), In(5)}, {}, {}, {}, 20, {}},
      {"the interface probe takes its number", u"CustomMessage", {In(109), In(0), In(42)}, {}, {},
       {"CustomMessage(109, 0, 42)"}, 0, {}},
      {"Express Logon in Latin-1", u"ELFLogon", {In(u"CICS\u20AC")}, {}, {}, {"CustomMessage(4409, 0, \"CICS?\")"}, 0,
       {}},
      // ---- display ----
      {"cleared", u"DispClear", {In(3)}, {}, {}, {"DispClear(1, 3)"}, 0, {}},
      {"selected", u"DispSelect", {In(1)}, {}, {}, {"DispSelect(1, 1)"}, 0, {}},
      {"the selection read", u"DispGetSelect", {Var(), Var(), Var(), Var(), Var()}, {}, {}, {"DispGetSelect(1, 24)"},
       0, {"i4 1", "i4 2", "i4 3", "i4 4", "i4 2"}},
      {"the selection refused keeps the variables", u"DispGetSelect", {Var(9), Var(9), Var(9), Var(9), Var(9)},
       {{"DispGetSelect", 470}}, {}, {"DispGetSelect(1, 24)"}, 470, {"i4 9", "i4 9", "i4 9", "i4 9", "i4 9"}},
      {"a region selected", u"DispSelectRegion", {In(1), In(2), In(3), In(4), In(1)}, {}, {},
       {"DispSelectRegion({24, 1, 2, 3, 4, 1})"}, 0, {}},
      {"ten characters where four are read", u"DispReadText", {In(2), In(5), Var(), In(10)}, {},
       {{"DispReadDataW.text", "abcd"}}, {"DispReadDataW(2, 5, text, null, 10)"}, 0, {"bstr \"abcd||||||\""}},
      {"a failed read empties the text", u"DispReadText", {In(99), In(0), Var(u"old"), In(4)}, {{"DispReadDataW", 310}},
       {}, {"DispReadDataW(99, 0, text, null, 4)"}, 310, {"bstr \"\""}},
      {"count 0 reads nothing", u"DispReadText", {In(0), In(0), Var(u"kept"), In(0)}, {}, {}, {}, 0, {"bstr \"kept\""}},
      {"count -1", u"DispReadText", {In(0), In(0), Var(u"kept"), In(-1)}, {}, {}, {}, 20, {"bstr \"kept\""}},
      {"flags as VT_UI4", u"DispReadAttrs", {In(0), In(0), Var(), In(3)}, {}, {},
       {"DispReadDataW(0, 0, null, attributes, 3)"}, 0, {"ui4[0x10000 0x10001 0x10002]"}},
      {"a failed read leaves VT_EMPTY", u"DispReadAttrs", {In(0), In(0), Var(5), In(3)}, {{"DispReadDataW", 310}}, {},
       {"DispReadDataW(0, 0, null, attributes, 3)"}, 310, {"empty"}},
      {"colours as VT_UI2", u"DispReadColours", {In(1), In(0), Var(), In(2)}, {}, {},
       {"DispReadDataW(1, 0, null, attributes, 2)"}, 0, {"ui2[0x0 0x0]"}},
      {"line attributes, as many as read", u"DispReadLineAttrs", {In(0), Var(), In(4)},
       {{"DispReadLineAttrs.count", 3}}, {}, {"DispReadLineAttrs(1, 0, 4)"}, 0, {"ui1[0x1 0x2 0x3]"}},
      {"line attributes count -1", u"DispReadLineAttrs", {In(0), Var(5), In(-1)}, {}, {}, {}, 20, {"empty"}},
      {"a text found", u"DispFind", {In(u"login:"), In(0x10), In(0), In(0), Var(), Var(), Var(), Var(), Var()},
       {{"DispFind.found", 1}}, {}, {"DispFind(1, 52, \"login:\", -1, 0x10, 0, 0, 0)"}, 0,
       {"bool 1", "i4 3", "i4 4", "i4 3", "i4 8"}},
      {"a text not found: 0 and Found 0", u"DispFind",
       {In(u"absent"), In(4), In(2), In(7), Var(Value::Boolean(true)), Var(), Var(), Var(), Var()}, {}, {},
       {"DispFind(1, 52, \"absent\", -1, 0x4, 2, 7, 0)"}, 0, {"bool 0", "i4 3", "i4 4", "i4 3", "i4 8"}},
      {"the cursor's style set", u"DispSetCursorStyle", {In(2), In(1)}, {}, {}, {"DispSetCursorStyle(2, 1)"}, 0, {}},
      {"its style read", u"DispGetCursorStyle", {Var(9), Var(9)}, {}, {}, {}, 0, {"i4 0", "i4 0"}},
      {"the cursor written into the variables", u"DispGetCursorPos", {Var(), Var()},
       {{"DispGetCursorPos.row", 5}, {"DispGetCursorPos.col", 7}}, {}, {}, 0, {"i4 5", "i4 7"}},
      {"the cursor moved", u"DispSetCursorPos", {In(3), In(4)}, {}, {}, {"DispSetCursorPos(1, 3, 4)"}, 0, {}},
      {"the image's size", u"DispGetImageInfo", {Var(), Var(), Var()}, {}, {}, {"DispGetImageInfo(16)"}, 0,
       {"i4 24", "i4 80", "i4 0"}},
      {"the view moved", u"SetWindowOffset", {In(1), In(2), In(3)}, {{"SetWindowOffset", 20}}, {},
       {"SetWindowOffset(1, 1, 2, 3)"}, 20, {}},
      // ---- emulation ----
      {"the emulation's cursor", u"EmGetCursorPos", {Var(), Var()},
       {{"EmGetCursorPos.row", 2}, {"EmGetCursorPos.col", 9}}, {}, {"EmGetCursorPos(1)"}, 0, {"i4 2", "i4 9"}},
      {"moved", u"EmSetCursorPos", {In(2), In(3)}, {}, {}, {"EmSetCursorPos(2, 3)"}, 0, {}},
      {"its text", u"EmReadText", {In(1), In(1), Var(), In(5)}, {}, {{"EmReadData.text", "hello"}},
       {"EmReadData(1, 1, 1, text, null, 5)"}, 0, {"bstr \"hello\""}},
      {"text written with its length", u"EmWriteText", {In(1), In(2), Var(u"abc")}, {}, {},
       {"EmWriteData(1, 1, 2, \"abc\", 3, none, null)"}, 0, {"bstr \"abc\""}},
      {"its flags", u"EmReadAttrs", {In(1), In(1), Var(), In(2)}, {}, {}, {"EmReadData(1, 1, 1, null, attributes, 2)"},
       0, {"ui4[0x100 0x101]"}},
      {"its colours: colour 1 x 256 + colour 2", u"EmReadColours", {In(1), In(1), Var(), In(3)}, {}, {},
       {"EmReadData(1, 1, 1, null, attributes, 3)"}, 0, {"ui2[0xE 0x10E 0x20E]"}},
      {"flags written over the cells read", u"EmWriteAttrs",
       {In(1), In(1), Var(Value::Array(VT_I4, {0x10, 0x20})), In(2)}, {}, {},
       {"EmReadData(1, 1, 1, null, attributes, 2)", "EmWriteData(1, 1, 1, null, 2, {0x10:0:14 0x20:1:14}, null)"}, 0,
       {"i4[0x10 0x20]"}},
      {"colours written, the flags kept", u"EmWriteColours",
       {In(1), In(1), Var(Value::Array(VT_I2, {0x0102, 0x0304})), In(2)}, {}, {},
       {"EmReadData(1, 1, 1, null, attributes, 2)", "EmWriteData(1, 1, 1, null, 2, {0x100:1:2 0x101:3:4}, null)"}, 0,
       {"i2[0x102 0x304]"}},
      {"only the cells read are written", u"EmWriteColours",
       {In(1), In(1), Var(Value::Array(VT_I2, {0x0102, 0x0304})), In(2)}, {{"EmReadData.count", 1}}, {},
       {"EmReadData(1, 1, 1, null, attributes, 2)", "EmWriteData(1, 1, 1, null, 1, {0x100:1:2}, null)"}, 0,
       {"i2[0x102 0x304]"}},
      {"a failed read writes nothing", u"EmWriteAttrs", {In(1), In(1), Var(Value::Array(VT_I4, {1})), In(1)},
       {{"EmReadData", 310}}, {}, {"EmReadData(1, 1, 1, null, attributes, 1)"}, 310, {"i4[0x1]"}},
      {"colours of VT_I4", u"EmWriteColours", {In(1), In(1), Var(Value::Array(VT_I4, {1, 2})), In(2)}, {}, {}, {},
       560, {"i4[0x1 0x2]"}},
      {"three colours for five cells", u"EmWriteColours", {In(1), In(1), Var(Value::Array(VT_I2, {1, 2, 3})), In(5)},
       {}, {}, {}, 580, {"i2[0x1 0x2 0x3]"}},
      {"flags that are no array", u"EmWriteAttrs", {In(1), In(1), Var(5), In(1)}, {}, {}, {}, 570, {"i4 5"}},
      {"flags for -1 cells", u"EmWriteAttrs", {In(1), In(1), Var(Value::Array(VT_I4, {1})), In(-1)}, {}, {}, {}, 20,
       {"i4[0x1]"}},
      {"a field by its scan mode", u"EmGetField", {In(2), Var(), Var(), Var(), Var(), Var()}, {}, {},
       {"EmGetField(1, 2)"}, 0, {"i4 2", "i4 10", "i4 224", "i4 36", "i4 7"}},
      {"the field at a position names its start", u"EmGetFieldAt", {Var(4), Var(12), Var(), Var(), Var()}, {}, {},
       {"EmGetFieldAt(1, 4, 12)"}, 0, {"i4 2", "i4 10", "i4 224", "i4 36", "i4 7"}},
      {"no field: the position kept", u"EmGetFieldAt", {Var(4), Var(12), Var(1), Var(1), Var(1)},
       {{"EmGetFieldAt", 480}}, {}, {"EmGetFieldAt(1, 4, 12)"}, 480, {"i4 4", "i4 12", "i4 1", "i4 1", "i4 1"}},
      {"a field's text", u"EmReadFieldText", {In(3), In(4), Var(), In(6)}, {}, {{"EmReadFieldData.text", "field"}},
       {"EmReadFieldData(1, 3, 4, text, null, 6)"}, 0, {"bstr \"field|\""}},
      {"a field written", u"EmWriteFieldText", {In(3), In(4), Var(u"typed")}, {}, {},
       {"EmWriteFieldData(1, 3, 4, \"typed\", 5, 0)"}, 0, {"bstr \"typed\""}},
      {"the light pen", u"EmSelectLightPenField", {In(1), In(2)}, {{"EmSelectLightPenField", 490}}, {},
       {"EmSelectLightPenField(1, 1, 2)"}, 490, {}},
      {"the keyboard's state", u"EmGetKeyboardState", {Var()}, {{"EmGetKeyboardState.state", 2}}, {}, {}, 0,
       {"i4 2"}},
      {"a status text of its length", u"EmGetStatusMsgText", {In(3), Var(), In(8)}, {},
       {{"EmGetStatusMsg.text", "Ready"}}, {"EmGetStatusMsg(1, 3, 0, 8)"}, 0, {"bstr \"Ready|||\""}},
      {"a status text set", u"EmSetStatusMsgText", {In(3), Var(u"Busy")}, {}, {},
       {"EmSetStatusMsg(1, 3, \"Busy\", 0, 4)"}, 0, {"bstr \"Busy\""}},
      {"reset", u"EmReset", {}, {}, {}, {"EmReset(1)"}, 0, {}},
      {"the keys", u"EmKeyList", {Var(), Var()}, {}, {}, {"CustomMessage(91, 0, table)"}, 0,
       {"ui4[0x1 0x2 0x9]", "bstr[\"Enter\" \"PF1\" \"Clear\"]"}},
      {"no keys: nothing built", u"EmKeyList", {Var(5), Var(5)}, {{"CustomMessage.keys", 0}}, {},
       {"CustomMessage(91, 0, table)"}, 0, {"empty", "empty"}},
      {"three buttons, four elements each", u"EmKeyButtonsList", {Var(), Var(), Var(), Var(), Var()}, {}, {},
       {"CustomMessage(100, 0, table)"}, 0,
       {"ui4[0x1 0x2 0x9 0xFFFFFFFF]", "bstr[\"@E\" \"@1\" \"@C\" null]",
        "bstr[\"enter.bmp\" \"pf1.bmp\" \"clear.bmp\" null]", "ui4[0x1 0x2 0x1 0x7]", "ui4[0x0 0x1 0x2 0x8]"}},
      {"a display position in the emulation's", u"ConvDispToEm", {In(4), In(9), Var(), Var(), Var()}, {}, {},
       {"CustomMessage(92, 0, size 24 0 0 0 4 9)"}, 0, {"i4 1", "i4 5", "i4 10"}},
      {"and back", u"ConvEmToDisp", {In(1), In(5), In(10), Var(), Var()}, {}, {},
       {"CustomMessage(93, 0, size 24 1 5 10 0 0)"}, 0, {"i4 4", "i4 9"}},
      {"a conversion refused keeps the variables", u"ConvEmToDisp", {In(1), In(5), In(10), Var(3), Var(3)},
       {{"CustomMessage", 10}}, {}, {"CustomMessage(93, 0, size 24 1 5 10 0 0)"}, 10, {"i4 3", "i4 3"}},
  };
  // Check uses EXPECT throughout, so a failing row is reported under its description and the
  // remaining rows still run.
  for (const Row& row : rows) Check(row);
}

// The same scheme as the members' table, but a property has no result code of its own: the rows
// compare the HRESULT, the value of a get and the kernel's log.
TEST_F(ControlMembersTest, PropertiesReadAndWriteTheSessionsSettingsAndLeaveLastResult) {
  // Texts are first asked for with 2048 bytes, that is 1024 wide characters or 1023 and the NUL.
  // The text of 1500 characters does not fit and is asked for again with 3004 bytes, room for 1502
  // characters. Numbers and booleans pass no size, logged as none. A boolean is reduced to 0 or 1
  // both ways: the kernel's 5 is read as 1, and a put of -7 is handed over as 1.
  const std::vector<PropertyRow> rows = {
      {"the pause flags", u"Paused", {}, {{"GetPause.flags", 3}}, {}, {"GetPause(1)"}, S_OK, "i4 3"},
      {"paused", u"Paused", Value(5), {}, {}, {"SetPause(1, 5)"}, S_OK, ""},
      {"the connection's state", u"CommConnectState", {}, {{"CommGetConnectState.state", 1}}, {}, {}, S_OK, "i4 1"},
      {"1 connects", u"CommConnectState", Value(1), {{"CommConnect", 100}}, {}, {"CommConnect(1)"}, S_OK, ""},
      {"0 disconnects", u"CommConnectState", Value(0), {}, {}, {"CommDisconnect(1)"}, S_OK, ""},
      {"2 is refused and calls nothing", u"CommConnectState", Value(2), {}, {}, {}, S_FALSE, ""},
      {"the configuration directory", u"ConfigDir", {}, {}, {{"PropGetValueW.ConfigDir", "/cfg"}},
       {"PropGetValueW(1, ConfigDir, 2, 2048)"}, S_OK, "bstr \"/cfg\""},
      {"a text longer than 1023 characters: once more", u"ConfigDir", {}, {},
       {{"PropGetValueW.ConfigDir", std::string(1500, 'd')}},
       {"PropGetValueW(1, ConfigDir, 2, 2048)", "PropGetValueW(1, ConfigDir, 2, 3004)"}, S_OK,
       "bstr \"" + std::string(1500, 'd') + "\""},
      {"the file name is the session file", u"ConfigFileName", Value(u"x.qlc"), {{"PropSetValueW", 540}}, {},
       {"PropSetValueW(1, SessionFile, 2, \"x.qlc\")"}, S_OK, ""},
      {"the default file", u"DefaultConfigFile", {}, {}, {{"PropGetValueW.DfltConfigFile", "d.qlc"}},
       {"PropGetValueW(1, DfltConfigFile, 2, 2048)"}, S_OK, "bstr \"d.qlc\""},
      {"the global INI file", u"IniFileName", {}, {}, {{"PropGetValueW.IniFile", "q.ini"}},
       {"PropGetValueW(1, IniFile, 2, 2048)"}, S_OK, "bstr \"q.ini\""},
      {"the font", u"FontName", Value(u"Mono"), {}, {}, {"PropSetValueW(1, FontName, 2, \"Mono\")"}, S_OK, ""},
      {"its styles", u"FontStyles", {}, {}, {{"PropGetValueW.FontStyles", "Bold"}},
       {"PropGetValueW(1, FontStyles, 2, 2048)"}, S_OK, "bstr \"Bold\""},
      {"its weight, no size word", u"FontWeight", {}, {{"PropGetValueW.FontWeight", 700}}, {},
       {"PropGetValueW(1, FontWeight, 0, none)"}, S_OK, "i4 700"},
      {"written", u"FontWeight", Value(400), {}, {}, {"PropSetValueW(1, FontWeight, 0, 400)"}, S_OK, ""},
      {"scaling, a boolean byte", u"AutoScale", {}, {{"PropGetValueW.AutoScale", 5}}, {},
       {"PropGetValueW(1, AutoScale, 3, none)"}, S_OK, "i4 1"},
      {"any bits are true", u"AutoScale", Value(-7), {}, {}, {"PropSetValueW(1, AutoScale, 3, 1)"}, S_OK, ""},
      {"the rows", u"VisibleRows", Value(30), {}, {}, {"PropSetValueW(1, VisibleRows, 0, 30)"}, S_OK, ""},
      {"the columns", u"VisibleCols", {}, {{"PropGetValueW.VisibleCols", 132}}, {},
       {"PropGetValueW(1, VisibleCols, 0, none)"}, S_OK, "i4 132"},
      {"the character height", u"CharHeight", Value(20), {}, {}, {"PropSetValueW(1, CharHeight, 0, 20)"}, S_OK, ""},
      {"its width", u"CharWidth", {}, {{"PropGetValueW.CharWidth", 10}}, {}, {"PropGetValueW(1, CharWidth, 0, none)"},
       S_OK, "i4 10"},
      {"smooth scaling off", u"SmoothScaling", Value(0), {}, {}, {"PropSetValueW(1, SmoothScaling, 3, 0)"}, S_OK, ""},
      {"screen strings watched: 1, not -1", u"WatchScreenStringEnabled", {},
       {{"PropGetValueW.WatchScreenStringEnabled", 1}}, {}, {"PropGetValueW(1, WatchScreenStringEnabled, 3, none)"},
       S_OK, "bool 1"},
      {"switched on", u"WatchScreenStringEnabled", Value::Boolean(true), {}, {},
       {"PropSetValueW(1, WatchScreenStringEnabled, 3, 1)"}, S_OK, ""},
      {"a boolean the kernel does not give stays false", u"WatchScreenStringEnabled", {},
       {{"PropGetValueW", 540}, {"PropGetValueW.WatchScreenStringEnabled", 1}}, {},
       {"PropGetValueW(1, WatchScreenStringEnabled, 3, none)"}, S_OK, "bool 0"},
      {"the update delay", u"HostScreenUpdateDelay", Value(250), {}, {},
       {"PropSetValueW(1, HostScreenUpdateDelay, 0, 250)"}, S_OK, ""},
      {"the message filters", u"MessageEventFilter", {}, {{"PropGetValueW.MessageEventFilter", 3}}, {},
       {"PropGetValueW(1, MessageEventFilter, 0, none)"}, S_OK, "i4 3"},
      {"and the pop-ups'", u"MessagePopupFilter", Value(1), {}, {}, {"PropSetValueW(1, MessagePopupFilter, 0, 1)"},
       S_OK, ""},
      {"PreRunDisplayMode is the control's own", u"PreRunDisplayMode", Value(1), {}, {}, {}, S_OK, ""},
  };
  for (const PropertyRow& row : rows) Check(row);
}

// A member and arguments that need no more than a session.
struct Call {
  std::u16string member;
  // They have to be acceptable by themselves. A negative count or an array of the wrong type is
  // answered with codes such as 20 or 560, which would hide the answer that the test is after.
  std::vector<Input> arguments;
};

// Every family's members that need the session.
const std::vector<Call>& SessionCalls() {
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid. The variables start with contents (1, "t", "v", a true boolean, a small array) so that
  // a member that writes to them without a session is caught. The arrays have one element for a
  // count of one, to stay clear of the size check.
  static const std::vector<Call> calls = {
      {u"CommConnect", {}},
      {u"CommDisconnect", {}},
      {u"CommBreak", {}},
      {u"CommUnlockFlow", {}},
      {u"CommSelectHost", {In(u"h")}},
      {u"Shutdown", {}},
      {u"ConfigNew", {}},
      {u"ConfigLoad", {In(u"a.qlc")}},
      {u"ConfigSave", {}},
      {u"ConfigSaveAs", {In(u"a.qlc")}},
      {u"PropGetValue", {In(u"Rows"), Var(1)}},
      {u"PropSetValue", {In(u"Rows"), Var(1)}},
      {u"GetVersionString", {In(0), Var(u"v")}},
      {u"LogText", {In(1), In(u"t")}},
      {u"CustomMessage", {In(90), In(0), In(0)}},
      {u"ELFLogon", {In(u"")}},
      {u"DispClear", {In(0)}},
      {u"DispSelect", {In(0)}},
      {u"DispGetSelect", {Var(1), Var(1), Var(1), Var(1), Var(1)}},
      {u"DispSelectRegion", {In(0), In(0), In(0), In(0), In(0)}},
      {u"DispReadText", {In(0), In(0), Var(u"t"), In(4)}},
      {u"DispReadAttrs", {In(0), In(0), Var(1), In(4)}},
      {u"DispReadColours", {In(0), In(0), Var(1), In(4)}},
      {u"DispReadLineAttrs", {In(0), Var(1), In(4)}},
      {u"DispFind", {In(u"x"), In(0), In(0), In(0), Var(Value::Boolean(true)), Var(1), Var(1), Var(1), Var(1)}},
      {u"DispSetCursorStyle", {In(0), In(0)}},
      {u"DispGetCursorStyle", {Var(1), Var(1)}},
      {u"DispGetCursorPos", {Var(1), Var(1)}},
      {u"DispSetCursorPos", {In(0), In(0)}},
      {u"DispGetImageInfo", {Var(1), Var(1), Var(1)}},
      {u"EmGetCursorPos", {Var(1), Var(1)}},
      {u"EmSetCursorPos", {In(1), In(1)}},
      {u"EmReadText", {In(1), In(1), Var(u"t"), In(4)}},
      {u"EmWriteText", {In(1), In(1), Var(u"t")}},
      {u"EmReadAttrs", {In(1), In(1), Var(1), In(4)}},
      {u"EmWriteAttrs", {In(1), In(1), Var(Value::Array(VT_I4, {1})), In(1)}},
      {u"EmReadColours", {In(1), In(1), Var(1), In(4)}},
      {u"EmWriteColours", {In(1), In(1), Var(Value::Array(VT_I2, {1})), In(1)}},
      {u"EmGetField", {In(0), Var(1), Var(1), Var(1), Var(1), Var(1)}},
      {u"EmGetFieldAt", {Var(1), Var(1), Var(1), Var(1), Var(1)}},
      {u"EmReadFieldText", {In(1), In(1), Var(u"t"), In(4)}},
      {u"EmWriteFieldText", {In(1), In(1), Var(u"t")}},
      {u"EmSelectLightPenField", {In(1), In(1)}},
      {u"EmGetKeyboardState", {Var(1)}},
      {u"EmGetStatusMsgText", {In(1), Var(u"t"), In(4)}},
      {u"EmSetStatusMsgText", {In(1), Var(u"t")}},
      {u"EmReset", {}},
      {u"EmKeyList", {Var(1), Var(1)}},
      {u"EmKeyButtonsList", {Var(1), Var(1), Var(1), Var(1), Var(1)}},
      {u"ConvDispToEm", {In(0), In(0), Var(1), Var(1), Var(1)}},
      {u"ConvEmToDisp", {In(0), In(1), In(1), Var(1), Var(1)}},
  };
  return calls;
}

// The members without a session test: a missing session reaches the kernel
// as handle 0.
const std::vector<Call>& HandleCalls() {
  // The variables are filled here too, for the same comparison before and after the call. The
  // whole list is run without a kernel; with a kernel but no session, SetWindowOffset and
  // ConfigGetXML are tried as examples.
  static const std::vector<Call> calls = {
      {u"ConfigGetXML", {In(0), Var(u"t")}},
      {u"ConfigSetXML", {In(0), Var(u"t")}},
      {u"PropGetNames", {In(0), Var(u"t")}},
      {u"PropGetStrings", {In(0), Var(u"t")}},
      {u"PropSetStrings", {In(0), Var(u"t")}},
      {u"PropReadDirect", {In(u"f"), In(u"s"), In(u"k"), Var(u"t"), In(u"d")}},
      {u"PropWriteDirect", {In(u"f"), In(u"s"), In(u"k"), In(u"v")}},
      {u"GetErrorString", {In(10), Var(u"t")}},
      {u"SetWindowOffset", {In(1), In(2), In(3)}},
  };
  return calls;
}

// The properties kept in the session's settings.
const std::vector<std::pair<std::u16string, Value>>& SettingProperties() {
  // The value is only what the put is given and has the type the property takes, text, number or
  // boolean; the get ignores it. CommConnectState and Paused are not in this list and are tested
  // separately, because a put of Paused goes through without a session.
  static const std::vector<std::pair<std::u16string, Value>> properties = {
      {u"ConfigDir", Value(u"d")},        {u"ConfigFileName", Value(u"f")},
      {u"DefaultConfigFile", Value(u"f")}, {u"IniFileName", Value(u"i")},
      {u"FontName", Value(u"n")},          {u"FontStyles", Value(u"s")},
      {u"FontWeight", Value(1)},           {u"AutoScale", Value(1)},
      {u"VisibleRows", Value(1)},          {u"VisibleCols", Value(1)},
      {u"CharHeight", Value(1)},           {u"CharWidth", Value(1)},
      {u"SmoothScaling", Value(1)},        {u"WatchScreenStringEnabled", Value::Boolean(true)},
      {u"HostScreenUpdateDelay", Value(1)}, {u"MessageEventFilter", Value(1)},
      {u"MessagePopupFilter", Value(1)},
  };
  return properties;
}

// Turns values into their text form, type included, so that a change from i4 1 to bool 1 counts as
// a difference as well.
std::vector<std::string> Shown(const std::vector<Value>& variables) {
  std::vector<std::string> shown;
  for (const Value& variable : variables) shown.push_back(Show(variable));
  return shown;
}

TEST_F(ControlMembersTest, BeforeTheSessionExistsEveryFamilyAnswers20000AndTheSettingsSFalse) {
  // Replaces the control from SetUp, which has a session, by one whose SessionCreate was answered
  // with 5.
  Start("apikernel", 5);
  // Forgets the 5 along with the log of the start. From here on the kernel refuses nothing, and
  // the session is missing only because the control was left without one.
  kernel_->Reset();
  for (const Call& call : SessionCalls()) {
    SCOPED_TRACE(Utf16ToUtf8(call.member));
    // Set back before each call; otherwise the 20000 from the previous member would satisfy the
    // check on LastResult below even if this one stored nothing.
    script_->Put(u"LastResult", 0);
    std::vector<Value> variables;
    std::vector<Argument> arguments = Arguments(call.arguments, variables);
    // Taken as text before the call, since the member would write into these same values and leave
    // nothing to compare with.
    const std::vector<std::string> before = Shown(variables);
    // Moving the arguments does not move the variables: the addresses inside still point into the
    // vector above.
    const Outcome outcome = script_->Call(call.member, std::move(arguments));
    EXPECT_EQ(outcome.answer, S_OK);
    EXPECT_EQ(Show(outcome.result), "i4 20000");
    EXPECT_EQ(script_->LastResult(), 20000);
    EXPECT_EQ(Shown(variables), before) << "nothing written";
  }
  // Checked once after the loop, so a call by any of the members listed would show here. A member
  // that asked the kernel first and then answered 20000 would fail this line and pass the ones
  // above.
  EXPECT_EQ(KernelLines(kernel_->Calls()), std::vector<std::string>{}) << "the kernel is not asked";

  // Get and put are both tried for each property, as the two directions are separate paths and
  // either could miss the check for a session.
  for (const auto& [property, value] : SettingProperties()) {
    SCOPED_TRACE(Utf16ToUtf8(property));
    EXPECT_EQ(script_->Get(property).answer, S_FALSE);
    EXPECT_EQ(script_->Put(property, value), S_FALSE);
  }
  EXPECT_EQ(script_->Get(u"CommConnectState").answer, S_FALSE);
  EXPECT_EQ(script_->Put(u"CommConnectState", 1), S_FALSE);
  EXPECT_EQ(script_->Get(u"Paused").answer, S_FALSE);
  // This has to come before the put of Paused, which does reach the kernel.
  EXPECT_EQ(KernelLines(kernel_->Calls()), std::vector<std::string>{});
  // The pause's put goes with the handle as it is.
  EXPECT_EQ(script_->Put(u"Paused", 1), S_OK);
  // Handle 0 is logged where the tables have 1, which shows that the put does not look for a
  // session first. Reading the log here also clears it for the comparison further down.
  EXPECT_EQ(KernelLines(kernel_->Arguments()), std::vector<std::string>{"SetPause(0, 1)"});

  // These ask the kernel, with handle 0, and report what it answers.
  kernel_->Answer("SetWindowOffset", 40);
  kernel_->Answer("ConfigGetXMLW", 40);
  EXPECT_EQ(Show(script_->Call(u"SetWindowOffset", {1, 2, 3}).result), "i4 40") << "not 20000";
  EXPECT_EQ(script_->LastResult(), 40);
  // Starts with contents because a refused ConfigGetXML must leave its variable alone, here as
  // well as with a session.
  Value text(u"kept");
  EXPECT_EQ(Show(script_->Call(u"ConfigGetXML", {2, &text}).result), "i4 40");
  EXPECT_EQ(Show(text), "bstr \"kept\"");
  // One read for both calls, so it also fixes their order. The 32000 is the usual first size, and
  // the refusal with 40 leads to no second attempt.
  EXPECT_EQ(KernelLines(kernel_->Arguments()),
            (std::vector<std::string>{"SetWindowOffset(0, 1, 2, 3)", "ConfigGetXMLW(0, 2, 32000)"}));
  // Called through the interface itself and not by name, to see the HRESULT and the out parameter
  // separately. The -1 shows whether Run wrote anything: it succeeds with S_OK and reports the
  // missing session as 20000 in the result.
  INT result = -1;
  EXPECT_EQ(control_->lpVtbl->Run(control_.get(), &result), S_OK);
  EXPECT_EQ(result, 20000);
}

// Here the control has neither kernel nor session, which brings out the order of its checks: some
// members look for the kernel first and answer S_FALSE, others look for the session first and
// answer 20000.
TEST_F(ControlMembersTest, WithoutAKernelTheMembersAnswerSFalseWriteNothingAndKeepLastResult) {
  // The kernel lacks the last name of the bind list: the control has no
  // kernel.
  Start("apikernel_noprintscreen");
  // The failed binding is reported to the user in one message box while the control is made and
  // embedded. Asserted first, because without it the rest would be testing a control that did get
  // its kernel.
  ASSERT_EQ(boxes_.Seen().size(), 1u);
  // A mark that none of the calls in the two loops may change. CommConnect, which does have a
  // result to give, is therefore called after them.
  EXPECT_EQ(script_->Put(u"LastResult", 77), S_OK);
  for (const Call& call : HandleCalls()) {
    SCOPED_TRACE(Utf16ToUtf8(call.member));
    std::vector<Value> variables;
    std::vector<Argument> arguments = Arguments(call.arguments, variables);
    const std::vector<std::string> before = Shown(variables);
    const Outcome outcome = script_->Call(call.member, std::move(arguments));
    EXPECT_EQ(outcome.answer, S_FALSE);
    // With S_FALSE the call gives no result at all, not even 0, so a script can tell it from a
    // member that ran and returned a code.
    EXPECT_EQ(Show(outcome.result), "empty");
    EXPECT_EQ(Shown(variables), before);
    EXPECT_EQ(script_->LastResult(), 77);
  }
  // Shutdown answers S_FALSE here but 20000 in the previous test, where a kernel is loaded: it
  // checks for the kernel before the session. CommConnect below does it the other way round and
  // still says 20000.
  for (const std::u16string method : {u"Run", u"Shutdown"}) {
    EXPECT_EQ(script_->Call(method, {}).answer, S_FALSE);
    EXPECT_EQ(script_->LastResult(), 77);
  }
  // Without a session the members that need one say so first.
  EXPECT_EQ(Show(script_->Call(u"CommConnect", {}).result), "i4 20000");
  EXPECT_EQ(script_->Get(u"FontName").answer, S_FALSE);
  EXPECT_EQ(script_->Put(u"Paused", 1), S_OK) << "without SetPause it does nothing";
}

// The first two parts show a second request sized by what the text needs; the third shows
// PropGetValue, whose buffer is fixed and which fails instead of asking again.
TEST_F(ControlMembersTest, TheBuffersThatGrowAskOnceMoreWithTheRoomTheKernelNeeds) {
  // An XML document of 40000 characters: the text with its NUL.
  kernel_->Reset();
  // 40000 characters do not fit in the first 32000, so the control asks again for 40001, the text
  // and its NUL.
  kernel_->AnswerText("ConfigGetXMLW.text", std::string(40000, 'x').c_str());
  Value xml;
  EXPECT_EQ(Show(script_->Call(u"ConfigGetXML", {0, &xml}).result), "i4 0");
  EXPECT_EQ(KernelLines(kernel_->Arguments()),
            (std::vector<std::string>{"ConfigGetXMLW(1, 0, 32000)", "ConfigGetXMLW(1, 0, 40001)"}));
  // Asserted before the string is touched, since bstrVal may be read only when the variant really
  // holds a string.
  ASSERT_EQ(xml.Variant().vt, VT_BSTR);
  // The length counts the closing NUL, which belongs to the text the member hands out: the last x
  // is at index 39999 and the NUL at 40000.
  EXPECT_EQ(SysStringLen(xml.Variant().bstrVal), 40001u);
  EXPECT_EQ(xml.Variant().bstrVal[39999], u'x');
  EXPECT_EQ(xml.Variant().bstrVal[40000], u'\0');

  // A list of names longer than 8000 characters arrives whole.
  std::string names;
  for (int index = 0; index < 1000; ++index) names += "Property" + std::to_string(index) + "|";
  kernel_->AnswerText("PropGetNamesW.text", names.c_str());
  Value list;
  EXPECT_EQ(Show(script_->Call(u"PropGetNames", {1, &list}).result), "i4 0");
  // One more than the list for the NUL that closes it after the last name's own: 11891. It is
  // computed from the text, so the loop above can be changed without touching the expectation.
  const std::string needed = std::to_string(names.size() + 1);
  EXPECT_EQ(KernelLines(kernel_->Arguments()),
            (std::vector<std::string>{"PropGetNamesW(1, 1, 8000)", "PropGetNamesW(1, 1, " + needed + ")"}));
  // The bar added here is that closing NUL, which the member keeps in the string just as it keeps
  // the ones between the names.
  std::string shown = names + "|";
  EXPECT_EQ(Show(list), "bstr \"" + shown + "\"");

  // PropGetValue's text holds 299 characters.
  kernel_->Answer("PropGetInfoW.Long", 2);
  // The buffer is 300 wide characters, the 600 bytes in the table's rows. With the NUL, 299
  // characters fit and 300 do not, so the two texts lie on either side of the limit. The type 2
  // answered by PropGetInfoW is what makes the control read a text.
  kernel_->AnswerText("PropGetValueW.Long", std::string(300, 'L').c_str());
  kernel_->AnswerText("PropGetValueW.Short", std::string(299, 'S').c_str());
  kernel_->Answer("PropGetInfoW.Short", 2);
  Value value(3);
  // The kernel's code for the text that does not fit is passed on, and the variable's old 3 is
  // replaced by null, not kept and not filled with a shortened text.
  EXPECT_EQ(Show(script_->Call(u"PropGetValue", {u"Long", &value}).result), "i4 160");
  EXPECT_EQ(Show(value), "null");
  // Reuses the variable that the failed read set to null, so this also shows that a null variable
  // is overwritten by the next good read.
  EXPECT_EQ(Show(script_->Call(u"PropGetValue", {u"Short", &value}).result), "i4 0");
  EXPECT_EQ(Show(value), "bstr \"" + std::string(299, 'S') + "\"");
}

TEST_F(ControlMembersTest, ShutdownHandsThePaintingBackToTheControl) {
  const HWND window = window_;
  ASSERT_EQ(Show(script_->Call(u"Run", {}).result), "i4 0");
  // Read only to empty the log, so that a paint from the embedding or from Run is not taken for
  // the one asked for next.
  kernel_->Arguments();
  InvalidateRect(window, nullptr, FALSE);
  std::string log;
  // Painting happens as the event loop runs, so the log is polled. Since each read empties it, the
  // pieces are joined; the line may come in an earlier read than the one that ends the wait.
  ASSERT_TRUE(RunUntil([&] {
    log += kernel_->Arguments();
    return !LinesWith(log, "ProcessWindowsMessage(1, 0xF, ").empty();
  })) << "the kernel paints";
  ASSERT_EQ(Show(script_->Call(u"Shutdown", {}).result), "i4 0");
  // The control draws its own picture again without an invalidation from the test. Waiting for it
  // lets the paints caused by Shutdown finish before the log is emptied for the second half.
  EXPECT_TRUE(RunUntil([&] { return ShowsPicture(window); })) << "the picture again";
  kernel_->Arguments();
  InvalidateRect(window, nullptr, FALSE);
  ASSERT_TRUE(RunUntil([&] { return ShowsPicture(window); }));
  // Searches for the message number with whatever comes before it, where the search above named
  // session 1, so a paint handed to the kernel under another handle such as 0 would fail the test
  // too.
  EXPECT_TRUE(LinesWith(kernel_->Arguments(), ", 0xF, ").empty()) << "WM_PAINT is the control's";
}

}  // namespace
}  // namespace ql::qln4ax::test
