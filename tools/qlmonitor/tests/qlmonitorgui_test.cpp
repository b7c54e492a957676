// The monitor's windows on a private X server, driven by their own
// commands: a trace client's line in the list box, Preferences OK writing
// the settings a trace log then reads, the capture command writing its
// file, pause, clear and About; and the program itself.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <functional>
#include <string>

#include "framework/monitorclient.h"
#include "monitortesting.h"
#include "qlmonitorgui/aboutdlg.h"
#include "qlmonitorgui/monitorwx.h"
#include "qlmonitorgui/optionsdlg.h"
#include "qlmonitorgui/qlmonitordlg.h"
#include "testing/childprocess.h"
#include "testing/gui/guitest.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::monitor::test {
namespace {

using ql::testing::ChildProcess;
using ql::testing::RunUntil;
using ql::testing::TempHome;

// Edits the Preferences dialog's controls, then ends it with `answer`.
class ExpectPreferences : public wxExpectModalBase<COptionsDlg, ExpectPreferences> {
 public:
  explicit ExpectPreferences(std::function<void(COptionsDlg&)> edit, int answer = wxID_OK)
      : edit_(std::move(edit)), answer_(answer) {}

 protected:
  int OnInvoked(COptionsDlg* dialog) const override {
    edit_(*dialog);
    return answer_;
  }

 private:
  std::function<void(COptionsDlg&)> edit_;
  int answer_;
};

// Reads the About dialog's text, then ends it.
class ExpectAbout : public wxExpectModalBase<CAboutDlg, ExpectAbout> {
 public:
  explicit ExpectAbout(wxString& text) : text_(&text) {}

 protected:
  int OnInvoked(CAboutDlg* dialog) const override {
    for (wxWindow* child : dialog->GetChildren())
      if (auto* label = dynamic_cast<wxStaticText*>(child)) *text_ += label->GetLabel();
    *text_ += "|" + dialog->GetTitle();
    return wxID_OK;
  }

 private:
  wxString* text_;
};

void SetText(COptionsDlg& dialog, int id, const wxString& text) {
  dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id))->SetValue(text);
}

void SetCheck(COptionsDlg& dialog, int id, bool on) { dynamic_cast<wxCheckBox*>(dialog.FindWindow(id))->SetValue(on); }

class MonitorGuiTest : public ql::testing::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    Home().WriteFile(".config/Corvane/monitor/monitor.ini", "[DebugLog]\r\nDbgTransport=1\r\nDbgPort=0\r\n");
    dialog_ = new CqlmonitorDlg;
    dialog_->Show();
  }
  void TearDown() override {
    KeepScreenOfFailure();
    if (dialog_) dialog_->Close(true);
    ql::testing::RunPending();
    GuiTest::TearDown();
  }

  void Command(wxEventType type, int id) {
    wxCommandEvent event(type, id);
    dialog_->GetEventHandler()->ProcessEvent(event);
  }
  // The list box's lines, once the lines gathered for it are in.
  std::vector<std::string> Shown() const {
    EXPECT_TRUE(RunUntil([&] { return !dialog_->Lines().Pending(); }));
    std::vector<std::string> lines;
    for (const wxString& line : dialog_->List().GetStrings()) lines.push_back(line.utf8_string());
    return lines;
  }
  bool Shows(const std::string& text) const {
    for (const std::string& line : Shown())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  // Runs the trace client peer to its end while wx (and the receiver) runs.
  std::string RunPeer(const std::vector<std::string>& arguments) {
    const std::unique_ptr<ChildProcess> peer = StartPeer(arguments);
    std::optional<int> status;
    EXPECT_TRUE(RunUntil([&] { return (status = peer->WaitForExit(0)).has_value(); })) << peer->Unread();
    return peer->Unread();
  }
  std::string Port() { return std::to_string(dialog_->Core().Receiver().ListeningPort()); }
  std::string IniText() const { return TempHome::ReadFile(Home().Path(".config/Corvane/monitor/monitor.ini")); }

  CqlmonitorDlg* dialog_ = nullptr;
};

// A flood of lines is not drawn line by line: the lines of a burst reach
// the list box together, once a frame.
TEST_F(MonitorGuiTest, AFloodOfLinesReachesTheListOnceAFrame) {
  const size_t before = Shown().size();
  wxListBox& list = dialog_->List();
  for (int i = 0; i < 500; ++i) dialog_->Core().Lines().AddLine(u"line " + ql::ToString(i));
  EXPECT_EQ(list.GetCount(), before) << "nothing drawn yet";
  EXPECT_TRUE(dialog_->Lines().Pending());
  const std::vector<std::string> shown = Shown();
  ASSERT_EQ(shown.size(), before + 500);
  EXPECT_EQ(shown.back(), "line 499");
}

