// A status row: its cells filled by text, numbers and blanks, painted in
// one region write when something changed and not again without a change,
// the text kept aside and brought back, and the periodic refresh across
// the wrap of the tick counter.
#include "emulbase/statusrow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "kernelbinding/kernelinterface.h"
#include "testing/standinkernel.h"
#include "text/utf16.h"

namespace ql::emulbase::test {
namespace {

// The attribute of cells that were given none, as the attribute test confirms for the cell after
// its text.
constexpr CellAttr kPlain{0, 0, 15};
constexpr CellAttr kBright{0x10, 1, 2};

// What the screen operations hand the kernel: each region write (its row,
// columns and characters) and the keep-on-write switches.
class RowRecordingKernel : public ql::testing::StandInKernel {
 public:
  // Both columns are part of the region, hence the one added to the count: columns 0 to 11 make 12
  // cells. The texts of all writes are kept, but the attributes only of the latest.
  int32_t WriteRegion(int32_t row1, int32_t column1, int32_t row2, int32_t column2, const char16_t* characters,
                      const CellAttr* attributes, const CellAttr* mask) override {
    EXPECT_EQ(row1, row2);
    const auto count = static_cast<size_t>(column2 - column1 + 1);
    writes.push_back(Utf16ToUtf8(std::u16string(characters, count)));
    rows.push_back(row1);
    attributesWritten.assign(attributes, attributes + count);
    EXPECT_TRUE(mask && *mask == kWholeAttributeMask);
    return 0;
  }
  // Each call becomes three digits for characters, attributes and line attributes, so "010" means
  // that only the attributes are kept.
  int32_t SetModifyMask(int32_t characters, int32_t attributes, int32_t lineAttributes) override {
    keeps.push_back(std::to_string(characters) + std::to_string(attributes) + std::to_string(lineAttributes));
    return 0;
  }
  std::vector<std::string> writes;
  std::vector<int32_t> rows;
  std::vector<CellAttr> attributesWritten;
  std::vector<std::string> keeps;
};

class StatusRowTest : public ::testing::Test {
 protected:
  // Rows count from zero, so 24 is the last of the screen's 25. The members below are built in the
  // order they are declared, and each of the binding and the screen needs the one before it.
  StatusRowTest() { row_.Place(24, 12); }
  RowRecordingKernel kernel_;
  TKernelInterface binding_{nullptr, ql::testing::StandInKernel::Module(), kernel_.Session()};
  ScreenOperations screen_{binding_, 25, 80};
  StatusRow row_;
};

struct FillCase {
  const char* name;
  std::function<void(StatusRow&)> fill;
  std::string painted;
};

// GoogleTest finds this by its name and prints the case's name instead of the bytes of the struct.
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

// Each expected text shows all 12 cells. Numbers are right aligned without leading zeros: the last
// three digits of 1024 are 024, which paint as a blank and 24.
const FillCase kFills[] = {
    {"TextAtAColumn", [](StatusRow& r) { r.Put(2, u"FDX"); }, "  FDX       "},
    {"TextCutAtTheLastColumn", [](StatusRow& r) { r.Put(10, u"LOCK"); }, "          LO"},
    {"ANumberRightAligned", [](StatusRow& r) { r.PutNumber(0, 7, 3); }, "  7         "},
    {"ANumberOfThreeDigits", [](StatusRow& r) { r.PutNumber(0, 105, 3); }, "105         "},
    {"ANumberKeepsItsLastDigits", [](StatusRow& r) { r.PutNumber(0, 1024, 3); }, " 24         "},
    {"ANumberOfNothing", [](StatusRow& r) { r.PutNumber(0, 0, 3); }, "  0         "},
    {"ANegativeNumberAsZero", [](StatusRow& r) { r.PutNumber(0, -5, 2); }, " 0          "},
    {"APositionOfTwoNumbers",
     [](StatusRow& r) {
       // The first number fills columns 1 to 3 and the second 5 to 7, so the dash at 4 stands
       // right after 12 and a blank comes before 40.
       r.PutNumber(1, 12, 3);
       r.Put(4, u'-');
       r.PutNumber(5, 40, 3);
     },
     "  12- 40    "},
    {"BlankAnArea",
     [](StatusRow& r) {
       // Blank takes both its first and its last column: 3 to 5 replaces d, e and f.
       r.Put(0, u"abcdefghijkl");
       r.Blank(3, 5, u'.');
     },
     "abc...ghijkl"},
};

class StatusRowFillTest : public StatusRowTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(StatusRowFillTest, PaintsTheCellsInOneWrite) {
  GetParam().fill(row_);
  EXPECT_TRUE(row_.Paint(screen_, 0));
  ASSERT_EQ(kernel_.writes.size(), 1u);
  EXPECT_EQ(kernel_.writes[0], GetParam().painted);
  EXPECT_EQ(kernel_.rows[0], 24);
}

INSTANTIATE_TEST_SUITE_P(Cases, StatusRowFillTest, ::testing::ValuesIn(kFills),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatusRowTest, ASecondPaintWithoutAChangeWritesNothing) {
  row_.Put(0, u"FDX");
  EXPECT_TRUE(row_.Paint(screen_, 0));
  EXPECT_FALSE(row_.Paint(screen_, 0));
  // A change is judged by the cells' contents, not by the calls: the same text, blanks over blanks
  // and the attribute the cells already have leave nothing to paint.
  row_.Put(0, u"FDX");
  row_.Blank(5, 9);
  row_.SetAttribute(0, 11, kPlain);
  EXPECT_FALSE(row_.Paint(screen_, 0)) << "the same cells again are no change";
  row_.Put(0, u"H");
  EXPECT_TRUE(row_.Paint(screen_, 0));
  row_.MarkDirty();
  EXPECT_TRUE(row_.Paint(screen_, 0)) << "the module may ask for a paint";
  EXPECT_EQ(kernel_.writes, (std::vector<std::string>{"FDX         ", "HDX         ", "HDX         "}));
}

TEST_F(StatusRowTest, CellsCarryTheirAttributesUnlessTheRowPaintsText) {
  row_.Put(0, u"ON", kBright);
  row_.Paint(screen_, 0);
  EXPECT_TRUE(kernel_.attributesWritten[1] == kBright);
  EXPECT_TRUE(kernel_.attributesWritten[2] == kPlain);
  EXPECT_TRUE(kernel_.keeps.empty());
  // A row that paints text has the kernel keep the attributes for its write and then switches that
  // off again, so later writes are not affected.
  StatusRow text(StatusRow::Paints::kText);
  text.Place(0, 12);
  text.Paint(screen_, 0);
  EXPECT_EQ(kernel_.keeps, (std::vector<std::string>{"010", "000"})) << "the screen's attributes kept";
}

TEST_F(StatusRowTest, NeverPastTheScreensLastColumn) {
  // The row is wider than the screen. Painting stops at the screen's 80 columns and drops the
  // other 40 cells.
  row_.Place(24, 120);
  screen_.SetTextMode(25, 80);
  row_.Paint(screen_, 0);
  ASSERT_EQ(kernel_.writes.size(), 1u);
  EXPECT_EQ(kernel_.writes[0].size(), 80u);
}

TEST_F(StatusRowTest, TheHostsTextAndTheModulesOwnLineBack) {
  row_.Put(0, u"OWN LINE");
  row_.SaveText();
  row_.Blank(0, 11);
  row_.Put(0, u"host text");
  row_.Paint(screen_, 0);
  // Restoring marks the row as changed, so the next paint brings back the module's line over the
  // host's text.
  row_.RestoreText();
  EXPECT_TRUE(row_.Dirty());
  row_.Paint(screen_, 0);
  EXPECT_EQ(kernel_.writes, (std::vector<std::string>{"host text   ", "OWN LINE    "}));
}

// The refresh is due once the period has passed since the last paint,
// also when the 32-bit tick counter wrapped in between.
struct DueCase {
  const char* name;
  uint32_t painted;
  uint32_t now;
  bool due;
};

void PrintTo(const DueCase& c, std::ostream* os) { *os << c.name; }

// The time passed is the unsigned difference of the two counters, which stays right across the
// wrap. From 0xFFFFFFF0 there are 16 ticks to zero, so at 70000 the difference is 70016 and the
// refresh is due, although now is the smaller number.
const DueCase kDues[] = {
    {"BeforeThePeriod", 1000, 60999, false},
    {"AtThePeriod", 1000, 61000, true},
    {"AcrossTheWrapBefore", 0xFFFFF000u, 0xFFFFF000u + 59999u, false},
    {"AcrossTheWrapAt", 0xFFFFF000u, 0xFFFFF000u + 60000u, true},
    {"LongAfterTheWrap", 0xFFFFFFF0u, 70000, true},
};

class StatusRowDueTest : public StatusRowTest, public ::testing::WithParamInterface<DueCase> {};

TEST_P(StatusRowDueTest, RefreshesWhenThePeriodHasPassed) {
  const DueCase& c = GetParam();
  // Nothing was put into the row, yet this paint writes once, because a newly placed row counts as
  // changed.
  row_.Paint(screen_, c.painted);
  EXPECT_EQ(row_.LastPaint(), c.painted);
  EXPECT_EQ(row_.Due(c.now, 60000), c.due);
  // A due refresh writes the row again although no cell changed, and moves the time of the last
  // paint. One that is not due does neither, so the period still runs from the earlier paint.
  EXPECT_EQ(row_.PaintDue(screen_, c.now, 60000), c.due);
  EXPECT_EQ(kernel_.writes.size(), c.due ? 2u : 1u);
  EXPECT_EQ(row_.LastPaint(), c.due ? c.now : c.painted);
}

INSTANTIATE_TEST_SUITE_P(Cases, StatusRowDueTest, ::testing::ValuesIn(kDues),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ql::emulbase::test
