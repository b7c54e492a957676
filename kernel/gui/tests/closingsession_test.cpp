// A GUI session of the fake emulation whose module asks the user a question
// as it is closed (as a module whose log cannot be written does): the
// session is in its last steps and delivers no more events, so no box
// shows the question, whose loop would run the program's own steps inside
// the session's close; the session closes and goes.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <functional>
#include <string>

#include "guikerneltesting.h"
#include "testing/gui/wxtestapp.h"

namespace ql::gui::test {
namespace {

// Notes every message box shown while it lives and answers it with OK;
// while the first is up it does what a program's step in the box's loop
// does.
class BoxesSeen final : public wxModalDialogHook {
 public:
  BoxesSeen() { Register(); }
  ~BoxesSeen() override { Unregister(); }
  int count = 0;
  std::function<void()> inside;

 protected:
  int Enter(wxDialog* dialog) override {
    if (!dynamic_cast<wxMessageDialog*>(dialog)) return wxID_NONE;
    if (++count == 1 && inside) inside();
    return wxID_OK;
  }
  void Exit(wxDialog*) override {}
};

class ClosingSessionTest : public GuiKernelTest {
 protected:
  void SetUp() override {
    GuiKernelTest::SetUp();
    if (HasFatalFailure()) return;
    emulation_ = dlopen((std::string(QL_GUI_KERNEL_DIR) + "/fakeemul.so").c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    ASSERT_NE(emulation_, nullptr) << "the session runs on the fake emulation";
    askWhenStopped_ = reinterpret_cast<void (*)(bool)>(dlsym(emulation_, "FakeEmulAskWhenStopped"));
    ASSERT_NE(askWhenStopped_, nullptr);
  }
  void TearDown() override {
    if (askWhenStopped_) askWhenStopped_(false);
    GuiKernelTest::TearDown();
    if (emulation_) dlclose(emulation_);
  }
  std::string ExtraGlobalIni() const override { return "fakeemul=Plain text\n"; }
  std::string SessionFile() const override {
    return "[Session]\nEmulation=fakeemul.dll\nCommunications=\nAutoConnect=0\n";
  }

  void* emulation_ = nullptr;
  void (*askWhenStopped_)(bool) = nullptr;
};

TEST_F(ClosingSessionTest, AQuestionAsTheSessionClosesShowsNoBox) {
  BoxesSeen boxes;
  askWhenStopped_(true);
  const GuiKernel& kernel = Kernel();
  // A program may destroy a closing session from a step of its own loop
  // (the desktop closes its sessions in steps on idle passes).
  boxes.inside = [&] {
    kernel.SessionDestroy(Session());
    ql::testing::RunPending();
  };
  ASSERT_TRUE(ql::testing::RunUntil([&] { return kernel.SessionShutdown(Session()) != 910; }));
  kernel.SessionDestroy(Session());
  EXPECT_TRUE(ql::testing::RunUntil([&] {
    uint64_t count = 1;
    return kernel.SessionGetCount(&count) == 0 && count == 0;
  }));
  EXPECT_EQ(boxes.count, 0);
}

}  // namespace
}  // namespace ql::gui::test
