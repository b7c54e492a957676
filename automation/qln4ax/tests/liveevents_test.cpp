// The control's events, waits, capture, clipboard and configuration
// dialogs as a host program uses them against a real host: the control of
// the build (beside the real qln4gui.so and qln4cfg.so) in a wx frame under
// openbox, a sink connected through its connection point, its session a
// termvt terminal over telnet to inetutils telnetd on 127.0.0.1, whose
// login script prompts for a name and then runs a shell. A screenshot of
// the comms dialog is kept with the test's artefacts.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <wx/app.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <chrono>
#include <optional>
#include <string>

#include "controltesting.h"
#include "scripthost.h"
#include "testing/gui/capture.h"
#include "testing/gui/clipboardcontents.h"
#include "testing/gui/dialogdriving.h"
#include "testing/gui/dialogsteps.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "testing/telnetdpeer.h"
#include "text/utf16.h"

namespace ql::qln4ax::test {
namespace {

using ql::testing::RunUntil;
using ql::testing::XDoTool;

// An unset QL_BIN_DIR gives an empty string, since a std::string must not be built from a null
// pointer.
std::string BinDirectory() {
  const char* directory = std::getenv("QL_BIN_DIR");
  return directory ? directory : "";
}

// The script reads the name and drops it, so whatever is typed at "login: " is accepted. It then
// replaces itself with an interactive shell whose prompt is set to "$ ", which gives the tests a
// known text to wait for whatever the machine's own shell settings are. The doubled backslashes
// leave the escapes for the script's printf to turn into CR and LF.
constexpr char kLoginScript[] =
    "#!/bin/sh\n"
    "printf 'Quillon test host\\r\\nlogin: '\n"
    "IFS= read -r name\n"
    "PS1='$ ' exec /bin/sh -i\n";

// Fixture for a control with a session configured for telnet but not yet connected. SetUp makes
// the control, Start puts it in the window and runs the session, and LogIn connects and reaches
// the shell, so a test calls them in that order.
class LiveEventsTest : public ControlHostTest {
 protected:
  // Set in the constructor so that the flag already holds when ControlHostTest::SetUp runs.
  LiveEventsTest() { withWindowManager_ = true; }

