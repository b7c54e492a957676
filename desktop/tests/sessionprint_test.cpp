// The session's print command against telnetd on 127.0.0.1, printing to a
// PDF file read back with pdftotext: without a selection the screen is
// printed at once; with one the print screen dialog asks, its Cancel
// prints nothing, and OK prints the selected text or the whole screen.
#include <gtest/gtest.h>

#include <wx/radiobut.h>
#include <wx/stattext.h>

#include <memory>
#include <optional>
#include <string>

#include "api/events.h"
#include "api/records.h"
#include "desktop/commandids.h"
#include "desktop/dialogs/sessiondialogs.h"
#include "desktoptesting.h"
#include "testing/childprocess.h"
#include "testing/gui/modaldialogs.h"
#include "testing/gui/wxtestapp.h"
#include "testing/inetdspawner.h"
#include "testing/pdftext.h"
#include "testing/telnetdpeer.h"
#include "text/utf16.h"

namespace ql::desktop::test {
namespace {

using ql::testing::PdfText;
using ql::testing::Press;
using ql::testing::WhenDialogOpens;

using ql::testing::RunUntil;

// Print runs closed (NEV_PRINTCTRL with 1).
int closedRuns = 0;

// The kernel calls this for the event SetUp registers. Only a fourth argument of 1 adds to the
// count, so the tests can wait for an exact number of finished runs.
int32_t CountClosedRuns(uint64_t, uint32_t, uint64_t, uint64_t wParam, uint64_t) {
  if (wParam == 1) ++closedRuns;
  return 0;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Each test starts with a live session whose screen holds two known lines on separate rows and
// whose printer writes to pdf_ in the test's home.
class SessionPrintTest : public DesktopSessionTest {
 protected:
  void SetUp() override {
    DesktopSessionTest::SetUp();
    // The counter is a global that outlives the fixture: a count left by an earlier test would end
    // a wait for closedRuns == 1 too soon or never.
    closedRuns = 0;
    // The script ends in cat, which keeps the connection open while the test prints.
    telnetd_ = ql::testing::StartTelnetd(Home(), "#!/bin/sh\nprintf 'HOST DRAWN SCREEN\\r\\n'\necho READY\nexec cat\n");
    ASSERT_TRUE(telnetd_->Started());
    pdf_ = Home().Path("screen.pdf");
    OpenFrame(WriteSession("print.qlc", "[Session]\nCommunications=telnet.dll\nEmulation=termvt.dll\nAutoConnect=1\n"
                                        "Printer.Device=PDF\nPrinter.Output=FILE:" + pdf_ + "\nPrinter.Default=0\n"
                                        "[Telnet]\nHost=127.0.0.1\nPromptForHost=0\nPortNo=" +
                                            std::to_string(telnetd_->Port()) + "\n"));
    uint32_t registration = 0;
    ASSERT_EQ(Control().Kernel.RegisterEvent(Control().Session, NEV_PRINTCTRL, 0, &CountClosedRuns, &registration), 0);
    // READY is the last line the script writes, so once it shows, the line before it has arrived
    // too.
    ASSERT_TRUE(Shows(u"READY")) << ScreenText(Control());
  }
  // Hands the menu command straight to the panel. Tests that expect a dialog check Acted() right
  // after this call, so the dialog has to be answered before ProcessEvent returns.
  void Print() {
    wxCommandEvent command(wxEVT_MENU, kCmdFilePrint);
    Panel().GetEventHandler()->ProcessEvent(command);
  }
  // Selects the row that shows the text.
  void SelectRowOf(const std::u16string& text) {
    for (int32_t row = 0; row < 40; ++row) {
      if (ScreenRow(Control(), row).find(text) == std::u16string::npos) continue;
      // Start and end lie on the same row, columns 0 to 79, so no other row's text can enter the
      // selection.
      const DispSelectionRecord selection{sizeof(DispSelectionRecord), row, 0, row, 79, 1};
      ASSERT_EQ(Control().Kernel.DispSelectRegion(Control().Session, &selection), 0);
      // Reading the selection back makes a call that returned 0 but selected nothing fail here,
      // not later as a dialog that never opened.
      DispSelectionRecord now{};
      now.Size = sizeof now;
      ASSERT_EQ(Control().Kernel.DispGetSelect(Control().Session, &now), 0);
      ASSERT_NE(now.kind, 0);
      return;
    }
    // FAIL leaves only this helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    FAIL() << "no row shows it: " << ScreenText(Control());
  }

  std::unique_ptr<ql::testing::InetdSpawner> telnetd_;
  std::string pdf_;
};

TEST_F(SessionPrintTest, WithoutASelectionTheScreenIsPrintedAtOnce) {
  bool asked = false;
  // No dialog is expected. Should one open, it is cancelled so that its modal loop cannot hold up
  // the test, and asked records it.
  WhenDialogOpens dialog("Print Screen", [&](wxDialog& shown) {
    asked = true;
    Press(shown, wxID_CANCEL);
  });
  Print();
  ASSERT_TRUE(RunUntil([] { return closedRuns == 1; })) << "the print run closed";
  EXPECT_FALSE(asked);
  const std::string job = PdfText(pdf_);
  EXPECT_TRUE(Has(job, "HOST DRAWN SCREEN")) << job;
  EXPECT_TRUE(Has(job, "READY")) << job;
}

TEST_F(SessionPrintTest, WithASelectionTheDialogAsksWhatToPrint) {
  ASSERT_NO_FATAL_FAILURE(SelectRowOf(u"HOST DRAWN SCREEN"));
  std::u16string printer;
  Control().GetPropertyText(u"PrinterDescription", printer);
  // Cancel prints nothing.
  bool selectedFirst = false;
  bool enabled = false;
  std::string label;
  {
    // The controls can be read only while the dialog is up, so their values are copied out here
    // and compared after it has closed.
    WhenDialogOpens dialog("Print Screen", [&](wxDialog& shown) {
      selectedFirst = static_cast<wxRadioButton*>(shown.FindWindow(kSelectedTextId))->GetValue() &&
                      !static_cast<wxRadioButton*>(shown.FindWindow(kEntireScreenId))->GetValue();
      enabled = shown.FindWindow(kSelectedTextId)->IsEnabled();
      label = static_cast<wxStaticText*>(shown.FindWindow(kPrinterLabelId))->GetLabel().utf8_string();
      Press(shown, wxID_CANCEL);
    });
    Print();
    ASSERT_TRUE(dialog.Acted());
  }
  EXPECT_TRUE(selectedFirst);
  EXPECT_TRUE(enabled);
  EXPECT_EQ(label, Utf16ToUtf8(printer));
  // OK with Selected text: the selected row alone.
  {
    // OK is pressed without touching the radio buttons, so this job depends on the preselected
    // choice checked above.
    WhenDialogOpens dialog("Print Screen", [&](wxDialog& shown) { Press(shown, wxID_OK); });
    Print();
    ASSERT_TRUE(dialog.Acted());
  }
  // Waiting for at least 1, not exactly 1, lets an extra run from the cancelled dialog reach the
  // EXPECT_EQ below instead of ending in a timeout.
  ASSERT_TRUE(RunUntil([] { return closedRuns >= 1; })) << "the print run closed";
  EXPECT_EQ(closedRuns, 1) << "the cancelled dialog printed nothing";
  const std::string selected = PdfText(pdf_);
  EXPECT_TRUE(Has(selected, "HOST DRAWN SCREEN")) << selected;
  EXPECT_FALSE(Has(selected, "READY")) << selected;
  // OK with Entire screen: the whole screen.
  ASSERT_NO_FATAL_FAILURE(SelectRowOf(u"HOST DRAWN SCREEN"));
  {
    WhenDialogOpens dialog("Print Screen", [&](wxDialog& shown) {
      static_cast<wxRadioButton*>(shown.FindWindow(kEntireScreenId))->SetValue(true);
      Press(shown, wxID_OK);
    });
    Print();
    ASSERT_TRUE(dialog.Acted());
  }
  // Both jobs go to the same path, so the file is read only after the count moves from 1 to 2;
  // before that it could still hold the first job.
  ASSERT_TRUE(RunUntil([] { return closedRuns == 2; })) << "the second run closed";
  const std::string whole = PdfText(pdf_);
  EXPECT_TRUE(Has(whole, "HOST DRAWN SCREEN")) << whole;
  EXPECT_TRUE(Has(whole, "READY")) << whole;
}

}  // namespace
}  // namespace ql::desktop::test
