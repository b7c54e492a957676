// The dialogs of scripts on a real X server: the dialog built from a
// script's description over a host window's frame, driven by real input
// (XTest through wxUIActionSimulator, xdotool for the focus), and what it
// hands back; the input dialog with hidden typing; the report dialog.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <chrono>
#include <string>

#include "hostwindowtesting.h"
#include "platform/guiwindows.h"
#include "testing/gui/modaldialogs.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"

// After gtest, whose names X11's macros would otherwise replace.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace ql::gui::test {
namespace {

using ql::testing::DialogNamed;
using ql::testing::RunUntil;
using ql::testing::WhenDialogOpens;
using K = ScriptControlKind;

// The dialog gets the X server's keyboard focus.
bool Focus(wxDialog& dialog) {
  // wx counts the dialog as shown before the X server has mapped it, and
  // an unmapped window cannot take the focus: asked again until it can.
  return RunUntil([&] {
           // The GdkWindow is null until GTK has realized the widget, so it is fetched again on
           // each try. The && order matters: the XID is taken from the window only once it exists
           // and is viewable.
           GdkWindow* window = gtk_widget_get_window(dialog.GetHandle());
           return dialog.IsShownOnScreen() && window && gdk_window_is_viewable(window) &&
                  ql::testing::XDoTool::Focus(GDK_WINDOW_XID(window));
         }) &&
         RunUntil([&] { return dialog.IsActive(); });
}

// Null when no window has the id, and also when the window found is not a Control. Callers that
// use the result without a check rely on the id being in AskSpec or being a standard button of the
// dialog.
template <typename Control>
Control* ById(wxDialog& dialog, int id) {
  return dynamic_cast<Control*>(dialog.FindWindow(id));
}

// The offset is in the window's client pixels. The pointer's move passes through the X server, so
// the click waits until wx reads the pointer at the target; pressed sooner, it could land where
// the pointer was before.
void ClickAt(wxWindow& window, wxPoint offset) {
  wxUIActionSimulator simulator;
  simulator.MouseMove(window.ClientToScreen(offset));
  RunUntil([&] { return wxGetMousePosition() == window.ClientToScreen(offset); }, std::chrono::seconds(10));
  simulator.MouseClick();
}

void ClickCentre(wxWindow& window) {
  const wxSize size = window.GetClientSize();
  ClickAt(window, wxPoint(size.x / 2, size.y / 2));
}

// Sets the fields that all kinds share. Value, selection, checked and startsGroup keep their
// defaults; AskSpec sets them afterwards through controls.back(), which has to happen before the
// next push_back.
ScriptDialogControl Control(K kind, int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                            std::u16string text = {}) {
  ScriptDialogControl control;
  control.kind = kind;
  control.id = id;
  control.x = x;
  control.y = y;
  control.width = width;
  control.height = height;
  control.text = std::move(text);
  return control;
}

// A dialog of every control family, loaded as a script's variables load it.
ScriptDialogSpec AskSpec() {
  ScriptDialogSpec spec;
  spec.caption = u"Ask";
  spec.width = 240;
  spec.height = 130;
  spec.controls.push_back(Control(K::kText, 101, 5, 5, 100, 10, u"Your name:"));
  spec.controls.push_back(Control(K::kTextBox, 102, 5, 16, 100, 12));
  spec.controls.back().value = u"Ann";
  spec.controls.push_back(Control(K::kHiddenTextBox, 103, 5, 30, 100, 12));
  spec.controls.push_back(Control(K::kCheckBox, 104, 5, 45, 100, 12, u"Agree"));
  spec.controls.back().checked = true;
  // The items are one string parted by tabs, and the selection counts from zero: 1 is "green"
  // here, and 0 below is "one".
  spec.controls.push_back(Control(K::kListBox, 105, 120, 5, 100, 40, u"red\tgreen\tblue"));
  spec.controls.back().selection = 1;
  spec.controls.push_back(Control(K::kDropDownList, 106, 120, 50, 100, 40, u"one\ttwo"));
  spec.controls.back().selection = 0;
  spec.controls.push_back(Control(K::kGroupBox, 107, 5, 60, 100, 50, u"Size"));
  // Gives ids 108, 109 and 110 at y 70, 82 and 94. Just the first starts a group, so the three
  // exclude each other, and "Large" (110) is the one loaded as checked.
  for (int32_t i = 0; i < 3; ++i) {
    spec.controls.push_back(Control(K::kOptionButton, 108 + i, 10, 70 + 12 * i, 80, 10, i == 0 ? u"Small" : i == 1 ? u"Medium" : u"Large"));
    spec.controls.back().startsGroup = i == 0;
    spec.controls.back().checked = i == 2;
  }
  // The spec gives these two the ids 1 and 2, but in the open dialog the tests find them as
  // wxID_OK and wxID_CANCEL. The push button keeps its own id, 113.
  spec.controls.push_back(Control(K::kOkButton, 1, 120, 110, 40, 14));
  spec.controls.push_back(Control(K::kCancelButton, 2, 170, 110, 40, 14));
  spec.controls.push_back(Control(K::kPushButton, 113, 120, 90, 40, 14, u"More"));
  return spec;
}

// The reference points into spec.controls, so it holds as long as the spec lives and its list is
// not changed. With a repeated id the first control wins.
const ScriptDialogControl& ControlOf(const ScriptDialogSpec& spec, int32_t id) {
  for (const ScriptDialogControl& control : spec.controls) {
    if (control.id == id) return control;
  }
  // Static, so that the reference returned for a missing id stays valid. ADD_FAILURE does not end
  // the test, and the caller goes on to read this default control.
  static const ScriptDialogControl none;
  ADD_FAILURE() << "no control " << id;
  return none;
}

class ScriptDialogTest : public HostWindowTest {};

// RunScriptDialog returns when the dialog has ended, so the input is prepared before the call and
// runs while the dialog is open. A failed ASSERT inside the lambda leaves the lambda alone, not
// the test; Acted() and the flags tell the test body whether the steps took place.
TEST_F(ScriptDialogTest, TypingIntoATextBoxAndPressingOkStoresTheText) {
  ScriptDialogSpec spec = AskSpec();
  bool loaded = false;
  WhenDialogOpens act(DialogNamed{"ScriptDialog"}, [&](wxDialog& dialog) {
    ASSERT_TRUE(Focus(dialog));
    EXPECT_EQ(dialog.GetTitle(), "Ask");
    auto* field = ById<wxTextCtrl>(dialog, 102);
    ASSERT_NE(field, nullptr);
    loaded = field->GetValue() == "Ann";
    // Keys go to whichever window has the focus, so the field must have it before the first key is
    // sent.
    ClickCentre(*field);
    ASSERT_TRUE(RunUntil([&] { return wxWindow::FindFocus() == field; }));
    // The old text selected with the keyboard, then replaced by typing.
    ql::testing::XDoTool::Key("ctrl+a");
    wxUIActionSimulator simulator;
    simulator.Text("Bob");
    EXPECT_TRUE(RunUntil([&] { return field->GetValue() == "Bob"; }, std::chrono::seconds(10))) << field->GetValue();
    ClickCentre(*ById<wxButton>(dialog, wxID_OK));
  });
  // The spec is both input and output: after OK the controls' final states are found in the same
  // object that described them.
  const ScriptDialogResult result = RunScriptDialog(spec, Handle());
  EXPECT_TRUE(act.Acted());
  EXPECT_TRUE(loaded);
  EXPECT_EQ(result.end, ScriptDialogEnd::kOk);
  EXPECT_EQ(ControlOf(spec, 102).value, u"Bob");
  // The others come back as they were loaded.
  EXPECT_TRUE(ControlOf(spec, 104).checked);
  EXPECT_EQ(ControlOf(spec, 105).selection, 1);
  EXPECT_TRUE(ControlOf(spec, 110).checked);
}

TEST_F(ScriptDialogTest, CheckBoxesListsAndOptionButtonsTakeClicks) {
  ScriptDialogSpec spec = AskSpec();
  WhenDialogOpens act(DialogNamed{"ScriptDialog"}, [&](wxDialog& dialog) {
    ASSERT_TRUE(Focus(dialog));
    auto* check = ById<wxCheckBox>(dialog, 104);
    auto* list = ById<wxListBox>(dialog, 105);
    auto* small = ById<wxRadioButton>(dialog, 108);
    ASSERT_TRUE(check && list && small);
    EXPECT_TRUE(check->GetValue());
    EXPECT_EQ(list->GetSelection(), 1);
    EXPECT_TRUE(ById<wxRadioButton>(dialog, 110)->GetValue());
    EXPECT_FALSE(small->GetValue());
    // Eight pixels from the left edge at half height, where the indicator sits, rather than the
    // centre, which depends on how wide the control is laid out.
    ClickAt(*check, wxPoint(8, check->GetClientSize().y / 2));
    ASSERT_TRUE(RunUntil([&] { return !check->GetValue(); }));
    ClickAt(*small, wxPoint(8, small->GetClientSize().y / 2));
    ASSERT_TRUE(RunUntil([&] { return small->GetValue(); }));
    // The third item's row.
    const int row = list->GetClientSize().y > 0 ? list->GetCharHeight() : 0;
    // With a character height of 16 this is y = 32 + 8 + 6 = 46. Rows are usually a little taller
    // than their text, and 46 lies in the third row for row heights from 16 to 23.
    ClickAt(*list, wxPoint(20, 2 * row + row / 2 + 6));
    EXPECT_TRUE(RunUntil([&] { return list->GetSelection() == 2; }, std::chrono::seconds(20)));
    // wxChoice::SetSelection sends no selection event, so the 1 expected in the spec afterwards
    // cannot depend on the dialog having heard one.
    ById<wxChoice>(dialog, 106)->SetSelection(1);
    ClickCentre(*ById<wxButton>(dialog, wxID_OK));
  });
  const ScriptDialogResult result = RunScriptDialog(spec, Handle());
  EXPECT_TRUE(act.Acted());
  EXPECT_EQ(result.end, ScriptDialogEnd::kOk);
  EXPECT_FALSE(ControlOf(spec, 104).checked);
  EXPECT_EQ(ControlOf(spec, 105).selection, 2);
  EXPECT_EQ(ControlOf(spec, 106).selection, 1);
  EXPECT_TRUE(ControlOf(spec, 108).checked);
  EXPECT_FALSE(ControlOf(spec, 110).checked);
}

// Each way of ending has its own block, so the handler of one dialog is gone before the next
// dialog with the same name opens, and each starts from a fresh spec.
TEST_F(ScriptDialogTest, PushButtonsCancelAndTheWindowManagersCloseEndTheDialog) {
  {
    ScriptDialogSpec spec = AskSpec();
    WhenDialogOpens act(DialogNamed{"ScriptDialog"}, [&](wxDialog& dialog) {
      ASSERT_TRUE(Focus(dialog));
      ClickCentre(*ById<wxButton>(dialog, 113));
    });
    const ScriptDialogResult result = RunScriptDialog(spec, Handle());
    EXPECT_EQ(result.end, ScriptDialogEnd::kPushButton);
    EXPECT_EQ(result.controlId, 113);
  }
  {
    ScriptDialogSpec spec = AskSpec();
    WhenDialogOpens act(DialogNamed{"ScriptDialog"}, [&](wxDialog& dialog) {
      ASSERT_TRUE(Focus(dialog));
      // Changed before Cancel so that the check below means something: the spec must still say
      // "Ann", as edits are not written back on this path.
      ById<wxTextCtrl>(dialog, 102)->SetValue("changed");
      ClickCentre(*ById<wxButton>(dialog, wxID_CANCEL));
    });
    const ScriptDialogResult result = RunScriptDialog(spec, Handle());
    EXPECT_EQ(result.end, ScriptDialogEnd::kCancel);
    EXPECT_EQ(ControlOf(spec, 102).value, u"Ann");
  }
  {
    ScriptDialogSpec spec = AskSpec();
    WhenDialogOpens act(DialogNamed{"ScriptDialog"}, [&](wxDialog& dialog) {
      ASSERT_TRUE(Focus(dialog));
      dialog.Close();
    });
    EXPECT_EQ(RunScriptDialog(spec, Handle()).end, ScriptDialogEnd::kCancel);
  }
}

TEST_F(ScriptDialogTest, CancelScriptFromTheBackgroundsMenu) {
  ScriptDialogSpec spec = AskSpec();
  // The menu runs its own loop inside the click's handling: once it has
  // opened, its only item is chosen with the keyboard from a timer, which
  // that loop serves.
  wxTimer keys;
  // Down moves the highlight to the item and Return chooses it.
  keys.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
    ql::testing::XDoTool::Key("Down");
    ql::testing::XDoTool::Key("Return");
  });
  bool menuOpened = false;
  WhenDialogOpens act(DialogNamed{"ScriptDialog"}, [&](wxDialog& dialog) {
    ASSERT_TRUE(Focus(dialog));
    // The handler refers to menuOpened and keys, which belong to the test body and so outlive the
    // dialog. Skip() lets other handlers see the event. The event comes as the menu opens, hence
    // the half second before the keys are sent.
    dialog.Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
      event.Skip();
      menuOpened = true;
      keys.StartOnce(500);
    });
    // ClickAt presses the left button, so its steps are repeated here for the right one. The
    // spot's x of 225 lies past the Cancel button, which ends at 170 + 40 = 210, and inside the
    // dialog's width of 240.
    wxUIActionSimulator simulator;
    // An empty spot of the dialog, right of the option buttons.
    const wxPoint spot = dialog.ClientToScreen(dialog.ConvertDialogToPixels(wxPoint(225, 100)));
    simulator.MouseMove(spot);
    RunUntil([&] { return wxGetMousePosition() == spot; }, std::chrono::seconds(10));
    simulator.MouseClick(wxMOUSE_BTN_RIGHT);
  });
  const ScriptDialogResult result = RunScriptDialog(spec, Handle());
  EXPECT_TRUE(act.Acted());
  EXPECT_TRUE(menuOpened);
  EXPECT_EQ(result.end, ScriptDialogEnd::kCancelScript);
}

