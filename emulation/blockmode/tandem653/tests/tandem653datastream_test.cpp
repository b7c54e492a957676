// The host's data stream where the scripts cannot reach: every pattern of
// the three tables to its control function, the settings the line's
// answers follow, the page count, and the fields the extended definition
// makes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "blockstore/memory.h"
#include "emulbase/emulsession.h"
#include "tandem653/tandem653sequences.h"
#include "tandem653harness.h"

namespace ql::tandem::test {
namespace {

// The control functions a session dispatched, in order.
std::vector<uint16_t>* g_dispatched = nullptr;

// handler is the control function that bytes must reach first while table is current.
struct PatternCase {
  int32_t table;
  std::string bytes;
  uint16_t handler;
};

// One sequence of each pattern of each table, fed as local input so that
// the line's control characters (the ETX of RS ETX) reach the tables too.
const PatternCase kPatternCases[] = {
    {0, "\x07", kBell},
    {0, "\x08", kBackspace},
    {0, "\x09", kHorizontalTab},
    {0, "\x0a", kLineFeed},
    {0, "\x0d", kCarriageReturn},
    {0, "\x0f", kShiftIn},
    {0, "\x18", kCancel},
    {0, "\x1e\x03", kRecordSeparator},
    {0, "\x11!\"", kBufferAddress},
    {0, "\x13!\"", kCursorAddress},
    {0, "\x1d @", kDefineField},
    {0, "\x01" "A\n", kHostMessage},
    {0, "\x01" "A\r", kHostMessage},
    {0, "\x01" "Atext\n", kHostMessage},
    {0, "\x01" "Atext\r", kHostMessage},
    {0, "\x01" "A\x03Z", kHostMessage},
    {0, "\x1b" "A", kCursorUp},
    {0, "\x1b" "C", kCursorRight},
    {0, "\x1b" "H", kCursorHome},
    {0, "\x1b" "F", kCursorHomeDown},
    {0, "\x1bi", kBackTab},
    {0, "\x1b" "1", kSetTab},
    {0, "\x1b" "2", kClearTab},
    {0, "\x1b" "3", kClearAllTabs},
    {0, "\x1bS", kRollUp},
    {0, "\x1bT", kRollDown},
    {0, "\x1bV", kPageBack},
    {0, "\x1bU", kPageForward},
    {0, "\x1b;!", kSelectDisplayPage},
    {0, "\x1b" "6$", kVideoAttribute},
    {0, "\x1b" "7$", kDefaultVideoAttribute},
    {0, "\x1bt", kFortyColumns},
    {0, "\x1b-X", kEightyColumns},
    {0, "\x1b-Y", kTwentyFiveRows},
    {0, "\x1b-Z", kTwentyEightRows},
    {0, "\x1b?", kReadConfiguration},
    {0, "\x1bvA1\r", kWriteConfiguration},
    {0, "\x1byT0", kReadStatus},
    {0, "\x1bxT0A1\r", kWriteStatus},
    {0, "\x1b^", kReadIdentity},
    {0, "\x1b_", kReadFirmware},
    {0, "\x1b" "0", kPrintWindow},
    {0, "\x1b" "f", kIgnoredEscF},
    {0, "\x1b@", kIgnoredEscAt},
    {0, "\x1b" "e", kIgnoredEscE},
    {0, "\x1b" "b", kUnlockKeyboard},
    {0, "\x1b" "c", kLockKeyboard},
    {0, "\x1b" "d@", kSimulateFunctionKey},
    {0, "\x1bomessage\r", kStatusMessage},
    {0, "\x1bu ", kDefineReturnKey},
    {0, "\x1b:!", kSelectWritePage},
    {0, "\x1bp5", kSetPageCount},
    {0, "\x1bW", kEnterProtectSubmode},
    {0, "\x1bX", kLeaveProtectSubmode},
    {0, "\x1b[ @@", kDefineFieldWithProperties},
    {0, "\x1b`", kStartExtendedField},
    {0, "\x1b>", kResetModified},
    {0, "\x1br", kLoadCharacterClasses},
    {0, "\x1b<", kReadWritePage},
    {0, "\x1b=  !!", kReadRegion},
    {0, "\x1b-1;1 2;2J", kReadRegionNumbers},
    {0, "\x1b-J", kReadPage},
    {0, "\x1b]  !!", kReadRegionFields},
    {0, "\x1b-1;1 2;2K", kReadRegionFieldsNumbers},
    {0, "\x1bJ", kEraseToEnd},
    {0, "\x1bK", kEraseToLineEnd},
    {0, "\x1b" "a", kReadCursorAddress},
    {0, "\x1b-3;4C", kBufferAddressNumbers},
    {0, "\x1b-3;4D", kCursorAddressNumbers},
    {0, "\x1b-1x", kSetExtendedColours},
    {0, "\x1b-v", kReadColourMap},
    {0, "\x1b-0;1;2q", kLoadColourMap},
    {0, "\x1b-u", kReadVersion},
    {0, "\x1b-0;1;2t", kDropStatusData},
    {0, "\x1bI", kClearPage},
    {1, "\x1bI  !!", kEraseRegion},
    {1, "\x1b-1;1 2;2I", kEraseRegionNumbers},
    {1, "\x1bL", kInsertLine},
    {1, "\x1bM", kDeleteLine},
    {1, "\x1bO", kInsertSpace},
    {1, "\x1bP", kDeleteCharacter},
    {1, "\x1bN", kIgnoredEscN},
    {1, "\x1bq", kReinitialise},
    {2, "x", kExtendedFieldCharacter},
};

// Counts the patterns by table and control function, counts the cases in the same way and asks for
// equal maps. A control function with several patterns needs as many cases: kHostMessage has five
// rows for table 0. A new pattern without a case, or a case too many, fails the last check.
TEST(TandemTables, EveryPatternOfTheThreeTablesReachesItsControlFunction) {
  std::map<std::pair<int32_t, uint16_t>, size_t> patterns;
  for (int32_t table = 0; table <= kFieldDefinitionTable; ++table)
    for (const SequencePattern& pattern : Patterns(table)) ++patterns[{table, pattern.handler}];
  // The patterns both mode tables share are written once, for table 0, and
  // tried in table 1 too.
  std::vector<PatternCase> cases(std::begin(kPatternCases), std::end(kPatternCases));
  for (const PatternCase& c : kPatternCases)
    if (c.table == 0 && c.handler != kClearPage) cases.push_back({1, c.bytes, c.handler});
  std::map<std::pair<int32_t, uint16_t>, size_t> tried;
  for (const PatternCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "table " << c.table << ", " << ::testing::PrintToString(c.bytes));
    ++tried[{c.table, c.handler}];
    // Each case gets a new session, so that no mode or half-read sequence carries over from the
    // one before.
    Tandem653Harness t;
    // A new session starts with table 0. SOH B ETX brings table 1 and ESC ` table 2; the hook is
    // set only afterwards, so these opening sequences are not recorded.
    if (c.table == kBlockTable) t.Feed("\x01" "B\x03Z");
    if (c.table == kFieldDefinitionTable) t.Feed("\x1b`");
    std::vector<uint16_t> dispatched;
    g_dispatched = &dispatched;
    t.Session().SetBeforeDispatchHook([](EmulSession&, uint16_t handler) { g_dispatched->push_back(handler); });
    for (const char byte : c.bytes) ASSERT_EQ(t.Session().QueueInputChar(static_cast<uint8_t>(byte)), 0);
    // Feeding nothing has the session work off the queued characters while the hook is still set.
    t.Feed("");
    // The hook goes first, then the pointer it writes through, because the vector lives only for
    // this round.
    t.Session().SetBeforeDispatchHook(nullptr);
    g_dispatched = nullptr;
    ASSERT_FALSE(dispatched.empty());
    // Only the first dispatch has to match; whatever follows it is not compared.
    EXPECT_EQ(dispatched.front(), c.handler);
  }
  EXPECT_EQ(tried, patterns) << "a case for each pattern of each table";
}

// Sent() holds everything since the session opened, so the expected text begins with the opening
// ENQ CR. A line session acknowledges the ETX itself, and ModeSwitchAck adds one ACK for the
// switch. With both, the switch to block mode sends two and the way back two more, four in all.
TEST(TandemLine, SohBEtxIsAcknowledgedWithModeSwitchAck) {
  const struct {
    const char* name;
    bool telnet;
    bool modeSwitchAck;
    const char* sent;
  } cases[] = {
      {"telnet, no acknowledgement", true, false, ""},
      {"telnet, ModeSwitchAck", true, true, "\x06"},
      {"line: the ETX's ACK", false, false, "\x06"},
      {"line: the ETX's and the switch's", false, true, "\x06\x06"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Tandem653Harness t({.window = true, .telnet = c.telnet});
    t.Terminal().ModeSwitchAck = c.modeSwitchAck;
    t.Feed("\x01" "B\x03Z");
    EXPECT_TRUE(t.Terminal().InBlockMode());
    EXPECT_EQ(t.Sent(), std::string("\x05\r") + c.sent);
    EXPECT_EQ(t.Session().CurrentSequenceTable(), kBlockTable);
    EXPECT_FALSE(t.Terminal().protectSubmode);
    // Back: the same acknowledgements.
    t.Feed("\x01" "C\x03Z");
    EXPECT_FALSE(t.Terminal().InBlockMode());
    EXPECT_EQ(t.Sent(), std::string("\x05\r") + c.sent + c.sent);
  }
}

// ESC p takes one character whose value less 0x30 is the page count: 5 gives 5 and D (0x44) gives
// 20. It only stores the count in NoOfPages; ESC q lays the memory out with it, here 5 x 24 = 120
// rows.
TEST(TandemPages, EscP5ThenEscQLaysTheStoreOutWith5Pages) {
  Tandem653Harness t({.window = true});
  t.Feed("\x01" "B\x03Z\x1bp5");
  EXPECT_EQ(t.Terminal().NoOfPages, 5);
  EXPECT_EQ(t.Terminal().currentPages, 10) << "the count waits for ESC q";
  t.Feed("\x1bq");
  EXPECT_EQ(t.Terminal().currentPages, 5);
  EXPECT_EQ(t.Store().Memory()->Rows(), 5 * 24);
  EXPECT_EQ(t.Terminal().pagePositions.size(), 6u);
  // Counts just outside the range on both sides: 0 gives 0, E gives 21 and / gives -1. Such a
  // count is dropped, not clamped, so ESC q keeps the 5 pages.
  for (const char* ignored : {"\x1bp0\x1bq", "\x1bpE\x1bq", "\x1bp/\x1bq"}) {
    t.Feed(ignored);
    EXPECT_EQ(t.Terminal().currentPages, 5) << ::testing::PrintToString(ignored);
  }
  t.Feed("\x1bpD\x1bq");
  EXPECT_EQ(t.Terminal().currentPages, 20);
  EXPECT_EQ(t.Disagreement(), "");
}

// The field the host defined at (0, 5) of page 1, or null.
const block::BlockField* FieldAtColumn5(const Tandem653Harness& t) {
  // FindAt can answer a field that covers the cell but starts before it, so the start is compared
  // too.
  const block::BlockField* field = t.Store().Memory()->Fields().FindAt(1, 0, 5);
  return field && field->Start() == block::CellPosition{0, 5} ? field : nullptr;
}

TEST(TandemFields, TheExtendedDefinitionGivesItsFieldTheColoursOfItsPairs) {
  const struct {
    const char* name;
    const char* colours;
    // After ESC ` come three characters, a two-digit count of pairs and the pairs themselves. B
    // selects the foreground and E the background, and the colour is the second character less
    // 0x20: $ gives 4 and ! gives 1. ~ gives 94, which is out of range, so the foreground is the
    // current 7.
    const char* definition;
    bool extended;
    uint8_t background;
    uint8_t foreground;
  } cases[] = {
      {"foreground 4", "\x1b-1x", "\x1b` @@01B$", true, 0, 4},
      {"both, and an unknown selector", "\x1b-1x", "\x1b` @@03B$E!Q#", true, 1, 4},
      {"a colour out of range takes the current one", "\x1b-1x", "\x1b` @@01B~", true, 0, 7},
      {"no pair", "\x1b-1x", "\x1b` @@00", true, 0, 0},
      {"without extended colours the attribute's", "\x1b-0x", "\x1b` @@01B$", false, 0, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Tandem653Harness t({.window = true});
    // ESC W must come before the definition, as no field is made outside the protect submode. DC1
    // with a space and % sets the buffer address to row 0x20 - 0x20 = 0 and column 0x25 - 0x20 =
    // 5, the cell FieldAtColumn5 looks at.
    t.Feed(std::string("\x01" "B\x03Z\x1bW") + c.colours + "\x11 %" + c.definition);
    EXPECT_EQ(t.Session().CurrentSequenceTable(), kBlockTable) << "table 2 left";
    EXPECT_EQ(t.Terminal().extendedColours, c.extended);
    const block::BlockField* field = FieldAtColumn5(t);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->attribute.colour1, c.background);
    EXPECT_EQ(field->attribute.colour2, c.foreground);
    EXPECT_FALSE(field->isProtected);
    EXPECT_TRUE(field->tabStop);
    EXPECT_EQ(field->reserved3, c.extended);
    EXPECT_FALSE(field->implicit);
    // The text after the definition is written, not collected.
    t.Feed("\x11 &TEXT");
    // The text was addressed to column 6 (& is 0x26), the first cell after the field's start,
    // hence the six blanks.
    EXPECT_EQ(t.Shown(0), "      TEXT");
    EXPECT_EQ(t.Disagreement(), "");
  }
}

TEST(TandemFields, TheHostsDefinitionCharactersSetTheFieldsProperties) {
  const struct {
    const char* name;
    // The second character after the introducer is f. D is 0x44 = 0x40 + (2 << 1), type 2; O is
    // 0x4F = 0x40 + (7 << 1) + 1, type 7 and modified; P is 0x50, reserved 1. ESC [ and ESC `
    // carry a third character, whose A (0x41) sets reserved 2 where @ does not.
    const char* definition;
    int32_t type;
    bool modified;
    bool isProtected;
    bool reserved1;
    bool reserved2;
  } cases[] = {
      // f = 0x40 + type << 1 + modified, + 0x10 reserved 1, + 0x20 protected.
      {"GS, type 2", "\x1d D", 2, false, false, false, false},
      {"GS, modified type 7", "\x1d O", 7, true, false, false, false},
      {"GS, protected", "\x1d `", 0, false, true, false, false},
      {"ESC [, reserved 1 and 2", "\x1b[ PA", 0, false, false, true, true},
      {"extended, type 3", "\x1b` F@00", 3, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Tandem653Harness t({.window = true});
    t.Feed(std::string("\x01" "B\x03Z\x1bW\x11 %") + c.definition);
    const block::BlockField* field = FieldAtColumn5(t);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->type, c.type);
    EXPECT_EQ(field->modified, c.modified);
    EXPECT_EQ(field->isProtected, c.isProtected);
    EXPECT_EQ(field->reserved1, c.reserved1);
    EXPECT_EQ(field->reserved2, c.reserved2);
    EXPECT_EQ(field->page, 1);
    EXPECT_EQ(t.Disagreement(), "");
  }
  // Outside the protect submode no field is made.
  Tandem653Harness t({.window = true});
  // The same address and all three forms of definition, but without the ESC W of the cases above.
  t.Feed("\x01" "B\x03Z\x11 %\x1d D\x1b[ PA\x1b` F@00");
  EXPECT_EQ(FieldAtColumn5(t), nullptr);
}

TEST(TandemFields, ESCGreaterClearsTheModifiedFlagsOfThePage) {
  Tandem653Harness t({.window = true});
  // A is 0x41: type 0 with the modified bit set.
  t.Feed("\x01" "B\x03Z\x1bW\x11 %\x1d A");
  const block::BlockField* field = FieldAtColumn5(t);
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(field->modified);
  // ESC > clears the flag in the field itself, so the pointer taken before it is read again.
  t.Feed("\x1b>");
  EXPECT_FALSE(field->modified);
}

}  // namespace
}  // namespace ql::tandem::test
