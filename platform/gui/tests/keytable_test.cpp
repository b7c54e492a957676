// Every key of the key table through the real X server: xdotool presses
// keys by X keycode (evdev code + 8) on a host window, and the messages the
// adapter makes carry the virtual key, scan code, extended bit, character,
// system form and repeat bit that key files store.
#include <optional>

#include "hostwindowtesting.h"
#include "xserverstate.h"
#include "testing/gui/xdotool.h"
#include "testing/inetdspawner.h"

namespace ql::gui::test {
namespace {

using ql::testing::RunUntil;
using ql::testing::XDoTool;

// Lies outside WM_KEYDOWN to WM_SYSCHAR, so Check never takes it for a key message.
constexpr UINT kMarker = WM_USER + 99;

struct KeyRow {
  const char* name;
  // xdotool's arguments: keycodes, with keydown/keyup around modifiers.
  std::vector<std::string> input;
  int virtualKey;
  // Bits 16 to 23 of lParam only. Return and keypad Enter both have 0x1C here, and just the
  // extended flag tells them apart.
  int scanCode;
  bool extended;
  // Empty means that no character message may come at all. A zero could not say that, because
  // Ctrl+Shift+2 really types u'\0'.
  std::optional<char16_t> character;
  // Expects WM_SYSKEYDOWN, and WM_SYSCHAR for a character. F10 takes this form too, though without
  // the Alt bit.
  bool system = false;
};

class KeyTableTest : public HostWindowTest {
 protected:
  void SetUp() override {
    HostWindowTest::SetUp();
    if (ql::testing::FindProgram("xdotool").empty()) GTEST_SKIP() << "xdotool is not installed";
    // Every key is used: nothing goes on to wx, which would move the focus
    // for Tab or open a menu for F10.
    SetHandler([](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (message >= WM_KEYDOWN && message <= WM_SYSCHAR) return 0;
      return std::nullopt;
    });
    ASSERT_TRUE(FocusFrame());
    Window()->SetFocus();
    ASSERT_TRUE(AwaitMessage(WM_SETFOCUS));
  }

  void TearDown() override {
    // Lock states live in the X server and outlast the window, so they are cleared for the next
    // test, and while the frame that receives the key presses still exists. A failed ASSERT leaves
    // only SetLock, so the second lock and the base TearDown still get their turn.
    SetLock(VK_NUMLOCK, false);
    SetLock(VK_CAPITAL, false);
    HostWindowTest::TearDown();
  }

  static bool ServerLock(int virtualKey) { return virtualKey == VK_NUMLOCK ? ServerNumLock() : ServerCapsLock(); }

  // Brings a lock key to the state by pressing it, and waits until the
  // key state reports it too.
  void SetLock(int virtualKey, bool on) {
    // A press toggles the lock, so one is sent only when the server's state differs; pressing
    // regardless would turn off a lock that is already on.
    if (ServerLock(virtualKey) != on) {
      ASSERT_TRUE(XDoTool::Key(virtualKey == VK_NUMLOCK ? "77" : "66"));
    }
    ASSERT_TRUE(RunUntil([&] {
      // Comparing the whole value, not just the toggle bit, also demands that the key is up again:
      // a held key sets the high bit and makes the result negative.
      return ServerLock(virtualKey) == on && GetKeyState(virtualKey) == (on ? 1 : 0);
    }));
  }

  static std::string Describe(const std::vector<Message>& log) {
    std::string text;
    for (const Message& message : log)
      text += "\n  message " + std::to_string(message.message) + " wParam " + std::to_string(message.wParam) +
              " lParam " + std::to_string(message.lParam);
    return text;
  }

  // Everything posted before now has reached the procedure.
  void Settle() {
    // The marker is posted behind the messages already waiting, so its arrival proves they were
    // delivered. It stays in the log, so call this once per ClearMessages: a second call would
    // find the old marker and return without waiting.
    ASSERT_TRUE(PostMessageW(Handle(), kMarker, 0, 0));
    ASSERT_TRUE(AwaitMessage(kMarker));
  }

