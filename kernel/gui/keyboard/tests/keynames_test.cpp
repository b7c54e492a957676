// The names of the physical keys: the built-in table, the key-description
// file of the session's layout, and the modifiers each key may take.
#include "guikeyboard/keynames.h"

#include <gtest/gtest.h>

#include <set>

#include "framework/inicache.h"
#include "guikeyboard/physicalkeys.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::keyboard::test {
namespace {

class KeyNamesTest : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override {
    TempHomeTest::SetUp();
    settings.SetDefaults(-1);
  }
  std::u16string GlobalDir() const { return Home().WidePath("global"); }
  // The description file in the global directory, read afresh.
  void WriteDescriptions(const std::string& name, const std::string& content) const {
    Home().WriteFile("global/" + name, content);
    IniCacheReload(Home().WidePath("global/" + name).c_str());
  }

  TGuiSessionProperties settings{nullptr, nullptr};
};

TEST_F(KeyNamesTest, TheTableHas111KeysWithTheirTextsInOrder) {
  const TKeyNames names(settings, GlobalDir());
  ASSERT_EQ(names.KeyCount(), kPhysicalKeyCount);
  ASSERT_EQ(names.KeyCodes().size(), 112u);
  EXPECT_EQ(names.KeyCodes().back(), -1);
  std::set<int32_t> codes(names.KeyCodes().begin(), names.KeyCodes().end() - 1);
  EXPECT_EQ(codes.size(), 111u) << "every key once";
  const struct {
    size_t index;
    int32_t code;
    const char16_t* name;
  } rows[] = {
      {0, 0x1B, u"Escape"},
      {16, 0x7B, u"F12"},
      {17, 0x2D, u"Insert (Numpad)"},
      {24, 0x28, u"Down Arow (Numpad)"},
      {27, 0x0C, u"Numpad 5 (Numlock off)"},
      {41, 0x406F, u"Numpad /"},
      {43, 0x400D, u"Numpad Enter"},
      {44, 0x4026, u"Grey Up Arrow"},
      {54, 0x41, u"A"},
      {80, 0x30, u"0 (Main Keyboard)"},
      {90, 0xBC, u",  (Comma)"},
      {92, 0xBF, u"/ (Slash on Main Keyboard)"},
      {100, 0xDC, u"\\  (Back Slash)"},
      {101, 0x90, u"Num Lock"},
      {110, 0x4012, u"Right Alt"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(Utf16ToUtf8(row.name));
    EXPECT_EQ(names.KeyCodes()[row.index], row.code);
    EXPECT_EQ(names.GetKeyName(row.code), row.name);
  }
  for (int32_t id = 700; id <= 810; ++id) EXPECT_NE(PhysicalKeyText(id), nullptr) << id;
  EXPECT_EQ(PhysicalKeyText(811), nullptr);
}

TEST_F(KeyNamesTest, TheDefaultsLookUpAT101InTheEnglishSection) {
  const TKeyNames names(settings, GlobalDir());
  EXPECT_EQ(names.DescriptionFile(), Home().WidePath("global/AT101"));
  EXPECT_EQ(names.DescriptionSection(), u"English Default");
  // No file: the built-in name.
  EXPECT_EQ(names.GetKeyName(0x4026), u"Grey Up Arrow");
  // A file without the key, or with an empty value: the built-in name.
  WriteDescriptions("AT101", "[English Default]\n16421=Left\n16422=\n");
  EXPECT_EQ(names.GetKeyName(0x4026), u"Grey Up Arrow");
  EXPECT_EQ(names.GetKeyName(0x4025), u"Left");
  // The key 16422 names it.
  WriteDescriptions("AT101", "[English Default]\n16422=Cursor Up\n[German Default]\n16422=Pfeil hoch\n");
  EXPECT_EQ(names.GetKeyName(0x4026), u"Cursor Up");
  settings.KeyLayout = u"German";
  EXPECT_EQ(names.GetKeyName(0x4026), u"Pfeil hoch");
}

TEST_F(KeyNamesTest, TheDescriptionFileIsTheSettingsOrDefaultKey) {
  const TKeyNames names(settings, GlobalDir());
  settings.UserKeyDescrFName = u"";
  EXPECT_EQ(names.DescriptionFile(), Home().WidePath("global/default.key"));
  WriteDescriptions("default.key", "[English Default]\n27=Esc\n");
  EXPECT_EQ(names.GetKeyName(0x1B), u"Esc");
  const std::u16string absolute = Home().WidePath("elsewhere/keys.ini");
  settings.UserKeyDescrFName = absolute;
  EXPECT_EQ(names.DescriptionFile(), absolute);
}

TEST_F(KeyNamesTest, ACodeWithModifiersIsNoRowUnlessTheFileNamesIt) {
  const TKeyNames names(settings, GlobalDir());
  EXPECT_EQ(names.GetKeyName(0x0041), u"A");
  EXPECT_EQ(names.GetKeyName(0x0141), u"Unknown key");
  WriteDescriptions("AT101", "[English Default]\n321=Shift A\n");
  EXPECT_EQ(names.GetKeyName(0x0141), u"Shift A");
}

TEST_F(KeyNamesTest, OnlyTheModifierKeysTakeNoModifiers) {
  for (const int32_t code : {0x10, 0x11, 0x12, 0x4010, 0x4011, 0x4012})
    EXPECT_EQ(TKeyNames::GetShiftMask(code), 0) << code;
  for (const int32_t code : {0x70, 0x41, 0x400D, 0x0141, 0x1234}) EXPECT_EQ(TKeyNames::GetShiftMask(code), 0x700) << code;
}

TEST_F(KeyNamesTest, FilterKeyTellsRightShiftByItsScanCode) {
  const struct {
    uint16_t code;
    int scan;
    uint16_t filtered;
  } cases[] = {{0x0010, 0x36, 0x4010}, {0x0010, 0x2A, 0x0010}, {0x0110, 0x36, 0x0110}, {0x0041, 0x36, 0x0041}};
  for (const auto& c : cases) {
    KeyPressRecord record{};
    record.virtualKey = c.code;
    // Bit 23 is not part of the scan code.
    const LPARAM lParam = 1 | (static_cast<LPARAM>(c.scan | 0x80) << kKeyScanShift);
    EXPECT_EQ(TKeyNames::FilterKey(record, c.code & 0xFF, lParam), 1);
    EXPECT_EQ(record.virtualKey, c.filtered) << c.code << " " << c.scan;
  }
}

}  // namespace
}  // namespace ql::keyboard::test
