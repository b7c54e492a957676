// The drawing window and the clipboard: the picture or the selection
// copied as a bitmap (read back here and by another program as image/png),
// paste mode with its outline, and the paste onto the window only; the
// caret of select mode.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "drawingwindow.h"
#include "platform/guiwindows.h"
#include "recordingsound.h"
#include "testing/gui/capture.h"
#include "testing/gui/wxtestapp.h"
#include "xclippicture.h"

namespace ql::gsc::test {
namespace {

constexpr uint32_t kCyan = 0x00FFFF;
constexpr uint32_t kYellow = 0xFFFF00;

// The clipboard's bitmap: its size and its pixels as 0xRRGGBB.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  // Pixels are stored row by row from the top, so a row starts at y * width; x and y must lie
  // inside the picture.
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Gives nullopt both when the clipboard cannot be opened and when it holds no bitmap. Once opened,
// it is closed again on either path.
std::optional<Picture> ClipboardPicture(HWND owner) {
  if (!OpenClipboard(owner)) return std::nullopt;
  std::optional<Picture> picture;
  // The handle stays the clipboard's property, so it is not deleted here, and its pixels are read
  // out before CloseClipboard.
  const auto bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
  BITMAP size{};
  if (bitmap && GetObjectW(bitmap, sizeof size, &size) == static_cast<int>(sizeof size)) {
    picture.emplace();
    picture->width = size.bmWidth;
    picture->height = size.bmHeight;
    HDC memory = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    for (int y = 0; y < size.bmHeight; ++y)
      for (int x = 0; x < size.bmWidth; ++x) picture->pixels.push_back(ql::testing::RgbOf(GetPixel(memory, x, y)));
    SelectObject(memory, old);
    DeleteDC(memory);
  }
  CloseClipboard();
  return picture;
}

// A bitmap of one colour on the clipboard, as another copy would leave it.
void PutBitmap(HWND owner, int width, int height, COLORREF colour) {
  HDC memory = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(memory, width, height);
  const HGDIOBJ old = SelectObject(memory, bitmap);
  const RECT all{0, 0, width, height};
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(memory, &all, brush);
  DeleteObject(brush);
  // The bitmap must be out of the memory context before it is handed to the clipboard.
  SelectObject(memory, old);
  DeleteDC(memory);
  ASSERT_TRUE(OpenClipboard(owner));
  // Besides dropping the old contents, this makes the owner window the clipboard's owner, which
  // SetClipboardData needs.
  EmptyClipboard();
  // On success the call returns the same handle and the system owns the bitmap, so it is not
  // deleted afterwards.
  ASSERT_EQ(SetClipboardData(CF_BITMAP, bitmap), bitmap);
  ASSERT_TRUE(CloseClipboard());
}

#define GSC(name) QL_GSC(Library(), name)

class DrawingClipboardTest : public DrawingWindowTest {
 protected:
  void SetUp() override {
    DrawingWindowTest::SetUp();
    // A fatal failure in the base SetUp only ends that function, so it has to be checked before
    // the window is used.
    if (HasFatalFailure()) return;
    // At exactly 800 x 480 units equal pixels, so the tests can use the same numbers for requests,
    // mouse points and pixel checks.
    Resize(800, 480);
    ql::gui::InstallSoundBackend(&sound_);
  }
  void TearDown() override {
    // Uninstalled first, because the backend is a member of this fixture and is destroyed with it.
    ql::gui::InstallSoundBackend(nullptr);
    DrawingWindowTest::TearDown();
  }
  // A red block at (10, 10) to (119, 69) and a yellow pixel at (12, 14),
  // on black.
  void DrawPicture() {
    ASSERT_EQ(GSC(gscClearDisplay)(0), 0);
    // The third and fourth numbers are a width and a height: 10 + 110 - 1 = 119 and 10 + 60 - 1 =
    // 69 are the last red column and row.
    ASSERT_EQ(GSC(gscClearArea)(10, 10, 110, 60, 12), 0);
    ASSERT_EQ(GSC(gscSetColor)(14), 0);
    ASSERT_EQ(GSC(gscSetPixel)(12, 14, 0), 0);
  }
  // Drags with the right button and leaves the selection shown. The second corner may lie above
  // and to the left of the first.
  void Select(int left, int top, int right, int bottom) {
    EXPECT_EQ(Send(WM_COMMAND, kCommandSelectMode), 1);
    Send(WM_RBUTTONDOWN, 0, Point(left, top));
    Send(WM_MOUSEMOVE, 0, Point(right, bottom));
    Send(WM_RBUTTONUP, 0, Point(right, bottom));
  }
  RecordingSound sound_;
};

TEST_F(DrawingClipboardTest, CopyPutsTheWholeDrawingAreaOnTheClipboard) {
  EXPECT_EQ(Send(WM_COMMAND, kCommandCopy), 1);
  // The command counts as handled even with nothing to copy; only the beep tells the difference.
  EXPECT_EQ(sound_.beeps, std::vector<UINT>({0})) << "nothing drawn yet: no backing bitmap";
  DrawPicture();
  // The window shows something else: the copy is the picture kept.
  EXPECT_EQ(Send(WM_COMMAND, kCommandClearWindow), 1);
  EXPECT_EQ(Send(WM_COMMAND, kCommandCopy), 1);
  const std::optional<Picture> copy = ClipboardPicture(Handle());
  ASSERT_TRUE(copy.has_value());
  EXPECT_EQ(copy->width, 800);
  EXPECT_EQ(copy->height, 480);
  EXPECT_EQ(copy->At(10, 10), kRed);
  EXPECT_EQ(copy->At(119, 69), kRed);
  EXPECT_EQ(copy->At(120, 70), kBlack);
  EXPECT_EQ(copy->At(12, 14), kYellow);
  // Another program reads the same picture.
  const std::optional<wxImage> read = XclipPicture();
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->GetWidth(), 800);
  EXPECT_EQ(read->GetHeight(), 480);
  EXPECT_EQ(RgbOf(*read, 109, 59), kRed);
  EXPECT_EQ(RgbOf(*read, 12, 14), kYellow);
  EXPECT_EQ(RgbOf(*read, 799, 479), kBlack);
  // Still the one beep from the copy before anything was drawn, so the second copy was silent.
  EXPECT_EQ(sound_.beeps.size(), 1u);
  // Kept beside the screenshots, to be looked at.
  EXPECT_TRUE(read->SaveFile(ql::testing::FailureArtifactPath("cvgraph-clipboard.png"), wxBITMAP_TYPE_PNG));
}

TEST_F(DrawingClipboardTest, CopyOfASelectionIsItsPixelsWithoutTheInversion) {
  DrawPicture();
  // Dragged from the lower right to the upper left, to show that the corners are put in order.
  // Columns 5 to 100 make 96 and rows 5 to 50 make 46.
  Select(100, 50, 5, 5);
  EXPECT_EQ(WindowPixel(12, 14), 0x0000FF) << "the yellow pixel shown inverted";
  EXPECT_EQ(Send(WM_COMMAND, kCommandCopy), 1);
  EXPECT_EQ(WindowPixel(12, 14), kYellow) << "the inversion is taken off";
  const std::optional<Picture> copy = ClipboardPicture(Handle());
  ASSERT_TRUE(copy.has_value());
  // Both corners are in it.
  EXPECT_EQ(copy->width, 96);
  EXPECT_EQ(copy->height, 46);
  EXPECT_EQ(copy->At(0, 0), kBlack);
  // Positions in the copy are relative to the corner (5, 5): the red block's (10, 10) is found at
  // (5, 5) and the yellow pixel's (12, 14) at (7, 9).
  EXPECT_EQ(copy->At(5, 5), kRed);
  EXPECT_EQ(copy->At(7, 9), kYellow);
  EXPECT_EQ(copy->At(95, 45), kRed);
  // A paste may follow: no selection is shown any more.
  EXPECT_EQ(Send(WM_COMMAND, kCommandPaste), 1);
  // A paste with a selection still shown would have beeped.
  EXPECT_TRUE(sound_.beeps.empty());
}

TEST_F(DrawingClipboardTest, ASmallBitmapIsPastedWithoutAnOutlineOntoTheWindowOnly) {
  DrawPicture();
  PutBitmap(Handle(), 20, 20, RGB(0, 0, 255));
  EXPECT_EQ(Send(WM_COMMAND, kCommandPaste), 1);
  Send(WM_MOUSEMOVE, 0, Point(300, 200));
  EXPECT_EQ(WindowPixel(300, 200), kBlack) << "no outline for 20 x 20";
  // In paste mode the right press pastes with the top left corner at the pointer, so 20 pixels
  // from (300, 200) end at (319, 219).
  Send(WM_RBUTTONDOWN, 0, Point(300, 200));
  EXPECT_EQ(WindowPixel(300, 200), kBlue);
  EXPECT_EQ(WindowPixel(319, 219), kBlue);
  EXPECT_EQ(WindowPixel(320, 220), kBlack);
  EXPECT_EQ(BackingPixel(300, 200), kBlack) << "the picture kept is not changed";
  // The paste is done: the next right press selects.
  Send(WM_RBUTTONUP, 0, Point(300, 200));
  Send(WM_RBUTTONDOWN, 0, Point(400, 200));
  Send(WM_MOUSEMOVE, 0, Point(410, 210));
  // White is the inverted black inside the new selection; another paste would have left blue or
  // black here.
  EXPECT_EQ(WindowPixel(405, 205), kWhite);
  EXPECT_TRUE(sound_.beeps.empty());
}

TEST_F(DrawingClipboardTest, TheOutlineOfALargeBitmapFollowsThePointerAndPastedNearTheEdgeIsClipped) {
  DrawPicture();
  PutBitmap(Handle(), 100, 50, RGB(0, 255, 0));
  EXPECT_EQ(Send(WM_COMMAND, kCommandPaste), 1);
  Send(WM_MOUSEMOVE, 0, Point(200, 100));
  // The outline: 99 x 49 pixels from the pointer, inverted.
  EXPECT_EQ(WindowPixel(200, 100), kWhite);
  // The far corner is 200 + 99 - 1 = 298 across and 100 + 49 - 1 = 148 down. The two black checks
  // below lie one pixel outside and one pixel inside it.
  EXPECT_EQ(WindowPixel(298, 100), kWhite);
  EXPECT_EQ(WindowPixel(298, 148), kWhite);
  EXPECT_EQ(WindowPixel(200, 148), kWhite);
  EXPECT_EQ(WindowPixel(299, 149), kBlack);
  EXPECT_EQ(WindowPixel(297, 147), kBlack) << "the inside is left";
  Send(WM_MOUSEMOVE, 0, Point(60, 30));
  EXPECT_EQ(WindowPixel(200, 100), kBlack) << "the old outline is gone";
  // Red 0xFF0000 inverted is 0x00FFFF, which shows that the outline inverts what lies under it
  // instead of drawing in a fixed colour.
  EXPECT_EQ(WindowPixel(60, 30), 0x00FFFF) << "over the red block";
  EXPECT_EQ(WindowPixel(70, 30), 0x00FFFF);
  // One row below the top edge is untouched, so the line is one pixel thick.
  EXPECT_EQ(WindowPixel(70, 31), kRed);
  // Pasted where it reaches beyond the drawing area: cut at its edge.
  Send(WM_RBUTTONDOWN, 0, Point(750, 450));
  EXPECT_EQ(WindowPixel(60, 30), kRed) << "the outline went with the paste";
  // The bitmap would reach to x 849 and y 499; only its first 50 columns and 30 rows fit, ending
  // at (799, 479).
  EXPECT_EQ(WindowPixel(750, 450), 0x00FF00);
  EXPECT_EQ(WindowPixel(799, 479), 0x00FF00);
  EXPECT_EQ(BackingPixel(799, 479), kBlack);
  EXPECT_TRUE(ql::testing::SaveScreenshot(ql::testing::FailureArtifactPath("cvgraph-pasted.png")));
  // Command 61 during a paste takes the outline off.
  EXPECT_EQ(Send(WM_COMMAND, kCommandPaste), 1);
  Send(WM_MOUSEMOVE, 0, Point(300, 300));
  EXPECT_EQ(WindowPixel(300, 300), kWhite);
  EXPECT_EQ(Send(WM_COMMAND, kCommandEndSelectMode), 1);
  EXPECT_EQ(WindowPixel(300, 300), kBlack);
  EXPECT_TRUE(sound_.beeps.empty());
}

TEST_F(DrawingClipboardTest, APasteWhileASelectionACaretOrAPasteIsPendingBeeps) {
  DrawPicture();
  PutBitmap(Handle(), 40, 40, RGB(0, 255, 0));
  Select(20, 20, 30, 30);
  // A refused paste also returns 1, so the beeps are what this test counts: one here for the
  // selection, one for the caret, and one for the second of two pastes in a row.
  EXPECT_EQ(Send(WM_COMMAND, kCommandPaste), 1);
  // Ending select mode clears what was pending, so that each refusal has a single cause.
  EXPECT_EQ(Send(WM_COMMAND, kCommandEndSelectMode), 1);
  EXPECT_EQ(Send(WM_COMMAND, kCommandSelectMode), 1);
  Send(WM_LBUTTONDOWN, 0, Point(50, 50));
  EXPECT_EQ(Send(WM_COMMAND, kCommandPaste), 1);
  EXPECT_EQ(Send(WM_COMMAND, kCommandEndSelectMode), 1);
  EXPECT_EQ(Send(WM_COMMAND, kCommandPaste), 1);
  EXPECT_EQ(Send(WM_COMMAND, kCommandPaste), 1);
  EXPECT_EQ(sound_.beeps, std::vector<UINT>({0, 0, 0}));
  // Without a bitmap on the clipboard there is no paste mode.
  EXPECT_EQ(Send(WM_COMMAND, kCommandForgetAndClear), 1);
  ASSERT_TRUE(OpenClipboard(Handle()));
  EmptyClipboard();
  CloseClipboard();
  EXPECT_EQ(Send(WM_COMMAND, kCommandPaste), 1);
  Send(WM_MOUSEMOVE, 0, Point(100, 100));
  Send(WM_RBUTTONDOWN, 0, Point(100, 100));
  Send(WM_MOUSEMOVE, 0, Point(110, 110));
  EXPECT_EQ(WindowPixel(105, 105), kWhite) << "the right press selects";
  // The count has not grown: a paste without a bitmap is ignored silently.
  EXPECT_EQ(sound_.beeps.size(), 3u);
}

TEST_F(DrawingClipboardTest, ALeftPressInSelectModePutsTheCaretOnTheCellUnderIt) {
  ASSERT_EQ(GSC(gscClearDisplay)(0), 0);
  int cellWidth = 0, cellHeight = 0;
  {
    // The cell size is read from the window's own font, as Create does, so the test does not
    // depend on a particular font.
    HDC dc = GetDC(Handle());
    TEXTMETRICW metrics{};
    ASSERT_TRUE(GetTextMetricsW(dc, &metrics));
    ReleaseDC(Handle(), dc);
    cellWidth = metrics.tmAveCharWidth;
    cellHeight = metrics.tmHeight;
  }
  ASSERT_GT(cellWidth, 0);
  Send(WM_LBUTTONDOWN, 0, Point(100, 100));
  EXPECT_EQ(WindowPixel(0, 0), kBlack) << "no caret out of select mode";
  EXPECT_EQ(Send(WM_COMMAND, kCommandSelectMode), 1);
  // The point lies one pixel inside a cell, and the division drops the rest: with a cell 8 wide,
  // 25 / 8 = 3, so the caret is expected at x 24, not 25.
  const int column = (3 * cellWidth + 1) / cellWidth;
  const int row = (2 * cellHeight + 1) / cellHeight;
  Send(WM_LBUTTONDOWN, 0, Point(3 * cellWidth + 1, 2 * cellHeight + 1));
  const int x = column * cellWidth;
  const int y = row * cellHeight;
  EXPECT_EQ(WindowPixel(x, y), kWhite);
  EXPECT_EQ(WindowPixel(x + 1, y + cellHeight - 1), kWhite);
  EXPECT_EQ(WindowPixel(x + 2, y), kBlack) << "2 pixels wide";
  EXPECT_EQ(WindowPixel(x, y + cellHeight), kBlack) << "one cell high";
  // Beyond the area it is held on the last cell.
  Send(WM_LBUTTONDOWN, 0, Point(2000, 2000));
  // The caret has moved, so its former place shows the background again.
  EXPECT_EQ(WindowPixel(x, y), kBlack);
  // The last cell that fits whole: with a cell 7 wide, 793 / 7 = 113, so it starts at 791 and ends
  // at 797, short of the edge.
  const int lastX = ((800 - cellWidth) / cellWidth) * cellWidth;
  const int lastY = ((480 - cellHeight) / cellHeight) * cellHeight;
  EXPECT_EQ(WindowPixel(lastX, lastY), kWhite);
  // Leaving select mode ends it.
  EXPECT_EQ(Send(WM_COMMAND, kCommandEndSelectMode), 1);
  EXPECT_EQ(WindowPixel(lastX, lastY), kBlack);
  POINT at{};
  EXPECT_FALSE(GetCaretPos(&at)) << "destroyed";
  // A right press in select mode destroys it too.
  EXPECT_EQ(Send(WM_COMMAND, kCommandSelectMode), 1);
  Send(WM_LBUTTONDOWN, 0, Point(0, 0));
  EXPECT_EQ(WindowPixel(0, 0), kWhite);
  Send(WM_RBUTTONDOWN, 0, Point(200, 200));
  EXPECT_EQ(WindowPixel(0, 0), kBlack);
  EXPECT_FALSE(GetCaretPos(&at));
}

TEST_F(DrawingClipboardTest, AResizeStretchesThePictureAndGivesThePointerBack) {
  DrawPicture();
  const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  // SetCursor returns the pointer it replaces, so setting the arrow now and again after the resize
  // shows which pointer was left in place.
  SetCursor(arrow);
  Resize(400, 240);
  EXPECT_EQ(SetCursor(arrow), arrow) << "the wait pointer was put back";
  EXPECT_EQ(BackingPixel(12, 12), kRed);
  // The points are those of the picture at full size, inside the red block and just outside it,
  // though the area is now half as wide and high.
  EXPECT_EQ(BackingPixel(100, 50), kRed);
  EXPECT_EQ(BackingPixel(120, 70), kBlack);
}

}  // namespace
}  // namespace ql::gsc::test
