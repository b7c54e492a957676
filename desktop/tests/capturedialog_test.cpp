// The capture dialog shown modally over a frame and worked as its user
// would: choices made by clicking the radio buttons and boxes, OK pressed,
// the message boxes it asks answered, the toolkit's file chooser answered
// with a path. What it proposes at first, which names it accepts, when it
// asks before overwriting a file, and which destination and Compressed
// choice come back across changes of mode.
#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "desktop/dialogs/capturedialog.h"
#include "desktop/globalcfg.h"
#include "desktoptesting.h"
#include "testing/gui/modaldialogs.h"
#include "text/utf16.h"

namespace ql::desktop::test {
namespace {

using ql::testing::Choose;
using ql::testing::Click;
using ql::testing::ModalAnswers;
using ql::testing::Press;
using ql::testing::RunModal;

// Answers message boxes and, as each opens, notes what the dialog's file
// name box shows behind it.
class BoxesOverDialog : public ModalAnswers {
 public:
  // Optional; while it is empty, boxes are just answered.
  std::function<void()> onBox;

 protected:
  int Enter(wxDialog* dialog) override {
    // The cast lets message boxes through and passes over other dialogs. The callback runs before
    // the base class answers, so it sees the dialog as it stands while the question is being
    // asked.
    if (onBox && dynamic_cast<wxMessageDialog*>(dialog)) onBox();
    return ModalAnswers::Enter(dialog);
  }
};

class CaptureDialogTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    frame_ = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(0, 0), wxSize(600, 500));
    frame_->Show();
  }
  // Shows the dialog; `act` works it from inside its modal loop. True
  // when it ended with OK; afterwards `stillOpen` says whether OK left it
  // open (then it was cancelled by the test).
  bool Run(TCaptureDlg& dialog, const std::function<void()>& act) {
    // Reset on each call, since a test may run several dialogs through the same fixture.
    stillOpen_ = false;
    const int result = RunModal(dialog, [&] {
      act();
      Press(dialog, wxID_OK);
      // A dialog that accepted OK has already left its modal state. One that refused is still
      // modal and would keep RunModal waiting for good, so it is cancelled here, and the result
      // then differs from wxID_OK.
      if (dialog.IsModal()) {
        stillOpen_ = true;
        dialog.EndModal(wxID_CANCEL);
      }
    });
    return result == wxID_OK;
  }
  std::string Existing(const std::string& name) const { return Home().WriteFile(name, "old capture"); }

  wxFrame* frame_ = nullptr;
  // New for each test but shared by the dialogs within one, so the name accepted in one dialog can
  // be proposed by the next.
  TGlobalCfg layout_;
  bool stillOpen_ = false;
};

TEST_F(CaptureDialogTest, ItProposesQuillonCapInTheDocumentsFolderThenTheLastAcceptedFile) {
  TCaptureDlg first(frame_, layout_);
  // The variable counts only when it holds an absolute path; unset, empty or relative, it gives
  // way to the home directory.
  const char* documents = std::getenv("XDG_DOCUMENTS_DIR");
  const std::string folder = documents && documents[0] == '/' ? documents : std::getenv("HOME");
  EXPECT_EQ(first.FileNameBox()->GetValue().utf8_string(), folder + "/quillon.cap");
  EXPECT_EQ(first.GetTitle(), "Capture");
  EXPECT_TRUE(first.Diagnostic()->GetValue());
  EXPECT_TRUE(first.ToFile()->GetValue());
  EXPECT_FALSE(first.ToClipboard()->IsEnabled()) << "diagnostic captures go to a file";
  EXPECT_FALSE(first.Append()->IsEnabled());

  const std::string accepted = Home().Path("kept.cap");
  EXPECT_TRUE(Run(first, [&] { first.FileNameBox()->SetValue(wxString::FromUTF8(accepted)); }));
  EXPECT_EQ(Utf16ToUtf8(layout_.captureFile), accepted);
  // The second dialog gets the name only through layout_, as the two have nothing else in common
  // but the owner.
  TCaptureDlg second(frame_, layout_);
  EXPECT_EQ(second.FileNameBox()->GetValue().utf8_string(), accepted);
}

