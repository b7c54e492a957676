// Windows of classes a module registers, inside a dialog and as popups:
// what their procedure hears from creation to destruction, their surface
// and what it shows, their geometry; an owner-drawn button; DrawTextW.
#include "dialogtesting.h"
#include "platform/errors.h"
#include "testing/gui/capture.h"

namespace ql::gui::test {
namespace {

using ql::testing::PixelAt;
using ql::testing::RunUntil;

constexpr char16_t kPatchClass[] = u"TestPatch";
constexpr char16_t kPopupClass[] = u"TestPopup";
// Red is the low byte of a COLORREF; the captured pixels below have it in the high one and read
// 0xFF0000.
constexpr COLORREF kRed = 0x0000FF;

// Shared by the procedures of both classes, so counts taken from it cover patches and popups
// together.
std::vector<Message>& PatchLog() {
  static std::vector<Message> log;
  return log;
}
// Filled at WM_CREATE. The class name is copied into a string of its own, because the structure
// holds a mere pointer to it.
CREATESTRUCTW created{};
std::u16string createdClass;

size_t Count(UINT message) {
  return static_cast<size_t>(std::count_if(PatchLog().begin(), PatchLog().end(),
                                           [message](const Message& entry) { return entry.message == message; }));
}

// Paints itself red, ticks a timer and clicks through.
LRESULT PatchProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Logged before anything else, so the order in the log is the order in which the messages
  // arrived, WM_CREATE included.
  PatchLog().push_back(Message{message, wParam, lParam});
  if (message == WM_CREATE) {
    created = *reinterpret_cast<const CREATESTRUCTW*>(lParam);
    createdClass = created.lpszClass;
    // Ticks every 20 ms until WM_DESTROY stops it.
    SetTimer(window, 1, 20, nullptr);
    return 0;
  }
  if (message == WM_PAINT) {
    PAINTSTRUCT paint{};
    // BeginPaint marks the window as painted; a WM_PAINT answered without it would be sent again
    // and again.
    HDC dc = BeginPaint(window, &paint);
    RECT client{};
    GetClientRect(window, &client);
    HBRUSH red = CreateSolidBrush(kRed);
    FillRect(dc, &client, red);
    DeleteObject(red);
    EndPaint(window, &paint);
    return 0;
  }
  // Goes on to the default procedure, unlike the two messages above.
  if (message == WM_DESTROY) KillTimer(window, 1);
  return DefWindowProcW(window, message, wParam, lParam);
}

// Draws a centred text on white through GetDC, as a please-wait window.
LRESULT PopupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  PatchLog().push_back(Message{message, wParam, lParam});
  if (message == WM_PAINT) {
    // GetDC does not mark the window as painted, so WM_PAINT also goes on to the default procedure
    // below instead of returning here.
    HDC dc = GetDC(window);
    RECT client{};
    GetClientRect(window, &client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawTextW(dc, u"Loading...", -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ReleaseDC(window, dc);
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

class WindowsTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    PatchLog().clear();
    // Both classes are registered before a test body runs, since a dialog with a control of an
    // unknown class cannot be made.
    for (const auto& [name, procedure] : {std::pair{kPatchClass, &PatchProc}, std::pair{kPopupClass, &PopupProc}}) {
      WNDCLASSW windowClass{};
      windowClass.lpfnWndProc = procedure;
      windowClass.hInstance = Instance();
      windowClass.lpszClassName = name;
      ASSERT_NE(RegisterClassW(&windowClass), 0);
    }
  }
  void TearDown() override {
    // A class cannot be unregistered while a window of it exists, so this also checks that each
    // test's windows are gone. It comes before the base's TearDown, which takes the host window.
    EXPECT_TRUE(UnregisterClassW(kPatchClass, Instance())) << "no window of the class is left";
    EXPECT_TRUE(UnregisterClassW(kPopupClass, Instance()));
    DialogTest::TearDown();
  }
};

// The first control is of the class registered in SetUp, so this table works just in tests of that
// fixture.
constexpr DialogItem kPatches[] = {
    {800, kPatchClass, WS_BORDER, u"patch", 10, 10, 40, 20},
    {801, kButtonClass, BS_OWNERDRAW | WS_TABSTOP, u"", 60, 10, 40, 20},
    {IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, u"OK", 120, 140, 50, 14},
};
constexpr DialogTable kTable = ql::testing::TestDialogTable(330, u"Windows", 240, 160, kPatches);

TEST_F(WindowsTest, ARegisteredClassPaintsIntoItsSurfaceAndHearsItsLife) {
  // Declared outside the act, so that the handle can be tried again after the dialog has ended.
  HWND patch = nullptr;
  Run(kTable, [&](HWND dialog) {
    patch = GetDlgItem(dialog, 800);
    ASSERT_NE(patch, nullptr);
    EXPECT_EQ(GetParent(patch), dialog);
    EXPECT_EQ(createdClass, kPatchClass);
    EXPECT_EQ(created.hwndParent, dialog);
    EXPECT_EQ(created.style & WS_BORDER, static_cast<LONG>(WS_BORDER));
    // Forty units, not forty pixels: the class gets its size already converted.
    EXPECT_GT(created.cx, 40) << "made at its size in pixels";
    ASSERT_GE(PatchLog().size(), 2u);
    EXPECT_EQ(PatchLog()[0].message, WM_CREATE);
    EXPECT_EQ(PatchLog()[1].message, WM_SIZE);
    // WM_SIZE carries the client width in the low word. The border takes one pixel on each side,
    // hence 2 less than the width it was created with.
    EXPECT_EQ(LOWORD(PatchLog()[1].lParam), created.cx - 2) << "the client area inside its border";
    EXPECT_EQ(WindowText(patch), u"patch") << "kept by the default procedure";
    // Its drawing is on its surface, and on the screen.
    ASSERT_TRUE(RunUntil([&] {
      const wxImage surface = ql::testing::CaptureWindow(patch);
      return surface.IsOk() && PixelAt(surface, 5, 5) == 0xFF0000;
    }));
    // The same point as on the surface, 5, 5 in the client area, now looked up in a picture of the
    // whole screen.
    POINT inside{5, 5};
    ClientToScreen(patch, &inside);
    EXPECT_TRUE(RunUntil([&] {
      const wxImage screen = ScreenImage();
      return screen.IsOk() && PixelAt(screen, inside.x, inside.y) == 0xFF0000;
    }));
    // Its timer ticks; disabled and enabled it hears of it.
    ASSERT_TRUE(RunUntil([] { return Count(WM_TIMER) >= 2; }));
    // EnableWindow answers whether the window was disabled before the call, so the first call
    // gives FALSE and the second TRUE.
    EXPECT_FALSE(EnableWindow(patch, FALSE));
    EXPECT_FALSE(IsWindowEnabled(patch));
    EXPECT_NE(GetWindowLongPtrW(patch, GWL_STYLE) & WS_DISABLED, 0);
    EXPECT_TRUE(EnableWindow(patch, TRUE)) << "it was disabled";
    const auto enables = std::count_if(PatchLog().begin(), PatchLog().end(),
                                       [](const Message& entry) { return entry.message == WM_ENABLE; });
    // One for each change: disabling and enabling.
    EXPECT_EQ(enables, 2);
    // A click reaches it and leaves the focus where it was.
    ASSERT_TRUE(FocusControl(dialog, GetDlgItem(dialog, IDOK)));
    ASSERT_TRUE(ClickAt(patch, 4, 4));
    EXPECT_TRUE(RunUntil([] { return Count(WM_LBUTTONDOWN) >= 1; }));
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDOK)) << "a click does not take the focus";
    // The program moves it within the dialog, and its size is told.
    const size_t movedFrom = PatchLog().size();
    // The position in the log was noted before the move, so a WM_SIZE from creation is not
    // mistaken for this one. The new width of 30 less the border's 2 gives the 28 looked for.
    EXPECT_TRUE(MoveWindow(patch, 20, 100, 30, 16, TRUE));
    EXPECT_TRUE(RunUntil([&] {
      const bool sized = std::any_of(PatchLog().begin() + static_cast<ptrdiff_t>(movedFrom), PatchLog().end(),
                                     [](const Message& entry) { return entry.message == WM_SIZE && LOWORD(entry.lParam) == 28; });
      RECT moved{};
      GetWindowRect(patch, &moved);
      POINT corner{moved.left, moved.top};
      // The move was given in the dialog's client coordinates, so the window's screen corner is
      // converted back before it is compared.
      ScreenToClient(dialog, &corner);
      return corner.x == 20 && corner.y == 100 && moved.right - moved.left == 30 && sized;
    }));
    // ShowWindow answers whether the window was visible before, hence TRUE for hiding it.
    EXPECT_TRUE(ShowWindow(patch, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(patch));
    EndDialog(dialog, IDOK);
  });
  // Counted after Run has returned, when the dialog has taken its controls with it.
  EXPECT_EQ(Count(WM_DESTROY), 1u);
  EXPECT_FALSE(IsWindow(patch));
}

TEST_F(WindowsTest, AnOwnerDrawnButtonIsDrawnByTheDialogAndClicked) {
  std::vector<DRAWITEMSTRUCT> drawn;
  // The button's drawing is sent to its parent, so it is the dialog's handler that paints it.
  SetDialogHandler([&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<INT_PTR> {
    if (message != WM_DRAWITEM) return std::nullopt;
    const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    // The copy is for the plain fields checked later; the device context in it belongs to this
    // message and is drawn on here.
    drawn.push_back(item);
    HBRUSH red = CreateSolidBrush(kRed);
    FillRect(item.hDC, &item.rcItem, red);
    DeleteObject(red);
    // TRUE tells that the item has been drawn.
    return TRUE;
  });
  Run(kTable, [&](HWND dialog) {
    HWND button = GetDlgItem(dialog, 801);
    // Nothing has to be drawn yet when the act starts, so the first record is waited for before it
    // is read.
    ASSERT_TRUE(RunUntil([&] { return !drawn.empty(); }));
    EXPECT_EQ(drawn.front().CtlType, static_cast<UINT>(ODT_BUTTON));
    EXPECT_EQ(drawn.front().CtlID, 801u);
    EXPECT_EQ(drawn.front().hwndItem, button);
    EXPECT_EQ(drawn.front().itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
    POINT inside{6, 6};
    ClientToScreen(button, &inside);
    EXPECT_TRUE(RunUntil([&] {
      const wxImage screen = ScreenImage();
      return screen.IsOk() && PixelAt(screen, inside.x, inside.y) == 0xFF0000;
    }));
    // Invalidated, it is drawn again.
    const size_t before = drawn.size();
    EXPECT_TRUE(InvalidateRect(button, nullptr, FALSE));
    // Compared with the count taken before the call, as more than one drawing may already have
    // been asked for.
    EXPECT_TRUE(RunUntil([&] { return drawn.size() > before; }));
    ASSERT_TRUE(FocusControl(dialog, GetDlgItem(dialog, IDOK)));
    ASSERT_TRUE(ClickAt(button, 6, 6));
    EXPECT_TRUE(RunUntil([&] {
      const std::vector<Message> commands = DialogMessages(WM_COMMAND);
      // The click comes back to the dialog as a WM_COMMAND with the button's id in the low word
      // and BN_CLICKED in the high one.
      return std::any_of(commands.begin(), commands.end(), [](const Message& command) {
        return CommandId(command) == 801 && CommandCode(command) == BN_CLICKED;
      });
    }));
    EndDialog(dialog, IDOK);
  });
}

TEST_F(WindowsTest, AVisiblePopupLiesWhereItWasPutAndGoesOnClose) {
  // A popup's position is in screen coordinates and its size includes the border, so it is
  // expected to cover 100 + 180 = 280 across and 120 + 50 = 170 down.
  HWND popup = CreateWindowExW(0, kPopupClass, u"Please wait", WS_POPUP | WS_VISIBLE | WS_BORDER, 100, 120, 180, 50,
                               Handle(), nullptr, Instance(), nullptr);
  ASSERT_NE(popup, nullptr) << GetLastError();
  ASSERT_FALSE(PatchLog().empty());
  EXPECT_EQ(PatchLog().front().message, WM_CREATE);
  ASSERT_TRUE(RunUntil([&] { return IsWindowVisible(popup) == TRUE; }));
  RECT area{};
  ASSERT_TRUE(GetWindowRect(popup, &area));
  EXPECT_EQ(area.left, 100);
  EXPECT_EQ(area.top, 120);
  EXPECT_EQ(area.right, 280);
  EXPECT_EQ(area.bottom, 170);
  // For an owned popup GetParent answers the owner.
  EXPECT_EQ(GetParent(popup), Handle());
  // Its text is drawn in the middle of its white face.
  RECT client{};
  GetClientRect(popup, &client);
  // More than 20 pixels differ from white on the whole face and none in the first eight columns,
  // which tells centred text from text that starts at the left edge.
  ASSERT_TRUE(RunUntil([&] {
    const wxImage surface = ql::testing::CaptureWindow(popup);
    return surface.IsOk() && ql::testing::InkIn(surface, 0, 0, client.right, client.bottom, 0xFFFFFF) > 20 &&
           ql::testing::InkIn(surface, 0, 0, 8, client.bottom, 0xFFFFFF) == 0;
  }));
  // A hidden popup stays a window of its own, with nothing to show.
  HWND hidden = CreateWindowExW(0, kPopupClass, u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, Instance(), nullptr);
  ASSERT_NE(hidden, nullptr);
  // While it is not shown it has no rectangle to give, yet its handle is valid and can be
  // destroyed.
  EXPECT_FALSE(GetWindowRect(hidden, &area));
  EXPECT_TRUE(DestroyWindow(hidden));
  // The default procedure ends it on WM_CLOSE.
  PostMessageW(popup, WM_CLOSE, 0, 0);
  // The close was posted, so it is handled once the events run, not within the call.
  ASSERT_TRUE(RunUntil([&] { return !IsWindow(popup); }));
  // One for the hidden popup and one for this, both logged by the same procedure.
  EXPECT_EQ(Count(WM_DESTROY), 2u);
}

TEST_F(WindowsTest, ADialogsPageScrollsItsControlsWithIt) {
  Run(kTable, [&](HWND dialog) {
    // In the order of the fields: a range of 0 to 100, a page of 20 and a position of 10. The last
    // field, the track position, is not set by this mask.
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 20, 10, 0};
    SetScrollInfo(dialog, SB_VERT, &info, TRUE);
    // Starts with zeros, so that the 10 and 20 below must have come from the dialog.
    SCROLLINFO read{sizeof read, SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(dialog, SB_VERT, &read));
    EXPECT_EQ(read.nPos, 10);
    EXPECT_EQ(read.nPage, 20u);
    HWND ok = GetDlgItem(dialog, IDOK);
    RECT before{};
    GetWindowRect(ok, &before);
    // A negative amount moves the content up. SW_SCROLLCHILDREN is what takes the controls along;
    // without it the OK button would stay where it is.
    ScrollWindowEx(dialog, 0, -15, nullptr, nullptr, nullptr, nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE);
    RECT after{};
    GetWindowRect(ok, &after);
    EXPECT_EQ(after.top, before.top - 15);
    EndDialog(dialog, IDOK);
  });
}

// DrawTextW on a bitmap: white text on black, so that its ink is found.
class DrawTextTest : public HostWindowTest {
 protected:
  void SetUp() override {
    HostWindowTest::SetUp();
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateCompatibleBitmap(dc_, kWidth, 40);
    // Until a bitmap is selected, a memory device context has no room for what is drawn on it.
    SelectObject(dc_, bitmap_);
    SetTextColor(dc_, 0xFFFFFF);
    SetBkMode(dc_, TRANSPARENT);
  }
  void TearDown() override {
    // The context goes first, because a bitmap cannot be deleted while it is selected into one.
    DeleteDC(dc_);
    DeleteObject(bitmap_);
    HostWindowTest::TearDown();
  }
  // The columns and rows that have ink.
  wxRect Ink() const {
    // The bounds start out of range, so the first pixel with ink sets all four. If none is found,
    // right is still -1 and the answer is an empty rectangle.
    int left = 1000, top = 1000, right = -1, bottom = -1;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (GetPixel(dc_, x, y) != 0) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    // Both corners belong to the rectangle: ink in columns 3 to 7 gives a width of 5.
    return right < 0 ? wxRect() : wxRect(wxPoint(left, top), wxPoint(right, bottom));
  }
  static constexpr int kWidth = 240;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
};

TEST_F(DrawTextTest, ALineIsMeasuredPlacedAndClipped) {
  // Starts empty at 10, 5. DT_CALCRECT moves the right and bottom edges to fit the text, and the
  // return value is the text's height.
  RECT measured{10, 5, 10, 5};
  const int height = DrawTextW(dc_, u"Loading...", -1, &measured, DT_SINGLELINE | DT_CALCRECT);
  EXPECT_GT(height, 0);
  EXPECT_EQ(measured.bottom - measured.top, height);
  EXPECT_GT(measured.right, measured.left);
  EXPECT_EQ(Ink(), wxRect()) << "measuring draws nothing";

  RECT area{0, 0, kWidth, 40};
  EXPECT_EQ(DrawTextW(dc_, u"Loading...", -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX), height);
  const wxRect ink = Ink();
  ASSERT_FALSE(ink.IsEmpty());
  const int width = measured.right - measured.left;
  // The ink is not exactly as wide as the measured text, as letters have some space at their
  // sides, hence the tolerance.
  EXPECT_NEAR(ink.x, (kWidth - width) / 2, 3) << "centred across";
  EXPECT_NEAR(ink.y + ink.height / 2, 20, 4) << "centred down";

  // Clipped to a narrow rectangle unless DT_NOCLIP.
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  RECT whole{0, 0, kWidth, 40};
  FillRect(dc_, &whole, black);
  // Covers columns 0 to 19, so 19 is the last one that clipped text may reach.
  RECT narrow{0, 0, 20, 40};
  DrawTextW(dc_, u"Loading...", -1, &narrow, DT_SINGLELINE);
  EXPECT_LE(Ink().GetRight(), 19);
  // Wiped first, as Ink would otherwise still find the text drawn before.
  FillRect(dc_, &whole, black);
  DrawTextW(dc_, u"Loading...", -1, &narrow, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_GT(Ink().GetRight(), 19);
}

TEST_F(DrawTextTest, APrefixUnderlinesItsLetterAndIsNotShown) {
  RECT plain{0, 0, kWidth, 40};
  RECT prefixed = plain;
  // Measured without DT_NOPREFIX, so the pair stands for one character; the single one below is
  // measured with the flag, which takes it as it is.
  DrawTextW(dc_, u"&&", -1, &plain, DT_SINGLELINE | DT_CALCRECT);
  RECT one = plain;
  DrawTextW(dc_, u"&", -1, &one, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
  EXPECT_EQ(plain.right, one.right) << "\"&&\" is one \"&\"";
  // The bitmap is still black here, because the two calls above just measured.
  DrawTextW(dc_, u"&Ok", -1, &prefixed, DT_SINGLELINE);
  const wxRect marked = Ink();
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  RECT whole{0, 0, kWidth, 40};
  FillRect(dc_, &whole, black);
  RECT shown{0, 0, kWidth, 40};
  DrawTextW(dc_, u"Ok", -1, &shown, DT_SINGLELINE);
  const wxRect bare = Ink();
  // Both texts start at the left edge, so a prefix that took up room would push the first letter
  // to the right.
  EXPECT_LE(std::abs(marked.x - bare.x), 1) << "the prefix takes no room";
  EXPECT_GT(marked.GetBottom(), bare.GetBottom()) << "the O is underlined below the baseline";
}

}  // namespace
}  // namespace ql::gui::test
