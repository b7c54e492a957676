// The configuration dialogs of a 3287 printer session of qln4gui.so in a
// terminal window under the test's X server: F6 opens the page set-up
// dialog over the window, a point size and a margin chosen with the
// keyboard and OK are in the session's properties and its next save, and
// F6 while a job is open shows the refusal instead.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "api/telnetcodes.h"
#include "dialogdriving.h"
#include "guikerneltesting.h"
#include "platform/guiwindows.h"
#include "testing/gui/wxtestapp.h"
#include "testing/scriptedhost.h"
#include "testing/tn3270host.h"
#include "testing/gui/xdotool.h"

namespace ql::ibm3270::test {
namespace {

namespace tn = ql::testing::tn3270;
using ql::printing::test::BoxAnswers;
using ql::printing::test::ModalScript;
using ql::printing::test::PageSetupVisit;
using ql::printing::test::SavedValue;
using ql::testing::HostStep;
using ql::testing::RunUntil;
using ql::testing::ScriptedHost;
using ql::testing::XDoTool;

class Prt3287ConfigDialog : public ql::gui::test::GuiKernelTest {
 protected:
  std::string ExtraGlobalIni() const override { return "prt3287=IBM 3287 Printer\n"; }
  std::string SessionFile() const override {
    return "[Session]\nEmulation=prt3287.dll\nCommunications=\nAutoConnect=0\nPrinter.Device=PDF\n"
           "Printer.Output=FILE:" +
           Home().Path("printout.pdf") + "\nPrinter.Default=0\n[Display]\nDisconScreenMode=0\n";
  }
  int32_t Int(const char16_t* name) const {
    int32_t value = -12345;
    uint64_t size = sizeof value;
    EXPECT_EQ(ql::gui::test::Kernel().PropGetValueW(Session(), name, kPropInteger, &value, &size), 0);
    return value;
  }
  std::string StatusRow() const {
    const std::u16string row = ReadRow(2);
    return std::string(row.begin(), row.end());
  }
};

TEST_F(Prt3287ConfigDialog, F6OpensThePageSetupOverTheWindowAndOkStoresTheChoices) {
  ASSERT_TRUE(Focus());
  PageSetupVisit visit;
  ModalScript script;
  ChooseSizeAndMarginThenOk(script, *Frame(), "prt3287-page-setup.png", visit);
  ASSERT_TRUE(XDoTool::Key("F6"));
  ASSERT_TRUE(RunUntil([&] { return script.Done(); }));
  EXPECT_TRUE(visit.terminalOff);
  EXPECT_TRUE(visit.placedOver);
  // The terminal window takes the keys again.
  EXPECT_TRUE(RunUntil([&] { return Frame()->IsEnabled() && ::IsWindowEnabled(Handle()); }));
  EXPECT_TRUE(RunUntil([&] { return wxWindow::FindFocus() == Window(); }));
  EXPECT_EQ(std::to_string(Int(u"emulation.Point Size")), visit.size);
  const int32_t left = ql::printing::test::TwipsOf(visit.margin, visit.unit);
  EXPECT_EQ(Int(u"emulation.Left Margin"), left) << visit.margin << " " << visit.unit;
  ASSERT_EQ(ql::gui::test::Kernel().ConfigSave(Session()), 0);
  const std::string saved = Home().ReadFile(Home().Path("vt.qlc"));
  EXPECT_EQ(SavedValue(saved, "Point Size"), visit.size) << saved;
  EXPECT_EQ(SavedValue(saved, "Left Margin"), std::to_string(left));
}

// The same session on telnet.dll, connected at its start to a TN3270E
// printer host on 127.0.0.1 that opens a job and leaves it open.
class Prt3287ConfigDialogInAJob : public Prt3287ConfigDialog {
 protected:
  std::string ExtraGlobalIni() const override { return "prt3287=IBM 3287 Printer\n[CommsList]\ntelnet=Telnet\n"; }
  void BeforeSessionStart() override {
    std::vector<HostStep> steps = tn::Tn3270eNegotiation(
        "IBM-3287-1", "PRT01", {kTn3270eResponses, kTn3270eBindImage, kTn3270eScsCtlCodes, kTn3270eDataStreamCtl});
    steps.push_back(Send(tn::kDataTypeBindImage, 0, std::string("\x31\x01\x03\x03", 4)));
    steps.push_back(Send(tn::kDataTypeScs, 1, tn::Ebcdic("AN OPEN JOB") + "\x15"));
    steps.push_back(HostStep::ExpectClosed(180000));
    host_ = std::make_unique<ScriptedHost>(steps);
    ASSERT_TRUE(host_->Started());
  }
  std::string SessionFile() const override {
    std::string file = Prt3287ConfigDialog::SessionFile();
    file.replace(file.find("Communications=\nAutoConnect=0"), 29, "Communications=telnet.dll\nAutoConnect=1");
    return file + "[Telnet]\nHost=127.0.0.1\nPortNo=" + std::to_string(host_->Port()) + "\n";
  }
  static HostStep Send(uint8_t dataType, uint16_t sequence, const std::string& record) {
    return HostStep::Send(tn::EndOfRecord(tn::Tn3270eHeader(dataType, sequence) + record));
  }

  std::unique_ptr<ScriptedHost> host_;
};

TEST_F(Prt3287ConfigDialogInAJob, F6ShowsTheRefusalInsteadOfTheDialog) {
  ASSERT_TRUE(RunUntil([&] { return StatusRow().find("*** ACTIVE ***") != std::string::npos; }))
      << StatusRow() << host_->Transcript();
  BoxAnswers boxes(wxID_OK);
  ASSERT_TRUE(Focus());
  ASSERT_TRUE(XDoTool::Key("F6"));
  ASSERT_TRUE(RunUntil([&] { return boxes.texts.size() == 1; }));
  EXPECT_EQ(boxes.texts[0], "Please configure the\nprinter when it is idle");
  EXPECT_EQ(boxes.captions[0], "Print Error");
  EXPECT_TRUE(boxes.dialogs.empty()) << boxes.dialogs[0];
  EXPECT_NE(StatusRow().find("*** ACTIVE ***"), std::string::npos) << "the job goes on: " << StatusRow();
}

}  // namespace
}  // namespace ql::ibm3270::test