  void SetUp() override {
    ControlHostTest::SetUp();
    // The daemon comes first because its port is written into default.qlc below. The files in turn
    // are written before the control is created, since the control is given the path of
    // quillon.ini.
    telnetd_ = ql::testing::StartTelnetd(Home(), kLoginScript);
    ASSERT_TRUE(telnetd_->Started());
    Home().WriteFile("quillon.ini", "[EmulList]\ntermvt=DEC VT series\n[CommsList]\ntelnet=Telnet\n");
    // The session's configuration and its character maps, as the kernel
    // makes them for a new user.
    Home().WriteFile(".config/Corvane/Quillon4/default.qlc",
                     "[Session]\nEmulation=termvt.dll\nCommunications=telnet.dll\nAutoConnect=0\n"
                     "[Telnet]\nHost=127.0.0.1\nPromptForHost=0\nPortNo=" +
                         std::to_string(telnetd_->Port()) + "\n");
    Home().WriteFile(".config/Corvane/Quillon4/default.cmp", "[Version]\nMajor=2\n");
    library_.emplace(BinDirectory());
    ASSERT_TRUE(library_->Loaded());
    control_ = ControlNamingIniFile(*library_, Home().WidePath("quillon.ini"), sink_, &events_);
    ASSERT_TRUE(control_);
    script_.emplace(control_.get());
  }
  // The control is released while the library is still loaded, because its Release runs code from
  // that library. Unloading first would leave the last release jumping into unmapped memory.
  void TearDown() override {
    control_.Reset();
    sink_.Reset();
    library_.reset();
    ControlHostTest::TearDown();
  }
  // The window made and the session run, not yet connected.
  void Start() {
    // A failed ASSERT here returns from Start alone, not from the test, which is why callers wrap
    // it in ASSERT_NO_FATAL_FAILURE. The same holds for LogIn.
    const wxSize client = HostWindow()->GetClientSize();
    ASSERT_NE(Embed(control_, {0, 0, client.x, client.y}), nullptr);
    ASSERT_EQ(Show(script_->Call(u"Run", {}).result), "i4 0");
  }
  // Calls a member by name and gives back its long result. Any other result type becomes -1, so a
  // call that returns nothing cannot be mistaken for one that returned 0.
  int32_t Call(std::u16string_view member, std::vector<Argument> arguments) {
    const Outcome outcome = script_->Call(member, std::move(arguments));
    EXPECT_EQ(outcome.answer, S_OK);
    return outcome.result.Variant().vt == VT_I4 ? outcome.result.Variant().lVal : -1;
  }
  // The screen's first rows, as DispReadText reads them, without their
  // trailing blanks.
  std::string Screen() {
    std::string shown;
    // Twelve rows of 80 columns are read, so text further down the screen is not found by
    // ScreenShows.
    for (int row = 0; row < 12; ++row) {
      Value text;
      script_->Call(u"DispReadText", {row, 0, &text, 80});
      if (text.Variant().vt != VT_BSTR) continue;
      std::string line = Utf16ToUtf8(std::u16string(text.Variant().bstrVal, SysStringLen(text.Variant().bstrVal)));
      // For a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
      // erased and just its line end remains. The trimming also turns the shell's prompt "$ " into
      // "$", which is why LogIn looks for "\n$\n".
      line.erase(line.find_last_not_of(' ') + 1);
      shown += line + "\n";
    }
    return shown;
  }
  // The screen is read again at each try, so the text may arrive at any moment before RunUntil
  // gives up.
  bool ScreenShows(const std::string& part) {
    return RunUntil([&] { return Screen().find(part) != std::string::npos; });
  }
  // Connected and logged in: the shell's prompt on the screen.
  void LogIn() {
    ASSERT_EQ(Call(u"CommConnect", {}), 0);
    ASSERT_TRUE(ScreenShows("login:")) << Screen();
    // The "\r" stands for the Enter key. The name itself does not matter to the login script.
    ASSERT_EQ(Call(u"KbdText", {u"guest\r"}), 0);
    ASSERT_TRUE(ScreenShows("\n$\n")) << Screen();
  }

  std::unique_ptr<ql::testing::InetdSpawner> telnetd_;
  std::optional<ControlLibrary> library_;
  Held<IUnknown> sink_;
  // Filled by ControlNamingIniFile together with sink_. Tests use it to read the recorded events
  // and to install a handler that answers them.
  ControlEvents* events_ = nullptr;
  Held<IQuillon4> control_;
  std::optional<ScriptHost> script_;
};

TEST_F(LiveEventsTest, WatchStringsAreFoundOrTimeOutAndTypedTextReachesTheShell) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // The streamed text is evaluated just when the check fails, and then the list has a first
  // element, so the index is valid.
  EXPECT_TRUE(boxes_.Seen().empty()) << boxes_.Seen()[0].text;
  Value prompt(0);
  // The watch is set before connecting, so the prompt cannot arrive before anything is looking for
  // it.
  ASSERT_EQ(Call(u"AddWatchString", {u"login:", 5000, &prompt}), 0);
  ASSERT_EQ(Call(u"CommConnect", {}), 0);
  Value handle(0);
  EXPECT_EQ(Call(u"WaitForWatchString", {&handle}), 0);
  EXPECT_EQ(Show(handle), Show(prompt)) << "the prompt's own watch";
  EXPECT_NE(Show(handle), "i4 0");
  EXPECT_EQ(events_->SeenOf(QL_DISPID_WATCHSTRINGEVENT),
            (std::vector<std::string>{"eb bstr \"login:\" i4 1 " + Show(prompt)}));

