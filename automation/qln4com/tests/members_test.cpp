// The members of ICoreKernel against the stand-in kernel, called by name
// as a script host calls them: where they differ from the terminal
// control's (Run, the switches' reports, Paused, PropSetValue, the watch
// strings, EmReset, KbdEmKey, KbdMacro, CaptureStart, DispReadLineAttrs)
// and the conventions they share with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/events.h"
#include "objecttesting.h"
#include "testing/contains.h"

namespace ql::qln4com::test {
namespace {

using CoreKernelMembersTest = StandInObjectTest;

// The lines of the log that hold the part, in order.
std::vector<std::string> LinesWith(const std::string& text, const std::string& part) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (ql::testing::Contains(line, part)) lines.push_back(line);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

TEST_F(CoreKernelMembersTest, RunStartsTheSessionOnItsConfigurationAndAnswersTheKernelsCode) {
  EXPECT_EQ(Call(u"Run", {}), "i4 0");
  EXPECT_EQ(kernel_->Arguments(), "SessionStartW(1, \"\")\n");
  // The kernel's answer to a session started already.
  kernel_->Answer("SessionStartW", 371);
  EXPECT_EQ(Call(u"Run", {}), "i4 371");
  EXPECT_EQ(script_->LastResult(), 371);
  EXPECT_EQ(kernel_->Calls(), "SessionStartW\nSessionStartW\n") << "nothing else: no window, no trace";
}

TEST_F(CoreKernelMembersTest, AnEventSwitchRegistersOnceAndReportsTheSwitch) {
  struct Step {
    bool on;
    const char* kernelCall;
  };
  for (const Step& step : {Step{true, "RegisterEvent(4)\n"}, Step{true, ""}, Step{false, ""}, Step{true, "RegisterEvent(4)\n"}}) {
    ASSERT_EQ(script_->Put(u"EnableOnCommConnect", Value::Boolean(step.on)), S_OK);
    EXPECT_EQ(kernel_->Arguments(), step.kernelCall) << step.on;
    EXPECT_EQ(Got(u"EnableOnCommConnect"), step.on ? "bool 1" : "bool 0");
  }
  EXPECT_EQ(LinesWith(kernel_->Calls(), "Event"),
            (std::vector<std::string>{"RegisterEvent", "UnregisterEvent", "RegisterEvent"}));
  // EnableOnHostQuiet is a 32-bit switch.
  ASSERT_EQ(script_->Put(u"EnableOnHostQuiet", 2), S_OK);
  EXPECT_EQ(Got(u"EnableOnHostQuiet"), "i4 1");
  EXPECT_EQ(kernel_->Arguments(), "RegisterEvent(35)\n");
}

TEST_F(CoreKernelMembersTest, AFilterSwitchRegistersUnregistersAndRegistersAgain) {
  for (const auto& [on, kernelCall] : {std::pair{true, "RegisterFilter(1)\n"}, std::pair{false, "UnregisterFilter(1)\n"},
                                       std::pair{true, "RegisterFilter(1)\n"}}) {
    ASSERT_EQ(script_->Put(u"FilterCommsInput", Value::Boolean(on)), S_OK);
    EXPECT_EQ(kernel_->Arguments(), kernelCall);
    EXPECT_EQ(Got(u"FilterCommsInput"), on ? "bool 1" : "bool 0");
  }
  // Neither touches LastResult.
  ASSERT_EQ(script_->Put(u"LastResult", 77), S_OK);
  ASSERT_EQ(script_->Put(u"FilterCommsOutput", Value::Boolean(true)), S_OK);
  EXPECT_EQ(script_->LastResult(), 77);
}

TEST_F(CoreKernelMembersTest, MembersThatDifferFromTheControlsReachTheKernelSo) {
  struct Case {
    const char16_t* member;
    std::vector<Argument> arguments;
    const char* kernelCall;
  };
  const std::vector<Case> cases = {
      // Any paused value but 0 is 1.
      {u"Paused", {5}, "SetPause(1, 1)\n"},
      {u"Paused", {0}, "SetPause(1, 0)\n"},
      // The session reset, not the emulation's alone.
      {u"EmReset", {}, "CustomMessage(90, 0, 0)\n"},
      {u"KbdEmKey", {0x21}, "KbdEmKey(1, 33)\n"},
      // Back as soon as the kernel took it: no event registered to wait.
      {u"KbdMacro", {u"<Enter>"}, "KbdMacroW(1, \"<Enter>\", 7)\n"},
      // Event 36 stays as the host switched it.
      {u"ClearAllWatchStrings", {}, ""},
      // The control's CaptureStartOld: Append true is 1 in the record.
      {u"CaptureStart", {Value::Boolean(true), 1, 0, u"capture.txt"},
       "CustomMessage(2079, 0, size 24 append 1 mode 1 target 0 \"capture.txt\")\n"},
      {u"CaptureStart", {Value::Boolean(false), 0, 1, u""},
       "CustomMessage(2079, 0, size 24 append 0 mode 0 target 1 \"\")\n"},
  };
  for (const Case& call : cases) {
    const std::u16string_view member = call.member;
    if (member == u"Paused")
      EXPECT_EQ(script_->Put(member, call.arguments[0]), S_OK);
    else
      EXPECT_EQ(Call(member, call.arguments), "i4 0");
    EXPECT_EQ(kernel_->Arguments(), call.kernelCall) << std::string(member.begin(), member.end());
  }
  EXPECT_EQ(LinesWith(kernel_->Calls(), "Event"), std::vector<std::string>{});
}

TEST_F(CoreKernelMembersTest, AddWatchStringLeavesItsEventAsTheHostSetIt) {
  Value handle;
  EXPECT_EQ(Call(u"AddWatchString", {u"login:", 5000, &handle}), "i4 0");
  EXPECT_EQ(Show(handle), "i4 1");
  EXPECT_EQ(kernel_->Calls(), "AddWatchString\n");
  EXPECT_EQ(Got(u"EnableOnWatchString"), "bool 0");
}

TEST_F(CoreKernelMembersTest, PropSetValueTakesValuesAndRefusesReferences) {
  Value number(42);
  VARIANT byReference;
  VariantInit(&byReference);
  byReference.vt = VT_BYREF | VT_I4;
  INT held = 42;
  byReference.plVal = &held;
  INT result = -1;
  BSTR name = SysAllocString(u"HostScreenUpdateDelay");
  EXPECT_EQ(object_->lpVtbl->PropSetValue(object_.get(), name, &byReference, &result), S_OK);
  EXPECT_EQ(result, 530);
  EXPECT_EQ(script_->LastResult(), 530);
  EXPECT_EQ(kernel_->Calls(), "") << "the kernel is not asked";
  EXPECT_EQ(object_->lpVtbl->PropSetValue(object_.get(), name, &number.Variant(), &result), S_OK);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(kernel_->Calls(), "PropSetValueW\n");
  SysFreeString(name);
}

TEST_F(CoreKernelMembersTest, DispReadLineAttrsReadsTheRowWhateverTheColumn) {
  kernel_->Answer("DispReadLineAttrs.count", 3);
  std::vector<std::string> answers;
  for (const int32_t column : {0, 7, 79, -5}) {
    Value attributes;
    EXPECT_EQ(Call(u"DispReadLineAttrs", {2, column, &attributes, 3}), "i4 0");
    answers.push_back(Show(attributes));
    EXPECT_EQ(kernel_->Arguments(), "DispReadLineAttrs(1, 2, 3)\n") << column;
  }
  EXPECT_EQ(answers, std::vector<std::string>(4, "ui1[0x1 0x2 0x3]"));
}

TEST_F(CoreKernelMembersTest, TheKernelsCodeTravelsInResultAndLastResult) {
  kernel_->Answer("CommConnect", 40);
  EXPECT_EQ(Call(u"CommConnect", {}), "i4 40");
  EXPECT_EQ(script_->LastResult(), 40);
  kernel_->Answer("KbdEmKey", 20);
  EXPECT_EQ(Call(u"KbdEmKey", {5}), "i4 20");
  EXPECT_EQ(script_->LastResult(), 20);
  // Members by name without regard to case; the control's own are unknown.
  EXPECT_EQ(script_->Id(u"kbdgetstates"), 0x10);
  EXPECT_EQ(script_->Id(u"CaptureStart"), 0xc0);
  for (const char16_t* absent : {u"KbdGetShiftStates", u"CaptureStartOld", u"WaitFor", u"Shutdown", u"ClipboardCopy"})
    EXPECT_EQ(script_->Id(absent), DISPID_UNKNOWN);
}

}  // namespace
}  // namespace ql::qln4com::test
