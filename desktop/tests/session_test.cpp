// A session of the real kernel in the desktop's own frame, panel and
// control, against real hosts on 127.0.0.1: inetutils telnetd running the
// login script, whose host the "Telnet Connect" dialog asks for, and sshd,
// whose login the "SSH Connect" dialog asks for.
#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <wx/dialog.h>
#include <wx/timer.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "api/events.h"
#include "api/kernelmessages.h"
#include "api/records.h"
#include "desktop/dialogs/connectdialogs.h"
#include "desktop/mainframe.h"
#include "desktop/sessionpanel.h"
#include "desktoptesting.h"
#include "platformgui/hostwindow.h"
#include "testing/closedport.h"
#include "testing/gui/capture.h"
#include "testing/gui/modaldialogs.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "testing/sshdserver.h"
#include "testing/telnetdpeer.h"

// Last: X11's macros (Status …) would spoil the headers above.
#include <gdk/gdkx.h>

namespace ql::desktop::test {
namespace {

using ql::testing::RunPending;
using ql::testing::RunUntil;
using ql::testing::TempHome;
using ql::testing::WhenDialogOpens;
using ql::testing::XDoTool;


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

// Message boxes as a person meets them: each one's title and text noted,
// and each answered by a key typed into it through the X server ("Return"
// its default button, "alt+n" its No); once the keys given are used up,
// Return.
class PersonAtTheBoxes {
 public:
  struct Box {
    std::string title;
    std::string text;
  };
  explicit PersonAtTheBoxes(std::vector<std::string> keys = {}) : keys_(std::move(keys)) {
    timer_.Bind(wxEVT_TIMER, &PersonAtTheBoxes::Look, this);
    timer_.Start(50);
  }
  ~PersonAtTheBoxes() {
    if (answering_) g_object_remove_weak_pointer(G_OBJECT(answering_), reinterpret_cast<gpointer*>(&answering_));
  }
  const std::vector<Box>& Seen() const { return seen_; }
  // The screen as the person sees the first box, as a PNG file there.
  void ScreenshotFirstBoxTo(std::string path) { screenshot_ = std::move(path); }
  // Whether the last box answered is gone.
  bool Answered() const { return answering_ == nullptr || !gtk_widget_get_visible(answering_); }
  // The texts of every box, for failure messages.
  std::string Texts() const {
    std::string texts;
    for (const Box& box : seen_) texts += "[" + box.title + "] " + box.text + "\n";
    return texts;
  }

 private:
  static std::string Property(GtkWidget* widget, const char* name) {
    gchar* value = nullptr;
    g_object_get(G_OBJECT(widget), name, &value, nullptr);
    std::string text = value ? value : "";
    g_free(value);
    return text;
  }
  void Look(wxTimerEvent&) {
    if (busy_) return;
    GtkWidget* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item && !found; item = item->next) {
      GtkWidget* widget = GTK_WIDGET(item->data);
      if (GTK_IS_MESSAGE_DIALOG(widget) && gtk_widget_get_visible(widget) && gtk_widget_get_mapped(widget) &&
          widget != answering_)
        found = widget;
    }
    g_list_free(windows);
    if (!found) return;
    if (answering_) g_object_remove_weak_pointer(G_OBJECT(answering_), reinterpret_cast<gpointer*>(&answering_));
    answering_ = found;
    g_object_add_weak_pointer(G_OBJECT(answering_), reinterpret_cast<gpointer*>(&answering_));
    const char* title = gtk_window_get_title(GTK_WINDOW(found));
    const std::string secondary = Property(found, "secondary-text");
    seen_.push_back({title ? title : "", Property(found, "text") + (secondary.empty() ? "" : "\n" + secondary)});
    const std::string key = seen_.size() <= keys_.size() ? keys_[seen_.size() - 1] : "Return";
    busy_ = true;
    if (seen_.size() == 1 && !screenshot_.empty()) {
      EXPECT_TRUE(ql::testing::SaveScreenshot(screenshot_));
    }
    const unsigned long xid = GDK_WINDOW_XID(gtk_widget_get_window(found));
    EXPECT_TRUE(XDoTool::Focus(xid) && XDoTool::Key(key)) << "answering " << seen_.back().text;
    busy_ = false;
  }
  std::vector<std::string> keys_;
  std::string screenshot_;
  std::vector<Box> seen_;
  GtkWidget* answering_ = nullptr;
  bool busy_ = false;
  wxTimer timer_;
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
                    std::to_string(telnetd->Port()) + "\nPromptForHost=1\n[Colours]\nScheme=Terminal\n");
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

// The colours of a COLORREF (red in the low byte) as a pixel's 0xRRGGBB.
uint32_t Rgb(uint32_t colour) { return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF); }

