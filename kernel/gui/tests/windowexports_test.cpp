// The window-hosting and clipboard exports: their frames and answers.
#include "api/cellattr.h"
#include "api/kernelmessages.h"
#include "framework/kernelerrors.h"
#include "guikerneltesting.h"
#include "platform/guiwindows.h"
#include "platformgui/hostwindow.h"
#include "testing/gui/wxtestapp.h"

namespace ql::gui::test {
namespace {

using ql::testing::RunUntil;

using WindowExportsTest = GuiKernelTest;

TEST_F(WindowExportsTest, ProcessWindowsMessageAnswersTheDefaultWithoutATerminalWindow) {
  const GuiKernel& kernel = Kernel();
  // An unknown session: what DefWindowProcW answers, never 5 or 40.
  EXPECT_EQ(kernel.ProcessWindowsMessage(Session() + 1000, Handle(), WM_GETDLGCODE, 0, 0), 0);
  // Same message and handle as the call for the live session below, so the result alone tells who
  // answered: 0 is the default, 1 the terminal window.
  EXPECT_EQ(kernel.ProcessWindowsMessage(Session() + 1000, Handle(), WM_ERASEBKGND, 0, 0), 0);
  // The session's terminal window answers for itself.
  EXPECT_EQ(kernel.ProcessWindowsMessage(Session(), Handle(), WM_ERASEBKGND, 0, 0), 1);
  // A session whose terminal window has no window yet: the default too.
  uint64_t detached = 0;
  // No SetRemoteWindow follows for this session, so its terminal window has no handle to serve
  // messages for.
  ASSERT_EQ(kernel.SessionCreate(&detached), 0);
  EXPECT_EQ(kernel.ProcessWindowsMessage(detached, Handle(), WM_ERASEBKGND, 0, 0), 0);
  EXPECT_EQ(kernel.SessionDestroy(detached), 0);
}

TEST_F(WindowExportsTest, SetRemoteWindowTwiceChangesNothing) {
  // The fixture has already lent this window, so even this first call repeats the handle and must
  // still answer 0.
  EXPECT_EQ(Kernel().SetRemoteWindow(Session(), Handle()), 0);
  EXPECT_EQ(Kernel().SetRemoteWindow(Session(), Handle()), 0);
  // Starts null so that the comparison below proves message 12 wrote the handle through its
  // lParam.
  HWND window = nullptr;
  EXPECT_EQ(Kernel().CustomMessage(Session(), 12, 0, reinterpret_cast<uint64_t>(&window)), 0);
  EXPECT_EQ(window, Handle());
  EXPECT_EQ(Kernel().CustomMessage(Session(), 12, 0, 0), TE_INVALID_PARAM);
  EXPECT_EQ(Kernel().SetRemoteWindow(Session() + 1000, Handle()), TE_INVALID_HANDLE);
}

TEST_F(WindowExportsTest, TheNormalColoursComeFromTheAttributeMap) {
  // The emulation's normal colours of the "Terminal" scheme: colour number 7
  // on 0.
  CellAttr normal{0xFF, 9, 9};
  // The record starts with values that differ from the expected ones in all three fields, so a
  // field left unwritten fails the comparison.
  EXPECT_EQ(Kernel().CustomMessage(Session(), 29, 0, reinterpret_cast<uint64_t>(&normal)), 0);
  EXPECT_EQ(normal, (CellAttr{0, 0, 7}));
  EXPECT_EQ(Kernel().CustomMessage(Session(), 29, 0, 0), TE_INVALID_PARAM);

  // A cell in bold red on blue: the "Terminal" scheme maps colour numbers 4
  // and 1 to palette entries 12 and 9, and bold toggles the bright bit.
  CellColoursRecord colours{};
  // The order is attribute bits, background, foreground: 4 on 1 is red on blue, and 0x04 is the
  // bold bit that comes back in displayFlags.
  colours.attribute = CellAttr{0x04, 1, 4};
  EXPECT_EQ(Kernel().CustomMessage(Session(), 1, 0, reinterpret_cast<uint64_t>(&colours)), 0);
  // Foreground 4 maps to entry 12, and bold toggles the bright bit: 12 ^ 8 = 4. The background
  // stays at entry 9.
  EXPECT_EQ(colours.foregroundIndex, 4u);
  EXPECT_EQ(colours.backgroundIndex, 9u);
  EXPECT_EQ(colours.displayFlags, 0x04u);
  // Colours are laid out as 0x00BBGGRR, so 0x00007F is dark red and 0xFF0000 full blue. The mask
  // leaves the top byte out of the comparison.
  EXPECT_EQ(colours.foregroundColour & 0xFFFFFF, 0x00007Fu);
  EXPECT_EQ(colours.backgroundColour & 0xFFFFFF, 0xFF0000u);
  // Unlike messages 12 and 29, this one answers 0 for a null record.
  EXPECT_EQ(Kernel().CustomMessage(Session(), 1, 0, 0), 0);
  const uint32_t fields[] = {0x50000000, 0xFFFFFFFF};
  EXPECT_EQ(Kernel().CustomMessage(Session(), 63, 0, reinterpret_cast<uint64_t>(fields)), 0);
  EXPECT_EQ(Kernel().CustomMessage(Session(), 63, 0, 0), 0);
}

TEST_F(WindowExportsTest, ASavedConfigurationKeepsItsScheme) {
  ASSERT_EQ(Kernel().ConfigSaveAsW(Session(), Home().WidePath("saved.qlc").c_str()), 0);
  const std::string saved = ql::testing::TempHome::ReadFile(Home().Path("saved.qlc"));
  // The opening bracket keeps [termvt_Colours] from matching here, and Scheme must be the first
  // key under its header.
  EXPECT_NE(saved.find("[Colours]\r\nScheme=Terminal\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("[termvt_Colours]\r\nScheme=Terminal\r\n"), std::string::npos) << saved;
}

TEST_F(WindowExportsTest, DisplayInfoChecksItsRecord) {
  EXPECT_EQ(Kernel().DispGetDisplayInfo(Session(), nullptr), TE_NULLPOINTERACCESS);
  DispDisplayInfoRecord info{};
  // Size is the caller's claim about its record, and one that differs from the kernel's is
  // refused.
  info.Size = 28;
  EXPECT_EQ(Kernel().DispGetDisplayInfo(Session(), &info), TE_WRONGSIZE);
  info.Size = sizeof info;
  ASSERT_EQ(Kernel().DispGetDisplayInfo(Session(), &info), TE_OK);
  EXPECT_EQ(info.rows, 24);
  EXPECT_EQ(info.columns, 80);
  EXPECT_EQ(info.firstVisibleRow, 0);
  EXPECT_EQ(info.firstVisibleColumn, 0);
  EXPECT_EQ(Kernel().DispGetDisplayInfo(Session() + 1000, &info), TE_INVALID_HANDLE);
}

TEST_F(WindowExportsTest, SetWindowOffsetMovesTheViewByPosition) {
  // A window narrower and lower than the screen shows part of it.
  Window()->SetSize(wxSize(400, 200));
  DispDisplayInfoRecord info{};
  info.Size = sizeof info;
  // The resize takes effect through the event loop, so the test polls until the new layout shows
  // 400 / 10 = 40 columns.
  ASSERT_TRUE(RunUntil([&] {
    Kernel().DispGetDisplayInfo(Session(), &info);
    return info.visibleColumns == 40;
  }));
  // The furthest the view can move: 24 - 200 / 20 = 14 rows and 80 - 40 = 40 columns, which puts
  // position 5 at row 7, column 20.
  const int32_t lastRow = info.rows - info.visibleRows;
  const int32_t lastCol = info.columns - info.visibleColumns;
  const struct {
    uint32_t position;
    int32_t row;
    int32_t col;
  } cases[] = {{0, 3, 7}, {1, 0, 0}, {2, 0, lastCol}, {3, lastRow, 0}, {4, lastRow, lastCol},
               {5, lastRow / 2, lastCol / 2}};
  for (const auto& entry : cases) {
    // Row 3 and column 7 are passed for all positions, which shows that position 0 uses them and 1
    // to 5 ignore them.
    ASSERT_EQ(Kernel().SetWindowOffset(Session(), entry.position, 3, 7), TE_OK) << entry.position;
    Kernel().DispGetDisplayInfo(Session(), &info);
    EXPECT_EQ(info.firstVisibleRow, entry.row) << entry.position;
    EXPECT_EQ(info.firstVisibleColumn, entry.col) << entry.position;
  }
  EXPECT_EQ(Kernel().SetWindowOffset(Session(), 6, 0, 0), TE_INVALID_PARAM);
}

TEST_F(WindowExportsTest, ClipboardCallsNeedASelectionOrAPaste) {
  EXPECT_EQ(Kernel().CancelClipboardPaste(Session()), TE_FAIL);
  EXPECT_EQ(Kernel().ClipboardCopy(Session()), TE_NOSELECTION);
  EXPECT_EQ(Kernel().ClipboardCut(Session()), TE_NOSELECTION);
  // The session is checked before the selection, so an unknown one is not reported as
  // TE_NOSELECTION.
  EXPECT_EQ(Kernel().ClipboardCopy(Session() + 1000), TE_INVALID_HANDLE);
}

}  // namespace
}  // namespace ql::gui::test