TEST_F(CaptureDialogTest, TheClipboardNeedsNoNameAndAFileDoes) {
  ModalAnswers boxes;
  TCaptureDlg clipboard(frame_, layout_);
  // Visual comes first because the clipboard can't be chosen in Diagnostic, the mode a new dialog
  // starts in. With the clipboard as destination the emptied name box is no obstacle to OK.
  EXPECT_TRUE(Run(clipboard, [&] {
    Choose(clipboard.Visual());
    Choose(clipboard.ToClipboard());
    clipboard.FileNameBox()->Clear();
  }));
  // The text after << is evaluated only when the check fails, so front() is called only when there
  // is a message.
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Messages().front();
  EXPECT_TRUE(clipboard.GetFileName().empty());

  TCaptureDlg file(frame_, layout_);
  // The new dialog is left in its first state, Diagnostic to a file, where the name is required.
  EXPECT_FALSE(Run(file, [&] { file.FileNameBox()->Clear(); }));
  EXPECT_TRUE(stillOpen_) << "OK without a name keeps the dialog open";
  // The same recorder served the clipboard run, so a count of one also covers that run.
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].message, "No file name was given");
  EXPECT_EQ(boxes.Boxes()[0].caption, "Quillon4");
  EXPECT_EQ(boxes.Boxes()[0].style & (wxOK | wxICON_EXCLAMATION), wxOK | wxICON_EXCLAMATION);
}

TEST_F(CaptureDialogTest, AnExistingFileIsQuestionedUnlessItIsAppendedTo) {
  const std::string existing = Existing("old.cap");
  std::filesystem::create_directories(Home().Path("folder.cap"));
  enum Mode { kDiagnostic, kVisual, kRaw };
  // The question depends on three things together: the destination is a file, a regular file of
  // that name exists, and appending is not in force. Append counts in Visual and Raw only; left
  // checked before a change to Diagnostic it does not prevent the question. A folder of the name
  // is not asked about.
  const struct {
    const char* name;
    Mode mode;
    bool append;  // checked in visual mode, before the mode is chosen
    bool clipboard;
    std::string file;
    bool asked;
  } cases[] = {
      {"diagnostic", kDiagnostic, false, false, existing, true},
      {"diagnostic with Append left checked", kDiagnostic, true, false, existing, true},
      {"visual", kVisual, false, false, existing, true},
      {"visual appended", kVisual, true, false, existing, false},
      {"raw", kRaw, false, false, existing, true},
      {"raw appended", kRaw, true, false, existing, false},
      {"raw to the clipboard", kRaw, false, true, existing, false},
      {"a new file", kDiagnostic, false, false, Home().Path("new.cap"), false},
      {"a folder of the name", kDiagnostic, false, false, Home().Path("folder.cap"), false},
  };
  for (const auto& c : cases) {
    BoxesOverDialog boxes;
    // Cleared so that the check of the remembered name can't pass on what the case before left
    // there.
    layout_.captureFile.clear();
    TCaptureDlg dialog(frame_, layout_);
    const bool accepted = Run(dialog, [&] {
      // Append is disabled in Diagnostic, so it is clicked in Visual and the mode of the case is
      // chosen after it. The clipboard follows last, as Diagnostic would not allow it.
      Choose(dialog.Visual());
      if (c.append) Click(dialog.Append());
      Choose(c.mode == kDiagnostic ? dialog.Diagnostic() : c.mode == kVisual ? dialog.Visual() : dialog.Raw());
      if (c.clipboard) Choose(dialog.ToClipboard());
      dialog.FileNameBox()->SetValue(wxString::FromUTF8(c.file));
    });
    // Holds for the questioned cases too, because a box without a prepared answer is confirmed.
    EXPECT_TRUE(accepted) << c.name;
    ASSERT_EQ(boxes.Boxes().size(), c.asked ? 1u : 0u) << c.name;
    if (c.asked) {
      EXPECT_EQ(boxes.Boxes()[0].message,
                "The file '" + c.file + "' already exists.\nThe contents will be overwritten. Proceed?");
      EXPECT_EQ(boxes.Boxes()[0].style & (wxOK | wxCANCEL | wxICON_EXCLAMATION), wxOK | wxCANCEL | wxICON_EXCLAMATION);
      // The question must belong to the capture dialog, not to the frame behind it.
      EXPECT_EQ(boxes.Boxes()[0].parent, &dialog) << c.name;
    }
    // The name is remembered for each case, also for the capture to the clipboard, which doesn't
    // need it.
    EXPECT_EQ(Utf16ToUtf8(layout_.captureFile), c.file) << c.name;
  }
}

