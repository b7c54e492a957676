// Text written along a row in runs against the cell-by-cell writer, and a
// block of host data against its bytes one by one: every stream of a table
// leaves the same page memory, display cells, cursor and status row either
// way.
#include <gtest/gtest.h>

#include <string>

#include "api/cellattr.h"
#include "term3164harness.h"

namespace ql::term3164::test {
namespace {

const std::string kEsc = "\x1b";

struct RunStream {
  const char* name;
  std::string bytes;
};

// What a stream left: the display (characters, attributes), the cursor,
// the status line, and the page rows as page memory holds them with each
// cell's code.
std::string Outcome(Term3164Harness& t) {
  std::string out;
  for (int32_t row = 0; row < t.Rows(); ++row) {
    out += t.Line(row) + "\n";
    for (int32_t column = 0; column < t.Columns(); ++column) {
      const CellAttr a = t.Attr(row, column);
      out += std::to_string(a.flags) + "/" + std::to_string(a.colour1) + "/" + std::to_string(a.colour2) + " ";
    }
    out += "\n";
  }
  const Term3164& terminal = t.Terminal();
  for (int32_t row = 0; row < terminal.PageRows(); ++row) {
    out += t.PageRow(row) + "|";
    for (int32_t column = 0; column < terminal.PageColumns(); ++column)
      out += std::to_string(terminal.Memory().Code(terminal.CellOf(row, column))) + ",";
    out += "\n";
  }
  out += "cursor " + std::to_string(t.Cursor().first) + "," + std::to_string(t.Cursor().second) + "\n";
  out += "status " + t.StatusLine() + "\n";
  return out;
}

const RunStream kStreams[] = {
    {"plain text over a row's end and the screen's", std::string(2000, 'x') + "tail"},
    {"addressed runs with character attributes",
     kEsc + "H" + kEsc + "J" + At(3, 5) + CharacterAttribute("@") + "normal" + CharacterAttribute("H") + "bright" +
         CharacterAttribute("A") + "reverse" + At(23, 70) + "to the last row and on"},
    {"runs into, across and over fields",
     At(2, 0) + Field("@") + At(2, 10) + Field(" B") + At(2, 30) + Field("A") + At(2, 0) +
         "a run that crosses two fields and their attributes" + At(2, 12) + CharacterAttribute("A") + "own"},
    {"special graphics through G0 and back", kEsc + "<A" + At(4, 4) + "lqqk x~ abc" + kEsc + "<@" + "lqk"},
    {"text in a reverse field with attributes of its own",
     At(6, 0) + Field("A") + CharacterAttribute("@") + "plain in reverse" + CharacterAttribute("H") + "bright"},
    {"characters 0x7F-0xFF between runs", At(8, 0) + "ab\x7f" "cd\xec\xf1\xeb" "ef\x80\xff" "gh"},
    {"the last columns of a row and a field", At(9, 75) + "abcdefgh" + At(10, 0) + Field("@") + At(10, 5) +
                                                 Field("@") + At(10, 0) + "0123456789"},
};

TEST(Term3164RunWrites, RunsLeaveWhatTheCellWriterLeaves) {
  for (const RunStream& stream : kStreams) {
    Term3164Harness runs;
    Term3164Harness cells;
    cells.Terminal().SetRunWrites(false);
    runs.Feed(stream.bytes);
    cells.Feed(stream.bytes);
    EXPECT_EQ(Outcome(runs), Outcome(cells)) << stream.name;
  }
}

// The status row is painted once at the end of a block of host data: a
// stream in one block leaves what it leaves fed a byte at a time, the row
// painted after each.
TEST(Term3164RunWrites, OneBlockLeavesWhatBytesOneByOneLeave) {
  const std::string moves = At(5, 5) + "abc" + kEsc + "A" + kEsc + "C" + At(20, 60) + "xyz\r\n" + kEsc + "H";
  for (const RunStream& stream : kStreams) {
    Term3164Harness block;
    Term3164Harness bytes;
    block.Feed(stream.bytes + moves);
    for (const char c : stream.bytes + moves) bytes.Feed(std::string(1, c));
    EXPECT_EQ(Outcome(block), Outcome(bytes)) << stream.name;
  }
}

}  // namespace
}  // namespace ql::term3164::test
