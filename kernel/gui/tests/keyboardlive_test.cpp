// The keyboard of a GUI session through the real path: xdotool presses keys
// on the X server, the host window's adapter makes key messages of them,
// the terminal window and the keyboard make PC key events, and the fake
// emulation module logs what it is handed. Key strings of the configuration
// and keyboard files win over the emulation's keys, a capture records the
// key codes, and kernel message 84 reports the lock states.
#include <dlfcn.h>

#include <optional>
#include <string>
#include <vector>

#include "api/capturefile.h"
#include "api/kernelmessages.h"
#include "capturereader.h"
#include "fakekeystesting.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "platform/guiwindows.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "text/utf16.h"

namespace ql::gui::test {
namespace {

using ql::testing::RunUntil;
using ql::testing::XDoTool;

// The values of FakeKeyEvent::type for a first press and for an autorepeat.
constexpr int32_t kPressed = 1;
constexpr int32_t kRepeated = 3;
// What an event's character field holds when the key has no character.
constexpr uint16_t kNone = 0xFFFF;

// X keycodes of the test server's keyboard (evdev code + 8).
const std::string kCtrl = "37";
// Left Shift, for example, is evdev code 42, plus 8. The codes are strings because they go to
// xdotool as arguments.
const std::string kLeftShift = "50";
const std::string kRightShift = "62";
const std::string kAltGr = "108";

// "key" both presses and releases, so the tapped key is also the last one to come up.
std::vector<std::string> Tap(const std::string& keycode) { return {"key", keycode}; }
// The modifier goes down first and comes up last. A row built with this therefore names the
// modifier, not the tapped key, as its lastUp.
std::vector<std::string> With(const std::string& modifier, const std::string& keycode) {
  return {"keydown", modifier, "key", keycode, "keyup", modifier};
}

struct KeyRow {
  const char* name;
  std::vector<std::string> input;
  // The virtual key of the last key the input releases.
  int lastUp;
  // Coded as in the key press record: the PC key in the low byte, modifiers and 0x40 in the high
  // byte.
  uint16_t code;
  uint16_t character;
};

class KeyboardLiveTest : public FakeKeysTest {
 protected:
  // Sends each row's input and looks in its log for a press with the expected code, so events of
  // the modifiers around it do not matter. A failed ASSERT returns from this helper only: the
  // remaining rows are skipped, but the calling test goes on.
  void CheckRows(const std::vector<KeyRow>& rows) {
    for (const KeyRow& row : rows) {
      SCOPED_TRACE(row.name);
      KeyLog log;
      ASSERT_TRUE(Press(row.input, row.lastUp, log)) << Describe(log);
      const FakeKeyEvent* event = FindKey(log, row.code, kPressed);
      ASSERT_NE(event, nullptr) << Describe(log);
      EXPECT_EQ(event->character, row.character) << Describe(log);
      EXPECT_EQ(event->emulationKey, 0);
    }
  }
};

TEST_F(KeyboardLiveTest, KeysBecomeThePcKeyEventsOfTheirKeyFiles) {
  // The keypad rows below need Num Lock off: keypad 8 then comes as Up (0x0026) and keypad 5 as
  // 0x000C.
  ASSERT_TRUE(SetLock(VK_NUMLOCK, false));
  CheckRows({
      {"Ctrl+Break is Pause with Ctrl", With(kCtrl, "127"), VK_CONTROL, 0x0213, kNone},
      {"right Shift", Tap(kRightShift), VK_SHIFT, 0x4010, kNone},
      {"left Shift", Tap(kLeftShift), VK_SHIFT, 0x0010, kNone},
      {"Shift+A", With(kLeftShift, "38"), VK_SHIFT, 0x0141, u'A'},
      {"grey Up", Tap("111"), VK_UP, 0x4026, kNone},
      {"Ctrl+grey Up", With(kCtrl, "111"), VK_CONTROL, 0x4226, kNone},
      {"keypad 8 without Num Lock", Tap("80"), VK_UP, 0x0026, kNone},
      {"keypad 5 without Num Lock", Tap("84"), VK_CLEAR, 0x000C, kNone},
      {"keypad Enter", Tap("104"), VK_RETURN, 0x400D, u'\n'},
      {"keypad /", Tap("106"), VK_DIVIDE, 0x406F, u'/'},
      {"Num Lock, not extended", Tap("77"), VK_NUMLOCK, 0x0090, kNone},
  });
  // The last row above tapped Num Lock, and the next rows depend on it, so that row has to stay
  // last. Bit 0 of GetKeyState is the toggle state; without the wait the keypad keys could still
  // be read as unlocked.
  ASSERT_TRUE(RunUntil([] { return (GetKeyState(VK_NUMLOCK) & 1) != 0; })) << "Num Lock went on";
  CheckRows({
      {"keypad 5 with Num Lock", Tap("84"), 0x65, 0x0065, u'5'},
      {"Shift+keypad 8 with Num Lock", With(kLeftShift, "80"), VK_SHIFT, 0x0168, u'8'},
  });
}

// AltGr has to count as Ctrl (0x02) and Alt (0x04) together, so '@' on the German Q key (0x51)
// gets the code 0x0651.
TEST_F(KeyboardLiveTest, AltGrHoldsCtrlAndAltOnALayoutThatTypesWithIt) {
  ASSERT_TRUE(XDoTool::RunProgram("setxkbmap", {"de"}));
  // setxkbmap ends before this program has necessarily seen the new keymap. VkKeyScanW gives the
  // key in its low byte and the modifiers in its high byte, so 0x0651 shows that '@' is now on
  // AltGr+Q.
  ASSERT_TRUE(RunUntil([] { return VkKeyScanW(u'@') == 0x0651; })) << "the layout is in force";
  KeyLog log;
  ASSERT_TRUE(Press(With(kAltGr, "24"), VK_MENU, log));
  const FakeKeyEvent* event = FindKey(log, 0x0651, kPressed);
  ASSERT_NE(event, nullptr) << Describe(log);
  EXPECT_EQ(event->character, u'@');
  EXPECT_EQ(event->shiftState & 0x06, 0x06u) << "Ctrl and Alt";
  // Without a key string or key-map entry the emulation acts on the
  // character.
  EXPECT_EQ(event->actedKey, 0);
  // The keymap belongs to the X server and not to this test, so it is put back for the tests that
  // follow; '@' is then Shift+2 again, 0x0132.
  ASSERT_TRUE(XDoTool::RunProgram("setxkbmap", {"us"}));
  ASSERT_TRUE(RunUntil([] { return VkKeyScanW(u'@') == 0x0132; }));
}

TEST_F(KeyboardLiveTest, AHeldKeyRepeatsAsKind3) {
  KeyLog log;
  // Two events for 'A' are enough: the press and the first autorepeat.
  const auto presses = [](const KeyLog& taken) {
    int count = 0;
    for (const FakeKeyEvent& event : taken) count += event.pcKey == 'A' ? 1 : 0;
    return count >= 2;
  };
  // Only a keydown is sent; the key stays down and repeats until the KeyUp below.
  ASSERT_TRUE(Type({"keydown", "38"}, presses, log));
  // Released before the log is examined, so that a failing ASSERT further down cannot leave the
  // key repeating.
  ASSERT_TRUE(XDoTool::KeyUp("38"));
  const FakeKeyEvent* first = FindKey(log, 'A');
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->type, kPressed);
  EXPECT_NE(FindKey(log, 'A', kRepeated), nullptr) << Describe(log);
  EXPECT_EQ(FindKey(log, 'A', kRepeated)->character, u'a');
}

TEST_F(KeyboardLiveTest, ShiftStatesFollowTheNumpadSettingAndTheLocks) {
  // The property is set through a pointer; the parameter is this lambda's own copy and lives until
  // the call has returned.
  const auto setNumpad = [&](int32_t value) {
    return Kernel().PropSetValueW(Session(), u"numpad", kPropInteger, &value);
  };
  // -1 is none of the expected answers, so a value left unwritten would show.
  int32_t states = -1;
  // The states are returned through a pointer, and a message without one is refused.
  EXPECT_EQ(Kernel().CustomMessage(Session(), kKernelMsgKbdGetShiftStates, 0, 0), TE_INVALID_PARAM);
  const struct {
    int32_t numpad;
    bool numLock;
    int32_t states;
  } cases[] = {{0, false, 0x10}, {0, true, 0x10}, {1, false, 0}, {1, true, 0}, {2, false, 0}, {2, true, 0x10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.numpad) + (c.numLock ? " with Num Lock" : " without Num Lock"));
    ASSERT_TRUE(SetLock(VK_NUMLOCK, c.numLock));
    ASSERT_EQ(setNumpad(c.numpad), 0);
    ASSERT_EQ(ShiftStates(states), TE_OK);
    EXPECT_EQ(states, c.states);
  }
  // Builds on the last row, which left the setting at 2 and Num Lock on: 0x10 from there and 0x08
  // for Caps Lock make 0x18.
  ASSERT_TRUE(SetLock(VK_CAPITAL, true));
  ASSERT_EQ(ShiftStates(states), TE_OK);
  EXPECT_EQ(states, 0x18);
}

