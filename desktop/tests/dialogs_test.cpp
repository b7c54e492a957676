// The dialog base, the message box and the connection prompt dialogs.
#include <gtest/gtest.h>

#include <wx/display.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>

#include "desktop/dialogs/certificatedialog.h"
#include "desktop/dialogs/connectdialogs.h"
#include "desktoptesting.h"
#include "testing/childprocess.h"
#include "testing/gui/modaldialogs.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "testing/inetdspawner.h"

namespace ql::desktop::test {
namespace {

using ql::testing::ChildProcess;
using ql::testing::RunModal;
using ql::testing::RunUntil;
using ql::testing::XDoTool;

// A place is moved only when it passes an edge. On the right, 1800 + 400 = 2200 exceeds 1920, so x
// becomes 1920 - 400 - 1 = 1519, while 1520 + 400 = 1920 just fits and stays. At the bottom, 1000
// + 300 passes 1040 and gives 1040 - 300 - 1 = 739.
TEST(DialogPlacement, StoredPlacesArePulledIntoTheWorkArea) {
  const wxRect area(0, 0, 1920, 1040);
  const wxRect current(300, 200, 400, 300);
  const struct {
    const char* name;
    // The fields are optional, so empty braces mean that nothing was stored and the current place
    // is kept.
    StoredPlacement stored;
    // Only a resizable dialog takes the stored size, cut to the work area; a fixed one keeps its
    // current 400 by 300 and takes the position alone.
    bool resizable;
    wxRect expected;
  } cases[] = {
      {"nothing stored", {}, true, current},
      {"too large", {100, 100, 3000, 2000}, true, wxRect(0, 0, 1920, 1040)},
      {"past the right edge", {1800, 100, 400, 300}, true, wxRect(1519, 100, 400, 300)},
      {"just inside", {1520, 100, 400, 300}, true, wxRect(1520, 100, 400, 300)},
      {"left of the work area", {-1500, 50, 400, 300}, true, wxRect(0, 50, 400, 300)},
      {"fixed size keeps its own", {10, 20, 999, 888}, false, wxRect(10, 20, 400, 300)},
      {"past the bottom", {10, 1000, 400, 300}, false, wxRect(10, 739, 400, 300)},
  };
  for (const auto& c : cases) EXPECT_EQ(PlaceDialog(current, c.stored, area, c.resizable), c.expected) << c.name;
}

// An icon is added only when the caller names none: a question for yes and no, information
// otherwise. wxICON_NONE counts as a choice and is kept.
TEST(MessageBox, StylesAndAnswers) {
  EXPECT_EQ(MessageBoxStyle(wxYES_NO), wxYES_NO | wxICON_QUESTION);
  EXPECT_EQ(MessageBoxStyle(wxOK), wxOK | wxICON_INFORMATION);
  EXPECT_EQ(MessageBoxStyle(wxOK | wxICON_NONE), wxOK | wxICON_NONE);
  EXPECT_EQ(MessageBoxStyle(wxOK | wxICON_EXCLAMATION), wxOK | wxICON_EXCLAMATION);
  const std::pair<int, int> answers[] = {
      {wxID_OK, wxOK}, {wxID_CANCEL, wxCANCEL}, {wxID_YES, wxYES}, {wxID_NO, wxNO}, {wxID_HELP, wxCANCEL}};
  // The results are window ids and the answers are style flags, two different sets of numbers.
  // Help has no answer of its own and counts as cancel.
  for (const auto& [result, answer] : answers) EXPECT_EQ(MessageBoxAnswer(result), answer) << result;
}

// An empty piece ends the list even if more follow, so a leading separator gives no pieces at all.
// Blanks around a piece are part of it.
TEST(PromptLists, PiecesUpToTheFirstEmptyOne) {
  const struct {
    std::u16string list;
    std::vector<std::u16string> pieces;
  } cases[] = {
      {u"alpha,beta", {u"alpha", u"beta"}},
      {u"alpha,,beta", {u"alpha"}},
      {u",alpha", {}},
      {u"", {}},
      {u" a , b", {u" a ", u" b"}},
      {u"a,", {u"a"}},
  };
  for (const auto& c : cases) EXPECT_EQ(ListUpToEmptyPiece(c.list, u','), c.pieces);
}

// The name runs from after "CN=" to the next comma, wherever the part stands in the entry. Blanks
// within it are kept, and an entry without such a part is shown whole.
TEST(CertificateNames, TheCommonNameOrTheWholeEntry) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"CN=alpha, O=x", u"alpha"},
      {u"O=x, CN=beta", u"beta"},
      {u"O=x, OU=y", u"O=x, OU=y"},
      {u"CN= spaced ,O=z", u" spaced "},
  };
  for (const auto& [entry, name] : cases) EXPECT_EQ(TSslSelectCertificate::GetCertificateDisplayName(entry), name);
}

