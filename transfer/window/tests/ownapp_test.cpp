// A host program without wx of its own, on a display: ftp.so starts its
// own application at the first opening of the window, runs the window on
// it and ends it at the last FtFinalise.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/app.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <typeinfo>

#include "filetransferprobe.h"
#include "framework/kernelerrors.h"
#include "kernelhost.h"
#include "testing/gui/xvfbserver.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::xfer {
namespace {

class OwnApplicationTest : public ql::testing::TempHomeTest {};

// Closes the window through "Exit" from the module's loop once it is
// there; asks again until then.
void ExitWhenOpen(bool& closed) {
  if (FileTransfer* window = FileTransferProbe::Find()) {
    FileTransferProbe(*window).Command(ID_EXIT);
    closed = true;
    return;
  }
  wxTheApp->CallAfter([&closed] { ExitWhenOpen(closed); });
}

TEST_F(OwnApplicationTest, TheModuleStartsAndEndsItsOwnApplication) {
  ql::testing::XvfbServer xvfb;
  ASSERT_TRUE(xvfb.Started());
  ASSERT_EQ(wxTheApp, nullptr);
  ql::kernel::test::KernelApi api;
  std::string error;
  const char* binDir = std::getenv("QL_BIN_DIR");
  ASSERT_TRUE(api.LoadFrom(binDir ? binDir : "", &error)) << error;
  Home().WriteFile("quillon.ini", "[CommsList]\ntelnet=Telnet\n[EmulList]\nansi=ANSI\n[FileXferList]\nftp=FTP\n");
  std::filesystem::create_directories(Home().Path(".config/Corvane/Quillon4"));
  Home().WriteFile(".config/Corvane/Quillon4/ftp.qlc",
                   "[Session]\r\nCommunications=telnet.dll\r\nEmulation=ansi.dll\r\nFileTransfer=ftp.dll\r\n"
                   "AutoConnect=0\r\n[FTP]\r\naddress=\r\n");
  const std::u16string ini = Home().WidePath("quillon.ini");
  ASSERT_EQ(api.QuillonInitialiseW(ini.c_str(), nullptr), TE_OK);
  uint64_t session = 0;
  ASSERT_EQ(api.SessionCreate(&session), TE_OK);
  ASSERT_EQ(api.SessionStartW(session, u"ftp"), TE_OK);
  auto receive = reinterpret_cast<decltype(&::FtReceiveW)>(dlsym(api.Library(), "FtReceiveW"));
  ASSERT_NE(receive, nullptr);
  // The application appears only inside the call: a helper thread waits
  // for it and hands the close to its loop.
  std::atomic<bool> done{false};
  bool closed = false;
  std::thread closer([&] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (!done && std::chrono::steady_clock::now() < deadline) {
      // The instance is known from the start of its construction: it is
      // used as the event handler it then already is, never cast further.
      if (wxAppConsole* app = wxApp::GetInstance()) {
        app->CallAfter([&closed] { ExitWhenOpen(closed); });
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  });
  std::string appType;
  {
    const std::u16string local = Home().WidePath("local.txt");
    EXPECT_EQ(receive(session, local.c_str(), u""), TE_OK);
    if (wxTheApp) appType = typeid(*wxTheApp).name();
  }
  done = true;
  closer.join();
  EXPECT_TRUE(closed);
  EXPECT_NE(appType.find("TransferApp"), std::string::npos) << appType;
  api.SessionDestroy(session);
  api.QuillonFinalise();
  // The last FtFinalise ended what the module started.
  EXPECT_EQ(wxApp::GetInstance(), nullptr);
  api.Unload();
}

}  // namespace
}  // namespace ql::xfer
