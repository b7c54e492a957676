// The configuration dialogs of a 3287 printer session of qln4gui.so in a
// terminal window under the test's X server: F6 opens the page set-up
// dialog over the window, a point size and a margin chosen with the
// keyboard and OK are in the session's properties and its next save, and
// F6 while a job is open shows the refusal instead.
#include <gtest/gtest.h>

#include <string>

#include "framework/propertydef.h"
#include "dialogdriving.h"
#include "guikerneltesting.h"
#include "platform/guiwindows.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"

namespace ql::ibm3270::test {
namespace {

using ql::printing::test::BoxAnswers;
using ql::printing::test::ModalScript;
using ql::printing::test::PageSetupVisit;
using ql::testing::RunUntil;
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
  EXPECT_EQ(std::to_string(Int(u"Point Size")), visit.size);
  const int32_t left = ql::printing::test::TwipsOf(visit.margin, visit.unit);
  EXPECT_EQ(Int(u"Left Margin"), left) << visit.margin << " " << visit.unit;
  ASSERT_EQ(ql::gui::test::Kernel().ConfigSave(Session()), 0);
  const std::string saved = Home().ReadFile(Home().Path("vt.qlc"));
  EXPECT_NE(saved.find("Point Size=" + visit.size + "\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Left Margin=" + std::to_string(left) + "\n"), std::string::npos) << saved;
}

TEST_F(Prt3287ConfigDialog, F6WhileAJobIsOpenShowsTheRefusalInsteadOfTheDialog) {
  // An SCS record with a character: the job opens.
  const std::string record("\xFF\x02\x00\x00\xC1", 5);
  ASSERT_EQ(ql::gui::test::Kernel().InsertCommsInput(Session(), reinterpret_cast<const uint8_t*>(record.data()),
                                                     static_cast<int32_t>(record.size()), 2, 0),
            0);
  ASSERT_TRUE(RunUntil([&] { return StatusRow().find("*** ACTIVE ***") != std::string::npos; })) << StatusRow();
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
