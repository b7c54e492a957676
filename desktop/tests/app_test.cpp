// The application's start-up in the test process: the command line's error
// box before the frame, the global "layout.ini" copied into a new user
// configuration directory once, a corrupted layout reported in the
// interface language (English where its files lack the text), an
// exception while the frame is shown ending the start-up, the kernel's
// settings read once until the flag is cleared, and no script list made in
// the current directory when no kernel names its folders.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "desktop/app.h"
#include "desktoptesting.h"
#include "platformgui/endrequests.h"
#include "testing/gui/modaldialogs.h"
#include "testing/gui/wxtestapp.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::desktop::test {
namespace {

using ql::testing::ModalAnswers;
using ql::testing::RunPending;
using ql::testing::RunUntil;
using ql::testing::TempHome;

constexpr char kLocalSession[] = "[Session]\nEmulation=termvt.dll\nCommunications=\nAutoConnect=0\n";

// Fails while its frame is shown.
class ThrowingApp : public TApp {
 public:
  ThrowingApp(TCommandLine commandLine, bool standard) : TApp(std::move(commandLine)), standard_(standard) {}

 protected:
  void ShowMainFrame() override {
    if (standard_) throw std::runtime_error("no screen today");
    throw 7;
  }

 private:
  bool standard_;
};

class AppTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    testApp_ = wxTheApp;
    Home().WriteFile("quillon.ini", "[CommsList]\ntelnet=Telnet\n[EmulList]\ntermvt=DEC VT series\n[ConfigDirs]\n"
                                    "GlobalConfigDir=" + Home().Path("global/") + "\nUserConfigDir=" +
                                        Home().Path("user/") + "\n[Preferences]\nInterfaceLanguage=tst\n"
                                        "LanguageFilesDir=" + Home().Path("lang") + "\n");
    // The test language has one text of the start-up, not the others (its
    // files end a text at a comma).
    Home().WriteFile("lang/tst/desktop.lang",
                     "app_cpp_session_missing=\"Sitzungsdateien fehlen weder hier noch in %s:\"\n");
    session_ = Utf16ToUtf8(WriteSession("a.qlc", kLocalSession));
  }
  void TearDown() override {
    Finish();
    DesktopTest::TearDown();
  }
  TCommandLine CommandLine(std::vector<std::u16string> extra = {}) const {
    std::vector<std::u16string> arguments = {u"quillon4", u"-i", IniFile()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    arguments.push_back(Utf8ToUtf16(session_));
    TCommandLine line;
    line.Parse(arguments);
    return line;
  }
  // Runs the start-up of an application (which is wx's application until
  // Finish) with its message boxes answered.
  bool Start(std::unique_ptr<TApp> app) {
    Finish();
    app_ = std::move(app);
    boxes_ = std::make_unique<ModalAnswers>();
    return app_->OnInit();
  }
  // Closes what the application opened and gives wx back its test
  // application.
  void Finish() {
    boxes_.reset();
    if (!app_) return;
    for (wxWindow* window : wxTopLevelWindows) window->Destroy();
    RunUntil([] { return wxTopLevelWindows.empty(); });
    RunPending();
    ql::gui::HandleEndRequests([] {}, [] {});
    app_.reset();
    wxApp::SetInstance(testApp_);
    RunPending();
  }
  std::string UserLayout() const { return Home().Path("user/layout.ini"); }

  wxAppConsole* testApp_ = nullptr;
  std::unique_ptr<TApp> app_;
  std::unique_ptr<ModalAnswers> boxes_;
  std::string session_;
};

TEST_F(AppTest, AnUnknownFlagIsReportedAndTheFrameStillOpens) {
  ASSERT_TRUE(Start(std::make_unique<TApp>(CommandLine({u"-q"}))));
  ASSERT_EQ(boxes_->Boxes().size(), 1u) << ::testing::PrintToString(boxes_->Messages());
  EXPECT_NE(boxes_->Boxes()[0].message.find("unknown flag '-q'"), std::string::npos) << boxes_->Boxes()[0].message;
  EXPECT_EQ(boxes_->Boxes()[0].caption, "Quillon4");
  EXPECT_TRUE(boxes_->Boxes()[0].style & wxICON_ERROR);
  ASSERT_NE(app_->MainFrame(), nullptr);
  EXPECT_TRUE(app_->MainFrame()->IsShown());
  EXPECT_EQ(app_->MainFrame()->GetSessionCount(), 1u);
}