using DialogsTest = DialogParentTest;

TEST_F(DialogsTest, TheTelnetDialogListsHostsAndLimitsTheAnswer) {
  TTelnetConnectDlg dialog(frame_);
  EXPECT_EQ(dialog.GetId(), 1103);
  EXPECT_EQ(dialog.GetTitle(), "Telnet Connect");
  dialog.SetHostList(u"one,two");
  // The capacity counts the closing zero, so 5 leaves room for four characters, and the typed
  // "abcdefg" comes back as "abcd".
  dialog.SetHost(u"gvn", 5);
  auto* box = dynamic_cast<wxComboBox*>(dialog.FindWindow(kHostBoxId));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetCount(), 2u);
  EXPECT_EQ(box->GetString(1), "two");
  EXPECT_EQ(dialog.GetHost(), u"gvn") << "the text even when not in the list";
  // The count is compared with its value before the dialog and not with 0, so only this dialog's
  // effect is checked.
  const uint64_t before = ModalDialogCount();
  uint64_t during = 0;
  const int result = RunModal(dialog, [&] {
    during = ModalDialogCount();
    ASSERT_TRUE(FocusTopLevel(&dialog));
    box->SetFocus();
    // Empties the entry, or the typed letters would join the host set above and the cut at four
    // characters would fall elsewhere.
    box->SetValue(wxString());
    ASSERT_TRUE(XDoTool::Type("abcdefg"));
    // Return accepts the dialog, which ends RunModal with wxID_OK; nothing else in this function
    // closes it.
    ASSERT_TRUE(XDoTool::Key("Return"));
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(during, before + 1);
  EXPECT_EQ(ModalDialogCount(), before);
  EXPECT_EQ(dialog.GetHost(), u"abcd") << "capacity 5: four characters";
  // Closing the dialog stores its place under its name. Both fields are checked before the width
  // is read, since either may be unset.
  const StoredPlacement kept = ReadPlacement(u"TelnetConnectDlg");
  ASSERT_TRUE(kept.left && kept.width);
  EXPECT_EQ(*kept.width, dialog.GetSize().x);
}

// A session's prompt is made over its panel, which may not be laid out
// yet when the session starts: the dialog opens centred on the frame all
// the same, not at the panel's unplaced corner over the menus.
TEST_F(DialogsTest, APromptOverAPanelNotLaidOutOpensCentredOnTheFrame) {
  frame_->SetSize(300, 200, 700, 500);
  // The empty panel stands for one before its first layout; centring on it would put the dialog
  // around the frame's corner.
  auto* panel = new wxPanel(frame_, wxID_ANY, wxPoint(0, 0), wxSize(0, 0));
  TTelnetConnectDlg dialog(panel);
  wxRect shown;
  RunModal(dialog, [&] {
    // Taken while the dialog is open, because its place is final only once it is shown.
    shown = dialog.GetScreenRect();
    dialog.EndModal(wxID_CANCEL);
  });
  const wxRect owner = frame_->GetScreenRect();
  const wxPoint centre(shown.x + shown.width / 2, shown.y + shown.height / 2);
  const wxPoint ownerCentre(owner.x + owner.width / 2, owner.y + owner.height / 2);
  // The frame's centre is near 650, 450. A dialog with its corner at the frame's would have to be
  // about as large as the frame to come within 30 pixels of that.
  EXPECT_LE(std::abs(centre.x - ownerCentre.x), 30) << "shown at " << shown.x << "," << shown.y;
  EXPECT_LE(std::abs(centre.y - ownerCentre.y), 30) << "shown at " << shown.x << "," << shown.y;
}

TEST_F(DialogsTest, ADialogReopensWhereItWasPulledIntoTheScreen) {
  TSshConnect1Dlg dialog(frame_);
  const wxRect area = wxGetClientDisplayRect();
  // Written after the dialog was constructed and still honoured, so the place is read when the
  // dialog is shown. The left edge lies 200 pixels beyond the work area, which forces the move.
  WritePlacement(u"SshConnect1Dlg", wxRect(area.width + 200, 30, 5000, 5000));
  wxRect shown;
  RunModal(dialog, [&] {
    shown = dialog.GetRect();
    dialog.EndModal(wxID_CANCEL);
  });
  // The same rule as in PlaceDialog's table: the dialog's own width and one more pixel are taken
  // off the right edge.
  EXPECT_EQ(shown.x, area.x + area.width - shown.width - 1);
  EXPECT_EQ(shown.y, 30);
  EXPECT_LT(shown.width, 5000) << "no resize border: the stored size is not read";
}

TEST_F(DialogsTest, TheHiddenAnswerIsMaskedAndTheOtherEntryHidden) {
  // Both entries exist in either mode and only one is shown, so each round checks the shown and
  // the hidden one.
  for (const bool hidden : {false, true}) {
    TSshConnect2Dlg dialog(frame_);
    dialog.SetPrompt(u"Code:");
    dialog.UseHiddenAnswer(hidden);
    // Set after the mode was chosen; the text has to appear in the entry that is shown, and
    // GetAnswer has to read it from there.
    dialog.SetAnswer(u"pre", 10);
    auto* plain = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(kPlainAnswerId));
    auto* masked = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(kHiddenAnswerId));
    ASSERT_TRUE(plain && masked);
    EXPECT_EQ(plain->IsShown(), !hidden);
    EXPECT_EQ(masked->IsShown(), hidden);
    EXPECT_TRUE(masked->HasFlag(wxTE_PASSWORD));
    EXPECT_EQ((hidden ? masked : plain)->GetValue(), "pre");
    EXPECT_EQ(dialog.GetAnswer(), u"pre");
    EXPECT_EQ(dialog.GetTitle(), "SSH Connect");
  }
}

