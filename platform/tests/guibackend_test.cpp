// The GUI calls of a program without a GUI backend, and host windows in the
// window registry.
#include "platform/guibackend.h"

#include <gtest/gtest.h>

#include "platform/errors.h"

namespace ql::gui::test {
namespace {

TEST(NoGuiBackendTest, WindowAndDrawingCallsFailHonestly) {
  // An installed backend would take these calls and make the expected failures meaningless, so the
  // test stops here if there is one.
  ASSERT_EQ(InstalledBackend(), nullptr);
  RECT rect{1, 2, 3, 4};
  EXPECT_FALSE(GetClientRect(nullptr, &rect));
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  EXPECT_EQ(CreateCompatibleDC(nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  EXPECT_EQ(CreateSolidBrush(0), nullptr);
  // Failure has its own value here because 0 is a valid colour, black.
  EXPECT_EQ(SetTextColor(nullptr, 0), CLR_INVALID);
  EXPECT_FALSE(ExtTextOutW(nullptr, 0, 0, 0, nullptr, u"x", 1, nullptr));
  LOGFONTW font{};
  EXPECT_EQ(CreateFontIndirectW(&font), nullptr);
  // Zero is no button's number, so a caller can tell that no answer was given.
  EXPECT_EQ(MessageBoxW(nullptr, u"text", u"caption", MB_OK), 0);
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), 0u);
  EXPECT_EQ(GetFocus(), nullptr);
  // Only a backend shows the text cursor; the arrow stands in everywhere.
  EXPECT_EQ(LoadCursorW(nullptr, IDC_IBEAM), nullptr);
  EXPECT_NE(LoadCursorW(nullptr, IDC_ARROW), nullptr);
  // The screen's context stays for every program.
  EXPECT_NE(GetDC(nullptr), nullptr);
}

// ---- screen painting ----
TEST(NoGuiBackendTest, PensLinesAndBitmapsFailHonestly) {
  ASSERT_EQ(InstalledBackend(), nullptr);
  EXPECT_EQ(CreatePen(PS_SOLID, 1, 0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  EXPECT_FALSE(LineTo(nullptr, 1, 1));
  EXPECT_EQ(SetPixel(nullptr, 0, 0, 0), CLR_INVALID);
  // Two points make a valid line, so the refusal comes from the lacking backend and not from the
  // arguments.
  const POINT line[] = {{0, 0}, {1, 0}};
  EXPECT_FALSE(Polyline(nullptr, line, 2));
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  EXPECT_FALSE(Polygon(nullptr, line, 2));
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  EXPECT_EQ(CreateFontW(10, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, u"Arial"), nullptr);
  EXPECT_FALSE(ExtTextOutA(nullptr, 0, 0, 0, nullptr, "x", 1, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  // A well-formed header for one 24-bit pixel, for the same reason: only the backend is lacking.
  BITMAPINFOHEADER header{sizeof header, 1, 1, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  EXPECT_EQ(CreateDIBitmap(nullptr, &header, 0, nullptr, nullptr, DIB_RGB_COLORS), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
}

// Registered formats get numbers from 0xC000 up, away from the predefined ones such as CF_TEXT.
// Names are compared without regard to case, so the lower-case spelling finds the number already
// given out, and an empty name gets 0.
TEST(ClipboardFormatTest, NamesHaveOneNumberEachWithoutABackend) {
  const UINT privateFormat = RegisterClipboardFormatW(u"QuillonPrivate");
  const UINT worksheet = RegisterClipboardFormatW(u"Biff4");
  EXPECT_GE(privateFormat, 0xC000u);
  EXPECT_GE(worksheet, 0xC000u);
  EXPECT_NE(privateFormat, worksheet);
  EXPECT_EQ(RegisterClipboardFormatW(u"quillonprivate"), privateFormat);
  EXPECT_EQ(RegisterClipboardFormatW(u""), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(ClipboardFormatTest, TheClipboardNeedsABackendWhileFormatNamesDoNot) {
  EXPECT_FALSE(OpenClipboard(nullptr));
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  char16_t name[16] = {};
  // The result counts the five characters of the name without its NUL. 0xBFFF lies just below the
  // registered range and so has no name.
  EXPECT_EQ(GetClipboardFormatNameW(RegisterClipboardFormatW(u"Biff4"), name, 16), 5);
  EXPECT_EQ(std::u16string(name), u"Biff4");
  EXPECT_EQ(GetClipboardFormatNameW(0xBFFF, name, 16), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

// Answers 7 to WM_USER alone, so a 7 from SendMessageW proves that the message reached this
// procedure and that its result came back.
LRESULT CountingProcedure(HWND, UINT message, WPARAM, LPARAM) { return message == WM_USER ? 7 : 0; }

// The registry ties a handle to the host's address and to a window procedure. DestroyWindow may
// not end such a window; only RemoveHostWindow does, and from then on the handle is unknown to
// every call tried here.
TEST(HostWindowRegistryTest, AHostWindowHasAHandleItsToolkitEnds) {
  int host = 0;
  // Only the address of this variable matters; it comes back unchanged from HostOfWindow.
  HWND window = AddHostWindow(&host, &CountingProcedure);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(HostOfWindow(window), &host);
  EXPECT_TRUE(IsWindow(window));
  EXPECT_EQ(SendMessageW(window, WM_USER, 0, 0), 7);
  // The toolkit owns it.
  EXPECT_FALSE(DestroyWindow(window));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  // Without a backend the default procedure has nobody to tell.
  EXPECT_EQ(DefWindowProcW(window, WM_USER, 0, 0), 0);

  RemoveHostWindow(window);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(HostOfWindow(window), nullptr);
  // Posting to a removed window fails at once with an error instead of queueing a message nobody
  // would receive.
  EXPECT_FALSE(PostMessageW(window, WM_USER, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);

  // Other windows are no host windows.
  EXPECT_EQ(HostOfWindow(nullptr), nullptr);
  // A null host is refused, since HostOfWindow returns null to say that a window has no host.
  EXPECT_EQ(AddHostWindow(nullptr, &CountingProcedure), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

}  // namespace
}  // namespace ql::gui::test
