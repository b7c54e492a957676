// The Scripts dialog and the session panel's script commands over a real
// frame and session: the kernel and the fake modules from the module-kernel
// directory, where the test script engine stands as qln4basic.so, and the
// fake comms module connected to a scripted host on 127.0.0.1.
#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "desktop/dialogs/cancelscriptsdialog.h"
#include "desktop/dialogs/editscriptitem.h"
#include "desktop/dialogs/scriptsdialog.h"
#include "desktoptesting.h"
#include "framework/kernelerrors.h"
#include "testing/gui/capture.h"
#include "testing/gui/modaldialogs.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "testing/scriptedhost.h"
#include "text/utf16.h"

// Last: X11's macros would spoil the headers above.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace ql::desktop::test {
namespace {

using ql::testing::HostStep;
using ql::testing::ModalAnswers;
using ql::testing::Press;
using ql::testing::RunModal;
using ql::testing::RunUntil;
using ql::testing::ScriptedHost;
using ql::testing::TempHome;
using ql::testing::WhenDialogOpens;
using ql::testing::XDoTool;

// SetUp only prepares files and paths; the frame, the control and the session come to be in
// Connect. So each test calls Connect before it touches Control(), Panel() or frame_, and the
// ScriptedHost it passes is a local of the test that lives until the test ends.
class ScriptSessionTest : public DesktopSessionTest {
 protected:
  void SetUp() override {
    DesktopSessionTest::SetUp();
    wxQuillonCtrl::SetDefaultKernelDir(Utf8ToUtf16(QL_MODULE_KERNEL_DIR));
    // The keys fakecomms and fakeemul are the names by which the session file written in Connect
    // asks for its modules, so the two texts must agree.
    Home().WriteFile("quillon.ini", "[CommsList]\nfakecomms=Loopback test transport\n[EmulList]\nfakeemul=Plain text\n");
    list_.SetPublicFolder(Home().WidePath("public"));
    list_.SetPrivateFolder(Home().WidePath("private"));
    // Nothing has been written to either folder at this point, so the list starts empty. A test
    // that writes its own scripts.ini has to call Load again.
    list_.Load();
  }

  // The frame with a session of the fake modules connected to the host.
  void Connect(ScriptedHost& host) {
    // A failed ASSERT leaves just this helper, not the test that called it; hence the callers wrap
    // the call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(host.Started());
    // AutoConnect=0 leaves the session closed after the frame opens, because the host's port is
    // known only at run time and has to be set before CommConnect.
    OpenFrame(WriteSession("fake.qlc", "[Session]\r\nCommunications=fakecomms\r\nEmulation=fakeemul\r\nAutoConnect=0\r\n"));
    ASSERT_EQ(Control().GetErrorMessages(), u"");
    ASSERT_NE(Control().Session, 0u);
    const int32_t port = host.Port();
    ASSERT_EQ(Control().Kernel.PropSetValueW(Control().Session, u"comms.Port", 0, &port), TE_OK);
    ASSERT_EQ(Control().Kernel.CommConnect(Control().Session), TE_OK);
    // TE_OK from CommConnect is not yet taken as a connection: the state is polled while events
    // are served, until it reads 1.
    ASSERT_TRUE(RunUntil([&] { return ConnectState() == 1; }));
  }
  // Hands the script over as text with an empty path. The shell's way in the first test is the
  // reverse: empty text and the path of a file.
  void StartScript(const std::u16string& name, const std::u16string& text) {
    uint64_t handle = 0;
    ASSERT_EQ(Control().Kernel.RunScriptW(Control().Session, text.c_str(), name.c_str(), u"", &handle), TE_OK);
  }
  // The names of the scripts running in the session.
  std::vector<std::u16string> Running() const {
    // 400 records leave room for the 205 scripts of the largest test; starting more than 400 in a
    // test needs a larger buffer. The kernel is told the record's layout through Size, which is
    // filled in for every record before the call.
    std::vector<ActiveScriptRecordW> records(400);
    for (ActiveScriptRecordW& record : records) record.Size = sizeof record;
    uint64_t count = 0;
    std::vector<std::u16string> names;
    // A failed call yields one made-up name instead of an empty vector, so a wait for
    // Running().empty() cannot pass merely because the kernel did not answer.
    if (Control().Kernel.GetActiveScriptsW(Control().Session, records.data(), records.size(), &count) != TE_OK)
      return {u"(no answer)"};
    for (uint64_t i = 0; i < count; ++i) names.emplace_back(records[i].name);
    return names;
  }
  // Clicks the middle of a window of the dialog.
  static bool ClickOn(wxTopLevelWindow& dialog, wxWindow& target, wxPoint at = wxDefaultPosition) {
    // The pointer is placed relative to the dialog's X window, so the target's screen position is
    // reduced by the dialog's origin. A target at (300, 200) of 80 by 24 in a dialog at (100, 50)
    // is clicked at (240, 162). A given point counts from the target's own top left corner.
    const unsigned long xid = GDK_WINDOW_XID(gtk_widget_get_window(dialog.GetHandle()));
    const wxRect rect = target.GetScreenRect();
    const wxPoint origin = dialog.GetScreenPosition();
    if (at == wxDefaultPosition) at = wxPoint(rect.width / 2, rect.height / 2);
    return XDoTool::MouseMove(xid, rect.x - origin.x + at.x, rect.y - origin.y + at.y) && XDoTool::Click(1);
  }

