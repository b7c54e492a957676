// Hotspots drawn by a live session of the fake emulation, read from the
// window's surface: the raised bevel of style 3, an invisible style-8
// hotspot that still answers a click, a caption shown on both rows of a
// two-row area and the screen's own characters row by row, the text colour
// of the cell under a hotspot whose list colour is unset, the silver
// pressed frame of style 4 and the black one of the others, and the
// buttons that press hotspots with LHotSpot and RHotSpot on and off.
#include <map>
#include <string>
#include <vector>

#include "api/events.h"
#include "api/kernelmessages.h"
#include "api/records.h"
#include "framework/kernelerrors.h"
#include "framework/textutil.h"
#include "painttesting.h"
#include "platform/guiwindows.h"
#include "testing/fakemodule.h"
#include "testing/gui/capture.h"
#include "testing/gui/wxtestapp.h"

namespace ql::gui::test {
namespace {

using ql::testing::PixelAt;
using ql::testing::RunPending;
using ql::testing::RunUntil;

// The key text of hotspots.
constexpr int32_t kHotspotTag = 9;
constexpr COLORREF kYellow = 0x00FFFF;
constexpr COLORREF kRed = 0x0000FF;
constexpr uint32_t kWhitePixel = 0xFFFFFF;
constexpr uint32_t kDarkGreyPixel = 0x404040;
constexpr uint32_t kGreyPixel = 0x808080;
constexpr uint32_t kSilverPixel = 0xC0C0C0;
constexpr uint32_t kBlackPixel = 0x000000;

std::vector<std::u16string> typed;

int32_t RecordKeyString(uint64_t, uint32_t, uint64_t, uint64_t, uint64_t lParam) {
  const auto* info = reinterpret_cast<const DataEventInfo*>(lParam);
  if (info->value1 == kHotspotTag)
    typed.emplace_back(static_cast<const char16_t*>(info->data), static_cast<size_t>(info->length));
  return 0;
}

class HotspotPaintTest : public PaintTest {
 protected:
  std::string Emulation() const override { return "fakeemul.dll"; }
  std::string ExtraGlobalIni() const override { return "fakeemul=Plain text\n"; }

  void SetUp() override {
    typed.clear();
    PaintTest::SetUp();
    if (HasFatalFailure()) return;
    uint32_t registration = 0;
    ASSERT_EQ(Kernel().RegisterEvent(Session(), NEV_KEYSTRING, 0, &RecordKeyString, &registration), 0);
  }

  void Write(int32_t row, int32_t column, const std::u16string& text) const {
    const std::vector<uint32_t> flags(text.size(), 0);
    ql::testing::FakeCellsRequest request{row, column, static_cast<int32_t>(text.size()), text.c_str(),
                                          flags.data()};
    ASSERT_EQ(
        Kernel().CustomMessage(Session(), ql::testing::kFakeEmulWriteCells, 0, reinterpret_cast<LPARAM>(&request)), 0);
  }

  // A fixed area that types `action` when clicked.
  static HotSpotRecord Area(int32_t style, int32_t top, int32_t left, int32_t bottom, int32_t right,
                            const char16_t* action) {
    HotSpotRecord record;
    CopyTextW(record.name, u"area", kHotSpotTextUnits);
    CopyTextW(record.actionText, action, kHotSpotTextUnits);
    record.actionType = 2;
    record.buttonStyle = style;
    record.permanent = 1;
    record.top = top;
    record.left = left;
    record.bottom = bottom;
    record.right = right;
    return record;
  }
  static HotSpotRecord Coloured(HotSpotRecord record, COLORREF foreground, COLORREF background) {
    record.colourOverride = 1;
    record.foreground = static_cast<int32_t>(foreground);
    record.background = static_cast<int32_t>(background);
    return record;
  }
  void Add(HotSpotRecord record) const {
    ASSERT_EQ(Kernel().CustomMessage(Session(), kKernelMsgHotspots, kHotspotCmdAdd, reinterpret_cast<LPARAM>(&record)),
              TE_OK);
  }

  LRESULT Mouse(UINT message, WPARAM keys, int x, int y) const {
    return Kernel().ProcessWindowsMessage(Session(), Handle(), message, keys,
                                          static_cast<uint64_t>(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y))));
  }
  // A click in the middle of the cell.
  void Click(UINT down, UINT up, WPARAM keys, int row, int col) const {
    const wxPoint at = CellOrigin(row, col);
    Mouse(down, keys, at.x + kCellWidth / 2, at.y + kCellHeight / 2);
    Mouse(up, 0, at.x + kCellWidth / 2, at.y + kCellHeight / 2);
  }

  // The pixels of a cell rectangle, row by row.
  std::vector<uint32_t> Block(const wxImage& surface, const RECT& rect) const {
    std::vector<uint32_t> pixels;
    for (LONG y = rect.top; y < rect.bottom; ++y)
      for (LONG x = rect.left; x < rect.right; ++x) pixels.push_back(PixelAt(surface, x, y));
    return pixels;
  }
  // The colour most pixels of the rectangle have besides `background`.
  uint32_t InkColour(const wxImage& surface, const RECT& rect, uint32_t background) const {
    std::map<uint32_t, int> counts;
    for (const uint32_t pixel : Block(surface, rect))
      if (pixel != background) ++counts[pixel];
    uint32_t best = background;
    int most = 0;
    for (const auto& [colour, count] : counts)
      if (count > most) best = colour, most = count;
    return best;
  }
};

