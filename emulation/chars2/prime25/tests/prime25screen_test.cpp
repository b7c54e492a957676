// The screen operations: attribute markers and what they govern, insert
// and delete with the protect map and the markers moving with the text,
// and the protected-field tabs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/cellattr.h"
#include "prime25harness.h"

namespace ql::prime25::test {
namespace {

std::vector<int32_t> MarkerPositions(const Prime25& terminal) {
  std::vector<int32_t> positions;
  for (const AttributeMarker& marker : terminal.Markers()) positions.push_back(marker.position);
  return positions;
}

// A cell of the 80-column screen.
int32_t Position(int32_t row, int32_t column) { return row * 80 + column; }

TEST(Prime25Screen, AMarkerGovernsTheCellsAfterItUpToTheNext) {
  Prime25Harness prime;
  prime.Feed("\x1bY )text\x1bY *\x1b" "04");
  EXPECT_EQ(prime.Char(0, 10), u' ');
  EXPECT_EQ(prime.Attr(0, 10).flags, 0u);
  EXPECT_TRUE(prime.Terminal().IsProtected(10));
  EXPECT_EQ(prime.Attr(0, 11).flags, kCellReverse);
  EXPECT_EQ(prime.Char(0, 11), u'x');
  EXPECT_EQ(prime.Attr(23, 79).flags, kCellReverse);
  EXPECT_EQ(prime.Cursor(), std::make_pair(0, 11));
  // A second marker ends the first one's span.
  prime.Feed("\x1bY!*\x1b" "08");
  EXPECT_EQ(prime.Attr(1, 9).flags, kCellReverse);
  EXPECT_EQ(prime.Attr(1, 11).flags, kCellUnderline);
  EXPECT_EQ(MarkerPositions(prime.Terminal()), (std::vector<int32_t>{10, 90}));
}

// Text keeps the attribute in force at its cells; typing over a marker
// removes it and its span shows what was in force before it.
TEST(Prime25Screen, TypingOverAMarker) {
  Prime25Harness prime;
  prime.Feed("\x1b" "02\x1bY &\x1b" "04\x1bY (ab");
  EXPECT_EQ(prime.Attr(0, 5).flags, kCellBlink);
  EXPECT_EQ(prime.Attr(0, 8).flags, kCellReverse);
  prime.Feed("\x1bY &Z");
  EXPECT_EQ(MarkerPositions(prime.Terminal()), (std::vector<int32_t>{0}));
  EXPECT_EQ(prime.Char(0, 6), u'Z');
  EXPECT_EQ(prime.Attr(0, 6).flags, kCellBlink);
  EXPECT_EQ(prime.Attr(0, 8).flags, kCellBlink);
  EXPECT_EQ(prime.Char(0, 8), u'a');
  EXPECT_EQ(prime.Attr(5, 0).flags, kCellBlink);
}

// The first of the markers found as the others are: typed over, it goes;
// set again, it takes the new code and stays one marker.
TEST(Prime25Screen, TheFirstOfSeveralMarkers) {
  Prime25Harness prime;
  prime.Feed("\x1bY& \x1b" "04ab\x1b" "08cd\x1bY& \x1b" "02");
  EXPECT_EQ(MarkerPositions(prime.Terminal()), (std::vector<int32_t>{Position(6, 0), Position(6, 3)}));
  EXPECT_EQ(prime.Attr(6, 1).flags, kCellBlink);
  prime.Feed("\x1bY& Z");
  EXPECT_EQ(MarkerPositions(prime.Terminal()), (std::vector<int32_t>{Position(6, 3)}));
  EXPECT_EQ(prime.Char(6, 0), u'Z');
  EXPECT_EQ(prime.Attr(6, 0).flags, 0u);
  EXPECT_EQ(prime.Attr(6, 1).flags, 0u);
  EXPECT_EQ(prime.Attr(6, 4).flags, kCellUnderline);
}

// Written protected over a marker, a cell keeps what the span before the
// marker shows and takes the protected attribute's flags too.
TEST(Prime25Screen, WriteProtectedOverAMarker) {
  Prime25Harness prime;
  prime.Feed("\x1bY' \x1b" "04ab\x1b" "08cd\x1bY'#\x1b)Z\x1b(");
  EXPECT_EQ(MarkerPositions(prime.Terminal()), (std::vector<int32_t>{Position(7, 0)}));
  EXPECT_EQ(prime.Char(7, 3), u'Z');
  EXPECT_TRUE(prime.Terminal().IsProtected(Position(7, 3)));
  EXPECT_EQ(prime.Attr(7, 3).flags, kCellReverse | AttributeFlags(Prime25::kProtectedCodeAtReset));
  EXPECT_EQ(prime.Attr(7, 4).flags, kCellReverse);
}

TEST(Prime25Screen, EraseMarkersOverTheOnlyMarker) {
  Prime25Harness prime;
  prime.Feed("\x1bY%*\x1b" "04text\x1bY%(\x1bK");
  EXPECT_TRUE(prime.Terminal().Markers().empty());
  EXPECT_EQ(prime.Attr(5, 8).flags, 0u);
  EXPECT_EQ(prime.Attr(5, 79).flags, 0u);
  EXPECT_EQ(prime.Attr(23, 79).flags, 0u);
  EXPECT_EQ(prime.Line(5), "");
  EXPECT_FALSE(prime.Terminal().IsProtected(Position(5, 10)));
}

// In protect mode a character inserted moves only the field's cells.
TEST(Prime25Screen, InsertCharacterInAField) {
  Prime25Harness prime;
  prime.Feed("abcd\x1b)XY\x1b(efgh\x1b&\x1bY  \x1bQ");
  EXPECT_EQ(prime.Line(0), " abcXYefgh");
  EXPECT_FALSE(prime.Terminal().IsProtected(0));
  EXPECT_TRUE(prime.Terminal().IsProtected(4));
  // Outside protect mode the row moves and its last cell is lost.
  Prime25Harness plain;
  plain.Feed("\x1bY mabc\x1bY  \x1bQ");
  EXPECT_EQ(plain.Line(0), std::string(78, ' ') + "ab");
  plain.Feed("\x1bW");
  EXPECT_EQ(plain.Line(0), std::string(77, ' ') + "ab");
}

// Insert line at row 0: row 22 goes to row 23, row 23 is lost, the label
// row stays; protect bytes and markers move with their rows.
TEST(Prime25Screen, InsertLineAtRowZero) {
  Prime25Harness prime;
  prime.Feed("\x1bz(LABELS\r\x1bY6 row22\x1bY7 row23\x1bY\"!\x1b" "04\x1bY#\"\x1b)P\x1b(\x1bY  \x1bM");
  EXPECT_EQ(prime.Line(23), "row22");
  EXPECT_EQ(prime.LabelLine(), "LABELS");
  EXPECT_EQ(prime.Line(0), "");
  EXPECT_EQ(MarkerPositions(prime.Terminal()), (std::vector<int32_t>{Position(3, 1)}));
  EXPECT_TRUE(prime.Terminal().IsProtected(Position(4, 2)));
  EXPECT_FALSE(prime.Terminal().IsProtected(Position(3, 2)));
  EXPECT_EQ(prime.Char(4, 2), u'P');
  prime.Feed("\x1bl");
  EXPECT_EQ(prime.Line(22), "row22");
  EXPECT_EQ(MarkerPositions(prime.Terminal()), (std::vector<int32_t>{Position(2, 1)}));
  EXPECT_TRUE(prime.Terminal().IsProtected(Position(3, 2)));
}

// The protected-field tabs, from cells of a row with two fields.
TEST(Prime25Screen, FieldTabs) {
  struct Case {
    const char* control;
    int32_t fromColumn;
    int32_t toColumn;
  };
  // Protected: 0-1 and 5-6; fields 2-4 and 7 on.
  const Case cases[] = {
      {"\x1bI", 7, 2},  // from a field's first cell to the previous field's first
      {"\x1bI", 9, 7},  // inside a field to its first cell
      {"\x1bI", 3, 2},
      {"\t", 2, 7},
      {"\t", 8, 2},  // no field after it on the screen: home, then the first field
  };
  for (const Case& c : cases) {
    Prime25Harness prime;
    prime.Feed("\x1b)PP\x1b(   \x1b)PP\x1b(\x1b&");
    const std::string to = "\x1bY " + std::string(1, static_cast<char>(32 + c.fromColumn));
    prime.Feed(to);
    prime.Feed(c.control);
    EXPECT_EQ(prime.Cursor(), std::make_pair(0, c.toColumn)) << c.control << " from " << c.fromColumn;
  }
}

TEST(Prime25Screen, TabStops) {
  Prime25Harness prime;
  prime.Feed("\t");
  EXPECT_EQ(prime.Cursor(), std::make_pair(0, 8));
  prime.Feed("\x1bY o\t");
  EXPECT_EQ(prime.Cursor(), std::make_pair(1, 8));
  prime.Feed("\x1bI");
  EXPECT_EQ(prime.Cursor(), std::make_pair(0, 72));
  prime.Feed("\x1b" "e\t");
  EXPECT_EQ(prime.Cursor(), std::make_pair(0, 72));
  prime.Feed("\x1bY +\x1b" "f\x1bY  \t");
  EXPECT_EQ(prime.Cursor(), std::make_pair(0, 11));
}

// A full-screen repaint as a host sends one: the screen cleared, each row
// addressed and filled with four fields of 20, a marker before each; the
// fourth field runs past the row's end onto the row's first marker.
std::string Repaint() {
  const char* attributes[] = {"@", "4", "8"};
  std::string bytes = "\x1b*";
  for (int32_t row = 0; row < 24; ++row) {
    bytes += std::string("\x1bY") + static_cast<char>(' ' + row) + ' ';
    for (int32_t field = 0; field < 4; ++field) {
      bytes += std::string("\x1b" "0") + attributes[(row * 4 + field) % 3];
      for (int32_t i = 0; i < 20; ++i) bytes += static_cast<char>('!' + (row * 7 + field * 13 + i) % 94);
    }
  }
  return bytes;
}

// What a stream left: every cell's character and attribute, the protected
// cells, the markers and the cursor.
std::string Outcome(const Prime25Harness& prime) {
  std::string out;
  const Prime25& terminal = prime.Terminal();
  for (int32_t row = 0; row < terminal.Rows(); ++row) {
    out += prime.Line(row) + "\n";
    for (int32_t column = 0; column < terminal.Columns(); ++column) {
      const CellAttr a = prime.Attr(row, column);
      out += std::to_string(a.flags) + "/" + std::to_string(a.colour1) + "/" + std::to_string(a.colour2) +
             (terminal.IsProtected(Position(row, column)) ? "p " : " ");
    }
    out += "\n";
  }
  for (const AttributeMarker& marker : terminal.Markers())
    out += std::to_string(marker.position) + ":" + std::to_string(marker.code) + " ";
  out += "\ncursor " + std::to_string(prime.Cursor().first) + "," + std::to_string(prime.Cursor().second);
  return out;
}

// The last marker's span is painted when the display needs it, and text
// or a marker at its start takes it over: a stream in one block leaves
// what it leaves fed a byte at a time, the span painted after each.
TEST(Prime25Screen, OneBlockLeavesWhatBytesOneByOneLeave) {
  const struct {
    const char* name;
    std::string bytes;
  } streams[] = {
      {"a full-screen repaint, twice", Repaint() + Repaint()},
      {"a marker further on, the cells between untouched", "\x1bY% \x1b" "04\x1bY%*\x1b" "08x\x1bY%-\x1b" "0@"},
      {"markers one after another, then text", "\x1bY% \x1b" "04\x1b" "08\x1b" "02abc\x1b" "0@def"},
      {"a marker before the last, inside its span",
       "\x1bY%(\x1b" "04tail\x1bY% \x1b" "08head\x1bY%$\x1b" "02x"},
      {"text over the first of several markers", "\x1bY& \x1b" "04ab\x1b" "08cd\x1bY& Z\x1b" "0@"},
      {"a row's end wrapping onto its markers",
       "\x1bY' \x1b" "08start\x1bY'k\x1b" "04" + std::string(20, 'w') + "\x1b" "02more"},
      {"a marker in a row's last column, then text", "\x1bY(o\x1b" "04next"},
      {"a marker in the screen's last cell", "\x1bY7o\x1b" "08"},
      {"a marker, then text before it and elsewhere, then at its span",
       "\x1bY) \x1b" "04\x1bY) ab\x1bY*(cd\x1bY)!ef"},
      {"a marker, then another on its cell", "\x1bY+$\x1b" "04\x1bY+$\x1b" "08gh"},
      {"a marker, then a line feed and text", "\x1bY,$\x1b" "04\nij"},
      {"a marker, then the screen cleared", "\x1bY-$\x1b" "04\x1b*kl"},
  };
  for (const auto& stream : streams) {
    Prime25Harness block;
    Prime25Harness bytes;
    block.Feed(stream.bytes);
    for (const char c : stream.bytes) bytes.Feed(std::string(1, c));
    EXPECT_EQ(Outcome(block), Outcome(bytes)) << stream.name;
  }
}

// Host text written in runs, over markers too, against PutChar a
// character at a time: every stream leaves the same cells, protection,
// markers and cursor.
TEST(Prime25Screen, RunsLeaveWhatPutCharLeaves) {
  const struct {
    const char* name;
    std::string bytes;
  } streams[] = {
      {"a full-screen repaint, twice", Repaint() + Repaint()},
      {"text over a row's first marker, the span after it longer",
       "\x1bY# \x1b" "04abcdefghij\x1b" "08tail\x1bY# XYZ"},
      {"text over a marker, the next marker right after it", "\x1bY$!\x1b" "04\x1b" "08ab\x1bY$!pq"},
      {"text over the last marker, its span pending", "\x1bY%\"\x1b" "04abc\x1bY%\"W"},
      {"text over the last marker, its pending span further on",
       "\x1bY&(\x1b" "08abcdef\x1bY&(vw"},
      {"text over a marker in the row's last column", "\x1bY'o\x1b" "04\x1bY'oxy"},
      {"text over a marker whose span holds a protected cell",
       "\x1bY( \x1b" "04ab\x1b)P\x1b(cd\x1b" "08\x1bY( stu"},
      {"text over a marker, past the row's end and onto the next",
       "\x1bY) \x1b" "02\x1bY)o\x1b" "04" + std::string(12, 'n')},
      {"text over a marker under auto wrap off", "\x1b" "d.\x1bY* \x1b" "04ab\x1bY* " + std::string(90, 'm')},
      {"characters past 0x7E over a marker", "\x1bY+ \x1b" "04ab\x1bY+ \xe9\xe8\x7fxy"},
  };
  for (const auto& stream : streams) {
    Prime25Harness runs;
    Prime25Harness characters;
    characters.Terminal().SetRunWrites(false);
    runs.Feed(stream.bytes);
    characters.Feed(stream.bytes);
    EXPECT_EQ(Outcome(runs), Outcome(characters)) << stream.name;
  }
}

}  // namespace
}  // namespace ql::prime25::test