TEST_F(KeyboardLiveTest, ACaptureRecordsTheKeyCodesAndThePhysicalKeyTable) {
  const std::u16string capture = Home().WidePath("keys.cap");
  CaptureStartRecord start;
  start.flags = kCaptureTargetFile | kCaptureFormatDiagnostic;
  // The record holds only a pointer into the string, so the string must outlive the start message.
  start.fileName = capture.c_str();
  ASSERT_EQ(Kernel().CustomMessage(Session(), kKernelMsgCaptureStart, 0, reinterpret_cast<LPARAM>(&start)), 0);
  KeyLog log;
  ASSERT_TRUE(Press(With(kLeftShift, "67"), VK_SHIFT, log));
  // Stopped first, as the file is read back from disk next.
  ASSERT_EQ(Kernel().CustomMessage(Session(), kKernelMsgCaptureStop, 0, 0), 0);
  const ql::testing::CaptureFile file = ql::testing::ReadCaptureFile(Home().Path("keys.cap"));
  ASSERT_EQ(file.error, "");
  std::vector<uint16_t> codes;
  for (const ql::testing::CaptureRecord& record : file.OfType(ql::capture::kPhysicalKey)) {
    ASSERT_EQ(record.data.size(), 2u);
    // Two bytes, low byte first: 0x70 0x01 is 0x0170. Without the cast to uint8_t, a byte from
    // 0x80 up could be sign-extended and spoil the other one.
    codes.push_back(static_cast<uint16_t>(static_cast<uint8_t>(record.data[0]) |
                                          static_cast<uint8_t>(record.data[1]) << 8));
  }
  EXPECT_EQ(codes, (std::vector<uint16_t>{0x0010, 0x0170})) << "Shift, then Shift+F1; no key-ups";
  // The table is text, one "code=name" line per key, with the codes in decimal: 16422 is 0x4026,
  // the grey Up of the tests above.
  const std::string table = file.Joined(9);
  EXPECT_TRUE(table.starts_with("27=Escape\n13=Enter\n8=Backspace\n")) << table.substr(0, 80);
  EXPECT_NE(table.find("\n16422=Grey Up Arrow\n"), std::string::npos);
  EXPECT_NE(table.find("\n220=\\  (Back Slash)\n"), std::string::npos);
  EXPECT_TRUE(table.ends_with("\n16402=Right Alt\n"));
  // The last line ends in a newline too, so this is the number of keys.
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 111);
}

