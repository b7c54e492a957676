// The redraw's plain runs against the cells one at a time: where a run
// stops, the characters and attributes it leaves, and that no cell outside
// the run is touched, over runs of every length around the blocks of
// eight and of 32 cells, and a cell that is not plain of each kind at
// every kind of place in and across blocks.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "term3270/displaycell.h"
#include "term3270session.h"

namespace ql::ibm3270::test {
namespace {

constexpr int32_t kCells = 96;
constexpr char16_t kUntouched = u'\uFFFE';
constexpr CellAttr kUntouchedAttribute{0xFFFFFFFF, 0xEE, 0xDD};
// Every byte of the attribute differs, so that a block's pattern out of
// step shows.
constexpr CellAttr kRunAttribute{0x12345678, 0x9A, 0xBC};

DisplayCharacterTable::Table Shown() {
  DisplayCharacterTable::Table shown{};
  for (size_t code = 0; code < shown.size(); ++code) shown[code] = static_cast<char16_t>(0x4E00 + 3 * code);
  return shown;
}

enum class Kind { kFieldAttribute, kGraphicEscape, kWideCode };

struct RunCells {
  std::vector<uint16_t> words = std::vector<uint16_t>(2 * kCells);
  RunCells() {
    // Codes that step through all four quarters of the table and every
    // entry of each.
    for (int32_t i = 0; i < kCells; ++i) words[2 * i + 1] = static_cast<uint16_t>((i * 37 + 11) & 0xFF);
  }
  void MakeOther(int32_t position, Kind kind) {
    if (kind == Kind::kFieldAttribute) words[2 * position] = kCellFieldAttribute;
    if (kind == Kind::kGraphicEscape) words[2 * position] = kCellGraphicEscape;
    if (kind == Kind::kWideCode) words[2 * position + 1] = 0x1234;
  }
  bool Plain(int32_t position) const { return !(words[2 * position] & kCellOwnDisplay); }
};

class PlainRun : public Term3270Test {
 protected:
  // The run from start to runEnd against the cells one at a time.
  void CheckRun(const RunCells& cells, int32_t start, int32_t runEnd) {
    const auto shown = Shown();
    std::vector<char16_t> characters(kCells, kUntouched);
    std::vector<CellAttr> attributes(kCells, kUntouchedAttribute);
    const int32_t column = Em().WritePlainRun(cells.words.data(), shown, AttrWord(kRunAttribute), characters.data(),
                                              attributes.data(), start, runEnd);
    int32_t expected = start;
    while (expected < runEnd && cells.Plain(expected)) ++expected;
    SCOPED_TRACE(::testing::Message() << "start " << start << ", run end " << runEnd);
    ASSERT_EQ(column, expected);
    for (int32_t i = start; i < column; ++i) {
      const uint16_t code = cells.words[2 * i + 1];
      const char16_t character = code < shown.size() ? shown[code] : Em().StandardMap().Map(Em().DisplayCharacterOf(code));
      ASSERT_EQ(characters[i], character) << "cell " << i;
      ASSERT_EQ(attributes[i], kRunAttribute) << "cell " << i;
    }
    // Nothing before the run, and nothing from its end on.
    for (int32_t i = 0; i < kCells; ++i) {
      if (i >= start && i < runEnd) continue;
      ASSERT_EQ(characters[i], kUntouched) << "cell " << i << " lies outside the run";
      ASSERT_EQ(attributes[i], kUntouchedAttribute) << "cell " << i << " lies outside the run";
    }
  }
};

TEST_F(PlainRun, WritesPlainCellsAsOneAtATimeWouldAndStopsAtTheRunsEnd) {
  const std::array<int32_t, 6> starts{0, 1, 7, 17, 31, 32};
  const std::array<int32_t, 9> runLengths{0, 1, 7, 8, 9, 31, 32, 33, 64};
  for (int32_t start : starts) {
    for (int32_t length : runLengths) CheckRun(RunCells{}, start, start + length);
  }
}

TEST_F(PlainRun, ACellThatIsNotPlainEndsTheRunWhereverItLies) {
  const std::array<int32_t, 11> places{0, 1, 7, 8, 15, 16, 17, 31, 32, 33, 63};
  for (Kind kind : {Kind::kFieldAttribute, Kind::kGraphicEscape, Kind::kWideCode}) {
    for (int32_t place : places) {
      RunCells cells;
      cells.MakeOther(place, kind);
      SCOPED_TRACE(::testing::Message() << "kind " << static_cast<int>(kind) << " at " << place);
      CheckRun(cells, 0, kCells);
      CheckRun(cells, 0, place + 1);
      if (place > 0) CheckRun(cells, place - 1 < 32 ? 0 : 1, kCells);
    }
  }
}

// A code wider than a byte in a cell that shows its field's attribute is
// its own character, and the run goes on after it.
TEST_F(PlainRun, AWideCodeIsLookedUpOnItsOwnAndTheRunGoesOn) {
  RunCells cells;
  for (int32_t place : {3, 40, 41, 90}) cells.MakeOther(place, Kind::kWideCode);
  cells.MakeOther(93, Kind::kFieldAttribute);
  CheckRun(cells, 0, kCells);
  CheckRun(cells, 2, 60);
}

}  // namespace
}  // namespace ql::ibm3270::test
