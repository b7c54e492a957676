// Parents and top-level windows of windows made with CreateWindowEx, and
// the sound calls of a program without a sound backend.
#include "platform/windowtree.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/sound.h"

namespace ql::platform::test {
namespace {

LRESULT TreeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST(WindowTreeTest, ParentsAreThoseTheWindowsWereMadeWithAndTheRootIsAtTheTop) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &TreeProc;
  windowClass.lpszClassName = u"QlTreeTest";
  ASSERT_NE(RegisterClassExW(&windowClass), 0);
  HWND top = CreateWindowExW(0, u"QlTreeTest", u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  // Style 0 instead of WS_POPUP, with the previous window passed as parent, builds the chain top,
  // middle, bottom. Three levels are needed so that GA_PARENT (middle) and GA_ROOT (top) give
  // different answers for bottom.
  HWND middle = CreateWindowExW(0, u"QlTreeTest", u"", 0, 0, 0, 0, 0, top, nullptr, nullptr, nullptr);
  HWND bottom = CreateWindowExW(0, u"QlTreeTest", u"", 0, 0, 0, 0, 0, middle, nullptr, nullptr, nullptr);
  ASSERT_TRUE(top && middle && bottom);

  EXPECT_EQ(GetParent(top), nullptr);
  EXPECT_EQ(GetParent(middle), top);
  EXPECT_EQ(GetParent(bottom), middle);
  EXPECT_EQ(GetAncestor(bottom, GA_PARENT), middle);
  EXPECT_EQ(GetAncestor(bottom, GA_ROOT), top);
  EXPECT_EQ(GetAncestor(bottom, GA_ROOTOWNER), top);
  EXPECT_EQ(GetAncestor(top, GA_ROOT), top);

  // 7 is none of the GA_ values, so the call must refuse it although the window is valid. The
  // error is read at once, before another call can replace it.
  EXPECT_EQ(GetAncestor(bottom, 7), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // Destroying top takes its descendants along, so bottom is now a stale handle. It also leaves no
  // window of the class, which UnregisterClassW below depends on.
  DestroyWindow(top);
  EXPECT_EQ(GetParent(bottom), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  EXPECT_EQ(GetAncestor(bottom, GA_ROOT), nullptr);
  EXPECT_TRUE(UnregisterClassW(u"QlTreeTest", nullptr));
}

TEST(NoSoundBackendTest, NothingPlaysAndTheCallsSaySo) {
  EXPECT_FALSE(MessageBeep(0xFFFFFFFFu));
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  EXPECT_FALSE(PlaySoundW(u"bell", nullptr, SND_ASYNC));
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  EXPECT_FALSE(PlaySoundA("bell", nullptr, SND_ASYNC));
  // A null name, which on Windows stops the current sound, is refused as well.
  EXPECT_FALSE(PlaySoundA(nullptr, nullptr, SND_ASYNC));
}

}  // namespace
}  // namespace ql::platform::test
