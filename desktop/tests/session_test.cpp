// A session of the real kernel in the desktop's own frame, panel and
// control, against real hosts on 127.0.0.1: inetutils telnetd running the
// login script, whose host the "Telnet Connect" dialog asks for, and sshd,
// whose login the "SSH Connect" dialog asks for.
#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <wx/dialog.h>
#include <wx/timer.h>

#include <functional>

#include "api/events.h"
#include "api/records.h"
#include "desktop/dialogs/connectdialogs.h"
#include "desktop/mainframe.h"
#include "desktop/sessionpanel.h"
#include "desktoptesting.h"
#include "testing/gui/capture.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "testing/sshdserver.h"
#include "testing/telnetdpeer.h"

namespace ql::desktop::test {
namespace {

using ql::testing::RunPending;
using ql::testing::RunUntil;
using ql::testing::XDoTool;


// Acts on a modal dialog of the title once it is open, from inside its
// modal loop.
class WhenDialogOpens {
 public:
  WhenDialogOpens(const wxString& title, std::function<void(wxDialog&)> act) : title_(title), act_(std::move(act)) {
    timer_.Bind(wxEVT_TIMER, &WhenDialogOpens::Look, this);
    timer_.Start(20);
  }
  bool Acted() const { return acted_; }

 private:
  void Look(wxTimerEvent&) {
    for (wxWindow* window : wxTopLevelWindows) {
      auto* dialog = dynamic_cast<wxDialog*>(window);
      if (acted_ || !dialog || !dialog->IsModal() || dialog->GetTitle() != title_ || !dialog->IsShownOnScreen())
        continue;
      acted_ = true;
      timer_.Stop();
      act_(*dialog);
    }
  }
  wxString title_;
  std::function<void(wxDialog&)> act_;
  wxTimer timer_;
  bool acted_ = false;
};

// Message boxes (GTK's own dialogs, not wx windows) that open: counted and
// answered, so that none holds a test up.
class MessageBoxWatch {
 public:
  MessageBoxWatch() {
    timer_.Bind(wxEVT_TIMER, &MessageBoxWatch::Look, this);
    timer_.Start(50);
  }
  int Seen() const { return seen_; }

 private:
  void Look(wxTimerEvent&) {
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next) {
      GtkWidget* widget = GTK_WIDGET(item->data);
      if (GTK_IS_MESSAGE_DIALOG(widget) && gtk_widget_get_visible(widget)) {
        ++seen_;
        gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_OK);
      }
    }
    g_list_free(windows);
  }
  wxTimer timer_;
  int seen_ = 0;
};

// Types into the focused field of a dialog.
void TypeInto(wxDialog& dialog, const std::string& text, const std::string& key = "Return") {
  ASSERT_TRUE(FocusTopLevel(&dialog));
  if (!text.empty()) {
    ASSERT_TRUE(XDoTool::Type(text));
  }
  ASSERT_TRUE(XDoTool::Key(key));
}

TEST_F(DesktopSessionTest, ATelnetSessionAsksForItsHostAndShowsTheHost) {
  const auto telnetd = ql::testing::StartTelnetd(Home(), ql::testing::kReportingLoginScript);
  ASSERT_TRUE(telnetd->Started());
  const std::u16string file = WriteSession(
      "vt.qlc", "[Session]\nCommunications=telnet.dll\nEmulation=termvt.dll\nAutoConnect=1\n[Telnet]\nHost=\nPortNo=" +
                    std::to_string(telnetd->Port()) + "\nPromptForHost=1\n");
  MessageBoxWatch boxes;
  WhenDialogOpens prompt("Telnet Connect", [](wxDialog& dialog) { TypeInto(dialog, "127.0.0.1"); });
  OpenFrame(file);
  ASSERT_EQ(Control().GetErrorMessages(), u"");
  ASSERT_TRUE(RunUntil([&] { return prompt.Acted(); })) << "the host was asked for";
  ASSERT_TRUE(Shows(u"READY")) << ScreenText(Control());
  EXPECT_EQ(ConnectState(), 1);
  EXPECT_EQ(Panel().States().connectionState, 1);

  ASSERT_TRUE(FocusControl());
  ASSERT_TRUE(XDoTool::Type("typed line"));
  ASSERT_TRUE(XDoTool::Key("Return"));
  ASSERT_TRUE(Shows(u"GOT=typed line")) << ScreenText(Control());
  ASSERT_TRUE(Shows(u"TERM=vt420")) << ScreenText(Control());
  ASSERT_TRUE(Shows(u"SIZE=24 80")) << ScreenText(Control());

  // On the window: ink in the cells of "READY", the cursor cell in the
  // cursor's colours.
  int32_t readyRow = -1;
  int32_t readyColumn = -1;
  for (int32_t row = 0; row < 24 && readyRow < 0; ++row) {
    const size_t found = ScreenRow(Control(), row).find(u"READY");
    if (found != std::u16string::npos) {
      readyRow = row;
      readyColumn = static_cast<int32_t>(found);
    }
  }
  ASSERT_GE(readyRow, 0) << ScreenText(Control());
  uint32_t cursorRow = 0;
  uint32_t cursorColumn = 0;
  ASSERT_EQ(Control().Kernel.DispGetCursorPos(Control().Session, &cursorRow, &cursorColumn), 0);
  wxImage surface;
  const wxRect cursor = Cell(static_cast<int32_t>(cursorRow), static_cast<int32_t>(cursorColumn));
  ASSERT_TRUE(wxRect(ql::testing::CaptureWindow(Control().Handle()).GetSize()).Contains(cursor));
  ASSERT_TRUE(RunUntil([&] {
    surface = ql::testing::CaptureWindow(Control().Handle());
    return surface.IsOk() &&
           ql::testing::PixelAt(surface, cursor.x + cursor.width / 2, cursor.y + cursor.height / 2) == kWhite;
  })) << "the cursor cell";
  EXPECT_EQ(ql::testing::InkIn(surface, cursor.x, cursor.y, cursor.width, cursor.height, kWhite), 0);
  for (int32_t column = 0; column < 5; ++column) {
    const wxRect cell = Cell(readyRow, readyColumn + column);
    ASSERT_TRUE(wxRect(surface.GetSize()).Contains(cell)) << column;
    EXPECT_GT(ql::testing::InkIn(surface, cell.x, cell.y, cell.width, cell.height, kBlack), 0) << column;
  }
  EXPECT_EQ(boxes.Seen(), 0);
  EXPECT_TRUE(frame_->GetTitle().Contains("Quillon")) << frame_->GetTitle();
}

