// A person at a session of the real kernel against inetutils telnetd on
// 127.0.0.1: the shell ends, the connection-lost dialog asks, a click on
// Reconnect brings the login back on the next idle pass; a right click
// bound to the popup action opens the session's popup menu, whose connect
// item follows the connection, and Escape closes it. The X server's keyboard and mouse are driven with xdotool,
// and the screen is saved as the person sees it.
#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <wx/image.h>
#include <wx/log.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "desktop/commandids.h"
#include "desktop/dialogs/basedialog.h"
#include "desktop/dialogs/sessiondialogs.h"
#include "desktop/kernelevents.h"
#include "desktoptesting.h"
#include "framework/kernelerrors.h"
#include "testing/gui/capture.h"
#include "testing/gui/modaldialogs.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "testing/inetdspawner.h"
#include "testing/telnetdpeer.h"

// Last: X11's macros would spoil the headers above.
#include <gdk/gdkx.h>

namespace ql::desktop::test {
namespace {

using ql::testing::ModalAnswers;
using ql::testing::Press;
using ql::testing::RunLoopUntil;
using ql::testing::RunUntil;
using ql::testing::WhenDialogOpens;
using ql::testing::XDoTool;

class LostConnectionTest : public DesktopSessionTest {
 protected:
  void SetUp() override {
    DesktopSessionTest::SetUp();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    telnetd_ = ql::testing::StartTelnetd(Home(), "#!/bin/sh\necho READY\nPS1='ql$ ' exec /bin/sh -i\n");
    ASSERT_TRUE(telnetd_->Started());
    // The right button asks for the popup menu.
    OpenFrame(WriteSession("shell.qlc", "[Session]\nEmulation=termvt.dll\nCommunications=telnet.dll\nAutoConnect=1\n"
                                        "[Telnet]\nHost=127.0.0.1\nPromptForHost=0\nPortNo=" +
                                            std::to_string(telnetd_->Port()) + "\n[Mouse]\n7:0:0:0:=6:\n"));
    const int32_t notify = 1;
    ASSERT_EQ(Control().Kernel.PropSetValueW(Control().Session, u"Disconn", 0, &notify), TE_OK);
    ASSERT_TRUE(Shows(u"READY")) << ScreenText(Control());
    ASSERT_TRUE(Shows(u"ql$")) << ScreenText(Control());
  }
  // The screen as a PNG in the home, and in QL_SCREENSHOT_DIR when that is
  // set, for a person to look at.
  std::string Screenshot(const std::string& name) const {
    const std::string path = Home().Path(name);
    EXPECT_TRUE(ql::testing::SaveScreenshot(path));
    if (const char* keep = std::getenv("QL_SCREENSHOT_DIR"))
      std::filesystem::copy_file(path, std::string(keep) + "/" + name,
                                 std::filesystem::copy_options::overwrite_existing);
    return path;
  }
  static bool ClickOn(wxTopLevelWindow& window, wxWindow& target, int button) {
    const unsigned long xid = GDK_WINDOW_XID(gtk_widget_get_window(window.GetHandle()));
    const wxRect rect = target.GetScreenRect();
    const wxPoint origin = window.GetScreenPosition();
    return XDoTool::MouseMove(xid, rect.x - origin.x + rect.width / 2, rect.y - origin.y + rect.height / 2) &&
           XDoTool::Click(button);
  }

