#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/devmode.h"
#include "platform/errors.h"
#include "print/printdevice.h"
#include "printtesting.h"
#include "testing/contains.h"
#include "testing/privatecupsd.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::print::test {

namespace {

using ql::testing::Contains;

LOGFONTW Font(const char16_t* face, LONG height, LONG weight = FW_NORMAL) {
  LOGFONTW font{};
  font.lfHeight = height;
  font.lfWeight = weight;
  std::memcpy(font.lfFaceName, face, (ql::Length(face) + 1) * sizeof(char16_t));
  return font;
}

// A 10-point character height at the device's resolution.
LONG TenPoints(PrintDevice& device) { return -(10 * device.GetDeviceCaps(LOGPIXELSY) / 72); }

std::vector<uint8_t> DevModeOf(DWORD fields, SHORT orientation, SHORT paper) {
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  mode.dmFields = fields;
  mode.dmOrientation = orientation;
  mode.dmPaperSize = paper;
  std::vector<uint8_t> bytes(sizeof mode);
  std::memcpy(bytes.data(), &mode, sizeof mode);
  return bytes;
}

class PrintDeviceTest : public ql::testing::TempHomeTest {
 protected:
  PrinterChoice FileChoice(const std::string& name) const {
    return {u"PDF", u"", u"FILE:" + Home().WidePath(name), {}};
  }
};

TEST_F(PrintDeviceTest, DrawnPagesArriveInThePdfFileForThisUserAlone) {
  const std::string pdf = Home().Path("out.pdf");
  std::unique_ptr<PrintDevice> device = CurrentPrintBackEnd().CreateDCW(FileChoice("out.pdf"));
  ASSERT_TRUE(device);
  ASSERT_TRUE(device->CreateFontIndirectW(Font(u"Courier New", TenPoints(*device))));
  EXPECT_EQ(device->GetTextFaceW(), u"Liberation Mono");
  TEXTMETRICW metrics{};
  ASSERT_TRUE(device->GetTextMetricsW(&metrics));
  // A monospace face at 10 points and 300 dpi: about 42 units the em, 25
  // the character.
  EXPECT_GE(metrics.tmHeight, 40);
  EXPECT_LE(metrics.tmHeight, 60);
  EXPECT_GE(metrics.tmAveCharWidth, 22);
  EXPECT_LE(metrics.tmAveCharWidth, 28);
  EXPECT_EQ(metrics.tmAveCharWidth, metrics.tmMaxCharWidth);

  const DOCINFOW info{sizeof(DOCINFOW), u"Report", nullptr, nullptr, 0};
  ASSERT_GT(device->StartDocW(info), 0);
  ASSERT_GT(device->StartPage(), 0);
  ASSERT_TRUE(device->TextOutW(0, 0, u"first page, line one", 20));
  ASSERT_TRUE(device->TextOutW(0, metrics.tmHeight, u"line two", 8));
  ASSERT_GT(device->EndPage(), 0);
  ASSERT_GT(device->StartPage(), 0);
  ASSERT_TRUE(device->TextOutW(0, 0, u"second page", 11));
  ASSERT_GT(device->EndPage(), 0);
  ASSERT_GT(device->EndDocW(), 0);

  EXPECT_EQ(FileMode(pdf), 0600u);
  const std::string text = PdfText(pdf);
  const size_t pageBreak = text.find('\f');
  ASSERT_NE(pageBreak, std::string::npos) << text;
  EXPECT_TRUE(Contains(text.substr(0, pageBreak), "first page, line one\n")) << text;
  EXPECT_TRUE(Contains(text.substr(0, pageBreak), "line two")) << text;
  EXPECT_TRUE(Contains(text.substr(pageBreak), "second page")) << text;
}

TEST_F(PrintDeviceTest, TextAtTheCurrentPositionMovesItByTheTextsWidth) {
  std::unique_ptr<PrintDevice> device = CurrentPrintBackEnd().CreateDCW(FileChoice("cp.pdf"));
  ASSERT_TRUE(device);
  device->CreateFontIndirectW(Font(u"Courier New", TenPoints(*device)));
  TEXTMETRICW metrics{};
  device->GetTextMetricsW(&metrics);
  ASSERT_GT(device->StartDocW({sizeof(DOCINFOW), u"cp", nullptr, nullptr, 0}), 0);
  ASSERT_GT(device->StartPage(), 0);
  EXPECT_EQ(device->SetTextAlign(TA_UPDATECP), TA_NOUPDATECP);
  device->MoveToEx(100, 200, nullptr);
  ASSERT_TRUE(device->TextOutW(0, 0, u"abcdefghij", 10));
  POINT position{};
  device->GetCurrentPositionEx(&position);
  EXPECT_NEAR(position.x, 100 + 10 * metrics.tmAveCharWidth, 5);
  EXPECT_EQ(position.y, 200);
  device->EndPage();
  device->EndDocW();
}

TEST_F(PrintDeviceTest, ThePageFollowsTheDeviceModesPaperAndOrientation) {
  struct Case {
    const char* what;
    std::vector<uint8_t> devMode;
    int width;
    int height;
  };
  const Case cases[] = {
      {"no device mode: A4", {}, 2480, 3507},
      {"Letter", DevModeOf(DM_PAPERSIZE, 0, DMPAPER_LETTER), 2550, 3300},
      {"A4 landscape", DevModeOf(DM_PAPERSIZE | DM_ORIENTATION, DMORIENT_LANDSCAPE, DMPAPER_A4), 3507, 2480},
      {"a paper size not marked as set", DevModeOf(0, DMORIENT_LANDSCAPE, DMPAPER_LETTER), 2480, 3507},
      {"a device mode cut short", std::vector<uint8_t>(40, 0xFF), 2480, 3507},
  };
  for (const Case& c : cases) {
    PrinterChoice choice = FileChoice("caps.pdf");
    choice.devMode = c.devMode;
    std::unique_ptr<PrintDevice> device = CurrentPrintBackEnd().CreateDCW(choice);
    ASSERT_TRUE(device) << c.what;
    EXPECT_EQ(device->GetDeviceCaps(PHYSICALWIDTH), c.width) << c.what;
    EXPECT_EQ(device->GetDeviceCaps(PHYSICALHEIGHT), c.height) << c.what;
    const int margin = device->GetDeviceCaps(PHYSICALOFFSETX);
    EXPECT_GT(margin, 0) << c.what;
    EXPECT_EQ(device->GetDeviceCaps(HORZRES), c.width - 2 * margin) << c.what;
    EXPECT_EQ(device->GetDeviceCaps(VERTRES), c.height - 2 * device->GetDeviceCaps(PHYSICALOFFSETY)) << c.what;
    EXPECT_EQ(device->GetDeviceCaps(LOGPIXELSX), 300) << c.what;
  }
}

TEST_F(PrintDeviceTest, WithoutASchedulerOnlyFileOutputsPrint) {
  Home().SetVariable("CUPS_SERVER", Home().Path("no-such.sock"));
  SetLastError(0);
  EXPECT_FALSE(CurrentPrintBackEnd().CreateDCW({u"office", u"", u"", {}}));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PRINTER_NAME));
  EXPECT_FALSE(CurrentPrintBackEnd().OpenPrinterW({u"office", u"", u"", {}}));
  EXPECT_EQ(CurrentPrintBackEnd().DefaultPrinter(), u"");
  EXPECT_TRUE(CurrentPrintBackEnd().CreateDCW(FileChoice("file.pdf")));
  // A relative path is no file output.
  EXPECT_FALSE(CurrentPrintBackEnd().CreateDCW({u"PDF", u"", u"FILE:out.pdf", {}}));
}

