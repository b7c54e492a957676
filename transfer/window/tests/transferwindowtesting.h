// The transfer window as a host program opens it, in this test process:
// qln4core.so and ftp.so from the build's bin directory on a session whose
// configuration names ftp.dll, vsftpd on 127.0.0.1, and a script of steps
// that run from this process's event loop while the window runs its own,
// each once its condition holds. The probe reads the window's controls.
#pragma once

#include <wx/frame.h>
#include <wx/timer.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "filetransferprobe.h"
#include "kernelhost.h"
#include "testing/gui/guitest.h"
#include "testing/vsftpdserver.h"

namespace ql::xfer {

// Steps run from the loop (a timer), each once it answers true; a step that
// does not within the deadline fails the test and closes the window, so
// that the host call returns.
class WindowScript : public wxTimer {
 public:
  using Step = std::function<bool(FileTransferProbe&)>;
  explicit WindowScript(std::chrono::seconds deadline = std::chrono::seconds(90));
  WindowScript& Then(std::string name, Step step);
  // Closes the window through "Exit" once the steps are done.
  WindowScript& ThenExit();
  bool Done() const { return next_ == steps_.size(); }
  void Notify() override;

 private:
  struct Entry {
    std::string name;
    Step step;
  };
  std::vector<Entry> steps_;
  size_t next_ = 0;
  std::chrono::seconds deadline_;
  std::chrono::steady_clock::time_point stepStart_;
  bool running_ = false;
};

class TransferWindowTest : public ql::testing::GuiTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // vsftpd on 127.0.0.1; false (the test is skipped) where its logons
  // cannot run.
  bool StartServer();
  // A session on a configuration naming ftp.dll with these "[FTP]" lines;
  // the password goes in through the kernel when given.
  void StartSession(const std::string& ftpSettings, const std::string& password = {});
  // "address", "port" and "username" of the server.
  std::string ServerSettings() const;
  int32_t Receive(const std::string& local, const std::string& remote);
  int32_t Send(const std::string& local, const std::string& remote);

  ql::kernel::test::KernelApi api;
  std::unique_ptr<ql::testing::VsftpdServer> server;
  uint64_t session = 0;
  // A top-level window standing in for the terminal: off while the
  // transfer window runs.
  wxFrame* terminal = nullptr;
  decltype(&::FtSendW) ftSendW = nullptr;
  decltype(&::FtReceiveW) ftReceiveW = nullptr;
};

}  // namespace ql::xfer
