// The control's start-up in a host's window, against stand-in kernels
// copied beside copies of qln4ax.so: where the kernel is looked for, the
// bind list, the interface check and the initialisation with their failure
// texts, the kernel initialised once per process, Run, the window made
// again, and the name of the control's trace log.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controltesting.h"
#include "platform/guiwindows.h"
#include "testing/fakemonitor.h"
#include "testing/gui/wxtestapp.h"

namespace ql::qln4ax::test {
namespace {

using ql::testing::RunUntil;

constexpr char kCaption[] = "Quillon4 ActiveX";

class ControlStartupTest : public ControlHostTest {
 protected:
  static HRESULT Run(const Held<IQuillon4>& control, INT& result) {
    return control->lpVtbl->Run(control.get(), &result);
  }
};

TEST_F(ControlStartupTest, AFailedStartUpShowsItsTextAndLeavesTheControlWithoutKernel) {
  struct Case {
    const char* what;
    const char* variant;
    std::function<void(StandIn&)> prepare;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"no kernel beside the control", "", {}, "[2] Could not load Quillon kernel DLL - qln4gui.dll : 0x7e"},
      {"a kernel without the last name", "apikernel_noprintscreen", {},
       "Exported function PrintScreen not found in DLL"},
      {"a kernel of another interface", "apikernel", [](StandIn& kernel) { kernel.Answer("CustomMessage", 270); },
       "Could not link to 'qln4gui.dll' : incorrect interface version"},
      {"a global INI file that cannot be opened", "apikernel",
       [](StandIn& kernel) {
         kernel.Answer("QuillonInitialiseW", 60);
         kernel.AnswerText("GetErrorStringW.60", "Profile error");
         kernel.AnswerText("GetLastErrorInfoW", "quillon.ini cannot be read");
       },
       "Profile error\nquillon.ini cannot be read\nError 60"},
      {"another initialisation failure", "apikernel",
       [](StandIn& kernel) {
         kernel.Answer("QuillonInitialiseW", 99);
         kernel.AnswerText("GetErrorStringW.99", "Failure");
       },
       "Quillon initialisation failed.\nFailure\n\nError 99"},
  };
  // The real kernel lies beside the test program, and a stand-in named
  // qln4gui.so is loaded in the process: neither is the control's.
  StandIn elsewhere(ControlDirectory(Home(), "elsewhere", "apikernel"));
  int index = 0;
  for (const Case& c : cases) {
    const std::string directory = ControlDirectory(Home(), "case" + std::to_string(index++), c.variant);
    std::unique_ptr<StandIn> kernel;
    if (*c.variant) {
      kernel = std::make_unique<StandIn>(directory);
      if (c.prepare) c.prepare(*kernel);
    }
    ControlLibrary library(directory);
    Held<IQuillon4> control = library.NewControl();
    ASSERT_TRUE(control) << c.what;
    boxes_.Clear();
    ASSERT_NE(Embed(control), nullptr) << c.what << ": the window is made all the same";
    ASSERT_EQ(boxes_.Seen().size(), 1u) << c.what;
    EXPECT_EQ(boxes_.Seen()[0].text, c.text) << c.what;
    EXPECT_EQ(boxes_.Seen()[0].caption, kCaption) << c.what;
    INT result = -1;
    EXPECT_EQ(Run(control, result), S_FALSE) << c.what << ": no kernel entries";
    EXPECT_EQ(result, -1) << c.what;
    if (kernel) {
      EXPECT_TRUE(LinesWith(kernel->Calls(), "SessionCreate").empty()) << c.what;
    }
  }
  EXPECT_TRUE(LinesWith(elsewhere.Calls(), "CustomMessage").empty()) << "the other kernel was never asked";
}

TEST_F(ControlStartupTest, ANameOnlyUnderAnUnderscoreAndAnInitialisedKernelAreAccepted) {
  struct Case {
    const char* what;
    const char* variant;
    int64_t initialisation;
  };
  const Case cases[] = {
      {"PrintScreen only as _PrintScreen", "apikernel_underscoreprintscreen", 0},
      {"initialised already (6)", "apikernel", 6},
  };
  int index = 0;
  for (const Case& c : cases) {
    const std::string directory = ControlDirectory(Home(), "case" + std::to_string(index++), c.variant);
    StandIn kernel(directory);
    kernel.Answer("QuillonInitialiseW", c.initialisation);
    ControlLibrary library(directory);
    Held<IQuillon4> control = library.NewControl();
    boxes_.Clear();
    ASSERT_NE(Embed(control), nullptr) << c.what;
    EXPECT_TRUE(boxes_.Seen().empty()) << c.what << ": " << (boxes_.Seen().empty() ? "" : boxes_.Seen()[0].text);
    EXPECT_EQ(LinesWith(kernel.Arguments(), "SessionCreate() = 1").size(), 1u) << c.what;
    INT result = -1;
    EXPECT_EQ(Run(control, result), S_OK) << c.what;
    EXPECT_EQ(result, 0) << c.what;
  }
}

TEST_F(ControlStartupTest, TheFirstControlInitialisesTheKernelAndTheSecondCreatesOnlyItsSession) {
  const std::string directory = ControlDirectory(Home(), "controls", "apikernel");
  StandIn kernel(directory);
  ControlLibrary library(directory);
  auto* firstEvents = new ControlEvents;
  auto* secondEvents = new ControlEvents;
  Held<IUnknown> firstHeld(firstEvents->Unknown());
  Held<IUnknown> secondHeld(secondEvents->Unknown());
  firstEvents->AddRef();
  secondEvents->AddRef();
  firstEvents->iniFile = u"/opt/settings/global.ini";
  secondEvents->iniFile = u"/never/used.ini";

  Held<IQuillon4> first = library.NewControl();
  Held<IQuillon4> second = library.NewControl();
  EXPECT_EQ(firstEvents->Connect(first), 1u);
  EXPECT_EQ(secondEvents->Connect(second), 1u);
  ASSERT_NE(Embed(first), nullptr);
  EXPECT_EQ(firstEvents->initEvents, 1);
  const std::string firstStart = kernel.Arguments();
  EXPECT_EQ(LinesWith(firstStart, "QuillonInitialiseW"),
            std::vector<std::string>{"QuillonInitialiseW(\"/opt/settings/global.ini\")"})
      << "the name the sink gave, by reference";
  EXPECT_EQ(LinesWith(firstStart, "SessionCreate").size(), 1u);

  ASSERT_NE(Embed(second, {10, 420, 650, 620}), nullptr);
  EXPECT_EQ(secondEvents->initEvents, 0) << "the kernel has a session already";
  const std::string secondStart = kernel.Arguments();
  EXPECT_TRUE(LinesWith(secondStart, "QuillonInitialiseW").empty()) << secondStart;
  EXPECT_EQ(LinesWith(secondStart, "SessionCreate"), std::vector<std::string>{"SessionCreate() = 2"});
  EXPECT_TRUE(boxes_.Seen().empty());

  second.Reset();
  EXPECT_EQ(LinesWith(kernel.Arguments(), "SessionDestroy"), std::vector<std::string>{"SessionDestroy(2)"})
      << "each control destroys its own session";
  first.Reset();
  const std::string calls = kernel.Calls();
  EXPECT_EQ(LinesWith(calls, "QuillonFinalise").size(), 2u) << "each control finalises for itself";
  EXPECT_EQ(LinesWith(calls, "SessionShutdown").size(), 2u);
}

TEST_F(ControlStartupTest, RunWithoutSessionAnswers20000AndAFailedStartStillHandsThePaintingOver) {
  const std::string directory = ControlDirectory(Home(), "run", "apikernel");
  StandIn kernel(directory);
  ControlLibrary library(directory);
  kernel.Answer("SessionCreate", 5);
  Held<IQuillon4> sessionless = library.NewControl();
  ASSERT_NE(Embed(sessionless), nullptr);
  EXPECT_TRUE(boxes_.Seen().empty()) << "a session that cannot be created is no start-up failure";
  INT result = -1;
  EXPECT_EQ(Run(sessionless, result), S_OK);
  EXPECT_EQ(result, 20000);

  kernel.Answer("SessionCreate", 0);
  kernel.Answer("SessionStartW", 371);
  Held<IQuillon4> control = library.NewControl();
  const HWND window = Embed(control, {10, 420, 650, 620});
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(RunUntil([&] { return ShowsPicture(window); }));
  EXPECT_TRUE(LinesWith(kernel.Arguments(), ", 0xF, ").empty()) << "before Run the control paints its picture";
  ASSERT_EQ(Run(control, result), S_OK);
  EXPECT_EQ(result, 371) << "the kernel's answer";
  std::string arguments = kernel.Arguments();
  EXPECT_EQ(LinesWith(arguments, "SetRemoteWindow"),
            std::vector<std::string>{"SetRemoteWindow(1, " + HandleText(window) + ")"});
  EXPECT_EQ(LinesWith(arguments, "SessionStartW"), std::vector<std::string>{"SessionStartW(1, \"\")"});
  InvalidateRect(window, nullptr, FALSE);
  EXPECT_TRUE(RunUntil([&] {
    arguments += kernel.Arguments();
    return !LinesWith(arguments, "ProcessWindowsMessage(1, 0xF, ").empty();
  })) << "WM_PAINT goes to the kernel though the start failed";
}

TEST_F(ControlStartupTest, AWindowMadeAgainShowsTheSameSession) {
  const std::string directory = ControlDirectory(Home(), "again", "apikernel");
  StandIn kernel(directory);
  ControlLibrary library(directory);
  Held<IQuillon4> control = library.NewControl();
  Held<IQuillonEmbed> embed = Ask<IQuillonEmbed>(control, IID_IQuillonEmbed);
  const HWND first = Embed(control);
  ASSERT_NE(first, nullptr);
  INT result = -1;
  ASSERT_EQ(Run(control, result), S_OK);
  kernel.Arguments();
  EXPECT_EQ(embed->lpVtbl->DestroyControlWindow(embed.get()), S_OK);
  EXPECT_FALSE(IsWindow(first));
  EXPECT_EQ(embed->lpVtbl->DestroyControlWindow(embed.get()), S_FALSE) << "none left";
  const HWND second = Embed(control);
  ASSERT_NE(second, nullptr);
  const std::string arguments = kernel.Arguments();
  EXPECT_EQ(LinesWith(arguments, "SetRemoteWindow"),
            (std::vector<std::string>{"SetRemoteWindow(1, none)", "SetRemoteWindow(1, " + HandleText(second) + ")"}));
  EXPECT_TRUE(LinesWith(arguments, "SessionCreate").empty()) << "the session stays";
  EXPECT_TRUE(LinesWith(arguments, "SessionStartW").empty()) << "and keeps running";
  HWND third = nullptr;
  const RECT rect{0, 0, 10, 10};
  EXPECT_EQ(embed->lpVtbl->CreateControlWindow(embed.get(), Host(), &rect, &third), E_UNEXPECTED) << "one at a time";
  EXPECT_EQ(embed->lpVtbl->CreateControlWindow(embed.get(), nullptr, &rect, &third), E_INVALIDARG);
}

TEST_F(ControlStartupTest, TheTraceLogTakesTheSessionIdAsItsName) {
  ql::testing::FakeDebugMonitor monitor;
  ASSERT_TRUE(monitor.OpenWindow());
  Home().WriteFile(".config/Corvane/monitor/monitor.ini", "[DebugLog]\r\nDbgToMonitor=1\r\nAllGroups=1\r\n");
  struct Case {
    const char* sessionId;
    std::string logName;
  };
  const Case cases[] = {{"", "ax-glob"}, {"17", "17"}};
  int index = 0;
  for (const Case& c : cases) {
    const std::string directory = ControlDirectory(Home(), "trace" + std::to_string(index++), "apikernel");
    StandIn kernel(directory);
    kernel.AnswerText("PropGetValueW.SessionId", c.sessionId);
    ControlLibrary library(directory);
    Held<IQuillon4> control = library.NewControl();
    ASSERT_NE(Embed(control), nullptr);
    const size_t before = monitor.Traces().size();
    INT result = -1;
    ASSERT_EQ(Run(control, result), S_OK);
    const std::vector<ql::testing::MonitorTrace> traces = monitor.Traces();
    std::vector<std::string> lines;
    for (size_t line = before; line < traces.size(); ++line) {
      EXPECT_EQ(traces[line].logName, c.logName) << c.sessionId;
      EXPECT_EQ(traces[line].groupName, "activex");
      EXPECT_EQ(traces[line].level, 1);
      lines.push_back(traces[line].text);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"CQuillon4::Run calling SessionStart\n",
                                               "CQuillon4::Run SessionStart successful\n"}))
        << c.sessionId;
    EXPECT_EQ(LinesWith(kernel.Arguments(), "PropGetValueW(1, SessionId, 2, 2048)").size(), 1u)
        << "a text of 1024 characters asked for";
  }
}

}  // namespace
}  // namespace ql::qln4ax::test