TEST_F(PrintDeviceTest, ADocumentOnAQueueIsOnePdfJobOfThePrivateScheduler) {
  ql::testing::PrivateCupsd cupsd(Home());
  ASSERT_TRUE(cupsd.Running());
  ASSERT_TRUE(cupsd.AddHeldQueue("office", true));
  EXPECT_EQ(CurrentPrintBackEnd().DefaultPrinter(), u"office");
  EXPECT_FALSE(CurrentPrintBackEnd().CreateDCW({u"elsewhere", u"", u"", {}}));

  std::unique_ptr<PrintDevice> device = CurrentPrintBackEnd().CreateDCW({u"office", u"", u"", {}});
  ASSERT_TRUE(device);
  device->CreateFontIndirectW(Font(u"Courier New", TenPoints(*device)));
  ASSERT_GT(device->StartDocW({sizeof(DOCINFOW), u"Quillon4", nullptr, nullptr, 0}), 0);
  device->StartPage();
  device->TextOutW(0, 0, u"sent to the queue", 17);
  device->EndPage();
  ASSERT_GT(device->EndDocW(), 0);

  const std::optional<std::string> document = cupsd.WaitForDocument(1);
  ASSERT_TRUE(document);
  EXPECT_TRUE(document->starts_with("%PDF-"));
  const std::string pdf = Home().WriteFile("received.pdf", *document);
  EXPECT_TRUE(Contains(PdfText(pdf), "sent to the queue"));
}

}  // namespace

}  // namespace ql::print::test