// An export of the kernel the test program loaded.
template <typename Export>
Export KernelExport(const char* name) {
  // RTLD_NOLOAD gives a handle only if the library is already loaded. The function thus comes from
  // the same kernel instance that owns the session, not from a second copy that would not know it.
  void* kernel = dlopen((std::string(QL_GUI_KERNEL_DIR) + "/qln4gui.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (!kernel) return nullptr;
  const auto bound = reinterpret_cast<Export>(dlsym(kernel, name));
  // This gives back only the reference taken above; the kernel stays loaded through its first
  // handle, so the pointer remains valid.
  dlclose(kernel);
  return bound;
}

TEST_F(KeyboardLiveTest, TheMacroRecorderRecordsKeysByTheEmulationsNames) {
  const auto start = KernelExport<decltype(&::StartMacroRecording)>("StartMacroRecording");
  const auto stop = KernelExport<decltype(&::StopMacroRecording)>("StopMacroRecording");
  const auto save = KernelExport<decltype(&::SaveMacroRecordingW)>("SaveMacroRecordingW");
  // KernelExport returns null for a kernel that is not loaded as well as for a missing name; both
  // end the test here.
  ASSERT_TRUE(start && stop && save);
  ASSERT_EQ(start(Session()), 0);
  KeyLog log;
  // F1 is the emulation's PF1; b types a character; Shift types neither.
  ASSERT_TRUE(Press(With(kLeftShift, "56"), VK_SHIFT, log));
  ASSERT_TRUE(Press(Tap("67"), VK_F1, log));
  ASSERT_EQ(stop(Session()), 0);
  ASSERT_EQ(save(Session(), Home().WidePath("keys.mac").c_str()), 0);
  const std::string script = ql::testing::TempHome::ReadFile(Home().Path("keys.mac"));
  // The two must be adjacent: anything recorded for Shift or for a key release would stand between
  // or break them up.
  EXPECT_NE(script.find("B{PF1}"), std::string::npos) << script;
}

// Key strings in the configuration file (global) and in the keyboard file
// (the emulation's, by its short name "fakeemu").
class KeyStringsLiveTest : public FakeKeysTest {
 protected:
  // The numbers are virtual keys in decimal: 112 is F1 and 20 is Caps Lock. F1 is also in the
  // keyboard file below with another text, which lets a test see which list wins; 113, F2, is only
  // there.
  std::string SessionSettings() const override {
    return "[KeyStrings]\n112=global F1\n20=caps\n";
  }
  // The file has to exist before the session starts, for its key strings to be in force from the
  // first key.
  void BeforeSessionStart() override {
    Home().WriteFile(".config/Corvane/Quillon4/default.key",
                     "[fakeemu_KeyStrings]\n112=emulation F1\n113=emulation F2\n");
  }
};

TEST_F(KeyStringsLiveTest, AKeyStringWinsOverTheEmulationsKeyAndTheGlobalListOverTheEmulations) {
  const struct {
    const char* name;
    std::string keycode;
    int virtualKey;
    std::u16string text;
  } cases[] = {
      {"F1: in both lists", "67", VK_F1, u"global F1"},
      {"F2: in the emulation's list", "68", VK_F1 + 1, u"emulation F2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KeyLog log;
    // Waits for the text, not for a key event, since a key with a string sends none.
    ASSERT_TRUE(Type(Tap(c.keycode), [&](const KeyLog& taken) { return TypedText(taken) == c.text; }, log))
        << Describe(log);
    EXPECT_EQ(FindKey(log, static_cast<uint16_t>(c.virtualKey), kPressed), nullptr) << "no key event";
  }
  // F3 has none: the emulation gets the key.
  KeyLog log;
  // The counterpart to the cases above: a key without a string gives an event and no text.
  ASSERT_TRUE(Press(Tap("69"), VK_F1 + 2, log));
  EXPECT_NE(FindKey(log, VK_F1 + 2, kPressed), nullptr) << Describe(log);
  EXPECT_EQ(TypedText(log), u"");
}

TEST_F(KeyStringsLiveTest, ABoundCapsLockSendsItsTextAndTheLockStaysTheUsers) {
  // A known start, so that the two presses below must switch the lock on and then off.
  ASSERT_TRUE(SetLock(VK_CAPITAL, false));
  KeyLog log;
  ASSERT_TRUE(Type(Tap("66"), [](const KeyLog& taken) { return TypedText(taken) == u"caps"; }, log));
  // The text replaces the key event, although the lock itself still toggles.
  EXPECT_EQ(FindKey(log, VK_CAPITAL), nullptr);
  // The program cannot press the key again to undo the toggle: the lock is
  // on as the press left it.
  EXPECT_TRUE(RunUntil([] { return (GetKeyState(VK_CAPITAL) & 1) != 0; }));
  // The next press is bound as well, and the lock goes off.
  ASSERT_TRUE(Type(Tap("66"), [](const KeyLog& taken) { return TypedText(taken) == u"caps"; }, log));
  EXPECT_TRUE(RunUntil([] { return (GetKeyState(VK_CAPITAL) & 1) == 0; }));
}

TEST_F(KeyStringsLiveTest, BothListsAreSavedWithTheConfiguration) {
  // Each list goes back to its own file: the global one to the configuration, the emulation's to
  // the keyboard file.
  ASSERT_EQ(Kernel().ConfigSave(Session()), 0);
  const std::string saved = ql::testing::TempHome::ReadFile(Home().Path("vt.qlc"));
  EXPECT_NE(saved.find("[KeyStrings]"), std::string::npos) << saved;
  EXPECT_NE(saved.find("112=global F1"), std::string::npos) << saved;
  const std::string keys = ql::testing::TempHome::ReadFile(Home().Path(".config/Corvane/Quillon4/default.key"));
  // The fixture wrote this line itself before the session started, so the check shows that saving
  // keeps it.
  EXPECT_NE(keys.find("113=emulation F2"), std::string::npos) << keys;
}

}  // namespace
}  // namespace ql::gui::test
