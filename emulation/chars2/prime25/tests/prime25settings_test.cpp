// The settings: sizes from the dialog or a file, a save that writes the
// configured values whatever the host changed, the character sets and the
// terminal's identity.
#include <gtest/gtest.h>

#include <string>

#include "api/emulationmessages.h"
#include "api/records.h"
#include "prime25harness.h"
#include "testing/temphome.h"

namespace ql::prime25::test {
namespace {

// Custom height counts text rows only. The display holds two more below them, so height 30 gives
// 32 display rows, and the 24-row mode 132 gives 26. The label text therefore lands on row 30 and
// the message on row 31, from column 33.
TEST(Prime25Settings, CustomSize) {
  Prime25Harness prime;
  prime.Set(u"CustomHeight", 30).Set(u"CustomWidth", 100).Set(u"ScreenMode", 0);
  EXPECT_TRUE(prime.Terminal().CustomMode);
  EXPECT_EQ(prime.Rows(), 32);
  EXPECT_EQ(prime.Columns(), 100);
  // The literal is split before F because F is a hex digit, and \x1bF would be read as one escape.
  prime.Feed("\x1bz(LABELS\r\x1b" "FMSG\r");
  prime.Tick();
  EXPECT_EQ(prime.ShownLine(30), "LABELS");
  EXPECT_EQ(prime.ShownLine(31).substr(33), "MSG");
  prime.Set(u"ScreenMode", 132);
  EXPECT_FALSE(prime.Terminal().CustomMode);
  EXPECT_EQ(prime.Rows(), 26);
  EXPECT_EQ(prime.Columns(), 132);
}

TEST(Prime25Settings, TheGraphicsSet) {
  Prime25Harness prime;
  // Three bytes follow ESC 1, but the cursor ends at column 2, so they advance it by only two
  // cells.
  prime.Feed("\x1b" "1\x68\x5f\x60");
  EXPECT_EQ(prime.Char(0, 0), u'\u253C');
  EXPECT_EQ(prime.Char(0, 1), u'\u2500');
  EXPECT_EQ(prime.Cursor(), std::make_pair(0, 2));
}

TEST(Prime25Settings, TerminalIdentity) {
  Prime25Harness prime;
  // The padding after the record makes the announced size of 600 real memory. The reply lowers
  // that size to 528, the part it fills.
  struct {
    TerminalInfoRecord record;
    uint8_t more[600 - sizeof(TerminalInfoRecord)];
  } big{};
  big.record.size = 600;
  EXPECT_EQ(prime.Message(kEmMsgTerminalType, 0, &big), 0);
  EXPECT_EQ(big.record.size, 528);
  EXPECT_EQ(std::u16string(big.record.names), u"prime25");
  // Text rows alone are reported, without the two rows below them.
  EXPECT_EQ(big.record.rows, 24);
  EXPECT_EQ(big.record.columns, 80);
  EXPECT_EQ(big.record.kind, 1);

  // A record announced as 100 bytes is too short for the reply. The call still returns 0 but
  // leaves size and name as they were, and zeroing the record first makes the name check
  // meaningful.
  TerminalInfoRecord small{};
  small.size = 100;
  EXPECT_EQ(prime.Message(kEmMsgTerminalType, 0, &small), 0);
  EXPECT_EQ(small.size, 100);
  EXPECT_EQ(small.names[0], u'\0');
}

class Prime25FileTest : public ql::testing::TempHomeTest {
 protected:
  std::string SaveAndRead(Prime25Harness& prime) {
    const std::u16string file = Home().WidePath("session.qlc");
    prime.Session().Save(file.c_str());
    return ql::testing::TempHome::ReadFile(Home().Path("session.qlc"));
  }
  // Matching through the line end keeps CustomWidth=20 from being found in CustomWidth=200. Either
  // line ending is accepted.
  static bool Holds(const std::string& saved, const std::string& line) {
    return saved.find(line + "\r\n") != std::string::npos || saved.find(line + "\n") != std::string::npos;
  }
};

TEST_F(Prime25FileTest, TheDefaultsAreSaved) {
  Prime25Harness prime;
  const std::string saved = SaveAndRead(prime);
  for (const char* line : {"[Prime25]", "ScreenMode=80", "CustomMode=0", "CustomHeight=24", "CustomWidth=80",
                           "StatusEnabled=1", "CR\\LF=0", "AutoWrap=1", "AutoScroll=3"})
    EXPECT_TRUE(Holds(saved, line)) << line << "\n" << saved;
}

// What the host changed stays live and is not saved.
TEST_F(Prime25FileTest, ASaveAfterTheHostsChangesWritesTheConfiguredValues) {
  Prime25Harness prime;
  prime.Feed("\x1b`;\x1bN\x1b" "d.");
  EXPECT_EQ(prime.Terminal().ScreenMode, 132);
  EXPECT_EQ(prime.Terminal().AutoScroll, TEmuPrime25Properties::kLoop);
  EXPECT_FALSE(prime.Terminal().AutoWrap);
  const std::string saved = SaveAndRead(prime);
  EXPECT_TRUE(Holds(saved, "ScreenMode=80")) << saved;
  EXPECT_TRUE(Holds(saved, "AutoScroll=3")) << saved;
  EXPECT_TRUE(Holds(saved, "AutoWrap=1")) << saved;
  // The save must not push the configured values back into the live terminal, so the screen stays
  // at 132 columns.
  EXPECT_EQ(prime.Columns(), 132);
}

TEST_F(Prime25FileTest, SavingAfter132WritesCustomModeOff) {
  Prime25Harness prime;
  // ScreenMode 0 turns CustomMode on first, so the saved 0 shows that choosing 132 cleared it.
  prime.Set(u"ScreenMode", 0).Set(u"ScreenMode", 132);
  const std::string saved = SaveAndRead(prime);
  EXPECT_TRUE(Holds(saved, "ScreenMode=132")) << saved;
  EXPECT_TRUE(Holds(saved, "CustomMode=0")) << saved;
}

// A file's sizes are held to what the screen takes.
TEST_F(Prime25FileTest, LoadedSizes) {
  struct Case {
    std::string section;
    int32_t rows;
    int32_t columns;
    bool customMode;
  };
  // Width 300 is cut to 200, and a 2 by 10 size is raised to 6 by 20. The unknown mode 100 falls
  // back to 24 by 80, and mode 132 overrides a stored CustomMode=1.
  const Case cases[] = {
      {"ScreenMode=0\r\nCustomHeight=30\r\nCustomWidth=300\r\n", 30, 200, true},
      {"ScreenMode=0\r\nCustomHeight=2\r\nCustomWidth=10\r\n", 6, 20, true},
      {"ScreenMode=100\r\n", 24, 80, false},
      {"ScreenMode=132\r\nCustomMode=1\r\n", 24, 132, false},
  };
  int32_t file = 0;
  for (const Case& c : cases) {
    const std::string name = "load" + std::to_string(++file) + ".qlc";
    Home().WriteFile(name, "[Prime25]\r\n" + c.section);
    // A new terminal for each case keeps one file's sizes from carrying into the next.
    Prime25Harness prime;
    prime.Session().Load(Home().WidePath(name).c_str(), 0, 0);
    EXPECT_EQ(prime.Terminal().Rows(), c.rows) << c.section;
    EXPECT_EQ(prime.Terminal().Columns(), c.columns) << c.section;
    EXPECT_EQ(prime.Columns(), c.columns) << c.section;
    EXPECT_EQ(prime.Terminal().CustomMode, c.customMode) << c.section;
    // Correcting a loaded value does not mark the session as changed.
    EXPECT_FALSE(prime.Session().HasChanged());
  }
  // The value held is the one saved.
  Prime25Harness prime;
  // The loop's first case wrote load1.qlc with width 300.
  prime.Session().Load(Home().WidePath("load1.qlc").c_str(), 0, 0);
  EXPECT_TRUE(Holds(SaveAndRead(prime), "CustomWidth=200"));
}

}  // namespace
}  // namespace ql::prime25::test