TEST_F(AppTest, TheGlobalLayoutIsCopiedForANewUserOnce) {
  Home().WriteFile("global/layout.ini", "[Persistent]\nSessionBar.Width=250\n");
  ASSERT_FALSE(std::filesystem::exists(Home().Path("user")));
  ASSERT_TRUE(Start(std::make_unique<TApp>(CommandLine())));
  EXPECT_TRUE(boxes_->Boxes().empty()) << ::testing::PrintToString(boxes_->Messages());
  EXPECT_EQ(TempHome::ReadFile(UserLayout()), "[Persistent]\nSessionBar.Width=250\n");
  struct stat info {};
  ASSERT_EQ(stat(UserLayout().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(app_->Layout().sessionBarWidth, 250);
  EXPECT_EQ(app_->Layout().path, Utf8ToUtf16(UserLayout()));

  // The global file changes; the user's copy stays the one in use.
  Home().WriteFile("global/layout.ini", "[Persistent]\nSessionBar.Width=300\n");
  ASSERT_TRUE(Start(std::make_unique<TApp>(CommandLine())));
  EXPECT_EQ(app_->Layout().sessionBarWidth, 250);
  EXPECT_EQ(TempHome::ReadFile(UserLayout()), "[Persistent]\nSessionBar.Width=250\n");
}

TEST_F(AppTest, TextsComeInTheInterfaceLanguageOrInEnglishWhereItLacksThem) {
  Home().WriteFile("user/layout.ini", "[Persistent]\nSessionBar.Width=250\n;broken\n");
  ASSERT_TRUE(Start(std::make_unique<TApp>(CommandLine({u"missing.qlc"}))));
  const std::vector<std::string> messages = boxes_->Messages();
  ASSERT_EQ(messages.size(), 2u) << ::testing::PrintToString(messages);
  EXPECT_EQ(messages[0], "Layout.ini file is corrupted - ignoring.\n\nUsing default layout properties.");
  EXPECT_EQ(messages[1].rfind("Sitzungsdateien fehlen weder hier noch in ", 0), 0u) << messages[1];
  EXPECT_NE(messages[1].find("missing.qlc"), std::string::npos);
  EXPECT_EQ(app_->Layout().sessionBarWidth, 180) << "the defaults apply";
}

TEST_F(AppTest, AnExceptionWhileTheFrameIsShownEndsTheStartUp) {
  EXPECT_FALSE(Start(std::make_unique<ThrowingApp>(CommandLine(), true)));
  ASSERT_EQ(boxes_->Boxes().size(), 1u);
  EXPECT_EQ(boxes_->Boxes()[0].message, "An error occurred during startup:\n\nno screen today\n\nCannot proceed.");
  EXPECT_FALSE(app_->MainFrame()->IsShown());

  EXPECT_FALSE(Start(std::make_unique<ThrowingApp>(CommandLine(), false)));
  ASSERT_EQ(boxes_->Boxes().size(), 1u);
  EXPECT_EQ(boxes_->Boxes()[0].message, "Sorry. An uncaught exception occurred during startup.");
}

TEST_F(AppTest, KernelSettingsAreReadOnceUntilTheFlagIsCleared) {
  ASSERT_TRUE(Start(std::make_unique<TApp>(CommandLine())));
  wxQuillonAppCtrl& control = *app_->MainFrame()->GetSessionPanel(0)->Control();
  const std::u16string read = app_->GetUserConfigDir();
  EXPECT_EQ(read, Utf8ToUtf16(Home().Path("user/"))) << "the first panel read them";
  app_->UserConfigDir = u"changed";
  app_->ReadKernelSettings(control);
  EXPECT_EQ(app_->GetUserConfigDir(), u"changed") << "not read again";
  app_->ClearSettingsRead();
  app_->ReadKernelSettings(control);
  EXPECT_EQ(app_->GetUserConfigDir(), read);
}

TEST_F(AppTest, WithoutAKernelNoScriptListIsMadeInTheCurrentDirectory) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::create_directories(Home().Path("cwd"));
  std::filesystem::current_path(Home().Path("cwd"));
  wxQuillonCtrl::SetDefaultKernelDir(Home().WidePath("nokernel"));
  const bool started = Start(std::make_unique<TApp>(CommandLine()));
  wxQuillonCtrl::SetDefaultKernelDir(BinDirectory());
  std::filesystem::current_path(before);
  ASSERT_TRUE(started);
  ASSERT_FALSE(boxes_->Boxes().empty()) << "the kernel's absence is reported";
  EXPECT_TRUE(app_->Scripts().Items().empty());
  EXPECT_TRUE(std::filesystem::is_empty(Home().Path("cwd"))) << "nothing is written where the program was started";
}

}  // namespace
}  // namespace ql::desktop::test
