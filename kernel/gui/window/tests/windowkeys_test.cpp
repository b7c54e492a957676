// The terminal window's key and focus messages on a GUI session of the
// fake emulation, typed on through the X server: the keys the window
// serves itself (Ctrl scrolling, the clipboard shortcuts), the device
// modules' share, the character of a used key-down, the system keys, and
// the characters a Japanese keyboard drops.
#include <dlfcn.h>

#include <string>
#include <vector>

#include "api/records.h"
#include "fakekeystesting.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "platform/guiwindows.h"
#include "testing/fakescriptengine.h"
#include "testing/gui/clipboardcontents.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"

namespace ql::gui::test {
namespace {

using ql::testing::ClipboardText;
using ql::testing::PutClipboardText;
using ql::testing::RunUntil;
using ql::testing::XDoTool;

constexpr int32_t kPressed = 1;
constexpr int32_t kRepeated = 3;
const std::string kCtrl = "37";
const std::string kShift = "50";
const std::string kAlt = "64";

std::vector<std::string> With(const std::string& modifier, const std::string& keycode) {
  return {"keydown", modifier, "key", keycode, "keyup", modifier};
}

bool Forwarded(UINT message) {
  for (const HostMessage& forwarded : ForwardedMessages())
    if (forwarded.message == message) return true;
  return false;
}

class WindowKeysTest : public FakeKeysTest {
 protected:
  int64_t SetFlag(const char16_t* name, bool on) const {
    const uint8_t value = on ? 1 : 0;
    return Kernel().PropSetValueW(Session(), name, kPropBoolean, &value);
  }
  int64_t SetNumber(const char16_t* name, int32_t value) const {
    return Kernel().PropSetValueW(Session(), name, kPropInteger, &value);
  }
  LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return Kernel().ProcessWindowsMessage(Session(), Handle(), message, wParam, static_cast<uint64_t>(lParam));
  }
  // Selects the first row through the kernel's export.
  bool SelectFirstRow() const {
    const auto select = LoadedExport<decltype(&::DispSelectRegion)>("qln4gui.so", "DispSelectRegion");
    const DispSelectionRecord row{sizeof(DispSelectionRecord), 0, 0, 0, 9, 1};
    return select && select(Session(), &row) == 0;
  }
  // The kind of the window's selection (0 for none) through the kernel's export.
  int32_t SelectionKind() const {
    const auto get = LoadedExport<decltype(&::DispGetSelect)>("qln4gui.so", "DispGetSelect");
    DispSelectionRecord selection{};
    selection.Size = sizeof selection;
    return get && get(Session(), &selection) == 0 ? selection.kind : -1;
  }
  // Whether the key reached the emulation as a key event.
  bool Reaches(const std::vector<std::string>& input, int lastUp, uint16_t code) {
    KeyLog log;
    EXPECT_TRUE(Press(input, lastUp, log));
    return FindKey(log, code, kPressed) != nullptr;
  }
};

TEST_F(WindowKeysTest, CtrlWithAPageOrCursorKeyScrollsWhileUseCtrlPgUpDownIsOn) {
  EXPECT_TRUE(Reaches(With(kCtrl, "112"), VK_CONTROL, 0x4221)) << "off: Ctrl+Page Up is a key";
  ASSERT_EQ(SetFlag(u"UseCtrlPgUpDown", true), 0);
  const struct {
    const char* name;
    std::string keycode;
    uint16_t code;
  } scrolling[] = {{"Page Up", "112", 0x4221}, {"Page Down", "117", 0x4222}, {"Up", "111", 0x4226},
                   {"Down", "116", 0x4228},    {"Left", "113", 0x4225},      {"Right", "114", 0x4227}};
  for (const auto& key : scrolling) EXPECT_FALSE(Reaches(With(kCtrl, key.keycode), VK_CONTROL, key.code)) << key.name;
  EXPECT_TRUE(Reaches(With(kCtrl, "110"), VK_CONTROL, 0x4224)) << "Ctrl+Home reaches the keyboard";
  EXPECT_TRUE(Reaches(With(kCtrl, "115"), VK_CONTROL, 0x4223)) << "and Ctrl+End";
  EXPECT_TRUE(Reaches({"key", "112"}, VK_PRIOR, 0x4021)) << "Page Up without Ctrl";
}

TEST_F(WindowKeysTest, TheCopyShortcutCopiesOnlyASelection) {
  ASSERT_EQ(SetNumber(u"ShortcutEditCopy", 1), 0);
  KeyLog log;
  ASSERT_TRUE(Press(With(kCtrl, "54"), VK_CONTROL, log));
  const FakeKeyEvent* key = FindKey(log, 0x0243, kPressed);
  ASSERT_NE(key, nullptr) << "without a selection Ctrl+C reaches the host" << Describe(log);
  EXPECT_EQ(key->character, 0x03);
  ASSERT_TRUE(SelectFirstRow());
  ASSERT_TRUE(Press(With(kCtrl, "54"), VK_CONTROL, log));
  EXPECT_EQ(FindKey(log, 0x0243), nullptr) << "the shortcut copied" << Describe(log);
  // The copy ended the mark: pressed again, Ctrl+C reaches the host.
  EXPECT_EQ(SelectionKind(), 0);
  ASSERT_TRUE(Press(With(kCtrl, "54"), VK_CONTROL, log));
  key = FindKey(log, 0x0243, kPressed);
  ASSERT_NE(key, nullptr) << "the second Ctrl+C reaches the host" << Describe(log);
  EXPECT_EQ(key->character, 0x03);
  // Alt+C is not the shortcut of setting 1.
  EXPECT_TRUE(Reaches(With(kAlt, "54"), VK_MENU, 0x0443));
}

TEST_F(WindowKeysTest, ThePasteShortcutWithAnEmptyClipboardIsAnOrdinaryKey) {
  ASSERT_EQ(SetNumber(u"ShortcutEditPaste", 2), 0);
  EXPECT_TRUE(Reaches(With(kAlt, "55"), VK_MENU, 0x0456));
}

TEST_F(WindowKeysTest, ThePasteShortcutWithTextOnTheClipboardPastesIt) {
  ASSERT_EQ(SetNumber(u"ShortcutEditPaste", 2), 0);
  ASSERT_TRUE(PutClipboardText(u"pasted"));
  KeyLog log;
  ASSERT_TRUE(Type(With(kAlt, "55"), [](const KeyLog& heard) { return TypedText(heard) == u"pasted"; }, log))
      << Describe(log);
  EXPECT_EQ(FindKey(log, 0x0456), nullptr) << "Alt+V itself reaches nothing";
}

TEST_F(WindowKeysTest, TheCopyShortcutPutsTheSelectionOnTheClipboard) {
  ASSERT_EQ(SetNumber(u"ShortcutEditCopy", 1), 0);
  ASSERT_TRUE(PutClipboardText(u"before"));
  HostSends("copied row");
  ASSERT_TRUE(RunUntil([&] { return ReadRow(0, 10) == u"copied row"; }));
  ASSERT_TRUE(SelectFirstRow());
  KeyLog log;
  ASSERT_TRUE(Press(With(kCtrl, "54"), VK_CONTROL, log));
  EXPECT_EQ(ClipboardText(), u"copied row");
}

TEST_F(WindowKeysTest, TheFirstPressOfAKeyThatTypesSomethingRemovesTheSelection) {
  ASSERT_TRUE(SelectFirstRow());
  ASSERT_GT(SelectionKind(), 0);
  KeyLog log;
  ASSERT_TRUE(Press({"key", kShift}, VK_SHIFT, log));
  EXPECT_GT(SelectionKind(), 0) << "Shift alone types nothing";
  // An auto-repeated key-down of A (bit 30: the key was down already).
  const LPARAM repeat = 1 | (0x1E << 16) | (1 << 30);
  Send(WM_KEYDOWN, 'A', repeat);
  log = TakeKeys();
  ASSERT_NE(FindKey(log, 'A', kRepeated), nullptr) << Describe(log);
  EXPECT_GT(SelectionKind(), 0) << "a repeat keeps the selection";
  ASSERT_TRUE(Press({"key", "38"}, 'A', log));
  ASSERT_NE(FindKey(log, 'A', kPressed), nullptr) << Describe(log);
  EXPECT_EQ(SelectionKind(), 0);
}

TEST_F(WindowKeysTest, AnyKeyDownStopsARunningPasteShiftIncluded) {
  // A character a second: the Shift press comes long before the end.
  ASSERT_EQ(Kernel().PropSetValueW(Session(), u"PasteCharDelay", kPropWideText, u"1000"), 0);
  ASSERT_TRUE(PutClipboardText(u"abcdefghijklmnopqrstuvwxyz"));
  ASSERT_EQ(Kernel().ClipboardPaste(Session()), 0);
  KeyLog log;
  ASSERT_TRUE(Press({"key", kShift}, VK_SHIFT, log));
  EXPECT_EQ(Kernel().CancelClipboardPaste(Session()), TE_FAIL) << "no paste runs any more";
}

TEST_F(WindowKeysTest, TheCharacterOfAUsedKeyDownNeverArrivesOnItsOwn) {
  KeyLog log;
  ASSERT_TRUE(Press({"key", "38"}, 'A', log));
  ASSERT_EQ(log.size(), 1u) << Describe(log);
  EXPECT_EQ(log[0].pcKey, 'A');
  EXPECT_EQ(log[0].character, u'a');
  EXPECT_EQ(log[0].type, kPressed);
  EXPECT_FALSE(Forwarded(WM_CHAR));
}

TEST_F(WindowKeysTest, AKeyTheInputMethodProcessesReachesNothing) {
  // A key the window uses reaches the emulation before the message returns.
  EXPECT_EQ(Send(WM_KEYDOWN, VK_PROCESSKEY, 1), 1);
  EXPECT_TRUE(TakeKeys().empty());
  EXPECT_EQ(Send(WM_KEYDOWN, VK_F1, 1 | (0x3B << 16)), 0);
  EXPECT_NE(FindKey(TakeKeys(), VK_F1, kPressed), nullptr);
}

TEST_F(WindowKeysTest, AUsedAltCombinationLeavesNoSystemCharacter) {
  KeyLog log;
  // Alt+X is PF1 of the emulation's key map: used.
  ASSERT_TRUE(Press(With(kAlt, "53"), VK_MENU, log));
  const FakeKeyEvent* used = FindKey(log, 0x0458, kPressed);
  ASSERT_NE(used, nullptr) << Describe(log);
  EXPECT_EQ(used->actedKey, 2);
  EXPECT_FALSE(Forwarded(WM_SYSCHAR));
  // Alt+Y is nothing to the emulation: its system character goes on.
  ASSERT_TRUE(Press(With(kAlt, "29"), VK_MENU, log));
  EXPECT_TRUE(RunUntil([] { return Forwarded(WM_SYSCHAR); }));
}

TEST_F(WindowKeysTest, AJapaneseKeyboardDropsTheCharactersOfTwoKeysTypedWithoutShift) {
  // A character of its own, as an input method gives one, at the scan code
  // of the key left of 1.
  const LPARAM zenkaku = 1 | (0x29 << 16);
  const LPARAM other = 1 | (0x1E << 16);
  // The character reaches the emulation before the message returns.
  EXPECT_EQ(Send(WM_CHAR, u'`', zenkaku), 0);
  KeyLog log = TakeKeys();
  ASSERT_EQ(log.size(), 1u) << Describe(log);
  // A character of its own is a repeated key-down of the key that types it.
  EXPECT_EQ(log[0].pcKey, 0xC0);
  EXPECT_EQ(log[0].character, u'`');
  EXPECT_EQ(log[0].type, kRepeated);

  Send(WM_INPUTLANGCHANGE, 0, 0x0411);
  EXPECT_EQ(Send(WM_CHAR, u'`', zenkaku), 1);
  EXPECT_EQ(Send(WM_CHAR, u'`', 1 | (0x3A << 16)), 1);
  EXPECT_EQ(Send(WM_CHAR, u'a', other), 0);
  log = TakeKeys();
  ASSERT_EQ(log.size(), 1u) << Describe(log);
  EXPECT_EQ(log[0].character, u'a');
  // With Shift held the character goes on.
  ASSERT_TRUE(XDoTool::KeyDown(kShift));
  ASSERT_TRUE(RunUntil([] { return GetKeyState(VK_SHIFT) < 0; }));
  TakeKeys();
  EXPECT_EQ(Send(WM_CHAR, u'~', zenkaku), 0);
  log = TakeKeys();
  ASSERT_TRUE(XDoTool::KeyUp(kShift));
  ASSERT_TRUE(RunUntil([] { return GetKeyState(VK_SHIFT) >= 0; }));
  const FakeKeyEvent* shifted = FindKey(log, 0x01C0, kRepeated);
  ASSERT_NE(shifted, nullptr) << Describe(log);
  EXPECT_EQ(shifted->character, u'~');
  // Another language keeps both.
  Send(WM_INPUTLANGCHANGE, 0, 0x0409);
  EXPECT_EQ(Send(WM_CHAR, u'`', zenkaku), 0);
}

// A device module that takes every key, and hears of the focus.
class DeviceKeysTest : public WindowKeysTest {
 protected:
  void SetUp() override {
    device_ = dlopen((std::string(QL_GUI_KERNEL_DIR) + "/dev1.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(device_, nullptr);
    reinterpret_cast<decltype(&FakeDeviceRecordInto)>(dlsym(device_, "FakeDeviceRecordInto"))(&Record, &calls_);
    reinterpret_cast<decltype(&FakeDeviceAnswers)>(dlsym(device_, "FakeDeviceAnswers"))(0, 1);
    WindowKeysTest::SetUp();
  }
  void TearDown() override {
    WindowKeysTest::TearDown();
    reinterpret_cast<decltype(&FakeDeviceRecordInto)>(dlsym(device_, "FakeDeviceRecordInto"))(nullptr, nullptr);
    dlclose(device_);
  }
  std::string ExtraGlobalIni() const override { return WindowKeysTest::ExtraGlobalIni() + "[Device]\n1=dev1.dll\n"; }
  bool Heard(const std::string& call) const {
    for (const std::string& line : calls_)
      if (line == call) return true;
    return false;
  }

  std::vector<std::string> calls_;

 private:
  static void Record(const char* line, void* context) { static_cast<std::vector<std::string>*>(context)->push_back(line); }
  void* device_ = nullptr;
};

TEST_F(DeviceKeysTest, ADeviceThatTakesTheKeysLeavesNothingForTheEmulation) {
  // The host tells the window it has the focus.
  calls_.clear();
  EXPECT_EQ(Send(WM_SETFOCUS, 0, 0), 0);
  EXPECT_TRUE(Heard("dev1 DevMessage 1"));
  calls_.clear();
  KeyLog log;
  ASSERT_TRUE(Press({"key", "38"}, 'A', log));
  EXPECT_TRUE(Heard("dev1 DevMessage 5 256 65"));
  EXPECT_TRUE(Heard("dev1 DevMessage 5 257 65")) << "the key-up the keyboard does not use";
  EXPECT_TRUE(log.empty()) << Describe(log);
  // System keys are not the devices'.
  calls_.clear();
  ASSERT_TRUE(Press(With(kAlt, "53"), VK_MENU, log));
  EXPECT_FALSE(Heard("dev1 DevMessage 5 260 88"));
  EXPECT_NE(FindKey(log, 0x0458, kPressed), nullptr) << Describe(log);
}

}  // namespace
}  // namespace ql::gui::test