TEST_F(CaptureDialogTest, DecliningTheOverwriteKeepsTheDialogOpenAndRemembersNothing) {
  const std::string existing = Existing("old.cap");
  BoxesOverDialog boxes;
  boxes.Answer(wxID_CANCEL);
  // A value no proposal would produce, so that an overwritten or emptied setting shows.
  layout_.captureFile = u"/before.cap";
  TCaptureDlg dialog(frame_, layout_);
  EXPECT_FALSE(Run(dialog, [&] { dialog.FileNameBox()->SetValue(wxString::FromUTF8(existing)); }));
  EXPECT_TRUE(stillOpen_);
  EXPECT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(Utf16ToUtf8(layout_.captureFile), "/before.cap");
  EXPECT_EQ(ql::testing::TempHome::ReadFile(existing), "old capture");
}

TEST_F(CaptureDialogTest, ARelativeNameIsShownAsTypedAndAcceptedAbsolute) {
  // Writing the file also makes the captures folder, which must exist before it can become the
  // current directory.
  const std::string existing = Existing("captures/run.cap");
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(Home().Path("captures"));
  BoxesOverDialog boxes;
  std::string shownDuringQuestion;
  TCaptureDlg dialog(frame_, layout_);
  // Set once the dialog exists, since the callback reads its name box.
  boxes.onBox = [&] { shownDuringQuestion = dialog.FileNameBox()->GetValue().utf8_string(); };
  // From the captures folder, ".." leads up to the home folder and "captures/./run.cap" back down,
  // so the name resolves to the file written above. The question and the result use that absolute
  // form.
  const bool accepted = Run(dialog, [&] { dialog.FileNameBox()->SetValue("../captures/./run.cap"); });
  // The current directory belongs to the whole process, so it is put back before a check can fail.
  std::filesystem::current_path(before);
  EXPECT_TRUE(accepted);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].message,
            "The file '" + existing + "' already exists.\nThe contents will be overwritten. Proceed?");
  // The box still holds the typed text at the time of the question: the absolute form is not
  // written back into it.
  EXPECT_EQ(shownDuringQuestion, "../captures/./run.cap");
  EXPECT_EQ(Utf16ToUtf8(dialog.GetFileName()), existing);
  EXPECT_EQ(Utf16ToUtf8(layout_.captureFile), existing);
}

TEST_F(CaptureDialogTest, TheDestinationAndTheCompressedChoiceComeBackAcrossModes) {
  TCaptureDlg dialog(frame_, layout_);
  // Set before the dialog is shown; the preset is checked again below, after other modes have
  // hidden it.
  dialog.PresetCompressed(true);
  RunModal(dialog, [&] {
    // Clipboard, File, then Raw: File stays.
    Choose(dialog.Visual());
    EXPECT_TRUE(dialog.ToClipboard()->IsEnabled());
    EXPECT_TRUE(dialog.Append()->IsEnabled());
    // Outside Diagnostic the box is shown unchecked and disabled although the preset is true, so
    // its visible state is not the stored choice.
    EXPECT_FALSE(dialog.Compressed()->GetValue());
    EXPECT_FALSE(dialog.Compressed()->IsEnabled());
    Choose(dialog.ToClipboard());
    Choose(dialog.ToFile());
    Choose(dialog.Raw());
    EXPECT_TRUE(dialog.ToFile()->GetValue());
    // Clipboard, Diagnostic (File forced), Visual: Clipboard again.
    Choose(dialog.ToClipboard());
    // Diagnostic shows File without replacing the user's last destination, which is why Visual can
    // bring the clipboard back.
    Choose(dialog.Diagnostic());
    EXPECT_TRUE(dialog.ToFile()->GetValue());
    EXPECT_FALSE(dialog.ToClipboard()->IsEnabled());
    EXPECT_TRUE(dialog.Compressed()->GetValue()) << "the session's setting";
    Choose(dialog.Visual());
    EXPECT_TRUE(dialog.ToClipboard()->GetValue());
    // Compressed unchecked in Diagnostic stays unchecked after Visual.
    Choose(dialog.Diagnostic());
    // The box is checked at this point, so the click unchecks it. From here on the user's choice
    // must win over the preset.
    Click(dialog.Compressed());
    Choose(dialog.Visual());
    Choose(dialog.Diagnostic());
    EXPECT_TRUE(dialog.Compressed()->IsEnabled());
    EXPECT_FALSE(dialog.Compressed()->GetValue());
    dialog.EndModal(wxID_CANCEL);
  });
}

