// The colour controls on a test dialog: what the patch, the palette and
// the sample draw (read from their surfaces), the palette's layout at its
// sizes, its letters, its clicks and their notification, the sample's
// features and its blinking.
#include <chrono>

#include "cfgeditors/colourcontrols.h"
#include "cfgrunner/module.h"
#include "platform/controls.h"
#include "platform/dialogtemplates.h"
#include "testing/gui/capture.h"
#include "testing/gui/dialogdriving.h"
#include "testing/gui/ownerframe.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"

namespace ql::cfg::test {
namespace {

using ql::testing::CaptureWindow;
using ql::testing::PixelAt;
using ql::testing::RgbOf;
using ql::testing::RunUntil;

constexpr int kPalette = 1063;
constexpr int kSample = 1062;
constexpr int kPatch = 1071;

constexpr DialogItem kItems[] = {
    {kPalette, kPaletteClass, 0, u"", 5, 5, 100, 30},
    {kSample, kSampleClass, 0, u"", 5, 40, 100, 14},
    {kPatch, kColourPatchClass, 0, u"", 5, 60, 40, 14},
    {IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, u"OK", 150, 80, 50, 14},
};
constexpr DialogTable kTable = ql::testing::TestDialogTable(4100, u"Colours", 210, 100, kItems);

// The palette's notifications, as the dialog heard them.
std::vector<LPARAM> told;

INT_PTR ColoursProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == kPalette) told.push_back(lParam);
  return message == WM_INITDIALOG ? TRUE : FALSE;
}


class ColourControlsTest : public ql::testing::OwnerFrameTest {
 protected:
  void SetUp() override {
    OwnerFrameTest::SetUp();
    told.clear();
    RegisterSampleClass(ModuleInstance());
    RegisterPaletteClass(ModuleInstance());
    RegisterColourPatchClass(ModuleInstance());
  }
  void TearDown() override {
    UnregisterSampleClass(ModuleInstance());
    UnregisterPaletteClass(ModuleInstance());
    UnregisterColourPatchClass(ModuleInstance());
    OwnerFrameTest::TearDown();
  }
  INT_PTR Run(std::function<void(HWND)> act) {
    const DialogTemplateBytes bytes = BuildDialogTemplate(kTable);
    return ql::testing::RunDialog(ModuleInstance(), bytes.Template(), Owner(), &ColoursProc, 0, std::move(act));
  }
  // Waits until the control's surface shows what `shows` looks for.
  static bool Shows(HWND control, const std::function<bool(const wxImage&)>& shows) {
    return RunUntil([&] {
      const wxImage surface = CaptureWindow(control);
      return surface.IsOk() && shows(surface);
    });
  }
  // Sizes a control to exactly width x height pixels, and has it painted
  // whole at that size (a control of Windows' kind repaints on its own only
  // what it gains).
  static void Resize(HWND control, int width, int height) {
    MoveWindow(control, 0, 0, width, height, TRUE);
    InvalidateRect(control, nullptr, FALSE);
    ASSERT_TRUE(RunUntil([&] {
      RECT client{};
      GetClientRect(control, &client);
      const wxImage surface = CaptureWindow(control);
      return client.right == width && client.bottom == height && surface.IsOk() && surface.GetWidth() == width &&
             surface.GetHeight() == height;
    }));
  }
  // Whether a pixel inside a cell, its border left out, is one the test
  // looks for.
  static bool Has(const wxImage& surface, int cell, int side, const std::function<bool(uint32_t)>& wanted) {
    const int left = (cell % 8) * side;
    const int top = (cell / 8) * side;
    for (int y = top + 2; y < top + side - 1; ++y)
      for (int x = left + 2; x < left + side - 1; ++x)
        if (wanted(PixelAt(surface, x, y))) return true;
    return false;
  }
  // Letter ink inside a cell: its pixels that are not the cell's colour,
  // its border left out.
  static int LetterInk(const wxImage& surface, int cell, int side, COLORREF colour) {
    const int left = (cell % 8) * side;
    const int top = (cell / 8) * side;
    return ql::testing::InkIn(surface, left + 2, top + 2, side - 3, side - 3, RgbOf(colour));
  }
};

TEST(ContrastTextColour, WhiteOnDarkCellsAndBlackOnLightOnes) {
  const std::pair<COLORREF, COLORREF> cases[] = {
      {0xC0C0C0, 0x000000}, {0x7F7F7F, 0x000000}, {0x00007F, 0xFFFFFF}, {0x000000, 0xFFFFFF},
      {0xFFFFFF, 0x000000}, {0x7F0000, 0xFFFFFF}, {0x008080, 0xFFFFFF}, {0x018080, 0x000000},
  };
  for (const auto& [cell, letter] : cases) EXPECT_EQ(ContrastTextColour(cell), letter) << std::hex << cell;
  EXPECT_EQ(AttributeFeatures::Invisible, kCellHidden);
  EXPECT_EQ(DefaultPalette[9], COLORREF{0xFF0000});
}