class DesktopSshSessionTest : public DesktopSessionTest {
 protected:
  void SetUp() override {
    DesktopSessionTest::SetUp();
    server_ = std::make_unique<ql::testing::SshdServer>();
    ASSERT_TRUE(server_->Started());
    if (!server_->HasPassword()) GTEST_SKIP() << "password logons need an account of the test's own (root)";
    file_ = WriteSession("ssh.qlc", "[Session]\nCommunications=ssh.dll\nEmulation=termvt.dll\nAutoConnect=1\n"
                                    "[SSH]\nHost=127.0.0.1\nPort=" +
                                        std::to_string(server_->Port()) + "\nUsername=" + server_->UserName() +
                                        "\nPassword=\nPromptForHost=1\n");
  }
  void TearDown() override {
    DesktopSessionTest::TearDown();
    server_.reset();
  }
  // The new host key is accepted when the module asks.
  void AcceptHostKeys() {
    ASSERT_NE(Control().Kernel.RegisterEvent, nullptr);
    uint32_t registration = 0;
    ASSERT_EQ(Control().Kernel.RegisterEvent(
                  Control().Session, NEV_QUERYUSER, 0,
                  [](uint64_t, uint32_t, uint64_t, uint64_t, uint64_t lParam) -> int32_t {
                    reinterpret_cast<QueryUserRecord*>(lParam)->response = kAnswerYes;
                    return 0;
                  },
                  &registration),
              0);
  }

  std::unique_ptr<ql::testing::SshdServer> server_;
  std::u16string file_;
};

TEST_F(DesktopSshSessionTest, TheLoginPromptConnectsWithTheTypedPassword) {
  MessageBoxWatch boxes;
  const std::string password = server_->Password();
  WhenDialogOpens prompt("SSH Connect", [&](wxDialog& dialog) {
    auto* entry = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(kPasswordEntryId));
    ASSERT_NE(entry, nullptr);
    entry->SetFocus();
    TypeInto(dialog, password);
  });
  OpenFrame(file_);
  AcceptHostKeys();
  ASSERT_TRUE(RunUntil([&] { return prompt.Acted(); }));
  ASSERT_TRUE(RunUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(RunUntil([&] { return !ScreenRow(Control(), 0).empty() || !ScreenRow(Control(), 1).empty(); }))
      << "the shell shows something";
  EXPECT_EQ(boxes.Seen(), 0);
}

TEST_F(DesktopSshSessionTest, ACancelledLoginConnectsNothingAndShowsNoFailure) {
  MessageBoxWatch boxes;
  WhenDialogOpens prompt("SSH Connect", [](wxDialog& dialog) { TypeInto(dialog, "", "Escape"); });
  OpenFrame(file_);
  AcceptHostKeys();
  ASSERT_TRUE(RunUntil([&] { return prompt.Acted() && ModalDialogCount() == 0; }));
  ASSERT_TRUE(RunUntil([&] { return !Panel().ReportConnectFailure(); }));
  for (int pass = 0; pass < 5; ++pass) RunPending();
  EXPECT_EQ(ConnectState(), 0);
  EXPECT_EQ(server_->Connections(), 0u);
  EXPECT_EQ(boxes.Seen(), 0);
}

}  // namespace
}  // namespace ql::desktop::test
