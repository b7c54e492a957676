// The emulation object: its name, the terminal identification by
// personality, the cursor message, the filter's pass-through printing and
// NUL as a space, the defaults, the display's size and a start without
// memory.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "api/displaymessages.h"
#include "api/emulationmessages.h"
#include "api/kernelmessages.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "term3151harness.h"
#include "text/utf16.h"

namespace ql::term3151::test {
namespace {

// The terminal identification record of message 8202.
struct IdentityRecord {
  uint16_t size = 528;
  char16_t names[257] = {};
  int32_t rows = 0;
  int32_t columns = 0;
  int32_t count = 0;
};
static_assert(offsetof(IdentityRecord, rows) == 516 && sizeof(IdentityRecord) == 528);

std::u16string Names(const IdentityRecord& record) {
  const std::u16string names(record.names, 256);
  return names.substr(0, names.find(std::u16string(2, u'\0')));
}

// Kernel message 59 records, as rows | columns << 16.
std::vector<LPARAM> SizeReports(Term3151Harness& t) {
  std::vector<LPARAM> reports;
  for (size_t i = 0; i < t.KernelMessages().size(); ++i)
    if (t.KernelMessages()[i].first == kDispMsgTerminalSize) reports.push_back(t.Kernel().messageRecords[i]);
  return reports;
}

const HarnessCase kFrameCases[] = {
    {"the module name is TERM3151",
     [](Term3151Harness& t) { EXPECT_EQ(std::u16string(t.Emulation().ModuleName()), u"TERM3151"); }},
    {"the screen is 24 rows and the status row, reported as 24 x 80",
     [](Term3151Harness& t) {
       EXPECT_EQ(t.Rows(), 25);
       EXPECT_EQ(t.Columns(), 80);
       ASSERT_FALSE(SizeReports(t).empty());
       EXPECT_EQ(SizeReports(t).back(), LPARAM{80 << 16 | 24});
     }},
    {"the display properties: mode 0, mask 151, white on black, flag 1",
     [](Term3151Harness& t) {
       const auto& properties = t.Kernel().screenProperties;
       DisplayPropertiesRecord record{};
       std::memcpy(&record, reinterpret_cast<const void*>(properties[0]), sizeof record);
       EXPECT_EQ(record.valueA, 0);
       EXPECT_EQ(record.valueB, 151);
       EXPECT_EQ(record.defaultAttribute, (CellAttr{0, 0, 7}));
       EXPECT_EQ(record.flag, 1);
     }},
    {"8202 follows the personality without a restart",
     [](Term3151Harness& t) {
       IdentityRecord record;
       EXPECT_EQ(t.Message(kEmMsgTerminalType, 0, &record), TE_OK);
       EXPECT_EQ(Names(record), u"IBM-3151");
       EXPECT_EQ(record.rows, 24);
       EXPECT_EQ(record.columns, 80);
       EXPECT_EQ(record.count, 1);
       ASSERT_EQ(t.SetInteger(u"personality", TTerm3151Properties::kPersonality3101), TE_OK);
       IdentityRecord again;
       EXPECT_EQ(t.Message(kEmMsgTerminalType, 0, &again), TE_OK);
       EXPECT_EQ(Names(again), u"IBM-3101");
     }},
    {"8202 with rows 0 overwrites given columns; given rows keep both",
     [](Term3151Harness& t) {
       IdentityRecord zeroRows;
       zeroRows.columns = 132;
       EXPECT_EQ(t.Message(kEmMsgTerminalType, 0, &zeroRows), TE_OK);
       EXPECT_EQ(zeroRows.rows, 24);
       EXPECT_EQ(zeroRows.columns, 80);
       IdentityRecord given;
       given.rows = 30;
       given.columns = 0;
       std::memcpy(given.names, u"ibm3151", 14);
       EXPECT_EQ(t.Message(kEmMsgTerminalType, 0, &given), TE_OK);
       EXPECT_EQ(Names(given), u"ibm3151") << "a name already given stays";
       EXPECT_EQ(given.rows, 30);
       EXPECT_EQ(given.columns, 0);
     }},
    {"8202 leaves a record of 527 bytes alone",
     [](Term3151Harness& t) {
       IdentityRecord record;
       record.size = 527;
       EXPECT_EQ(t.Message(kEmMsgTerminalType, 0, &record), TE_OK);
       EXPECT_EQ(record.names[0], 0);
       EXPECT_EQ(record.rows, 0);
       EXPECT_EQ(record.size, 527);
     }},
    {"8403 in Echo mode leaves the cursor; in Char mode it moves it",
     [](Term3151Harness& t) {
       ASSERT_EQ(t.Terminal().OperatingMode, TTerm3151Properties::kEchoMode);
       EXPECT_EQ(t.PlaceCursor(5, 10), TE_OK);
       EXPECT_EQ(t.Cursor(), std::make_pair(0, 0));
       ASSERT_EQ(t.SetInteger(u"OperatingMode", TTerm3151Properties::kCharMode), TE_OK);
       EXPECT_EQ(t.PlaceCursor(5, 10), TE_OK);
       EXPECT_EQ(t.Cursor(), std::make_pair(4, 9));
       EXPECT_EQ(t.StatusLine().substr(71), "(005,010)");
     }},
    {"pass-through: ABC then DLE DC4 prints ABC and shows nothing",
     [](Term3151Harness& t) {
       ASSERT_EQ(t.SetInteger(u"PassOutDevice", TTerm3151Properties::kPassOutPrinter), TE_OK);
       t.Feed("\x10\x12");
       ASSERT_EQ(t.Terminal().PassThroughDepth(), 1);
       t.Feed("ABC\x10\x14");
       EXPECT_EQ(t.Printed(), "ABC");
       EXPECT_EQ(t.Terminal().PassThroughDepth(), 0);
       EXPECT_EQ(t.Line(0), "");
       t.Feed("after");
       EXPECT_EQ(t.Line(0), "after") << "the host's set again";
     }},
    {"pass-through: DLE X reaches the parser, which prints DLE and X",
     [](Term3151Harness& t) {
       ASSERT_EQ(t.SetInteger(u"PassOutDevice", TTerm3151Properties::kPassOutPrinter), TE_OK);
       t.Feed("\x10\x12" "a\x10Xb");
       EXPECT_EQ(t.Printed(), "a\x10Xb");
       EXPECT_EQ(t.Terminal().PassThroughDepth(), 1);
     }},
    {"pass-through: LF is printed as CR LF with the expansion on",
     [](Term3151Harness& t) {
       ASSERT_EQ(t.SetInteger(u"PassOutDevice", TTerm3151Properties::kPassOutPrinter), TE_OK);
       t.Terminal().SetPassThroughDepth(1);
       t.Feed("a\nb");
       EXPECT_EQ(t.Printed(), "a\r\nb");
     }},
    {"with the pass-out device None nothing is printed",
     [](Term3151Harness& t) {
       ASSERT_EQ(t.SetInteger(u"PassOutDevice", TTerm3151Properties::kPassOutNone), TE_OK);
       t.Feed("\x10\x12" "ABC\x10\x14" "D");
       EXPECT_EQ(t.Printed(), "");
       EXPECT_EQ(t.Line(0), "D");
     }},
    {"NUL as space shows a space; in transparent mode the NUL reaches the parser",
     [](Term3151Harness& t) {
       t.Terminal().SetNulAsSpace(true);
       t.Feed(std::string("a\0b", 3));
       EXPECT_EQ(t.Line(0), "a b");
       t.Feed("\x10\x02");
       ASSERT_TRUE(t.Terminal().Transparent());
       t.Feed(std::string("\r\0", 2));
       EXPECT_EQ(t.Char(0, 3), u'\u266A') << "CR shown as its glyph";
       EXPECT_EQ(t.Cursor(), std::make_pair(0, 4)) << "the NUL, which shows nothing, not a space";
     }},
    {"SetDefaults keeps the current values",
     [](Term3151Harness& t) {
       ASSERT_EQ(t.SetInteger(u"OperatingMode", TTerm3151Properties::kBlockMode), TE_OK);
       ASSERT_EQ(t.SetFlag(u"LineWrap", true), TE_OK);
       t.Feed("text");
       t.Session().SetDefaults(0, 0, 0);
       EXPECT_EQ(t.Terminal().OperatingMode, TTerm3151Properties::kBlockMode);
       EXPECT_TRUE(t.Terminal().LineWrap);
       EXPECT_EQ(t.Line(0), "") << "the terminal was reset";
       EXPECT_EQ(t.StatusLine().substr(1, 5), "BLOCK");
       EXPECT_FALSE(t.Session().HasChanged());
     }},
    {"the full reset restores the power-on settings and the standard layout",
     [](Term3151Harness& t) {
       ASSERT_EQ(t.SetInteger(u"PassOutDevice", TTerm3151Properties::kPassOutPrinter), TE_OK);
       ASSERT_EQ(t.SetFlag(u"LineWrap", true), TE_OK);
       t.Terminal().SetNulAsSpace(true);
       t.Feed("\x1b :" + At(5, 5) + "x");
       t.Feed("\x1b S");
       EXPECT_TRUE(t.Terminal().LineWrap);
       EXPECT_FALSE(t.Terminal().NulAsSpace());
       EXPECT_FALSE(t.Terminal().Trace());
       EXPECT_EQ(t.Line(5), "");
       EXPECT_EQ(t.Cursor(), std::make_pair(0, 0));
       EXPECT_EQ(t.StatusLine(), " ECHO" + std::string(66, ' ') + "(001,001)");
     }},
};

class Term3151Frame : public ::testing::TestWithParam<HarnessCase> {};

TEST_P(Term3151Frame, Case) {
  Term3151Harness t;
  GetParam().check(t);
}

INSTANTIATE_TEST_SUITE_P(Cases, Term3151Frame, ::testing::ValuesIn(kFrameCases),
                         [](const auto& info) { return CaseName(info.param.name); });

// A terminal whose buffers cannot be had.
class StarvedTerminal : public Term3151Ex {
 public:
  using Term3151Ex::Term3151Ex;

