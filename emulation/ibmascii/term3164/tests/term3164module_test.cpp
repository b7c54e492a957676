// The emulation object: the display's size by the settings and its report,
// the display properties, the terminal identification, the operator's
// cursor placement, NUL as a space, the host-busy drop of what the module
// sends, and the defaults.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>

#include "api/displaymessages.h"
#include "api/emulationmessages.h"
#include "api/screenrecords.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "term3164harness.h"

namespace ql::term3164::test {
namespace {

// Kernel message 59 records, as rows | columns << 16.
std::vector<LPARAM> SizeReports(Term3164Harness& t) {
  std::vector<LPARAM> reports;
  // The two lists run in parallel: entry i of messageRecords belongs to message i, so the index
  // must come from the unfiltered list.
  for (size_t i = 0; i < t.KernelMessages().size(); ++i)
    if (t.KernelMessages()[i].first == kDispMsgTerminalSize) reports.push_back(t.Kernel().messageRecords[i]);
  return reports;
}

// The terminal identification record of message 8202.
struct IdentityRecord {
  // The caller states how large its record is. A smaller value than 528 makes the module leave the
  // record alone, a larger one is accepted and set back to 528.
  uint16_t size = 528;
  // The list holds names parted by one NUL and ended by two. Zero filling matters: a name copied
  // in without its terminator is still ended properly.
  char16_t names[257] = {};
  int32_t rows = 0;
  int32_t columns = 0;
  int32_t count = 0;
};
// Size 2 bytes plus 257 characters of 2 bytes puts rows at 516, and three 4-byte integers bring
// the record to 528. The module fills the record by these offsets, so a changed field must not
// shift them.
static_assert(offsetof(IdentityRecord, rows) == 516 && sizeof(IdentityRecord) == 528);

std::u16string Names(const IdentityRecord& record) {
  // The length is given because the list has NULs inside; a constructor without it would stop
  // after the first name. The cut at the double NUL then keeps the single NUL between names.
  const std::u16string names(record.names, 256);
  return names.substr(0, names.find(std::u16string(2, u'\0')));
}

const HarnessCase kFrameCases[] = {
    {"132x24 sizes the display to 27 x 133 and reports 24 x 132",
     [](Term3164Harness& t) {
       ASSERT_EQ(t.SetInteger(u"SizeMode", TTerm3164Properties::kSize132x24), TE_OK);
       // Three rows are added to the 24 of the page, for the row below it, the separator and the
       // status line, and one column to the 132.
       EXPECT_EQ(t.Rows(), 27);
       EXPECT_EQ(t.Columns(), 133);
       ASSERT_FALSE(SizeReports(t).empty());
       // The report carries the page's size and not the display's: columns in the high word, rows
       // in the low word.
       EXPECT_EQ(SizeReports(t).back(), LPARAM{132 << 16 | 24});
       EXPECT_EQ(t.Terminal().PartitionAt(0).windowColumns, 132);
     }},
    {"a second apply of the same size sets no text mode",
     [](Term3164Harness& t) {
       // A repeated report would have the same content as the first, so the number of reports is
       // what tells whether the size was set again.
       const size_t reports = SizeReports(t).size();
       ASSERT_EQ(t.SetFlag(u"AutoLF", true), TE_OK);
       ASSERT_EQ(t.SetInteger(u"SizeMode", TTerm3164Properties::kSize80x24), TE_OK);
       EXPECT_EQ(SizeReports(t).size(), reports);
       EXPECT_EQ(t.Rows(), 27);
       EXPECT_EQ(t.Columns(), 81);
     }},
    {"8202 keeps a name already given and fills the size",
     [](Term3164Harness& t) {
       IdentityRecord record;
       // Ten bytes are the five characters without a terminator; the zeroed array supplies it.
       std::memcpy(record.names, u"vt100", 10);
       record.rows = 0;
       EXPECT_EQ(t.Message(kEmMsgTerminalType, 0, &record), TE_OK);
       EXPECT_EQ(Names(record), u"vt100");
       EXPECT_EQ(record.rows, 24);
       EXPECT_EQ(record.columns, 80);
       EXPECT_EQ(record.count, 1);
     }},
    {"8202 with an empty list gives both names and the page size",
     [](Term3164Harness& t) {
       ASSERT_EQ(t.SetInteger(u"SizeMode", TTerm3164Properties::kSize132x24), TE_OK);
       IdentityRecord record;
       record.size = 600;
       EXPECT_EQ(t.Message(kEmMsgTerminalType, 0, &record), TE_OK);
       // The length 17 is 8 + 1 + 8, given so that the literal is not cut at the NUL between the
       // two names.
       EXPECT_EQ(Names(record), std::u16string(u"IBM-3164\0term3164", 17));
       EXPECT_EQ(record.rows, 24);
       EXPECT_EQ(record.columns, 132);
       EXPECT_EQ(record.size, 528);
     }},
    {"8202 leaves a record of 527 bytes alone",
     [](Term3164Harness& t) {
       IdentityRecord record;
       // One byte short of the full record: the call still returns TE_OK, so the untouched fields
       // are the only sign that it was refused.
       record.size = 527;
       EXPECT_EQ(t.Message(kEmMsgTerminalType, 0, &record), TE_OK);
       EXPECT_EQ(record.names[0], 0);
       EXPECT_EQ(record.rows, 0);
       EXPECT_EQ(record.size, 527);
     }},
    {"8403 in Character and Echo mode does nothing",
     [](Term3164Harness& t) {
       for (int32_t mode : {TTerm3164Properties::kCharacterMode, TTerm3164Properties::kEchoMode}) {
         ASSERT_EQ(t.SetInteger(u"OperatingMode", mode), TE_OK);
         EXPECT_EQ(t.PlaceCursor(5, 10), TE_OK);
         EXPECT_EQ(t.Cursor(), std::make_pair(0, 0)) << mode;
       }
     }},
    {"8403 in Block mode places the cursor of the displayed page",
     [](Term3164Harness& t) {
       ASSERT_EQ(t.SetInteger(u"OperatingMode", TTerm3164Properties::kBlockMode), TE_OK);
       EXPECT_EQ(t.PlaceCursor(5, 10), TE_OK);
       // The message counts rows and columns from 1 and the cursor from 0, so 5, 10 becomes 4, 9.
       // The status line shows the position counted from 1 again.
       EXPECT_EQ(t.Cursor(), std::make_pair(4, 9));
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{4, 9}));
       EXPECT_FALSE(t.Terminal().OperatorContext()) << "the host's data that follows is the host's";
       EXPECT_EQ(t.StatusLine().substr(67), "p1/1 (005,010)");
       t.Feed("x");
       // Host text goes on from the place the operator chose, which is column 9 after nine blanks.
       EXPECT_EQ(t.Line(4), std::string(9, ' ') + "x");
     }},
    {"8403 in Block mode while the host is busy does nothing",
     [](Term3164Harness& t) {
       ASSERT_EQ(t.SetInteger(u"OperatingMode", TTerm3164Properties::kBlockMode), TE_OK);
       // DC3 makes the host busy and DC1 below ends it. PlaceCursor returns TE_OK in both states,
       // so only the cursor shows the difference.
       t.Feed("\x13");
       EXPECT_EQ(t.PlaceCursor(5, 10), TE_OK);
       EXPECT_EQ(t.Cursor(), std::make_pair(0, 0));
       t.Feed("\x11");
       EXPECT_EQ(t.PlaceCursor(5, 10), TE_OK);
       EXPECT_EQ(t.Cursor(), std::make_pair(4, 9));
     }},
    {"NUL is written as a space while ESC DQ : holds",
     [](Term3164Harness& t) {
       // The length 15 is five pieces of three bytes and must be given because of the NULs inside.
       // The pieces show as ab, then a, space, b, then ab, which makes seven cells.
       t.Feed(std::string("a\0b" "\x1b\":" "a\0b" "\x1b\";" "a\0b", 15));
       EXPECT_EQ(t.Line(0), "aba bab") << "NUL shows nothing, then a space, then nothing";
       EXPECT_EQ(t.Cursor(), std::make_pair(0, 7));
     }},
    {"NUL in transparent mode writes nothing, and unwritten cells show the bell's image",
     [](Term3164Harness& t) {
       // Three bytes switch NUL to a space, DLE STX starts transparent mode and three are data.
       // The b in column 1 shows that transparent mode overrides the space setting.
       t.Feed(std::string("\x1b\":\x10\x02" "a\0b", 8));
       EXPECT_TRUE(t.Terminal().TransparentMode());
       EXPECT_EQ(t.Cursor(), std::make_pair(0, 2));
       EXPECT_EQ(t.Char(0, 1), u'b');
       EXPECT_EQ(t.Char(0, 2), 0xE28A);
       EXPECT_EQ(t.StatusLine().substr(6, 6), "TRANSP");
     }},
    {"while the host is busy every character sent is dropped with a bell",
     [](Term3164Harness& t) {
       t.Feed("\x13");
       EXPECT_EQ(t.StatusLine().substr(13, 9), "HOST BUSY");
       t.Session().SendString(u"abc", EmulSession::kSourceTyped);
       EXPECT_EQ(t.Sent(), "");
       // The bell rings once for each dropped character and not once for the string, so abc gives
       // three. The count must still be 3 after the string that does get through.
       EXPECT_EQ(t.Bells(), 3);
       t.Feed("\x11");
       EXPECT_EQ(t.StatusLine().substr(13, 9), std::string(9, ' '));
       t.Session().SendString(u"abc", EmulSession::kSourceTyped);
       EXPECT_EQ(t.Sent(), "abc");
       EXPECT_EQ(t.Bells(), 3);
     }},
    {"SetDefaults gives back one partition of 80 x 24 and the default settings",
     [](Term3164Harness& t) {
       ASSERT_EQ(t.SetInteger(u"SizeMode", TTerm3164Properties::kSizeCustom), TE_OK);
       // The custom width counts because SizeMode was set to custom before it; the display is
       // again one column wider, 101.
       ASSERT_EQ(t.SetInteger(u"custom_cols", 100), TE_OK);
       ASSERT_EQ(t.SetInteger(u"OperatingMode", TTerm3164Properties::kBlockMode), TE_OK);
       EXPECT_EQ(t.Columns(), 101);
       t.Feed("text");
       t.Session().SetDefaults(0, 0, 0);
       EXPECT_EQ(t.Rows(), 27);
       EXPECT_EQ(t.Columns(), 81);
       EXPECT_EQ(t.Terminal().PartitionCount(), 1);
       EXPECT_EQ(t.Terminal().PartitionAt(0).windowRows, 24);
       EXPECT_EQ(t.Terminal().PartitionAt(0).pageColumns, 80);
       EXPECT_EQ(t.Terminal().OperatingMode, TTerm3164Properties::kEchoMode);
       EXPECT_EQ(t.Line(0), "");
       // ECHO and 63 spaces fill columns 0 to 66, so the position indicator begins at 67 and no
       // other indicator may be left over.
       EXPECT_EQ(t.StatusLine(), "ECHO" + std::string(63, ' ') + "p1/1 (001,001)");
     }},
};

