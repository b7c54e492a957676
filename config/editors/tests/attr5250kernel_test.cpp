// The Term5250 attribute sample against the real GUI kernel: link request
// 1 goes to a session's terminal window, and the sample is painted in the
// palette colours the session's scheme gives the two colour numbers.
#include <gtest/gtest.h>

#include "api/cellattr.h"
#include "api/kernelmessages.h"
#include "cfgeditors/attr5250.h"
#include "cfgeditors/editordialogs.h"
#include "cfgrunner/configrunner.h"
#include "cfgrunner/linkmessages.h"
#include "cfgrunner/module.h"
#include "guikerneltesting.h"
#include "ownerdrawtesting.h"
#include "platform/controls.h"
#include "platformgui/dialogs.h"

namespace ql::cfg::test {
namespace {

// Checks the sample's pixels against colours asked of a live session, so no colour value is
// written into the test. SessionColours puts the two numbers to the session through a kernel
// message, and the test gives the dialog's state the same numbers and the session's terminal
// window to link to. The comparison is made inside the dialog observer, which runs while the
// dialog is modal and then cancels it. The templates have to be registered before the dialog runs
// and are dropped before the base fixture goes down.
class Attr5250KernelTest : public ql::gui::test::GuiKernelTest {
 protected:
  void SetUp() override {
    GuiKernelTest::SetUp();
    RegisterDialogTemplates(ModuleInstance(), EditorDialogTables());
  }
  void TearDown() override {
    // The observer captures the test's locals by reference, so it is cleared here, even after a
    // failed assertion.
    gui::ObserveDialogs(nullptr);
    UnregisterDialogTemplates(ModuleInstance());
    GuiKernelTest::TearDown();
  }
  // The colours the session paints a cell of the two numbers with.
  CellColoursRecord SessionColours(uint8_t foreground, uint8_t background) const {
    CellColoursRecord colours{};
    // The attribute takes the background before the foreground, the reverse of this function's
    // parameters.
    colours.attribute = CellAttr{0, background, foreground};
    EXPECT_EQ(ql::gui::test::Kernel().CustomMessage(Session(), kKernelMsgCellColours, 0,
                                                    reinterpret_cast<uint64_t>(&colours)),
              0);
    return colours;
  }
};

TEST_F(Attr5250KernelTest, TheSampleHasTheSessionsColoursOfItsNumbers) {
  constexpr int kWidth = 105;
  constexpr int kHeight = 32;
  HWND terminal = nullptr;
  ASSERT_EQ(ql::gui::test::Kernel().CustomMessage(Session(), kKernelMsgWindowHandle, 0,
                                                  reinterpret_cast<uint64_t>(&terminal)),
            0);
  TConfigRunner runner;
  runner.LinkWindow = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(terminal));
  runner.LinkMessage = LinkMessageId;
  T5250ColourMap map;
  map.entries[0].fore = 2;
  map.entries[0].back = 1;
  map.entries[0].feat = 0;
  const CellColoursRecord expected = SessionColours(2, 1);
  // GetPixel returns a colour with a zero top byte, so the same byte is masked off here before
  // comparing.
  const COLORREF background = expected.backgroundColour & 0xFFFFFF;
  const COLORREF foreground = expected.foregroundColour & 0xFFFFFF;
  // With equal colours the count of foreground pixels would be met by the bare background.
  ASSERT_NE(background, foreground);
  Attr5250State state;
  InitAttr5250State(state, map, &runner);
  state.mode = 54;
  gui::ObserveDialogs([&](HWND dialog) {
    DrawOwnerItem(Handle(), dialog, attr5250::kExample, kWidth, kHeight, [&](HDC dc) {
      EXPECT_EQ(GetPixel(dc, 0, 0), background);
      EXPECT_EQ(GetPixel(dc, kWidth - 1, kHeight - 1), background);
      EXPECT_GT(CountPixels(dc, kWidth, kHeight, foreground), 20);
    });
    SendMessageW(dialog, WM_COMMAND, MAKELONG(IDCANCEL, BN_CLICKED), 0);
  });
  EXPECT_EQ(RunAttr5250Dialog(Handle(), state), IDCANCEL);
}

}  // namespace
}  // namespace ql::cfg::test