  TScriptList list_;
};

TEST_F(ScriptSessionTest, NewMakesTheScriptThatRunTypesToTheHost) {
  // The host is done once "hello" has arrived, which is what ties the script's run at the end of
  // the test to real traffic.
  ScriptedHost host({HostStep::Expect("hello")});
  ASSERT_NO_FATAL_FAILURE(Connect(host));
  // The editor the new script opens in ends at once.
  TScriptsDlg dialog(frame_, list_, TScriptSettings{u"true", 0, {}});
  ModalAnswers answers;
  answers.Answer(wxID_YES);
  // Has to be set up before New is clicked: the click opens the editor as a nested modal dialog,
  // and this function is what fills it in and closes it.
  WhenDialogOpens editor("New Script Entry", [&](wxDialog& d) {
    ASSERT_TRUE(FocusTopLevel(&d));
    // Typed keys go to whichever window holds the focus, so typing waits until the file name field
    // has it.
    EXPECT_TRUE(RunUntil([&] { return wxWindow::FindFocus() == d.FindWindow(kScriptFileNameId); }));
    // Selecting everything first makes the typed name replace what the field may already hold. The
    // name is typed without an extension, and the list is expected to show "hello.cvl".
    XDoTool::Key("ctrl+a");
    XDoTool::Type("hello");
    // Past the browse button to the description.
    XDoTool::Key("Tab");
    XDoTool::Key("Tab");
    EXPECT_TRUE(RunUntil([&] { return wxWindow::FindFocus() == d.FindWindow(kScriptDescriptionId); }));
    XDoTool::Type("Say hello");
    XDoTool::Key("Return");
  });
  const std::string script = Home().Path("private/hello.cvl");
  const int result = RunModal(dialog, [&] {
    ASSERT_TRUE(FocusTopLevel(&dialog));
    ASSERT_TRUE(ClickOn(dialog, *dialog.FindWindow(kScriptNewId)));
    // Both conditions matter: the new row must be in the list, and the editor's function must have
    // run, before the dialog is brought back to the front.
    ASSERT_TRUE(RunUntil([&] { return dialog.List()->GetItemCount() == 1 && editor.Acted(); }));
    ASSERT_TRUE(FocusTopLevel(&dialog));
    EXPECT_EQ(dialog.List()->GetItemText(0, 2), "Say hello");
    EXPECT_EQ(dialog.List()->GetItemText(0, 3), "hello.cvl");
    EXPECT_EQ(TempHome::ReadFile(script), kNewScriptTemplate);
    // The row as the screen shows it: the description's cell holds ink.
    wxRect row;
    ASSERT_TRUE(dialog.List()->GetItemRect(0, row));
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    // Drawn anew where the entry editor stood.
    dialog.Refresh();
    // The order counts: Update paints at once, the sync makes the X server finish the requests,
    // and the pending events are then handled, all before the screen is read.
    dialog.Update();
    gdk_display_sync(gdk_display_get_default());
    ql::testing::RunPending();
    const std::string picture = ql::testing::FailureArtifactPath("ScriptsDialogWithTheNewRow.png");
    wxImage screen;
    // The picture is taken again on each round, since the screen may show the row later than the
    // program has drawn it.
    EXPECT_TRUE(RunUntil([&] {
      if (!ql::testing::SaveScreenshot(picture) || !screen.LoadFile(picture, wxBITMAP_TYPE_PNG)) return false;
      const wxPoint cell = dialog.List()->GetMainWindowOfCompositeControl()->ClientToScreen(row.GetPosition());
      // The strip starts 45 pixels into the row and leaves out its top and bottom pixel lines, so
      // a row 22 high is examined over 20. The pixel just right of the strip serves as the
      // background colour that ink must differ from, and the bounds check keeps the strip within
      // the picture.
      const int x = cell.x + 45, y = cell.y + 1, width = 200, height = row.height - 2;
      return wxRect(screen.GetSize()).Contains(wxRect(x, y, width, height)) &&
             ql::testing::InkIn(screen, x, y, width, height, ql::testing::PixelAt(screen, x + width, y)) > 0;
    })) << picture;

    // What the test engine runs: its "type" line.
    std::ofstream(script, std::ios::app) << "type hello\r\n";
    ASSERT_TRUE(ClickOn(dialog, *dialog.List()->GetMainWindowOfCompositeControl(),
                        wxPoint(row.x + 100, row.y + row.height / 2)));
    // Run acts on the selected row and otherwise just reports "No script selected", so the click's
    // selection is awaited before Run is pressed.
    ASSERT_TRUE(RunUntil([&] {
      return dialog.List()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) == 0;
    }));
    ASSERT_TRUE(ClickOn(dialog, *dialog.FindWindow(kScriptRunId)));
  });
  EXPECT_EQ(answers.Messages(), std::vector<std::string>{"About to create new script file " + script + ". Is this OK?"});
  ASSERT_EQ(result, kScriptsRun);
  EXPECT_EQ(dialog.RunPath(), Utf8ToUtf16(script));
  EXPECT_EQ(dialog.RunCaption(), u"Say hello");
  // The shell runs the chosen script as the dialog hands it back.
  ASSERT_EQ(Control().Kernel.RunScriptW(Control().Session, u"", dialog.RunCaption().c_str(), dialog.RunPath().c_str(),
                                        nullptr),
            TE_OK);
  // The kernel runs the script's slices on this thread: served until the
  // host has what it expects.
  EXPECT_TRUE(RunUntil([&] { return host.Done(); }) && host.Succeeded()) << host.Transcript();
}

