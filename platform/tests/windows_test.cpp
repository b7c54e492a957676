/*
 * Checks window classes, window handles, destruction, lookup and registered messages. The class
 * tests use OtherProc and register their own classes, which last beyond a test and are therefore
 * unregistered at its end. The WindowTest cases use the shared recording class, whose calls
 * CallLog keeps, so a test can tell whether a message arrived and in what order. Many calls answer
 * 0 both for failure and for a valid value, so the last error is checked beside the result.
 */
#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/loader.h"
#include "platform/messages.h"
#include "windowtesting.h"

namespace ql::platform::test {

namespace {

// The fixed answer 77 shows that a message reached this procedure and no other.
LRESULT OtherProc(HWND, UINT, WPARAM, LPARAM) { return 77; }

// Any function of this program would do, since the module is found from its address.
HINSTANCE ThisModule() { return ql::ModuleOfAddress(reinterpret_cast<const void*>(&OtherProc)); }

// Any value that is no module of this process serves as a foreign instance.
HINSTANCE const kForeignInstance = reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x7000));

// A null instance is left as it is, for the registration to resolve.
WNDCLASSEXW ClassOf(const char16_t* name, WNDPROC procedure, HINSTANCE instance = nullptr) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = name;
  return windowClass;
}

// The window has no size and is not visible, since visible windows are refused. The result is null
// when the class is not found, which some tests expect.
HWND Create(const char16_t* className, HINSTANCE instance = nullptr, DWORD style = WS_POPUP) {
  return CreateWindowExW(0, className, u"", style, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
}

TEST(WindowClassTest, RegistrationIsPerInstanceAndIgnoresCase) {
  const WNDCLASSEXW first = ClassOf(u"QlClassA", OtherProc);
  const ATOM atom = RegisterClassExW(&first);
  ASSERT_NE(atom, 0);
  // Atoms for names start at 0xC000, so a class atom can be told from small numbers.
  EXPECT_GE(atom, 0xC000);

  const WNDCLASSEXW sameNameOtherCase = ClassOf(u"qlclassa", OtherProc);
  EXPECT_EQ(RegisterClassExW(&sameNameOtherCase), 0);
  EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);

  const WNDCLASSEXW otherInstance = ClassOf(u"QlClassA", OtherProc, kForeignInstance);
  // The same name under another instance is a class of its own, and it stays registered when this
  // module's class goes.
  EXPECT_NE(RegisterClassExW(&otherInstance), 0);

  // A null instance means the calling module, this test program.
  EXPECT_TRUE(UnregisterClassW(u"QLCLASSA", ThisModule()));
  EXPECT_FALSE(UnregisterClassW(u"QlClassA", ThisModule()));
  EXPECT_EQ(GetLastError(), ERROR_CLASS_DOES_NOT_EXIST);
  EXPECT_TRUE(UnregisterClassW(u"QlClassA", kForeignInstance));
}

TEST(WindowClassTest, RefusesMalformedRegistrations) {
  WNDCLASSEXW wrongSize = ClassOf(u"QlBad", OtherProc);
  wrongSize.cbSize = 8;
  WNDCLASSEXW noProcedure = ClassOf(u"QlBad", nullptr);
  // A pointer value below 0x10000 is by Windows convention an atom and not a text. Such a value is
  // refused as the name of a new class.
  WNDCLASSEXW atomName = ClassOf(reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(0xC123)), OtherProc);
  WNDCLASSEXW emptyName = ClassOf(u"", OtherProc);
  for (const WNDCLASSEXW* windowClass : {&wrongSize, &noProcedure, &atomName, &emptyName}) {
    // Clearing the last error makes each of the four cases prove its own failure.
    SetLastError(0);
    EXPECT_EQ(RegisterClassExW(windowClass), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  }
  EXPECT_EQ(RegisterClassExW(nullptr), 0);
  EXPECT_FALSE(UnregisterClassW(reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(0xC123)), nullptr));
}

TEST(WindowClassTest, NarrowNamesMeetWideOnes) {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = OtherProc;
  windowClass.lpszClassName = "QlNarrow\xE9";
  ASSERT_NE(RegisterClassExA(&windowClass), 0);
  HWND window = Create(u"QlNarrow\u00E9");
  ASSERT_NE(window, nullptr);
  // The bytes E9 and C9 are é and É, so narrow names are converted before the comparison, and case
  // is ignored beyond ASCII too.
  EXPECT_EQ(FindWindowA("qlnarrow\xC9", nullptr), window);
  EXPECT_EQ(SendMessageW(window, WM_USER, 0, 0), 77);
  // A class cannot go while a window uses it. The same call succeeds once the window is destroyed.
  EXPECT_FALSE(UnregisterClassA("QlNarrow\xE9", nullptr));
  EXPECT_EQ(GetLastError(), ERROR_CLASS_HAS_WINDOWS);
  EXPECT_TRUE(DestroyWindow(window));
  EXPECT_TRUE(UnregisterClassA("QlNarrow\xE9", nullptr));
}