TEST_F(HotspotPaintTest, StyleThreeIsARaisedButtonAndStyleEightIsInvisibleButClickable) {
  Write(2, 10, u"RAISE");
  Write(4, 10, u"HIDE ");
  Add(Coloured(Area(3, 2, 10, 2, 14, u"raised"), 0x000000, kYellow));
  Add(Coloured(Area(8, 4, 10, 4, 14, u"hidden"), 0x000000, kYellow));
  const RECT button = CellsRect(2, 10, 1, 5);
  const uint32_t yellow = PixelOf(kYellow);
  ASSERT_TRUE(RunUntil([&] { return PixelAt(Surface(), button.left + 1, button.top + 1) == yellow; }));
  const wxImage surface = Surface();
  const LONG right = button.right - 1;
  const LONG bottom = button.bottom - 1;
  // White left column and top row, dark grey right column and bottom row,
  // grey top-right and bottom-left corners.
  EXPECT_EQ(PixelAt(surface, button.left, button.top), kWhitePixel);
  EXPECT_EQ(PixelAt(surface, button.left, button.top + 10), kWhitePixel);
  EXPECT_EQ(PixelAt(surface, button.left + 20, button.top), kWhitePixel);
  EXPECT_EQ(PixelAt(surface, right, button.top + 10), kDarkGreyPixel);
  EXPECT_EQ(PixelAt(surface, button.left + 20, bottom), kDarkGreyPixel);
  EXPECT_EQ(PixelAt(surface, right, bottom), kDarkGreyPixel);
  EXPECT_EQ(PixelAt(surface, right, button.top), kGreyPixel);
  EXPECT_EQ(PixelAt(surface, button.left, bottom), kGreyPixel);
  // Nothing of the invisible one: its cells look as any other cells.
  const RECT hidden = CellsRect(4, 10, 1, 5);
  for (const uint32_t pixel : Block(surface, hidden)) ASSERT_NE(pixel, yellow);
  // Pressing it draws nothing either; its release runs its action.
  const std::vector<uint32_t> before = Block(surface, hidden);
  const wxPoint at = CellOrigin(4, 12);
  Mouse(WM_LBUTTONDOWN, MK_LBUTTON, at.x + 2, at.y + 2);
  RunPending();
  EXPECT_EQ(Block(Surface(), hidden), before);
  Mouse(WM_LBUTTONUP, 0, at.x + 2, at.y + 2);
  ASSERT_TRUE(RunUntil([] { return !typed.empty(); }));
  EXPECT_EQ(typed, std::vector<std::u16string>{u"hidden"});
}

TEST_F(HotspotPaintTest, ACaptionShowsOnEveryRowAndScreenTextRowByRow) {
  Write(6, 0, u"ABCDE");
  Write(7, 0, u"VWXYZ");
  Write(9, 0, u"ABCDE");
  Write(10, 0, u"VWXYZ");
  HotSpotRecord captioned = Area(0, 6, 0, 7, 4, u"");
  CopyTextW(captioned.caption, u"LBL", kHotSpotTextUnits);
  Add(captioned);
  Add(Area(0, 9, 0, 10, 4, u""));
  const RECT top = CellsRect(6, 0, 1, 5);
  const RECT lower = CellsRect(7, 0, 1, 5);
  const RECT screenTop = CellsRect(9, 0, 1, 5);
  const RECT screenLower = CellsRect(10, 0, 1, 5);
  // The caption on both rows (padded with blanks in the hotspots'
  // background); the screen's rows keep their own text.
  uint32_t background = 0;
  ASSERT_TRUE(RunUntil([&] {
    const wxImage surface = Surface();
    background = PixelAt(surface, top.right - 2, top.top + 2);
    return background != PalettePixel(0) && Block(surface, top) == Block(surface, lower) &&
           PixelAt(surface, screenTop.right - 2, screenTop.top + 2) == background;
  }));
  const wxImage surface = Surface();
  EXPECT_GT(InkInCells(surface, 6, 0, background, 3), 0);
  EXPECT_EQ(InkInCells(surface, 6, 3, background, 2), 0) << "the caption padded with blanks";
  EXPECT_NE(Block(surface, screenTop), Block(surface, screenLower));
  EXPECT_GT(InkInCells(surface, 10, 4, background), 0);
}