 protected:
  bool AllocateBuffers() override { return false; }
};

const EmModuleDescriptor& StarvedDescriptor() {
  static const EmModuleDescriptor descriptor = [] {
    EmModuleDescriptor d = Descriptor();
    d.CreateEmulation = &CreateEmulationOf<StarvedTerminal>;
    return d;
  }();
  return descriptor;
}

TEST(Term3151Start, WithoutMemoryShowsTheBoxAndTellsTheKernel) {
  Term3151Harness t(StarvedDescriptor());
  ASSERT_EQ(t.Kernel().queries.size(), 1u);
  EXPECT_EQ(t.Kernel().queries[0].first,
            u"There is not enough memory to run the TERM3151 emulation. Please exit one or more other applications "
            u"or choose another emulation.");
  EXPECT_EQ(t.Kernel().queries[0].second, u"TERM3151 Memory Error");
  bool told = false;
  for (const auto& [id, argument] : t.KernelMessages())
    if (id == kKernelMsgNoMemory && argument == 1) told = true;
  EXPECT_TRUE(told);
  EXPECT_FALSE(t.Terminal().Started());
  // The start ended: host data changes nothing and the module's messages
  // are not answered.
  t.Feed("text\x1b" "A\r\n\x1b S");
  EXPECT_EQ(t.Line(0), "");
  IdentityRecord record;
  EXPECT_EQ(t.Message(kEmMsgTerminalType, 0, &record), TE_UNKNOWN_MSG);
  EXPECT_EQ(t.PlaceCursor(2, 2), TE_UNKNOWN_MSG);
}

}  // namespace
}  // namespace ql::term3151::test
