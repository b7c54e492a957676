// Text written along a row in runs against the cell-by-cell writer, and a
// block of host data against its bytes one by one: every stream of a table
// leaves the same page memory, display cells, cursor and status row either
// way.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "api/cellattr.h"
#include "term3164harness.h"

namespace ql::term3164::test {
namespace {

const std::string kEsc = "\x1b";

struct RunStream {
  const char* name;
  std::string bytes;
  // Settings both terminals take before the stream.
  std::vector<std::pair<const char16_t*, int32_t>> settings = {};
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

// Rows addressed and filled to their last column in fields of 20, each
// after its own attribute, as a full-screen repaint: the last row's last
// character wraps and scrolls the page.
std::string Repaint() {
  const char* attributes[] = {"@", "H", "A"};
  std::string bytes = kEsc + "H" + kEsc + "J";
  for (int32_t row = 0; row < 24; ++row) {
    bytes += At(row, 0);
    for (int32_t field = 0; field < 4; ++field) {
      bytes += CharacterAttribute(attributes[(row * 4 + field) % 3]);
      for (int32_t i = 0; i < 20; ++i) bytes += static_cast<char>('!' + (row * 7 + field * 13 + i) % 94);
    }
  }
  return bytes;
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
    {"a full-screen repaint, twice", Repaint() + Repaint()},
    {"rows to their last column with LineWrap off", At(3, 70) + "abcdefghijklmnop" + At(23, 75) + "qrstuvwxyz",
     {{u"LineWrap", 0}}},
    {"the last row's last column with Scroll off", At(23, 70) + "abcdefghijklmnop", {{u"Scroll", 0}}},
    {"to a narrow window's edge and on, the page below scrolled into view",
     Layout(4, {24, 39, 24, 39}) + Pages({48, 39, 1, 24, 39, 1}) + At(0, 30) + "0123456789abcdef" + At(23, 25) +
         std::string(40, 'w') + At(47, 30) + "the page's last row"},
    {"text ending inside rows of both partitions, the first's window scrolled",
     Layout(4, {24, 39, 24, 39}) + Pages({48, 39, 1, 24, 39, 1}) + At(30, 3) + "mid-row" + kEsc + " qB" + At(2, 5) +
         "beside" + kEsc + " qA" + "back"},
    {"past the right edge of a window narrower than its page", Pages({24, 100, 1}) + At(0, 70) +
                                                                   std::string(40, 'p') + At(5, 95) + "wraps"},
};

TEST(Term3164RunWrites, RunsLeaveWhatTheCellWriterLeaves) {
  for (const RunStream& stream : kStreams) {
    Term3164Harness runs;
    Term3164Harness cells;
    cells.Terminal().SetRunWrites(false);
    for (const auto& [name, value] : stream.settings) {
      ASSERT_EQ(runs.SetInteger(name, value), TE_OK) << stream.name;
      ASSERT_EQ(cells.SetInteger(name, value), TE_OK) << stream.name;
    }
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
    for (const auto& [name, value] : stream.settings) {
      ASSERT_EQ(block.SetInteger(name, value), TE_OK) << stream.name;
      ASSERT_EQ(bytes.SetInteger(name, value), TE_OK) << stream.name;
    }
    block.Feed(stream.bytes + moves);
    for (const char c : stream.bytes + moves) bytes.Feed(std::string(1, c));
    EXPECT_EQ(Outcome(block), Outcome(bytes)) << stream.name;
  }
}

}  // namespace
}  // namespace ql::term3164::test