TEST_F(ColourControlsTest, APatchShowsItsColourInAnOutlineThatLeavesTheLastRowAndColumn) {
  Run([](HWND dialog) {
    HWND patch = GetDlgItem(dialog, kPatch);
    ASSERT_TRUE(Shows(patch, [](const wxImage& surface) { return PixelAt(surface, 3, 3) == 0xFFFFFF; }))
        << "a new patch is white";
    SendMessageW(patch, CPM_SETCOLOUR, 0, 0x0000FF);
    RECT client{};
    GetClientRect(patch, &client);
    ASSERT_TRUE(Shows(patch, [&](const wxImage& surface) {
      return PixelAt(surface, 3, 3) == 0xFF0000 && PixelAt(surface, 0, 3) == 0x000000 &&
             PixelAt(surface, client.right - 2, 3) == 0x000000;
    }));
    const wxImage surface = CaptureWindow(patch);
    EXPECT_NE(PixelAt(surface, client.right - 1, 3), 0xFF0000u);
    EXPECT_NE(PixelAt(surface, 3, client.bottom - 1), 0xFF0000u);
    EndDialog(dialog, IDOK);
  });
}

TEST_F(ColourControlsTest, ThePalettesCellsFollowItsSize) {
  Run([](HWND dialog) {
    HWND palette = GetDlgItem(dialog, kPalette);
    const uint32_t window = RgbOf(GetSysColor(COLOR_WINDOW));
    const struct {
      const char* name;
      int width, height, side;
    } cases[] = {
        {"narrower than 9 pixels", 8, 30, 0},
        {"tall: square cells by the width", 161, 100, 20},
        {"flat: cells of half the height", 401, 30, 15},
    };
    for (const auto& c : cases) {
      Resize(palette, c.width, c.height);
      ASSERT_TRUE(Shows(palette, [&](const wxImage& surface) {
        // Cells of no size: no colour of theirs shows, only the one pixel
        // of their outlines at the corner.
        if (c.side == 0)
          return ql::testing::InkIn(surface, 1, 0, c.width - 1, c.height, window) == 0 &&
                 ql::testing::InkIn(surface, 0, 1, 1, c.height - 1, window) == 0;
        // Each cell's colour, then the control's own colour beyond them.
        for (int k = 0; k < 16; ++k) {
          const uint32_t cell = RgbOf(DefaultPalette[static_cast<size_t>(k)]);
          if (PixelAt(surface, (k % 8) * c.side + 2, (k / 8) * c.side + 2) != cell) return false;
        }
        const bool roomRight = 8 * c.side + 3 < c.width;
        const bool roomBelow = 2 * c.side + 3 < c.height;
        return (!roomRight || PixelAt(surface, 8 * c.side + 3, 3) == window) &&
               (!roomBelow || PixelAt(surface, 3, 2 * c.side + 3) == window);
      })) << c.name;
    }
    // No cell to hit at side 0: a click tells nothing.
    Resize(palette, 8, 30);
    ASSERT_TRUE(ql::testing::FocusControl(dialog, GetDlgItem(dialog, IDOK)));
    ASSERT_TRUE(ql::testing::ClickAt(palette, 3, 3));
    Resize(palette, 161, 100);
    ASSERT_TRUE(ql::testing::ClickAt(palette, 25, 5));
    ASSERT_TRUE(RunUntil([] { return !told.empty(); }));
    EXPECT_EQ(told.size(), 1u) << "only the click on a cell is told";
    EndDialog(dialog, IDOK);
  });
}