// Pixels of the cell that have exactly the colour.
int PixelsOf(const wxImage& image, const wxRect& cell, uint32_t colour) {
  int count = 0;
  for (int y = cell.y; y < cell.y + cell.height; ++y)
    for (int x = cell.x; x < cell.x + cell.width; ++x) count += ql::testing::PixelAt(image, x, y) == colour ? 1 : 0;
  return count;
}

// A shell on telnetd in a termvt session whose configuration selects the
// "Terminal" scheme of the colour file.
class DesktopColoursTest : public DesktopSessionTest {
 protected:
  // What a cell is painted with: its ink and its background.
  struct CellColours {
    uint32_t ink;
    uint32_t background;
  };

  std::string ColourFile() const { return Home().Path(".config/Corvane/Quillon4/quillon.clr"); }

  // Starts the session, types the line into its shell and expects the
  // cells of the "RBV" it prints in the colours.
  void ExpectHostTextColours(const CellColours (&expected)[3]) {
    const auto telnetd = ql::testing::StartTelnetd(Home(), "#!/bin/sh\nPS1='ready$ ' exec /bin/sh -i\n");
    ASSERT_TRUE(telnetd->Started());
    const std::u16string file = WriteSession(
        "colours.qlc", "[Session]\nCommunications=telnet.dll\nEmulation=termvt.dll\nAutoConnect=1\n[Telnet]\n"
                       "Host=127.0.0.1\nPromptForHost=0\nPortNo=" +
                           std::to_string(telnetd->Port()) + "\n[Colours]\nScheme=Terminal\n");
    MessageBoxWatch boxes;
    OpenFrame(file);
    ASSERT_TRUE(RunUntil([&] { return ConnectState() == 1; }));
    ASSERT_TRUE(Shows(u"ready$")) << ScreenText(Control());
    ASSERT_TRUE(FocusTopLevel(frame_));
    Control().SetFocus();
    ASSERT_TRUE(RunUntil([&] { return wxWindow::FindFocus() == &Control(); }));
    ASSERT_TRUE(XDoTool::Type("printf '\\033[31mR\\033[1;44mB\\033[7mV\\033[0m\\n'"));
    ASSERT_TRUE(XDoTool::Key("Return"));
    int32_t row = -1;
    ASSERT_TRUE(RunUntil([&] {
      for (int32_t at = 0; at < 24 && row < 0; ++at)
        if (ScreenRow(Control(), at) == u"RBV") row = at;
      return row >= 0;
    })) << ScreenText(Control());

    // Each cell has its background at its edge and its ink inside.
    wxImage surface;
    const auto shows = [&](int32_t column, const CellColours& colours) {
      const wxRect cell = Cell(row, column);
      return ql::testing::PixelAt(surface, cell.x, cell.y) == colours.background &&
             PixelsOf(surface, cell, colours.ink) > 0;
    };
    const bool painted = RunUntil([&] {
      surface = ql::testing::CaptureWindow(Control().Handle());
      return surface.IsOk() && shows(0, expected[0]) && shows(1, expected[1]) && shows(2, expected[2]);
    });
    for (int32_t column = 0; column < 3; ++column) {
      const wxRect cell = Cell(row, column);
      EXPECT_EQ(ql::testing::PixelAt(surface, cell.x, cell.y), expected[column].background) << column;
      EXPECT_GT(PixelsOf(surface, cell, expected[column].ink), 0) << column;
    }
    EXPECT_TRUE(painted);
    EXPECT_EQ(boxes.Seen(), 0);
  }
  void CloseFrame() {
    frame_->Destroy();
    ASSERT_TRUE(RunUntil([] { return wxTopLevelWindows.empty(); }));
    frame_ = nullptr;
  }
};

