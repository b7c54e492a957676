// A live session of the fake emulation module, which keeps the clicks the
// window offers it and moves its cursor where the kernel asks: a press
// offered with its cell before any action, a module that takes the press
// (940) leaving the window nothing to do but tell the clients, and key
// macros that move the cursor to the last press of a button.

#include <string>

#include "api/emulationmessages.h"
#include "api/events.h"
#include "framework/kernelerrors.h"
#include "testing/gui/wxtestapp.h"
#include "text/utf16.h"
#include "viewtesting.h"

namespace ql::gui::test {
namespace {

using ql::testing::RunUntil;

// The fake emulation's hooks of its mouse clicks.
using AnswerMouseClicks = void (*)(int32_t answer);
using TakeMouseClicks = uint32_t (*)(MouseClickRecord* last);

class MouseClickTest : public ViewTest {
 protected:
  void TearDown() override {
    if (answer_) answer_(TE_UNKNOWN_MSG);
    ViewTest::TearDown();
  }
  std::string ExtraGlobalIni() const override { return "fakeemul=Plain text\n"; }
  std::string EmulationModule() const override { return "fakeemul.dll"; }

  // The module's hooks, once the kernel has loaded it.
  bool BindEmulation() {
    answer_ = LoadedExport<AnswerMouseClicks>("fakeemul.so", "FakeEmulAnswerMouseClicks");
    take_ = LoadedExport<TakeMouseClicks>("fakeemul.so", "FakeEmulTakeMouseClicks");
    return answer_ && take_;
  }
  std::pair<uint32_t, uint32_t> Cursor() const {
    uint32_t row = 0;
    uint32_t col = 0;
    EXPECT_EQ(dispGetCursorPos_(Session(), &row, &col), 0);
    return {row, col};
  }
  void Macro(const std::u16string& text) const { ASSERT_EQ(kbdMacro_(Session(), text.c_str(), text.size()), 0); }

  AnswerMouseClicks answer_ = nullptr;
  TakeMouseClicks take_ = nullptr;
};

TEST_F(MouseClickTest, APressIsOfferedToTheEmulationWithItsCellFirst) {
  ASSERT_TRUE(BindEmulation());
  take_(nullptr);
  const LPARAM point = PointIn(3, 7, true);
  Send(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, point);
  MouseClickRecord click{};
  ASSERT_EQ(take_(&click), 1u);
  EXPECT_EQ(click.type, 1);
  EXPECT_EQ(click.ctrl, 1);
  EXPECT_EQ(click.shift, 0);
  EXPECT_EQ(click.alt, 0);
  EXPECT_EQ(click.x, LOWORD(point));
  EXPECT_EQ(click.y, HIWORD(point));
  EXPECT_EQ(click.row, 3);
  EXPECT_EQ(click.column, 7);
  Send(WM_LBUTTONUP, MK_CONTROL, point);
  // The module left it: the default map's Ctrl+left is not bound, so the
  // window took no capture either; a plain press marks and moves the
  // cursor there.
  Send(WM_LBUTTONDOWN, MK_LBUTTON, PointIn(4, 9));
  EXPECT_EQ(GetCapture(), Handle());
  EXPECT_EQ(Cursor(), std::make_pair(4u, 9u));
  Send(WM_MOUSEMOVE, MK_LBUTTON, PointIn(5, 12, true));
  Send(WM_LBUTTONUP, 0, PointIn(5, 12, true));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(Selection().kind, 2);
  EXPECT_EQ(take_(nullptr), 1u) << "releases and moves are not offered";
}

TEST_F(MouseClickTest, APressTheEmulationTakesIsOnlyToldToTheClients) {
  ASSERT_TRUE(BindEmulation());
  answer_(TE_DISCARD_EVENT);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, PointIn(4, 9));
  EXPECT_EQ(GetCapture(), nullptr) << "no capture";
  EXPECT_EQ(Cursor(), std::make_pair(0u, 0u)) << "no action";
  Send(WM_MOUSEMOVE, MK_LBUTTON, PointIn(5, 12, true));
  Send(WM_LBUTTONUP, 0, PointIn(5, 12, true));
  EXPECT_EQ(Selection().kind, 0);
  ASSERT_TRUE(AwaitHeard(NEV_MOUSEDOWN, 1)) << "the clients hear of it all the same";
  EXPECT_EQ(Heard(NEV_MOUSEDOWN)[0].mouse.row, 4);
  EXPECT_EQ(Heard(NEV_MOUSEDOWN)[0].mouse.column, 9);
  // Double clicks are not offered.
  Send(WM_LBUTTONDBLCLK, MK_LBUTTON, PointIn(4, 9));
  EXPECT_EQ(take_(nullptr), 1u);
}

TEST_F(MouseClickTest, KeyMacrosMoveTheCursorToTheLastPressOfAButton) {
  ASSERT_TRUE(BindEmulation());
  Send(WM_RBUTTONDOWN, MK_RBUTTON, PointIn(5, 20));
  Send(WM_RBUTTONUP, 0, PointIn(5, 20));
  Send(WM_MBUTTONDOWN, MK_MBUTTON, PointIn(7, 1));
  Send(WM_MBUTTONUP, 0, PointIn(7, 1));
  Send(WM_LBUTTONDOWN, MK_LBUTTON, PointIn(3, 4));
  Send(WM_LBUTTONUP, 0, PointIn(3, 4));
  ASSERT_EQ(Cursor(), std::make_pair(3u, 4u));
  const struct {
    const char16_t* macro;
    uint32_t row, col;
  } steps[] = {{u"{.CursorToMouse(2)}", 5, 20}, {u"{.CursorToMouse(3)}", 7, 1}, {u"{.CursorToMouse(1)}", 3, 4}};
  for (const auto& step : steps) {
    Macro(step.macro);
    EXPECT_TRUE(RunUntil([&] { return Cursor() == std::make_pair(step.row, step.col); }))
        << ql::Utf16ToUtf8(step.macro);
  }
}

}  // namespace
}  // namespace ql::gui::test
