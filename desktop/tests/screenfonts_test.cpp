// Screen fonts on a live session: a termvt session to telnetd on 127.0.0.1
// running /bin/sh -i, whose host draws a frame of DEC line characters. The
// frame's strokes, drawn by the symbol font, meet from cell to cell on one
// pixel row and one pixel column, at two base-font heights set through
// PropSetValueW; the text cells show ink.
#include <gtest/gtest.h>

#include <string>

#include "api/records.h"
#include "desktop/mainframe.h"
#include "desktop/sessionpanel.h"
#include "desktoptesting.h"
#include "framework/propertydef.h"
#include "testing/gui/capture.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "testing/telnetdpeer.h"
#include "text/utf16.h"

namespace ql::desktop::test {
namespace {

using ql::testing::RunUntil;
using ql::testing::XDoTool;

constexpr char kShellLogin[] = "#!/bin/sh\nexec /bin/sh -i\n";
constexpr char16_t kFrameTop[] = u"\u250C\u2500\u2500\u2510";

class ScreenFontsSessionTest : public DesktopSessionTest {
 protected:
  void TearDown() override {
    if (HasFailure() && surface_.IsOk()) surface_.SaveFile(ql::testing::FailureArtifactPath("surface.png"), wxBITMAP_TYPE_PNG);
    DesktopSessionTest::TearDown();
  }
  // The first screen row that holds the text, or -1.
  int32_t RowOf(const std::u16string& text) const {
    for (int32_t row = 0; row < 24; ++row)
      if (ScreenRow(Control(), row).find(text) != std::u16string::npos) return row;
    return -1;
  }
  // The pixels of a cell for cells of that size: the visible part of the
  // screen is centred in the window.
  wxRect SizedCell(int32_t row, int32_t column, int cellHeight, int cellWidth) const {
    DispDisplayInfoRecord info{};
    info.Size = sizeof info;
    Control().Kernel.DispGetDisplayInfo(Control().Session, &info);
    const wxSize client = Control().GetClientSize();
    return wxRect((client.x - info.visibleColumns * cellWidth) / 2 + (column - info.firstVisibleColumn) * cellWidth,
                  (client.y - info.visibleRows * cellHeight) / 2 + (row - info.firstVisibleRow) * cellHeight,
                  cellWidth, cellHeight);
  }
  bool Ink(int x, int y) const { return ql::testing::PixelAt(surface_, x, y) != background_; }

  wxImage surface_;
  uint32_t background_ = 0;
};

TEST_F(ScreenFontsSessionTest, AFrameOfLineCharactersJoinsAcrossCellsAtEveryBaseFontHeight) {
  const auto telnetd = ql::testing::StartTelnetd(Home(), kShellLogin);
  ASSERT_TRUE(telnetd->Started());
  const std::u16string file = WriteSession(
      "frame.qlc", "[Session]\nCommunications=telnet.dll\nEmulation=termvt.dll\nAutoConnect=1\n[Telnet]\n"
                   "Host=127.0.0.1\nPortNo=" +
                       std::to_string(telnetd->Port()) +
                       "\n[Display]\nAutoScale=0\nBaseFont=20 10 0 0 400 0 0 0 0 0 0 0 0 \"QuillonSE\"\n");
  OpenFrame(file)->SetSize(wxSize(1270, 1000));
  ASSERT_TRUE(RunUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(RunUntil([&] { return RowOf(u"$") >= 0 || RowOf(u"#") >= 0; })) << ScreenText(Control());
  ASSERT_TRUE(FocusControl());
  ASSERT_TRUE(XDoTool::Type("printf '\\033(0lqqk\\nx  x\\nmqqj\\033(B\\n'"));
  ASSERT_TRUE(XDoTool::Key("Return"));
  ASSERT_TRUE(RunUntil([&] { return RowOf(kFrameTop) >= 0; })) << ScreenText(Control());
  const int32_t top = RowOf(kFrameTop);
  const int32_t command = RowOf(u"printf");
  ASSERT_GE(command, 0);

  for (const auto& [height, width] : {std::pair{16, 8}, std::pair{31, 15}}) {
    SCOPED_TRACE(height);
    const std::u16string font = ql::Utf8ToUtf16(std::to_string(height) + " " + std::to_string(width) +
                                                " 0 0 400 0 0 0 0 0 0 0 0 \"QuillonSE\"");
    ASSERT_EQ(Control().Kernel.PropSetValueW(Control().Session, u"BaseFont", kPropWideText, font.c_str()), 0);
    const wxRect corner = SizedCell(top, 0, height, width);
    const wxRect other = SizedCell(top + 2, 3, height, width);
    const wxRect blank = SizedCell(top + 1, 1, height, width);
    ASSERT_TRUE(RunUntil([&] {
      surface_ = ql::testing::CaptureWindow(Control().Handle());
      if (!surface_.IsOk() || !wxRect(surface_.GetSize()).Contains(other)) return false;
      background_ = ql::testing::PixelAt(surface_, blank.x + width / 2, blank.y + height / 2);
      // Painted at this cell size: the horizontal stroke crosses the
      // middle of the second cell's top edge region.
      int inked = 0;
      for (int y = corner.y; y < corner.GetBottom(); ++y) inked += Ink(corner.x + width + width / 2, y);
      return inked > 0 && ql::testing::InkIn(surface_, blank.x, blank.y, width, height, background_) == 0;
    }));

    // The top stroke: the pixel row of the horizontal line in the second
    // cell, inked from the first corner's vertical stroke to the last's.
    int row = -1;
    for (int y = corner.y; y <= corner.GetBottom() && row < 0; ++y)
      if (Ink(corner.x + width + width / 2, y)) row = y;
    ASSERT_GE(row, 0);
    const wxRect last = SizedCell(top, 3, height, width);
    for (int x = corner.x + width / 2 + 1; x < last.x + width / 2; ++x) EXPECT_TRUE(Ink(x, row)) << "x " << x;
    // Nothing above it in the second and third cells: one row, one stroke.
    for (int x = corner.x + width; x < last.x; ++x)
      for (int y = corner.y; y < row; ++y) EXPECT_FALSE(Ink(x, y)) << x << "," << y;
    // The left stroke: the pixel column of the vertical line in the middle
    // row, inked from the top corner down to the bottom corner.
    const wxRect side = SizedCell(top + 1, 0, height, width);
    int column = -1;
    for (int x = side.x; x <= side.GetRight() && column < 0; ++x)
      if (Ink(x, side.y + height / 2)) column = x;
    ASSERT_GE(column, 0);
    const wxRect bottom = SizedCell(top + 2, 0, height, width);
    for (int y = corner.y + height / 2 + 1; y < bottom.y + height / 2; ++y) EXPECT_TRUE(Ink(column, y)) << "y " << y;
    // The bottom stroke lies on one row across the bottom corners as well.
    int bottomRow = -1;
    for (int y = bottom.y; y <= bottom.GetBottom() && bottomRow < 0; ++y)
      if (Ink(bottom.x + width + width / 2, y)) bottomRow = y;
    EXPECT_EQ(bottomRow - bottom.y, row - corner.y);
    // A cell of text: the "p" of the typed command.
    const int32_t p = static_cast<int32_t>(ScreenRow(Control(), command).find(u"printf"));
    const wxRect letter = SizedCell(command, p, height, width);
    EXPECT_GT(ql::testing::InkIn(surface_, letter.x, letter.y, width, height, background_), 0);
  }
}

}  // namespace
}  // namespace ql::desktop::test