  // A text the host never sends: the watch's own timeout ends the wait.
  Value never(0);
  ASSERT_EQ(Call(u"AddWatchString", {u"no such text", 800, &never}), 0);
  // A value other than 0 is put in first, so the check for "i4 0" shows that the timed-out wait
  // wrote the handle itself. The wait's own result is the watch's timeout, 800.
  handle = Value(5);
  EXPECT_EQ(Call(u"WaitForWatchString", {&handle}), 800);
  EXPECT_EQ(Show(handle), "i4 0");

  ASSERT_EQ(Call(u"KbdText", {u"guest\r"}), 0);
  ASSERT_TRUE(ScreenShows("\n$\n")) << Screen();
  // Starting from -1 makes an unwritten result fail: -1 has bits set outside 0x38, the mask of the
  // three lock bits 8, 16 and 32.
  Value locks(-1);
  EXPECT_EQ(Call(u"KbdGetShiftStates", {&locks}), 0);
  EXPECT_EQ(locks.Variant().lVal & ~0x38, 0) << "only the three lock states";
  Value hi(0);
  // The echo of the typed "echo hi" already contains "hi" and may satisfy this watch. The later
  // search for "\nhi\n" is what proves the shell ran the command, as it needs "hi" alone on a row.
  ASSERT_EQ(Call(u"AddWatchString", {u"hi", 10000, &hi}), 0);
  ASSERT_EQ(Call(u"KbdText", {u"echo hi\r"}), 0);
  EXPECT_EQ(Call(u"WaitForWatchString", {&handle}), 0);
  EXPECT_EQ(Show(handle), Show(hi));
  EXPECT_TRUE(ScreenShows("\nhi\n")) << Screen();
  EXPECT_TRUE(boxes_.Seen().empty()) << boxes_.Seen()[0].text;
}

TEST_F(LiveEventsTest, AFilterSinkUpperCasesTheHostsDataOnTheScreen) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(LogIn());
  // The handler changes the bytes in place inside the array passed by reference, then sets the
  // fourth argument to tell the control that the data was altered. It is installed before the
  // event is enabled, so no filter event goes unanswered.
  events_->handler = [](DISPID member, DISPPARAMS& arguments) {
    if (member != QL_DISPID_FILTERCOMMSINPUT) return;
    SAFEARRAY* data = *ArgumentAt(arguments, 0).pparray;
    auto* bytes = static_cast<uint8_t*>(data->pvData);
    for (ULONG index = 0; index < data->rgsabound[0].cElements; ++index)
      bytes[index] = static_cast<uint8_t>(std::toupper(bytes[index]));
    *ArgumentAt(arguments, 3).pboolVal = VARIANT_TRUE;
  };
  ASSERT_EQ(script_->Put(u"EnableFilterCommsInput", Value::Boolean(true)), S_OK);
  ASSERT_EQ(Call(u"KbdText", {u"echo upper\r"}), 0);
  // Both the echoed command and its output come from the host, so both appear in capitals. The
  // shell still understood the command, so what was typed went out unchanged.
  EXPECT_TRUE(ScreenShows("ECHO UPPER\nUPPER\n")) << Screen();
  EXPECT_FALSE(events_->SeenOf(QL_DISPID_FILTERCOMMSINPUT).empty());

  // The handler stays installed, so lower case on the screen now shows that the property alone
  // switches the filter off.
  ASSERT_EQ(script_->Put(u"EnableFilterCommsInput", Value::Boolean(false)), S_OK);
  ASSERT_EQ(Call(u"KbdText", {u"echo lower\r"}), 0);
  EXPECT_TRUE(ScreenShows("echo lower\nlower\n")) << Screen();
}

