// The settings: the screen mode and size from the dialogs, a file's
// values held to their ranges, ScreenMode never read from a file, what a
// save writes after the host's and a reset's changes, the terminal type
// announced and the character sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "api/emulationmessages.h"
#include "api/records.h"
#include "framework/inicache.h"
#include "framework/kernelerrors.h"
#include "framework/moduledefs.h"
#include "prime250harness.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::prime250::test {
namespace {

TEST(Prime250Settings, AScreenModeAloneChangesNothing) {
  Prime250Harness prime;
  prime.Set(u"ScreenMode", 1);
  EXPECT_EQ(prime.Rows(), 25);
  EXPECT_EQ(prime.Columns(), 80);
  EXPECT_EQ(prime.Get(u"ScreenMode"), 0);
}

TEST(Prime250Settings, ACustomSize) {
  Prime250Harness prime;
  prime.Set(u"ScreenMode", 5).Set(u"ScreenWidth", 100).Set(u"ScreenHeight", 30);
  EXPECT_EQ(prime.Rows(), 31);
  EXPECT_EQ(prime.Columns(), 100);
  EXPECT_EQ(prime.Get(u"ScreenMode"), 5);
  // Sizes beyond the terminal's are held to them.
  prime.Set(u"ScreenWidth", 400).Set(u"ScreenHeight", 5);
  EXPECT_EQ(prime.Columns(), 160);
  EXPECT_EQ(prime.Rows(), 21);
}

TEST(Prime250Settings, TerminalIdentity) {
  Prime250Harness prime;
  struct {
    TerminalInfoRecord record;
    uint8_t more[600 - sizeof(TerminalInfoRecord)];
  } big{};
  big.record.size = 600;
  EXPECT_EQ(prime.Message(kEmMsgTerminalType, 0, &big), 0);
  EXPECT_EQ(big.record.size, 528);
  EXPECT_EQ(std::u16string(big.record.names), u"prime250");
  EXPECT_EQ(big.record.rows, 24);
  EXPECT_EQ(big.record.columns, 80);
  EXPECT_EQ(big.record.kind, 1);
}

class Prime250FileTest : public ql::testing::TempHomeTest {
 protected:
  std::string SaveAndRead(Prime250Harness& prime) {
    const std::u16string file = Home().WidePath("session.qlc");
    prime.Session().Save(file.c_str());
    return ql::testing::TempHome::ReadFile(Home().Path("session.qlc"));
  }
  // Each load from a file of its own: the profile cache keeps what it read.
  void Load(Prime250Harness& prime, const std::string& section) {
    const std::string name = "load" + std::to_string(++loads_) + ".qlc";
    Home().WriteFile(name, "[Prime250]\r\n" + section);
    prime.Session().Load(Home().WidePath(name).c_str(), 0, 0);
  }
  int loads_ = 0;
  static bool Holds(const std::string& saved, const std::string& line) {
    return saved.find(line + "\r\n") != std::string::npos || saved.find(line + "\n") != std::string::npos;
  }
};

TEST_F(Prime250FileTest, TheDefaultsAreSavedWithoutTheScreenMode) {
  Prime250Harness prime;
  const std::string saved = SaveAndRead(prime);
  for (const char* line : {"[Prime250]", "ScreenWidth=80", "ScreenHeight=24", "Autowrap=1", "LFXlate=0",
                           "EditExtent=1", "Strip8thBit=1"})
    EXPECT_TRUE(Holds(saved, line)) << line << "\n" << saved;
  EXPECT_EQ(saved.find("ScreenMode"), std::string::npos) << saved;
}

TEST_F(Prime250FileTest, ScreenModeInAFileIsIgnored) {
  Prime250Harness prime;
  Load(prime, "ScreenMode=3\r\nScreenWidth=100\r\nScreenHeight=30\r\n");
  EXPECT_EQ(prime.Columns(), 100);
  EXPECT_EQ(prime.Rows(), 31);
  EXPECT_EQ(prime.Get(u"ScreenMode"), 5);
  Load(prime, "ScreenMode=5\r\nScreenWidth=132\r\nScreenHeight=27\r\nEditExtent=7\r\n");
  EXPECT_EQ(prime.Get(u"ScreenMode"), 2);
  EXPECT_EQ(prime.Get(u"EditExtent"), 1);
  Load(prime, "ScreenWidth=20\r\nScreenHeight=600\r\n");
  EXPECT_EQ(prime.Columns(), 60);
  EXPECT_EQ(prime.Rows(), 61);
}

// What the host and a reset changed stays live and is not saved.
TEST_F(Prime250FileTest, ASaveWritesTheConfiguredValues) {
  Prime250Harness prime;
  Load(prime, "ScreenWidth=100\r\nScreenHeight=30\r\nAutowrap=1\r\n");
  prime.Feed("\x1b[9h\x1b[20h\x1b[1Q\x1b" "c");
  EXPECT_EQ(prime.Columns(), 80);
  EXPECT_FALSE(prime.Terminal().Autowrap);
  const std::string saved = SaveAndRead(prime);
  for (const char* line : {"ScreenWidth=100", "ScreenHeight=30", "Autowrap=1", "LFXlate=0", "EditExtent=1"})
    EXPECT_TRUE(Holds(saved, line)) << line << "\n" << saved;
  EXPECT_EQ(prime.Columns(), 80);
}

// The language's sets from the session's character-map file, and the
// sets loaded again (the configuration dialogs' edit) shown at once, SGR's
// reload of the current set included.
TEST_F(Prime250FileTest, CharacterMapsFromTheFileAndReloaded) {
  const std::string maps =
      Home().WriteFile("maps.cmp", "[Version]\nMajor=2\n[PRIME250 Deutsch Standard character set]\n41=2588\n");
  Prime250Harness prime;
  const std::u16string mapFile = Utf8ToUtf16(maps);
  std::copy(mapFile.begin(), mapFile.end() + 1, prime.Kernel().defs.texts[kModuleDefsCharMapFile]);
  Load(prime, "LanguageName=Deutsch\r\n");
  prime.Feed("A\x1b[mA");
  EXPECT_EQ(prime.Char(0, 0), u'\x2588');
  EXPECT_EQ(prime.Char(0, 1), u'\x2588');
  Home().WriteFile("maps.cmp", "[Version]\nMajor=2\n[PRIME250 Deutsch Standard character set]\n41=2593\n");
  IniCacheReload(mapFile.c_str());
  EXPECT_EQ(prime.Message(kEmMsgReloadCharMaps, 0, nullptr), TE_OK);
  // The reload clears the screen and homes the cursor.
  prime.Feed("A\x1b[7mA");
  EXPECT_EQ(prime.Char(0, 0), u'\x2593');
  EXPECT_EQ(prime.Char(0, 1), u'\x2593');
}

TEST(Prime250Settings, CharacterSets) {
  const auto sets = CharSets();
  ASSERT_EQ(sets.size(), 4u);
  EXPECT_EQ(std::u16string_view(sets[kStandardSet].name), u"Standard character set");
  EXPECT_EQ(std::u16string_view(sets[kBlockDrawingSet].name), u"Block drawing font");
  Prime250Harness prime;
  prime.Feed("\x1b[>3m!(\x1b[>4mvw");
  EXPECT_EQ(prime.Char(0, 0), u'\xe206');
  EXPECT_EQ(prime.Char(0, 1), u'(');
  EXPECT_EQ(prime.Char(0, 2), u'\xe250');
  EXPECT_EQ(prime.Char(0, 3), u'\x2588');
  EXPECT_EQ(AttributeFromCode(0x3F),
            kCellDim | kCellStrikeOut | kCellHidden | kCellBlink | kCellReverse | kCellUnderline);
  EXPECT_EQ(AttributeFromCode(16), kCellReverse);
}

}  // namespace
}  // namespace ql::prime250::test
