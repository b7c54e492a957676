// The terminal control: loading, binding and initialising the kernel once
// per process, the collected error texts, the operations without a kernel
// or session, and the window messages the kernel hears.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <wx/frame.h>

#include "api/exports.h"
#include "api/kernelmessages.h"
#include "desktop/kernelevents.h"
#include "desktoptesting.h"
#include "framework/propertydef.h"
#include "platform/guiwindows.h"
#include "testing/gui/wxtestapp.h"
#include "text/utf16.h"

namespace ql::desktop::test {
namespace {

using ql::testing::RunPending;

// QL_DESKTOP_KERNELS is a string that comes in at compile time. Each fixture kernel has a
// directory of its own below it, so a test picks a kernel by directory while the library's file
// name stays the same.
std::u16string FixtureKernelDir(const char* name) { return Utf8ToUtf16(std::string(QL_DESKTOP_KERNELS) + "/" + name); }

class ControlTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    // The frame is the parent of each control a test makes. A test that does not delete its
    // control leaves it to wxWidgets, which destroys children with their parent.
    frame_ = new wxFrame(nullptr, wxID_ANY, "Terminal control", wxPoint(0, 0), wxSize(600, 400));
    frame_->Show();
  }
  wxQuillonCtrl* MakeControl(const std::u16string& kernelDir) {
    // The settings file is the same for all controls made here and only the kernel directory
    // varies, so differences between the tests come from the kernel. A test may delete the control
    // itself, as a wxWindow takes itself off its parent's list of children.
    return new wxQuillonCtrl(frame_, wxID_ANY, wxDefaultPosition, wxDefaultSize, IniFile(), kernelDir);
  }

  wxFrame* frame_ = nullptr;
};

TEST_F(ControlTest, AKernelThatCannotLoadLeavesAGreyWindowThatAnswersWithCodes) {
  const std::u16string directory = Home().WidePath("nokernel");
  wxQuillonCtrl* control = MakeControl(directory);
  // The text names the kernel qln4gui.dll, its Windows name, though the library on disk is
  // qln4gui.so. The directory does not exist, so the load fails before any function is bound.
  EXPECT_EQ(control->GetErrorMessages(), u"Could not load Quillon kernel '" + directory + u"/qln4gui.dll' : 0x7E");
  EXPECT_EQ(wxQuillonCtrl::ControlCount(), 0) << "a control without kernel does not count";
  EXPECT_EQ(control->GetId(), kTerminalControlId);
  EXPECT_EQ(control->GetName(), "Quillon4");
  // Without a kernel, starting answers that there is no session, whereas the calls below that need
  // a kernel function answer that it is unbound. Callers can tell the two codes apart.
  EXPECT_EQ(control->StartSession(u"x.qlc"), kNoSession);
  EXPECT_EQ(control->SaveSessionConfig(), kKernelFunctionUnbound);
  std::u16string text;
  EXPECT_EQ(control->GetErrorText(5, text), kKernelFunctionUnbound);
  EXPECT_TRUE(control->GetHostList().empty());
  std::u16string xml;
  EXPECT_EQ(control->GetConfigXml(0, xml), kKernelFunctionUnbound);
  EXPECT_FALSE(control->CanCloseSession());
  // Resizing the window and waiting until it is on screen takes the control through its life as a
  // window with no kernel behind it.
  control->SetSize(200, 100);
  ASSERT_TRUE(ql::testing::RunUntil([&] { return control->IsShownOnScreen(); }));
  delete control;
  // The control was never counted, so deleting it must not take the count below zero.
  EXPECT_EQ(wxQuillonCtrl::ControlCount(), 0);
}

TEST_F(ControlTest, AKernelLackingAnExportReportsItAndStillWorks) {
  wxQuillonCtrl* control = MakeControl(FixtureKernelDir("lacking"));
  EXPECT_EQ(control->GetErrorMessages(), u"EmPasteUndo : not in qln4gui.dll");
  // Only the pointer of the missing export stays null. The others are bound and the session
  // exists, so a caller has to check a pointer that an incomplete kernel may lack.
  EXPECT_EQ(control->Kernel.EmPasteUndo, nullptr);
  ASSERT_NE(control->Kernel.EmReset, nullptr);
  EXPECT_NE(control->Session, 0u);
  EXPECT_EQ(wxQuillonCtrl::ControlCount(), 1);
  std::u16string text;
  EXPECT_EQ(control->GetErrorText(40, text), 0);
  EXPECT_FALSE(text.empty());
  delete control;
  EXPECT_EQ(wxQuillonCtrl::ControlCount(), 0);
}

TEST_F(ControlTest, AFailedInterfaceCheckInitialisesNothing) {
  wxQuillonCtrl* control = MakeControl(FixtureKernelDir("wrongversion"));
  const std::u16string errors = control->GetErrorMessages();
  // The two lines come last, after one line for each missing export. The code 5 at the end is the
  // one SessionGetCount also answers while a kernel is not initialised, as the next test shows.
  EXPECT_TRUE(errors.ends_with(u"\nIncorrect kernel interface version\ncould not create a session : 5")) << Utf16ToUtf8(errors);
  EXPECT_NE(errors.find(u"SessionStartW : not in qln4gui.dll\n"), std::u16string::npos) << "one line per missing name";
  EXPECT_FALSE(errors.ends_with(u"\n"));
  const std::string path = std::string(QL_DESKTOP_KERNELS) + "/wrongversion/qln4gui.so";
  // RTLD_NOLOAD gives a handle only if the library is already in the process, so this reaches the
  // very copy the control loaded, with its counter, and never loads a fresh one. It has to happen
  // while the control still lives.
  void* fixture = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(fixture, nullptr);
  const auto calls = reinterpret_cast<int32_t (*)()>(dlsym(fixture, "FixtureInitialiseCalls"));
  ASSERT_NE(calls, nullptr);
  EXPECT_EQ(calls(), 0);
  dlclose(fixture);
  delete control;
}

