// The terminal window in a live host window: host data painted in cells
// through the back buffer with a block cursor, typed keys to the emulation,
// and the grid laid out again when the window's size changes.
#include <cstring>
#include <vector>

#include "guikerneltesting.h"
#include "platform/guiwindows.h"
#include "platformgui/hostwindow.h"
#include "testing/gui/capture.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"

namespace ql::gui::test {
namespace {

using ql::testing::RunUntil;

// The base font's cell, in which the window lays the screen out.
constexpr int kCellWidth = 10;
constexpr int kCellHeight = 20;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;

class TerminalWindowTest : public GuiKernelTest {
 protected:
  DispDisplayInfoRecord Info() const {
    DispDisplayInfoRecord info{};
    info.Size = sizeof info;
    EXPECT_EQ(Kernel().DispGetDisplayInfo(Session(), &info), 0);
    return info;
  }
  // The top-left pixel of a cell: the text is centred in the client area.
  wxPoint CellOrigin(int row, int col) const {
    const DispDisplayInfoRecord info = Info();
    const wxSize client = Window()->GetClientSize();
    return wxPoint((client.x - info.visibleColumns * kCellWidth) / 2 + col * kCellWidth,
                   (client.y - info.visibleRows * kCellHeight) / 2 + row * kCellHeight);
  }
  int InkInCell(const wxImage& image, int row, int col, uint32_t background) const {
    const wxPoint at = CellOrigin(row, col);
    return ql::testing::InkIn(image, at.x, at.y, kCellWidth, kCellHeight, background);
  }
  uint32_t CellCentre(const wxImage& image, int row, int col) const {
    const wxPoint at = CellOrigin(row, col);
    return ql::testing::PixelAt(image, at.x + kCellWidth / 2, at.y + kCellHeight / 2);
  }
};

TEST_F(TerminalWindowTest, HostDataIsPaintedInCellsWithABlockCursor) {
  ASSERT_TRUE(Focus());
  HostSends("READY");
  ASSERT_TRUE(RunUntil([&] { return ReadRow(0, 5) == u"READY"; }));
  // Painted at the latest by the poll after the repaint delay.
  wxImage surface;
  ASSERT_TRUE(RunUntil([&] {
    surface = ql::testing::CaptureWindow(Handle());
    return InkInCell(surface, 0, 4, kBlack) > 0 && CellCentre(surface, 0, 5) == kWhite;
  }));
  for (int col = 0; col < 5; ++col) EXPECT_GT(InkInCell(surface, 0, col, kBlack), 0) << col;
  // The cell after the text is the cursor's, a block in the swapped colours;
  // the cells beyond are blank.
  EXPECT_EQ(InkInCell(surface, 0, 5, kWhite), 0);
  EXPECT_EQ(InkInCell(surface, 0, 6, kBlack), 0);
  EXPECT_EQ(InkInCell(surface, 1, 0, kBlack), 0);
  // Without the focus the cursor is not drawn.
  Frame()->SetFocus();
  wxWindow* other = new wxWindow(Frame(), wxID_ANY, wxPoint(0, 0), wxSize(5, 5));
  other->SetFocus();
  ASSERT_TRUE(RunUntil([&] { return CellCentre(ql::testing::CaptureWindow(Handle()), 0, 5) == kBlack; }));
}

TEST_F(TerminalWindowTest, ColouredTextIsPaintedInItsColours) {
  // SGR 41: red background; the default scheme's colour 4 is bright red.
  HostSends("\x1b[41mR\x1b[0m");
  ASSERT_TRUE(RunUntil([&] { return ReadRow(0, 1) == u"R"; }));
  ASSERT_TRUE(RunUntil([&] {
    const wxImage surface = ql::testing::CaptureWindow(Handle());
    const wxPoint at = CellOrigin(0, 0);
    return ql::testing::PixelAt(surface, at.x, at.y) == 0xFF0000;
  }));
}

// What the keyboard hands the emulation, seen by a key-press filter.
std::vector<KeyPressRecord> pressed;

int32_t RecordKeyPresses(uint64_t, uint64_t, const void** data, uint64_t* length, int32_t*) {
  const auto* records = static_cast<const KeyPressRecord*>(*data);
  for (uint64_t i = 0; i < *length; ++i) {
    KeyPressRecord record;
    std::memcpy(&record, &records[i], sizeof record);
    pressed.push_back(record);
  }
  return 0;
}

TEST_F(TerminalWindowTest, TypedKeysReachTheEmulationAsKeyPresses) {
  pressed.clear();
  int32_t filter = 0;
  ASSERT_EQ(Kernel().RegisterFilter(Session(), kStreamKeyPressInput, 0, &RecordKeyPresses, u"keys", &filter), 0);
  ASSERT_TRUE(Focus());
  ASSERT_TRUE(ql::testing::XDoTool::Type("ab"));
  ASSERT_TRUE(ql::testing::XDoTool::Key("Return"));
  ASSERT_TRUE(RunUntil([&] { return pressed.size() >= 3; }));
  const struct {
    uint16_t code;
    int16_t character;
  } expected[] = {{'A', u'a'}, {'B', u'b'}, {VK_RETURN, u'\r'}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(pressed[i].virtualKey, expected[i].code) << i;
    EXPECT_EQ(pressed[i].character, expected[i].character) << i;
    const int32_t action = pressed[i].action;
    EXPECT_EQ(action, 1) << i;
  }
}

TEST_F(TerminalWindowTest, ASmallerWindowShowsFewerRows) {
  ASSERT_TRUE(RunUntil([&] { return Info().visibleRows == Info().rows; }));
  Window()->SetSize(wxSize(400, 200));
  ASSERT_TRUE(RunUntil([&] { return Info().visibleRows == 200 / kCellHeight; }));
  EXPECT_EQ(Info().visibleColumns, 400 / kCellWidth);
  EXPECT_EQ(Info().firstVisibleRow, 0);
}

}  // namespace
}  // namespace ql::gui::test
