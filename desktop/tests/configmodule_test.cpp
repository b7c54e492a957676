// The configuration module's dialogs and macro assistant as the terminal
// control runs them, on the stand-in module qln4cfg.so beside the test
// programs and a session of the real kernel: the buffers handed over, the
// key names and terminal window of the session, the rounds of a module
// change, a connect asked in the dialogs reaching telnetd on 127.0.0.1,
// and a module that cannot be loaded reported by the kernel once per call.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "desktop/configmodule.h"
#include "desktoptesting.h"
#include "fixtures/fakeconfigmodule.h"
#include "platform/loader.h"
#include "testing/gui/modaldialogs.h"
#include "testing/gui/wxtestapp.h"
#include "testing/inetdspawner.h"
#include "testing/telnetdpeer.h"
#include "text/utf16.h"

namespace ql::desktop::test {
namespace {

using ql::testing::ModalAnswers;
using ql::testing::RunUntil;

// Communications is empty and AutoConnect is 0, so the session starts without connecting anywhere.
// The text has no Display section, so WriteSession appends the fixed cell layout to it.
constexpr char kLocalSession[] = "[Session]\nEmulation=termvt.dll\nCommunications=\nAutoConnect=0\n";

class ConfigModuleTest : public DesktopSessionTest {
 protected:
  void SetUp() override {
    DesktopSessionTest::SetUp();
    // Loaded by the test as well, so that its state lives between the
    // control's loads.
    module_ = LoadLibraryW(kConfigModuleName);
    // A fatal failure here skips the test body but not TearDown, which is why TearDown checks
    // module_ before freeing it.
    ASSERT_NE(module_, nullptr) << ql::LastLoadErrorText();
    const auto state = reinterpret_cast<FakeConfigStateFunction>(GetProcAddress(module_, "FakeConfigModuleState"));
    ASSERT_NE(state, nullptr);
    state_ = state();
    // The record belongs to the module and not to the fixture, so anything left by an earlier test
    // in the same process has to be cleared before this one counts calls.
    state_->Reset();
  }
  void TearDown() override {
    SetConfigModuleDirectory(u"");
    // state_ may dangle from here on; the base class's teardown, which follows, does not use it.
    if (module_) FreeLibrary(module_);
    DesktopSessionTest::TearDown();
  }
  // An ASSERT in a helper returns from the helper only. Callers therefore wrap the call in
  // ASSERT_NO_FATAL_FAILURE, or they would go on without a running session.
  void OpenLocalSession() {
    OpenFrame(WriteSession("local.qlc", kLocalSession));
    ASSERT_NE(Control().Session, 0u) << Utf16ToUtf8(Control().GetErrorMessages());
    ASSERT_TRUE(RunUntil([&] { return Control().SessionStarted; }));
  }
  std::u16string Emulation() const {
    std::u16string name;
    Control().GetPropertyText(u"Emulation", name);
    return name;
  }

