/*
 * Checks that a hidden window carries a pointer to its owner, which the window procedure reads
 * from GWLP_USERDATA. A class is registered for a module, windows of it are created and destroyed,
 * and then the class is unregistered. The procedures hand what they saw to the tests through the
 * shared ownerSeen.
 */
#include "framework/hiddenwindow.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/loader.h"

namespace ql::framework::test {

namespace {

// CreateHiddenWindow takes no module, so the class is registered under the one that function
// itself lies in.
HINSTANCE ThisModule() { return ql::ModuleOfAddress(reinterpret_cast<const void*>(&CreateHiddenWindow)); }

// The owner object the last message found in its window.
void* ownerSeen = nullptr;

LRESULT OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER) {
    ownerSeen = reinterpret_cast<void*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    return 1;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// Answers 2, so that a replaced procedure would show where OwnerProc's 1 is expected.
LRESULT OtherProc(HWND, UINT, WPARAM, LPARAM) { return 2; }

TEST(HiddenWindowTest, CarriesItsOwnerUntilDestroyed) {
  RegisterHiddenWindowClass(ThisModule(), "QlHiddenTest", OwnerProc);
  // Registering again keeps the first procedure.
  RegisterHiddenWindowClass(ThisModule(), "QlHiddenTest", OtherProc);
  int owner = 0;
  HWND window = CreateHiddenWindow("QlHiddenTest", "Hidden", &owner, nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(FindWindowA("QlHiddenTest", "Hidden"), window);
  EXPECT_EQ(SendMessageA(window, WM_USER, 0, 0), 1);
  EXPECT_EQ(ownerSeen, &owner);

  // A hidden window made with another as its parent goes with it.
  HWND child = CreateHiddenWindow("QlHiddenTest", "Child", nullptr, window);
  ASSERT_NE(child, nullptr);
  DestroyHiddenWindow(window);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(IsWindow(child));
  // A null window is accepted.
  DestroyHiddenWindow(nullptr);

  UnregisterHiddenWindowClass(ThisModule(), "QlHiddenTest");
  EXPECT_EQ(CreateHiddenWindow("QlHiddenTest", "Hidden", &owner, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
}

TEST(HiddenWindowTest, OwnerIsClearedBeforeTheWindowGoes) {
  RegisterHiddenWindowClass(ThisModule(), "QlHiddenClear", [](HWND window, UINT message, WPARAM, LPARAM) -> LRESULT {
    // The window still exists during WM_DESTROY, but its owner pointer must already be null, so
    // that no late message reaches the owner.
    if (message == WM_DESTROY) ownerSeen = reinterpret_cast<void*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    return 0;
  });
  int owner = 0;
  HWND window = CreateHiddenWindow("QlHiddenClear", "", &owner, nullptr);
  ASSERT_NE(window, nullptr);
  // Not null beforehand, so the null found below must come from the WM_DESTROY handler.
  ownerSeen = &owner;
  DestroyHiddenWindow(window);
  EXPECT_EQ(ownerSeen, nullptr);
  UnregisterHiddenWindowClass(ThisModule(), "QlHiddenClear");
}

}  // namespace

}  // namespace ql::framework::test
