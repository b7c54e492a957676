// The program's help on a private X server: the help book and topics file
// of the temporary home, warnings and diagnostics as the user sees them,
// the diagnostics dialog's copy read back by another program (xclip); and
// the about dialog's version page with the real kernel's report.
#include <gtest/gtest.h>

#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "api/kernelmessages.h"
#include "desktop/commandids.h"
#include "desktop/dialogs/aboutdialog.h"
#include "desktop/dialogs/helpdiagnostics.h"
#include "desktop/programhelp.h"
#include "desktop/wxtext.h"
#include "desktoptesting.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "testing/childprocess.h"
#include "testing/gui/modaldialogs.h"
#include "testing/gui/wxtestapp.h"
#include "testing/inetdspawner.h"
#include "text/utf16.h"

namespace ql::desktop::test {
namespace {

using ql::testing::ChildProcess;
using ql::testing::ModalAnswers;
using ql::testing::Press;
using ql::testing::RunModal;
using ql::testing::RunUntil;
using ql::testing::WhenDialogOpens;

// What `xclip -o` reads from the clipboard while this process serves it.
std::string XclipReads() {
  // The clipboard is read by a separate process, so the text has to travel through the X server
  // and not just through memory of this one.
  ChildProcess xclip(ql::testing::FindProgram("xclip"), {"-o", "-selection", "clipboard"});
  std::optional<int> status;
  // On X11 the owner of a selection hands over its data on request. This process has to keep
  // handling events while xclip waits, so the exit is polled with a zero timeout inside RunUntil;
  // a blocking wait here would leave both waiting for each other.
  if (!RunUntil([&] { return (status = xclip.WaitForExit(0)).has_value(); })) return "(no answer)";
  return xclip.Unread();
}

// A zipped book: a welcome page and two pages with section ids.
void WriteBook(const std::string& path) {
  // The .hhp entry is the project: it names the contents, the index and the page shown by default,
  // index.html. The contents file ties section ids to pages, 1103 to telnet.html and 1072 to
  // about.html, and the topics files in the tests use these same numbers.
  const std::vector<std::pair<const char*, const char*>> files = {
      {"book.hhp",
       "[OPTIONS]\nContents file=book.hhc\nIndex file=book.hhk\nTitle=Quillon help\nDefault topic=index.html\n\n"
       "[FILES]\nindex.html\ntelnet.html\nabout.html\n"},
      {"book.hhc",
       "<html><body><ul>\n"
       "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"Welcome\">"
       "<param name=\"Local\" value=\"index.html\"></object>\n"
       "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"Telnet\">"
       "<param name=\"Local\" value=\"telnet.html\"><param name=\"ID\" value=1103></object>\n"
       "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"About\">"
       "<param name=\"Local\" value=\"about.html\"><param name=\"ID\" value=1072></object>\n"
       "</ul></body></html>\n"},
      {"book.hhk", "<html><body><ul></ul></body></html>\n"},
      {"index.html", "<html><body><h1>Welcome</h1></body></html>\n"},
      {"telnet.html", "<html><body><h1>Telnet</h1></body></html>\n"},
      {"about.html", "<html><body><h1>About</h1></body></html>\n"},
  };
  wxFFileOutputStream file(wxString::FromUTF8(path));
  wxZipOutputStream zip(file);
  for (const auto& [name, text] : files) {
    // Starting an entry also finishes the one before it, so the loop closes none itself.
    zip.PutNextEntry(name);
    // Only the characters are written, without the terminating zero.
    zip.Write(text, std::char_traits<char>::length(text));
  }
  // Closing writes the archive's central directory, which a reader needs to find the entries. It
  // happens before the file stream below it goes away.
  zip.Close();
}

// Holds a help object owned by a plain frame. Tests first write a book and a topics file through
// Book() and Topics(), hand their paths to SetSettings, then ask for help and look at the page
// opened or the boxes shown.
class ProgramHelpTest : public DesktopTest {
 protected:
  void SetUp() override {
    // The base class goes first, and the frame before the help object, which takes it as its
    // owner.
    DesktopTest::SetUp();
    frame_ = new wxFrame(nullptr, wxID_ANY, "help owner");
    help_ = std::make_unique<TProgramHelp>(frame_);
  }
  void TearDown() override {
    // The help object is destroyed before the base class tears down, the reverse of the order in
    // SetUp.
    help_.reset();
    DesktopTest::TearDown();
  }
  std::u16string Book() const {
    // The zipped book is written as .htb, while the path returned ends in .chm. The setting names
    // the .chm, and the help is expected to find the .htb of the same name beside it.
    WriteBook(Home().Path("Quillon4.htb"));
    return Home().WidePath("Quillon4.chm");
  }
  std::u16string Topics(const std::string& text) const {
    // Writing again replaces the file, so a test can also call this just to edit the topics behind
    // the back of a running help object.
    Home().WriteFile("Quillon4.htp", text);
    return Home().WidePath("Quillon4.htp");
  }
  // The page the help window shows, once it shows one.
  std::string OpenedPage() {
    // Null until a first page has been asked for. The text returned then matches none of the page
    // names the tests look for, and it explains itself in a failure message.
    wxHtmlHelpWindow* window = help_->Controller().GetHelpWindow();
    if (!window) return "(no help window)";
    // The result is not checked: if no page arrives in time the address is empty, and the caller's
    // comparison fails. Only a missing page is waited for, so a caller that expects a change of
    // page repeats this call in a RunUntil of its own.
    RunUntil([&] { return !window->GetHtmlWindow()->GetOpenedPage().empty(); });
    return window->GetHtmlWindow()->GetOpenedPage().utf8_string();
  }
  // Shows help for the topic in diagnostics mode, the dialog's topic noted
  // and the dialog closed with OK.
  std::string DiagnosedTopic(const std::u16string& topic) {
    // Stays as it is when no dialog opens, so the caller's comparison fails with a readable text.
    std::string seen = "(no dialog)";
    // Set up before ShowHelp, because the dialog opens during that call and has to be answered
    // there. The cast relies on the title to pick the right dialog class.
    WhenDialogOpens diagnostics("Help Diagnostics", [&](wxDialog& dialog) {
      // Read before OK is pressed, while the dialog is still open.
      seen = Utf16ToUtf8(static_cast<THelpDiagDlg&>(dialog).Topic());
      Press(dialog, wxID_OK);
    });
    help_->ShowHelp(topic);
    return seen;
  }