  HMODULE module_ = nullptr;
  FakeConfigState* state_ = nullptr;
};

// The capacity is the larger of 8000 and twice the macro's length: 5000 characters give 10000,
// while 100 characters would give 200 and so get 8000.
TEST_F(ConfigModuleTest, TheAssistantGetsABufferOfTwiceTheMacroOrAtLeast8000TheKeyNamesAndTheWindow) {
  ASSERT_NO_FATAL_FAILURE(OpenLocalSession());
  state_->macroOutput = u"<Enter>edited";
  std::u16string macro(5000, u'a');
  EXPECT_EQ(Control().RunMacroAssist(macro), 0);
  EXPECT_EQ(macro, u"<Enter>edited");
  EXPECT_EQ(state_->macroCapacity, 10000u);
  EXPECT_EQ(state_->macroInput, std::u16string(5000, u'a'));
  EXPECT_EQ(state_->mode, 7);
  EXPECT_NE(state_->terminalWindow, 0u) << "the kernel's terminal window";
  // More than two characters means that there is a name before the two closing zeros, and that
  // size() - 2 below cannot wrap around.
  ASSERT_GT(state_->keyNames.size(), 2u) << "the emulation's key names";
  EXPECT_NE(state_->keyNames[0], u'\0');
  EXPECT_EQ(state_->keyNames.substr(state_->keyNames.size() - 2), std::u16string(2, u'\0'));

  macro = std::u16string(100, u'b');
  EXPECT_EQ(Control().RunMacroAssist(macro), 0);
  EXPECT_EQ(state_->macroCapacity, 8000u);

  // Cancelled: the module's answer, the text as it was.
  state_->macroResult = 1;
  macro = u"keep me";
  // A result other than 0 is handed back as it is, and the caller's string must stay untouched.
  // The call still counts, which makes three.
  EXPECT_EQ(Control().RunMacroAssist(macro), 1);
  EXPECT_EQ(macro, u"keep me");
  EXPECT_EQ(state_->macroCalls, 3);
}

TEST_F(ConfigModuleTest, WithoutAKernelTheAssistantGetsNoKeyNamesAndNoWindow) {
  // The frame is never shown or deleted here; DesktopTest::TearDown destroys it with the other
  // top-level windows, and the control goes with it as its child.
  auto* frame = new wxFrame(nullptr, wxID_ANY, "no kernel");
  auto* control = new wxQuillonAppCtrl(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, IniFile(),
                                       Home().WidePath("nokernel"));
  ASSERT_EQ(control->Session, 0u);
  state_->macroOutput = u"new";
  std::u16string macro = u"old";
  EXPECT_EQ(control->RunMacroAssist(macro), 0);
  EXPECT_EQ(macro, u"new");
  // Without a kernel the list is one zero, not names followed by two zeros as in a session.
  EXPECT_EQ(state_->keyNames, std::u16string(1, u'\0')) << "a single zero";
  EXPECT_EQ(state_->terminalWindow, 0u);
  // The macro assistant works without a kernel, but the dialogs do not: the call ends with this
  // code before the module is asked, so no input is recorded.
  EXPECT_EQ(control->RunConfigDialogs(0), kKernelFunctionUnbound);
  EXPECT_TRUE(state_->inputs.empty());
}

TEST_F(ConfigModuleTest, AModuleChangeAppliesAndShowsTheDialogsAgainUntilAccepted) {
  ASSERT_NO_FATAL_FAILURE(OpenLocalSession());
  ModalAnswers answers;
  state_->rounds = {{0, 3, u"<ChangeEmul ModuleName=\"ansi.dll\"/>"}, {0, 0, u""}};
  EXPECT_EQ(Control().RunConfigDialogs(2), 0);
  ASSERT_EQ(state_->inputs.size(), 2u);
  EXPECT_TRUE(state_->rounds.empty());
  for (size_t i = 0; i < 2; ++i) {
    // The buffer has room for the description and its closing zero, at least 64000, and half as
    // much again. A description of up to 63999 characters thus gives 64000 + 32000 = 96000.
    const uint64_t n = std::max<uint64_t>(64000, state_->inputs[i].size() + 1);
    EXPECT_EQ(state_->capacities[i], n + n / 2) << i;
  }
  EXPECT_TRUE(EqualsNoCase(Emulation().substr(0, 4), u"ansi")) << Utf16ToUtf8(Emulation());
  EXPECT_NE(state_->inputs[0], state_->inputs[1]) << "the second round describes the new module";
  EXPECT_FALSE(Control().ConfigDialogsOpen);
  // The message is built only when the expectation fails, so front() is not called on the empty
  // list of a passing run.
  EXPECT_TRUE(answers.Boxes().empty()) << answers.Messages().front();

  // Cancelled: one round, nothing applied, nothing reported.
  state_->inputs.clear();
  EXPECT_EQ(Control().RunConfigDialogs(2), 0);
  EXPECT_EQ(state_->inputs.size(), 1u);
  EXPECT_TRUE(answers.Boxes().empty());

  // A run inside another keeps the outer one's mark.
  Control().ConfigDialogsOpen = true;
  state_->rounds = {{0, 0, u""}};
  EXPECT_EQ(Control().RunConfigDialogs(2), 0);
  // The run must put back the value it found instead of clearing the mark, or the outer run's
  // session could be closed while its dialogs are still open.
  EXPECT_TRUE(Control().ConfigDialogsOpen);
  EXPECT_FALSE(Control().CanCloseSession());
  Control().ConfigDialogsOpen = false;
}

TEST_F(ConfigModuleTest, WithoutASessionReadingFailsWith20000AndNothingIsReported) {
  ASSERT_NO_FATAL_FAILURE(OpenLocalSession());
  ModalAnswers answers;
  const uint64_t session = Control().Session;
  Control().Session = 0;
  const int32_t result = Control().RunConfigDialogs(0);
  // The handle is put back before anything is checked, so that the control has its session again
  // at teardown whatever the expectations find.
  Control().Session = session;
  EXPECT_EQ(result, kNoSession);
  EXPECT_TRUE(state_->inputs.empty());
  EXPECT_TRUE(answers.Boxes().empty());
  EXPECT_FALSE(Control().ConfigDialogsOpen);
}

TEST_F(ConfigModuleTest, AMissingModuleIsReportedOncePerCall) {
  ASSERT_NO_FATAL_FAILURE(OpenLocalSession());
  ModalAnswers answers;
  Home().WriteFile("nomodule/readme", "no module here\n");
  SetConfigModuleDirectory(Home().WidePath("nomodule"));
  // The call returns 0 although the module cannot be loaded; the failure shows only in the message
  // box, which may come after the return.
  EXPECT_EQ(Control().RunConfigDialogs(0), 0);
  EXPECT_FALSE(Control().ConfigDialogsOpen);
  ASSERT_TRUE(RunUntil([&] { return answers.Boxes().size() >= 1; }));
  EXPECT_EQ(Control().RunConfigDialogs(1), 0);
  std::u16string macro = u"unchanged";
  EXPECT_EQ(Control().RunMacroAssist(macro), 0);
  EXPECT_EQ(macro, u"unchanged");
  // Serves whatever is still waiting, so that a second report of the same failure would be
  // counted. The three boxes belong to two dialog calls and one macro call.
  ql::testing::RunPending();
  ASSERT_EQ(answers.Boxes().size(), 3u);
  for (const auto& box : answers.Boxes()) {
    EXPECT_EQ(box.message.rfind("Error 110", 0), 0u) << box.message;
    EXPECT_TRUE(box.message.ends_with("\nqln4cfg.dll")) << box.message;
  }
  // The fixture still has the module loaded through module_, yet none of the three calls reached
  // it.
  EXPECT_TRUE(state_->inputs.empty());
  EXPECT_EQ(state_->macroCalls, 0);
}

// Members of a fixture are destroyed after TearDown, so the server outlives the frame and its
// session.
class ConfigConnectTest : public ConfigModuleTest {
 protected:
  std::unique_ptr<ql::testing::InetdSpawner> telnetd_;
};

TEST_F(ConfigConnectTest, AConnectAskedInTheDialogsIsAppliedOnceAndTheKernelConnects) {
  // The script greets and then turns into cat, which keeps the connection open while its state is
  // read.
  telnetd_ = ql::testing::StartTelnetd(Home(), "#!/bin/sh\necho READY\nexec cat\n");
  ASSERT_TRUE(telnetd_->Started());
  OpenFrame(WriteSession("connect.qlc", "[Session]\nCommunications=telnet.dll\nEmulation=termvt.dll\nAutoConnect=0\n"
                                        "[Telnet]\nHost=127.0.0.1\nPortNo=" +
                                            std::to_string(telnetd_->Port()) + "\n"));
  ASSERT_EQ(Control().GetErrorMessages(), u"");
  ASSERT_TRUE(RunUntil([&] { return Control().SessionStarted; }));
  EXPECT_EQ(ConnectState(), 0) << "not connected before";
  // The second entry is there to be left over: if status 2 started another round, the queue would
  // be empty afterwards.
  state_->rounds = {{0, 2, u"<CommConnect/>"}, {0, 0, u""}};
  EXPECT_EQ(Control().RunConfigDialogs(1), 0);
  EXPECT_EQ(state_->inputs.size(), 1u) << "status 2 ends the rounds";
  EXPECT_EQ(state_->rounds.size(), 1u);
  // Waiting for the greeting comes first, because ConnectState asks the kernel just once and does
  // not wait.
  EXPECT_TRUE(Shows(u"READY")) << ScreenText(Control());
  EXPECT_EQ(ConnectState(), 1);
}

}  // namespace
}  // namespace ql::desktop::test
