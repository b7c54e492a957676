// The please-wait window: centred over its owner, one at a time, closed by
// the host or the first dialog that starts, and ended at once when the
// module goes.
#include "cfgrunner/dialogitems.h"
#include "cfgrunner/module.h"
#include "cfgrunner/pleasewait.h"
#include "platform/controls.h"
#include "platform/dialogtemplates.h"
#include "testing/gui/capture.h"
#include "testing/gui/dialogdriving.h"
#include "testing/gui/ownerframe.h"
#include "testing/gui/wxtestapp.h"

namespace ql::cfg::test {
namespace {

using ql::testing::RunUntil;

class PleaseWaitTest : public ql::testing::OwnerFrameTest {
 protected:
  void SetUp() override {
    OwnerFrameTest::SetUp();
    // The class must exist before ShowPleaseWait can create a window of it, so every test starts
    // with it registered.
    RegisterPleaseWaitClass(ModuleInstance());
  }
  void TearDown() override {
    // The order matters: UnregisterClassW fails while a window of the class still exists, so the
    // windows go first. That also makes the check below catch a window that a test left behind.
    DestroyPleaseWaitWindows();
    EXPECT_TRUE(UnregisterClassW(kPleaseWaitClass, ModuleInstance())) << "no window of the class is left";
    OwnerFrameTest::TearDown();
  }
  // The windows of the class there are.
  static size_t Windows() {
    size_t count = 0;
    // With a null parent FindWindowExW searches the top-level windows, and the window passed as
    // second argument is where the search resumes. Passing the last one found therefore steps
    // through them one by one until null ends the loop.
    for (HWND window = FindWindowExW(nullptr, nullptr, kPleaseWaitClass, nullptr); window;
         window = FindWindowExW(nullptr, window, kPleaseWaitClass, nullptr))
      ++count;
    return count;
  }
};

TEST_F(PleaseWaitTest, OneWindowCentredOverItsOwnerUntilItIsClosed) {
  ClosePleaseWait();
  // A second argument of 1 asks for the close, as ClosePleaseWait does; 0 opens the window.
  ShowPleaseWait(Owner(), 1);
  EXPECT_EQ(Windows(), 0u) << "closing with none open does nothing";
  ShowPleaseWait(Owner(), 0);
  HWND window = PleaseWaitWindow();
  ASSERT_NE(window, nullptr);
  // A second request while the window is open must keep the same handle and create no other.
  ShowPleaseWait(Owner(), 0);
  EXPECT_EQ(PleaseWaitWindow(), window);
  EXPECT_EQ(Windows(), 1u);
  EXPECT_EQ(ql::testing::WindowText(window), u"Please wait");
  RECT owner{};
  RECT shown{};
  ASSERT_TRUE(GetWindowRect(Owner(), &owner));
  // The rectangle is read after the window is shown, so the size and place compared are those the
  // user sees.
  ASSERT_TRUE(RunUntil([&] { return IsWindowVisible(window) == TRUE; }));
  ASSERT_TRUE(GetWindowRect(window, &shown));
  EXPECT_EQ(shown.right - shown.left, kPleaseWaitWidth);
  EXPECT_EQ(shown.bottom - shown.top, kPleaseWaitHeight);
  // Half of the width left over goes on each side. An owner 400 wider than the window puts it 200
  // to the right of the owner's left edge.
  EXPECT_EQ(shown.left, owner.left + (owner.right - owner.left - kPleaseWaitWidth) / 2);
  EXPECT_EQ(shown.top, owner.top + (owner.bottom - owner.top - kPleaseWaitHeight) / 2);
  // "Loading..." in the middle of its white face.
  RECT client{};
  GetClientRect(window, &client);
  ASSERT_TRUE(RunUntil([&] {
    const wxImage face = ql::testing::CaptureWindow(window);
    return face.IsOk() && ql::testing::PixelAt(face, 2, 2) == 0xFFFFFF &&
           ql::testing::InkIn(face, 0, client.bottom / 4, client.right, client.bottom / 2, 0xFFFFFF) > 10;
  }));
  // The close has two stages: the module forgets the handle during the call, while the window
  // itself lives until the message loop delivers its WM_CLOSE.
  ShowPleaseWait(Owner(), 1);
  EXPECT_EQ(PleaseWaitWindow(), nullptr) << "forgotten at once";
  ASSERT_TRUE(RunUntil([&] { return !IsWindow(window); })) << "ended by its WM_CLOSE";
}

TEST_F(PleaseWaitTest, TheFirstDialogThatStartsClosesIt) {
  ShowPleaseWait(Owner(), 0);
  HWND window = PleaseWaitWindow();
  ASSERT_NE(window, nullptr);
  const DialogItem items[] = {{IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, u"OK", 5, 5, 50, 14}};
  const DialogTable table{.id = 1,
                          .caption = u"First",
                          .style = WS_POPUP | WS_CAPTION,
                          .width = 60,
                          .height = 24,
                          .fontFace = u"",
                          .pointSize = 0,
                          .items = items};
  const DialogTemplateBytes bytes = BuildDialogTemplate(table);
  const auto start = [](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
    // DialogReady is the one call here that can close the waiting window; the test itself never
    // asks for it.
    if (message == WM_INITDIALOG) DialogReady(dialog);
    return FALSE;
  };
  bool closedWhileShown = false;
  ql::testing::RunDialog(ModuleInstance(), bytes.Template(), Owner(), start, 0, [&](HWND dialog) {
    // The result is taken inside the modal loop, before EndDialog, to prove that the window goes
    // while the dialog is still up and not at its end.
    closedWhileShown = RunUntil([&] { return !IsWindow(window); });
    EndDialog(dialog, IDOK);
  });
  EXPECT_TRUE(closedWhileShown);
  EXPECT_EQ(PleaseWaitWindow(), nullptr);
}

TEST_F(PleaseWaitTest, AWindowWhoseCloseIsOnItsWayEndsWhenTheModuleGoes) {
  ShowPleaseWait(Owner(), 0);
  HWND window = PleaseWaitWindow();
  ASSERT_NE(window, nullptr);
  ClosePleaseWait();
  ASSERT_TRUE(IsWindow(window)) << "its WM_CLOSE waits in the queue";
  // The module has already forgotten this handle, so the call has to reach windows beyond the one
  // PleaseWaitWindow would return. No message loop runs in between, hence the window must be gone
  // on return.
  DestroyPleaseWaitWindows();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(Windows(), 0u);
}

}  // namespace
}  // namespace ql::cfg::test