TEST_F(ColourControlsTest, LettersMarkTheChosenCellsInTheirContrastColour) {
  Run([](HWND dialog) {
    HWND palette = GetDlgItem(dialog, kPalette);
    constexpr int side = 40;
    Resize(palette, 8 * side + 1, 2 * side);
    const auto ink = [&](int cell, const wxImage& surface) {
      return LetterInk(surface, cell, side, DefaultPalette[static_cast<size_t>(cell)]);
    };
    // At first F on 7 (light grey: a black letter) and B on 0 (black: white).
    ASSERT_TRUE(Shows(palette, [&](const wxImage& surface) { return ink(7, surface) > 0 && ink(0, surface) > 0; }));
    EXPECT_TRUE(Has(CaptureWindow(palette), 7, side, [](uint32_t pixel) { return pixel == 0x000000; }));
    EXPECT_FALSE(Has(CaptureWindow(palette), 7, side, [](uint32_t pixel) { return pixel == 0xFFFFFF; }))
        << "a black letter on the light grey cell";
    // Both on one cell in two-selection mode: "FB" there and nothing else.
    SendMessageW(palette, PLM_SETFOREGROUND, 4, 0);
    SendMessageW(palette, PLM_SETBACKGROUND, 4, 0);
    int both = 0;
    ASSERT_TRUE(Shows(palette, [&](const wxImage& surface) {
      both = ink(4, surface);
      return both > 0 && ink(7, surface) == 0 && ink(0, surface) == 0;
    }));
    EXPECT_TRUE(Has(CaptureWindow(palette), 4, side, [](uint32_t pixel) { return pixel == 0xFFFFFF; }))
        << "a white letter on the dark red cell";
    // In single selection the foreground letter only.
    SendMessageW(palette, PLM_SETMODE, kPaletteSingleSelection, 0);
    ASSERT_TRUE(Shows(palette, [&](const wxImage& surface) { return ink(4, surface) > 0 && ink(4, surface) < both; }));
    // Indexes outside the cells mark nothing and are kept as set.
    SendMessageW(palette, PLM_SETMODE, 0, 0);
    SendMessageW(palette, PLM_SETFOREGROUND, 16, 0);
    SendMessageW(palette, PLM_SETBACKGROUND, static_cast<WPARAM>(-1), 0);
    EXPECT_EQ(SendMessageW(palette, PLM_GETFOREGROUND, 0, 0), 16);
    EXPECT_EQ(SendMessageW(palette, PLM_GETBACKGROUND, 0, 0), -1);
    ASSERT_TRUE(Shows(palette, [&](const wxImage& surface) {
      for (int k = 0; k < 16; ++k)
        if (ink(k, surface) != 0) return false;
      return true;
    }));
    // A disabled palette shows no letters.
    SendMessageW(palette, PLM_SETFOREGROUND, 2, 0);
    EnableWindow(palette, FALSE);
    ASSERT_TRUE(Shows(palette, [&](const wxImage& surface) { return ink(2, surface) == 0; }));
    EnableWindow(palette, TRUE);
    ASSERT_TRUE(Shows(palette, [&](const wxImage& surface) { return ink(2, surface) > 0; }));
    EndDialog(dialog, IDOK);
  });
}

TEST_F(ColourControlsTest, ClicksChooseAndAlwaysTellBothIndexes) {
  Run([](HWND dialog) {
    HWND palette = GetDlgItem(dialog, kPalette);
    constexpr int side = 20;
    Resize(palette, 8 * side + 1, 2 * side);
    ASSERT_TRUE(ql::testing::FocusControl(dialog, GetDlgItem(dialog, IDOK)));
    const auto click = [&](int cell, int button) {
      const size_t before = told.size();
      EXPECT_TRUE(ql::testing::ClickAt(palette, (cell % 8) * side + side / 2, (cell / 8) * side + side / 2, button));
      EXPECT_TRUE(RunUntil([&] { return told.size() > before; }));
      return told.empty() ? LPARAM{-1} : told.back();
    };
    EXPECT_EQ(click(2, 1), (LPARAM{0} << 16) | 2) << "left: the foreground";
    EXPECT_EQ(click(10, 3), (LPARAM{10} << 16) | 2) << "right: the background";
    SendMessageW(palette, PLM_SETMODE, kPaletteSingleSelection, 0);
    SendMessageW(palette, PLM_SETFOREGROUND, 4, 0);
    EXPECT_EQ(click(9, 3), (LPARAM{4} << 16) | 4) << "a right click in single selection changes nothing but tells";
    EXPECT_EQ(click(9, 1), (LPARAM{9} << 16) | 9);
    EXPECT_EQ(SendMessageW(palette, PLM_GETBACKGROUND, 0, 0), 9);
    // A double click is two clicks: the class asks for no double clicks.
    const size_t before = told.size();
    EXPECT_TRUE(ql::testing::ClickAt(palette, 3 * side + side / 2, side / 2));
    EXPECT_TRUE(ql::testing::XDoTool::Run({"click", "--repeat", "1", "1"}));
    EXPECT_TRUE(RunUntil([&] { return told.size() == before + 2; }));
    EXPECT_EQ(told.back(), (LPARAM{3} << 16) | 3);
    EndDialog(dialog, IDOK);
  });
}

