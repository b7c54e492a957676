// The configuration dialogs of a 5250 printer session (term5250.so with
// prt5250.so) of qln4gui.so in a terminal window under the test's X
// server: F5 of the status panel opens the page set-up dialog over the
// window, and a point size and a margin chosen with the keyboard and OK
// are in the session's next save.
#include <gtest/gtest.h>

#include <string>

#include "dialogdriving.h"
#include "guikerneltesting.h"
#include "platform/guiwindows.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"

namespace ql::ibm5250::test {
namespace {

using ql::printing::test::ModalScript;
using ql::printing::test::PageSetupVisit;
using ql::printing::test::SavedValue;
using ql::testing::RunUntil;
using ql::testing::XDoTool;

class Prt5250ConfigDialog : public ql::gui::test::GuiKernelTest {
 protected:
  std::string ExtraGlobalIni() const override { return "term5250=IBM 5250\n"; }
  std::string SessionFile() const override {
    return "[Session]\nEmulation=term5250.dll\nCommunications=\nAutoConnect=0\nPrinter.Device=PDF\n"
           "Printer.Output=FILE:" +
           Home().Path("printout.pdf") + "\nPrinter.Default=0\n[TERM5250]\nIBM 5250 Mode=63\n"
           "[Display]\nDisconScreenMode=0\n";
  }
  std::string Row(int32_t row) const {
    const std::u16string text = ReadRow(row);
    return std::string(text.begin(), text.end());
  }
};

TEST_F(Prt5250ConfigDialog, F5OfTheStatusPanelOpensThePageSetupOverTheWindowAndOkChangesTheSave) {
  ASSERT_TRUE(RunUntil([&] { return Row(10).find("Config") != std::string::npos; })) << Row(10);
  ASSERT_TRUE(Focus());
  PageSetupVisit visit;
  ModalScript script;
  ChooseSizeAndMarginThenOk(script, *Frame(), "prt5250-page-setup.png", visit);
  ASSERT_TRUE(XDoTool::Key("F5"));
  ASSERT_TRUE(RunUntil([&] { return script.Done(); }));
  EXPECT_TRUE(visit.terminalOff);
  EXPECT_TRUE(visit.placedOver);
  EXPECT_TRUE(RunUntil([&] { return Frame()->IsEnabled() && ::IsWindowEnabled(Handle()); }));
  EXPECT_TRUE(RunUntil([&] { return wxWindow::FindFocus() == Window(); }));
  ASSERT_EQ(ql::gui::test::Kernel().ConfigSave(Session()), 0);
  const std::string saved = Home().ReadFile(Home().Path("vt.qlc"));
  EXPECT_EQ(SavedValue(saved, "Point Size"), visit.size) << saved;
  const int32_t left = ql::printing::test::TwipsOf(visit.margin, visit.unit);
  EXPECT_EQ(SavedValue(saved, "Left Margin"), std::to_string(left)) << visit.margin;
}

}  // namespace
}  // namespace ql::ibm5250::test
