// The wide plain-run writer against the cells one at a time: where it
// stops, what it answers and the characters and attributes it leaves, over
// runs and block ends of every kind and a cell that is not plain at every
// kind of place in a block.
#include "term3270/wideplainrun.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "term3270/displaycharactertable.h"

namespace ql::ibm3270 {
namespace {

constexpr int32_t kCells = 3 * kWidePlainCells;
// Room past the last cell for a block written whole.
constexpr int32_t kRoom = kCells + kWidePlainCells;
constexpr char16_t kUntouched = u'\uFFFE';
// Every byte of the attribute differs, so that a block's pattern out of
// step shows.
constexpr CellAttr kRunAttribute{0x12345678, 0x9A, 0xBC};
constexpr uint64_t kRunWord = uint64_t{0x12345678} | uint64_t{0x9A} << 32 | uint64_t{0xBC} << 40;

DisplayCharacterTable::Table Shown() {
  DisplayCharacterTable::Table shown{};
  for (size_t code = 0; code < shown.size(); ++code) shown[code] = static_cast<char16_t>(0x4E00 + 3 * code);
  return shown;
}

enum class Kind { kFieldAttribute, kGraphicEscape, kWideCode };

struct Cells {
  std::vector<uint16_t> words = std::vector<uint16_t>(2 * kRoom);
  Cells() {
    // Codes that step through all four quarters of the table and every
    // entry of each.
    for (int32_t i = 0; i < kRoom; ++i) words[2 * i + 1] = static_cast<uint16_t>((i * 37 + 11) & 0xFF);
  }
  void MakeNotPlain(int32_t position, Kind kind) {
    if (kind == Kind::kFieldAttribute) words[2 * position] = kCellFieldAttribute;
    if (kind == Kind::kGraphicEscape) words[2 * position] = kCellGraphicEscape;
    if (kind == Kind::kWideCode) words[2 * position + 1] = 0x1234;
  }
  bool Plain(int32_t position) const {
    return !(words[2 * position] & kCellOwnDisplay) && words[2 * position + 1] < 0x100;
  }
};

struct Written {
  int32_t column;
  bool stopped;
  // The end of the last block written.
  int32_t blocksEnd;
};

// The contract, one cell at a time.
Written Expected(const Cells& cells, int32_t column, int32_t runEnd, int32_t blockEnd) {
  while (column < runEnd && column + kWidePlainCells <= blockEnd) {
    for (int32_t k = 0; k < kWidePlainCells; ++k)
      if (!cells.Plain(column + k)) return {column + k, true, column + kWidePlainCells};
    column += kWidePlainCells;
  }
  return {column, false, column};
}

void CheckRun(const Cells& cells, int32_t start, int32_t runEnd, int32_t blockEnd) {
  const auto shown = Shown();
  std::vector<char16_t> characters(kRoom, kUntouched);
  std::vector<CellAttr> attributes(kRoom, CellAttr{});
  bool stopped = true;
  const int32_t column = WritePlainRunWide(cells.words.data(), shown.data(), kRunWord, characters.data(),
                                           attributes.data(), start, runEnd, blockEnd, stopped);
  const Written expected = Expected(cells, start, runEnd, blockEnd);
  SCOPED_TRACE(testing::Message() << "start " << start << ", run end " << runEnd << ", block end " << blockEnd);
  ASSERT_EQ(column, expected.column);
  EXPECT_EQ(stopped, expected.stopped);
  for (int32_t i = start; i < column; ++i) {
    ASSERT_EQ(characters[i], shown[cells.words[2 * i + 1]]) << "cell " << i;
    ASSERT_EQ(attributes[i], kRunAttribute) << "cell " << i;
  }
  // Whole blocks from the start, and not a cell past the last one.
  for (int32_t i = 0; i < kRoom; ++i) {
    if (i >= start && i < expected.blocksEnd) continue;
    ASSERT_EQ(characters[i], kUntouched) << "cell " << i << " lies outside the blocks written";
  }
}

TEST(WidePlainRun, WritesPlainCellsAsOneAtATimeWouldAndStopsWhereTheyEnd) {
  if (!WidePlainRunsAvailable()) GTEST_SKIP() << "this machine has no 512-bit vectors";
  const std::array<int32_t, 4> starts{0, 1, 17, 31};
  const std::array<int32_t, 5> runLengths{1, 31, 32, 33, 64};
  const std::array<int32_t, 4> blockEnds{kWidePlainCells - 1, kWidePlainCells, 2 * kWidePlainCells + 1, kCells};
  for (int32_t start : starts) {
    for (int32_t length : runLengths) {
      for (int32_t blockEnd : blockEnds) CheckRun(Cells{}, start, start + length, std::max(blockEnd, start));
    }
  }
}

TEST(WidePlainRun, ACellThatIsNotPlainEndsTheRunWhereverItLies) {
  if (!WidePlainRunsAvailable()) GTEST_SKIP() << "this machine has no 512-bit vectors";
  const std::array<int32_t, 9> places{0, 1, 15, 16, 17, 31, 32, 33, 63};
  for (Kind kind : {Kind::kFieldAttribute, Kind::kGraphicEscape, Kind::kWideCode}) {
    for (int32_t place : places) {
      Cells cells;
      cells.MakeNotPlain(place, kind);
      SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(kind) << " at " << place);
      CheckRun(cells, 0, kCells, kCells);
      CheckRun(cells, 0, place + 1, kCells);
      if (place > 0) CheckRun(cells, place - 1 < kWidePlainCells ? 0 : 1, kCells, kCells);
    }
  }
}

}  // namespace
}  // namespace ql::ibm3270