  // Presses the row's keys, waits until the input has played out, then judges a copy of the log.
  // Waiting and judging are kept apart so that a missing or late message shows as a failed
  // expectation with the log printed, not as a race.
  void Check(const KeyRow& row) {
    SCOPED_TRACE(row.name);
    ClearMessages();
    ASSERT_TRUE(XDoTool::Run(row.input));
    // Keypad Enter's key-down has lParam 0x011C0001: the shift and mask give 0x1C and drop the
    // extended bit, which is checked separately.
    auto scanOf = [](LPARAM lParam) { return static_cast<int>((lParam >> 16) & 0xFF); };
    // The key's own down and then its up.
    ASSERT_TRUE(RunUntil([&] {
      // The up counts only after a down of the same scan code. The virtual key is not compared
      // here, so a wrong one is reported below with its log instead of running into the timeout.
      bool down = false;
      for (const Message& message : Messages()) {
        if (scanOf(message.lParam) != row.scanCode) continue;
        if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) down = true;
        if (down && (message.message == WM_KEYUP || message.message == WM_SYSKEYUP)) return true;
      }
      return false;
    })) << Describe(Messages());
    // The modifiers held around it have gone up too.
    ASSERT_TRUE(RunUntil([] {
      // GetKeyState is negative while a key is down, and OR keeps the sign: -32768 | 0 | 0 is
      // still negative, so the result reaches zero or more only when all three are up. With
      // releases its modifiers after the key, and without this wait the next row could start with
      // one still held.
      return (GetKeyState(VK_SHIFT) | GetKeyState(VK_CONTROL) | GetKeyState(VK_MENU)) >= 0;
    })) << Describe(Messages());
    Settle();
    const std::vector<Message> log = Messages();
    // The log's size stands for "not found" until the loop sets an index. Matching scan code and
    // virtual key passes over the modifiers: for Ctrl+a the down of 0x1D is skipped and that of
    // 0x1E taken.
    size_t down = log.size();
    for (size_t i = 0; i < log.size(); ++i)
      if ((log[i].message == WM_KEYDOWN || log[i].message == WM_SYSKEYDOWN) && scanOf(log[i].lParam) == row.scanCode &&
          static_cast<int>(log[i].wParam) == row.virtualKey) {
        down = i;
        break;
      }
    ASSERT_LT(down, log.size()) << "no key-down of virtual key " << row.virtualKey << Describe(log);
    const Message& key = log[down];
    EXPECT_EQ(key.message, row.system ? WM_SYSKEYDOWN : WM_KEYDOWN);
    EXPECT_EQ((key.lParam & kKeyExtendedBit) != 0, row.extended);
    // The low 16 bits are the repeat count. A fresh press counts 1 and has neither the
    // previous-state nor the transition bit.
    EXPECT_EQ(key.lParam & 0xFFFF, 1);
    EXPECT_EQ(key.lParam & (kKeyPreviousBit | kKeyTransitionBit), 0);
    // Alt+x and the Alt keys themselves carry the Alt bit. F10 is a system key without Alt, hence
    // the exception.
    EXPECT_EQ((key.lParam & kKeyAltDownBit) != 0, row.system && row.virtualKey != VK_F10);
    // The character the key typed, in the form of its key-down.
    const UINT charMessage = row.system ? WM_SYSCHAR : WM_CHAR;
    // Both forms are collected, so a character sent in the wrong form fails on its message instead
    // of seeming absent, and a second one fails the count.
    std::vector<Message> characters;
    for (const Message& message : log)
      if (message.message == WM_CHAR || message.message == WM_SYSCHAR) characters.push_back(message);
    if (row.character.has_value()) {
      ASSERT_EQ(characters.size(), 1u);
      EXPECT_EQ(characters[0].message, charMessage);
      EXPECT_EQ(characters[0].wParam, static_cast<WPARAM>(*row.character));
    } else {
      EXPECT_TRUE(characters.empty()) << "character " << (characters.empty() ? 0 : characters[0].wParam);
    }
    for (const Message& message : log) {
      if ((message.message == WM_KEYUP || message.message == WM_SYSKEYUP) && scanOf(message.lParam) == row.scanCode) {
        EXPECT_EQ(message.lParam & (kKeyPreviousBit | kKeyTransitionBit), kKeyPreviousBit | kKeyTransitionBit);
      }
    }
  }

