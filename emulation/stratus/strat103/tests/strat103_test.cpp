// The STRAT103 where it differs from the STRAT102 and a setting or a count
// the scripts do not read is wanted: the identity and terminal types, the
// hidden upper information line, the reset's values, the dispatch table's
// renumbering, the screen's rows, the 40-key loader, and the user line's
// write index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/emulationmessages.h"
#include "api/records.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "strat103/strat103profile.h"
#include "stratus/stratussequences.h"
#include "stratusharness.h"
#include "testing/tput.h"

namespace ql::stratus::test {
namespace {

constexpr int32_t kUserLine = 24;

class Strat103 : public StratusHarness {
 public:
  Strat103() : StratusHarness(strat103::Descriptor()) {}
};

TEST(Strat103Identity, TheIdentityByCompatibilityIndex) {
  const struct {
    int32_t compat;
    std::string identity;
    std::u16string type;
  } kCases[] = {
      {0, "STRAT103 1.06    3\r", u"strat103"},
      {1, "950 R.0,1\r", u"tvi950"},
      {2, "STRAT103 1.06    3\r", u""},
  };
  for (const auto& c : kCases) {
    Strat103 f;
    ASSERT_EQ(f.SetNumber(u"CompatMode", c.compat), TE_OK);
    f.Feed("\x1bM");
    EXPECT_EQ(f.Sent(), c.identity) << c.compat;
    EXPECT_EQ(f.Sent().size(), c.identity.size());
    TerminalInfoRecord record{};
    EXPECT_EQ(f.Message(kEmMsgTerminalType, 0, &record), TE_OK);
    EXPECT_EQ(std::u16string(record.names), c.type) << c.compat;
  }
  Strat103 f;
  ASSERT_EQ(f.SetFlag(u"TerminalIDOverride", true), TE_OK);
  ASSERT_EQ(f.SetText(u"TerminalIDResponse", u"mine"), TE_OK);
  f.Feed("\x1bM");
  EXPECT_EQ(f.Sent(), "mine") << "the override still comes first";
}

TEST(Strat103Identity, TheModulesNames) {
  const EmModuleDescriptor& descriptor = strat103::Descriptor();
  EXPECT_EQ(std::u16string(descriptor.ShortName), u"strat103");
  EXPECT_EQ(std::u16string(descriptor.ModuleName), u"STRAT103");
  EXPECT_EQ(std::u16string(descriptor.Description.name), u"Stratus STRAT103");
  EXPECT_EQ(std::u16string(strat103::kProfile.helpFile), u"strat103");
  EXPECT_EQ(std::u16string(strat103::kProfile.errorCaption), u"Stratus STRAT103 Emulation Error");
  EXPECT_EQ(std::u16string(strat103::kProfile.startFailureCaption), u"Initializing Stratus STRAT103 Emulation");
}

// UpperInfoLine is out of the dialogs but stored; whatever it says, the
// screen starts at the display's first row.
TEST(Strat103Screen, NoUpperInformationLine) {
  Strat103 f;
  const TPropertyDef* definition = nullptr;
  for (const TPropertyDef& d : f.Terminal().Definitions())
    if (d.name && std::u16string(d.name) == u"UpperInfoLine") definition = &d;
  ASSERT_NE(definition, nullptr);
  EXPECT_EQ(definition->metadataFlags & kPropMetaHidden, kPropMetaHidden);
  EXPECT_EQ(definition->storeFlags, 0u) << "loaded and saved";
  ASSERT_EQ(f.SetFlag(u"UpperInfoLine", true), TE_OK);
  EXPECT_EQ(f.Terminal().InfoLineOffset(), 0);
  EXPECT_FALSE(f.Terminal().UpperInfoLine);
  EXPECT_EQ(f.Rows(), 24 + 2);
  f.Feed("X");
  EXPECT_EQ(f.Line(0), "X");
}

TEST(Strat103Screen, AFullResetPutsEnhModeOn) {
  Strat103 f;
  ASSERT_EQ(f.SetFlag(u"EnhMode", false), TE_OK);
  f.Terminal().FullReset();
  EXPECT_TRUE(f.Terminal().EnhMode);
  EXPECT_FALSE(f.Terminal().UpperInfoLine);
  EXPECT_EQ(f.Rows(), 26) << "the user and status lines the last two display rows";
  EXPECT_FALSE(f.Terminal().UserLineShown());
}

TEST(Strat103Screen, TheScreensRowsByEscE) {
  const struct {
    char code;
    int32_t rows;
  } kCases[] = {{'(', 24}, {')', 25}, {'*', 42}, {'+', 43}};
  for (const auto& c : kCases) {
    Strat103 f;
    ASSERT_EQ(f.SetFlag(u"EnhMode", true), TE_OK);
    f.Feed(std::string("\x1b[1;2}\x1b" "e") + c.code);
    EXPECT_EQ(f.Terminal().ScreenRows(), c.rows) << c.code;
    EXPECT_EQ(f.Rows(), c.rows + 2) << c.code;
    EXPECT_EQ(f.Terminal().MultiPage(), c.rows < 42) << c.code;
    EXPECT_EQ(f.Terminal().CurrentPage(), 0) << c.code;
    EXPECT_TRUE(f.Terminal().PageCleared(0));
  }
  Strat103 f;
  ASSERT_EQ(f.SetFlag(u"EnhMode", false), TE_OK);
  f.Feed("\x1b" "e+X");
  EXPECT_EQ(f.Terminal().ScreenRows(), 24) << "without EnhMode nothing changes";
  EXPECT_EQ(f.Line(0), "X");
}

// ESC e ( ) * + reach index 45; the STRAT102's 45 to 133 follow one up.
TEST(Strat103Sequences, TheDispatchTableMadeRoomAt45) {
  const struct {
    int32_t mode;
    std::string bytes;
    uint16_t index;
  } kCases[] = {
      {0, "\x1b" "e(", kSelectScreenRows},
      {0, "\x1b" "e+", kSelectScreenRows},
      {0, "\x1b" "eQ", kSetInsertCharacter},
      {0, "\x1b" "e&", kInsertCharacterNoEffect},
      {0, "\x1bQ", ScreenRowsIndex(kInsertCharacter)},
      {0, "\x1b[=5h", ScreenRowsIndex(kSetModeSwitch)},
      {7, "\r", ScreenRowsIndex(kEndLabelLoad)},
  };
  EXPECT_EQ(strat103::Descriptor().EmDispatchTable.size(), 135u);
  EXPECT_EQ(ScreenRowsIndex(kEndLabelLoad), 134);
  for (const auto& c : kCases) {
    Strat103 f;
    f.Terminal().SelectParserMode(c.mode);
    f.RecordDispatch();
    f.Feed(c.bytes);
    EXPECT_EQ(f.Dispatched(), std::vector<uint16_t>{c.index}) << c.bytes.substr(1);
  }
}

// Forty keys: sequential loading reaches Shifted F20; the designators name
// 32 of them.
TEST(Strat103Keys, TheLoaderHasFortyKeys) {
  Strat103 f;
  std::string load = "\x1b|0";
  for (int part = 0; part < 39; ++part) load += std::string(part == 0 ? "" : "\x1c") + "2" + static_cast<char>('A' + part);
  f.Feed(load + "\x19");
  EXPECT_EQ(f.KeyString(46, false), u"A") << "F2";
  EXPECT_EQ(f.KeyString(127, false), u"S") << "F20";
  EXPECT_EQ(f.KeyString(137, false), u"g") << "Shifted F20";
  EXPECT_EQ(f.Terminal().Loader().KeyMode(137), 2);
  f.Feed("\x1b|=1f13\x19\x1b|M3sf13\x19");
  EXPECT_EQ(f.KeyString(120, false), u"f13");
  EXPECT_EQ(f.KeyString(130, false), u"sf13");
  EXPECT_EQ(f.Terminal().Loader().KeyMode(130), 3);
}

// The write index stays within the columns: an HT past them ends the load,
// and nothing is stored past the line.
TEST(Strat103UserLine, TheWriteIndexStaysOnTheLine) {
  Strat103 f;
  f.Feed("\x1b" "f\tz");
  EXPECT_EQ(f.Terminal().UserLineWriteIndex(), 80) << "HT z is column 90";
  EXPECT_EQ(f.Session().CurrentSequenceTable(), kParserNormal);
  EXPECT_EQ(f.Line(0), "");
  f.Feed("\x1b" "f\t\xff" "AB");
  EXPECT_EQ(f.Terminal().UserLineWriteIndex(), 80);
  EXPECT_EQ(f.Line(0), "AB");
  f.Feed("\x1b" "fx\t$yz\r");
  EXPECT_EQ(f.Terminal().UserLineWriteIndex(), 6);
  EXPECT_EQ(f.Line(24), " x  yz");
}

// In protect mode ESC [ r ; c H onto a protected cell moves on to the next
// unprotected one; a protected row alone does not move it.
TEST(Strat103Cursor, AddressesSkipProtectedCellsOnly) {
  Strat103 f;
  f.Feed("\x1b=\" \x1b!1\x1b[3;1H");
  EXPECT_EQ(f.Terminal().Page().cursorRow, 2);
  f.Feed("\x1b)\x1b=% abc\x1b(\x1b&\x1b[6;1H");
  EXPECT_EQ(f.Terminal().Page().cursorRow, 5);
  EXPECT_EQ(f.Terminal().Page().cursorColumn, 3);
}

// In protect and write-protect mode an erase to the page's end protects
// what it erased.
TEST(Strat103Erasing, TheErasedPageStaysProtectedInWriteProtect) {
  Strat103 f;
  f.Feed("\x1b)\x1b&\x1b= (\x1by");
  const StratusPage& page = f.Terminal().Page();
  EXPECT_TRUE(page.CellProtected(8));
  EXPECT_TRUE(page.CellProtected(24 * 80 - 1));
  EXPECT_FALSE(page.CellProtected(7));
}

// The sequences the STRAT103 shares with the TeleVideo 950, written by the
// tvi950 entry, in that identity: the screen from the display's first row,
// the entry's status line the user line.
TEST(Strat103Tput, TheSharedSequencesOfTheTvi950Entry) {
  using ql::testing::Tput;
  Strat103 f;
  ASSERT_EQ(f.SetNumber(u"CompatMode", 1), TE_OK);
  f.Feed(Tput("tvi950", "clear") + "gone" + Tput("tvi950", "clear") + Tput("tvi950", "cup", 5, 10) + "X");
  EXPECT_EQ(f.Line(0), "");
  EXPECT_EQ(f.Line(5), std::string(10, ' ') + "X");
  f.Feed(Tput("tvi950", "cup", 2, 0) + "abcdef" + Tput("tvi950", "cup", 2, 2) + Tput("tvi950", "dch1") +
         Tput("tvi950", "ich1") + Tput("tvi950", "cup", 2, 4) + Tput("tvi950", "el"));
  EXPECT_EQ(f.Line(2), "ab d");
  f.Feed(Tput("tvi950", "tsl") + "Build 7 done" + Tput("tvi950", "fsl"));
  EXPECT_EQ(f.Line(kUserLine), " Build 7 done");
  f.Feed(Tput("tvi950", "dsl"));
  EXPECT_EQ(f.Line(kUserLine), "") << "dsl loads an empty line";
  f.Feed("Y");
  EXPECT_EQ(f.Char(2, 4), u'Y') << "host text goes to the screen again";
}

}  // namespace
}  // namespace ql::stratus::test
