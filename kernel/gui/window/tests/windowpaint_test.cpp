// Repaints of a live session's window: WM_PAINT of rectangles outside,
// across and inside the text, pending cells out of view, the column a
// flush paints beyond the changed cells, the status line kept at the
// bottom while history is viewed, double-width lines, the jump scroll of
// ScrollMode, the disconnect screen in its modes, and the window's image
// scaled into a context or another window (kernel message 2093).
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <string>
#include <vector>

#include "api/kernelmessages.h"
#include "framework/kernelerrors.h"
#include "painttesting.h"
#include "platform/ticks.h"
#include "platformgui/drawcounts.h"
#include "platformgui/hostwindow.h"
#include "platformgui/wrapdc.h"
#include "testing/gui/capture.h"
#include "testing/gui/wxtestapp.h"
#include "text/utf16.h"

namespace ql::gui::test {
namespace {

using ql::testing::PixelAt;
using ql::testing::RunUntil;

constexpr COLORREF kSmear = 0x0000FF;
constexpr uint32_t kSmearPixel = PixelOf(kSmear);
const uint32_t kBlack = PalettePixel(0);
constexpr char kHideCursor[] = "\x1b[?25l";

class WindowPaintTest : public PaintTest {
 protected:
  // Pixels of the rectangle in the colour.
  int PixelsIn(const wxImage& surface, const RECT& rect, uint32_t colour) const {
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
      for (int x = rect.left; x < rect.right; ++x)
        if (PixelAt(surface, x, y) == colour) ++count;
    return count;
  }
};

TEST_F(WindowPaintTest, AreasOutsideTheTextAreBackgroundAndAcrossItTheCellsArePaintedOverIt) {
  ASSERT_TRUE(Send(std::string(kHideCursor) + "ABCDEFGH", 0, u"ABCDEFGH"));
  PaintPending();
  const wxPoint text = CellOrigin(0, 0);
  ASSERT_GT(text.x, 10) << "the window has a margin left of the text";

  // Wholly outside: the background only, no text drawn.
  const RECT margin{0, text.y, text.x, text.y + 2 * kCellHeight};
  Smear(margin, kSmear);
  uint64_t before = ql::gui::ExtTextOutCount();
  ASSERT_TRUE(Repaint(margin, kSmear));
  EXPECT_EQ(ql::gui::ExtTextOutCount(), before);
  wxImage surface = Surface();
  EXPECT_EQ(PixelsIn(surface, margin, kBlack), (margin.right - margin.left) * (margin.bottom - margin.top));

  // Partly outside: the background, then the cells over it.
  const RECT across{text.x - 5, text.y, text.x + 3 * kCellWidth, text.y + kCellHeight};
  Smear(across, kSmear);
  before = ql::gui::ExtTextOutCount();
  ASSERT_TRUE(Repaint(across, kSmear));
  EXPECT_GT(ql::gui::ExtTextOutCount(), before);
  surface = Surface();
  EXPECT_EQ(PixelsIn(surface, across, kSmearPixel), 0);
  EXPECT_EQ(PixelsIn(surface, RECT{across.left, across.top, text.x, across.bottom}, kBlack), 5 * kCellHeight);
  for (int col = 0; col < 3; ++col) EXPECT_GT(InkInCells(surface, 0, col, kBlack), 0) << col;
}

class OutOfViewTest : public WindowPaintTest {
 protected:
  void SetUp() override {
    WindowPaintTest::SetUp();
    if (HasFatalFailure()) return;
    // Ten of the 24 rows in view.
    Frame()->SetClientSize(840, 10 * kCellHeight);
    ASSERT_TRUE(RunUntil([&] { return Info().visibleRows == 10; }));
    ASSERT_TRUE(Send(kHideCursor, 0, u" "));
    PaintPending();
  }
};

TEST_F(OutOfViewTest, APendingRegionOutOfViewIsNotPaintedAndStaysPending) {
  uint64_t before = ql::gui::ExtTextOutCount();
  ASSERT_TRUE(Send("\x1b[21;1HHIDDEN", 20, u"HIDDEN"));
  PaintPending();
  // The flush of that poll found nothing in view.
  EXPECT_EQ(ql::gui::ExtTextOutCount(), before);
  // A change in view: the region from row 0 to row 20, whose rows in view
  // are all painted.
  before = ql::gui::ExtTextOutCount();
  ASSERT_TRUE(Send("\x1b[1;1HX", 0, u"X"));
  PaintPending();
  EXPECT_GE(ql::gui::ExtTextOutCount() - before, 10u);
}

TEST_F(WindowPaintTest, AFlushPaintsOneColumnBeyondTheChangedCells) {
  ASSERT_TRUE(Send(std::string(kHideCursor) + "ABC", 0, u"ABC"));
  PaintPending();
  Smear(CellsRect(0, 3, 1, 6), kSmear);
  // D written at column 3 changes columns 2 to 5 (the display notes a
  // written cell with its neighbours); the flush paints column 6 too.
  ASSERT_TRUE(Send("\x1b[1;4HD", 0, u"ABCD"));
  wxImage surface;
  ASSERT_TRUE(RunUntil([&] {
    surface = Surface();
    return CellPixel(surface, 0, 6) == kBlack;
  }));
  EXPECT_GT(InkInCells(surface, 0, 3, kBlack), 0);
  for (int col : {4, 5, 6}) EXPECT_EQ(InkInCells(surface, 0, col, kBlack), 0) << col;
  for (int col : {7, 8}) EXPECT_EQ(CellPixel(surface, 0, col), kSmearPixel) << col;
}

class StatusLineTest : public WindowPaintTest {
 protected:
  std::string DisplaySettings() const override { return "History=1\nHistorySize=64\nLockStatusLine=1\n"; }
};

TEST_F(StatusLineTest, TheScreensLastRowStaysAtTheWindowsBottomWhileHistoryIsViewed) {
  ASSERT_EQ(Kernel().CustomMessage(Session(), kKernelMsgRepaintWindow, 1, 0), 0);
  std::string lines;
  for (int line = 0; line < 30; ++line) lines += "L" + std::to_string(line) + "\r\n";
  // The status line: blue cells on the last row.
  ASSERT_TRUE(Send(std::string(kHideCursor) + lines + "\x1b[24;1H\x1b[44mSTATUS\x1b[0m", 23, u"STATUS"));
  const uint32_t blue = PalettePixel(9);
  ASSERT_EQ(Kernel().SetWindowOffset(Session(), 0, -3, 0), 0);
  ASSERT_EQ(Info().firstVisibleRow, -3);
  const auto bottom = [&](const wxImage& surface) { return CellPixel(surface, Info().firstVisibleRow + 23, 0, 0, 0); };
  wxImage surface;
  ASSERT_TRUE(RunUntil([&] {
    surface = Surface();
    return bottom(surface) == blue;
  })) << std::hex
      << bottom(surface);
  // The row above is the history's view as it is.
  EXPECT_EQ(CellPixel(surface, Info().firstVisibleRow + 22, 0, 0, 0), kBlack);
  // Unlocked, the window's last row is the screen's row 20.
  Set(u"LockStatusLine", u"0");
  ASSERT_TRUE(RunUntil([&] { return bottom(Surface()) == kBlack; }));
}

TEST_F(WindowPaintTest, ADoubleWidthLineDrawsEachCharacterAtTwiceItsColumn) {
  ASSERT_TRUE(Send(std::string(kHideCursor) + "\x1b#6AB", 0, u"AB"));
  wxImage surface;
  ASSERT_TRUE(RunUntil([&] {
    surface = Surface();
    return InkInCells(surface, 0, 2, kBlack, 2) > 0;
  }));
  // Each character takes the two columns from twice its own.
  for (int col : {0, 1, 2, 3}) EXPECT_GT(InkInCells(surface, 0, col, kBlack), 0) << col;
  EXPECT_EQ(InkInCells(surface, 0, 4, kBlack, 76), 0);
}

class JumpScrollTest : public WindowPaintTest {
 protected:
  // Only line changes and the poll flush: no repaint delay runs out.
  std::string DisplaySettings() const override { return "DisplayBusyRefresh=600000\n"; }

