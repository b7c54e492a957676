// The host's attribute cells spread when their cells are next used, its
// clears of the whole memory fill the pages beyond the window when those
// are next used, and its text goes in by runs: a table of screens, each fed
// whole to one session and byte by byte, attribute cells spread and clears
// filled at once, to another. Both must end with the same display, memory
// and cursor.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <span>
#include <string>

#include "blockstore/memory.h"
#include "tandem653harness.h"

namespace ql::tandem::test {
namespace {

// A cursor address: DC3, the row and column from 32.
std::string At(int row, int column) {
  return std::string{'\x13', static_cast<char>(32 + row), static_cast<char>(32 + column)};
}

// A field of text after an attribute cell.
std::string Field(char code, int width, char first) {
  std::string field = std::string("\x1b" "6") + code;
  for (int i = 0; i < width; ++i) field += static_cast<char>(first + i % 26);
  return field;
}

// The benchmark's repaint: every row in four fields of 20, the last one
// running past the row's end (and, on the last row, scrolling).
std::string Repaint() {
  std::string screen = "\x1bI";
  const char codes[] = {' ', '$', '0'};
  int field = 0;
  for (int row = 0; row < 24; ++row) {
    screen += At(row, 0);
    for (int i = 0; i < 4; ++i) screen += Field(codes[field++ % 3], 20, static_cast<char>('A' + row % 20));
  }
  return screen;
}

// Block mode (SOH "B" ETX and its check) with the protect submode.
const std::string kBlockMode = std::string("\x01" "B\x03") + static_cast<char>('B' ^ 0x03) + "\x1bW";

struct HeldCase {
  const char* name;
  std::string stream;
};

void PrintTo(const HeldCase& c, std::ostream* out) { *out << c.name; }

std::string Differences(const Tandem653Harness& whole, const Tandem653Harness& stepped) {
  for (int32_t row = 0; row < whole.Rows(); ++row) {
    for (int32_t column = 0; column < whole.Columns(); ++column) {
      if (whole.Char(row, column) != stepped.Char(row, column) ||
          !(whole.Attr(row, column) == stepped.Attr(row, column)))
        return "display cell (" + std::to_string(row) + ", " + std::to_string(column) + ")";
    }
  }
  const block::BlockMemory* a = whole.Store().Memory();
  const block::BlockMemory* b = stepped.Store().Memory();
  if (!a || !b) return a == b ? "" : "memory";
  const auto same = [](auto x, auto y) { return std::equal(x.begin(), x.end(), y.begin(), y.end()); };
  if (!same(a->Characters(), b->Characters())) return "memory characters";
  if (!same(a->FlagWords(), b->FlagWords())) return "memory flags";
  const std::span<const CellAttr> attributes = a->Attributes();
  const std::span<const CellAttr> others = b->Attributes();
  for (size_t i = 0; i < attributes.size() && i < others.size(); ++i)
    if (!(attributes[i] == others[i])) return "memory attribute of cell " + std::to_string(i);
  if (whole.Cursor() != stepped.Cursor()) return "cursor";
  return {};
}

class HeldSpreads : public ::testing::TestWithParam<HeldCase> {};

TEST_P(HeldSpreads, EndAsAttributeCellsSpreadAtOnceAndCharactersOneByOne) {
  const HeldCase& c = GetParam();
  Tandem653Harness whole;
  whole.Feed(c.stream);
  Tandem653Harness stepped;
  stepped.Store().SetHoldSpreads(false);
  stepped.FeedByteByByte(c.stream);
  EXPECT_EQ(Differences(whole, stepped), "");
  EXPECT_EQ(whole.Disagreement(), "");
}

const HeldCase kHeldCases[] = {
    {"TheBenchmarkRepaintTwice", Repaint() + Repaint()},
    {"AttributeCellsPutRightToLeft", "\x1bI" + At(3, 60) + Field('$', 5, 'a') + At(3, 40) + Field('0', 5, 'b') +
                                         At(3, 10) + Field('$', 5, 'c') + At(3, 0) + "plain"},
    {"AttributeCellsPutBehindTextAfterTheLastOne",
     "\x1bI" + At(3, 5) + Field('$', 30, 'a') + At(3, 20) + Field('0', 3, 'k') + At(4, 5) + Field('$', 10, 'a') +
         Field('0', 10, 'k') + At(4, 10) + Field(' ', 2, 'x') + At(6, 70) + Field('$', 15, 'p') + At(7, 0) +
         Field('0', 5, 'q') + At(7, 2) + "\x1b" "6$"},
    {"TextWrittenOverAnAttributeCell",
     "\x1bI" + At(5, 10) + Field('$', 10, 'a') + At(5, 30) + Field('0', 4, 'b') + At(5, 25) + "overwrites"},
    {"AnAttributeCellWrittenOverOrMovedBeforeItsText",
     "\x1bI" + At(4, 10) + "\x1b" "6$\x08" "A" + At(4, 30) + "\x1b" "60" + At(4, 30) + "B" + At(6, 20) +
         "\x1b" "6 " "\x1bS" "after the roll" + At(8, 0) + "\x1b" "6$\x1bT" "x" + At(9, 79) + "\x1b" "60" "wraps"},
    {"AnAttributeCellOnTheLastCellsOfThePage",
     "\x1bI" + At(23, 70) + Field('$', 5, 'a') + At(23, 78) + Field('0', 0, 'a') + At(23, 79) + "\x1b" "6$"},
    {"RollsAndErasesBetweenAttributeCells", "\x1bI" + At(2, 0) + Field('$', 30, 'a') + "\x1bS" + Field('0', 10, 'k') +
                                                "\x1bT" + At(2, 5) + "\x1bK" + Field('$', 3, 'x') + At(10, 0) +
                                                "\x1bJ" + Field('0', 90, 'm')},
    {"TheDefaultAttributeBetweenAttributeCells",
     "\x1bI" + At(1, 0) + Field('$', 8, 'a') + "\x1b" "70" + Field(' ', 8, 'b') + "\x1b" "7 " + At(0, 0) + "top"},
    {"PagesTurnedWithAttributeCellsOnThem", "\x1bI\x1bp3" + At(4, 4) + Field('$', 6, 'a') + "\x1bU" +
                                                At(4, 2) + Field('0', 6, 'b') + "\x1bV" + Field(' ', 6, 'c')},
    {"TheFirstRowWrittenThenThePageTurned", "\x1bp3\x1bI" + At(0, 0) + Field('$', 10, 'a') + "\x1bU" + At(0, 0) +
                                                  Field('0', 5, 'b') + "\x1bV" + At(0, 40) + "back"},
    {"AClearThenRollsThroughThePages", [] {
       std::string stream = "\x1bI" + At(0, 0) + Field('$', 6, 'a') + At(23, 0);
       for (int i = 0; i < 40; ++i) stream += "\x1bS" + Field(i % 2 ? '0' : ' ', 12, 'a');
       return stream + "\x1bT\x1bT\x1bT" + Field('$', 10, 'n') + "\x1bI" + Field('0', 4, 'z');
     }()},
    {"RowsPaintedThenMovedByTheMemorysScroll", [] {
       std::string stream = "\x1bp1\x1bI";
       for (int i = 0; i < 30; ++i) stream += At(23, 0) + Field(i % 2 ? '0' : '$', 30, 'a') + "\r\n";
       return stream + At(10, 5) + "\x1bL" + Field(' ', 10, 'p') + "\x1bM" + At(22, 70) + Field('$', 20, 'w');
     }()},
    {"RowsHeldShownThenTheFormatChangedAndBack",
     Repaint() + At(5, 10) + Field('$', 30, 'a') + "\x1bt" + At(2, 2) + Field('0', 50, 'f') + "\x1b-X" + At(3, 0) +
         Field(' ', 10, 'e') + "\x1b-Z" + Field('$', 4, 'r')},
    {"RowsHeldShownThenTheStatusLineAPrintAndAReadBack",
     "\x1bI" + At(0, 0) + Field('$', 70, 'a') + "\x1bo message\r" + At(1, 0) + Field('0', 20, 'b') + "\x1b" "0" +
         At(2, 3) + Field(' ', 5, 'c') + "\x1b-J" + "\x1b" "a" + Field('$', 3, 'd')},
    {"BlockModePagesWrittenAndShownAfterAClear",
     kBlockMode + "\x1bp5\x1bq\x1bI\x1b:\"" + At(3, 0) + "\x1d" "@ " + Field('$', 8, 'a') + "\x1b:%" + At(20, 10) +
         Field('0', 30, 'c') + "\x1b;%\x1bI\x1b;\"" + "\x1b;!"},
    {"BlockModeFieldsOverClearedPagesAndAttributeCells",
     kBlockMode + "\x1bp3\x1bq\x1bI" + At(2, 0) + "\x1d" "@0" + At(2, 30) + Field('$', 6, 'a') + "\x1b:\"" +
         At(0, 0) + "\x1d" "@ " + Field('0', 8, 'b') + "\x1b;\"" + "\x1b;!" + At(10, 4) + Field(' ', 4, 'c')},
    {"BlockModeFieldsAndAttributeCells", kBlockMode + "\x1bI" + At(1, 0) + "\x1d" "@ " + Field('$', 12, 'a') +
                                             "\x1d" "@ " + At(1, 40) + Field('0', 6, 'b') + "\x1bX"},
    // Attribute cells that go on with the held spread at the cursor, each
    // followed by its text, and the same broken once each way: the spread
    // meeting a field start or a protected cell, a cell at or next to the
    // row's end, a cell before text already written, erases and a roll
    // between the cell and its text, block mode's inserts.
    {"AttributeCellsAndTextGoingOnWithTheHeldSpread",
     "\x1bI" + At(2, 0) + Field('$', 20, 'a') + Field('0', 20, 'b') + Field(' ', 5, 'c') + Field('$', 0, 'd') +
         Field('0', 1, 'e') + At(2, 70) + Field('$', 3, 'f') + Field(' ', 4, 'g') + At(3, 0) + "\x1b" "6$\x1b" "60"},
    {"TheHeldSpreadMeetingAFieldStartAndAProtectedCell",
     kBlockMode + "\x1bI" + At(4, 30) + "\x1d" "@0" + At(4, 50) + "\x1d" "@ " + "\x01" "C\x03" +
         static_cast<char>('C' ^ 0x03) + At(4, 10) + Field('$', 10, 'a') + Field('0', 9, 'b') + Field(' ', 12, 'c') +
         Field('$', 20, 'd') + At(4, 0) + Field('0', 3, 'e')},
    {"AttributeCellsAtAndNextToTheRowsEnd",
     "\x1bI" + At(6, 60) + Field('$', 17, 'a') + Field('0', 0, 'b') + Field(' ', 5, 'c') + At(7, 77) +
         Field('$', 1, 'd') + Field('0', 3, 'e') + At(8, 79) + Field(' ', 0, 'f') + At(8, 79) + "\x1b" "6$"},
    {"AttributeCellsBeforeTextAlreadyWritten",
     "\x1bI" + At(9, 0) + Field('$', 30, 'a') + At(9, 4) + Field('0', 3, 'b') + At(9, 2) + "\x1b" "6 " + At(9, 20) +
         Field('$', 15, 'c') + At(9, 1) + Field('0', 1, 'd')},
    {"ErasesAndARollBetweenACellAndItsText",
     "\x1bI" + At(11, 0) + Field('$', 10, 'a') + "\x1b" "60\x1bK" + "after an erase" + At(11, 40) +
         "\x1b" "6 \x1bJ" + "after the page's" + At(12, 0) + Field('$', 6, 'b') + "\x1b" "60\x1bS" + "rolled"},
    // A spread over the fill of a clear keeps the fill's flag words: a
    // protected field over the cleared page gives them their bits first.
    {"AttributeCellsAndTextOverAClearedProtectedField",
     kBlockMode + "\x1bI" + At(1, 0) + "\x1d" "@0" + At(3, 0) + Field('$', 20, 'a') + Field('0', 20, 'b') +
         Field(' ', 50, 'c') + At(5, 10) + Field('$', 5, 'd') + "\x1bI" + Field('0', 10, 'e')},
    // A spread up to an attribute cell before an erase's fill to the end.
    {"AnAttributeCellBeforeAnotherAndAnEraseToTheEnd",
     "\x1bI" + At(5, 0) + Field('$', 5, 'a') + At(5, 20) + Field('0', 5, 'b') + At(6, 0) + "\x1bJ" + At(5, 10) +
         Field(' ', 3, 'c') + At(7, 0) + "after"},
    {"BlockModeInsertsBetweenACellAndItsText",
     kBlockMode + "\x1bI" + At(11, 0) + Field('$', 10, 'a') + "\x1b" "60\x1bO" + "after an insert" +
         At(11, 40) + "\x1b" "6 \x1bL" + "after a line" + At(12, 0) + Field('$', 6, 'b') + "\x1b" "60\x1bP" + "x"},
};

INSTANTIATE_TEST_SUITE_P(Screens, HeldSpreads, ::testing::ValuesIn(kHeldCases),
                         [](const ::testing::TestParamInfo<HeldCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ql::tandem::test