  wxFrame* frame_ = nullptr;
  std::unique_ptr<TProgramHelp> help_;
};

TEST_F(ProgramHelpTest, AnEmptyHelpFileWarnsOfNothingShowsNothingAndDiagnosticsFindNoTopic) {
  ModalAnswers answers;
  help_->SetSettings(u"", Topics("quillon4.AboutDlg 1072\n"), false);
  help_->ShowHelp(u"quillon4.AboutDlg");
  // True says the command was taken as a help command, even though there is no book to show. The
  // about command is not taken and gives false.
  EXPECT_TRUE(help_->RunCommand(kCmdHelpIndex));
  EXPECT_TRUE(help_->RunCommand(kCmdHelpComms));
  EXPECT_FALSE(help_->RunCommand(kCmdHelpAbout));
  // The streamed message is evaluated only when the check fails, and then there is at least one
  // box, so front() has an element to return.
  EXPECT_TRUE(answers.Boxes().empty()) << answers.Messages().front();
  EXPECT_EQ(help_->Controller().GetFrame(), nullptr) << "no help window";

  // A new object for the second half, so that nothing the first requests loaded or remembered
  // counts in diagnostics mode.
  help_.reset(new TProgramHelp(frame_));
  help_->SetSettings(u"", Topics("quillon4.AboutDlg 1072\n"), true);
  // The dialog shows the topic asked for whether or not it can be found; the box about the missing
  // topic is a separate step.
  EXPECT_EQ(DiagnosedTopic(u"quillon4.AboutDlg"), "quillon4.AboutDlg");
  EXPECT_EQ(answers.Messages(), std::vector<std::string>{"No help found for topic quillon4.AboutDlg"});
}

TEST_F(ProgramHelpTest, ATopicOpensItsSectionAndAnUnknownOrDifferentlyCasedOneTheContents) {
  ModalAnswers answers;
  // The topics file has one name and one section number on a line, and a line starting with a
  // semicolon is a comment. AboutDlg therefore leads to 1072 and on to about.html.
  help_->SetSettings(Book(), Topics("; the dialogs\nquillon4.AboutDlg 1072\ncommsGeneral.index 1103\n"), false);
  help_->ShowHelp(u"quillon4.AboutDlg");
  // Waits for the expected page rather than for just any page, since the window can still hold the
  // previous one when the request returns.
  EXPECT_TRUE(RunUntil([&] { return OpenedPage().ends_with("about.html"); })) << OpenedPage();
  help_->RunCommand(kCmdHelpComms);
  EXPECT_TRUE(RunUntil([&] { return OpenedPage().ends_with("telnet.html"); })) << OpenedPage();
  // Names are matched with their case, so this one is unknown. Outside diagnostics mode that
  // brings up the default page without a box; telnet.html was showing before, so index.html can
  // only come from this request.
  help_->ShowHelp(u"quillon4.aboutdlg");
  EXPECT_TRUE(RunUntil([&] { return OpenedPage().ends_with("index.html"); })) << OpenedPage();
  EXPECT_TRUE(answers.Boxes().empty()) << answers.Messages().front();
}

TEST_F(ProgramHelpTest, DiagnosticsReadTheEditedTopicsFileOnEveryRequest) {
  ModalAnswers answers;
  const std::u16string book = Book();
  help_->SetSettings(book, Topics("quillon4.AboutDlg 1072\n"), true);
  EXPECT_EQ(DiagnosedTopic(u"quillon4.AboutDlg"), "quillon4.AboutDlg");
  EXPECT_TRUE(RunUntil([&] { return OpenedPage().ends_with("about.html"); })) << OpenedPage();
  EXPECT_TRUE(answers.Boxes().empty());

  // Only the file changes; SetSettings is not called again. The request below must notice by
  // itself that AboutDlg, found a moment ago, is gone.
  Topics("quillon4.TelnetConnectDlg 1103\n");
  EXPECT_EQ(DiagnosedTopic(u"quillon4.AboutDlg"), "quillon4.AboutDlg");
  EXPECT_EQ(answers.Messages(), std::vector<std::string>{"No help found for topic quillon4.AboutDlg"});
  EXPECT_EQ(DiagnosedTopic(u"quillon4.TelnetConnectDlg"), "quillon4.TelnetConnectDlg");
  EXPECT_TRUE(RunUntil([&] { return OpenedPage().ends_with("telnet.html"); })) << OpenedPage();
  EXPECT_EQ(DiagnosedTopic(u"quillon4.telnetconnectdlg"), "quillon4.telnetconnectdlg");
  EXPECT_EQ(answers.Messages().back(), "No help found for topic quillon4.telnetconnectdlg");
  // One box for AboutDlg after the edit and one for the name in lower case. The two topics that
  // were found added none.
  EXPECT_EQ(answers.Boxes().size(), 2u);
}

TEST_F(ProgramHelpTest, AMissingBookAndAFaultyTopicsFileAreReportedOnEachTry) {
  ModalAnswers answers;
  const std::u16string missing = Home().WidePath("none.chm");
  // One good line and two bad ones: "bad" has no number, and "worse 0x1" has one that is not
  // decimal.
  const std::u16string topics = Topics("good 1\nbad\nworse 0x1\n");
  help_->SetSettings(missing, topics, false);
  help_->ShowHelp(u"good");
  // The same request a second time, to show that a failed load is not remembered as done.
  help_->ShowHelp(u"good");
  const std::string warning = "Warning: Could not find help file \"" + Utf16ToUtf8(missing) + "\"";
  // Lines are counted from 1, and all the errors of one file are gathered into a single box.
  const std::string errors = "Errors with help-topics file \"" + Utf16ToUtf8(topics) +
                             "\"\nline 2: invalid line\nline 3: invalid integer token '0x1'\n";
  // Two requests with two boxes each, the book's warning before the errors of the topics file,
  // make four messages.
  EXPECT_EQ(answers.Messages(), (std::vector<std::string>{warning, errors, warning, errors}));
  EXPECT_EQ(help_->Topics().Find(u"good"), 1) << "the good lines are kept";
  EXPECT_FALSE(help_->HelpLoaded()) << "the next request tries again";
  ASSERT_FALSE(answers.Boxes().empty());
  EXPECT_EQ(answers.Boxes().front().caption, "Quillon4");
  EXPECT_TRUE(answers.Boxes().front().style & wxICON_WARNING);
}

TEST_F(ProgramHelpTest, TheSettingsComeOnceFromTheFirstSessionThatHasOne) {
  // Without a control there is nothing to read, and the settings must not be marked as read, or
  // the first real session would be ignored.
  help_->LoadHelpSettings(nullptr);
  EXPECT_FALSE(help_->SettingsRead());
  auto* control = new wxQuillonAppCtrl(frame_, wxID_ANY, wxDefaultPosition, wxDefaultSize, IniFile(), u"");
  // A session number of 0 means that none was created; the control's own messages then say why.
  ASSERT_NE(control->Session, 0u) << Utf16ToUtf8(control->GetErrorMessages());
  const std::u16string book = Home().WidePath("Quillon4.chm");
  const std::u16string topics = Home().WidePath("Quillon4.htp");
  const uint8_t on = 1;
  ASSERT_EQ(control->Kernel.PropSetValueW(control->Session, u"HelpFile", kPropWideText, book.c_str()), 0);
  ASSERT_EQ(control->Kernel.PropSetValueW(control->Session, u"HelpTopicsFile", kPropWideText, topics.c_str()), 0);
  // A boolean property is passed by address, like the texts above, here as the address of a single
  // byte.
  ASSERT_EQ(control->Kernel.PropSetValueW(control->Session, u"HelpDiagnostics", kPropBoolean, &on), 0);
  help_->LoadHelpSettings(control);
  EXPECT_TRUE(help_->SettingsRead());
  EXPECT_EQ(help_->HelpFile(), book);
  EXPECT_EQ(help_->HelpTopicsFile(), topics);
  EXPECT_TRUE(help_->HelpDiagnostics());

  // Read once: a later session's settings do not count.
  const std::u16string other = Home().WidePath("other.chm");
  // The value in the session really changes, so the unchanged HelpFile below shows that the second
  // call did not read it.
  ASSERT_EQ(control->Kernel.PropSetValueW(control->Session, u"HelpFile", kPropWideText, other.c_str()), 0);
  help_->LoadHelpSettings(control);
  EXPECT_EQ(help_->HelpFile(), book);
}

TEST_F(ProgramHelpTest, TheDiagnosticsDialogCopiesExactlyTheTopicAndKeepsItsTextsEnglish) {
  THelpDiagDlg dialog(frame_, u"quillon4.MenuToolbarDlg");
  EXPECT_EQ(dialog.GetTitle(), "Help Diagnostics");
  EXPECT_EQ(dialog.GetId(), 1160);
  // The action runs while the dialog is open. It ends the dialog itself, since otherwise RunModal
  // would have nothing to return on.
  RunModal(dialog, [&] {
    Press(dialog, kCopyTopicButtonId);
    dialog.EndModal(wxID_OK);
  });
  // Read after the dialog has closed, so the copied text must stay on the clipboard without it.
  EXPECT_EQ(XclipReads(), "quillon4.MenuToolbarDlg");
  EXPECT_TRUE(ReadPlacement(u"HelpDiagDlg").width.has_value()) << "named before it closed";
}

// The help the installation ships, where the kernel's default settings
// (HelpFile "%ProgramFiles%Quillon4.chm", HelpTopicsFile
// "%ProgramFiles%Quillon4.htp") find it: the book loads, its topics file
// reads without an error, and every topic the program asks for opens a
// page of the book without a box.
TEST_F(ProgramHelpTest, TheShippedBookServesEveryTopicTheProgramAsksFor) {
  auto* control = new wxQuillonAppCtrl(frame_, wxID_ANY, wxDefaultPosition, wxDefaultSize, IniFile(), u"");
  ASSERT_NE(control->Session, 0u) << Utf16ToUtf8(control->GetErrorMessages());
  help_->LoadHelpSettings(control);
  // The separator is not in the setting, so it comes with the expanded variable: "%ProgramFiles%"
  // stands for the program's directory including the slash.
  EXPECT_EQ(help_->HelpFile(), BinDirectory() + u"/Quillon4.chm");
  ModalAnswers answers;
  // Loads the book and the topics without showing a page. The rest depends on it, so a failure
  // stops the test here.
  ASSERT_TRUE(help_->EnsureHelpLoaded());
  EXPECT_TRUE(help_->HelpLoaded());
  EXPECT_TRUE(answers.Messages().empty()) << answers.Messages().front();
  // The list is kept by hand, so a topic newly asked for by the program is covered only once it is
  // added here.
  const char16_t* const topics[] = {
      u"commsGeneral.index",          u"emulationGeneral.index",      u"fileGeneral.index",
      u"quillon4.TelnetConnectDlg",   u"quillon4.SshConnect1Dlg",     u"quillon4.SshConnect2Dlg",
      u"quillon4.SslSelectCertificate", u"quillon4.DisconnectDlg",    u"quillon4.PrintScreenDlg",
      u"quillon4.ScriptsDlg",         u"quillon4.EditScriptItem",     u"quillon4.CancelScriptsDlg",
      u"quillon4.FileSendDlg",        u"quillon4.FileReceiveDlg",     u"quillon4.FtProgressDlg",
      u"quillon4.CaptureDlg",         u"quillon4.FindTextDlg",        u"quillon4.MenuToolbarDlg",
      u"quillon4.EditMenuDlg",        u"quillon4.WindowListDlg",      u"quillon4.AboutDlg",
      u"quillon4.HelpDiagDlg",
  };
  for (const char16_t* topic : topics) {
    const int32_t id = help_->Topics().Find(topic);
    // Find gives -1 for a name that is not in the topics file. Stopping here keeps that number
    // from being looked up as a section.
    ASSERT_NE(id, -1) << Utf16ToUtf8(topic);
    // Asked of the controller directly, whose answer tells whether the book has this section.
    // ShowHelp would turn to the contents page for an unknown topic and give no such result.
    EXPECT_TRUE(help_->Controller().DisplaySection(id)) << Utf16ToUtf8(topic);
  }
  EXPECT_TRUE(help_->RunCommand(kCmdHelpComms));
  EXPECT_NE(OpenedPage().find("connecting.html"), std::string::npos) << OpenedPage();
  EXPECT_TRUE(answers.Messages().empty()) << answers.Messages().front();
}

// ---- the about dialog ---------------------------------------------------------------

class AboutDialogTest : public DesktopTest {};

TEST_F(AboutDialogTest, WithoutAControlTheVersionPageHoldsTheVersionLineAlone) {
  TAboutDlg dialog(nullptr);
  dialog.m_versionText = AboutVersionText();
  dialog.m_noticeText = AboutNoticeText();
  // The fields are plain data until this call puts them into the dialog's controls, so it has to
  // come after they are set.
  dialog.UpdateTexts();
  EXPECT_EQ(dialog.GetTitle(), "About Quillon4");
  EXPECT_EQ(dialog.m_versionText, u"Quillon4 64Bit Version 4.8.1.3848");
  // With no control set there is no session to ask, so the page ends after the version line and
  // its line end.
  EXPECT_EQ(dialog.Report()->GetValue().utf8_string(), "Quillon4 64Bit Version 4.8.1.3848\n");
  EXPECT_EQ(dialog.WebAddress(), nullptr) << "the build names no address";
  EXPECT_EQ(dialog.Pages()->GetPageCount(), 2u);
  EXPECT_EQ(dialog.Pages()->GetPageText(0), "About");
  EXPECT_EQ(dialog.Pages()->GetPageText(1), "Version");
}

// Shown, the version and the notice lines are whole, not cut to the
// placeholders they were made with.
TEST_F(AboutDialogTest, TheLinesAreShownWhole) {
  TAboutDlg dialog(nullptr);
  dialog.m_versionText = AboutVersionText();
  dialog.m_noticeText = AboutNoticeText();
  dialog.UpdateTexts();
  // Sizes are compared while the dialog is shown, when its layout has been applied.
  RunModal(dialog, [&] {
    for (wxStaticText* line : {dialog.VersionLine(), dialog.NoticeLine()}) {
      const wxString text = line->GetLabel();
      EXPECT_GE(line->GetSize().x, line->GetTextExtent(text).x) << text.utf8_string();
      // The corner is turned from screen into client coordinates, which works however deeply the
      // line is nested in other windows. A line wide enough for its text could still reach past
      // the dialog's edge, and this check finds that.
      EXPECT_TRUE(dialog.GetClientRect().Contains(dialog.ScreenToClient(line->GetScreenRect().GetBottomRight())))
          << text.utf8_string() << " inside the dialog";
    }
    EXPECT_EQ(dialog.NoticeLine()->GetLabel().utf8_string(), "Copyright \xc2\xa9 the Quillon project. All rights reserved.");
    dialog.EndModal(wxID_OK);
  });
}

// The kernel's answer to the version request, longer than the first
// buffer; every other message goes to the real kernel.
int64_t (*realCustomMessage)(uint64_t, uint32_t, uint64_t, uint64_t) = nullptr;
std::u16string longReport;
int32_t versionRequests = 0;

// Answers as a kernel whose report does not fit at first. The caller learns the size from a
// refused request and asks again with a larger buffer.
int64_t LongReportMessage(uint64_t session, uint32_t message, uint64_t wParam, uint64_t lParam) {
  if (message != kKernelMsgVersionReport) return realCustomMessage(session, message, wParam, lParam);
  ++versionRequests;
  // The message's last parameter carries the address of the record, which is both the request and
  // the place for the answer.
  auto* record = reinterpret_cast<VersionReportRecord*>(lParam);
  // Counted in characters with the terminating zero, so a report of 3000 needs 3001. It is set
  // before the capacity is checked, because the refused caller needs it most.
  record->needed = longReport.size() + 1;
  if (record->capacity < record->needed) return TE_BUFFTOOSMALL;
  std::copy(longReport.begin(), longReport.end(), static_cast<char16_t*>(record->buffer));
  static_cast<char16_t*>(record->buffer)[longReport.size()] = u'\0';
  return 0;
}

TEST_F(AboutDialogTest, TheVersionPageShowsTheSessionsReportWholeAndCopiesIt) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "about owner");
  auto* control = new wxQuillonAppCtrl(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, IniFile(), u"");
  ASSERT_NE(control->Session, 0u) << Utf16ToUtf8(control->GetErrorMessages());
  std::u16string report;
  // The real kernel's report is fetched first, to compare the page with it.
  ASSERT_EQ(control->GetVersionReport(report), 0);
  EXPECT_NE(report.find(u"Kernel : qln4gui.dll 4.8.1.3848"), std::u16string::npos) << Utf16ToUtf8(report);