// The connection dialogs as a window manager frames them: every button at
// least its natural size and inside the dialog. Each dialog is the first
// window the manager frames in its test program (ctest runs each test in a
// program of its own), so that the toolkit does not yet know the frame's
// size when the dialog is laid out.
class ConnectDialogLayoutTest : public DialogsTest {
 protected:
  // Shows the dialog modally under openbox and checks its buttons.
  void CheckButtonsWhenFramed(TBaseDialog& dialog) {
    // With the parent hidden, the dialog is the first window that the manager frames.
    frame_->Hide();
    const std::string started = Home().Path("openbox.started");
    ChildProcess manager(ql::testing::FindProgram("openbox"), {"--sm-disable", "--startup", "touch " + started},
                         true);
    ASSERT_TRUE(manager.Started());
    // The startup command creates the file once openbox is running. A dialog shown earlier could
    // be laid out without a frame, and the check would miss the case it is for.
    ASSERT_TRUE(RunUntil([&] { return std::ifstream(started).good(); })) << manager.Unread();
    RunModal(dialog, [&] {
      // The sizes are checked inside the modal loop, while the manager still frames the dialog.
      CheckButtons(dialog);
      dialog.EndModal(wxID_CANCEL);
    });
    // Ended as a session ends it, the manager first gives every window it
    // framed back to the root window. Killed while it let go of the hidden
    // dialog, it could take the dialog's window down with its frame, and
    // the toolkit's next request on that window end the program.
    ASSERT_EQ(kill(manager.Pid(), SIGTERM), 0);
    // Any exit status will do; the expectation fails only if the process is still running when the
    // wait is over.
    EXPECT_TRUE(manager.WaitForExit(60000)) << "openbox did not end: " << manager.Unread();
  }