  std::unique_ptr<ql::testing::InetdSpawner> telnetd_;
};

TEST_F(LostConnectionTest, TheShellEndsAndReconnectBringsTheLoginBack) {
  ASSERT_TRUE(FocusControl());
  bool asked = false;
  bool closeEnabled = false;
  std::string shot;
  bool drawn = false;
  WhenDialogOpens person("Session 1", [&](wxDialog& dialog) {
    asked = true;
    closeEnabled = dialog.FindWindow(kCloseSessionButtonId)->IsEnabled();
    EXPECT_TRUE(FocusTopLevel(&dialog));
    // The screen once the dialog is drawn on it: its Reconnect button,
    // light, where the dark terminal was.
    const wxRect button = dialog.FindWindow(kReconnectButtonId)->GetScreenRect();
    drawn = RunUntil([&] {
      wxImage image;
      const wxLogNull quiet;  // a picture still being written is read again
      shot = Screenshot("connection-lost.png");
      if (!image.LoadFile(shot, wxBITMAP_TYPE_PNG)) return false;
      const uint32_t pixel = ql::testing::PixelAt(image, button.x + 3, button.y + button.height / 2);
      return (pixel >> 16 & 0xFF) > 0xA0 && (pixel >> 8 & 0xFF) > 0xA0 && (pixel & 0xFF) > 0xA0;
    });
    EXPECT_TRUE(ClickOn(dialog, *dialog.FindWindow(kReconnectButtonId), 1));
  });
  ASSERT_TRUE(XDoTool::Type("exit"));
  ASSERT_TRUE(XDoTool::Key("Return"));
  ASSERT_TRUE(RunUntil([&] { return asked; })) << ScreenText(Control());
  EXPECT_TRUE(closeEnabled);
  EXPECT_TRUE(drawn) << "the dialog on the screen: " << shot;
  // The lost connection cleared the display; the idle pass reconnects and
  // the login shows again.
  ASSERT_TRUE(RunLoopUntil([&] { return !Panel().ReconnectRequested && ScreenShows(Control(), u"READY"); }))
      << ScreenText(Control());
  EXPECT_EQ(frame_->GetSessionCount(), 1u);
  ASSERT_TRUE(RunUntil([&] { return ConnectState() == 1; }));
}

// Escape in the connection-lost dialog answers as "Do nothing" does: the
// dialog goes, and the session stays on its page, neither reconnected nor
// closed.
TEST_F(LostConnectionTest, EscapeInTheLostConnectionBoxDoesNothing) {
  ASSERT_TRUE(FocusControl());
  bool asked = false;
  bool ended = false;
  WhenDialogOpens person("Session 1", [&](wxDialog& dialog) {
    asked = true;
    EXPECT_TRUE(FocusTopLevel(&dialog));
    EXPECT_TRUE(XDoTool::Key("Escape"));
    // Served from inside the dialog's loop, which only its end leaves.
    ended = RunUntil([&] { return !dialog.IsModal(); });
    if (!ended) dialog.EndModal(kDoNothingButtonId);
  });
  ASSERT_TRUE(XDoTool::Type("exit"));
  ASSERT_TRUE(XDoTool::Key("Return"));
  ASSERT_TRUE(RunUntil([&] { return asked && ModalDialogCount() == 0; })) << ScreenText(Control());
  EXPECT_TRUE(ended) << "Escape ended the dialog";
  // The panel's idle pass, where a reconnect or a close would run.
  ASSERT_TRUE(RunLoopUntil([&] { return ConnectState() == 0; }));
  EXPECT_FALSE(Panel().ReconnectRequested);
  EXPECT_FALSE(Panel().CloseRequested);
  EXPECT_EQ(frame_->GetSessionCount(), 1u);
}

TEST_F(LostConnectionTest, ARightClickOpensThePopupMenuAndEscapeClosesIt) {
  ASSERT_TRUE(FocusControl());
  bool opened = false;
  bool closed = false;
  Panel().Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
    event.Skip();
    if (event.GetMenu() == &frame_->SessionPopupMenu()) opened = true;
  });
  Panel().Bind(wxEVT_MENU_CLOSE, [&](wxMenuEvent& event) {
    event.Skip();
    if (event.GetMenu() == &frame_->SessionPopupMenu()) closed = true;
  });
  // While the menu is up: the screen as the person sees it, then Escape.
  bool shot = false;
  wxTimer person;
  person.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (!opened || shot) return;
    shot = true;
    Screenshot("popup-menu.png");
    EXPECT_TRUE(XDoTool::Key("Escape"));
  });
  person.Start(200);
  ASSERT_TRUE(ClickOn(*frame_, Control(), 3));
  ASSERT_TRUE(RunUntil([&] { return opened && closed; })) << "opened " << opened;
  EXPECT_TRUE(shot);
  // Typing reaches the session again.
  ASSERT_TRUE(FocusControl());
  ASSERT_TRUE(XDoTool::Type("echo AFTER$((6*7))"));
  ASSERT_TRUE(XDoTool::Key("Return"));
  EXPECT_TRUE(Shows(u"AFTER42")) << ScreenText(Control());
}

