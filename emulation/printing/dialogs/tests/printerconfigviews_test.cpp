// The three printer configuration dialogs on the small arithmetic printer,
// shown under the test's X server and driven through it: texts, lists and
// maxima as the model gives them, choices made with the keyboard, the
// buttons clicked, and what OK, Cancel and Advanced... leave in the printer.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "arithmeticprinter.h"
#include "dialogdriving.h"
#include "platform/guiwindows.h"
#include "platformgui/hostwindow.h"
#include "printdialogs/configdialogrunner.h"
#include "printdialogs/emulprinterconfig.h"
#include "testing/gui/guitest.h"
#include "testing/gui/modaldialogs.h"
#include "testing/gui/wxtestapp.h"

namespace ql::printing::test {
namespace {

using ql::testing::OpenDialog;

// Hands back the English default whatever the key, so the texts expected below are the dialogs'
// own English ones.
const TranslateFn kEnglish = [](const std::string&, std::u16string_view english) { return std::u16string(english); };

// An id the dialog lacks gives a readable text instead of a null dereference, so a failed
// comparison names the missing control.
std::string Label(wxWindow* dialog, int id) {
  wxWindow* control = dialog ? dialog->FindWindow(id) : nullptr;
  if (!control) return "(no control " + std::to_string(id) + ")";
  // GetLabelText drops the mnemonic ampersand of a static text. Other controls keep theirs, which
  // is why "A&dvanced..." is expected with it.
  if (auto* text = dynamic_cast<wxStaticText*>(control)) return text->GetLabelText().utf8_string();
  return control->GetLabel().utf8_string();
}

// Each test sets up the printer, queues its steps, then calls Run, which blocks until the dialog
// closes. The expectations after Run read what the dialog left in the printer.
class PrinterConfigViews : public ql::testing::GuiTest {
 protected:
  PrinterConfigViews() {
    // 1 selects inches, so margins read like "1.00" and the unit label "(inches)".
    printer.measure = 1;
    printer.active.pointSize = 6;
  }
  // The page set-up dialog, run modally while the script drives it.
  int Run(ModalScript& script) {
    EmulPrinterConfig dialog(nullptr, printer, PrinterModule::Prt5250, kEnglish);
    // The dialog lives on this stack frame, so the pointer holds only while ShowModal runs. Steps
    // must reach the dialog through dialog_ when they run, since it is still null when the script
    // is built.
    dialog_ = &dialog;
    const int answer = dialog.ShowModal();
    dialog_ = nullptr;
    // Also catches a dialog that closed before the last step came true, when the answer alone
    // could look right.
    EXPECT_TRUE(script.Done());
    return answer;
  }
  // False until the dialog is on the screen, so as the first step it holds back the later ones,
  // which use dialog_ without a check.
  bool Shown() const { return dialog_ && dialog_->IsShownOnScreen(); }