  static void CheckButtons(TBaseDialog& dialog) {
    // The outer size exceeds the client size only after the manager's frame is known to the
    // toolkit; before that the two can be equal and the checks below would prove nothing.
    ASSERT_TRUE(RunUntil([&] { return dialog.GetSize().y > dialog.GetClientSize().y; })) << "framed";
    // The frame may first be taken out of the client area, so the buttons are measured only once
    // the sizer has its minimum height again.
    ASSERT_TRUE(RunUntil([&] { return dialog.GetClientSize().y >= dialog.GetSizer()->GetMinSize().y; }))
        << "the controls' room: " << dialog.GetClientSize().y << " of " << dialog.GetSizer()->GetMinSize().y;
    for (const wxWindowID id : {wxID_OK, wxID_CANCEL, wxID_HELP}) {
      wxWindow* button = dialog.FindWindow(id);
      ASSERT_NE(button, nullptr) << id;
      const wxSize size = button->GetSize();
      const wxSize best = button->GetBestSize();
      EXPECT_GE(size.y, best.y) << id;
      EXPECT_GE(size.x, best.x) << id;
      // The button's rectangle counts from its parent's client area, so it is compared with a
      // rectangle of the client size placed at 0, 0.
      EXPECT_TRUE(wxRect(dialog.GetClientSize()).Contains(button->GetRect())) << id << ": inside the dialog";
    }
  }
};

TEST_F(ConnectDialogLayoutTest, TheTelnetDialogsButtonsHaveTheirNaturalSize) {
  TTelnetConnectDlg dialog(frame_);
  CheckButtonsWhenFramed(dialog);
}

TEST_F(ConnectDialogLayoutTest, TheSshLoginDialogsButtonsHaveTheirNaturalSize) {
  TSshConnect1Dlg dialog(frame_);
  CheckButtonsWhenFramed(dialog);
}

TEST_F(ConnectDialogLayoutTest, TheSshAnswerDialogsButtonsHaveTheirNaturalSize) {
  TSshConnect2Dlg dialog(frame_);
  // The prompt is set before the dialog is shown, so that its text takes part in the layout being
  // checked.
  dialog.SetPrompt(u"Verification code:");
  CheckButtonsWhenFramed(dialog);
}

TEST_F(DialogsTest, CertificatesAreChosenByPosition) {
  TSslSelectCertificate dialog(frame_);
  // The character 1 separates the entries. The literal is split after the escape because the C of
  // "CN" is a hexadecimal digit and would be read as part of it.
  dialog.SetCertificates(u"CN=same, O=a\x0001" u"CN=same, O=b");
  auto* list = dynamic_cast<wxListBox*>(dialog.FindWindow(kCertificateListId));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetCount(), 2u);
  EXPECT_EQ(list->GetSelection(), 0) << "the first is selected at once";
  list->SetSelection(1);
  // Both entries have the display name "same", so only the position can tell them apart, and the
  // whole entry is returned.
  EXPECT_EQ(dialog.GetSelectedCertificate(), u"CN=same, O=b");
  // Two separators in a row make an empty piece, which ends the list, so only the first
  // certificate is left.
  dialog.SetCertificates(u"CN=alpha\x0001\x0001" u"CN=beta");
  EXPECT_EQ(list->GetCount(), 1u);
  // With no entries there is no selection either, and the answer has to be empty instead of an
  // element outside the list.
  dialog.SetCertificates(u"");
  EXPECT_FALSE(dialog.FindWindow(wxID_OK)->IsEnabled()) << "nothing to choose";
  EXPECT_TRUE(dialog.GetSelectedCertificate().empty());
}

}  // namespace
}  // namespace ql::desktop::test