TEST_F(ScriptSessionTest, VerifyAndAVbaScriptsEditWithASession) {
  ScriptedHost host({});
  ASSERT_NO_FATAL_FAILURE(Connect(host));
  Home().WriteFile("private/good.cvl", "slices 1\n");
  Home().WriteFile("private/bad.cvl", "fail\n");
  Home().WriteFile("private/macro.bas", "slices 1\n");
  Home().WriteFile("private/scripts.ini",
                   "[scripts]\ncount=3\ndescription0=Good\nfilename0=good.cvl\ndescription1=Bad\nfilename1=bad.cvl\n"
                   "description2=Macro\nfilename2=macro.bas\n");
  // SetUp loaded the list before this scripts.ini existed; without a second Load the dialogs would
  // have no rows.
  list_.Load();
  // The kernel's own directory, where the system's engine loads and no VBA
  // engine.
  TScriptsDlg dialog(frame_, list_, TScriptSettings{u"", 0, BinDirectory()});
  ModalAnswers answers;
  const auto select = [&](long row) {
    dialog.List()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  };
  const int result = RunModal(dialog, [&] {
    // Nothing is selected yet, so both buttons give a message and leave the dialog open. With the
    // good script's success and the missing engine's message that makes four; the bad script adds
    // none.
    for (const wxWindowID id : {kScriptRunId, kScriptVerifyId}) Press(dialog, id);
    select(0);
    Press(dialog, kScriptVerifyId);
    select(1);
    Press(dialog, kScriptVerifyId);
    EXPECT_TRUE(dialog.IsModal());
    select(2);
    Press(dialog, kScriptEditScriptId);
    EXPECT_TRUE(dialog.IsModal());
    // None of the steps above may close the dialog, so it is ended here, and wxID_CANCEL as the
    // result confirms that.
    dialog.EndModal(wxID_CANCEL);
  });
  const std::vector<std::string> messages = answers.Messages();
  ASSERT_EQ(messages.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(messages.begin(), messages.begin() + 3),
            (std::vector<std::string>{"No script selected", "No script selected", "Script successfully verified"}))
      << "a script that does not compile gives no message";
  // Without the VBA engine its script is not sent to nothing.
  EXPECT_EQ(messages[3].rfind("The script \"macro.bas\" needs the script engine qln4vba, which cannot be loaded:\n", 0),
            0u)
      << messages[3];
  EXPECT_NE(messages[3].find("QuillonBasic scripts (.cvl)"), std::string::npos) << messages[3];
  EXPECT_EQ(result, wxID_CANCEL) << "the dialog stayed";

  // Where the VBA engine loads (the test engine stands in beside the
  // module kernel), its script goes to it.
  TScriptsDlg withEngine(frame_, list_, TScriptSettings{u"", 0, Utf8ToUtf16(QL_MODULE_KERNEL_DIR)});
  // No EndModal here: handing the script to its engine must close the dialog by itself, with its
  // own result code.
  const int edited = RunModal(withEngine, [&] {
    withEngine.List()->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    Press(withEngine, kScriptEditScriptId);
  });
  EXPECT_EQ(edited, kScriptsEditedInEngine) << "the VBA script went to its engine: nothing is run";
}

