// The session panel's configuration commands over a real frame, a session
// of the real kernel and the stand-in configuration module qln4cfg.so: a
// file chosen in the toolkit's file chooser is opened into or saved from
// the session, the kernel's file events rename the session, cancelled
// choosers call nothing, and the general dialogs refresh every session;
// the selected text copied to a file, with the path it proposes next.
#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <wx/filedlg.h>
#include <wx/timer.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "api/events.h"
#include "desktop/commandids.h"
#include "desktop/configmodule.h"
#include "desktop/globalcfg.h"
#include "desktop/mainframe.h"
#include "desktoptesting.h"
#include "fixtures/fakeconfigmodule.h"
#include "platform/loader.h"
#include "testing/gui/modaldialogs.h"
#include "testing/gui/wxtestapp.h"
#include "text/utf16.h"

namespace ql::desktop::test {
namespace {

using ql::testing::ModalAnswers;
using ql::testing::RunPending;
using ql::testing::RunUntil;

// The same text goes into each session file the tests write, so a session can be told from another
// by its file name only.
constexpr char kLocalSession[] = "[Session]\nEmulation=termvt.dll\nCommunications=\nAutoConnect=0\n";

// Fixture with one started session and the configuration module held loaded. Tests send menu
// commands to the panel, then read the chooser's texts from chooser_ and what the dialogs were
// given from state_.
class SessionConfigTest : public DesktopSessionTest {
 protected:
  // The module is loaded and its state reset before the frame opens, so what the tests read from
  // state_ dates from this session. A failed ASSERT here skips the test body, but TearDown still
  // runs.
  void SetUp() override {
    DesktopSessionTest::SetUp();
    module_ = LoadLibraryW(kConfigModuleName);
    ASSERT_NE(module_, nullptr) << ql::LastLoadErrorText();
    const auto state = reinterpret_cast<FakeConfigStateFunction>(GetProcAddress(module_, "FakeConfigModuleState"));
    ASSERT_NE(state, nullptr);
    state_ = state();
    state_->Reset();
    OpenFrame(WriteSession("local.qlc", kLocalSession));
    ASSERT_NE(Control().Session, 0u) << Utf16ToUtf8(Control().GetErrorMessages());
    ASSERT_TRUE(RunUntil([&] { return Control().SessionStarted; }));
  }
  // module_ is null when loading failed in SetUp. After the release state_ must not be used, as it
  // was obtained from the module.
  void TearDown() override {
    if (module_) FreeLibrary(module_);
    DesktopSessionTest::TearDown();
  }
  // Runs the command while the file chooser it opens is answered: with the
  // path chosen, or cancelled when the path is empty.
  void RunWithChooser(int command, const std::string& path, ModalAnswers& answers) {
    bool answered = false;
    bool pathSet = false;
    // The command blocks in the chooser's modal loop, so the answer has to come from a timer that
    // is already running when the command is sent.
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      wxFileDialog* chooser = answers.OpenChooser();
      // Ticks may come before the chooser is open or after it was answered; both do nothing, so a
      // chooser gets one answer only.
      if (!chooser || answered) return;
      if (path.empty()) {
        answered = true;
        Note(*chooser);
        chooser->EndModal(wxID_CANCEL);
        return;
      }
      // The toolkit's chooser takes a path in its own time; it is accepted
      // as the user's OK once it holds it.
      auto* widget = GTK_FILE_CHOOSER(chooser->GetHandle());
      // The path is set once; later ticks only check whether the chooser holds it. One tick may
      // set the path and find nothing held, and the next finds it and accepts.
      if (!pathSet) {
        pathSet = true;
        Note(*chooser);
        chooser->SetPath(wxString::FromUTF8(path));
      }
      // GTK returns a newly allocated string, or null while no file is selected. It is compared
      // before it is freed, and g_free accepts null.
      gchar* held = gtk_file_chooser_get_filename(widget);
      const bool holds = held && path == held;
      g_free(held);
      if (!holds) return;
      answered = true;
      gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_ACCEPT);
    });
    timer.Start(50);
    wxCommandEvent event(wxEVT_MENU, command);
    Panel().GetEventHandler()->ProcessEvent(event);
    timer.Stop();
    // Fails when the command returned without opening a chooser, so a test cannot pass on texts
    // left from an earlier call.
    EXPECT_TRUE(answered) << command;
  }
  // Copies the texts while the chooser is still open; the tests look at them after the command has
  // returned.
  void Note(wxFileDialog& chooser) {
    chooser_ = {chooser.GetMessage().utf8_string(), chooser.GetWildcard().utf8_string(), chooser.GetWindowStyle()};
  }
  std::u16string Name() const { return Panel().States().configurationName; }

  struct Chooser {
    std::string message;
    std::string wildcard;
    long style = 0;
  } chooser_;
  HMODULE module_ = nullptr;
  FakeConfigState* state_ = nullptr;
};

