// Field validation and Send: each typed field checked against its type,
// the accumulators and their totals, errors blanked, rung and reported on
// the message line, and a form transmitted only when every field passed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "framework/kernelerrors.h"
#include "term7561/term7561keys.h"
#include "term7561harness.h"

namespace ql::term7561::test {
namespace {

// The literal is split after the escape because C and B are hex digits: written as one piece,
// "\x1bCB" would be read as a single, out-of-range escape. The tests that go on to read row 24
// feed it ahead of their fields.
constexpr const char* kMessageLine = "\x1b" "CB";

// FS with the type's character, the text padded to the width, and a
// protected area after it, which ends the field.
std::string Field(char type, const std::string& text, size_t width) {
  // The text must not be longer than the width, since the subtraction is unsigned and would wrap
  // to a huge count. The type's character takes no cell: a width of 4 at the top left puts the
  // delimiter in column 0, the text in columns 1 to 4 and the closing mark in column 5.
  return std::string("\x1c") + type + text + std::string(width - text.size(), ' ') + "\x11";
}

// The whole text expected on row 24; with an empty error it ends right after the equals sign.
std::string Message(const char* name, const char* error) {
  return std::string("]***FIELD TYPE=") + name + "***ERROR=" + error;
}

TEST(Term7561Validation, ALetterFieldBlanksFromTheFirstBadCharacterOn) {
  Term7561Harness t;
  t.Feed(std::string(kMessageLine) + Field('B', "AB1C", 4));
  t.PressKey(kKeySend);
  EXPECT_EQ(t.Bells(), 2) << "for the 1 and for the C";
  // The 1 in column 3 is the first bad character, so the C after it goes too although it is a
  // letter.
  EXPECT_EQ(t.Line(0), "[AB  ]");
  EXPECT_EQ(t.Attr(0, 3).flags, 33u);
  EXPECT_EQ(t.Attr(0, 4).flags, 33u);
  EXPECT_EQ(t.Attr(0, 2).flags, kAttrTyped);
  EXPECT_EQ(t.Line(24), Message("ALPHABETIC NO SPACE", "")) << "the last blanked cell held a letter";
  EXPECT_EQ(t.Cursor(), std::make_pair(0, 3));
  EXPECT_EQ(t.Sent(), "");
  EXPECT_TRUE(t.Terminal().Fields().First()->kinds & kKindError);
  EXPECT_FALSE(t.Terminal().ErrorFlag()) << "the key's action ended";
}

struct Case {
  char type;
  const char* text;
  bool passes;
  // The message line's error at the end: a character error shows while
  // the last blanked cell is itself invalid.
  const char* error;
  // The width decides what the last blanked cell held. "4 2" in 12 cells ends in padding, so the
  // error is empty at the end; in 3 cells the last one is the 2 itself, and CHARACTER INVALID
  // stays.
  size_t width = 12;
};

TEST(Term7561Validation, EachTypeChecksItsSyntax) {
  const Case cases[] = {
      {'M', "12", false, "DECIMAL POINT REQUIRED"},
      {'M', "12.5", true, ""},
      {'M', ".5", true, ""},
      {'M', "-.5", true, ""},
      {'M', "1.2.3", false, ""},
      {'M', "1.2.", false, "CHARACTER INVALID", 4},
      {'L', "  -42  ", true, ""},
      {'L', "4 2", false, ""},
      {'L', "4 2", false, "CHARACTER INVALID", 3},
      {'F', "123", true, "", 3},
      {'F', "12a", false, "CHARACTER INVALID", 3},
      {'D', "AB C", true, ""},
      {'D', "AB 1", false, ""},
      {'E', "AB 1", true, ""},
      {'N', "1.5", true, ""},
      {'N', "15", true, ""},
      {'O', "12345678901", false, "TOO MANY DIGITS"},
      {'O', "", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.type) + " \"" + c.text + "\"");
    Term7561Harness t;
    t.Feed(std::string(kMessageLine) + Field(c.type, c.text, c.width));
    t.PressKey(kKeySend);
    EXPECT_EQ(t.Sent().empty(), !c.passes) << t.Sent();
    if (!c.passes) {
      const std::string line = t.Line(24);
      const std::string ending = std::string("***ERROR=") + c.error;
      // Only the ending is compared, as the type's name before it differs from case to case. The
      // min keeps substr in range when the line is shorter than the ending, so that the case fails
      // with the line printed instead of throwing.
      EXPECT_EQ(line.substr(line.size() - std::min(line.size(), ending.size())), ending) << line;
    }
  }
}

TEST(Term7561Validation, TotalsCheckTheSumsOfTheFieldsBeforeThem) {
  Term7561Harness t;
  // 10.5 and 2.25 make 12.75, which the S field must match exactly; the 12.7 further down does
  // not.
  t.Feed(std::string(kMessageLine) + Field('P', "10.5", 8) + Field('P', "2.25", 8) + Field('S', "12.75", 8));
  t.PressKey(kKeySend);
  EXPECT_FALSE(t.Sent().empty()) << t.Line(0) << "\n" << t.Line(24);
  EXPECT_EQ(t.Terminal().AccumulatorAt(2).Value(), DecimalValue{}) << "the total zeroed it";
  Term7561Harness wrong;
  wrong.Feed(std::string(kMessageLine) + Field('P', "10.5", 8) + Field('P', "2.25", 8) + Field('S', "12.7", 8));
  wrong.PressKey(kKeySend);
  EXPECT_EQ(wrong.Sent(), "");
  EXPECT_EQ(wrong.Line(24), Message("PURE NUMERIC", "CHECK TOTAL ERROR"));
}

TEST(Term7561Validation, AnEmptyIntegerFieldAddsZeroAlsoWithSpacesForDelimiters) {
  for (int32_t markers : {0, 4}) {
    Term7561Harness t;
    // The marker type is set before the feed, so the field arrives with it already in force.
    ASSERT_EQ(t.SetInteger(u"FieldMarkerType", markers), TE_OK);
    t.Feed(Field('O', "", 6));
    t.PressKey(kKeySend);
    EXPECT_FALSE(t.Sent().empty()) << markers;
    EXPECT_EQ(t.Terminal().AccumulatorAt(1).Value(), DecimalValue{}) << markers;
  }
}

TEST(Term7561Validation, AFailedFieldStopsTheTransmissionAndKeepsTheCursorOnItsError) {
  Term7561Harness t;
  t.Feed(Field('F', "1x3", 5) + Field('F', "42", 2));
  t.PressKey(kKeySend);
  EXPECT_EQ(t.Sent(), "");
  EXPECT_EQ(t.Cursor(), std::make_pair(0, 2));
  // The x stands in column 2 of a field that runs to column 5, so the 3 and both padding spaces
  // ring as well.
  EXPECT_EQ(t.Bells(), 4) << "the x and the cells after it in the field";
}

TEST(Term7561Validation, SendWithTheSomAtTheCursorTransmitsTheWholeScreen) {
  Term7561Harness t;
  // The literal is split because f is a hex digit and would join the escape.
  t.Feed("\x14" "first" + At(24, 70) + "last" + At(0, 0));
  t.PressKey(kKeySend);
  const std::string sent = t.Sent();
  // 25 rows of 80 give 2000 cells; one less for the delimiter, then two more characters, make
  // 2001.
  ASSERT_EQ(sent.size(), 2001u) << "2000 cells less the delimiter, the field's code, CR";
  EXPECT_EQ(sent.substr(0, 6), "\x14" "first");
  // "last" fills columns 70 to 73, six spaces reach column 79, and the CR makes 11 characters.
  EXPECT_EQ(sent.substr(sent.size() - 11), "last      \r");
  EXPECT_TRUE(t.Terminal().KeyboardLocked());
}

TEST(Term7561Validation, NextAndPrevFieldVisitTheInputFieldsPastEmptyOnes) {
  Term7561Harness t;
  // Fields at 0,0 (label), 0,6 (typed), 0,11 (empty typed), 0,12 (typed),
  // 0,15 (protected).
  t.Feed("\x11" "Name:" "\x1c" "Babcd" "\x1c" "B" "\x1c" "Bxy" "\x11" + At(0, 1));
  ASSERT_EQ(t.FieldStarts(), "0,0 0,6 0,11 0,12 0,15");
  t.PressKey(kKeyNextField);
  EXPECT_EQ(t.Cursor(), std::make_pair(0, 7)) << "from the label to the first field's first cell";
  t.PressKey(kKeyNextField);
  EXPECT_EQ(t.Cursor(), std::make_pair(0, 13)) << "past the empty field";
  t.Feed(At(0, 14));
  t.PressKey(kKeyPrevField);
  EXPECT_EQ(t.Cursor(), std::make_pair(0, 13)) << "first to the field's own first cell";
  t.PressKey(kKeyPrevField);
  // Column 12 follows the empty field's start at 11, and is also where the next field starts.
  EXPECT_EQ(t.Cursor(), std::make_pair(0, 12)) << "then to the first cell of the field before";
}

TEST(Term7561Validation, NextFieldStaysOnAFieldThatFails) {
  Term7561Harness t;
  t.Feed(Field('F', "1x", 2) + Field('F', "22", 2) + At(0, 1));
  t.PressKey(kKeyNextField);
  // The field being left is checked first; had it passed, the cursor would have gone on to the
  // second field.
  EXPECT_EQ(t.Cursor(), std::make_pair(0, 2)) << "on the error";
  EXPECT_EQ(t.Bells(), 1);
}

TEST(Term7561Validation, BackspaceBlanksTheCellBeforeAndWrapsFromTheTopLeft) {
  Term7561Harness t;
  t.Feed("ab");
  t.PressKey(kKeyBackspace);
  EXPECT_EQ(t.Line(0), "a");
  EXPECT_EQ(t.Cursor(), std::make_pair(0, 1));
  t.Feed(At(0, 0));
  t.PressKey(kKeyBackspace);
  // Row 24, column 79 is the last cell of the screen.
  EXPECT_EQ(t.Cursor(), std::make_pair(24, 79));
  Term7561Harness labelled;
  labelled.Feed("\x11" "x" + At(0, 2));
  labelled.PressKey(kKeyBackspace);
  EXPECT_EQ(labelled.Bells(), 1) << "a protected cell";
  EXPECT_EQ(labelled.Cursor(), std::make_pair(0, 2));
}

}  // namespace
}  // namespace ql::term7561::test