TEST_F(DesktopColoursTest, HostTextIsPaintedInTheSchemesColours) {
  // The colour file the kernel writes for a new user: SGR red is colour
  // number 4, which the scheme maps to palette entry 12; blue (1) to 9.
  // Bold toggles the bright bit of the foreground (12 to 4). Bold and
  // reverse together have an entry of their own: 8 on 7, made 0 by bold,
  // then swapped.
  constexpr uint32_t kPalette[16] = {0x000000, 0x7F0000, 0x007F00, 0x7F7F00, 0x00007F, 0x7F007F,
                                     0x007F7F, 0xDDDADD, 0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00,
                                     0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  const CellColours terminal[3] = {{Rgb(kPalette[12]), Rgb(kPalette[0])},
                                   {Rgb(kPalette[4]), Rgb(kPalette[9])},
                                   {Rgb(kPalette[7]), Rgb(kPalette[0])}};
  ExpectHostTextColours(terminal);
  CloseFrame();

  // The same session with another palette in the scheme.
  std::string colours = TempHome::ReadFile(ColourFile());
  const size_t palette = colours.find("Palette0=");
  ASSERT_NE(palette, std::string::npos);
  colours.replace(palette, colours.find('\n', palette) - palette,
                  "Palette0=102030 7f0000 7f00 7f7f00 2060a0 7f007f 7f7f 40c0e0 7f7f7f 30f060 ff00 ffff00 8040f0 "
                  "ff00ff ffff ffffff");
  Home().WriteFile(".config/Corvane/Quillon4/quillon.clr", colours);
  const CellColours changed[3] = {{Rgb(0x8040F0), Rgb(0x102030)},
                                  {Rgb(0x2060A0), Rgb(0x30F060)},
                                  {Rgb(0x40C0E0), Rgb(0x102030)}};
  ExpectHostTextColours(changed);
}

// The session's kernel answers the desktop's own frame as the top-level
// window of its terminal window.
TEST_F(DesktopSessionTest, TheTopLevelWindowOfASessionIsTheMainFrame) {
  OpenFrame(WriteSession("idle.qlc", "[Session]\nCommunications=telnet.dll\nEmulation=termvt.dll\n"));
  const HWND frame = ql::gui::HostWindowHandle(frame_);
  ASSERT_NE(frame, nullptr);
  HWND top = nullptr;
  ASSERT_EQ(Control().Kernel.CustomMessage(Control().Session, kKernelMsgTopLevelWindow, 0,
                                           reinterpret_cast<uint64_t>(&top)),
            0);
  EXPECT_EQ(top, frame);
  EXPECT_NE(top, ql::gui::HostWindowHandle(&Control()));
}

// A telnet connection the host refuses shows one box: the reason, by the
// system's own number and text of the socket error, and nothing above it.
TEST_F(DesktopSessionTest, ARefusedConnectionShowsItsReasonInOneBox) {
  const ql::testing::ClosedPort refusing;
  ASSERT_NE(refusing.Port(), 0);
  const std::u16string file = WriteSession(
      "refused.qlc", "[Session]\nCommunications=telnet.dll\nEmulation=termvt.dll\nAutoConnect=1\n[Telnet]\n"
                     "Host=127.0.0.1\nPromptForHost=0\nPortNo=" +
                         std::to_string(refusing.Port()) + "\n");
  PersonAtTheBoxes person;
  OpenFrame(file);
  ASSERT_TRUE(RunUntil([&] { return person.Seen().size() == 1 && person.Answered(); })) << person.Texts();
  for (int pass = 0; pass < 20; ++pass) RunPending();
  ASSERT_EQ(person.Seen().size(), 1u) << person.Texts();
  EXPECT_EQ(person.Seen()[0].text, "Connection attempt failed: [" + std::to_string(ECONNREFUSED) + "] " +
                                       std::strerror(ECONNREFUSED))
      << person.Texts();
  EXPECT_EQ(ConnectState(), 0);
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

// The first connection to a host whose key is not yet known: the question
// as the person sees it, answered by a key. Yes stores the key and
// connects, and the next connection asks nothing; No refuses, with one box
// that says so and no other.
class DesktopHostKeyTest : public DesktopSshSessionTest {
 protected:
  std::u16string SessionWithPassword(const std::string& password, const std::string& settings = "") const {
    return WriteSession("hostkey.qlc", "[Session]\nCommunications=ssh.dll\nEmulation=termvt.dll\nAutoConnect=1\n"
                                       "[SSH]\n" + settings + "Host=127.0.0.1\nPort=" +
                                           std::to_string(server_->Port()) + "\nUsername=" + server_->UserName() +
                                           "\nPassword=" + password + "\nPromptForHost=0\n");
  }
  std::string KnownHosts() const { return TempHome::ReadFile(Home().Path("known_hosts2")); }
  std::string Question() const {
    return "The authenticity of host '127.0.0.1' can't be established.\r\n\r\nssh-ed25519 key fingerprint is SHA256:";
  }
};

TEST_F(DesktopHostKeyTest, YesStoresTheKeyAndConnectsAndTheNextConnectionAsksNothing) {
  // No host program answers the question: the GUI session's box asks it.
  PersonAtTheBoxes person({"Return"});
  const std::string screenshot = Home().Path("hostkey-question.png");
  person.ScreenshotFirstBoxTo(screenshot);
  OpenFrame(SessionWithPassword(server_->Password()));
  ASSERT_TRUE(RunUntil([&] { return ConnectState() == 1; })) << person.Texts();
  ASSERT_EQ(person.Seen().size(), 1u) << person.Texts();
  EXPECT_EQ(person.Seen()[0].title, "SSH Connection Warning");
  EXPECT_EQ(person.Seen()[0].text.rfind(Question(), 0), 0u) << person.Texts();
  EXPECT_NE(person.Seen()[0].text.find("Are you sure you want to continue connecting?"), std::string::npos);
  EXPECT_EQ(KnownHosts().rfind("127.0.0.1 ssh-ed25519 SHA256:", 0), 0u) << KnownHosts();
  EXPECT_FALSE(TempHome::ReadFile(screenshot).empty()) << "the box on the screen";
  // The shell behind the connection answers.
  ASSERT_TRUE(RunUntil([&] { return !ScreenRow(Control(), 0).empty() || !ScreenRow(Control(), 1).empty(); }));
  ASSERT_TRUE(FocusControl());
  ASSERT_TRUE(XDoTool::Type("echo SH''ELL"));
  ASSERT_TRUE(XDoTool::Key("Return"));
  ASSERT_TRUE(Shows(u"SHELL")) << ScreenText(Control());

  ASSERT_EQ(Control().Kernel.CommDisconnect(Control().Session), 0);
  ASSERT_TRUE(RunUntil([&] { return ConnectState() == 0; }));
  ASSERT_EQ(Control().Kernel.CommConnect(Control().Session), 0);
  ASSERT_TRUE(RunUntil([&] { return ConnectState() == 1; })) << person.Texts();
  ASSERT_TRUE(RunUntil([&] { return server_->Connections() == 2; }));
  for (int pass = 0; pass < 5; ++pass) RunPending();
  EXPECT_EQ(person.Seen().size(), 1u) << person.Texts();
}

TEST_F(DesktopHostKeyTest, NoRefusesTheKeyWithOneBoxThatSaysSo) {
  PersonAtTheBoxes person({"alt+n"});
  OpenFrame(SessionWithPassword(server_->Password()));
  ASSERT_TRUE(RunUntil([&] { return person.Seen().size() == 2 && person.Answered(); })) << person.Texts();
  for (int pass = 0; pass < 20; ++pass) RunPending();
  EXPECT_EQ(ConnectState(), 0);
  ASSERT_EQ(person.Seen().size(), 2u) << person.Texts();
  EXPECT_EQ(person.Seen()[0].text.rfind(Question(), 0), 0u) << person.Texts();
  EXPECT_EQ(person.Seen()[1].text, "SSH logon to 127.0.0.1 port " + std::to_string(server_->Port()) +
                                       " failed: host key refused.")
      << person.Texts();
  EXPECT_EQ(KnownHosts(), "");
}

// A logon that fails shows one box, which names the cause: no error code
// without a text above it, no second box after it.
TEST_F(DesktopHostKeyTest, AFailedLogonShowsOneBoxWithItsCause) {
  Home().WriteFile("known_hosts2", "");
  PersonAtTheBoxes person({"Return", "Return"});
  OpenFrame(SessionWithPassword(server_->Password(), "AuthKeyFile=absent_key\n"));
  ASSERT_TRUE(RunUntil([&] { return person.Seen().size() == 2 && person.Answered(); })) << person.Texts();
  ASSERT_TRUE(RunUntil([&] { return ConnectState() == 0; }));
  for (int pass = 0; pass < 20; ++pass) RunPending();
  ASSERT_EQ(person.Seen().size(), 2u) << "the question and one failure: " << person.Texts();
  EXPECT_EQ(person.Seen()[1].text.rfind("SSH logon to 127.0.0.1 port " + std::to_string(server_->Port()) +
                                            " failed: key file not found or not readable: ",
                                        0),
            0u)
      << person.Texts();
}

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