TEST_F(LiveEventsTest, ACaptureFileIsTheUsersAloneAndHoldsWhatTheHostSent) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(LogIn());
  ASSERT_EQ(script_->Put(u"EnableOnCapture", Value::Boolean(true)), S_OK);
  const std::string file = Home().Path("capture.txt");
  ASSERT_EQ(Call(u"CaptureStart", {0x20, Value(Utf8ToUtf16(file))}), 0);
  Value flags(0);
  Value name(u"");
  Value active = Value::Boolean(false);
  ASSERT_EQ(Call(u"CaptureGetInfo", {&flags, &name, &active}), 0);
  // 32 is the 0x20 given to CaptureStart, read back in decimal.
  EXPECT_EQ(Show(flags), "i4 32");
  EXPECT_EQ(Show(name), "bstr \"" + file + "\"");
  EXPECT_EQ(Show(active), "bool 1");
  ASSERT_EQ(Call(u"KbdText", {u"echo captured\r"}), 0);
  ASSERT_TRUE(ScreenShows("\ncaptured\n")) << Screen();
  ASSERT_EQ(Call(u"CaptureStop", {}), 0);
  ASSERT_EQ(Call(u"CaptureGetInfo", {&flags, &name, &active}), 0);
  EXPECT_EQ(Show(active), "bool 0");
  // The kernel tells of the capture from its event window.
  EXPECT_TRUE(RunUntil([&] { return events_->SeenOf(QL_DISPID_CAPTUREEVENT).size() == 2; }));
  // One event for the start with 1 and one for the stop with 0, in that order. The wait above is
  // needed because they can arrive after CaptureStop has returned.
  EXPECT_EQ(events_->SeenOf(QL_DISPID_CAPTUREEVENT), (std::vector<std::string>{"d6 i2 1", "d6 i2 0"}));

  struct stat status {};
  ASSERT_EQ(stat(file.c_str(), &status), 0);
  // The mask keeps the nine permission bits, and 0600 means read and write for the owner with
  // nothing for group or others.
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  const std::string captured = ql::testing::TempHome::ReadFile(file);
  EXPECT_NE(captured.find("captured\r\n"), std::string::npos) << captured;

  // The found text is selected, and the selection goes to the clipboard.
  Value found;
  Value cells[4];
  // ClipboardCopy and CopyToFile below take no text of their own. They work on the selection this
  // search leaves, so it has to come before them.
  ASSERT_EQ(Call(u"DispFind", {u"captured", 0, 0, 0, &found, &cells[0], &cells[1], &cells[2], &cells[3]}), 0);
  ASSERT_EQ(Show(found), "bool 1");
  ASSERT_EQ(Call(u"ClipboardCopy", {}), 0);
  EXPECT_EQ(ql::testing::XclipReads(), "captured");
  // The selection into a new file; no paste runs to be cancelled.
  const std::string copy = Home().Path("copy.txt");
  ASSERT_EQ(Call(u"CopyToFile", {Value(Utf8ToUtf16(copy)), 0}), 0);
  // Compares the eight letters of "captured" and leaves open what may follow them in the file.
  EXPECT_EQ(ql::testing::TempHome::ReadFile(copy).substr(0, 8), "captured");
  ASSERT_EQ(stat(copy.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  EXPECT_EQ(Call(u"CancelClipboardPaste", {}), 10);

  // The older request appends text to the same file.
  ASSERT_EQ(Call(u"CaptureStartOld", {Value::Boolean(true), 1, 0, Value(Utf8ToUtf16(file))}), 0);
  ASSERT_EQ(Call(u"CaptureGetInfo", {&flags, &name, &active}), 0);
  // 528 is 0x210, so the older request's separate arguments come back as one combined flag value.
  EXPECT_EQ(Show(flags), "i4 528") << "text, appended";
  EXPECT_EQ(Show(active), "bool 1");
  ASSERT_EQ(Call(u"KbdText", {u"echo again\r"}), 0);
  ASSERT_TRUE(ScreenShows("\nagain\n")) << Screen();
  ASSERT_EQ(Call(u"CaptureStop", {}), 0);
  const std::string appended = ql::testing::TempHome::ReadFile(file);
  // rfind with position 0 can match at the very start alone, so this is a prefix test. The next
  // check searches from captured.size() onwards, so "again" must lie in the newly added part.
  EXPECT_EQ(appended.rfind(captured, 0), 0u) << "what was captured before stays";
  EXPECT_NE(appended.find("again", captured.size()), std::string::npos) << appended;
}

TEST_F(LiveEventsTest, BeforeCommConnectRefusedLeavesTheSessionUnconnected) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_EQ(script_->Put(u"EnableBeforeCommConnect", Value::Boolean(true)), S_OK);
  ASSERT_EQ(script_->Put(u"EnableOnCommConnect", Value::Boolean(true)), S_OK);
  // The handler holds this by reference, so setting it later changes the answer without installing
  // another handler.
  VARIANT_BOOL allow = 0;
  events_->handler = [&](DISPID member, DISPPARAMS& arguments) {
    if (member == QL_DISPID_BEFORECOMMCONNECTEVENT) *ArgumentAt(arguments, 0).pboolVal = allow;
  };
  Call(u"CommConnect", {});
  ql::testing::RunPending();
  // The record shows the flag as it arrived, 1 for permission, although the handler answers with
  // 0.
  EXPECT_EQ(events_->SeenOf(QL_DISPID_BEFORECOMMCONNECTEVENT), (std::vector<std::string>{"ed &bool 1"}));
  EXPECT_EQ(Show(script_->Get(u"CommConnectState").result), "i4 0");
  EXPECT_EQ(Screen().find("login:"), std::string::npos);

  // 7 is neither VARIANT_TRUE, which is -1, nor 1, so this checks that any such nonzero answer
  // counts as permission.
  allow = 7;
  ASSERT_EQ(Call(u"CommConnect", {}), 0);
  EXPECT_TRUE(ScreenShows("login:")) << Screen();
  EXPECT_EQ(Show(script_->Get(u"CommConnectState").result), "i4 1");
  EXPECT_FALSE(events_->SeenOf(QL_DISPID_COMMCONNECTEVENT).empty());
}

