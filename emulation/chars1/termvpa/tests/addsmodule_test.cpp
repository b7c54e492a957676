// The module as the kernel and the comms module see it: the terminal's
// identity and size, its settings in the configuration file, and resets.
#include <gtest/gtest.h>

#include <string>

#include "addsharness.h"
#include "api/displaymessages.h"
#include "api/emulationmessages.h"
#include "framework/moduledefs.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::termvpa::test {
namespace {

TEST(AddsModule, TerminalIdentity) {
  AddsHarness adds;
  TerminalInfoRecord record{};
  EXPECT_EQ(adds.Message(kEmMsgTerminalType, 0, &record), 0);
  EXPECT_EQ(std::u16string(record.names), u"addsviewpoint");
  EXPECT_EQ(record.rows, 24);
  EXPECT_EQ(record.columns, 80);
  EXPECT_EQ(record.kind, 1);
  EXPECT_EQ(record.size, 528);

  adds.Feed("\x1b`;");
  TerminalInfoRecord wide{};
  wide.columns = 100;
  adds.Message(kEmMsgTerminalType, 0, &wide);
  EXPECT_EQ(wide.rows, 24);
  EXPECT_EQ(wide.columns, 100);

  TerminalInfoRecord shortRecord{};
  shortRecord.size = 100;
  EXPECT_EQ(adds.Message(kEmMsgTerminalType, 0, &shortRecord), 0);
  EXPECT_EQ(shortRecord.size, 100);
  EXPECT_EQ(shortRecord.names[0], u'\0');
  EXPECT_EQ(shortRecord.rows, 0);
}

// The kernel learns each size: 24 rows of 80, then of 132 columns.
TEST(AddsModule, TheKernelLearnsTheSize) {
  AddsHarness adds;
  const auto& messages = adds.KernelMessages();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(adds.Rows(), 26);
  EXPECT_EQ(adds.Columns(), 80);
  bool narrow = false;
  for (const auto& [id, argument] : messages) narrow |= id == kDispMsgTerminalSize;
  EXPECT_TRUE(narrow);
  adds.Kernel().ClearMessages();
  adds.Feed("\x1b`;");
  size_t size = 0;
  while (size < adds.Kernel().messages.size() && adds.Kernel().messages[size].first != kDispMsgTerminalSize) ++size;
  ASSERT_LT(size, adds.Kernel().messages.size());
  EXPECT_EQ(adds.Kernel().messageRecords[size], static_cast<LPARAM>((132 << 16) | 24));
}

TEST(AddsModule, AResetClearsTheScreenAndTheModes) {
  AddsHarness adds;
  adds.Feed("text\x1b&\x1bq\x04\x1bN\x1bU");
  adds.Session().Reset(0, 0, 0);
  const ADDSEx& terminal = adds.Terminal();
  EXPECT_EQ(adds.Line(0), "");
  EXPECT_FALSE(terminal.ProtectMode());
  EXPECT_FALSE(terminal.InsertMode());
  EXPECT_FALSE(terminal.KeyboardLocked());
  EXPECT_FALSE(terminal.MonitorMode());
  EXPECT_EQ(terminal.AutoScroll, TADDSProperties::kScroll);
  EXPECT_EQ(terminal.SavedScrollMode(), TADDSProperties::kScroll);
  adds.Feed("\x1b" "A");
  EXPECT_EQ(adds.Line(0), "");
}

class AddsFileTest : public ql::testing::TempHomeTest {};

// A load starts from a reset with the property defaults: what the host
// changed is gone, what the file does not hold takes its default.
TEST_F(AddsFileTest, TheResetValuesBeforeALoad) {
  Home().WriteFile("session.qlc", "[ADDS2020]\r\nEnableStatusLine=0\r\n");
  AddsHarness adds;
  ADDSEx& terminal = adds.Terminal();
  terminal.EOLWrap = TADDSProperties::kStop;
  terminal.Personality = TADDSProperties::kWyse;
  terminal.LanguageName = u"Deutsch";
  adds.Feed("screen\x1bN");
  adds.Session().Load(Home().WidePath("session.qlc").c_str(), 0, 0);
  EXPECT_EQ(terminal.EOLWrap, TADDSProperties::kWrap);
  EXPECT_EQ(terminal.AutoScroll, TADDSProperties::kScroll);
  EXPECT_FALSE(terminal.EnableStatusLine);
  EXPECT_EQ(terminal.Personality, TADDSProperties::kNative);
  EXPECT_EQ(terminal.LanguageName, u"");
  EXPECT_EQ(adds.Line(0), "");
  EXPECT_FALSE(adds.Session().HasChanged());
}

TEST_F(AddsFileTest, PropertiesRoundTrip) {
  const std::u16string file = Home().WidePath("session.qlc");
  {
    AddsHarness adds;
    ADDSEx& terminal = adds.Terminal();
    terminal.EOLWrap = TADDSProperties::kStop;
    terminal.AutoScroll = TADDSProperties::kLoop;
    terminal.EnableStatusLine = false;
    terminal.Personality = TADDSProperties::kWyse;
    terminal.LanguageName = u"Deutsch";
    terminal.GroupAfterSet();
    adds.Session().Save(file.c_str());
  }
  const std::string saved = ql::testing::TempHome::ReadFile(Home().Path("session.qlc"));
  EXPECT_NE(saved.find("[ADDS2020]"), std::string::npos) << saved;
  EXPECT_NE(saved.find("EOLWrap=0"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Emulation Personality=0"), std::string::npos) << saved;

  AddsHarness adds;
  adds.Session().Load(file.c_str(), 0, 0);
  const ADDSEx& terminal = adds.Terminal();
  EXPECT_EQ(terminal.EOLWrap, TADDSProperties::kStop);
  EXPECT_EQ(terminal.AutoScroll, TADDSProperties::kLoop);
  EXPECT_FALSE(terminal.EnableStatusLine);
  EXPECT_EQ(terminal.Personality, TADDSProperties::kWyse);
  EXPECT_EQ(terminal.LanguageName, u"Deutsch");
}

// A save writes the settings of the last load, not what a reset and the
// host's controls made of them.
TEST_F(AddsFileTest, ASaveAfterAResetWritesTheLoadedSettings) {
  Home().WriteFile("session.qlc", "[ADDS2020]\r\nEOLWrap=0\r\nAutoScroll=1\r\nEnableStatusLine=0\r\nLanguageName=Deutsch\r\n");
  AddsHarness adds;
  const std::u16string file = Home().WidePath("session.qlc");
  adds.Session().Load(file.c_str(), 0, 0);
  adds.Feed("\x1bO\x1b`a");
  adds.Session().Reset(0, 0, 0);
  EXPECT_EQ(adds.Terminal().EOLWrap, TADDSProperties::kWrap);
  EXPECT_TRUE(adds.Terminal().EnableStatusLine);
  adds.Session().Save(file.c_str());
  const std::string saved = ql::testing::TempHome::ReadFile(Home().Path("session.qlc"));
  EXPECT_NE(saved.find("EOLWrap=0"), std::string::npos) << saved;
  EXPECT_NE(saved.find("AutoScroll=1"), std::string::npos) << saved;
  EXPECT_NE(saved.find("EnableStatusLine=0"), std::string::npos) << saved;
  EXPECT_NE(saved.find("LanguageName=Deutsch"), std::string::npos) << saved;
  // The live state stays as the reset left it.
  EXPECT_EQ(adds.Terminal().AutoScroll, TADDSProperties::kScroll);
}

// The character sets stored for the module "TERMVPA" and the configured
// language replace the built-in ones.
TEST_F(AddsFileTest, CharacterSetsFromTheCharacterMapFile) {
  const std::string maps = Home().WriteFile("maps.cmp",
                                            "[Version]\nMajor=2\n"
                                            "[TERMVPA Deutsch Native text set]\n41=263A\n"
                                            "[TERMVPA Deutsch Native graphics set]\n21=2588\n");
  Home().WriteFile("session.qlc", "[ADDS2020]\r\nLanguageName=Deutsch\r\n");
  AddsHarness adds;
  const std::u16string mapFile = Utf8ToUtf16(maps);
  std::copy(mapFile.begin(), mapFile.end() + 1, adds.Kernel().defs.texts[kModuleDefsCharMapFile]);
  adds.Session().Load(Home().WidePath("session.qlc").c_str(), 0, 0);
  EXPECT_EQ(adds.Session().CharMapSet(), u"Deutsch");
  adds.Feed("AB\x1bH!\x1bH\x02\"");
  EXPECT_EQ(adds.Char(0, 0), 0x263A);
  EXPECT_EQ(adds.Char(0, 1), u'B');
  EXPECT_EQ(adds.Char(0, 2), 0x2588);
  EXPECT_EQ(adds.Char(0, 3), 0x255A);
}

}  // namespace
}  // namespace ql::termvpa::test