TEST_F(ControlTest, TheFirstControlInitialisesAndTheLastFinalises) {
  const std::string path = Utf16ToUtf8(BinDirectory()) + "/qln4gui.so";
  // The test holds its own handle on the library the controls use. It keeps the code mapped after
  // the last control is gone; without it, the call of count after that deletion could jump into an
  // unloaded library.
  void* kernel = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(kernel, nullptr);
  const auto count = reinterpret_cast<decltype(&SessionGetCount)>(dlsym(kernel, "SessionGetCount"));
  uint64_t sessions = 0;
  EXPECT_EQ(count(&sessions), 5) << "not initialised before";
  wxQuillonCtrl* first = MakeControl(u"");
  wxQuillonCtrl* second = MakeControl(u"");
  EXPECT_EQ(first->GetErrorMessages(), u"");
  EXPECT_EQ(second->GetErrorMessages(), u"");
  EXPECT_NE(second->Session, 0u);
  EXPECT_EQ(wxQuillonCtrl::ControlCount(), 2);
  // The count of controls goes from 2 to 1 here and the kernel must stay up. Only the deletion
  // that takes it to 0 finalises, which the same query shows by going from 0 back to 5.
  delete first;
  EXPECT_EQ(count(&sessions), 0) << "still initialised";
  delete second;
  EXPECT_EQ(count(&sessions), 5) << "finalised by the last";
  // A later first control initialises it again.
  wxQuillonCtrl* third = MakeControl(u"");
  EXPECT_EQ(third->GetErrorMessages(), u"");
  EXPECT_EQ(count(&sessions), 0);
  delete third;
  dlclose(kernel);
}

TEST_F(ControlTest, WindowMessagesWithoutASession) {
  wxQuillonCtrl* control = MakeControl(Home().WidePath("nokernel"));
  // Hidden, so that only the messages sent here paint it.
  control->Hide();
  // Events left over from creating and showing the control are handled before the counter is
  // bound, so that they cannot add to it.
  RunPending();
  int painted = 0;
  control->Bind(wxEVT_TERMINAL_PAINTED, [&](wxCommandEvent& event) {
    EXPECT_EQ(event.GetId(), kTerminalControlId);
    ++painted;
  });
  const HWND window = control->Handle();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(SendMessageW(window, WM_GETDLGCODE, 0, 0), 4);
  EXPECT_EQ(SendMessageW(window, WM_ERASEBKGND, 0, 0), 0);
  EXPECT_EQ(SendMessageW(window, WM_SYSKEYDOWN, 'X', 0), 0) << "swallowed without a session";
  EXPECT_EQ(SendMessageW(window, WM_SYSKEYUP, 'X', 0), 0);
  // The painted event is queued while WM_PAINT is handled, so the handler runs only when pending
  // events are processed. The count therefore stays 0 until RunPending.
  SendMessageW(window, WM_PAINT, 0, 0);
  EXPECT_EQ(painted, 0) << "posted, not sent";
  RunPending();
  EXPECT_EQ(painted, 1) << "one per WM_PAINT";
}

TEST_F(ControlTest, OperationsOnALiveSession) {
  auto* control = new wxQuillonAppCtrl(frame_, wxID_ANY, wxDefaultPosition, wxDefaultSize, IniFile(), u"");
  ASSERT_EQ(control->GetErrorMessages(), u"");
  EXPECT_EQ(control->OwnerPanel, nullptr) << "the frame is no session panel";
  const std::u16string file = WriteSession("vt.qlc", "[Session]\nEmulation=termvt.dll\nCommunications=\nAutoConnect=0\n");
  // The session names no communications module and does not connect by itself, so it is live
  // without any host.
  ASSERT_EQ(control->StartSession(file), 0);
  EXPECT_TRUE(control->SessionStarted);
  EXPECT_TRUE(control->CanCloseSession());
  // An open configuration dialog alone blocks closing: the same started session answers true
  // before the flag is set.
  control->ConfigDialogsOpen = true;
  EXPECT_FALSE(control->CanCloseSession());
  control->ConfigDialogsOpen = false;
  // A text longer than the first buffer is read with the size the kernel
  // reports.
  const std::u16string longText(1500, u'd');
  // The value is set through the kernel's own function and read through the control, so only the
  // control's reading is under test. All 1500 characters must come back, not a truncated start.
  ASSERT_EQ(control->Kernel.PropSetValueW(control->Session, u"Description", kPropWideText, longText.c_str()), 0);
  std::u16string read;
  EXPECT_EQ(control->GetPropertyText(u"Description", read), 0);
  EXPECT_EQ(read, longText);
}

}  // namespace
}  // namespace ql::desktop::test