// The configuration dialogs of the real qln4cfg.so beside the control, on
// the control's window, as a person uses them.
class LiveConfigModuleTest : public LiveEventsTest {
 protected:
  // Types into the focused tree so that its search selects the node whose
  // text begins so; the search forgets what was typed half a second ago,
  // so it starts anew after a pause (which keeps serving the window).
  static bool Find(const std::string& prefix) {
    RunUntil([] { return false; }, std::chrono::milliseconds(1500));
    return XDoTool::Type(prefix);
  }
  std::string Property(const char16_t* name) {
    Value value;
    script_->Call(u"PropGetValue", {name, &value});
    return Show(value);
  }

  // Sets the terminal type by the keyboard and presses OK.
  static void DriveTerminalType(HWND dialog) {
    // The steps are joined with &&, so the first one that fails stops the rest and keeps keys from
    // going to the wrong window. Space switches the override on before the type is entered, and
    // ctrl+a selects the old type so that "vt100" replaces it.
    unsigned long window = 0;
    // "Override terminal characteristics", in Advanced > Terminal, then
    // the next node that starts so: "Terminal Type".
    const bool done = XDoTool::SearchSync("^Configure  Telnet$", window) && XDoTool::Focus(window) && Find("Ov") &&
                      XDoTool::Key("Tab") && XDoTool::Key("space") && XDoTool::Key("shift+Tab") && Find("T") &&
                      XDoTool::Key("Tab") && XDoTool::Key("ctrl+a") && XDoTool::Type("vt100");
    // The condition is never true, so this is a plain pause of 300 ms that keeps serving the
    // window, letting it paint the typed text before the screenshot.
    RunUntil([] { return false; }, std::chrono::milliseconds(300));
    ql::testing::SaveScreenshot(ql::testing::FailureArtifactPath("LiveConfigModuleTest.terminal-type.png"));
    if (!done || !XDoTool::Key("Return")) {
      ADD_FAILURE() << "the dialog could not be driven";
      // Without this the dialog would stay open and the ConfigModule call that is waiting for it
      // would not return.
      ql::testing::Command(dialog, IDCANCEL);
    }
  }

