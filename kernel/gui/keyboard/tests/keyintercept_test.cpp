// An HLLAPI client's keystroke intercept: which keys each mode takes, what
// is queued for them, the ring of 99 keystrokes, and the notice its window
// is posted, a real window of this process.
#include "guikeyboard/keyintercept.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "guikeyboard/keypress.h"
#include "platform/messages.h"
#include "testing/clientwindow.h"

namespace ql::keyboard::test {
namespace {

using ql::testing::ClientWindow;

// The notices' wParams; every lParam is 0.
std::vector<WPARAM> WParamsOf(const std::vector<std::pair<WPARAM, LPARAM>>& notices) {
  std::vector<WPARAM> values;
  for (const auto& [wParam, lParam] : notices) {
    EXPECT_EQ(lParam, 0);
    values.push_back(wParam);
  }
  return values;
}

// The key-mnemonic table an emulation hands the display: Enter and PF1
// are AID keys, Tab is not.
constexpr KeyNameEntry kMnemonics[] = {
    {u"@E", 1, 1},
    {u"@1", 1, 2},
    {u"@T", 0, 3},
    {u"@LONGER", 1, 4},
    {nullptr, 0, 0},
};

TEST(KeyInterceptTest, TheMnemonicOfAnEmulationKey) {
  EXPECT_EQ(FindKeyMnemonicOfKey(kMnemonics, 2), &kMnemonics[1]);
  EXPECT_EQ(FindKeyMnemonicOfKey(kMnemonics, 3), &kMnemonics[2]);
  EXPECT_EQ(FindKeyMnemonicOfKey(kMnemonics, 5), nullptr);
  EXPECT_EQ(FindKeyMnemonicOfKey(kMnemonics, 0), nullptr);
  EXPECT_EQ(FindKeyMnemonicOfKey(nullptr, 1), nullptr);
  // The table ends at the first entry without a positive key.
  constexpr KeyNameEntry kCut[] = {{u"@E", 1, 1}, {u"@X", 1, -1}, {u"@1", 1, 2}};
  EXPECT_EQ(FindKeyMnemonicOfKey(kCut, 2), nullptr);
}

TEST(KeyInterceptTest, EachModeTakesItsKeys) {
  const struct {
    const char* name;
    int32_t mode;
    const KeyNameEntry* entry;
    int16_t character;
    std::optional<std::string> queued;
  } cases[] = {
      {"off: nothing", KeyIntercept::kOff, &kMnemonics[0], 'a', std::nullopt},
      {"D: an AID key's mnemonic", KeyIntercept::kAidKeys, &kMnemonics[0], kKeyPressNoCharacter, "@E"},
      {"D: a key without the AID flag goes on", KeyIntercept::kAidKeys, &kMnemonics[2], '\t', std::nullopt},
      {"D: a character without a mnemonic goes on", KeyIntercept::kAidKeys, nullptr, 'a', std::nullopt},
      {"L: a key without the AID flag", KeyIntercept::kAllKeys, &kMnemonics[2], '\t', "@T"},
      {"L: a character's low byte", KeyIntercept::kAllKeys, nullptr, static_cast<int16_t>(0x0141), "A"},
      {"L: neither goes on", KeyIntercept::kAllKeys, nullptr, kKeyPressNoCharacter, std::nullopt},
      {"L: four bytes of a long mnemonic", KeyIntercept::kAllKeys, &kMnemonics[3], kKeyPressNoCharacter, "@LON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KeyIntercept intercept;
    intercept.Set(c.mode, 0, nullptr);
    EXPECT_EQ(intercept.Take(c.entry, c.character), c.queued.has_value());
    EXPECT_EQ(intercept.Next(), c.queued);
    EXPECT_EQ(intercept.Next(), std::nullopt);
  }
}

TEST(KeyInterceptTest, TheRingHolds99KeystrokesAndDropsThe100th) {
  ClientWindow client;
  ASSERT_NE(client.Handle(), nullptr);
  KeyIntercept intercept;
  intercept.Set(KeyIntercept::kAllKeys, 0x5150, client.Handle());
  for (int i = 0; i < 100; ++i) {
    const int16_t character = static_cast<int16_t>('0' + i % 10);
    // A full ring still takes the key: it reaches nobody.
    EXPECT_TRUE(intercept.Take(nullptr, character)) << i;
  }
  // Each queued keystroke was announced; the dropped one was not.
  EXPECT_EQ(WParamsOf(client.Take()), std::vector<WPARAM>(99, 0x5150));
  for (int i = 0; i < 99; ++i) EXPECT_EQ(intercept.Next(), std::string(1, static_cast<char>('0' + i % 10))) << i;
  EXPECT_EQ(intercept.Next(), std::nullopt);
  // Room again, and the indexes wrap.
  intercept.Queue("@E");
  EXPECT_EQ(intercept.Next(), "@E");
}

TEST(KeyInterceptTest, ANewInterceptKeepsTheQueuedKeystrokesAndNeedsAValueToNotify) {
  ClientWindow client;
  KeyIntercept intercept;
  intercept.Set(KeyIntercept::kAllKeys, 0, client.Handle());
  intercept.Queue("a");
  EXPECT_TRUE(client.Take().empty()) << "no notification value";
  intercept.Set(KeyIntercept::kOff, 0, nullptr);
  EXPECT_FALSE(intercept.Take(nullptr, 'b'));
  intercept.Set(KeyIntercept::kAidKeys, 9, client.Handle());
  intercept.Queue("@1");
  EXPECT_EQ(WParamsOf(client.Take()), std::vector<WPARAM>{9});
  EXPECT_EQ(intercept.Next(), "a");
  EXPECT_EQ(intercept.Next(), "@1");
}

}  // namespace
}  // namespace ql::keyboard::test