TEST_F(ScriptSessionTest, CancelScriptsCancelsThoseTheUserPicks) {
  ScriptedHost host({});
  ASSERT_NO_FATAL_FAILURE(Connect(host));
  // A million slices keep the scripts running for as long as the test needs them; they stop by
  // being cancelled.
  for (const char16_t* name : {u"one", u"two", u"three"}) ASSERT_NO_FATAL_FAILURE(StartScript(name, u"slices 1000000"));
  ASSERT_TRUE(RunUntil([&] { return Running().size() == 3; }));
  WhenDialogOpens dialog("Cancel Scripts", [&](wxDialog& d) {
    auto* list = dynamic_cast<wxListBox*>(d.FindWindow(kCancelScriptsListId));
    ASSERT_EQ(list->GetCount(), 3u);
    EXPECT_EQ(list->GetString(0), "one");
    EXPECT_EQ(list->GetString(2), "three");
    // wx sends no event for a selection made in code, so the list box event is sent by hand. The
    // picks add up: after 2 and then 0, both "three" and "one" are selected and "two" is left
    // running.
    for (const int index : {2, 0}) {
      list->SetSelection(index);
      wxCommandEvent changed(wxEVT_LISTBOX, kCancelScriptsListId);
      changed.SetEventObject(list);
      list->GetEventHandler()->ProcessEvent(changed);
    }
    Press(d, kCancelScriptsButtonId);
  });
  // Returns only after the modal dialog has closed, so Acted can be checked straight away.
  Panel().CancelScripts();
  EXPECT_TRUE(dialog.Acted());
  EXPECT_TRUE(RunUntil([&] { return Running() == std::vector<std::u16string>{u"two"}; }));

  // One running script is cancelled without a question.
  WhenDialogOpens none("Cancel Scripts", [&](wxDialog& d) {
    // Ending the unexpected dialog lets CancelScripts return, so the test fails with a message
    // instead of hanging.
    ADD_FAILURE() << "asked about one script";
    d.EndModal(wxID_CANCEL);
  });
  Panel().CancelScripts();
  EXPECT_TRUE(RunUntil([&] { return Running().empty(); }));
}