  // Holds what to do with each dialog in order of appearance. Steps are queued before ConfigModule
  // is called, because that call does not return until the dialogs have ended.
  ql::testing::DialogSteps steps_;
};

TEST_F(LiveConfigModuleTest, CancelledDialogsWriteAndReportNothing) {
  ASSERT_NO_FATAL_FAILURE(Start());
  const std::string before = Property(u"TermType");
  steps_.Then([](HWND dialog) { ql::testing::Command(dialog, IDCANCEL); });
  // Cancelling is not an error: the call still gives 0, and the unchanged property shows that
  // nothing was stored.
  EXPECT_EQ(Call(u"ConfigModule", {1}), 0);
  steps_.ExpectAllTaken();
  EXPECT_EQ(Property(u"TermType"), before);
  EXPECT_TRUE(events_->SeenOf(QL_DISPID_MESSAGEEVENT).empty());
  EXPECT_TRUE(boxes_.Seen().empty()) << boxes_.Seen()[0].text;
}

TEST_F(LiveConfigModuleTest, AnotherEmulationChosenReopensTheDialogsOnItAndOkEndsTheCall) {
  Home().WriteFile("quillon.ini", "[EmulList]\ntermvt=DEC VT series\nansi=ANSI\n[CommsList]\ntelnet=Telnet\n");
  ASSERT_NO_FATAL_FAILURE(Start());
  constexpr int kChangeModule = 4900;
  constexpr int kModuleList = 104;
  std::vector<std::u16string> captions;
  steps_.Then([&](HWND dialog) {
    captions.push_back(ql::testing::WindowText(dialog));
    ql::testing::Command(dialog, kChangeModule);
  });
  steps_.Then([](HWND select) {
    const HWND list = GetDlgItem(select, kModuleList);
    // The row is found by its text, so the order of the list does not matter. If no row matched,
    // the selection would stay as it was and the caption check at the end would fail.
    for (LRESULT row = 0; row < SendMessageW(list, LB_GETCOUNT, 0, 0); ++row) {
      char16_t text[64] = {};
      SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
      if (std::u16string(text) == u"ANSI") SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    }
    ql::testing::Command(select, IDOK);
  });
  steps_.Then([&](HWND dialog) {
    captions.push_back(ql::testing::WindowText(dialog));
    ql::testing::Command(dialog, IDOK);
  });
  EXPECT_EQ(Call(u"ConfigModule", {2}), 0);
  steps_.ExpectAllTaken();
  // The second caption names the new emulation, which shows that the dialogs were opened anew
  // after the choice and not merely kept open.
  EXPECT_EQ(captions, (std::vector<std::u16string>{u"Configure  DEC VT series", u"Configure  ANSI"}));
  EXPECT_NE(Property(u"Emulation").find("ansi"), std::string::npos) << Property(u"Emulation");
  EXPECT_TRUE(boxes_.Seen().empty()) << boxes_.Seen()[0].text;
}

