// A module's store of cells: writes of single cells, fills and runs with a
// code's kept bits, moves over overlapping ranges, width changes within
// blocks, and allocations that cannot be had.
#include "emulbase/cellstore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace ql::emulbase::test {
namespace {

// The two attributes differ in all three fields, so a cell changed in just one of them matches
// neither.
constexpr CellAttr kPlain{0, 0, 7};
constexpr CellAttr kBright{0x10, 1, 2};

// Eight cells "abcdefgh" in kPlain, codes 0x10 to 0x17.
CellStore Letters() {
  CellStore store;
  // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns a
  // value.
  EXPECT_TRUE(store.Allocate(8));
  // Consecutive codes give neighbouring cells different low bits, which makes the bits kept under
  // a mask visible.
  for (int32_t cell = 0; cell < 8; ++cell)
    store.Put(cell, static_cast<char16_t>(u'a' + cell), kPlain, static_cast<uint32_t>(0x10 + cell));
  return store;
}

// A null character shows as an underscore. The narrowing to char suits the ASCII characters used
// here.
std::string Text(const CellStore& store) {
  std::string text;
  for (int32_t cell = 0; cell < static_cast<int32_t>(store.Size()); ++cell)
    text += static_cast<char>(store.Char(cell) ? store.Char(cell) : '_');
  return text;
}

std::vector<uint32_t> Codes(const CellStore& store) {
  std::vector<uint32_t> codes;
  for (int32_t cell = 0; cell < static_cast<int32_t>(store.Size()); ++cell) codes.push_back(store.Code(cell));
  return codes;
}

// Each case changes a fresh store of Letters() and states the whole store afterwards, so a stray
// write outside the named cells fails too.
struct StoreCase {
  const char* name;
  std::function<void(CellStore&)> change;
  std::string text;
  std::vector<uint32_t> codes;
  // Cells shown in kBright afterwards.
  std::vector<int32_t> bright;
};

void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.name; }

// For kept bits, WriteRun at cell 5 with mask 0x03 turns 0x15, 0x16, 0x17 into 0x100 plus 1, 2, 3.
// The overlapping moves must read each source cell before it is overwritten: moving "bcde" from 1
// to 3 gives "abcbcdeh". Restride works within blocks of four cells: from two columns to one,
// "abcd" keeps the first cell of each row and becomes "ac" and two blanks; from one column to two
// it becomes "a b " and the rows c and d fall out of the block.
const StoreCase kCases[] = {
    {"PutOneCell", [](CellStore& s) { s.Put(3, u'X', kBright, 0x99); }, "abcXefgh",
     {0x10, 0x11, 0x12, 0x99, 0x14, 0x15, 0x16, 0x17}, {3}},
    {"SetCellKeepsTheCode", [](CellStore& s) { s.SetCell(0, u'Y', kBright); }, "Ybcdefgh",
     {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17}, {0}},
    {"Fill", [](CellStore& s) { s.Fill(2, 3, u'-', kBright, 0x40); }, "ab---fgh",
     {0x10, 0x11, 0x40, 0x40, 0x40, 0x15, 0x16, 0x17}, {2, 3, 4}},
    {"WriteRunKeepsTheMaskedBits", [](CellStore& s) { s.WriteRun(5, u"XYZ", 3, kBright, 0x100, 0x03); }, "abcdeXYZ",
     {0x10, 0x11, 0x12, 0x13, 0x14, 0x101, 0x102, 0x103}, {5, 6, 7}},
    {"FillABlockOfFourAndThreeMore", [](CellStore& s) { s.Fill(1, 7, u'*', kBright, 0x5); }, "a*******",
     {0x10, 5, 5, 5, 5, 5, 5, 5}, {1, 2, 3, 4, 5, 6, 7}},
    {"MarkRunKeepsTheCharactersAndTheMaskedBits", [](CellStore& s) { s.MarkRun(2, 4, kBright, 0x200, 0x01); },
     "abcdefgh", {0x10, 0x11, 0x200, 0x201, 0x200, 0x201, 0x16, 0x17}, {2, 3, 4, 5}},
    {"MoveTowardTheEndOverlapping", [](CellStore& s) { s.Move(1, 3, 4); }, "abcbcdeh",
     {0x10, 0x11, 0x12, 0x11, 0x12, 0x13, 0x14, 0x17}, {}},
    {"MoveTowardTheStartOverlapping", [](CellStore& s) { s.Move(3, 1, 4); }, "adefgfgh",
     {0x10, 0x13, 0x14, 0x15, 0x16, 0x15, 0x16, 0x17}, {}},
    {"CopyOneCell", [](CellStore& s) { s.Copy(7, 0); }, "hbcdefgh",
     {0x17, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17}, {}},
    {"ClearSomeCells", [](CellStore& s) { s.Clear(6, 2, u'.'); }, "abcdef..",
     {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0, 0}, {}},
    {"NarrowerRowsInTwoBlocks", [](CellStore& s) { ASSERT_TRUE(s.Restride(2, 1, 4, u' ')); }, "ac  eg  ",
     {0x10, 0x12, 0, 0, 0x14, 0x16, 0, 0}, {}},
    {"WiderRowsInTwoBlocks", [](CellStore& s) { ASSERT_TRUE(s.Restride(1, 2, 4, u' ')); }, "a b e f ",
     {0x10, 0, 0x11, 0, 0x14, 0, 0x15, 0}, {}},
};