  TAboutDlg dialog(frame);
  dialog.m_versionText = AboutVersionText();
  dialog.m_control = control;
  dialog.UpdateTexts();
  EXPECT_EQ(dialog.Report()->GetValue(), ToWx(AboutVersionText() + u"\n" + report));

  // A report of 3000 characters arrives whole, after one retry.
  for (int line = 0; line < 100; ++line) longReport += u"Module " + Latin1ToUtf16(std::to_string(line)) + u" : " + std::u16string(17, u'x') + u"\n";
  // The loop gives 10 lines of 29 characters and 90 of 30, 2990 in all; this fills the report up
  // with 10 more to exactly 3000.
  longReport.resize(3000, u'y');
  // Saved before the entry is replaced, since the replacement forwards every other message through
  // this pointer.
  realCustomMessage = control->Kernel.CustomMessage;
  control->Kernel.CustomMessage = &LongReportMessage;
  dialog.UpdateTexts();
  // Put back right after the one call under test, so that the rest of the test and the control's
  // end run on the real kernel.
  control->Kernel.CustomMessage = realCustomMessage;
  // One request refused for its small buffer and one that fits; more would mean that the size
  // reported was not used.
  EXPECT_EQ(versionRequests, 2);
  const std::u16string shown = FromWx(dialog.Report()->GetValue());
  EXPECT_EQ(shown, AboutVersionText() + u"\n" + longReport);

  RunModal(dialog, [&] {
    EXPECT_EQ(dialog.Pages()->GetSelection(), 0) << "the About page first";
    Press(dialog, kCopyReportButtonId);
    EXPECT_TRUE(dialog.IsModal()) << "copying keeps the dialog open";
    dialog.EndModal(wxID_OK);
  });
  // The other program gets the whole page, the version line and all 3000 characters, after the
  // dialog has closed.
  EXPECT_EQ(XclipReads(), Utf16ToUtf8(shown));
}

}  // namespace
}  // namespace ql::desktop::test