TEST_F(SessionConfigTest, AChosenFileIsOpenedAndSavedAndNamesTheSession) {
  ModalAnswers answers;
  // The name differs from local.qlc, so seeing it in the panel shows that the chosen file was
  // taken.
  const std::u16string other = WriteSession("elsewhere/host1.qlc", kLocalSession);
  RunWithChooser(kCmdFileOpen, Utf16ToUtf8(other), answers);
  EXPECT_EQ(chooser_.message, "Open a configuration file");
  EXPECT_EQ(chooser_.wildcard, "Quillon config files (*.qlc)|*.qlc|All files (*.*)|*.*");
  ASSERT_TRUE(RunUntil([&] { return Name() == u"host1.qlc"; })) << Utf16ToUtf8(Name());

  const std::string saved = Home().Path("saved/new.qlc");
  // The chooser is given a path whose folder already exists; only the file itself is new.
  std::filesystem::create_directories(Home().Path("saved"));
  RunWithChooser(kCmdFileSaveAs, saved, answers);
  EXPECT_EQ(chooser_.message, "Save configuration as... ");
  ASSERT_TRUE(RunUntil([&] { return Name() == u"new.qlc"; })) << Utf16ToUtf8(Name());
  EXPECT_TRUE(std::filesystem::exists(saved));
  EXPECT_TRUE(answers.Boxes().empty()) << answers.Messages().front();
}

TEST_F(SessionConfigTest, CancelledChoosersCallNothing) {
  ModalAnswers answers;
  const std::u16string before = Name();
  for (const int command : {kCmdFileOpen, kCmdFileSaveAs}) RunWithChooser(command, "", answers);
  // Handles events still queued, so that a rename arriving late would be caught by the checks
  // below.
  RunPending();
  EXPECT_EQ(Name(), before);
  EXPECT_TRUE(answers.Boxes().empty());
  EXPECT_FALSE(std::filesystem::exists(Home().Path("new.qlc")));
}

TEST_F(SessionConfigTest, TheKernelsFileEventsNameTheSessionByTheFilesName) {
  // Both separators count and a name without one stays whole: c:\dir\x.cfg gives x.cfg, bare gives
  // bare. The files need not exist, as the event is handed straight to the control.
  for (const auto& [path, name] : {std::pair{u"/some/dir/host1.qlc", u"host1.qlc"}, std::pair{u"bare", u"bare"},
                                   std::pair{u"c:\\dir\\x.cfg", u"x.cfg"}}) {
    TStringEvent event(wxEVT_KERNEL_CFGFILEOPENED, kTerminalControlId);
    event.Text = path;
    Control().GetEventHandler()->ProcessEvent(event);
    EXPECT_EQ(Name(), name);
  }
}