TEST_F(ScriptDialogTest, OwnerTitleAndNoOwner) {
  Frame()->SetTitle("Session A - Quillon");
  EXPECT_EQ(DialogOwnerTitle(Handle()), u"Session A - Quillon");
  // No WhenDialogOpens is set up for the two calls without an owner: they are expected to return
  // at once, with kNotShown and 0, and nothing here would close a dialog.
  ScriptDialogSpec spec = AskSpec();
  EXPECT_EQ(RunScriptDialog(spec, nullptr).end, ScriptDialogEnd::kNotShown);
  InputBoxSpec input;
  EXPECT_EQ(RunInputBox(input, nullptr), 0);
}

TEST_F(ScriptDialogTest, TheInputBoxWithHiddenTypingShowsAsterisksAndReturnsTheText) {
  InputBoxSpec spec;
  spec.title = u"Password";
  spec.prompt = u"Your password:";
  spec.hideTyping = true;
  spec.showCancel = true;
  bool asterisks = false;
  bool cancelShown = false;
  WhenDialogOpens act(DialogNamed{"InputBox"}, [&](wxDialog& dialog) {
    ASSERT_TRUE(Focus(dialog));
    auto* field = dynamic_cast<wxTextCtrl*>(dialog.FindWindow("InputText"));
    ASSERT_NE(field, nullptr);
    // A single-line wxTextCtrl is a GtkEntry underneath, which is what makes this cast valid. The
    // mask is read from GTK itself, since GetValue() returns the real text whether or not it is
    // hidden.
    auto* entry = GTK_ENTRY(field->GetHandle());
    asterisks = !gtk_entry_get_visibility(entry) && gtk_entry_get_invisible_char(entry) == '*';
    cancelShown = dialog.FindWindow(wxID_CANCEL) != nullptr;
    ClickCentre(*field);
    ASSERT_TRUE(RunUntil([&] { return wxWindow::FindFocus() == field; }));
    wxUIActionSimulator simulator;
    simulator.Text("s3cret");
    ASSERT_TRUE(RunUntil([&] { return field->GetValue() == "s3cret"; }));
    ClickCentre(*ById<wxButton>(dialog, wxID_OK));
  });
  EXPECT_EQ(RunInputBox(spec, Handle()), IDOK);
  EXPECT_TRUE(act.Acted());
  EXPECT_TRUE(asterisks);
  EXPECT_TRUE(cancelShown);
  EXPECT_EQ(spec.text, u"s3cret");
}