TEST_F(LiveConfigModuleTest, AConfigurationModuleMissingBesideTheControlIsTheSessionsMessage) {
  // The control and the kernel's libraries, without qln4cfg.so.
  namespace fs = std::filesystem;
  const fs::path directory = Home().Path("nocfg");
  fs::create_directories(directory);
  // The control is copied and not linked, so that its real location is this directory. A link
  // would resolve to the build directory, where qln4cfg.so does exist.
  fs::copy_file(BinDirectory() + "/qln4ax.so", directory / "qln4ax.so");
  for (const char* name : {"qln4gui.so", "termvt.so", "telnet.so"})
    fs::create_symlink(BinDirectory() + "/" + name, directory / name);
  // emplace destroys the library object loaded in SetUp, so the control and sink made with it are
  // released first.
  control_.Reset();
  sink_.Reset();
  library_.emplace(directory.string());
  control_ = ControlNamingIniFile(*library_, Home().WidePath("quillon.ini"), sink_, &events_);
  ASSERT_TRUE(control_);
  script_.emplace(control_.get());
  ASSERT_NO_FATAL_FAILURE(Start());
  EXPECT_EQ(Call(u"ConfigModule", {1}), 110);
  steps_.ExpectAllTaken();
  ASSERT_TRUE(RunUntil([&] { return !boxes_.Seen().empty(); })) << "the session shows its message";
  EXPECT_EQ(boxes_.Seen()[0].text.rfind("Error 110", 0), 0u) << boxes_.Seen()[0].text;
  // The message names the module with the ending .dll, although the file looked for on this
  // platform is a .so.
  EXPECT_TRUE(boxes_.Seen()[0].text.ends_with("\nqln4cfg.dll")) << boxes_.Seen()[0].text;
  const std::vector<std::string> messages = events_->SeenOf(QL_DISPID_MESSAGEEVENT);
  ASSERT_EQ(messages.size(), 1u) << "the message event with it";
  // The start and the end of the event are checked apart, which leaves the wording of the message
  // between them free.
  EXPECT_EQ(messages[0].rfind("f0 i4 110 bstr ", 0), 0u) << messages[0];
  EXPECT_NE(messages[0].find(" bstr \"qln4cfg.dll\" i4 0 i4 2"), std::string::npos) << messages[0];
}

TEST_F(LiveConfigModuleTest, TheTerminalTypeSetInTheCommsDialogsIsWhatTheHostSeesNext) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(LogIn());
  // Driven from the dialog's own loop once it is on the screen.
  steps_.Then([](HWND dialog) { wxTheApp->CallAfter([dialog] { DriveTerminalType(dialog); }); });
  EXPECT_EQ(Call(u"ConfigModule", {1}), 0);
  steps_.ExpectAllTaken();
  EXPECT_EQ(Property(u"OverrideEm"), "bool 1");
  EXPECT_EQ(Property(u"TermType"), "bstr \"vt100\"");

  // The next connection's terminal type.
  ASSERT_EQ(Call(u"CommDisconnect", {}), 0);
  // The terminal type is agreed while a telnet connection is being set up, so the old connection
  // must be gone before the new one can show the change.
  ASSERT_TRUE(RunUntil([&] { return Show(script_->Get(u"CommConnectState").result) == "i4 0"; }));
  Value prompt(0);
  // A watch is used here and not ScreenShows, because the first connection's "login:" may still be
  // on the screen and would match at once.
  ASSERT_EQ(Call(u"AddWatchString", {u"login:", 30000, &prompt}), 0);
  ASSERT_EQ(Call(u"CommConnect", {}), 0);
  Value handle(0);
  ASSERT_EQ(Call(u"WaitForWatchString", {&handle}), 0);
  ASSERT_EQ(Call(u"KbdText", {u"guest\r"}), 0);
  Value shell(0);
  ASSERT_EQ(Call(u"AddWatchString", {u"$ ", 30000, &shell}), 0);
  ASSERT_EQ(Call(u"WaitForWatchString", {&handle}), 0);
  // telnetd puts the type the client reported into TERM, so the shell's answer shows what the host
  // was really told, beyond what the properties say.
  ASSERT_EQ(Call(u"KbdText", {u"echo $TERM\r"}), 0);
  EXPECT_TRUE(ScreenShows("echo $TERM\nvt100\n")) << Screen();
  EXPECT_TRUE(boxes_.Seen().empty()) << boxes_.Seen()[0].text;
}

}  // namespace
}  // namespace ql::qln4ax::test
