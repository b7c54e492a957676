/*
 * Sends real key presses to the host window through xdotool and reads back, over a hook of the
 * loaded fakeemul.so, the key events they became. Type is the core: it empties the caller's log,
 * runs xdotool, then keeps appending newly taken events until a condition holds. Press and SetLock
 * wait on a second record, the window messages forwarded to the kernel, which they clear before
 * the key goes out. Taking events uses them up, so what one call took the next does not see.
 */
#include "fakekeystesting.h"

#include <cstdio>

#include "api/kernelmessages.h"
#include "platform/guiwindows.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "text/utf16.h"

namespace ql::gui::test {
namespace {

using ql::testing::RunUntil;
using ql::testing::XDoTool;

constexpr int32_t kKeyTextType = 4;

// The hook the fake emulation exports, on the library the kernel loaded.
using TakeKeyEvents = uint32_t (*)(FakeKeyEvent*, uint32_t);

TakeKeyEvents KeyEventsHook() { return LoadedExport<TakeKeyEvents>("fakeemul.so", "FakeEmulTakeKeyEvents"); }

// A key released while Alt is held arrives as WM_SYSKEYUP, so both messages count.
bool KeyUpArrived(int virtualKey) {
  for (const HostMessage& message : ForwardedMessages())
    if ((message.message == WM_KEYUP || message.message == WM_SYSKEYUP) &&
        static_cast<int>(message.wParam) == virtualKey)
      return true;
  return false;
}

}  // namespace

const FakeKeyEvent* FindKey(const KeyLog& log, uint16_t pcKey, int32_t type) {
  for (const FakeKeyEvent& event : log)
    if (event.pcKey == pcKey && (type == 0 || event.type == type)) return &event;
  return nullptr;
}

std::u16string TypedText(const KeyLog& log) {
  std::u16string text;
  for (const FakeKeyEvent& event : log)
    if (event.type == kKeyTextType) text += static_cast<char16_t>(event.character);
  return text;
}

std::string Describe(const KeyLog& log) {
  std::string text;
  char line[96];
  for (const FakeKeyEvent& event : log) {
    std::snprintf(line, sizeof line, "\n  key 0x%04x char 0x%04x emkey %d type %d shift 0x%x acted %d", event.pcKey,
                  event.character, event.emulationKey, event.type, event.shiftState, event.actedKey);
    text += line;
  }
  return text;
}

std::string FakeKeysTest::SessionFile() const {
  return "[Session]\nEmulation=fakeemul.dll\nCommunications=\nAutoConnect=0\n[Colours]\nScheme=Terminal\n" +
         SessionSettings();
}

void FakeKeysTest::SetUp() {
  GuiKernelTest::SetUp();
  if (HasFatalFailure()) return;
  ASSERT_NE(KeyEventsHook(), nullptr) << "the fake emulation is not loaded";
  ASSERT_TRUE(Focus());
  TakeKeys();
  ClearForwardedMessages();
}

void FakeKeysTest::TearDown() {
  // Without a window the setup failed early and no key could be sent. Lock states belong to the X
  // server and would otherwise carry over into the next test.
  if (Window()) {
    SetLock(VK_NUMLOCK, false);
    SetLock(VK_CAPITAL, false);
  }
  GuiKernelTest::TearDown();
}

KeyLog FakeKeysTest::TakeKeys() {
  KeyLog log(256);
  const TakeKeyEvents take = KeyEventsHook();
  // One take yields at most 256 events; the log shrinks to the number the hook reports, or to
  // nothing without the hook.
  log.resize(take ? take(log.data(), static_cast<uint32_t>(log.size())) : 0);
  return log;
}

bool FakeKeysTest::Type(const std::vector<std::string>& xdotool, const std::function<bool(const KeyLog&)>& done,
                        KeyLog& log) {
  log.clear();
  if (!XDoTool::Run(xdotool)) return false;
  return RunUntil([&] {
    const KeyLog taken = TakeKeys();
    log.insert(log.end(), taken.begin(), taken.end());
    return done(log);
  });
}

bool FakeKeysTest::Press(const std::vector<std::string>& xdotool, int virtualKey, KeyLog& log) {
  // An earlier release of the same key would otherwise end the wait at once.
  ClearForwardedMessages();
  return Type(xdotool, [&](const KeyLog&) { return KeyUpArrived(virtualKey); }, log);
}

bool FakeKeysTest::SetLock(int virtualKey, bool on) {
  // The low bit of GetKeyState is the toggle state, not whether the key is down.
  const auto locked = [&] { return ((GetKeyState(virtualKey) & 1) != 0) == on; };
  if (locked()) return true;
  ClearForwardedMessages();
  if (!XDoTool::Key(virtualKey == VK_NUMLOCK ? "77" : "66")) return false;
  const bool done = RunUntil([&] { return locked() && KeyUpArrived(virtualKey); });
  TakeKeys();
  return done;
}

int64_t FakeKeysTest::ShiftStates(int32_t& states) const {
  return Kernel().CustomMessage(Session(), kKernelMsgKbdGetShiftStates, 0, reinterpret_cast<uint64_t>(&states));
}

}  // namespace ql::gui::test