  // A failed ASSERT in Check ends only that row; the remaining rows still run.
  void CheckAll(const std::vector<KeyRow>& rows) {
    for (const KeyRow& row : rows) Check(row);
  }
};

// Presses the keycode alone, or with modifiers held around it.
std::vector<std::string> Press(const std::string& keycode) { return {"key", keycode}; }
// Builds one xdotool command line. With({"37", "50"}, "15") gives keydown 37 keydown 50 key 15
// keyup 37 keyup 50, so the modifiers go up in the order they went down.
std::vector<std::string> With(std::initializer_list<std::string> modifiers, const std::string& keycode) {
  std::vector<std::string> input;
  for (const std::string& modifier : modifiers) input.insert(input.end(), {"keydown", modifier});
  input.insert(input.end(), {"key", keycode});
  for (const std::string& modifier : modifiers) input.insert(input.end(), {"keyup", modifier});
  return input;
}
// Keycodes of the left-hand modifiers. Less 8 they are the scan codes of their rows below: 37
// gives 0x1D, 50 gives 0x2A and 64 gives 0x38.
const std::string kCtrl = "37";
const std::string kShift = "50";
const std::string kAlt = "64";

TEST_F(KeyTableTest, NonCharacterKeysMapByKeysym) {
  // Scan codes are written out because keycode minus 8 fails for the extended keys: keypad Enter
  // is keycode 104, which would give 0x60 and not 0x1C. Ctrl turns Pause into another key
  // altogether, VK_CANCEL with Scroll Lock's scan code 0x46 plus the extended bit.
  CheckAll({
      {"Backspace", Press("22"), VK_BACK, 0x0E, false, u'\x08'},
      {"Ctrl+Backspace", With({kCtrl}, "22"), VK_BACK, 0x0E, false, u'\x7F'},
      {"Tab", Press("23"), VK_TAB, 0x0F, false, u'\x09'},
      {"Return", Press("36"), VK_RETURN, 0x1C, false, u'\x0D'},
      {"Ctrl+Return", With({kCtrl}, "36"), VK_RETURN, 0x1C, false, u'\x0A'},
      {"keypad Enter", Press("104"), VK_RETURN, 0x1C, true, u'\x0D'},
      {"Esc", Press("Escape"), VK_ESCAPE, 0x01, false, u'\x1B'},
      {"Space", Press("65"), VK_SPACE, 0x39, false, u' '},
      {"left Shift", Press("50"), VK_SHIFT, 0x2A, false, std::nullopt},
      {"right Shift", Press("62"), VK_SHIFT, 0x36, false, std::nullopt},
      {"left Ctrl", Press("37"), VK_CONTROL, 0x1D, false, std::nullopt},
      {"right Ctrl", Press("105"), VK_CONTROL, 0x1D, true, std::nullopt},
      {"left Alt", Press("64"), VK_MENU, 0x38, false, std::nullopt, true},
      {"right Alt", Press("108"), VK_MENU, 0x38, true, std::nullopt, true},
      {"Pause", Press("127"), VK_PAUSE, 0x45, false, std::nullopt},
      {"Ctrl+Break", With({kCtrl}, "127"), VK_CANCEL, 0x46, true, std::nullopt},
      {"Page Up", Press("112"), VK_PRIOR, 0x49, true, std::nullopt},
      {"Page Down", Press("117"), VK_NEXT, 0x51, true, std::nullopt},
      {"End", Press("115"), VK_END, 0x4F, true, std::nullopt},
      {"Home", Press("110"), VK_HOME, 0x47, true, std::nullopt},
      {"Left", Press("113"), VK_LEFT, 0x4B, true, std::nullopt},
      {"Up", Press("111"), VK_UP, 0x48, true, std::nullopt},
      {"Right", Press("114"), VK_RIGHT, 0x4D, true, std::nullopt},
      {"Down", Press("116"), VK_DOWN, 0x50, true, std::nullopt},
      {"Print Screen", Press("107"), VK_SNAPSHOT, 0x37, true, std::nullopt},
      {"Insert", Press("118"), VK_INSERT, 0x52, true, std::nullopt},
      {"Delete", Press("119"), VK_DELETE, 0x53, true, std::nullopt},
      {"left Win", Press("133"), VK_LWIN, 0x5B, true, std::nullopt},
      {"right Win", Press("134"), VK_RWIN, 0x5C, true, std::nullopt},
      {"Menu", Press("135"), VK_APPS, 0x5D, true, std::nullopt},
      {"F1", Press("67"), VK_F1, 0x3B, false, std::nullopt},
      {"F10", Press("76"), VK_F10, 0x44, false, std::nullopt, true},
      {"F11", Press("95"), VK_F1 + 10, 0x57, false, std::nullopt},
      {"F12", Press("96"), VK_F1 + 11, 0x58, false, std::nullopt},
      {"Scroll Lock", Press("78"), VK_SCROLL, 0x46, false, std::nullopt},
  });
  // Scroll Lock toggles: back as it was.
  ASSERT_TRUE(XDoTool::Key("78"));
}

TEST_F(KeyTableTest, FunctionKeysUpToF24ByKeysym) {
  // The test keyboard's keys F13 to F24 type other keysyms: they get theirs.
  MapFunctionKeys();
  // The new mapping has to be in force before the first press, or the keys would still type their
  // old keysyms.
  ASSERT_TRUE(RunUntil(&FunctionKeysMapped));
  std::vector<KeyRow> rows;
  // A table, since the last code breaks the run: F23 is 0x6E but F24 is 0x76. The first row is
  // keycode 191, virtual key 0x7C, scan code 0x64; the last is keycode 202, virtual key 0x87, scan
  // code 0x76.
  const int scanCodes[] = {0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x76};
  for (int i = 0; i < 12; ++i)
    rows.push_back({"F13 and up", Press(std::to_string(191 + i)), VK_F1 + 12 + i, scanCodes[i], false, std::nullopt});
  CheckAll(rows);
}

TEST_F(KeyTableTest, CharacterKeysMapByPosition) {
  std::vector<KeyRow> rows;
  const char16_t digits[] = u"1234567890";
  // The digit serves as both virtual key and character. "1" is keycode 10 with scan code 2, and
  // "0" comes last with keycode 19 and scan code 11.
  for (int i = 0; i < 10; ++i)
    rows.push_back({"digit", Press(std::to_string(10 + i)), digits[i], 2 + i, false,
                    digits[i]});
  const struct {
    const char* name;
    int keycode;
    int virtualKey;
    char16_t character;
  } punctuation[] = {{";", 47, VK_OEM_1, u';'},  {"=", 21, VK_OEM_PLUS, u'='},   {",", 59, VK_OEM_COMMA, u','},
                     {"-", 20, VK_OEM_MINUS, u'-'}, {".", 60, VK_OEM_PERIOD, u'.'}, {"/", 61, VK_OEM_2, u'/'},
                     {"`", 49, VK_OEM_3, u'`'},  {"[", 34, VK_OEM_4, u'['},      {"\\", 51, VK_OEM_5, u'\\'},
                     {"]", 35, VK_OEM_6, u']'},  {"'", 48, VK_OEM_7, u'\''},     {"ISO key", 94, VK_OEM_102, u'<'}};
  // In this block the scan code is the keycode minus 8: ";" at 47 gives 39, or 0x27.
  for (const auto& key : punctuation)
    rows.push_back({key.name, Press(std::to_string(key.keycode)), key.virtualKey, key.keycode - 8, false,
                    key.character});
  const char* letters = "qwertyuiop";
  // The virtual key is the capital even though the key types the small letter: "q" is keycode 24,
  // virtual key 'Q', scan code 16.
  for (int i = 0; letters[i]; ++i)
    rows.push_back({"letter", Press(std::to_string(24 + i)), letters[i] - 'a' + 'A', 16 + i, false,
                    static_cast<char16_t>(letters[i])});
  rows.push_back({"a", Press("38"), 'A', 0x1E, false, u'a'});
  rows.push_back({"Shift+a", With({kShift}, "38"), 'A', 0x1E, false, u'A'});
  rows.push_back({"Alt+x", With({kAlt}, "53"), 'X', 0x2D, false, u'x', true});
  CheckAll(rows);
}

TEST_F(KeyTableTest, CtrlMakesControlCharacters) {
  // The character is the low five bits of what the key would type: 'a' is 0x61 and gives 0x01, '^'
  // from Shift+6 is 0x5E and gives 0x1E, '@' from Shift+2 is 0x40 and gives 0. The virtual key
  // stays that of the bare key, and Ctrl+1 sends no character.
  CheckAll({
      {"Ctrl+a", With({kCtrl}, "38"), 'A', 0x1E, false, u'\x01'},
      {"Ctrl+z", With({kCtrl}, "52"), 'Z', 0x2C, false, u'\x1A'},
      {"Ctrl+[", With({kCtrl}, "34"), VK_OEM_4, 0x1A, false, u'\x1B'},
      {"Ctrl+\\", With({kCtrl}, "51"), VK_OEM_5, 0x2B, false, u'\x1C'},
      {"Ctrl+]", With({kCtrl}, "35"), VK_OEM_6, 0x1B, false, u'\x1D'},
      {"Ctrl+Shift+6", With({kCtrl, kShift}, "15"), '6', 0x07, false, u'\x1E'},
      {"Ctrl+Shift+-", With({kCtrl, kShift}, "20"), VK_OEM_MINUS, 0x0C, false, u'\x1F'},
      {"Ctrl+Shift+2", With({kCtrl, kShift}, "11"), '2', 0x03, false, u'\0'},
      {"Ctrl+1", With({kCtrl}, "10"), '1', 0x02, false, std::nullopt},
  });
}

TEST_F(KeyTableTest, TheKeypadWithAndWithoutNumLock) {
  // Each key has two virtual keys but one scan code. Keypad 7 is keycode 79, so 0x47 either way:
  // 0x67 typing '7' with Num Lock on, VK_HOME without a character when off. The real Home key
  // shares VK_HOME and 0x47 but is extended.
  const struct {
    const char* name;
    int keycode;
    int onKey;
    char16_t onCharacter;
    int offKey;
  } keypad[] = {{"0", 90, 0x60, u'0', VK_INSERT}, {"1", 87, 0x61, u'1', VK_END},  {"2", 88, 0x62, u'2', VK_DOWN},
                {"3", 89, 0x63, u'3', VK_NEXT},   {"4", 83, 0x64, u'4', VK_LEFT}, {"5", 84, 0x65, u'5', VK_CLEAR},
                {"6", 85, 0x66, u'6', VK_RIGHT},  {"7", 79, 0x67, u'7', VK_HOME}, {"8", 80, 0x68, u'8', VK_UP},
                {"9", 81, 0x69, u'9', VK_PRIOR},  {".", 91, VK_DECIMAL, u'.', VK_DELETE}};
  SetLock(VK_NUMLOCK, true);
  {
    std::vector<KeyRow> rows = {
        {"Num Lock", Press("77"), VK_NUMLOCK, 0x45, true, std::nullopt},
    };
    CheckAll(rows);
    // The row above pressed Num Lock and so turned it off; the digit rows need it on again.
    SetLock(VK_NUMLOCK, true);
  }
  // Kept out of the loop because keypad / does not fit its formula: it is extended, and keycode
  // 106 less 8 is not 0x35.
  std::vector<KeyRow> on = {
      {"keypad *", Press("63"), VK_MULTIPLY, 0x37, false, u'*'},
      {"keypad +", Press("86"), VK_ADD, 0x4E, false, u'+'},
      {"keypad -", Press("82"), VK_SUBTRACT, 0x4A, false, u'-'},
      {"keypad /", Press("106"), VK_DIVIDE, 0x35, true, u'/'},
  };
  for (const auto& key : keypad)
    on.push_back({key.name, Press(std::to_string(key.keycode)), key.onKey, key.keycode - 8, false, key.onCharacter});
  CheckAll(on);
  // Shift inverts Num Lock: the navigation codes.
  Check({"Shift+keypad 7", With({kShift}, "79"), VK_HOME, 0x47, false, std::nullopt});

  SetLock(VK_NUMLOCK, false);
  std::vector<KeyRow> off;
  for (const auto& key : keypad)
    off.push_back({key.name, Press(std::to_string(key.keycode)), key.offKey, key.keycode - 8, false, std::nullopt});
  CheckAll(off);
}

TEST_F(KeyTableTest, AHeldKeyRepeatsWithThePreviousStateBit) {
  ClearMessages();
  ASSERT_TRUE(XDoTool::KeyDown("38"));
  // Only one keydown was sent, so the second message has to come from the server's auto-repeat
  // while the key is held.
  ASSERT_TRUE(AwaitMessage(WM_KEYDOWN, 2));
  ASSERT_TRUE(XDoTool::KeyUp("38"));
  ASSERT_TRUE(AwaitMessage(WM_KEYUP));
  const auto downs = Messages(WM_KEYDOWN);
  EXPECT_EQ(downs[0].lParam & kKeyPreviousBit, 0);
  EXPECT_EQ(downs[1].lParam & kKeyPreviousBit, kKeyPreviousBit);
  EXPECT_EQ(GetKeyState('A') & 0x8000, 0);
}

TEST_F(KeyTableTest, KeyStateFollowsTheKeys) {
  ClearMessages();
  ASSERT_TRUE(XDoTool::KeyDown(kShift));
  ASSERT_TRUE(AwaitMessage(WM_KEYDOWN));
  // Keycode 50 is the left Shift, so the general and the left code report it down and the right
  // one must not.
  EXPECT_NE(GetKeyState(VK_SHIFT) & 0x8000, 0);
  EXPECT_NE(GetKeyState(VK_LSHIFT) & 0x8000, 0);
  EXPECT_EQ(GetKeyState(VK_RSHIFT) & 0x8000, 0);
  ASSERT_TRUE(XDoTool::KeyUp(kShift));
  ASSERT_TRUE(AwaitMessage(WM_KEYUP));
  EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
  // Lock toggles come from the display server.
  SetLock(VK_CAPITAL, true);
  // The low bit is the toggle state, apart from the high bit that tells whether the key is held.
  EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
  SetLock(VK_CAPITAL, false);
  EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
}

TEST_F(KeyTableTest, AzertyLettersFollowTheLayoutAndAltGrHoldsCtrl) {
  ASSERT_TRUE(XDoTool::RunProgram("setxkbmap", {"fr"}));
  // The layout has changed once the A key (US Q position) types "a".
  ASSERT_TRUE(RunUntil([&] {
    // Each try starts with an empty log, so Settle waits for its own marker and the character read
    // belongs to this press. Until the layout arrives the key still types "q" and the loop tries
    // again.
    ClearMessages();
    if (!XDoTool::Key("24")) return false;
    RunUntil([&] { return !Messages(WM_KEYUP).empty(); });
    Settle();
    const auto characters = Messages(WM_CHAR);
    return !characters.empty() && characters[0].wParam == u'a';
  }));
  // The virtual key follows the layout while the scan code keeps the position: keycode 24 is now
  // 'A' but still 0x10, and keycode 47, ";" on the US layout, is 'M' at 0x27. The digit key stays
  // '1' although it types "&".
  CheckAll({
      {"AZERTY A", Press("24"), 'A', 0x10, false, u'a'},
      {"AZERTY Q", Press("38"), 'Q', 0x1E, false, u'q'},
      {"AZERTY Z", Press("25"), 'Z', 0x11, false, u'z'},
      {"AZERTY W", Press("52"), 'W', 0x2C, false, u'w'},
      {"AZERTY M", Press("47"), 'M', 0x27, false, u'm'},
      {"AZERTY 1", Press("10"), '1', 0x02, false, u'&'},
      {"AltGr", Press("108"), VK_MENU, 0x38, true, std::nullopt},
      // AltGr types the layout's third level as WM_KEYDOWN, not the system
      // form: it reports Ctrl down.
      {"AltGr+0", With({"108"}, "19"), '0', 0x0B, false, u'@'},
  });
  ASSERT_TRUE(XDoTool::KeyDown("108"));
  EXPECT_TRUE(RunUntil([] { return GetKeyState(VK_RMENU) < 0; }));
  // Only keycode 108 is held, yet Ctrl must read as down along with Alt, and line up again once
  // AltGr is released.
  EXPECT_LT(GetKeyState(VK_CONTROL), 0);
  EXPECT_LT(GetKeyState(VK_MENU), 0);
  ASSERT_TRUE(XDoTool::KeyUp("108"));
  EXPECT_TRUE(RunUntil([] { return GetKeyState(VK_RMENU) >= 0; }));
  EXPECT_GE(GetKeyState(VK_CONTROL), 0);
  // The layout belongs to the X server and would otherwise stay French for the tests that follow.
  ASSERT_TRUE(XDoTool::RunProgram("setxkbmap", {"us"}));
}

}  // namespace
}  // namespace ql::gui::test