TEST_F(ColourControlsTest, TheSampleDrawsItsFeaturesAndAnEmptySwatch) {
  Run([](HWND dialog) {
    HWND sample = GetDlgItem(dialog, kSample);
    Resize(sample, 120, 30);
    SendMessageW(sample, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u" "));
    SendMessageW(sample, SMM_SETFOREGROUND, 0, 0x0000FF);
    SendMessageW(sample, SMM_SETBACKGROUND, 0, 0x000000);
    HDC dc = GetDC(sample);
    SIZE extent{};
    GetTextExtentPointW(dc, u" ", 1, &extent);
    ReleaseDC(sample, dc);
    const int y = (30 - extent.cy) / 2;
    const int middle = 4 + extent.cx / 2;
    const struct {
      uint32_t features;
      int x, y;
    } lines[] = {
        {AttributeFeatures::Underline, middle, y + extent.cy},
        {AttributeFeatures::Overline, middle, y},
        {AttributeFeatures::StrikeOut, middle, y + extent.cy / 2},
        {AttributeFeatures::Box, 3, y + extent.cy / 2},
        {AttributeFeatures::Box, extent.cx + 5, y + extent.cy / 2},
    };
    for (const auto& line : lines) {
      SendMessageW(sample, SMM_SETFEATURES, 0, static_cast<LPARAM>(line.features));
      EXPECT_TRUE(Shows(sample, [&](const wxImage& surface) { return PixelAt(surface, line.x, line.y) == 0xFF0000; }))
          << line.features;
      SendMessageW(sample, SMM_SETFEATURES, 0, 0);
      EXPECT_TRUE(Shows(sample, [&](const wxImage& surface) { return PixelAt(surface, line.x, line.y) == 0x000000; }))
          << line.features;
    }
    // With no text, a plain swatch of the background.
    SendMessageW(sample, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u""));
    SendMessageW(sample, SMM_SETFEATURES, 0, AttributeFeatures::Underline | AttributeFeatures::StrikeOut);
    SendMessageW(sample, SMM_SETBACKGROUND, 0, 0x00FF00);
    EXPECT_TRUE(Shows(sample, [](const wxImage& surface) {
      return ql::testing::InkIn(surface, 0, 0, surface.GetWidth(), surface.GetHeight(), 0x00FF00) == 0;
    }));
    EndDialog(dialog, IDOK);
  });
}

// Whether the sample shows red text on its black background.
bool ShowsRed(const wxImage& surface) {
  return ql::testing::InkIn(surface, 0, 0, surface.GetWidth(), surface.GetHeight(), 0x000000) > 0;
}

// What the sample shows after each tick of its timer, painted at once.
std::vector<bool> shownAfterTicks;
WNDPROC sampleProcedure = nullptr;
LRESULT WatchTicks(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CallWindowProcW(sampleProcedure, window, message, wParam, lParam);
  if (message == WM_TIMER) {
    UpdateWindow(window);
    shownAfterTicks.push_back(ShowsRed(CaptureWindow(window)));
  }
  return result;
}

TEST_F(ColourControlsTest, ABlinkingSampleChangesEveryHalfSecondUnlessBlinkingIsOff) {
  Run([](HWND dialog) {
    HWND sample = GetDlgItem(dialog, kSample);
    Resize(sample, 120, 30);
    SendMessageW(sample, SMM_SETFOREGROUND, 0, 0x0000FF);
    SendMessageW(sample, SMM_SETBACKGROUND, 0, 0x000000);
    SendMessageW(sample, SMM_SETFEATURES, 0, AttributeFeatures::Blink);
    using Clock = std::chrono::steady_clock;
    std::vector<Clock::time_point> changes;
    for (const bool shown : {false, true, false}) {
      ASSERT_TRUE(Shows(sample, [&](const wxImage& surface) { return ShowsRed(surface) == shown; }));
      changes.push_back(Clock::now());
    }
    // A timer never comes early: each change at least a tick after the last.
    constexpr auto kTick = std::chrono::milliseconds(kSampleBlinkMs - 50);
    EXPECT_GE(changes[2] - changes[1], kTick);
    // With blinking off it stays, whichever the phase.
    shownAfterTicks.clear();
    sampleProcedure =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(sample, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchTicks)));
    SendMessageW(sample, SMM_SETBLINKOFF, 1, 0);
    ASSERT_TRUE(RunUntil([&] { return shownAfterTicks.size() >= 3; }));
    EXPECT_EQ(std::count(shownAfterTicks.begin(), shownAfterTicks.end(), false), 0);
    SetWindowLongPtrW(sample, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(sampleProcedure));
    EndDialog(dialog, IDOK);
  });
}

}  // namespace
}  // namespace ql::cfg::test