TEST_F(ScriptSessionTest, MoreThanTwoHundredScriptsAreAllListed) {
  ScriptedHost host({});
  ASSERT_NO_FATAL_FAILURE(Connect(host));
  // The scripts are named s0 to s204, so the last entry must read "s204" if none beyond the two
  // hundredth was dropped.
  constexpr size_t kScripts = 205;
  for (size_t i = 0; i < kScripts; ++i)
    ASSERT_NO_FATAL_FAILURE(StartScript(u"s" + Utf8ToUtf16(std::to_string(i)), u"slices 1000000"));
  ASSERT_TRUE(RunUntil([&] { return Running().size() == kScripts; }));
  size_t listed = 0;
  std::string last;
  WhenDialogOpens dialog("Cancel Scripts", [&](wxDialog& d) {
    auto* list = dynamic_cast<wxListBox*>(d.FindWindow(kCancelScriptsListId));
    listed = list->GetCount();
    last = list->GetString(list->GetCount() - 1).utf8_string();
    Press(d, wxID_CANCEL);
  });
  Panel().CancelScripts();
  EXPECT_EQ(listed, kScripts);
  EXPECT_EQ(last, "s204");
  EXPECT_EQ(Running().size(), kScripts) << "closing the dialog cancels nothing";
  // With 0 in place of a script's handle the call cancels the session's scripts together, as the
  // wait below demands.
  Control().Kernel.CancelScript(Control().Session, 0);
  EXPECT_TRUE(RunUntil([&] { return Running().empty(); }));
}

TEST_F(ScriptSessionTest, AnEndedRecordingIsSavedAndAddedToTheList) {
  ScriptedHost host({});
  ASSERT_NO_FATAL_FAILURE(Connect(host));
  // The type is the index in the editor's choice: 1 saves under private, 0 under public.
  // "recorded" gains the .cvl extension, while "sub/vba.bas" keeps its own and its subfolder.
  const struct {
    const char* typed;
    int type;
    const char* saved;
    bool isPublic;
  } cases[] = {
      {"recorded", 1, "private/recorded.cvl", false},
      {"sub/vba.bas", 0, "public/sub/vba.bas", true},
  };
  // An installation that ships a public list this user may write.
  std::filesystem::create_directories(Home().Path("public/sub"));
  Home().WriteFile("public/scripts.ini", "");
  list_.Load();
  size_t entries = 0;
  for (const auto& c : cases) {
    ASSERT_EQ(Control().Kernel.StartMacroRecording(Control().Session), TE_OK) << c.typed;
    WhenDialogOpens editor("New Script Entry", [&](wxDialog& d) {
      dynamic_cast<wxChoice*>(d.FindWindow(kScriptTypeId))->SetSelection(c.type);
      dynamic_cast<wxTextCtrl*>(d.FindWindow(kScriptFileNameId))->SetValue(c.typed);
      dynamic_cast<wxTextCtrl*>(d.FindWindow(kScriptDescriptionId))->SetValue("Recorded");
      Press(d, wxID_OK);
    });
    Panel().EndMacroRecording(list_);
    EXPECT_TRUE(editor.Acted());
    EXPECT_TRUE(std::filesystem::exists(Home().Path(c.saved))) << c.saved;
    ASSERT_EQ(list_.GetCount(), ++entries);
    // Public entries come before private ones: the public recording, though added second, is
    // looked up at index 0. In the first case entries is 1, which also gives index 0.
    const TScriptItem& item = list_.Items()[c.isPublic ? 0 : entries - 1];
    // 7 and 8 are the lengths of "public/" and "private/", so "public/sub/vba.bas" leaves
    // "sub/vba.bas": an entry's name is relative to its folder.
    EXPECT_EQ(item.FileName, Utf8ToUtf16(std::string(c.saved).substr(c.isPublic ? 7 : 8)));
    EXPECT_EQ(item.Public, c.isPublic);
  }
  // Each folder's scripts.ini numbers its own entries from 0, which is why both files are searched
  // for filename0.
  EXPECT_NE(TempHome::ReadFile(Home().Path("private/scripts.ini")).find("filename0=recorded.cvl\n"), std::string::npos)
      << "the list is saved";
  EXPECT_NE(TempHome::ReadFile(Home().Path("public/scripts.ini")).find("filename0=sub/vba.bas\n"), std::string::npos);

  // A recording the editor is cancelled for is not saved.
  ASSERT_EQ(Control().Kernel.StartMacroRecording(Control().Session), TE_OK);
  WhenDialogOpens cancelled("New Script Entry", [&](wxDialog& d) { Press(d, wxID_CANCEL); });
  // The count must still be 2 afterwards: cancelling the editor adds no entry.
  Panel().EndMacroRecording(list_);
  EXPECT_EQ(list_.GetCount(), entries);
}

}  // namespace
}  // namespace ql::desktop::test