  ArithmeticPrinter printer;
  EmulPrinterConfig* dialog_ = nullptr;
};

TEST_F(PrinterConfigViews, APointSizeAndAMarginChosenWithTheKeyboardAreStoredByOk) {
  std::string texts;
  ModalScript script;
  script.Then("shown", [&] { return Shown(); })
      .Then("texts",
            [&] {
              // Read before any choice is made and joined into one string, so a single comparison
              // covers the opening state.
              texts = dialog_->GetTitle().utf8_string() + "|" + Label(dialog_, 1160) + "|" + Label(dialog_, 1510) +
                      "|" + Label(dialog_, 1130) + "|" + Label(dialog_, 1134) + "|" + Label(dialog_, 1519) + "|" +
                      ShownIn(dialog_, 1511) + "|" + ShownIn(dialog_, 1512) + "|" + ShownIn(dialog_, 1508) + "|" +
                      Label(dialog_, 1) + "|" + Label(dialog_, 1203);
              return true;
            })
      // 6 points up to 5, which the printer realises as 4.
      .Then("size", [&] { return MoveSelection(*dialog_, *ControlOf<wxChoice>(dialog_, 1511), "Up"); })
      .Then("left margin", [&] { return MoveSelection(*dialog_, *ControlOf<wxChoice>(dialog_, 1508), "Down"); })
      .Then("picture", [&] {
        // A failed picture fails the test, but the step still answers true so that the script goes
        // on and closes the dialog.
        EXPECT_TRUE(KeepScreenshot("printer-page-setup.png"));
        return true;
      })
      .Then("OK", [&] { return ClickOn(*dialog_->FindWindow(1)); });
  // The answer is the id of the button that closed the dialog: 1 for OK, 2 for Cancel.
  EXPECT_EQ(Run(script), 1);
  EXPECT_EQ(texts, "QUILLON IBM PRINTER|Page Setup  (portrait) |Courier New|(inches)|130|108|6|80|1.00|Ok|A&dvanced...");
  EXPECT_EQ(printer.active.pointSize, 4);
  // 1.04 inches.
  EXPECT_EQ(printer.active.leftMargin, 1497);
  // The maximum follows the new left margin: 12240 - 1497 - 1414 = 9329, and 9329 / 48 gives 194
  // in whole columns.
  EXPECT_EQ(printer.maxCpl, (12240 - 1497 - 1414) / 48);
  EXPECT_EQ(printer.platen, 80);
  EXPECT_EQ(printer.changes, 1);
}

TEST_F(PrinterConfigViews, CancelAfterChangesPutsTheFormatBack) {
  // Half an inch (720 of 1440 twips), unlike the 1.00 the list shows when a test sets no margin,
  // so going back to that value would not pass.
  printer.active.leftMargin = 720;
  // Copied before the dialog opens, so whatever opening it alters in the format must be undone
  // too.
  const PageFormat before = printer.active;
  ModalScript script;
  // The "changed" step proves that the choices reached the live format before Cancel; without it
  // the test would pass even if the keys did nothing.
  script.Then("shown", [&] { return Shown(); })
      .Then("size", [&] { return MoveSelection(*dialog_, *ControlOf<wxChoice>(dialog_, 1511), "Up"); })
      .Then("top margin", [&] { return MoveSelection(*dialog_, *ControlOf<wxChoice>(dialog_, 1515), "Down"); })
      .Then("changed", [&] { return printer.active != before; })
      .Then("Cancel", [&] { return ClickOn(*dialog_->FindWindow(2)); });
  EXPECT_EQ(Run(script), 2);
  EXPECT_EQ(printer.active, before);
  EXPECT_EQ(printer.changes, 0);
}

TEST_F(PrinterConfigViews, OkWithMoreCharactersThanFitAsksAndNoKeepsTheDialogOpen) {
  // More than the columns that fit at 6 points, so OK has to ask.
  printer.active.charactersPerLine = 200;
  printer.platen = 132;
  // Must outlive Run: the hook answers the question with No for as long as this object exists.
  BoxAnswers no(wxID_NO);
  ModalScript script;
  script.Then("shown", [&] { return Shown(); })
      .Then("OK", [&] { return ClickOn(*dialog_->FindWindow(1)); })
      .Then("asked", [&] { return no.texts.size() == 1; })
      .Then("still open", [&] { return Shown() && dialog_->IsModal(); })
      .Then("Cancel", [&] { return ClickOn(*dialog_->FindWindow(2)); });
  EXPECT_EQ(Run(script), 2);
  // Stops here when nothing was asked, since the next lines index the first entry.
  ASSERT_EQ(no.texts.size(), 1u);
  EXPECT_EQ(no.texts[0], "CPL/LPP greater than max.\nContinue?");
  EXPECT_EQ(no.captions[0], "Quillon");
  // The platen width is stored by OK before the question.
  EXPECT_EQ(printer.platen, 132);
  // An OK that was answered No does not report a change.
  EXPECT_EQ(printer.changes, 0);
}

TEST_F(PrinterConfigViews, TheAdvancedDialogsChoicesStayAfterTheirOkAndShowInThePageSetup) {
  printer.timeOut = 15;
  printer.hostFormatting = 1;
  // Filled in by the steps that wait for each dialog. A null from OpenDialog counts as false, so
  // such a step is tried again until its dialog is open.
  wxDialog* advanced = nullptr;
  wxDialog* position = nullptr;
  std::string advancedTexts, positionTexts;
  bool pageBoxChecked = false;
  ModalScript script;
  script.Then("shown", [&] { return Shown(); })
      .Then("Advanced...", [&] { return ClickOn(*dialog_->FindWindow(1203)); })
      .Then("advanced shown", [&] { return (advanced = OpenDialog("TERM5250 PRINTER Advanced Configuration")); })
      .Then("advanced texts",
            [&] {
              const auto* apply = ControlOf<wxRadioButton>(advanced, 1116);
              // The host formatting value 1 must check the Apply radio, which comes third in its
              // group, after Apply and Save.
              advancedTexts = ShownIn(advanced, 1120) + "|" + Label(advanced, 1117) + "|" +
                              (apply && apply->GetValue() ? "apply" : "not apply");
              return true;
            })
      .Then("long pages", [&] { return ClickOn(*advanced->FindWindow(1122)); })
      .Then("ticked", [&] { return ControlOf<wxCheckBox>(advanced, 1122)->GetValue(); })
      .Then("minutes", [&] { return MoveSelection(*advanced, *ControlOf<wxChoice>(advanced, 1120), "Down"); })
      .Then("Position Paper...", [&] { return ClickOn(*advanced->FindWindow(1124)); })
      .Then("position shown", [&] { return (position = OpenDialog("Position Paper")); })
      .Then("position texts",
            [&] {
              positionTexts = ShownIn(position, 1502) + "|" + ShownIn(position, 1503) + "|" + Label(position, 1505);
              EXPECT_TRUE(KeepScreenshot("printer-paper-position.png"));
              return true;
            })
      .Then("position Cancel", [&] { return ClickOn(*position->FindWindow(2)); })
      .Then("position closed", [&] { return !OpenDialog("Position Paper"); })
      .Then("picture", [&] {
        EXPECT_TRUE(KeepScreenshot("printer-advanced.png"));
        return true;
      })
      .Then("advanced OK", [&] { return ClickOn(*advanced->FindWindow(1)); })
      .Then("advanced closed",
            [&] { return !OpenDialog("TERM5250 PRINTER Advanced Configuration") && dialog_->IsActive(); })
      .Then("page set-up box",
            [&] {
              // The box was ticked in the advanced dialog only, so a tick here shows that the page
              // set-up reloaded the property.
              pageBoxChecked = ControlOf<wxCheckBox>(dialog_, 1122)->GetValue();
              return true;
            })
      .Then("Cancel", [&] { return ClickOn(*dialog_->FindWindow(2)); });
  EXPECT_EQ(Run(script), 2);
  EXPECT_EQ(advancedTexts, "15|Appl&y and Save host formatting|apply");
  EXPECT_EQ(positionTexts, "1|1|&Print");
  EXPECT_TRUE(pageBoxChecked);
  // Stored by the advanced dialog's OK; the page set-up's Cancel keeps them.
  EXPECT_TRUE(printer.continuePages);
  // One entry down from 15, as the minutes go in steps of five.
  EXPECT_EQ(printer.timeOut, 20);
  // Still the value 1 and not the radio's position 2, so OK converts the position back.
  EXPECT_EQ(printer.hostFormatting, 1);
}

TEST_F(PrinterConfigViews, TheRunnerShowsOneDialogOverTheTerminalWindowWithTheOthersOff) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Terminal", wxPoint(200, 150), wxSize(900, 700));
  auto* terminal = new wxWindow(frame, wxID_ANY);
  frame->Show();
  ASSERT_TRUE(ql::testing::RunUntil([&] { return frame->IsShownOnScreen(); }));
  // The runner is given a window handle, so the child window is registered under one; its
  // procedure answers 0 to every message.
  const HWND handle = ql::gui::RegisterHostWindow(terminal, [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
  ASSERT_NE(handle, nullptr);
  wxDialog* dialog = nullptr;
  // Each starts at the value that fails its expectation, so a step that never ran cannot pass.
  bool frameOff = false, placedOver = false, second = true;
  ModalScript script;
  script.Then("shown", [&] { return (dialog = OpenDialog("QUILLON IBM PRINTER")) != nullptr; })
      .Then("over the frame",
            [&] {
              frameOff = !frame->IsEnabled();
              placedOver = frame->GetScreenRect().Contains(dialog->GetScreenRect());
              // Called from inside the first dialog's modal loop, where it has to return false
              // without opening another.
              second = RunPrinterConfigDialog(printer, PrinterModule::Prt3287, kEnglish, handle);
              return true;
            })
      .Then("Cancel", [&] { return ClickOn(*dialog->FindWindow(IDCANCEL)); });
  // True although the dialog is cancelled: the result tells that a dialog was shown, not how it
  // was answered.
  EXPECT_TRUE(RunPrinterConfigDialog(printer, PrinterModule::Prt3287, kEnglish, handle));
  EXPECT_TRUE(script.Done());
  EXPECT_TRUE(frameOff);
  EXPECT_TRUE(placedOver) << "the dialog lies on the terminal's frame";
  EXPECT_FALSE(second) << "no second dialog while one runs";
  EXPECT_TRUE(frame->IsEnabled());
  // Focus comes back through events, so it is waited for; it belongs to the registered child
  // window, not the frame.
  EXPECT_TRUE(ql::testing::RunUntil([&] { return wxWindow::FindFocus() == terminal; }));
  // Destroy defers the deletion of a top-level window, so the pending events are run before the
  // test ends.
  frame->Destroy();
  ql::testing::RunPending();
}

}  // namespace
}  // namespace ql::printing::test
