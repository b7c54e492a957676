// Local editing: Delete and Insert within the field, the erasing keys, the
// moves along the field's extent and Typed New Line.
#include <gtest/gtest.h>

#include <string>

#include "term7561/term7561keys.h"
#include "term7561harness.h"

namespace ql::term7561::test {
namespace {

// Drives a terminal through its harness: host text is fed in, a local key pressed, and the rows,
// the cursor or what was sent are compared. A field's delimiter takes a cell of its own, shown as
// "[" or "]", so text behind one at column 0 starts at column 1. Blanks at a row's end do not
// appear in Line. A test builds a fresh harness for each screen it needs, so no state passes from
// one to the next.
TEST(Term7561Editing, DeleteAndInsertStayWithinTheField) {
  Term7561Harness t;
  // The literals are split behind the escapes because a hex escape would otherwise take the
  // letters a to f that follow as its own digits.
  t.Feed("\x14" "abc\x14" "xyz" + At(0, 3));
  t.PressKey(kKeyDelete);
  EXPECT_EQ(t.Line(0), "[ab [xyz") << "the next field's delimiter stays";
  t.Feed(At(0, 1));
  t.PressKey(kKeyInsert);
  // The blank that Delete left at column 3 makes room, so nothing is pushed into the field at
  // column 4.
  EXPECT_EQ(t.Line(0), "[ ab[xyz");
  EXPECT_EQ(t.FieldStarts(), "0,0 0,4");
  EXPECT_EQ(t.Cursor(), std::make_pair(0, 1));
  EXPECT_EQ(t.Sent(), "");
}

TEST(Term7561Editing, InUnderscoreFillModeTheLeftCellShowsThePlaceholder) {
  Term7561Harness t;
  t.Feed("\x1b" "CP\x14" "abc\x14" + At(0, 1));
  t.PressKey(kKeyDelete);
  EXPECT_EQ(t.Line(0), "[bc_[");
  // The flag tells this underscore from one that was written as text.
  EXPECT_TRUE(t.Terminal().Shadow(0, 3).flags & kShadowPlaceholder);
}

TEST(Term7561Editing, TheErasingKeysCoverTheirStretchOfTheField) {
  struct Case {
    int16_t key;
    const char* line;
  };
  // With no second delimiter the field runs on into row 1, so the field keys blank "second" while
  // the line keys leave it.
  for (const Case& c : {Case{kKeyEraseFieldFromCursor, "[ab"}, Case{kKeyEraseField, "["},
                        Case{kKeyEraseLineFromCursor, "[ab"}, Case{kKeyClearLine, "["}}) {
    Term7561Harness t;
    t.Feed("\x14" "abcdef" + At(1, 0) + "second" + At(0, 3));
    t.PressKey(c.key);
    EXPECT_EQ(t.Line(0), c.line) << c.key;
    EXPECT_EQ(t.Line(1), (c.key == kKeyEraseFieldFromCursor || c.key == kKeyEraseField) ? "" : "second") << c.key;
    EXPECT_EQ(t.Cursor(), std::make_pair(0, 3)) << c.key;
  }
}

TEST(Term7561Editing, TheMovesFollowTheWordsOfTheField) {
  Term7561Harness t;
  // The words stand at columns 3 and 6, and the last one ends at 7, so the place after it is 8.
  t.Feed("\x14" "  ab cd  \x14" + At(0, 1));
  t.PressKey(kKeyFirstNonSpace);
  EXPECT_EQ(t.Cursor(), std::make_pair(0, 3));
  t.PressKey(kKeyForwardWord);
  EXPECT_EQ(t.Cursor(), std::make_pair(0, 6));
  t.PressKey(kKeyAfterLastNonSpace);
  EXPECT_EQ(t.Cursor(), std::make_pair(0, 8));
  t.PressKey(kKeyBackwardWord);
  EXPECT_EQ(t.Cursor(), std::make_pair(0, 6));
  t.PressKey(kKeyBackwardWord);
  EXPECT_EQ(t.Cursor(), std::make_pair(0, 3));
}

TEST(Term7561Editing, TypedNewLineEndsTheRowForTypingAndTransmission) {
  Term7561Harness t;
  t.Feed(At(2, 0) + "abcdefghij" + At(2, 5));
  t.PressKey(kKeyTypedNewLine);
  EXPECT_EQ(t.Char(2, 5), Term7561::kNewLineMarker);
  EXPECT_EQ(t.Line(2).substr(0, 5), "abcde");
  EXPECT_EQ(t.Line(2).size(), 7u) << "the rest of the row blank";
  EXPECT_EQ(t.Cursor(), std::make_pair(3, 0));
  EXPECT_EQ(t.Terminal().NewLineColumn(2), 5);
  // Column 7 lies beyond the new-line column 5, where typing is refused with a bell.
  t.Feed(At(2, 7));
  t.Type(u"x");
  EXPECT_EQ(t.Bells(), 1) << "right of the new-line column";
  // The SOM goes to the start of row 2 and the cursor to row 3, so the transmission covers just
  // the row that was ended.
  t.Feed(At(2, 0) + "\x1b" "6" + At(3, 0));
  t.Feed("\x1b" "4");
  EXPECT_EQ(t.Sent(), "abcde\n\r") << "LF at the column, nothing after it";
}

TEST(Term7561Editing, Insert80CharsOnAShortFieldBlanksItsRest) {
  Term7561Harness t;
  // The field holds columns 1 to 8. The text from column 3 has no 80 cells to move into and is
  // lost, while the delimiter at column 9 stays.
  t.Feed("\x14" "abcdefgh\x14" "next" + At(0, 3));
  t.PressKey(kKeyInsert80);
  EXPECT_EQ(t.Line(0), "[ab      [next");
  EXPECT_EQ(t.Cursor(), std::make_pair(0, 3));
}

TEST(Term7561Editing, DeleteLineMovesTheFieldsRowsUp) {
  Term7561Harness t;
  // The field's first cell is column 1, so the "e" of row 1 lands there and the "s" above the
  // delimiter's column is not seen again.
  t.Feed("\x14" "first" + At(1, 0) + "second" + At(2, 0) + "third" + At(0, 3));
  t.PressKey(kKeyDeleteLine);
  EXPECT_EQ(t.Line(0), "[econd") << "the field's cells from its first column move up by 80";
  EXPECT_EQ(t.Line(1), "third");
  EXPECT_EQ(t.Line(2), "");
}

TEST(Term7561Editing, DeleteSpacesClosesTheRunAtTheCursor) {
  Term7561Harness t;
  t.Feed("\x14" "ab   cd\x14" + At(0, 3));
  t.PressKey(kKeyDeleteSpaces);
  EXPECT_EQ(t.Line(0), "[abcd   [");
  // The cursor now stands on the "c", no longer on a space, so the same key removes "cd".
  t.PressKey(kKeyDeleteSpaces);
  EXPECT_EQ(t.Line(0), "[ab     [") << "then the text at the cursor";
}

TEST(Term7561Editing, SelectiveClearBlanksTheFieldFromTheCursorAndTheInputFieldsAfter) {
  Term7561Harness t;
  // The cursor stands on the "b", the label takes columns 6 to 10, and the input field behind it
  // starts at 11.
  t.Feed("\x14" "abcd\x11" "Label\x13" "efgh" + At(0, 2));
  t.PressKey(kKeySelectiveClear);
  EXPECT_EQ(t.Line(0), "[a   ]Label[") << "the label stays";
  EXPECT_EQ(t.Attr(0, 13).flags, kAttrInput) << "each field in its own attribute";
}

}  // namespace
}  // namespace ql::term7561::test
