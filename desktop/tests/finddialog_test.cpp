// The find text dialog on its own: its controls and texts, an empty text
// refused with a box while a text of blanks is taken (typed, and confirmed
// with Return, the Find button being the default), and Close, Escape and
// the close box all answering Close.
#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <wx/frame.h>

#include <functional>
#include <string>
#include <vector>

#include "desktop/dialogs/finddialog.h"
#include "desktoptesting.h"
#include "testing/gui/modaldialogs.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"

// Last: X11's macros would spoil the headers above.
#include <gdk/gdkx.h>

namespace ql::desktop::test {
namespace {

using ql::testing::ModalAnswers;
using ql::testing::Press;
using ql::testing::RunModal;
using ql::testing::XDoTool;

using FindDialogTest = DialogParentTest;

TEST_F(FindDialogTest, ControlsTextsAndFirstState) {
  TFindTextDlg dialog(frame_);
  EXPECT_EQ(dialog.GetId(), 1063);
  EXPECT_EQ(dialog.GetTitle(), "Find Text");
  const std::pair<wxWindowID, const char*> labels[] = {
      {1065, "&Match case"},     {1066, "&Whole words only"},      {1067, "E&xclude history"},
      {1068, "F&orward"},        {1069, "&Backward"},              {1070, "&Entire region"},
      {1071, "F&rom current position"}, {5100, "&Find"},           {5101, "&Close"},
      {5009, "&Help"},
  };
  for (const auto& [id, label] : labels) {
    wxWindow* control = dialog.FindWindow(id);
    ASSERT_NE(control, nullptr) << id;
    EXPECT_EQ(control->GetLabel(), label) << id;
  }
  auto* text = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(1064));
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->IsEmpty());
  EXPECT_TRUE(text->IsSingleLine());
  EXPECT_EQ(dialog.GetDefaultItem(), dialog.FindWindow(5100));
  for (wxCheckBox* box : {dialog.MatchCase(), dialog.WholeWords(), dialog.ExcludeHistory()})
    EXPECT_FALSE(box->GetValue());
  EXPECT_TRUE(dialog.Forward()->GetValue());
  EXPECT_TRUE(dialog.EntireRegion()->GetValue());
  // Two radio groups: choosing in one leaves the other.
  dialog.Backward()->SetValue(true);
  EXPECT_TRUE(dialog.EntireRegion()->GetValue());
  EXPECT_FALSE(dialog.Forward()->GetValue());
}

TEST_F(FindDialogTest, AnEmptyTextIsRefusedAndBlanksAreAText) {
  TFindTextDlg dialog(frame_);
  ModalAnswers answers;
  bool openAfterRefusal = false;
  const int result = RunModal(dialog, [&] {
    Press(dialog, kFindButtonId);
    openAfterRefusal = dialog.IsModal();
    // Two blanks typed, and Return.
    ASSERT_TRUE(FocusTopLevel(&dialog));
    dialog.TextBox()->SetFocus();
    ASSERT_TRUE(XDoTool::Run({"key", "space", "space", "Return"}));
  });
  EXPECT_TRUE(openAfterRefusal);
  ASSERT_EQ(answers.Boxes().size(), 1u) << "no box for the blanks";
  const ModalAnswers::Box& box = answers.Boxes().front();
  EXPECT_EQ(box.message, "Search text cannot be blank");
  EXPECT_EQ(box.caption, "Quillon4");
  EXPECT_EQ(box.style & (wxOK | wxICON_EXCLAMATION), wxOK | wxICON_EXCLAMATION);
  EXPECT_EQ(box.parent, &dialog);
  EXPECT_EQ(result, 5100);
  EXPECT_EQ(dialog.GetText(), u"  ");
}

TEST_F(FindDialogTest, CloseEscapeAndTheCloseBoxAnswerClose) {
  const struct {
    const char* way;
    std::function<void(TFindTextDlg&)> close;
  } ways[] = {
      {"Close", [](TFindTextDlg& dialog) { Press(dialog, kFindCloseButtonId); }},
      {"Escape",
       [](TFindTextDlg& dialog) {
         ASSERT_TRUE(FocusTopLevel(&dialog));
         ASSERT_TRUE(XDoTool::Key("Escape"));
       }},
      {"close box",
       [](TFindTextDlg& dialog) {
         ASSERT_TRUE(AskToClose(GDK_WINDOW_XID(gtk_widget_get_window(dialog.GetHandle()))));
       }},
  };
  for (const auto& way : ways) {
    TFindTextDlg dialog(frame_);
    dialog.TextBox()->SetValue("typed");
    const uint64_t before = ModalDialogCount();
    EXPECT_EQ(RunModal(dialog, [&] { way.close(dialog); }), 5101) << way.way;
    EXPECT_EQ(ModalDialogCount(), before) << way.way;
  }
}

}  // namespace
}  // namespace ql::desktop::test