TEST_F(ScriptDialogTest, TheInputBoxWithoutCancelAndItsClose) {
  InputBoxSpec spec;
  spec.title = u"Name";
  spec.text = u"start";
  bool plain = false;
  bool cancelHidden = false;
  WhenDialogOpens act(DialogNamed{"InputBox"}, [&](wxDialog& dialog) {
    ASSERT_TRUE(Focus(dialog));
    auto* field = dynamic_cast<wxTextCtrl*>(dialog.FindWindow("InputText"));
    ASSERT_NE(field, nullptr);
    plain = gtk_entry_get_visibility(GTK_ENTRY(field->GetHandle())) && field->GetValue() == "start";
    cancelHidden = dialog.FindWindow(wxID_CANCEL) == nullptr;
    // The field now differs from the spec, so "start" in spec.text at the end shows that closing
    // the box discards what was entered.
    field->SetValue("other");
    dialog.Close();
  });
  EXPECT_EQ(RunInputBox(spec, Handle()), IDCANCEL);
  EXPECT_TRUE(plain);
  EXPECT_TRUE(cancelHidden);
  EXPECT_EQ(spec.text, u"start");
}

TEST_F(ScriptDialogTest, TheReportShowsItsTextAndItsHelpButtonCallsBack) {
  TextReportSpec spec;
  spec.caption = u"Script Compile Errors";
  spec.text = u"error in a.cvl : line 2 : x\r\nerror in a.cvl : line 3 : y";
  int helped = 0;
  // Called while ShowTextReport is still running, so helped must outlive that call; it does, being
  // a local of the test.
  spec.help = [&] { ++helped; };
  bool shown = false;
  WhenDialogOpens act(DialogNamed{"TextReport"}, [&](wxDialog& dialog) {
    ASSERT_TRUE(Focus(dialog));
    auto* text = dynamic_cast<wxTextCtrl*>(dialog.FindWindow("ReportText"));
    ASSERT_NE(text, nullptr);
    // The text is searched for its second line rather than compared whole, so the check does not
    // depend on how the control keeps the \r\n between the lines.
    shown = dialog.GetTitle() == "Script Compile Errors" && text->GetValue().Contains("line 3 : y") &&
            !text->IsEditable();
    ClickCentre(*ById<wxButton>(dialog, wxID_HELP));
    ASSERT_TRUE(RunUntil([&] { return helped == 1; }));
    EXPECT_TRUE(dialog.IsModal()) << "Help leaves the report open";
    ClickCentre(*ById<wxButton>(dialog, wxID_OK));
  });
  EXPECT_EQ(ShowTextReport(spec, Handle()), IDOK);
  EXPECT_TRUE(shown);
  // Counted again after the report has closed: pressing OK must not call help a second time.
  EXPECT_EQ(helped, 1);
}

}  // namespace
}  // namespace ql::gui::test
