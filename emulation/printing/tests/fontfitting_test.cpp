// Fonts fitted on the system's print device (cairo with fontconfig's
// Liberation Mono for "Courier New") and on the recording back end's
// fixed font.
#include "printing/fontfitting.h"

#include <gtest/gtest.h>

#include "testing/recordingprintbackend.h"
#include "testing/temphome.h"

namespace ql::printing::test {
namespace {

class FontFitting : public ql::testing::TempHomeTest {
 protected:
  std::unique_ptr<ql::print::PrintDevice> PdfDevice() {
    return ql::print::CurrentPrintBackEnd().CreateDCW({u"PDF", u"", u"FILE:" + Home().WidePath("fit.pdf"), {}});
  }
};

TEXTMETRICW Metrics(ql::print::PrintDevice& device) {
  TEXTMETRICW metrics{};
  device.GetTextMetricsW(&metrics);
  return metrics;
}

TEST_F(FontFitting, ACellIsFilledByHeightOrRefittedByWidthWhenTheCharactersComeOutTooWide) {
  std::unique_ptr<ql::print::PrintDevice> device = PdfDevice();
  ASSERT_TRUE(device);
  // Wide cells: the font as high as the cell.
  FittedFont tall = FitFontToCell(*device, u"Courier New", 60, 50);
  EXPECT_EQ(tall.font.lfHeight, 50);
  EXPECT_EQ(tall.font.lfWidth, 0);
  EXPECT_EQ(Metrics(*device).tmHeight, 50);
  EXPECT_EQ(tall.pointSize, 12) << "50 units at 300 dpi";
  EXPECT_EQ(device->GetTextFaceW(), u"Liberation Mono");
  // Narrow cells: a font 50 high has characters of about 26, more than
  // 20 × 51 ÷ 50; the font of the cell's width takes its place.
  FittedFont narrow = FitFontToCell(*device, u"Courier New", 20, 50);
  EXPECT_EQ(narrow.font.lfHeight, 0);
  EXPECT_EQ(narrow.font.lfWidth, 20);
  EXPECT_LE(Metrics(*device).tmAveCharWidth, 20);
  EXPECT_LT(Metrics(*device).tmHeight, 50);
  EXPECT_LT(narrow.pointSize, tall.pointSize);
  EXPECT_EQ(FitFontToCell(*device, u"Courier New", 0, 50).pointSize, 0);
}

TEST_F(FontFitting, AFontRealisedLargerThanTheLimitIsMadeAPointSmaller) {
  std::unique_ptr<ql::print::PrintDevice> device = PdfDevice();
  ASSERT_TRUE(device);
  // Liberation Mono's cell is about 1.13 of its character height: 10
  // points realise as 11, 9 as 10.
  const SizedFont ten = SelectFontWithin(*device, u"Courier New", 10, 10);
  EXPECT_EQ(ten.characterSize, 9);
  EXPECT_EQ(ten.pointSize, 10);
  EXPECT_EQ(RealisedPointSize(*device), 10);
  const SizedFont loose = SelectFontWithin(*device, u"Courier New", 10, 11);
  EXPECT_EQ(loose.characterSize, 10);
  EXPECT_EQ(SelectFontWithin(*device, u"Courier New", 0, 10).characterSize, 0);
}

TEST_F(FontFitting, AFontThatNeverFitsStopsAtOnePoint) {
  ql::testing::RecordingPrintBackEnd backEnd;
  // The recording device's font is 50 units (12 points) at any size.
  std::unique_ptr<ql::print::PrintDevice> device = backEnd.CreateDCW({u"Recorder", u"", u"", {}});
  ASSERT_TRUE(device);
  const SizedFont sized = SelectFontWithin(*device, u"Courier New", 6, 6);
  EXPECT_EQ(sized.characterSize, 1);
  EXPECT_EQ(sized.pointSize, 12);
}

}  // namespace
}  // namespace ql::printing::test
