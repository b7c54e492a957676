// The graphics window in a terminal window: a TeleVideo 955 session of
// qln4gui.so under the test's X server, host data handed to it as the comms
// module would. Its vectors are painted in the band from 11/26 to 20/26 of
// the window's height over the window colour; after the mode ends and its
// delay has passed, with no host data in between, the band shows the
// terminal's cells again.
#include <gtest/gtest.h>

#include <wx/image.h>

#include <string>

#include "guikerneltesting.h"
#include "platform/guiwindows.h"
#include "testing/gui/capture.h"
#include "testing/gui/wxtestapp.h"

namespace ql::stratus::test {
namespace {

using ql::testing::CaptureWindow;
using ql::testing::PixelAt;
using ql::testing::RunUntil;

constexpr uint32_t kLineColour = 0x000000;

class Tele955GraphicsWindow : public ql::gui::test::GuiKernelTest {
 protected:
  std::string ExtraGlobalIni() const override { return "tele955=TeleVideo 955\n"; }
  std::string SessionFile() const override {
    return "[Session]\nEmulation=tele955.dll\nCommunications=\nAutoConnect=0\n"
           "[Colours]\nScheme=Terminal\n"
           "[Display]\nDisconScreenMode=0\nAutoScale=0\nVScrollMode=0\nHScrollMode=0\n"
           "BaseFont=20 10 0 0 400 0 0 0 0 0 0 0 0 \"QuillonSE\"\n";
  }

  // The pixels of the band's rows that differ between two pictures.
  static int BandDifferences(const wxImage& a, const wxImage& b) {
    const int height = a.GetHeight();
    int differing = 0;
    for (int y = height * 11 / 26; y < height * 20 / 26; ++y)
      for (int x = 0; x < a.GetWidth(); ++x) differing += PixelAt(a, x, y) != PixelAt(b, x, y) ? 1 : 0;
    return differing;
  }
};

// GS, then y1 128, x1 256, y2 128, x2 768: a level line across the middle
// half of the window, 128 units above the band's bottom edge.
constexpr char kVector[] = "\x1d$@(@$@8@";

TEST_F(Tele955GraphicsWindow, TheBandShowsTheVectorsThenTheCellsAgain) {
  // Text on the rows under the band, the cursor left above it.
  std::string text;
  for (int row = 8; row < 22; ++row) text += "\x1b=" + std::string(1, static_cast<char>(32 + row)) + " BAND ROW TEXT";
  HostSends(text + "\x1b=!!");
  ASSERT_TRUE(RunUntil([&] { return ReadRow(9 + 1, 13) == u"BAND ROW TEXT"; }));
  wxImage cells;
  ASSERT_TRUE(RunUntil([&] {
    cells = CaptureWindow(Handle());
    wxImage again = CaptureWindow(Handle());
    return cells.IsOk() && again.IsOk() && BandDifferences(cells, again) == 0 &&
           ql::testing::InkIn(cells, 0, cells.GetHeight() * 11 / 26, cells.GetWidth(), cells.GetHeight() * 9 / 26,
                              PixelAt(cells, 0, cells.GetHeight() / 2)) > 0;
  })) << "the text is painted";

  HostSends(std::string("\x1b[?38h") + kVector);
  const uint32_t window = ql::testing::RgbOf(GetSysColor(COLOR_WINDOW));
  const int width = cells.GetWidth();
  const int height = cells.GetHeight();
  const int lineY = 20 * height / 26 - 128 * height / 768;
  wxImage drawn;
  ASSERT_TRUE(RunUntil([&] {
    drawn = CaptureWindow(Handle());
    return PixelAt(drawn, width / 2, lineY) == kLineColour && PixelAt(drawn, width / 2, lineY + 10) == window;
  })) << "the line is painted";
  EXPECT_EQ(PixelAt(drawn, 256 * width / 1024 + 2, lineY), kLineColour);
  EXPECT_EQ(PixelAt(drawn, 768 * width / 1024 - 2, lineY), kLineColour);
  EXPECT_EQ(PixelAt(drawn, 256 * width / 1024 - 4, lineY), window) << "the line starts at x 256";
  EXPECT_EQ(PixelAt(drawn, 768 * width / 1024 + 4, lineY), window) << "and ends at x 768";
  EXPECT_EQ(PixelAt(drawn, width / 2, height * 11 / 26 + 1), window) << "the band's top";
  EXPECT_EQ(PixelAt(drawn, width / 2, height * 20 / 26 - 1), window) << "the band's bottom";
  EXPECT_EQ(PixelAt(drawn, width / 2, height * 11 / 26 - 2), PixelAt(cells, width / 2, height * 11 / 26 - 2))
      << "above the band the cells stay";
  if (HasFailure()) ql::testing::SaveScreenshot(ql::testing::FailureArtifactPath("tele955-band.png"));

  // The mode ends; the window goes when its delay (2000 ms) has passed, on
  // the periodic notification alone.
  HostSends("\x1b[?38l");
  EXPECT_TRUE(RunUntil([&] { return BandDifferences(cells, CaptureWindow(Handle())) == 0; }))
      << "the band shows the cells again";
}

}  // namespace
}  // namespace ql::stratus::test