// The person right-clicks while connected, and again after disconnecting:
// the menu's connect item says what it would do each time, as the screen
// shows it.
TEST_F(LostConnectionTest, ThePopupMenuOffersDisconnectWhileConnectedAndConnectAfterwards) {
  ASSERT_TRUE(FocusControl());
  wxMenu& popup = frame_->SessionPopupMenu();
  ASSERT_NE(popup.FindItem(kCmdActionConnectToggle), nullptr);
  std::string label;
  bool opened = false;
  Panel().Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
    event.Skip();
    if (event.GetMenu() != &popup) return;
    opened = true;
    label = popup.FindItem(kCmdActionConnectToggle)->GetItemLabelText().utf8_string();
  });
  bool closed = false;
  Panel().Bind(wxEVT_MENU_CLOSE, [&](wxMenuEvent& event) {
    event.Skip();
    if (event.GetMenu() == &popup) closed = true;
  });
  const auto rightClick = [&](const std::string& shotName) {
    opened = false;
    closed = false;
    bool shot = false;
    wxTimer person;
    person.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      if (!opened || shot) return;
      shot = true;
      Screenshot(shotName);
      EXPECT_TRUE(XDoTool::Key("Escape"));
    });
    person.Start(200);
    EXPECT_TRUE(ClickOn(*frame_, Control(), 3));
    EXPECT_TRUE(RunUntil([&] { return shot && closed; })) << "opened " << opened;
  };
  rightClick("popup-connected.png");
  EXPECT_EQ(label, "Disconnect");

  // Disconnected from the session's own command, without the lost
  // connection's question.
  const int32_t silent = 0;
  ASSERT_EQ(Control().Kernel.PropSetValueW(Control().Session, u"Disconn", 0, &silent), TE_OK);
  wxCommandEvent disconnect(wxEVT_MENU, kCmdActionDisconnect);
  Panel().GetEventHandler()->ProcessEvent(disconnect);
  ASSERT_TRUE(RunUntil([&] { return ConnectState() == 0 && Panel().States().connectionState == 0; }));
  ASSERT_TRUE(FocusControl());
  rightClick("popup-disconnected.png");
  EXPECT_EQ(label, "Connect");
}

// A telnet session that asks for its host: the person cancels.
class HostPromptTest : public DesktopSessionTest {};

TEST_F(HostPromptTest, ACancelledHostPromptShowsNoFailure) {
  ModalAnswers boxes;
  bool cancelled = false;
  WhenDialogOpens prompt("Telnet Connect", [&](wxDialog& dialog) {
    cancelled = true;
    Press(dialog, wxID_CANCEL);
  });
  OpenFrame(WriteSession("ask.qlc", "[Session]\nCommunications=telnet.dll\nEmulation=termvt.dll\nAutoConnect=1\n"
                                    "[Telnet]\nHost=\nPromptForHost=1\n"));
  int notConnected = 0;
  Panel().Bind(wxEVT_KERNEL_CONNECT, [&](TCommConnectEvent& event) {
    event.Skip();
    if (event.State == 0) ++notConnected;
  });
  ASSERT_TRUE(RunUntil([&] { return cancelled && ModalDialogCount() == 0; }));
  EXPECT_FALSE(Panel().ReportConnectFailure());
  // Asked once more from the menu, and cancelled again: still no box.
  cancelled = false;
  WhenDialogOpens again("Telnet Connect", [&](wxDialog& dialog) {
    cancelled = true;
    Press(dialog, wxID_CANCEL);
  });
  wxCommandEvent connect(wxEVT_MENU, kCmdActionConnect);
  Panel().GetEventHandler()->ProcessEvent(connect);
  ASSERT_TRUE(RunUntil([&] { return cancelled && ModalDialogCount() == 0; }));
  for (int pass = 0; pass < 5; ++pass) ql::testing::RunPending();
  EXPECT_EQ(ConnectState(), 0);
  EXPECT_EQ(Panel().States().connectionState, 0);
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Messages()[0];
}

}  // namespace
}  // namespace ql::desktop::test
