// A host without a display or wx application (a headless kernel): the
// dialogs are not shown, and the printer is left as it was.
#include <gtest/gtest.h>

#include <wx/app.h>

#include "arithmeticprinter.h"
#include "printdialogs/configdialogrunner.h"

namespace ql::printing::test {
namespace {

TEST(PrinterConfigHeadless, NoDialogIsShownWithoutATerminalWindowOrAToolkit) {
  ASSERT_EQ(wxTheApp, nullptr);
  int translations = 0;
  const TranslateFn translate = [&](const std::string&, std::u16string_view english) {
    ++translations;
    return std::u16string(english);
  };
  for (HWND terminal : {static_cast<HWND>(nullptr), reinterpret_cast<HWND>(uintptr_t{0x1234})}) {
    ArithmeticPrinter printer;
    printer.active.leftMargin = 720;
    const PageFormat before = printer.active;
    EXPECT_FALSE(RunPrinterConfigDialog(printer, PrinterModule::Prt3287, translate, terminal));
    EXPECT_EQ(printer.active, before);
    EXPECT_EQ(printer.saved, PageFormat{}) << "the format is not even applied";
    EXPECT_EQ(printer.changes, 0);
  }
  EXPECT_EQ(translations, 0);
}

}  // namespace
}  // namespace ql::printing::test