TEST_F(HotspotPaintTest, AnUnsetListColourTakesTheTextColourOfTheCellUnderIt) {
  Write(12, 0, u"MMMM");
  Write(13, 0, u"MMMM");
  // Style 1 over row 12 only: its bevel shows it is drawn.
  Add(Area(1, 12, 0, 12, 3, u""));
  const RECT hotspot = CellsRect(12, 0, 1, 4);
  ASSERT_TRUE(RunUntil([&] { return PixelAt(Surface(), hotspot.left, hotspot.top) == kWhitePixel; }));
  const wxImage surface = Surface();
  // The text colour: the most frequent colour besides the background, in
  // the hotspot's own background and in the cells' below.
  const RECT inside{hotspot.left + 1, hotspot.top + 1, hotspot.right - 1, hotspot.bottom - 1};
  const RECT plain = CellsRect(13, 0, 1, 4);
  const RECT plainInside{plain.left + 1, plain.top + 1, plain.right - 1, plain.bottom - 1};
  const uint32_t hotspotBackground = PixelAt(surface, inside.left, inside.top);
  const uint32_t cellInk = InkColour(surface, plainInside, PalettePixel(0));
  ASSERT_NE(cellInk, PalettePixel(0));
  ASSERT_NE(cellInk, hotspotBackground);
  EXPECT_EQ(InkColour(surface, inside, hotspotBackground), cellInk);
}

TEST_F(HotspotPaintTest, PressingStyleFourShowsASilverFrameAndOtherStylesABlackOne) {
  Add(Coloured(Area(4, 15, 0, 15, 4, u"framed"), kRed, kYellow));
  Add(Coloured(Area(3, 17, 0, 17, 4, u"button"), kRed, kYellow));
  const RECT framed = CellsRect(15, 0, 1, 5);
  const RECT button = CellsRect(17, 0, 1, 5);
  ASSERT_TRUE(RunUntil([&] { return PixelAt(Surface(), framed.left, framed.top) == PixelOf(kRed); }));
  ASSERT_TRUE(RunUntil([&] { return PixelAt(Surface(), button.left, button.top) == kWhitePixel; }));

  const int x = framed.left + 20;
  const int y = framed.top + 10;
  Mouse(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
  EXPECT_TRUE(RunUntil([&] { return PixelAt(Surface(), framed.left, framed.top) == kSilverPixel; }));
  EXPECT_EQ(PixelAt(Surface(), framed.right - 1, framed.bottom - 1), kSilverPixel);
  // Moved off it, its own frame; back on, pressed; released outside,
  // nothing runs.
  Mouse(WM_MOUSEMOVE, MK_LBUTTON, x, framed.bottom + 30);
  EXPECT_TRUE(RunUntil([&] { return PixelAt(Surface(), framed.left, framed.top) == PixelOf(kRed); }));
  Mouse(WM_MOUSEMOVE, MK_LBUTTON, x, y);
  EXPECT_TRUE(RunUntil([&] { return PixelAt(Surface(), framed.left, framed.top) == kSilverPixel; }));
  Mouse(WM_LBUTTONUP, 0, x, framed.bottom + 30);
  EXPECT_TRUE(RunUntil([&] { return PixelAt(Surface(), framed.left, framed.top) == PixelOf(kRed); }));
  RunPending();
  EXPECT_TRUE(typed.empty());

  Mouse(WM_LBUTTONDOWN, MK_LBUTTON, button.left + 20, button.top + 10);
  EXPECT_TRUE(RunUntil([&] { return PixelAt(Surface(), button.left, button.top) == kBlackPixel; }));
  EXPECT_EQ(PixelAt(Surface(), button.right - 1, button.top + 5), kBlackPixel);
  Mouse(WM_LBUTTONUP, 0, button.left + 21, button.top + 11);
  EXPECT_TRUE(RunUntil([&] { return PixelAt(Surface(), button.left, button.top) == kWhitePixel; }));
  ASSERT_TRUE(RunUntil([] { return !typed.empty(); }));
  EXPECT_EQ(typed, std::vector<std::u16string>{u"button"});
}

TEST_F(HotspotPaintTest, LHotSpotAndRHotSpotChooseTheButtonsThatPressHotspots) {
  Add(Coloured(Area(3, 19, 0, 19, 4, u"clicked"), kRed, kYellow));
  const RECT button = CellsRect(19, 0, 1, 5);
  ASSERT_TRUE(RunUntil([&] { return PixelAt(Surface(), button.left, button.top) == kWhitePixel; }));
  struct Case {
    const char* what;
    const char16_t* left;
    const char16_t* right;
    UINT down;
    UINT up;
    WPARAM keys;
    bool runs;
  };
  const std::vector<Case> cases = {
      {"left, LHotSpot on", u"1", u"0", WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, true},
      {"left, LHotSpot off", u"0", u"0", WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, false},
      {"right, RHotSpot off", u"1", u"0", WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, false},
      {"right, RHotSpot on", u"0", u"1", WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, true},
      {"middle, RHotSpot on", u"0", u"1", WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON, true},
  };
  for (const Case& c : cases) {
    Set(u"LHotSpot", c.left);
    Set(u"RHotSpot", c.right);
    typed.clear();
    Click(c.down, c.up, c.keys, 19, 2);
    if (c.runs) {
      EXPECT_TRUE(RunUntil([] { return !typed.empty(); })) << c.what;
      EXPECT_EQ(typed, std::vector<std::u16string>{u"clicked"}) << c.what;
    } else {
      RunPending();
      EXPECT_TRUE(typed.empty()) << c.what;
    }
  }
}

}  // namespace
}  // namespace ql::gui::test