TEST_F(CaptureDialogTest, TheBrowseButtonsChooserReplacesTheNameOnlyWhenConfirmed) {
  ModalAnswers answers;
  // Answers the toolkit's chooser once it opens: cancelled for an empty
  // path, else confirmed once it holds the path.
  std::string answer;
  // Set once the current chooser has its answer; the timer goes on ticking while that chooser
  // closes and must not answer it again.
  bool answered = false;
  std::string title, wildcard, proposed;
  long style = 0;
  // Press doesn't return while the chooser is open, so the answer has to come from a timer, which
  // the chooser's own event loop keeps serving.
  wxTimer person;
  person.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    wxFileDialog* chooser = answers.OpenChooser();
    if (!chooser || answered) return;
    auto* widget = GTK_FILE_CHOOSER(chooser->GetHandle());
    // An empty title marks the first useful tick for a chooser. The test empties it again before
    // the second one.
    if (title.empty()) {
      // What the chooser proposes is read from the toolkit's own widget,
      // once it has taken the folder (it may do so after it opens).
      gchar* shown = gtk_file_chooser_get_filename(widget);
      if (!shown) return;
      proposed = shown;
      g_free(shown);
      title = chooser->GetMessage().utf8_string();
      wildcard = chooser->GetWildcard().utf8_string();
      style = chooser->GetWindowStyle();
      if (!answer.empty()) chooser->SetPath(wxString::FromUTF8(answer));
    }
    if (answer.empty()) {
      answered = true;
      chooser->EndModal(wxID_CANCEL);
      return;
    }
    // SetPath may take effect only later, so each tick asks the widget what it holds and confirms
    // once that equals the wanted path. Confirming sooner could return another name.
    gchar* held = gtk_file_chooser_get_filename(widget);
    const bool holds = held && answer == held;
    g_free(held);
    if (!holds) return;
    answered = true;
    gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_ACCEPT);
  });
  person.Start(50);
  const std::string start = Home().Path("start.cap");
  layout_.captureFile = Utf8ToUtf16(start);
  TCaptureDlg dialog(frame_, layout_);
  std::string afterCancel, afterChoice;
  RunModal(dialog, [&] {
    // The answer is still empty here, so this first chooser is cancelled.
    Press(dialog, kCaptureBrowseId);
    afterCancel = dialog.FileNameBox()->GetValue().utf8_string();
    answer = Home().Path("chosen.cap");
    // Both this flag and the title must be reset, or the timer would ignore the second chooser or
    // never give it the path.
    answered = false;
    title.clear();
    Press(dialog, kCaptureBrowseId);
    afterChoice = dialog.FileNameBox()->GetValue().utf8_string();
    dialog.EndModal(wxID_CANCEL);
  });
  EXPECT_TRUE(answered);
  EXPECT_EQ(afterCancel, start) << "a cancelled chooser changes nothing";
  EXPECT_EQ(afterChoice, Home().Path("chosen.cap"));
  EXPECT_EQ(title, "Start Quillon Capture");
  EXPECT_EQ(wildcard, "Quillon capture files (*.cap)|*.cap|All files (*.*)|*.*");
  // Read from the second chooser, which overwrote the first one's value, so it also shows that
  // cancelling left the proposal alone.
  EXPECT_EQ(proposed, start) << "the text box's file is proposed";
  EXPECT_TRUE(style & wxFD_SAVE);
}

TEST_F(CaptureDialogTest, CancelRemembersNothing) {
  layout_.captureFile = u"/kept.cap";
  TCaptureDlg dialog(frame_, layout_);
  EXPECT_EQ(RunModal(dialog,
                     [&] {
                       // The typed name must reach neither layout_ nor GetFileName, which stays
                       // empty until a name is accepted.
                       dialog.FileNameBox()->SetValue("/other.cap");
                       Press(dialog, wxID_CANCEL);
                     }),
            wxID_CANCEL);
  EXPECT_EQ(Utf16ToUtf8(layout_.captureFile), "/kept.cap");
  EXPECT_TRUE(dialog.GetFileName().empty());
}

}  // namespace
}  // namespace ql::desktop::test