class CellStoreTest : public ::testing::TestWithParam<StoreCase> {};

TEST_P(CellStoreTest, ChangesTheCellsItNames) {
  const StoreCase& c = GetParam();
  // A new store for each case keeps the cases independent of their order.
  CellStore store = Letters();
  c.change(store);
  EXPECT_EQ(Text(store), c.text);
  EXPECT_EQ(Codes(store), c.codes);
  for (int32_t cell = 0; cell < 8; ++cell) {
    const bool bright = std::find(c.bright.begin(), c.bright.end(), cell) != c.bright.end();
    // Cells not listed as bright are judged by the expected text: a space or full stop means an
    // emptied cell with the default attribute, anything else means kPlain. A new case must
    // therefore not use these two characters for cells that keep kPlain.
    EXPECT_EQ(store.Attr(cell), bright ? kBright : (c.text[static_cast<size_t>(cell)] == ' ' ||
                                                              c.text[static_cast<size_t>(cell)] == '.'
                                                          ? CellAttr{}
                                                          : kPlain))
        << cell;
  }
}

// The case names become part of the test names, so they must be unique and hold just letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CellStoreTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Fills and runs of every length up to past where the fill changes its
// method, at each offset within a group of cells: every cell of the run
// takes the attribute and none beside it does.
TEST(CellStore, FillsAndRunsOfEveryLengthCoverExactlyTheirCells) {
  // The longest run ends before cell 303 (first 3, count 300), which leaves 17 cells to show a
  // write past the end.
  constexpr int32_t kCells = 320;
  const std::u16string text(kCells, u'r');
  // A count of 0 must change nothing.
  for (int32_t count = 0; count <= 300; ++count) {
    for (int32_t first = 0; first < 4; ++first) {
      for (const bool run : {false, true}) {
        CellStore store;
        ASSERT_TRUE(store.Allocate(kCells));
        store.Fill(0, kCells, u'.', kPlain, 1);
        if (run) {
          // A keep mask of 0 lets none of the old code 1 through, so the code becomes exactly 2.
          store.WriteRun(first, text.data(), count, kBright, 2, 0);
        } else {
          store.Fill(first, count, u'f', kBright, 2);
        }
        for (int32_t cell = 0; cell < kCells; ++cell) {
          // With first 3 and count 5, cells 3 to 7 are inside.
          const bool inside = cell >= first && cell < first + count;
          // ASSERT ends the test at the first wrong cell. The loops visit about 770,000 cells, and
          // EXPECT could report each of them.
          ASSERT_EQ(store.Attr(cell), inside ? kBright : kPlain)
              << (run ? "run" : "fill") << " of " << count << " from " << first << ", cell " << cell;
          ASSERT_EQ(store.Code(cell), inside ? 2u : 1u) << count << " from " << first << ", cell " << cell;
        }
      }
    }
  }
}

TEST(CellStore, AllocationThatCannotBeHadKeepsNothing) {
  CellStore store = Letters();
  // Half the largest size_t is more cells than memory can hold. The failed call also gives up the
  // eight cells held before.
  EXPECT_FALSE(store.Allocate(std::numeric_limits<size_t>::max() / 2));
  EXPECT_FALSE(store.Allocated());
  EXPECT_EQ(store.Size(), 0u);
  // The store stays usable after the failure, and new cells take the given character and code 0.
  EXPECT_TRUE(store.Allocate(3, u'*'));
  EXPECT_EQ(Text(store), "***");
  EXPECT_EQ(Codes(store), (std::vector<uint32_t>{0, 0, 0}));
}

}  // namespace
}  // namespace ql::emulbase::test
