// The one answer of the emulation modules to the terminal-type message
// (kEmMsgTerminalType): which fields a record's size, names, rows and columns
// let the module fill; and the size a module tells the kernel when it
// changes, which the kernel hands the comms module.
#include "emulbase/terminalinfo.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "api/displaymessages.h"
#include "api/emulationmessages.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "testing/emulationharness.h"
#include "textloademulation.h"

namespace ql::emulbase::test {
namespace {

// One record before and after FillTerminalInfo: the fields up to kind are what the caller hands
// in, fill is the rule for rows and columns, and the fields ending in 2 are the expected result.
struct FillCase {
  const char* name;
  uint16_t size;
  std::u16string givenNames;  // with their NULs
  int32_t rows;
  int32_t columns;
  int32_t kind;
  TerminalSizeFill fill;
  // What the record holds afterwards.
  uint16_t size2;
  std::u16string names2;
  int32_t rows2;
  int32_t columns2;
  int32_t kind2;
};

// With kRowsZero the rows decide for the columns too: 30 and 0 stay as they are, while 0 and 100
// become 25 and 132. With kEachZero each field stands alone: 30 and 0 become 30 and 132.
constexpr auto kRowsZero = TerminalSizeFill::kWhenRowsZero;
constexpr auto kEachZero = TerminalSizeFill::kEachWhenZero;
// The length is spelled out because a string built from the bare literal would end at its first
// NUL: 4 + 1 and 4 + 1 units for the two names, and one more NUL closing the list, make 11.
const std::u16string kAnnounced(u"ansi\0ANSI\0\0", 11);
const std::u16string kGiven(u"xterm\0\0", 7);

// The limit is 528 bytes: at 527 not even the size changes, and 600 comes back as 528.
const FillCase kCases[] = {
    {"ShortRecordLeftAlone", 527, u"", 0, 0, 0, kRowsZero, 527, u"", 0, 0, 0},
    {"ExactRecordFilled", 528, u"", 0, 0, 0, kRowsZero, 528, kAnnounced, 25, 132, 1},
    {"LongRecordCappedAt528", 600, u"", 0, 0, 0, kRowsZero, 528, kAnnounced, 25, 132, 1},
    {"GivenNamesKept", 528, kGiven, 0, 0, 0, kRowsZero, 528, kGiven, 25, 132, 1},
    {"GivenRowsKeepTheColumnsToo", 528, u"", 30, 0, 0, kRowsZero, 528, kAnnounced, 30, 0, 1},
    {"ZeroRowsReplaceGivenColumns", 528, u"", 0, 100, 0, kRowsZero, 528, kAnnounced, 25, 132, 1},
    {"EachZeroFieldFilledAlone", 528, u"", 30, 0, 0, kEachZero, 528, kAnnounced, 30, 132, 1},
    {"EachGivenFieldKept", 528, u"", 0, 100, 0, kEachZero, 528, kAnnounced, 25, 100, 1},
    {"GivenKindKept", 528, u"", 0, 0, 3, kRowsZero, 528, kAnnounced, 25, 132, 3},
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class FillTerminalInfoTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillTerminalInfoTest, FillsOnlyWhatTheRecordLeavesOpen) {
  const FillCase& c = GetParam();
  TerminalInfoRecord record{};
  record.size = c.size;
  c.givenNames.copy(record.names, c.givenNames.size());
  record.rows = c.rows;
  record.columns = c.columns;
  record.kind = c.kind;
  // TE_OK is expected for the 527-byte record as well: too short a record is left alone, not
  // refused.
  EXPECT_EQ(FillTerminalInfo(&record, {u"ansi", u"ANSI"}, 25, 132, c.fill), TE_OK);
  EXPECT_EQ(record.size, c.size2);
  // Built with a length, so that the NULs between and after the names are compared too.
  EXPECT_EQ(std::u16string(record.names, c.names2.size()), c.names2);
  EXPECT_EQ(record.rows, c.rows2);
  EXPECT_EQ(record.columns, c.columns2);
  EXPECT_EQ(record.kind, c.kind2);
}

INSTANTIATE_TEST_SUITE_P(Cases, FillTerminalInfoTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FillTerminalInfo, NamesThatDoNotFitAreCutBeforeTheLastUnit) {
  TerminalInfoRecord record{};
  std::fill(std::begin(record.names), std::end(record.names), u'\0');
  const std::u16string longName(300, u'x');
  // Of the 300 units 256 are kept, so index 256 still holds the closing NUL and the second name
  // finds no room.
  EXPECT_EQ(FillTerminalInfo(&record, {longName, u"second"}, 24, 80), TE_OK);
  EXPECT_EQ(std::u16string(record.names), std::u16string(256, u'x'));
  EXPECT_EQ(record.names[256], 0);
}

// A module of another terminal class gives its own kind to a record that
// names none, and leaves a given one.
TEST(FillTerminalInfo, TheModulesKindFillsOnlyAZeroKind) {
  TerminalInfoRecord record{};
  // The last argument is the module's own kind; the parameterized test omits it and gets 1.
  EXPECT_EQ(FillTerminalInfo(&record, {u"t27"}, 24, 80, TerminalSizeFill::kWhenRowsZero, 4), TE_OK);
  EXPECT_EQ(record.kind, 4);
  TerminalInfoRecord given{};
  given.kind = 2;
  EXPECT_EQ(FillTerminalInfo(&given, {u"t27"}, 24, 80, TerminalSizeFill::kWhenRowsZero, 4), TE_OK);
  EXPECT_EQ(given.kind, 2);
}

TEST(FillTerminalInfo, NullRecordIsRefused) {
  EXPECT_EQ(FillTerminalInfo(nullptr, {u"ansi"}, 24, 80), TE_INVALID_PARAM);
}

TEST(SendScreenSize, RowsInTheLowWordColumnsInTheHigh) {
  struct Case {
    int32_t rows;
    int32_t columns;
    WPARAM index;
    LPARAM packed;
  };
  // The columns are shifted up 16 bits over the rows: 80 is 0x50 and 24 is 0x18, giving 0x500018.
  // The index 2 shows that it travels apart from the size.
  const Case cases[] = {{24, 80, 0, 0x500018}, {25, 132, 0, 0x840019}, {1, 80, 2, 0x500001}, {52, 200, 0, 0xC80034}};
  ql::testing::EmulationHarness harness(TextLoadDescriptor());
  for (const Case& c : cases) {
    // Messages from the case before would break the count of one and the reads at position 0.
    harness.Kernel().ClearMessages();
    harness.Session().SendScreenSize(c.rows, c.columns, c.index);
    ASSERT_EQ(harness.KernelMessages().size(), 1u);
    EXPECT_EQ(harness.KernelMessages()[0], std::make_pair(kDispMsgTerminalSize, c.index));
    EXPECT_EQ(harness.Kernel().messageRecords[0], c.packed) << c.rows << " " << c.columns;
  }
}

}  // namespace
}  // namespace ql::emulbase::test