TEST_F(SessionConfigTest, TheGeneralDialogsRefreshEverySessionsCaption) {
  frame_->OpenSession(WriteSession("second.qlc", kLocalSession), false);
  ASSERT_EQ(frame_->GetSessionCount(), 2u);
  TSessionPanel* second = frame_->GetSessionPanel(1);
  ASSERT_TRUE(RunUntil([&] { return second->Control()->SessionStarted; }));
  // A marker in both panels: the command goes to one panel only, yet neither may still hold the
  // marker afterwards.
  for (TSessionPanel* panel : frame_->GetSessionPanels()) panel->States().shortDescription = u"stale";
  ModalAnswers answers;
  state_->rounds = {{0, 0, u""}};
  wxCommandEvent event(wxEVT_MENU, kCmdConfigGeneral);
  Panel().GetEventHandler()->ProcessEvent(event);
  EXPECT_EQ(state_->inputs.size(), 1u) << "the dialogs ran once";
  for (TSessionPanel* panel : frame_->GetSessionPanels())
    EXPECT_NE(panel->States().shortDescription, u"stale") << Utf16ToUtf8(panel->States().configurationName);
}

// Print setup and the module pages: each command runs the dialogs once on
// the kernel's description of its own page.
TEST_F(SessionConfigTest, EachPageCommandRunsTheDialogsOnItsPage) {
  struct Case {
    int command;
    int32_t page;
  };
  const Case cases[] = {{kCmdFilePrintSetup, 102}, {kCmdConfigComms, 1},     {kCmdConfigEmulation, 2},
                        {kCmdConfigFileTransfer, 3}, {kCmdConfigColours, 101}, {kCmdConfigKeyboard, 100},
                        {kCmdConfigHotspots, 103},   {kCmdConfigMouse, 104}};
  ModalAnswers answers;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    std::u16string page;
    ASSERT_EQ(Control().GetConfigXml(c.page, page), 0);
    // Constructing from c_str() ends at the first null character, so a buffer holding "ab", a null
    // and leftovers becomes "ab". Without this the comparison with the recorded input would
    // include the leftovers.
    page = std::u16string(page.c_str());  // the text, without the buffer's rest
    // Inputs add up over the loop; emptied for each case, a size of 1 means this command ran the
    // dialogs once.
    state_->inputs.clear();
    wxCommandEvent event(wxEVT_MENU, c.command);
    Panel().GetEventHandler()->ProcessEvent(event);
    ASSERT_EQ(state_->inputs.size(), 1u);
    EXPECT_EQ(state_->inputs[0], page);
  }
  EXPECT_TRUE(answers.Boxes().empty()) << answers.Messages().front();
}

TEST_F(SessionConfigTest, CopyToFileProposesScreenTxtThenTheLastPathThatWorked) {
  ModalAnswers answers;
  TGlobalCfg& layout = frame_->GlobalCfg();
  // With no remembered path the command has to work out its first proposal, which stays in
  // copyToFilePath even though the chooser is cancelled.
  layout.copyToFilePath.clear();
  RunWithChooser(kCmdEditCopyToFile, "", answers);
  EXPECT_EQ(chooser_.message, "Copy selected text to a file");
  EXPECT_EQ(chooser_.wildcard, "Text files (*.txt)|*.txt|All files (*.*)|*.*");
  const char* documents = std::getenv("XDG_DOCUMENTS_DIR");
  // The documents folder counts only as an absolute path: /data/docs gives /data/docs/screen.txt,
  // while a relative Documents falls back to HOME. HOME must be set then, since a std::string
  // cannot be built from null.
  const std::string folder = documents && documents[0] == '/' ? documents : std::getenv("HOME");
  EXPECT_EQ(Utf16ToUtf8(layout.copyToFilePath), folder + "/screen.txt") << "the first proposal";

  // Makes a selection for the copy that is carried out; the cancelled run above needed none to
  // open its chooser.
  ASSERT_EQ(Control().Kernel.DispSelect(Control().Session, 1), 0);
  const std::string written = Home().Path("copied.txt");
  RunWithChooser(kCmdEditCopyToFile, written, answers);
  ASSERT_TRUE(RunUntil([&] { return std::filesystem::exists(written); }));
  EXPECT_EQ(Utf16ToUtf8(layout.copyToFilePath), written) << "remembered after a success";
  EXPECT_TRUE(answers.Boxes().empty()) << answers.Messages().front();

}

}  // namespace
}  // namespace ql::desktop::test