TEST(WindowClassTest, NullInstanceFindsTheCallersClassFirst) {
  const WNDCLASSEXW mine = ClassOf(u"QlShared", OtherProc);
  // The two classes of one name differ in their procedures, so a window's GWLP_WNDPROC tells which
  // class it was made from.
  const WNDCLASSEXW foreign = ClassOf(u"QlShared", RecordingProc, kForeignInstance);
  ASSERT_NE(RegisterClassExW(&mine), 0);
  ASSERT_NE(RegisterClassExW(&foreign), 0);

  HWND window = Create(u"QlShared");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&OtherProc));
  HWND foreignWindow = Create(u"QlShared", kForeignInstance);
  ASSERT_NE(foreignWindow, nullptr);
  EXPECT_EQ(GetWindowLongPtrW(foreignWindow, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&RecordingProc));
  DestroyWindow(window);
  DestroyWindow(foreignWindow);
  // The null instance removes this module's class only; the foreign one stays for the next step.
  ASSERT_TRUE(UnregisterClassW(u"QlShared", nullptr));

  // With only another module's class left, that one is the class meant.
  window = Create(u"QlShared");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&RecordingProc));
  DestroyWindow(window);
  EXPECT_TRUE(UnregisterClassW(u"QlShared", kForeignInstance));

  EXPECT_EQ(Create(u"QlShared"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
}

TEST(WindowClassTest, ArrowCursorIsAStandIn) {
  // The arrow is the one cursor the test expects to load. Another number is refused with
  // ERROR_NOT_SUPPORTED.
  EXPECT_NE(LoadCursorW(nullptr, IDC_ARROW), nullptr);
  EXPECT_EQ(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(32513))), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
}