  // The surface updates while the host scrolls 50 lines in one block.
  int SurfaceUpdatesWhileScrolling(const std::u16string& mode, const std::string& end) {
    Set(u"ScrollMode", mode);
    EXPECT_TRUE(Send(std::string(kHideCursor) + "\x1b[24;1H" + end + "\r", 23, ql::Utf8ToUtf16(end)));
    PaintPending();
    // A frame has passed since the last painting, whenever a late one came
    // (a busy machine can paint the end text after it is in the display):
    // the first jump is shown.
    ULONGLONG painted = GetTickCount64();
    ql::gui::ObserveSurfaces([&](HWND, const wxRect&) { painted = GetTickCount64(); });
    RunUntil([&] { return GetTickCount64() - painted > 100; });
    int updates = 0;
    ql::gui::ObserveSurfaces([&](HWND, const wxRect&) { ++updates; });
    std::string lines;
    for (int line = 0; line < 50; ++line) lines += "x\r\n";
    EXPECT_TRUE(Send(lines + end + end, 23, ql::Utf8ToUtf16(end + end)));
    ql::gui::ObserveSurfaces({});
    return updates;
  }
};

TEST_F(JumpScrollTest, UnlimitedNeverFlushesForLinesAndPageFlushesAfterAScreenfulOfLines) {
  // The poll's flush alone.
  EXPECT_EQ(SurfaceUpdatesWhileScrolling(u"10000", "ONE"), 1);
  // One each 24 line changes, at most once a frame, then the poll's: the
  // second jump shows only when the first 24 lines took a frame or more.
  const int page = SurfaceUpdatesWhileScrolling(u"10001", "PAGE");
  EXPECT_GE(page, 2);
  EXPECT_LE(page, 3);
  // One each 16, at most once a frame.
  const int lines = SurfaceUpdatesWhileScrolling(u"16", "LINES");
  EXPECT_GE(lines, 2);
  EXPECT_LE(lines, 4);
}

TEST_F(JumpScrollTest, AHostThatKeepsSendingIsPaintedAtMostOnceAFrame) {
  // 2000 lines at the default jump of 4 lines would be 500 repaints; the
  // frames they take are far fewer, and the last screen is painted.
  Set(u"ScrollMode", u"4");
  int updates = 0;
  ql::gui::ObserveSurfaces([&](HWND, const wxRect&) { ++updates; });
  const ULONGLONG start = GetTickCount64();
  std::string lines;
  for (int line = 0; line < 2000; ++line) lines += "line " + std::to_string(line) + "\r\n";
  EXPECT_TRUE(Send(lines + "LAST", 23, u"LAST"));
  EXPECT_TRUE(RunUntil([&] { return InkInCells(Surface(), 23, 0, kBlack, 4) > 0; }));
  ql::gui::ObserveSurfaces({});
  const ULONGLONG frames = (GetTickCount64() - start) / 16 + 2;
  EXPECT_LE(static_cast<ULONGLONG>(updates), frames) << updates << " repaints";
  EXPECT_LT(updates, 500);
  EXPECT_EQ(ReadRow(22, 9), u"line 1999");
}

// The disconnect screen's background as a pixel: DisconScreeenBgColour.
constexpr uint32_t kDisconnectBackground = PixelOf(0x200000);

TEST_F(WindowPaintTest, TheDisconnectScreenShowsItsTextCentredOrNothingButTheBackground) {
  ASSERT_TRUE(Send("CELLS", 0, u"CELLS"));
  // Off: the cells show although no host is connected.
  ASSERT_TRUE(RunUntil([&] { return InkInCells(Surface(), 0, 0, kBlack) > 0; }));
  EXPECT_EQ(CellPixel(Surface(), 10, 10), kBlack);

  Set(u"DisconScreenText", u"OFFLINE");
  Set(u"DisconScreeenFgColour", u"ffff");
  const uint32_t yellow = PixelOf(0x00FFFF);
  Set(u"DisconScreenMode", u"2");
  const wxSize client = Window()->GetClientSize();
  const RECT middle{client.x / 2 - 100, client.y / 2 - 20, client.x / 2 + 100, client.y / 2 + 20};
  wxImage surface;
  ASSERT_TRUE(RunUntil([&] {
    surface = Surface();
    return PixelAt(surface, 0, 0) == kDisconnectBackground && PixelsIn(surface, middle, yellow) > 0;
  }));
  // The text lies in the middle only.
  EXPECT_EQ(PixelsIn(surface, RECT{0, 0, client.x, middle.top}, yellow), 0);
  EXPECT_EQ(PixelsIn(surface, RECT{0, middle.bottom, client.x, client.y}, yellow), 0);
  EXPECT_EQ(PixelAt(surface, client.x - 1, client.y - 1), kDisconnectBackground);

  // Blank: the background alone.
  Set(u"DisconScreenMode", u"1");
  ASSERT_TRUE(RunUntil([&] { return PixelsIn(Surface(), middle, yellow) == 0; }));
  EXPECT_EQ(PixelsIn(Surface(), middle, kDisconnectBackground),
            (middle.right - middle.left) * (middle.bottom - middle.top));
  // The emulation may forbid it (message 115): the cells again.
  ASSERT_EQ(Kernel().CustomMessage(Session(), kKernelMsgDisconnectScreen, 0, 0), 0);
  ASSERT_TRUE(RunUntil([&] { return InkInCells(Surface(), 0, 0, kBlack) > 0; }));
}

// The window's status-line flag (message 107) with LockStatusLine on: while
// history is in view, the window's bottom row shows the screen's last row,
// and without the flag the history's row there.
class LockedStatusLineTest : public PaintTest {
 protected:
  std::string DisplaySettings() const override { return "History=1\nHistorySize=64\nLockStatusLine=1\n"; }
  // The pixels of a row's first cells.
  std::vector<uint32_t> RowPixels(const wxImage& surface, int row, int cells) const {
    std::vector<uint32_t> pixels;
    for (int cell = 0; cell < cells; ++cell)
      for (int dy = 0; dy < kCellHeight; ++dy)
        for (int dx = 0; dx < kCellWidth; ++dx) pixels.push_back(CellPixel(surface, row, cell, dx, dy));
    return pixels;
  }
};

TEST_F(LockedStatusLineTest, TheStatusLineStaysAtTheBottomWhileHistoryIsInView) {
  std::string lines = "\x1b[?25l";
  for (int line = 0; line < 30; ++line) lines += "L" + std::to_string(line) + "\r\n";
  ASSERT_TRUE(Send(lines + "\x1b[24;1HSTATUS", 23, u"STATUS"));
  PaintPending();
  const std::vector<uint32_t> status = RowPixels(Surface(), 23, 6);
  ASSERT_EQ(Kernel().CustomMessage(Session(), kKernelMsgRepaintWindow, 1, 0), 0);
  // Three lines of history in view: the window's bottom row is where the
  // screen's row 20 would be.
  ASSERT_EQ(Kernel().SetWindowOffset(Session(), 0, -3, 0), 0);
  EXPECT_TRUE(RunUntil([&] { return RowPixels(Surface(), 20, 6) == status; }));
  ASSERT_EQ(Kernel().CustomMessage(Session(), kKernelMsgRepaintWindow, 0, 0), 0);
  EXPECT_TRUE(RunUntil([&] { return RowPixels(Surface(), 20, 6) != status; }));
}

// A 24-bit BMP of two by two pixels in one colour (red in the low byte).
std::string SolidBitmap(COLORREF colour) {
  std::string file = "BM";
  const auto put = [&](uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) file += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  put(54 + 16, 4);
  put(0, 4);
  put(54, 4);
  put(40, 4);
  put(2, 4);
  put(2, 4);
  put(1, 2);
  put(24, 2);
  put(0, 4);
  put(16, 4);
  put(2835, 4);
  put(2835, 4);
  put(0, 4);
  put(0, 4);
  for (int row = 0; row < 2; ++row) {
    for (int pixel = 0; pixel < 2; ++pixel) {
      file += static_cast<char>((colour >> 16) & 0xFF);
      file += static_cast<char>((colour >> 8) & 0xFF);
      file += static_cast<char>(colour & 0xFF);
    }
    file += std::string(2, '\0');
  }
  return file;
}

class DisconnectPictureTest : public WindowPaintTest {
 protected:
  // Pictures are looked for in the global configuration directory.
  std::string ExtraGlobalIni() const override {
    return "[ConfigDirs]\nGlobalConfigDir=" + Home().Path("global") + "\n";
  }
};

TEST_F(DisconnectPictureTest, ThePictureIsTheConfiguredFileOrTheKernelsOwn) {
  const wxSize client = Window()->GetClientSize();
  // The built-in picture centred: its background colour and, a little left
  // of its middle, the plug's light body.
  Set(u"DisconScreenMode", u"4");
  const wxPoint centre(client.x / 2, client.y / 2);
  const uint32_t plug = 0xC8C8D0;
  ASSERT_TRUE(RunUntil([&] { return PixelAt(Surface(), centre.x - 15, centre.y) == plug; }))
      << std::hex << PixelAt(Surface(), centre.x - 15, centre.y) << " " << PixelAt(Surface(), 5, 5);
  EXPECT_EQ(PixelAt(Surface(), 5, 5), kDisconnectBackground);

  // A file of the global configuration directory, tiled over the whole
  // window.
  // The same picture outside the directory, which a name may not reach.
  Home().WriteFile("global/green.bmp", SolidBitmap(0x00FF00));
  Home().WriteFile("green.bmp", SolidBitmap(0x00FF00));
  Set(u"DisconScreenImageFile", u"green.bmp");
  Set(u"DisconScreenMode", u"3");
  ASSERT_TRUE(RunUntil([&] { return PixelAt(Surface(), 5, 5) == 0x00FF00; }));
  EXPECT_EQ(PixelAt(Surface(), client.x - 1, client.y - 1), 0x00FF00u);
  // Stretched, the same.
  Set(u"DisconScreenMode", u"5");
  ASSERT_TRUE(RunUntil([&] { return PixelAt(Surface(), centre.x, centre.y) == 0x00FF00; }));

  // A file that cannot be read, and one outside the directory: the
  // kernel's own picture.
  for (const char16_t* file : {u"missing.bmp", u"../green.bmp"}) {
    Set(u"DisconScreenImageFile", file);
    Set(u"DisconScreenMode", u"4");
    ASSERT_TRUE(RunUntil([&] { return PixelAt(Surface(), centre.x - 15, centre.y) == plug; })) << ql::Utf16ToUtf8(file);
    EXPECT_EQ(PixelAt(Surface(), 5, 5), kDisconnectBackground);
    Set(u"DisconScreenMode", u"1");
  }
}

LRESULT PassOn(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(WindowPaintTest, Message2093ScalesTheWindowsImageIntoAContextOrAWindow) {
  // Red rows at the top of the screen, the rest black.
  std::string rows = std::string(kHideCursor) + "\x1b[41m";
  for (int row = 1; row <= 12; ++row) rows += "\x1b[" + std::to_string(row) + ";1H" + std::string(80, ' ');
  ASSERT_TRUE(Send(rows + "\x1b[0m\x1b[13;1HEND", 12, u"END"));
  ASSERT_TRUE(RunUntil([&] { return CellPixel(Surface(), 0, 0) == PalettePixel(12); }))
      << std::hex << CellPixel(Surface(), 0, 0);
  const uint32_t red = PalettePixel(12);
  const wxSize client = Window()->GetClientSize();
  // Where the first row and the bottom margin land in an image of 1/4 the
  // size.
  const int width = client.x / 4;
  const int height = client.y / 4;
  const wxPoint top(width / 2, (CellOrigin(2, 0).y) / 4);
  const wxPoint bottom(width / 2, height - 2);

  wxBitmap bitmap(width, height, 24);
  {
    wxMemoryDC memory(bitmap);
    memory.SetBackground(*wxWHITE_BRUSH);
    memory.Clear();
    const ql::gui::WrappedDC wrapped(memory);
    WindowImageRequest request;
    request.deviceContext = reinterpret_cast<uint64_t>(wrapped.Handle());
    request.right = width - 1;
    request.bottom = height - 1;
    ASSERT_EQ(Kernel().CustomMessage(Session(), kKernelMsgDrawScreen, 0, reinterpret_cast<uint64_t>(&request)), 0);
  }
  const wxImage image = bitmap.ConvertToImage();
  EXPECT_EQ(PixelAt(image, top.x, top.y), red);
  EXPECT_EQ(PixelAt(image, bottom.x, bottom.y), kBlack);

  // Into another window's own context.
  wxFrame* other = new wxFrame(nullptr, wxID_ANY, "Scaled copy", wxPoint(0, 0), wxSize(width + 40, height + 40));
  wxWindow* target = new wxWindow(other, wxID_ANY);
  other->Show();
  ASSERT_TRUE(RunUntil([&] { return other->IsShownOnScreen() && target->GetClientSize().x > width; }));
  HWND handle = RegisterHostWindow(target, &PassOn);
  ASSERT_NE(handle, nullptr);
  WindowImageRequest request;
  request.window = reinterpret_cast<uint64_t>(handle);
  request.left = 10;
  request.top = 10;
  request.right = 10 + width - 1;
  request.bottom = 10 + height - 1;
  ASSERT_EQ(Kernel().CustomMessage(Session(), kKernelMsgDrawScreen, 0, reinterpret_cast<uint64_t>(&request)), 0);
  const wxImage copy = ql::testing::CaptureWindow(handle);
  EXPECT_EQ(PixelAt(copy, 10 + top.x, 10 + top.y), red);
  EXPECT_EQ(PixelAt(copy, 10 + bottom.x, 10 + bottom.y), kBlack);

  // A record of another size is refused, a missing one too.
  request.size = 39;
  EXPECT_EQ(Kernel().CustomMessage(Session(), kKernelMsgDrawScreen, 0, reinterpret_cast<uint64_t>(&request)),
            TE_WRONGSIZE);
  EXPECT_EQ(Kernel().CustomMessage(Session(), kKernelMsgDrawScreen, 0, 0), TE_INVALID_PARAM);
  other->Destroy();
  ql::testing::RunPending();
}

}  // namespace
}  // namespace ql::gui::test
