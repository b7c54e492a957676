/*
 * Drives the transfer window from inside a blocking host call and prepares the library,
 * configuration, server and session that the call needs. A test queues its steps and then calls
 * Receive() or Send(); the window's loop delivers the timer ticks to Notify(), which tries the
 * current step and moves on once it answers true. The library must be loaded and initialised
 * before a session starts, and teardown goes the other way, windows first.
 */
#include "transferwindowtesting.h"

#include <dlfcn.h>
#include <wx/app.h>
#include <wx/debug.h>

#include <cstdlib>
#include <filesystem>
#include <typeinfo>

#include "framework/kernelerrors.h"
#include "testing/gui/wxtestapp.h"
#include "text/utf16.h"

namespace ql::xfer {

// Ticks every 100 ms from construction on; with no steps queued, a tick does nothing.
WindowScript::WindowScript(std::chrono::seconds deadline) : deadline_(deadline) { Start(100); }

WindowScript& WindowScript::Then(std::string name, Step step) {
  steps_.push_back({std::move(name), std::move(step)});
  return *this;
}

WindowScript& WindowScript::ThenExit() {
  return Then("exit", [](FileTransferProbe& probe) {
    probe.Command(ID_EXIT);
    return true;
  });
}

void WindowScript::Notify() {
  // A step's action may run the loop again (a session call that pumps).
  if (running_ || Done()) return;
  FileTransfer* window = FileTransferProbe::Find();
  const auto now = std::chrono::steady_clock::now();
  // The deadline runs from the first tick with work to do, not from construction. A default time
  // point means not started.
  if (next_ == 0 && stepStart_ == std::chrono::steady_clock::time_point()) stepStart_ = now;
  if (!window) {
    if (now - stepStart_ > deadline_) {
      ADD_FAILURE() << "the transfer window did not open";
      // Moving to the end makes Done() true here as well, so it is the recorded failure that tells
      // giving up from success.
      next_ = steps_.size();
    }
    return;
  }
  FileTransferProbe probe(*window);
  running_ = true;
  const bool done = steps_[next_].step(probe);
  running_ = false;
  if (done) {
    ++next_;
    // Uses the time taken before the step ran, so a slow step's own duration counts against the
    // next one's deadline.
    stepStart_ = now;
  } else if (now - stepStart_ > deadline_) {
    ADD_FAILURE() << "step \"" << steps_[next_].name << "\" did not come true; log:\n" << probe.Log().utf8_string();
    next_ = steps_.size();
    window->Destroy();
  }
}

void TransferWindowTest::SetUp() {
  GuiTest::SetUp();
  std::string error;
  const char* binDir = std::getenv("QL_BIN_DIR");
  ASSERT_TRUE(api.LoadFrom(binDir ? binDir : "", &error)) << error;
  Home().WriteFile("quillon.ini", "[CommsList]\ntelnet=Telnet\n[EmulList]\nansi=ANSI\n[FileXferList]\nftp=FTP\n");
  // These pointers lead into the loaded library and are valid only until it is unloaded.
  ftSendW = reinterpret_cast<decltype(ftSendW)>(dlsym(api.Library(), "FtSendW"));
  ftReceiveW = reinterpret_cast<decltype(ftReceiveW)>(dlsym(api.Library(), "FtReceiveW"));
  ASSERT_NE(ftSendW, nullptr);
  ASSERT_NE(ftReceiveW, nullptr);
  const std::u16string ini = Home().WidePath("quillon.ini");
  ASSERT_EQ(api.QuillonInitialiseW(ini.c_str(), nullptr), TE_OK);
  terminal = new wxFrame(nullptr, wxID_ANY, "terminal stand-in");
  terminal->Show();
  ql::testing::RunPending();
}

void TransferWindowTest::TearDown() {
  KeepScreenOfFailure();
  if (FileTransfer* window = FileTransferProbe::Find()) window->Destroy();
  if (terminal) terminal->Destroy();
  ql::testing::RunPending();
  if (session) api.SessionDestroy(session);
  // Null if loading failed in SetUp(), after which TearDown() still runs. It has to come before
  // Unload(), since its code is in the library.
  if (api.QuillonFinalise) api.QuillonFinalise();
  api.Unload();
  GuiTest::TearDown();
}

bool TransferWindowTest::StartServer() {
  server = std::make_unique<ql::testing::VsftpdServer>();
  // Having no password skips the test quietly, while a server that fails to start also records a
  // failure.
  if (!server->HasPassword()) return false;
  EXPECT_TRUE(server->Started());
  return server->Started();
}

std::string TransferWindowTest::ServerSettings() const {
  return "address=127.0.0.1\r\nport=" + std::to_string(server->Port()) + "\r\nusername=" + server->UserName() +
         "\r\nTLSMode=0\r\n";
}

void TransferWindowTest::StartSession(const std::string& ftpSettings, const std::string& password) {
  std::filesystem::create_directories(Home().Path(".config/Corvane/Quillon4"));
  Home().WriteFile(".config/Corvane/Quillon4/ftp.qlc",
                   "[Session]\r\nCommunications=telnet.dll\r\nEmulation=ansi.dll\r\nFileTransfer=ftp.dll\r\n"
                   "AutoConnect=0\r\nFileTransferDir=" +
                       Home().Path("transfers") + "\r\n[FTP]\r\n" + ftpSettings);
  ASSERT_EQ(api.SessionCreate(&session), TE_OK);
  ASSERT_EQ(api.SessionStartW(session, u"ftp"), TE_OK);
  if (!password.empty()) {
    const std::u16string wide = ql::Utf8ToUtf16(password);
    ASSERT_EQ(api.PropSetValueW(session, u"filetransfer.password", 2, wide.c_str()), TE_OK);
  }
}

int32_t TransferWindowTest::Receive(const std::string& local, const std::string& remote) {
  // The converted strings are temporaries that live until the whole call has returned, so the
  // pointers hold while the window is open.
  return ftReceiveW(session, ql::Utf8ToUtf16(local).c_str(), ql::Utf8ToUtf16(remote).c_str());
}

int32_t TransferWindowTest::Send(const std::string& local, const std::string& remote) {
  return ftSendW(session, ql::Utf8ToUtf16(local).c_str(), ql::Utf8ToUtf16(remote).c_str());
}

}  // namespace ql::xfer