TEST_F(WindowTest, LongValuesHoldUserDataAndProcedure) {
  HWND window = MakeWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(GetWindowLongPtrW(window, GWLP_USERDATA), 0);
  // Setting a value returns the one before it. The narrow and wide calls share one slot, so 0x1234
  // stored by the first comes back from the second.
  EXPECT_EQ(SetWindowLongPtrA(window, GWLP_USERDATA, 0x1234), 0);
  EXPECT_EQ(SetWindowLongPtrW(window, GWLP_USERDATA, 0x5678), 0x1234);
  EXPECT_EQ(GetWindowLongPtrA(window, GWLP_USERDATA), 0x5678);

  const LONG_PTR previous = SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OtherProc));
  EXPECT_EQ(previous, reinterpret_cast<LONG_PTR>(&RecordingProc));
  // The new procedure takes effect with the next message.
  EXPECT_EQ(SendMessageW(window, WM_USER, 0, 0), 77);

  // As 0 is also a valid stored value, only the last error shows that the index was refused.
  EXPECT_EQ(GetWindowLongPtrW(window, -12), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
  EXPECT_EQ(SetWindowLongPtrW(window, -12, 1), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
}

TEST_F(WindowTest, VisibleWindowsAreRefused) {
  EXPECT_EQ(Create(kRecordingClass, nullptr, WS_POPUP | WS_VISIBLE), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
}

TEST_F(WindowTest, StaleAndForgedHandlesAreRefused) {
  // One handle was valid once, the other never was. Both must be refused alike, so a destroyed
  // window's handle may not be mistaken for a live one.
  HWND stale = Create(kRecordingClass);
  ASSERT_TRUE(IsWindow(stale));
  ASSERT_TRUE(DestroyWindow(stale));
  HWND forged = reinterpret_cast<HWND>(static_cast<uintptr_t>(0xDEADBEE0));

  for (HWND window : {stale, forged}) {
    SCOPED_TRACE(reinterpret_cast<uintptr_t>(window));
    MSG msg{window, WM_USER, 0, 0, 0, {0, 0}};
    EXPECT_FALSE(IsWindow(window));
    SetLastError(0);
    EXPECT_EQ(SendMessageW(window, WM_USER, 1, 2), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_FALSE(PostMessageW(window, WM_USER, 1, 2));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_EQ(SetWindowLongPtrW(window, GWLP_USERDATA, 5), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_FALSE(DestroyWindow(window));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_EQ(SetTimer(window, 1, 10, nullptr), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_EQ(DispatchMessageW(&msg), 0);
    EXPECT_EQ(GetWindowThreadProcessId(window, nullptr), 0u);
    EXPECT_FALSE(PeekMessageW(&msg, window, 0, 0, PM_REMOVE));
    // GetMessageW answers -1 for an error. 0 would mean WM_QUIT and would end a message loop as if
    // asked to.
    EXPECT_EQ(GetMessageW(&msg, window, 0, 0), -1);
    // The bad handle is passed as the new window's parent or owner, and no window is made.
    EXPECT_EQ(CreateWindowExW(0, kRecordingClass, u"", WS_POPUP, 0, 0, 0, 0, window, nullptr, nullptr, nullptr),
              nullptr);
  }
  // None of the refused calls may have reached the window procedure.
  EXPECT_TRUE(CallLog::Instance().Calls(WM_USER).empty());
}

TEST_F(WindowTest, DestroyingSendsDestroyWhileTheWindowStillExists) {
  HWND window = MakeWindow();
  bool existedDuringDestroy = false;
  CallLog::Instance().SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_DESTROY) {
      existedDuringDestroy = IsWindow(hwnd);
      // A second destroy from inside changes nothing.
      EXPECT_TRUE(DestroyWindow(hwnd));
    }
    return std::nullopt;
  });
  // The message is posted before the window is destroyed, so it is still in the queue when the
  // window goes.
  ASSERT_TRUE(PostMessageW(window, WM_USER, 0, 0));
  ASSERT_TRUE(DestroyWindow(window));
  EXPECT_TRUE(existedDuringDestroy);
  // The nested call reports success but sends no second WM_DESTROY.
  EXPECT_EQ(CallLog::Instance().Calls(WM_DESTROY).size(), 1u);
  EXPECT_FALSE(IsWindow(window));
  // The message posted to it went with it.
  MSG msg;
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(WindowTest, OwnedWindowsGoWithTheirOwner) {
  HWND owner = MakeWindow();
  HWND owned = MakeWindow(u"", owner);
  ASSERT_NE(owned, nullptr);
  ASSERT_TRUE(DestroyWindow(owner));
  EXPECT_FALSE(IsWindow(owned));
  const auto destroyed = CallLog::Instance().Calls(WM_DESTROY);
  ASSERT_EQ(destroyed.size(), 2u);
  // The owner hears of its destruction first, then the window it owns.
  EXPECT_EQ(destroyed[0].window, owner);
  EXPECT_EQ(destroyed[1].window, owned);
}

TEST_F(WindowTest, FindWindowMatchesClassAndNameWithoutCase) {
  HWND first = MakeWindow(u"First");
  HWND second = MakeWindow(u"Second");
  // Class and title both match without regard to case, and a null class or title matches anything.
  EXPECT_EQ(FindWindowW(u"qlrecordingwindow", u"SECOND"), second);
  EXPECT_EQ(FindWindowW(nullptr, u"first"), first);
  EXPECT_EQ(FindWindowExW(nullptr, nullptr, kRecordingClass, u"Second"), second);
  // Searching below a parent window is refused, which the last error tells apart from a search
  // that finds nothing.
  EXPECT_EQ(FindWindowExW(first, nullptr, kRecordingClass, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  EXPECT_EQ(FindWindowW(nullptr, u"Third"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NOT_FOUND);
}

TEST_F(WindowTest, OnlyTheOwnerThreadDestroysOrTimesAWindow) {
  WindowThread other;
  DWORD processId = 0;
  EXPECT_EQ(GetWindowThreadProcessId(other.Window(), &processId), other.ThreadId());
  EXPECT_EQ(processId, GetCurrentProcessId());
  // A window belongs to the thread that made it. Its handle is valid here, so the error is
  // ERROR_ACCESS_DENIED and not ERROR_INVALID_WINDOW_HANDLE.
  EXPECT_FALSE(DestroyWindow(other.Window()));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(SetTimer(other.Window(), 1, 10, nullptr), 0u);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  MSG msg{other.Window(), WM_USER, 0, 0, 0, {0, 0}};
  EXPECT_EQ(DispatchMessageW(&msg), 0);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  // The refused dispatch did not run the procedure on the wrong thread.
  EXPECT_TRUE(CallLog::Instance().Calls(WM_USER).empty());
}

TEST(RegisteredMessageTest, NamesMapToOneNumberEach) {
  const UINT first = RegisterWindowMessageW(u"Ql.Test.First");
  // Registered messages lie between 0xC000 and 0xFFFF, apart from numbers based on WM_USER.
  EXPECT_GE(first, 0xC000u);
  EXPECT_LE(first, 0xFFFFu);
  // The same name must give the same number in any case and through either the narrow or the wide
  // call, so that separate callers agree on it.
  EXPECT_EQ(RegisterWindowMessageW(u"QL.TEST.FIRST"), first);
  EXPECT_EQ(RegisterWindowMessageA("ql.test.first"), first);
  const UINT second = RegisterWindowMessageW(u"Ql.Test.Second");
  EXPECT_NE(second, first);
  EXPECT_GE(second, 0xC000u);
  // 0 is no registered message and stands for failure.
  EXPECT_EQ(RegisterWindowMessageW(u""), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegisterWindowMessageW(nullptr), 0u);
}

}  // namespace

}  // namespace ql::platform::test
