// The sequences and text output: the terminal's edge cases as one table,
// each a host stream and what the screen, the cursor, the attributes and
// the bell show afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "qnxharness.h"
#include "text/utf16.h"

namespace ql::qnx::test {
namespace {

using Check = std::function<void(QnxHarness&)>;

// One row of the table. QnxEdgeTest builds a new harness for it, feeds setup and then stream, and
// only then runs the check, so the check sees the combined effect of both strings. The strings
// come from plain literals, whose conversion to std::string stops at a NUL, so a zero byte cannot
// be written directly in a row.
struct EdgeCase {
  // Also becomes the suffix of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores, as googletest requires.
  const char* name;
  // Fed first, then the stream under test.
  std::string setup;
  // A hex escape takes as many hex digits as follow it, so a sequence whose next character is 0-9,
  // a-f or A-F is split into two literals. "\x1b" "c" is ESC and c, while "\x1bc" would be one
  // value too large for a char. "\x1bK" needs no split.
  std::string stream;
  // Gets the harness as non-const, so it may feed more text between its expectations.
  Check check;
};

// googletest finds this overload by argument-dependent lookup and uses it to describe the
// parameter. Without it a failing case would be shown as a dump of the struct's bytes.
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

// Row and column count from 0. They are captured by value because the lambda runs long after this
// call has returned, when the table is tested.
Check CursorAt(int32_t row, int32_t column) {
  return [=](QnxHarness& qnx) { EXPECT_EQ(qnx.Cursor(), std::make_pair(row, column)) << qnx.Screen(); };
}

// Looks at the terminal's current attribute, the one later text will get, and not at a cell. In
// the expected value the background comes before the foreground, the reverse of the sequence's
// digits: ESC @ 7 4 is Attribute(0, 4, 15), with foreground 7 mapped to 15.
Check AttributeIs(CellAttr attribute) {
  return [=](QnxHarness& qnx) {
    const CellAttr& got = qnx.Terminal().Attribute();
    // The comparison yields only true or false, so the parts are streamed by hand. The int{} casts
    // make the colours print as numbers, not as characters.
    EXPECT_TRUE(got == attribute) << got.flags << "/" << int{got.colour1} << "/" << int{got.colour2};
  };
}

// The text is UTF-8 and has no trailing blanks, so an empty row is "". Blanks before the last
// character do count: an X written at column 20 is expected as twenty spaces and "X".
Check LineIs(int32_t row, std::string text) {
  return [=](QnxHarness& qnx) { EXPECT_EQ(qnx.Line(row), text) << qnx.Screen(); };
}

// Checks what a written or erased cell holds, which can differ from the current attribute once
// that has changed.
Check CellAttrIs(int32_t row, int32_t column, CellAttr attribute) {
  return [=](QnxHarness& qnx) {
    const CellAttr got = qnx.Attr(row, column);
    EXPECT_TRUE(got == attribute) << row << "," << column << ": " << got.flags << "/" << int{got.colour1} << "/"
                                  << int{got.colour2};
  };
}

// Counts from the harness's creation, so bells rung by the setup are included.
Check BellsAre(int32_t bells) {
  return [=](QnxHarness& qnx) { EXPECT_EQ(qnx.Bells(), bells); };
}

// Runs the checks in order. They use EXPECT macros, so a failing one does not stop those after it.
Check All(std::initializer_list<Check> checks) {
  // The list is copied into a vector because an initializer_list's elements live only until the
  // end of the full expression, while the returned function is called much later.
  return [list = std::vector<Check>(checks)](QnxHarness& qnx) {
    for (const Check& check : list) check(qnx);
  };
}

// ESC Y with the row and column as characters from the space on.
std::string At(int row, int column) {
  // At(10, 20) gives ESC Y * 4, since 10 + 32 is 42, the code of *, and 20 + 32 is 52, the code of
  // 4. The std::string must come first: a literal plus a char would be pointer arithmetic.
  return std::string("\x1bY") + static_cast<char>(row + 32) + static_cast<char>(column + 32);
}

// Eight rows labelled "row 0" to "row 7" at their starts, the cursor home.
const std::string kLabelledRows = "row 0\r\nrow 1\r\nrow 2\r\nrow 3\r\nrow 4\r\nrow 5\r\nrow 6\r\nrow 7\x1bH";

// Must stay below kLabelledRows, which its rows copy during the file's start-up initialisation in
// order of definition. Repeat counts are a character less 32: % is 37 and writes five, # writes
// three, a space none. With $ from column 78, two of the four characters fit and two wrap. The run
// of 90 from column 75 splits into 5, 80 and 5, which leaves the cursor at column 5 of the third
// row.
const EdgeCase kEdgeCases[] = {
    // Cursor addressing with character parameters.
    {"AddressWithTwoSpacesIsHome", "\x1bY((", "\x1bY  ", CursorAt(0, 0)},
    {"AddressPastTheScreenIsClamped", "", "\x1bY\x55\x70", CursorAt(23, 79)},
    {"AddressBelowTheSpaceIsZero", "\x1bY((", "\x1bY\x10\x05", CursorAt(0, 0)},
    {"AddressByEqualsSign", "", "\x1b=%*", CursorAt(5, 10)},
    {"AddressThenText", "", At(10, 20) + "X", All({LineIs(10, std::string(20, ' ') + "X"), CursorAt(10, 21)})},
    // The repeat of a character.
    {"RepeatWithASpaceWritesNothing", "", "\x1bg x", All({LineIs(0, ""), CursorAt(0, 0)})},
    {"RepeatPercentWritesFive", "", "\x1bg%x", All({LineIs(0, "xxxxx"), CursorAt(0, 5)})},
    {"RepeatBelowTheSpaceWritesNothing", "", "\x1bg\x05x", LineIs(0, "")},
    {"RepeatTranslatesItsCharacter", "", "\x1bg#\x18", LineIs(0, Utf16ToUtf8(u"\u2191\u2191\u2191"))},
    {"RepeatOfAHighCodeRingsForEachCharacter", "", "\x1bg#\xc4",
     All({LineIs(0, Utf16ToUtf8(u"\u2500\u2500\u2500")), BellsAre(3)})},
    {"RepeatWrapsLikeText", At(0, 78), "\x1bg$y", All({LineIs(0, std::string(78, ' ') + "yy"), LineIs(1, "yy")})},
    // Backspace, the wrapping moves and the scrolling ones.
    {"BackspaceAtHomeScrollsDownToTheLastColumn", kLabelledRows, "\b",
     All({LineIs(0, ""), LineIs(1, "row 0"), CursorAt(0, 79)})},
    {"BackspaceAtColumnZeroGoesToTheRowAbove", At(5, 0), "\b", CursorAt(4, 79)},
    {"BackspaceMovesLeft", At(5, 5), "\b", CursorAt(5, 4)},
    {"RightWrappingOnTheLastCellGoesHomeWithoutScrolling", kLabelledRows + At(23, 79),
     "\x1b"
     "c",
     All({CursorAt(0, 0), LineIs(0, "row 0")})},
    {"RightWrappingAtTheEndOfARow", At(3, 79),
     "\x1b"
     "c",
     CursorAt(4, 0)},
    {"LeftWrappingAtHomeGoesToTheLastCell", kLabelledRows,
     "\x1b"
     "d",
     All({CursorAt(23, 79), LineIs(0, "row 0")})},
    {"LineFeedOnTheLastRowScrolls", kLabelledRows + At(23, 4), "\n",
     All({LineIs(0, "row 1"), LineIs(6, "row 7"), CursorAt(23, 4)})},
    {"LineFeedKeepsTheColumn", At(3, 7), "\n", CursorAt(4, 7)},
    {"UpStopsAtTheTop", At(0, 3),
     "\x1b"
     "A",
     CursorAt(0, 3)},
    {"UpWrappingGoesToTheLastRow", At(0, 3),
     "\x1b"
     "a",
     CursorAt(23, 3)},
    {"DownStopsAtTheBottom", At(23, 3),
     "\x1b"
     "B",
     CursorAt(23, 3)},
    {"DownWrappingGoesToTheFirstRow", At(23, 3),
     "\x1b"
     "b",
     CursorAt(0, 3)},
    {"RightStopsAtTheLastColumn", At(2, 79),
     "\x1b"
     "C",
     CursorAt(2, 79)},
    {"LeftStopsAtColumnZero", At(2, 0),
     "\x1b"
     "D",
     CursorAt(2, 0)},
    {"ReverseIndexScrollsAtTheTop", kLabelledRows, "\x1bI", All({LineIs(0, ""), LineIs(1, "row 0"), CursorAt(0, 0)})},
    {"ReverseIndexMovesUp", At(4, 4), "\x1bI", CursorAt(3, 4)},
    // The 8-bit cursor codes move, and show nothing.
    {"EightBitUpScrollsAtTheTop", kLabelledRows, "\xa1", All({LineIs(1, "row 0"), CursorAt(0, 0), BellsAre(0)})},
    {"EightBitLeftRightDown", At(5, 5), "\xa4\xa4\xa6\xa9\xa9", All({CursorAt(7, 4), LineIs(5, ""), BellsAre(0)})},
    {"EightBitDownStopsAtTheBottom", At(23, 0), "\xa9", All({CursorAt(23, 0), LineIs(0, "")})},
    // The arrows of codes 18, 19 and 1A hex.
    {"ArrowCodesShowArrows", "", "\x18\x19\x1a", LineIs(0, Utf16ToUtf8(u"\u2191\u2193\u2192"))},
    {"HorizontalTabMovesNothing", At(3, 3), "\t", All({CursorAt(3, 3), LineIs(3, "")})},
    {"CarriageReturn", At(3, 3), "\r", CursorAt(3, 0)},
    {"HomeSequence", At(3, 3), "\x1bH", CursorAt(0, 0)},
    {"BellRings", "", "\a", BellsAre(1)},
    {"FormFeedClearsAndHomes", kLabelledRows + At(5, 5) + "\x1b#6", "\f",
     [](QnxHarness& qnx) {
       // The setup leaves text here, a line attribute on row 5 and the cursor at (5, 5), so each
       // of the three expectations fails if the form feed does nothing.
       EXPECT_EQ(qnx.Line(0), "");
       EXPECT_EQ(qnx.LineAttr(5), 0);
       EXPECT_EQ(qnx.Cursor(), std::make_pair(0, 0));
     }},
    // The per-row pending wrap.
    {"LastColumnKeepsTheCursor", At(0, 79), "A", All({CursorAt(0, 79), LineIs(0, std::string(79, ' ') + "A")})},
    {"PendingWrapMovesToTheNextRow", At(0, 79) + "A", "B", All({CursorAt(1, 1), LineIs(1, "B")})},
    {"PendingWrapScrollsAtTheBottom", "top" + At(23, 79) + "A", "B",
     All({CursorAt(23, 1), LineIs(23, "B"), LineIs(22, std::string(79, ' ') + "A"), LineIs(0, "")})},
    {"CarriageReturnCancelsThePendingWrap", At(0, 79) + "A", "\rB",
     All({CursorAt(0, 1), LineIs(0, "B" + std::string(78, ' ') + "A"), LineIs(1, "")})},
    {"AMoveToAnotherRowCancelsThePendingWrap", At(0, 79) + "A",
     "\x1b"
     "BB",
     All({LineIs(1, std::string(79, ' ') + "B"), CursorAt(1, 79), LineIs(2, "")})},
    {"ALongRunWrapsRowByRow", At(1, 75), std::string(90, 'z'),
     All({LineIs(1, std::string(75, ' ') + "zzzzz"), LineIs(2, std::string(80, 'z')), LineIs(3, "zzzzz"),
          CursorAt(3, 5)})},
    {"WithoutWrapTheLastColumnIsOverwritten", "\x1bi" + At(0, 78), "xyz",
     All({CursorAt(0, 79), LineIs(0, std::string(78, ' ') + "xz"), LineIs(1, "")})},
    {"WrapOnAgain", "\x1bi\x1bh" + At(0, 79), "ab", All({LineIs(1, "b"), CursorAt(1, 1)})},
    // Attributes and colours.
    {"ColoursSevenOnFour", "", "\x1b@74", AttributeIs(Attribute(0, 4, 15))},
    {"ColoursThroughTheMap", "", "\x1b@30X",
     All({AttributeIs(Attribute(0, 0, 3)), CellAttrIs(0, 0, Attribute(0, 0, 3))})},
    {"ColourOutsideTheMapKeepsItsValue", "\x1b@25", "\x1b@9x", AttributeIs(Attribute(0, 5, 2))},
    {"EraseColoursOnlyForLaterErasures", "abc\x1b@12",
     "\x1b!34"
     "def",
     [](QnxHarness& qnx) {
       // The setup's ESC @ 1 2 is still in force: ESC ! sets the erase colours apart from the text
       // colours.
       EXPECT_TRUE(qnx.Terminal().Attribute() == Attribute(0, 2, 1));
       EXPECT_TRUE(qnx.Attr(0, 0) == kNormal) << "written before";
       EXPECT_TRUE(qnx.Attr(0, 3) == Attribute(0, 2, 1)) << "text keeps the current attribute";
       // Column 10 is beyond the text, so it shows that choosing erase colours repaints nothing by
       // itself.
       EXPECT_TRUE(qnx.Attr(0, 10) == kNormal) << "no erasure yet";
       // After "abcdef" the cursor is at column 6, so this erases from there to the end of the
       // row. Column 10 takes the erase colours, foreground 3 on background 4, and the six letters
       // stay.
       qnx.Feed("\x1bK");
       EXPECT_TRUE(qnx.Attr(0, 10) == Attribute(0, 4, 3));
       EXPECT_EQ(qnx.Line(0), "abcdef");
     }},
    {"FlagsOnAndOff", "", "\x1b(\x1b[\x1b{\x1b<",
     AttributeIs(Attribute(kCellReverse | kCellUnderline | kCellBlink | kCellBold, 0, 7))},
    {"FlagsOff", "\x1b(\x1b[\x1b{\x1b<", "\x1b)\x1b]\x1b}", AttributeIs(Attribute(kCellBold, 0, 7))},
    {"BoldOff", "\x1b<\x1b[", "\x1b>", AttributeIs(Attribute(kCellUnderline, 0, 7))},
    {"SaveAndRestoreTheAttribute", "\x1b<\x1b@12\x1bS\x1b>\x1b@00", "\x1bR", AttributeIs(Attribute(kCellBold, 2, 1))},
    {"IgnoredDigitsShowNothing", "",
     "\x1b"
     "1\x1b"
     "4x",
     LineIs(0, "x")},
    // Editing.
    {"InsertABlank", "abcdef" + At(0, 2),
     "\x1b"
     "e",
     All({LineIs(0, "ab cdef"), CursorAt(0, 2)})},
    {"DeleteACharacter", "abcdef" + At(0, 2),
     "\x1b"
     "f",
     All({LineIs(0, "abdef"), CursorAt(0, 2)})},
    {"InsertALineHomesTheColumn", kLabelledRows + At(2, 4),
     "\x1b"
     "E",
     All({LineIs(2, ""), LineIs(3, "row 2"), CursorAt(2, 0)})},
    {"DeleteALineHomesTheColumn", kLabelledRows + At(2, 4),
     "\x1b"
     "F",
     All({LineIs(2, "row 3"), LineIs(7, ""), CursorAt(2, 0)})},
    {"EraseToTheEndOfTheLine", kLabelledRows + At(3, 2), "\x1bK", All({LineIs(3, "ro"), LineIs(4, "row 4")})},
    {"EraseToTheEndOfTheScreen", kLabelledRows + At(3, 2), "\x1bJ",
     All({LineIs(2, "row 2"), LineIs(3, "ro"), LineIs(4, ""), LineIs(7, ""), CursorAt(3, 2)})},
    {"EraseToTheEndOfTheScreenFromTheLastRow", kLabelledRows + At(23, 0) + "last", "\r\x1bJ", LineIs(23, "")},
    {"EraseResetsLineAttributesFromColumnZero", At(3, 0) + "\x1b#6" + At(4, 0) + "\x1b#3" + At(3, 0), "\x1bJ",
     [](QnxHarness& qnx) {
       // Row 3 is the cursor's own row and is reset because the erasure starts at column 0. The
       // next case starts at column 5 and expects the attribute to stay.
       EXPECT_EQ(qnx.LineAttr(3), 0);
       EXPECT_EQ(qnx.LineAttr(4), 0);
     }},
    {"EraseKeepsTheRowsLineAttributeElsewhere", At(3, 0) + "\x1b#6" + At(3, 5), "\x1bJ",
     [](QnxHarness& qnx) { EXPECT_EQ(qnx.LineAttr(3), 1); }},
    {"LineAttributes", "", At(1, 0) + "\x1b#6" + At(2, 0) + "\x1b#3" + At(3, 0) + "\x1b#4" + At(1, 0) + "\x1b#5",
     [](QnxHarness& qnx) {
       // Row 1 was given an attribute by ESC # 6 and then cleared by ESC # 5, after the cursor had
       // returned to it. Rows 2 and 3 keep theirs, so the clearing touches one row.
       EXPECT_EQ(qnx.LineAttr(1), 0);
       EXPECT_EQ(qnx.LineAttr(2), 3);
       EXPECT_EQ(qnx.LineAttr(3), 5);
     }},
    // Character sets.
    {"AlternateSetDrawsLines", "", "\x1b\x0flqkx\x1b\x0elqk", LineIs(0, Utf16ToUtf8(u"\u250c\u2500\u2510\u2502lqk"))},
    // Every displayed code above 127 rings once; the cursor codes are none.
    {"EveryHighCharacterRingsOnce", "",
     "\x80\xda\xc4\xbf"
     "a\xff",
     All({BellsAre(5), LineIs(0, Utf16ToUtf8(u"\u00c7\u250c\u2500\u2510a"))})},
};

class QnxEdgeTest : public ::testing::TestWithParam<EdgeCase> {};

// Each case gets its own harness, so no mode, attribute or pending wrap carries over from one row
// of the table to another.
TEST_P(QnxEdgeTest, Sequence) {
  const EdgeCase& c = GetParam();
  QnxHarness qnx;
  qnx.Feed(c.setup).Feed(c.stream);
  c.check(qnx);
}

// The third argument names each test after its row, where googletest would otherwise use the row's
// index, which shifts when a row is inserted.
INSTANTIATE_TEST_SUITE_P(Edges, QnxEdgeTest, ::testing::ValuesIn(kEdgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The cursor's shape: hidden, a line, a block.
TEST(QnxCursor, ShapeSequences) {
  // One harness serves all the steps, so their order matters: the cursor is shown, hidden, then
  // shown again. The hidden step expects the line shape of the step before it.
  QnxHarness qnx;
  const struct {
    const char* stream;
    uint8_t visible;
    int32_t shape;
  } kShapes[] = {
      {"\x1by1", 1, kCursorHorizontalLine}, {"\x1by0", 0, kCursorHorizontalLine}, {"\x1by2", 1, kCursorFullBlock}};
  for (const auto& c : kShapes) {
    qnx.Feed(c.stream);
    // Cleared for each step, so a value left from the step before cannot satisfy the expectations.
    CursorDetailsRecord details{};
    // An ASSERT, because the details mean nothing if the call fails.
    ASSERT_EQ(qnx.Kernel().GetCursorDetails(&details), 0);
    EXPECT_EQ(int{details.visible}, int{c.visible}) << c.stream;
    EXPECT_EQ(int32_t{details.shape}, c.shape) << c.stream;
  }
}

}  // namespace
}  // namespace ql::qnx::test
