// FtManual of ftp.so opening the user's window: the module loaded into this
// process beside the framework's stand-in kernel session, the window run
// until "Exit" or the close box, the host's top-level windows off
// meanwhile, and a second opening on the same application; a wrong
// password typed there, against vsftpd on 127.0.0.1.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <cstdlib>
#include <optional>

#include "api/moduleexports.h"
#include "filetransferprobe.h"
#include "framework/kernelerrors.h"
#include "testing/gui/guitest.h"
#include "testing/gui/wxtestapp.h"
#include "testing/vsftpdserver.h"
#include "transferkernel.h"
#include "transferwindowtesting.h"

namespace ql::xfer {
namespace {

// Leaves each test an initialised module, an open handle and a shown top-level frame, which plays
// the host's window that must be off while the module's window runs.
class ManualWindowTest : public ql::testing::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    const char* binDir = std::getenv("QL_BIN_DIR");
    // Without QL_BIN_DIR the module is looked for in the working directory. RTLD_NOW makes an
    // unresolved symbol fail here, where dlerror names it, and not at some later call.
    module_ = dlopen((std::string(binDir ? binDir : ".") + "/ftp.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module_, nullptr) << dlerror();
    initialise_ = reinterpret_cast<FtInitialiseFn>(dlsym(module_, "FtInitialise"));
    finalise_ = reinterpret_cast<FtFinaliseFn>(dlsym(module_, "FtFinalise"));
    open_ = reinterpret_cast<FtOpenFn>(dlsym(module_, "FtOpen"));
    close_ = reinterpret_cast<FtCloseFn>(dlsym(module_, "FtClose"));
    manual_ = reinterpret_cast<FtManualFn>(dlsym(module_, "FtManual"));
    // A missing export leaves a null pointer; the fatal assertion ends SetUp before it could be
    // called.
    ASSERT_TRUE(initialise_ && finalise_ && open_ && close_ && manual_);
    ASSERT_EQ(initialise_(), TE_OK);
    ASSERT_EQ(open_(kernel_.Session(), ql::testing::StandInKernel::Module(), &handle_), TE_OK);
    terminal_ = new wxFrame(nullptr, wxID_ANY, "terminal stand-in");
    terminal_->Show();
    ql::testing::RunPending();
  }
  // gtest runs this even after a fatal failure in SetUp, so each handle and pointer is tested
  // before use.
  void TearDown() override {
    KeepScreenOfFailure();
    if (FileTransfer* window = FileTransferProbe::Find()) window->Destroy();
    if (terminal_) terminal_->Destroy();
    // Destroy on a top-level window leaves the deletion to the event loop. It has to happen before
    // the handle is closed and the module's code is unloaded.
    ql::testing::RunPending();
    if (handle_) close_(handle_);
    if (finalise_) finalise_();
    if (module_) dlclose(module_);
    GuiTest::TearDown();
  }

  test::TransferKernel kernel_;
  void* module_ = nullptr;
  void* handle_ = nullptr;
  wxFrame* terminal_ = nullptr;
  FtInitialiseFn initialise_ = nullptr;
  FtFinaliseFn finalise_ = nullptr;
  FtOpenFn open_ = nullptr;
  FtCloseFn close_ = nullptr;
  FtManualFn manual_ = nullptr;
};

// manual_ returns only when its window has ended, so each script is set up before the call and its
// steps run inside it.
TEST_F(ManualWindowTest, RunsTheUsersWindowUntilExitOrTheCloseBox) {
  wxApp* const app = wxTheApp;
  // Set inside the step and checked after the call: it also stays false if the step never ran.
  bool terminalWasOff = false;
  {
    WindowScript script;
    script
        .Then("opened by the user",
              [&](FileTransferProbe& probe) {
                terminalWasOff = !terminal_->IsEnabled();
                EXPECT_EQ(probe.Page(), 2);
                // Both directions are open to a window the user opened.
                probe.LocalName()->SetValue("a.txt");
                EXPECT_TRUE(probe.ToolEnabled(ID_TOOL_SEND));
                probe.RemoteName()->SetValue("b.txt");
                EXPECT_TRUE(probe.ToolEnabled(ID_TOOL_RECEIVE));
                return true;
              })
        .ThenExit();
    EXPECT_EQ(manual_(handle_, 0, 0, 0), TE_OK);
    EXPECT_TRUE(script.Done());
  }
  EXPECT_TRUE(terminalWasOff);
  EXPECT_TRUE(terminal_->IsEnabled());
  EXPECT_FALSE(kernel_.transferFlag);
  {
    WindowScript script;
    script.Then("closed with the close box", [&](FileTransferProbe& probe) {
      // False means the close is not forced, so the window could veto it, as with a click on the
      // close box.
      probe.w.Close(false);
      return true;
    });
    EXPECT_EQ(manual_(handle_, 0, 0, 0), TE_OK);
    EXPECT_TRUE(script.Done());
  }
  // The second opening used the same handle, and neither its window nor a new application object
  // is left behind.
  EXPECT_EQ(FileTransferProbe::Find(), nullptr);
  EXPECT_TRUE(terminal_->IsEnabled());
  EXPECT_EQ(wxTheApp, app);
}

// A wrong password in the user's window: one log-on attempt, its reason in
// the session's error box, and the window still on the connection page.
TEST_F(ManualWindowTest, AWrongPasswordIsTriedOnceAndItsReasonShownInTheErrorBox) {
  ql::testing::VsftpdServer server;
  if (!server.HasPassword()) GTEST_SKIP() << "vsftpd logons need root and an account of their own";
  ASSERT_TRUE(server.Started());
  // Empty until the box has come up; the second step waits on that.
  wxString message;
  const BoxSeen seen(message);
  // The box comes up while the queued command runs.
  std::optional<wxTestingModalHook> hook;
  WindowScript script;
  script
      .Then("a wrong password and Connect",
            [&](FileTransferProbe& probe) {
              FileTransferProbe::Type(probe.Host(), "127.0.0.1");
              FileTransferProbe::Type(probe.Port(), std::to_string(server.Port()));
              FileTransferProbe::Type(probe.User(), server.UserName());
              FileTransferProbe::Type(probe.Password(), "not-the-password");
              hook.emplace(__FILE__, __LINE__, "the error box");
              hook->AddExpectation(seen);
              // One tool serves both ways: while there is no connection its label reads Connect,
              // and its command starts the log-on.
              probe.Command(ID_TOOL_DISCONNECT);
              return true;
            })
      .Then("the box seen, tried once and still disconnected",
            [&](FileTransferProbe& probe) {
              // False keeps the script on this step until the box has been seen.
              if (message.empty()) return false;
              // The hook had to outlive the step that set it, and is removed here so that it meets
              // no later dialog.
              hook.reset();
              EXPECT_EQ(message, "Connection failed\n\n530 Login incorrect.");
              const wxString log = probe.Log();
              size_t passes = 0;
              // Each attempt echoes one PASS line into the log, so the hits count the attempts.
              // Searching on from at + 1 keeps a hit from being found again.
              for (size_t at = log.find(">>>> PASS"); at != wxString::npos; at = log.find(">>>> PASS", at + 1)) ++passes;
              EXPECT_EQ(passes, 1u) << log.utf8_string();
              EXPECT_EQ(probe.Page(), 2);
              EXPECT_EQ(probe.ToolLabel(ID_TOOL_DISCONNECT), "  Connect  ");
              return true;
            })
      .ThenExit();
  EXPECT_EQ(manual_(handle_, 0, 0, 0), TE_OK);
  EXPECT_TRUE(script.Done());
}

}  // namespace
}  // namespace ql::xfer
