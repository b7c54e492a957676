// The keyboard calls a terminal window relies on, through the real X
// server: VkKeyScanW finds the key that types a character on the current
// layout, and a window that takes the character of a key-down out of the
// queue (PeekMessageW with PM_REMOVE) finds it there and it never arrives.
#include <optional>
#include <string>

#include "hostwindowtesting.h"
#include "testing/gui/xdotool.h"
#include "testing/inetdspawner.h"

namespace ql::gui::test {
namespace {

using ql::testing::RunUntil;
using ql::testing::XDoTool;

struct Scan {
  const char* name;
  char16_t character;
  SHORT key;
};

void ExpectScans(std::initializer_list<Scan> scans) {
  for (const Scan& scan : scans)
    EXPECT_EQ(static_cast<uint16_t>(VkKeyScanW(scan.character)), static_cast<uint16_t>(scan.key)) << scan.name;
}

class KeyScanTest : public HostWindowTest {
 protected:
  void SetUp() override {
    HostWindowTest::SetUp();
    if (ql::testing::FindProgram("xdotool").empty()) GTEST_SKIP() << "xdotool is not installed";
  }
  // The layout and once GDK has taken it: the character types with the key.
  static void UseLayout(const std::string& layout, char16_t probe, SHORT key) {
    ASSERT_TRUE(XDoTool::RunProgram("setxkbmap", {layout}));
    ASSERT_TRUE(RunUntil([&] { return VkKeyScanW(probe) == key; })) << layout;
  }
};

TEST_F(KeyScanTest, TheKeyThatTypesACharacterOnTheUsLayout) {
  UseLayout("us", u'@', 0x0132);
  ExpectScans({
      {"a", u'a', 0x0041},
      {"A: Shift", u'A', 0x0141},
      {"1", u'1', 0x0031},
      {"!", u'!', 0x0131},
      {";", u';', 0x00BA},
      {":", u':', 0x01BA},
      {"\\", u'\\', 0x00DC},
      {"space", u' ', 0x0020},
      {"Return", u'\r', 0x000D},
      {"Ctrl+Return", u'\n', 0x020D},
      {"Backspace", u'\b', 0x0008},
      {"Ctrl+Backspace", u'\x7F', 0x0208},
      {"Tab", u'\t', 0x0009},
      {"Esc", u'\x1B', 0x001B},
      {"Ctrl+A", u'\x01', 0x0241},
      {"Ctrl+Z", u'\x1A', 0x025A},
      {"Ctrl+\\", u'\x1C', 0x02DC},
      {"Ctrl+]", u'\x1D', 0x02DD},
      {"Ctrl+Shift+6", u'\x1E', 0x0336},
      {"Ctrl+Shift+-", u'\x1F', 0x03BD},
      {"Ctrl+Shift+2", u'\0', 0x0332},
      {"no key types e acute", u'\u00E9', -1},
      {"nor a smiley", u'\u263A', -1},
  });
}

TEST_F(KeyScanTest, AnotherLayoutMovesLettersAndTypesWithAltGr) {
  UseLayout("de", u'@', 0x0651);
  ExpectScans({
      {"z on the US Y key", u'z', 0x005A},
      {"y on the US Z key", u'y', 0x0059},
      {"Z: Shift", u'Z', 0x015A},
      {"sharp s on the US minus key", u'\u00DF', 0x00BD},
      {"@: AltGr+Q", u'@', 0x0651},
  });
  UseLayout("us", u'@', 0x0132);
}

TEST_F(KeyScanTest, AWindowTakesTheCharacterOfAKeyDownOutOfTheQueue) {
  std::optional<MSG> removed;
  std::optional<MSG> removedSystem;
  SetHandler([&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    MSG taken{};
    if (message == WM_KEYDOWN && PeekMessageW(&taken, nullptr, WM_CHAR, WM_CHAR, PM_REMOVE | PM_NOYIELD))
      removed = taken;
    if (message == WM_SYSKEYDOWN && PeekMessageW(&taken, window, WM_SYSCHAR, WM_SYSCHAR, PM_REMOVE | PM_NOYIELD))
      removedSystem = taken;
    if (message >= WM_KEYDOWN && message <= WM_SYSCHAR) return 0;
    return std::nullopt;
  });
  ASSERT_TRUE(FocusFrame());
  Window()->SetFocus();
  ASSERT_TRUE(AwaitMessage(WM_SETFOCUS));
  ClearMessages();
  ASSERT_TRUE(XDoTool::Key("38"));
  ASSERT_TRUE(AwaitMessage(WM_KEYUP));
  ASSERT_TRUE(removed.has_value());
  EXPECT_EQ(removed->message, static_cast<UINT>(WM_CHAR));
  EXPECT_EQ(removed->wParam, static_cast<WPARAM>(u'a'));
  EXPECT_EQ(removed->hwnd, Handle());
  EXPECT_EQ((removed->lParam >> 16) & 0xFF, 0x1E) << "the key-down's lParam";

  ASSERT_TRUE(XDoTool::Run({"keydown", "64", "key", "53", "keyup", "64"}));
  ASSERT_TRUE(AwaitMessage(WM_SYSKEYUP));
  ASSERT_TRUE(removedSystem.has_value());
  EXPECT_EQ(removedSystem->wParam, static_cast<WPARAM>(u'x'));
  // Both are gone from the queue: the window never gets them.
  ASSERT_TRUE(PostMessageW(Handle(), WM_USER + 7, 0, 0));
  ASSERT_TRUE(AwaitMessage(WM_USER + 7));
  EXPECT_TRUE(Messages(WM_CHAR).empty());
  EXPECT_TRUE(Messages(WM_SYSCHAR).empty());
}

}  // namespace
}  // namespace ql::gui::test