class Term3164Frame : public ::testing::TestWithParam<HarnessCase> {};

TEST_P(Term3164Frame, Holds) {
  // A new session for each case means that modes and text from one case cannot reach the next, and
  // the cases may run in any order.
  Term3164Harness t;
  GetParam().check(t);
}

// The case texts hold spaces and punctuation, which GoogleTest does not allow in test names, so
// CaseName has to turn them into valid ones.
INSTANTIATE_TEST_SUITE_P(Frame, Term3164Frame, ::testing::ValuesIn(kFrameCases),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST(Term3164Start, GivesTheDisplayItsColoursAndAttributeNames) {
  Term3164Harness t;
  const auto* record = reinterpret_cast<const DisplayPropertiesRecord*>(t.Kernel().screenProperties[0]);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->valueA, 1);
  // 183 is 0xB7, which has six bits set, as many as there are named attributes below. An attribute
  // added to the table has to be added to this mask too.
  EXPECT_EQ(record->valueB, 183);
  ASSERT_EQ(record->colourCount, 8);
  const auto* colours = static_cast<const DisplayEntryNameRecord*>(record->colourTable);
  EXPECT_EQ(colours[3].index, 3);
  EXPECT_EQ(std::u16string(colours[3].name), u"Turquoise");
  // The index is the colour's number and not its place in the table: entry 3 has index 3, but
  // entry 7 has index 15. A name may be null, so it is compared as a pointer here.
  EXPECT_EQ(colours[7].index, 15);
  EXPECT_EQ(colours[7].name, nullptr);
  ASSERT_EQ(record->featureCount, 6);
  const auto* attributes = static_cast<const DisplayExtraAttributeRecord*>(record->featureTable);
  EXPECT_EQ(attributes[0].mask, 0x20u);
  EXPECT_EQ(std::u16string(attributes[0].name), u"Protected");
  EXPECT_EQ(std::u16string(attributes[1].code), u"NonDisp");
  uint32_t bits = 0;
  for (int32_t i = 0; i < record->featureCount; ++i) bits |= attributes[i].mask;
  EXPECT_EQ(bits, 183u) << "the mask is the union of the named bits";
  EXPECT_EQ(record->defaultAttribute, (CellAttr{0, 0, 2}));
  EXPECT_EQ(record->flag, 1);
  // The screen, the row below it, the separator and the status line.
  EXPECT_EQ(t.Rows(), 27);
  EXPECT_EQ(t.Columns(), 81);
  // The separator covers the extra column as well, 81 cells in all.
  for (int32_t column = 0; column <= 80; ++column) EXPECT_EQ(t.Char(25, column), 0x2500) << column;
  // Comparing the whole list also proves that starting the session reports the size once.
  EXPECT_EQ(SizeReports(t), std::vector<LPARAM>{LPARAM{80 << 16 | 24}});
}

}  // namespace
}  // namespace ql::term3164::test