TEST_F(MonitorGuiTest, ATraceClientsLineAppearsInTheList) {
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Server listening", "** TCP/IP Server listening"}));
  EXPECT_EQ(RunPeer({"client", "window", "0", "trace:3007:1:global:api:by window"}), "connected\nsent\n");
  EXPECT_TRUE(RunUntil([&] { return Shows("     3.007 1 api      global       | by window"); }));
  RunPeer({"client", "tcp", Port(), "trace:4000:2:7:comms:by tcp"});
  EXPECT_TRUE(RunUntil([&] { return Shows(" 1234abcd 0 1 2 comms    7            | by tcp"); }))
      << ::testing::PrintToString(Shown());
}

TEST_F(MonitorGuiTest, PreferencesOkWritesTheSettingsThatATraceLogReads) {
  // The verbosity rule, and Cancel.
  const std::pair<const char*, const char*> verbosities[] = {{"10", "DbgVerbose=2"}, {"-1", "DbgVerbose=2"},
                                                             {"abc", "DbgVerbose=0"}, {"9", "DbgVerbose=9"}};
  for (const auto& [typed, written] : verbosities) {
    wxTEST_DIALOG(Command(wxEVT_MENU, CqlmonitorDlg::kPreferencesId),
                  ExpectPreferences([&](COptionsDlg& d) { SetText(d, COptionsDlg::kVerbosityId, typed); }));
    EXPECT_NE(IniText().find(written), std::string::npos) << typed << "\n" << IniText();
  }
  wxTEST_DIALOG(Command(wxEVT_MENU, CqlmonitorDlg::kPreferencesId),
                ExpectPreferences([](COptionsDlg& d) { SetText(d, COptionsDlg::kVerbosityId, "4"); }, wxID_CANCEL));
  EXPECT_EQ(dialog_->Core().Preferences().verbosity, 9);

  // Monitor logging on, over TCP to this monitor's port; comms traced at
  // level 3, APIs not at all.
  const std::string port = Port();
  wxTEST_DIALOG(Command(wxEVT_MENU, CqlmonitorDlg::kPreferencesId), ExpectPreferences([&](COptionsDlg& d) {
                  SetCheck(d, COptionsDlg::kToMonitorId, true);
                  SetText(d, COptionsDlg::kVerbosityId, "3");
                  SetText(d, COptionsDlg::kPortId, port);
                  SetCheck(d, 1027, true);   // Comms
                  SetCheck(d, 1013, false);  // APIs
                }));
  EXPECT_EQ(Shown().back(), "** TCP/IP Server restarted");
  for (const char* entry : {"DbgToMonitor=1", "DbgVerbose=3", "DbgTransport=1", "GrpComms=1", "GrpAPI=0"})
    EXPECT_NE(IniText().find(entry), std::string::npos) << entry << "\n" << IniText();
  EXPECT_NE(IniText().find("DbgPort=" + port), std::string::npos) << IniText();

  EXPECT_EQ(RunPeer({"log", "12", "3", "comms line"}), "connected\nsent\n");
  RunPeer({"log", "4", "1", "api line"});
  RunPeer({"log", "12", "4", "too detailed"});
  EXPECT_TRUE(RunUntil([&] { return Shows(" 3 comms    peer         | comms line"); }))
      << ::testing::PrintToString(Shown());
  EXPECT_TRUE(RunUntil([&] {
    int ended = 0;
    for (const std::string& line : Shown()) ended += line.find("Client Disconnected") != std::string::npos;
    return ended == 3;
  }));
  EXPECT_FALSE(Shows("api line"));
  EXPECT_FALSE(Shows("too detailed"));
}

TEST_F(MonitorGuiTest, TheCaptureCommandWritesItsFile) {
  const std::string path = Home().Path("captured");
  wxTEST_DIALOG(Command(wxEVT_BUTTON, CqlmonitorDlg::kCaptureId),
                wxExpectModal<wxFileDialog>(wxString::FromUTF8(path)));
  EXPECT_TRUE(dialog_->Core().Lines().Capturing());
  EXPECT_EQ(dynamic_cast<wxButton*>(dialog_->FindWindow(CqlmonitorDlg::kCaptureId))->GetLabel(), "Stop capture");
  RunPeer({"client", "window", "0", "trace:1:2:global:api:into the file  ", "send:1:text\\r\\n"});
  ASSERT_TRUE(RunUntil([&] { return Shows("| text"); }));
  Command(wxEVT_BUTTON, CqlmonitorDlg::kCaptureId);
  EXPECT_FALSE(dialog_->Core().Lines().Capturing());
  EXPECT_EQ(dynamic_cast<wxButton*>(dialog_->FindWindow(CqlmonitorDlg::kCaptureId))->GetLabel(), "Start capture");
  const std::string captured = TempHome::ReadFile(path + ".txt");
  EXPECT_NE(captured.find("     0.001 ~p="), std::string::npos) << captured;
  EXPECT_NE(captured.find(" ~v=2 ~g=api ~s=global | into the file\ntext\r\n\n"), std::string::npos) << captured;

  // A dialog cancelled starts nothing.
  wxTEST_DIALOG(Command(wxEVT_BUTTON, CqlmonitorDlg::kCaptureId),
                wxExpectModal<wxFileDialog>(wxString::FromUTF8(path), wxID_CANCEL));
  EXPECT_FALSE(dialog_->Core().Lines().Capturing());
}

