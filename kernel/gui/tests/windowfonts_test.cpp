// The terminal window's screen fonts in a live host window: cells scaled to
// the window under AutoScale, the overline font's runs with a line along
// their top, and the Unicode/DBCS font and U+005C.
#include "guikerneltesting.h"
#include "framework/propertydef.h"
#include "guifonts/defaultglobalini.h"
#include "testing/gui/capture.h"
#include "testing/gui/wxtestapp.h"

namespace ql::gui::test {
namespace {

using ql::testing::RunUntil;

DispDisplayInfoRecord Info(uint64_t session) {
  DispDisplayInfoRecord info{};
  info.Size = sizeof info;
  EXPECT_EQ(Kernel().DispGetDisplayInfo(session, &info), 0);
  return info;
}

using WindowFontsTest = GuiKernelTest;

TEST_F(WindowFontsTest, AutoScaleFitsTheCellToTheWindow) {
  ASSERT_TRUE(RunUntil([&] { return Info(Session()).visibleRows == 24; }));
  // Cells of the base font: a lower window shows fewer rows.
  Window()->SetSize(wxSize(640, 384));
  ASSERT_TRUE(RunUntil([&] { return Info(Session()).visibleRows == 384 / 20; }));
  // Scaled to the window, without smoothing: every row and column in view.
  ASSERT_EQ(Kernel().PropSetValueW(Session(), u"SmoothScaling", kPropWideText, u"0"), 0);
  ASSERT_EQ(Kernel().PropSetValueW(Session(), u"AutoScale", kPropWideText, u"1"), 0);
  Window()->SetSize(wxSize(641, 385));
  ASSERT_TRUE(RunUntil([&] { return Info(Session()).visibleRows == 24; }));
  EXPECT_EQ(Info(Session()).visibleColumns, 80);
}

// The default chain's name carries "/o": font 0 is the overline font.
class OverlineFontTest : public GuiKernelTest {
 protected:
  std::string ExtraGlobalIni() const override {
    std::string text = DefaultGlobalIniText();
    text.replace(text.find("windows=qls1"), 12, "windows=lined/o");
    text.replace(text.find("[Fonts]\n"), 8, "[Fonts]\nlined=20 10 0 0 400 0 0 0 0 0 0 0 0 \"QuillonSE\"\n");
    return text;
  }
  std::string SessionFile() const override {
    return "[Session]\nEmulation=termvt.dll\nCommunications=\nAutoConnect=0\n"
           "[Display]\nDisconScreenMode=0\nAutoScale=0\n";
  }
};

TEST_F(OverlineFontTest, RunsOfTheOverlineFontHaveALineAlongTheirTop) {
  HostSends("AB");
  ASSERT_TRUE(RunUntil([&] { return ReadRow(0, 2) == u"AB"; }));
  const wxSize client = Window()->GetClientSize();
  const DispDisplayInfoRecord info = Info(Session());
  const int left = (client.x - info.visibleColumns * 10) / 2;
  const int top = (client.y - info.visibleRows * 20) / 2;
  // Background in the middle of a blank cell; the line in the text's colour
  // over the whole top pixel row of the letters and of the blanks. A busy
  // machine may capture the window between the paint of the letters and the
  // repaint of the row around them, so the test waits for the whole row.
  wxImage surface;
  uint32_t background = 0;
  const auto lined = [&] {
    for (int x = left; x < left + 60; ++x)
      if (ql::testing::PixelAt(surface, x, top) == background) return false;
    return true;
  };
  const bool shown = RunUntil([&] {
    surface = ql::testing::CaptureWindow(Handle());
    if (!surface.IsOk()) return false;
    background = ql::testing::PixelAt(surface, left + 55, top + 10);
    return ql::testing::InkIn(surface, left + 10, top + 1, 10, 19, background) > 0 && lined();
  });
  ASSERT_TRUE(surface.IsOk());
  for (int x = left; x < left + 60; ++x) EXPECT_NE(ql::testing::PixelAt(surface, x, top), background) << x;
  EXPECT_TRUE(shown);
  EXPECT_EQ(ql::testing::PixelAt(surface, left + 55, top + 1), background);
}

}  // namespace
}  // namespace ql::gui::test
