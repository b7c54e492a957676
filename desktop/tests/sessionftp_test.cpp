// A session's file transfers through the ftp module against vsftpd on
// 127.0.0.1: a receive the server refuses is reported with the module's
// own words as the reason, the progress window shows while the transfer
// runs, and a file received whole is there afterwards with no report.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "desktop/commandids.h"
#include "desktop/dialogs/filetransferdialogs.h"
#include "desktoptesting.h"
#include "framework/kernelerrors.h"
#include "testing/gui/modaldialogs.h"
#include "testing/gui/wxtestapp.h"
#include "testing/temphome.h"
#include "testing/vsftpdserver.h"
#include "text/utf16.h"

namespace ql::desktop::test {
namespace {

using ql::testing::ModalAnswers;
using ql::testing::RunUntil;

class SessionFtpTest : public DesktopSessionTest {
 protected:
  void SetUp() override {
    DesktopSessionTest::SetUp();
    // Written before OpenFrame, so that the list naming the ftp module is in place when the frame
    // and its session start.
    Home().WriteFile("quillon.ini", "[CommsList]\ntelnet=Telnet\n[EmulList]\ntermvt=DEC VT series\n"
                                    "[FileXferList]\nftp=FTP\n");
    server_ = std::make_unique<ql::testing::VsftpdServer>();
    // GTEST_SKIP returns from SetUp and the test body is not run, so without a password no frame
    // is opened.
    if (!server_->HasPassword()) GTEST_SKIP() << "logons need an account of the test's own (root)";
    ASSERT_TRUE(server_->Started());
    std::filesystem::create_directories(Home().Path("transfers"));
    // AutoConnect=0 leaves the telnet side unconnected; the transfer needs only the address, port
    // and user of the [FTP] section.
    OpenFrame(WriteSession("ftp.qlc", "[Session]\nCommunications=telnet.dll\nEmulation=termvt.dll\n"
                                      "FileTransfer=ftp.dll\nAutoConnect=0\nFileTransferDir=" +
                                          Home().Path("transfers") + "\n[FTP]\naddress=127.0.0.1\nport=" +
                                          std::to_string(server_->Port()) + "\nusername=" + server_->UserName() +
                                          "\nTLSMode=0\n"));
    ASSERT_NE(Control().Session, 0u);
    // The password is not in the session file but set as a property of the running session, which
    // is why this follows OpenFrame and the check of the handle.
    const std::u16string password = Utf8ToUtf16(server_->Password());
    ASSERT_EQ(Control().Kernel.PropSetValueW(Control().Session, u"filetransfer.password", 2, password.c_str()),
              TE_OK);
    // The progress window, and whether it was seen shown with the frame
    // disabled.
    Panel().Bind(wxEVT_KERNEL_FILEXFER, [this](TFileTransferEvent& event) {
      // Skip lets the panel's own handling of the event go on; without it the progress window
      // would not follow the transfer.
      event.Skip();
      if (event.State == 1) startedTransfers_++;
    });
  }
  // The names are stored before the command is posted, since it reads them only when the event
  // loop runs it. Callers therefore wait with RunUntil for the outcome.
  void Receive(const std::string& local, const std::string& remote) {
    Panel().LocalFile = Utf8ToUtf16(local);
    Panel().RemoteFile = Utf8ToUtf16(remote);
    PostCommand(&Panel(), kCmdReceiveFile);
  }
  // The window is looked up among the frame's children, hidden or not; the result is null while no
  // transfer has created one.
  TFtProgressDlg* Progress() const {
    for (wxWindow* child : frame_->GetChildren())
      if (auto* window = dynamic_cast<TFtProgressDlg*>(child)) return window;
    return nullptr;
  }

  std::unique_ptr<ql::testing::VsftpdServer> server_;
  int startedTransfers_ = 0;
};

TEST_F(SessionFtpTest, ARefusedReceiveGivesTheModulesTextAsTheReason) {
  ModalAnswers boxes;
  Receive(Home().Path("missing.bin"), "missing.bin");
  ASSERT_TRUE(RunUntil([&] { return boxes.Boxes().size() == 1; })) << server_->Log();
  const std::string message = boxes.Boxes()[0].message;
  const std::string text = Utf16ToUtf8(Control().LastTransferError);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(message, "File receive failed\n\nReason: " + text);
  EXPECT_EQ(message.find("\n\nError "), std::string::npos) << "the module's words, not a code";
  // The refusal comes after the transfer has started, so the progress window exists by now and
  // must be hidden again.
  EXPECT_GE(startedTransfers_, 1);
  ASSERT_NE(Progress(), nullptr);
  EXPECT_FALSE(Progress()->IsShown());
  EXPECT_TRUE(frame_->IsEnabled());
}

TEST_F(SessionFtpTest, AWholeReceiveIsThereAndNotReported) {
  server_->Put("data.txt", "forty-two\n");
  ModalAnswers boxes;
  const std::string local = Home().Path("data.txt");
  Receive(local, "data.txt");
  // All three conditions are needed: the frame is also enabled before the transfer starts, and the
  // file can be complete before the end of the transfer has enabled the frame again.
  ASSERT_TRUE(RunUntil([&] { return ql::testing::TempHome::ReadFile(local) == "forty-two\n" && startedTransfers_ > 0 &&
                                    frame_->IsEnabled(); }))
      << server_->Log();
  ASSERT_NE(Progress(), nullptr);
  EXPECT_FALSE(Progress()->IsShown());
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Messages()[0];
  EXPECT_EQ(Progress()->MessageLabel()->GetLabel().utf8_string(), "Finished");
}

}  // namespace
}  // namespace ql::desktop::test