TEST_F(MonitorGuiTest, ThePathTypedIntoTheFileDialogIsWhereTheCaptureGoes) {
  using ql::testing::XDoTool;
  const std::string path = Home().Path("typed/capture.txt");
  Home().WriteFile("typed/placeholder", "");
  // The typing runs from inside the dialog's modal loop, which the
  // command opens and the Return ends.
  wxTimer timer;
  bool typed = false;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    timer.Stop();
    std::string found;
    typed = XDoTool::Output({"search", "--sync", "--onlyvisible", "--name", "Select log file"}, found) &&
            XDoTool::Focus(std::stoul(found)) && XDoTool::Key("ctrl+a") && XDoTool::Type(path) &&
            XDoTool::Key("Return");
  });
  timer.StartOnce(100);
  Command(wxEVT_BUTTON, CqlmonitorDlg::kCaptureId);
  ASSERT_TRUE(typed);
  ASSERT_TRUE(RunUntil([&] { return dialog_->Core().Lines().Capturing(); }));
  RunPeer({"client", "window", "0", "send:1:typed"});
  EXPECT_EQ(TempHome::ReadFile(path), "typed\n");
}

TEST_F(MonitorGuiTest, PauseResumeAndClear) {
  Command(wxEVT_BUTTON, CqlmonitorDlg::kPauseId);
  EXPECT_EQ(dynamic_cast<wxButton*>(dialog_->FindWindow(CqlmonitorDlg::kPauseId))->GetLabel(), "Resume display");
  RunPeer({"client", "window", "0", "send:1:while paused"});
  EXPECT_EQ(Shown().size(), 2u);
  Command(wxEVT_BUTTON, CqlmonitorDlg::kPauseId);
  EXPECT_EQ(dynamic_cast<wxButton*>(dialog_->FindWindow(CqlmonitorDlg::kPauseId))->GetLabel(), "Pause display");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"** TCP/IP Server listening", " | while paused"}));
  Command(wxEVT_BUTTON, CqlmonitorDlg::kClearId);
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(dialog_->Core().Lines().Store().empty());
}

TEST_F(MonitorGuiTest, AboutShowsNameAndVersion) {
  wxString text;
  wxTEST_DIALOG(Command(wxEVT_MENU, CqlmonitorDlg::kAboutId), ExpectAbout(text));
  EXPECT_EQ(text, "Quillon debug monitor, Version 0.5|About qlmonitor");
}

TEST_F(MonitorGuiTest, TheListStretchesWithTheWindowAndTheButtonsKeepToItsBottom) {
  const wxWindow* capture = dialog_->FindWindow(CqlmonitorDlg::kCaptureId);
  const wxSize list = dialog_->List().GetSize();
  const int gap = dialog_->GetClientSize().y - capture->GetPosition().y;
  dialog_->SetClientSize(dialog_->GetClientSize() + wxSize(200, 150));
  dialog_->Layout();
  ASSERT_TRUE(RunUntil([&] { return dialog_->List().GetSize().x > list.x; }));
  EXPECT_EQ(dialog_->List().GetSize(), list + wxSize(200, 150));
  EXPECT_EQ(dialog_->GetClientSize().y - capture->GetPosition().y, gap);
}

class MonitorProgramTest : public ql::testing::GuiTest {};

std::string Program() { return std::string(std::getenv("QL_BIN_DIR")) + "/qlmonitor"; }

TEST_F(MonitorProgramTest, StartsAndTakesATraceClientsLines) {
  Home().WriteFile(".config/Corvane/monitor/monitor.ini", "[DebugLog]\r\nDbgTransport=1\r\nDbgPort=0\r\n");
  ChildProcess program(Program(), {}, true);
  ASSERT_TRUE(program.Started());
  unsigned long window = 0;
  ASSERT_TRUE(ql::testing::XDoTool::SearchSync("Quillon Debug Monitor", window)) << program.Unread();
  // The trace client finds the program's receiving window and is served.
  TMonitorClient client(TMonitorClient::kTransportWindow, u"127.0.0.1", 0);
  ASSERT_TRUE(RunUntil([&] { return client.Connect(); }));
  client.SendTrace(1, 1, "global", "api", "to the program");
  EXPECT_TRUE(client.IsConnected()) << "the window answered";
  EXPECT_FALSE(program.WaitForExit(0).has_value()) << program.Unread();
}

TEST_F(MonitorProgramTest, WithoutADisplayItAdvisesAndEnds) {
  const std::string display = std::getenv("DISPLAY");
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  ChildProcess program(Program(), {}, true);
  setenv("DISPLAY", display.c_str(), 1);
  const std::optional<std::string> line = program.ReadLine();
  ASSERT_TRUE(line.has_value());
  EXPECT_NE(line->find("xvfb-run"), std::string::npos) << *line;
  const std::optional<int> status = program.WaitForExit(60000);
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(WEXITSTATUS(*status), 1);
}

}  // namespace
}  // namespace ql::monitor::test
