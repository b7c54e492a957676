// The form beside the display: fields opened, overwritten, replaced,
// scrolled and cleared; after each step the display's fields, read back
// from the display, match the module's list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "api/displaymessages.h"
#include "framework/kernelerrors.h"
#include "term7561/term7561keys.h"
#include "term7561harness.h"

namespace ql::term7561::test {
namespace {

constexpr const char* kDc1 = "\x11";
constexpr const char* kDc3 = "\x13";
constexpr const char* kDc4 = "\x14";
constexpr const char* kFs = "\x1c";
constexpr const char* kEsc9 = "\x1b" "9";

std::string Repeat(const std::string& text, int32_t times) {
  std::string out;
  for (int32_t i = 0; i < times; ++i) out += text;
  return out;
}

// The rows of two sessions show the same characters and attributes and
// hold the same shadow; the cursors agree, and each form is sound.
void ExpectSameForm(Term7561Harness& whole, Term7561Harness& single, int32_t first, int32_t last) {
  for (int32_t row = first; row <= last; ++row) {
    EXPECT_EQ(whole.Line(row), single.Line(row)) << "row " << row;
    for (int32_t at = 0; at < Term7561::kColumns; ++at) {
      EXPECT_EQ(whole.Attr(row, at), single.Attr(row, at)) << "at " << row << "," << at;
      const ShadowCell& a = whole.Terminal().Shadow(row, at);
      const ShadowCell& b = single.Terminal().Shadow(row, at);
      EXPECT_TRUE(a.flags == b.flags && a.attribute == b.attribute && a.type == b.type && a.kept == b.kept &&
                  a.field->row == b.field->row && a.field->column == b.field->column)
          << "shadow at " << row << "," << at;
    }
  }
  EXPECT_EQ(whole.Terminal().Cursor(), single.Terminal().Cursor());
  EXPECT_EQ(whole.FormMismatch(), "");
}

TEST(Term7561Form, HostTextOverADelimiterRemovesItsFieldAndTheCellsRunOnInTheFieldBefore) {
  Term7561Harness t;
  t.Feed(At(2, 0) + kDc3 + "hello" + At(2, 20) + kDc4 + "rest");
  ASSERT_EQ(t.FieldStarts(), "2,0 2,20");
  EXPECT_EQ(t.Attr(2, 21).flags, kAttrUnprotected);
  EXPECT_EQ(t.FormMismatch(), "");
  t.Feed(At(2, 20) + "Q");
  EXPECT_EQ(t.FieldStarts(), "2,0");
  EXPECT_EQ(t.Char(2, 20), u'Q');
  EXPECT_EQ(t.Char(2, 21), u'r') << "the characters stay";
  for (int32_t column : {20, 21, 40, 79}) EXPECT_EQ(t.Attr(2, column).flags, kAttrInput) << column;
  EXPECT_EQ(t.Terminal().Shadow(2, 30).field->column, 0);
  EXPECT_EQ(t.FormMismatch(), "");
}

TEST(Term7561Form, TheBottomRightCellWrapsTheCursorHomeWithTheTopLeftFieldCurrent) {
  Term7561Harness t;
  t.Feed(std::string(kDc4) + At(10, 0) + kDc3 + At(24, 79) + "Z");
  EXPECT_EQ(t.Char(24, 79), u'Z');
  EXPECT_EQ(t.Terminal().Cursor(), (ScreenPosition{0, 0}));
  EXPECT_EQ(t.Cursor(), std::make_pair(0, 0));
  ASSERT_NE(t.Terminal().CurrentField(), nullptr);
  EXPECT_EQ(t.Terminal().CurrentField()->row, 0);
  EXPECT_EQ(t.Terminal().CurrentField()->column, 0);
  EXPECT_EQ(t.FormMismatch(), "");
}

struct TypedCase {
  char parameter;
  uint8_t type;
  uint32_t attribute;
  uint32_t fldAttr;
  uint32_t visAttr;
};

TEST(Term7561Form, FsOpensAFieldOfTheTypeItsCharacterGives) {
  const TypedCase cases[] = {
      {'@', 0, kAttrTyped, 0, 0},
      {'B', 2, kAttrTyped, 0x20000080, 0},
      {'A', 1, kAttrHiddenTyped, 0, 1},
      {'P', 16, kAttrTyped, 0x10000500, 0},
      {'~', 0, kAttrTyped, 0, 0},
      {'!', 0, kAttrTyped, 0, 0},
  };
  for (const TypedCase& c : cases) {
    Term7561Harness t;
    t.Feed(At(4, 10) + kFs + c.parameter + "x");
    SCOPED_TRACE(std::string("FS ") + c.parameter);
    ASSERT_EQ(t.FieldStarts(), "4,10");
    const FormField& field = *t.Terminal().Fields().First();
    EXPECT_EQ(field.type, c.type);
    EXPECT_EQ(field.kinds, kKindTyped);
    EXPECT_EQ(t.Char(4, 10), u'[') << "the start delimiter";
    EXPECT_EQ(t.Attr(4, 10).flags, kAttrProtected);
    EXPECT_EQ(t.Terminal().Shadow(4, 10).flags, kShadowProtected | kShadowTypedDelimiter);
    EXPECT_EQ(t.Attr(4, 11).flags, c.attribute);
    EXPECT_EQ(t.Attr(24, 79).flags, c.attribute) << "the last field reaches the screen's end";
    ASSERT_EQ(t.DisplayFields().size(), 1u);
    EXPECT_EQ(t.DisplayFields()[0].fldAttr, c.fldAttr);
    EXPECT_EQ(t.DisplayFields()[0].visAttr, c.visAttr);
    EXPECT_EQ(t.FormMismatch(), "");
  }
}

TEST(Term7561Form, EachControlOpensItsKindWithItsDelimiterAndAttribute) {
  struct Case {
    const char* control;
    uint8_t kinds;
    uint32_t attribute;
    uint8_t delimiterFlags;
    char16_t delimiter;
    uint32_t fldAttr;
    uint32_t visAttr;
  };
  const Case cases[] = {
      {"\x11", kKindProtected, kAttrProtected, 3, u']', 1, 0},
      {"\x15", kKindProtected, kAttrProtected, 3, u']', 1, 0},
      {"\x12", kKindArea, kAttrArea, 5, u']', 1, 2},
      {"\x13", kKindInput, kAttrInput, 9, u'[', 0, 2},
      {"\x17", kKindInput, kAttrInput, 9, u'[', 0, 2},
      {"\x14", kKindTyped, kAttrUnprotected, 17, u'[', 0, 0},
      // Seven-bit mode (the default) takes bit 7 off.
      {"\x92", kKindArea, kAttrArea, 5, u']', 1, 2},
      {"\x97", kKindInput, kAttrInput, 9, u'[', 0, 2},
  };
  for (const Case& c : cases) {
    Term7561Harness t;
    SCOPED_TRACE(static_cast<int>(c.control[0]));
    t.Feed(At(1, 1) + c.control + "ab");
    ASSERT_EQ(t.FieldStarts(), "1,1");
    EXPECT_EQ(t.Terminal().Fields().First()->kinds, c.kinds);
    EXPECT_EQ(t.Char(1, 1), c.delimiter);
    EXPECT_EQ(t.Terminal().Shadow(1, 1).flags, c.delimiterFlags);
    EXPECT_EQ(t.Attr(1, 1).flags, kAttrProtected);
    EXPECT_EQ(t.Attr(1, 2).flags, c.attribute);
    EXPECT_EQ(t.Line(1), std::string(" ") + static_cast<char>(c.delimiter) + "ab");
    EXPECT_EQ(t.Cursor(), std::make_pair(1, 4));
    ASSERT_EQ(t.DisplayFields().size(), 1u);
    EXPECT_EQ(t.DisplayFields()[0].fldAttr, c.fldAttr);
    EXPECT_EQ(t.DisplayFields()[0].visAttr, c.visAttr);
    EXPECT_EQ(t.FormMismatch(), "");
  }
}

TEST(Term7561Form, AFieldOpenedWhereAnotherStartsReplacesIt) {
  Term7561Harness t;
  t.Feed(At(3, 5) + kDc1 + "label" + At(3, 30) + kDc3);
  ASSERT_EQ(t.FieldStarts(), "3,5 3,30");
  t.Feed(At(3, 5) + kFs + "B");
  EXPECT_EQ(t.FieldStarts(), "3,5 3,30");
  const FormField& field = *t.Terminal().Fields().First();
  EXPECT_EQ(field.kinds, kKindTyped);
  EXPECT_EQ(field.type, 2);
  EXPECT_EQ(t.Char(3, 5), u'[');
  EXPECT_EQ(t.Attr(3, 6).flags, kAttrTyped);
  EXPECT_EQ(t.Attr(3, 29).flags, kAttrTyped);
  EXPECT_EQ(t.Attr(3, 31).flags, kAttrInput) << "the next field keeps its cells";
  EXPECT_FALSE(t.Terminal().Shadow(3, 6).flags & kShadowProtected);
  ASSERT_EQ(t.DisplayFields().size(), 2u);
  EXPECT_EQ(t.DisplayFields()[0].fldAttr, 0x20000080u);
  EXPECT_EQ(t.FormMismatch(), "");
}

TEST(Term7561Form, ScrollingUpFreesTheTopFieldsButOneThatReachesBelowThem) {
  Term7561Harness t;
  t.Feed(std::string(kDc4) + At(1, 10) + kDc3 + At(2, 5) + kFs + "B" + At(4, 0) + kDc1 + At(10, 0) + kDc3 +
         At(3, 40) + "row three" + At(12, 0));
  ASSERT_EQ(t.FieldStarts(), "0,0 1,10 2,5 4,0 10,0");
  ASSERT_EQ(t.FormMismatch(), "");
  t.Feed(Repeat(kEsc9, 3) + "A");
  EXPECT_EQ(t.FieldStarts(), "0,0 1,0 7,0");
  const FormField& kept = *t.Terminal().Fields().First();
  EXPECT_EQ(kept.type, 2) << "the FS field that reached below the top rows";
  EXPECT_EQ(t.Line(0), std::string(40, ' ') + "row three");
  EXPECT_EQ(t.Char(12, 0), u'A') << "the cursor stays where it was";
  EXPECT_EQ(t.Attr(0, 1).flags, kAttrTyped);
  EXPECT_EQ(t.Attr(24, 0).flags, kAttrInput) << "the rows that come take the last field's template";
  EXPECT_EQ(t.FormMismatch(), "");
}

TEST(Term7561Form, AFieldWhoseSuccessorStartsRightBelowTheScrolledRowsGoesWithThem) {
  Term7561Harness t;
  t.Feed(At(1, 10) + kDc3 + At(3, 0) + kDc4 + At(9, 0));
  t.Feed(Repeat(kEsc9, 3) + "x");
  EXPECT_EQ(t.FieldStarts(), "0,0") << "only the field that started at row 3 is left";
  EXPECT_EQ(t.Terminal().Fields().First()->kinds, kKindTyped);
  EXPECT_EQ(t.FormMismatch(), "");
}

TEST(Term7561Form, AFieldOpenedAtTheTopLeftReplacesOneAScrollBroughtThere) {
  Term7561Harness t;
  t.Feed(std::string(kDc3) + At(5, 0) + kDc1 + At(12, 0) + kEsc9 + "x");
  ASSERT_EQ(t.FieldStarts(), "0,0 4,0");
  EXPECT_FALSE(t.Terminal().Shadow(0, 0).flags & kShadowDelimiters) << "its delimiter left with the top row";
  t.Feed(At(0, 0) + kFs + "B");
  EXPECT_EQ(t.FieldStarts(), "0,0 4,0");
  EXPECT_EQ(t.Terminal().Fields().First()->type, 2);
  EXPECT_EQ(t.FormMismatch(), "");
}

TEST(Term7561Form, ScrollingTheWholeScreenLeavesOnlyTheBaseField) {
  Term7561Harness t;
  t.Feed(At(0, 3) + kDc3 + At(20, 0) + kDc1 + "end" + At(5, 5));
  t.Feed(Repeat(kEsc9, 30) + "y");
  EXPECT_EQ(t.Terminal().Fields().Count(), 0);
  EXPECT_EQ(t.Line(20), "");
  EXPECT_EQ(t.FormMismatch(), "");
}

TEST(Term7561Form, LineFeedOnTheLastRowErasesItsRestAndGoesHome) {
  Term7561Harness t;
  t.Feed(At(24, 0) + "abcdefghij" + At(24, 5) + "\n");
  EXPECT_EQ(t.Line(24), "abcde");
  EXPECT_EQ(t.Cursor(), std::make_pair(0, 0));
  EXPECT_EQ(t.FormMismatch(), "");
}

TEST(Term7561Form, LineFeedDeletesTheFieldsOnTheRestOfTheRow) {
  Term7561Harness t;
  t.Feed(At(6, 0) + kDc3 + "name" + At(6, 20) + kDc4 + "x" + At(6, 40) + kDc1 + At(7, 0) + kDc4);
  ASSERT_EQ(t.FieldStarts(), "6,0 6,20 6,40 7,0");
  t.Feed(At(6, 10) + "\n");
  EXPECT_EQ(t.FieldStarts(), "6,0 7,0");
  EXPECT_EQ(t.Line(6), "[name");
  EXPECT_EQ(t.Attr(6, 50).flags, kAttrInput);
  EXPECT_EQ(t.Cursor(), std::make_pair(7, 0));
  EXPECT_EQ(t.FormMismatch(), "");
}

// The delimiter takes the cell of the row's new-line column, which goes.
TEST(Term7561Form, AFieldOpenedAtTheNewLineColumnTakesItsCell) {
  Term7561Harness t;
  t.Feed(At(4, 5));
  t.PressKey(kKeyTypedNewLine);
  ASSERT_EQ(t.Terminal().NewLineColumn(4), 5);
  t.Feed(At(4, 5) + kDc3 + "x");
  EXPECT_EQ(t.Terminal().NewLineColumn(4), -1);
  EXPECT_EQ(t.Char(4, 5), t.Terminal().StartDelimiter());
  EXPECT_EQ(t.Char(4, 6), u'x');
  EXPECT_EQ(t.FormMismatch(), "");
}

TEST(Term7561Form, ClearingLeavesOnlyTheBaseFieldWithCursorAndSomHome) {
  Term7561Harness t;
  t.Feed(At(2, 2) + kDc1 + "Name:" + kDc3 + "....." + At(9, 9) + "\x1b" "6" + At(12, 3));
  ASSERT_EQ(t.Terminal().Som(), (ScreenPosition{9, 9}));
  EXPECT_EQ(t.Attr(9, 9).flags & kCellMessageStart, kCellMessageStart);
  t.Feed("\x1b@");
  EXPECT_EQ(t.Terminal().Fields().Count(), 0);
  EXPECT_EQ(t.Terminal().Cursor(), (ScreenPosition{0, 0}));
  EXPECT_EQ(t.Terminal().Som(), (ScreenPosition{0, 0}));
  EXPECT_EQ(t.Line(2), "");
  EXPECT_EQ(t.Attr(9, 9).flags, 0u) << "the marker left its old cell";
  EXPECT_EQ(t.Attr(0, 0).flags, kCellMessageStart);
  EXPECT_TRUE(t.DisplayFields().empty());
  EXPECT_EQ(t.FormMismatch(), "");
}

// The display learns of the fields a block of host data opens once the
// form stands, each once and in order; those of a form cleared again in
// the same block never reach it. Fields of the block that a new line, text
// over a delimiter or a scroll changes reach it first, as they do before
// the terminal's state is told, and it ends with the module's list.
TEST(Term7561Form, TheDisplayLearnsOfTheFieldsOfABlockOnceItsFormStands) {
  struct Case {
    const char* name;
    std::string stream;
    size_t inserts;
  };
  const std::string two = At(3, 0) + kDc3 + "ab" + At(3, 10) + kDc4 + "cd";
  const Case cases[] = {
      {"a form cleared again by ESC @", two + "\x1b@" + At(2, 5) + kDc3 + "e", 1},
      {"a form cleared again by ESC 5", two + "\x1b" "5" + At(2, 5) + kDc3 + "e", 1},
      {"a new line deletes the second", two + At(3, 5) + "\n" + kDc3 + "e", 3},
      {"text over the second's delimiter", two + At(3, 10) + "x", 2},
      {"a scroll of two rows", two + kEsc9 + kEsc9 + "z", 2},
      {"ETX after ESC 1 tells the state", two + "\x1b" "1" "\x03" + At(5, 0) + kDc3, 3},
      {"the form stands", two, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Term7561Harness t;
    t.Kernel().ClearMessages();
    t.Feed(c.stream);
    EXPECT_EQ(t.MessagesWith(kDispMsgInsertField).size(), c.inserts);
    const auto& messages = t.Kernel().messages;
    const auto told = std::find_if(messages.begin(), messages.end(),
                                   [](const auto& message) { return message.first == kDispMsgKeyboardState; });
    EXPECT_EQ(std::count_if(told, messages.end(),
                            [](const auto& message) { return message.first == kDispMsgInsertField; }),
              told == messages.end() ? 0 : 1)
        << "only the field opened after the state was told follows it";
    EXPECT_EQ(t.FormMismatch(), "");
    EXPECT_FALSE(t.DisplayFields().empty());
  }
}

// The pool hands out each record once until all are in use, a removed one
// again, and every one again after a clear, which leaves none listed.
TEST(Term7561Fields, ThePoolHandsOutEachRecordOnceAndAllAgainAfterAClear) {
  FieldList list;
  ASSERT_TRUE(list.Allocate(3));
  const ShadowCell templ{};
  for (int32_t round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    std::vector<FormField*> made;
    for (int32_t column = 0; column < 4; ++column) {
      FormField* field = list.Make(0, column, kKindInput, 0, templ);
      ASSERT_NE(field, nullptr);
      EXPECT_EQ(std::count(made.begin(), made.end(), field), 0) << "handed out twice";
      list.LinkAfter(list.Last(), field);
      made.push_back(field);
    }
    EXPECT_EQ(list.Make(0, 9, kKindInput, 0, templ), nullptr) << "every record is in use";
    list.Remove(made[1]);
    EXPECT_FALSE(made[1]->Listed());
    FormField* again = list.Make(0, 1, kKindTyped, 3, templ);
    ASSERT_EQ(again, made[1]);
    EXPECT_EQ(again->type, 3);
    EXPECT_EQ(again->templ.field, again);
    list.LinkAfter(made[0], again);
    EXPECT_EQ(list.Count(), 4);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.First(), list.Base());
    for (const FormField* field : made) EXPECT_FALSE(field->Listed());
  }
}

// Host text written in runs shows what the same bytes show one at a time:
// national characters, eight-bit codes, a control, in runs that begin at
// each place of a group of four and wrap to the next row; then over
// settled cells across a typed new-line column. With a display map that
// shows every code and with one that shows a code as nothing; and the same
// for text of printable ASCII alone, which the session hands over as such.
TEST(Term7561Form, HostTextInRunsShowsWhatItShowsAByteAtATime) {
  struct Case {
    const char* name;
    std::string text;
    // What the first cells after the delimiter show while 'q' shows.
    std::u16string shown;
  };
  const Case cases[] = {
      {"eight-bit codes and a control",
       "ab#cd\xe9" "efgh#\xa3ijkl\x01mnopqrst" + Repeat("uvw#xyz01\x85" "23456789\xff", 5),
       {u'a', u'b', 0xA3, u'c', u'd', 0xE9, u'e', u'f', u'g', u'h', 0xA3, 0xA3, u'i', u'j', u'k', u'l',
        Term7561::kControlMarker, u'm', u'n', u'o', u'p', u'q', u'r'}},
      {"printable ASCII alone", "ab#cdefgh#ijklmnopqrst" + Repeat("uvw#xyz01~23456789 ", 5),
       {u'a', u'b', 0xA3, u'c', u'd', u'e', u'f', u'g', u'h', 0xA3, u'i', u'j', u'k', u'l', u'm', u'n', u'o', u'p',
        u'q', u'r'}},
  };
  for (const Case& c : cases) {
    const std::string& text = c.text;
    for (const bool qShowsNothing : {true, false}) {
      for (int32_t column = 0; column < 4; ++column) {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(column);
        SCOPED_TRACE(qShowsNothing ? "q shows nothing" : "every code shows");
        Term7561Harness whole;
        Term7561Harness single;
        for (Term7561Harness* t : {&whole, &single}) {
          ASSERT_EQ(t->SetFlag(u"BitMode7", false), TE_OK);
          if (qShowsNothing) t->Session().SetDisplayChar('q', 0);
        }
        // The field and its text in one piece of host data: the text runs
        // over cells that wait for the field's template.
        whole.Feed(At(3, column) + kDc3 + text);
        single.Feed(At(3, column) + kDc3);
        for (const char ch : text) single.Feed(std::string(1, ch));
        ExpectSameForm(whole, single, 3, 4);
        if (column == 0) {
          std::u16string shown = c.shown;
          if (qShowsNothing) shown.erase(shown.end() - 2);
          for (size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ(whole.Char(3, static_cast<int32_t>(i) + 1), shown[i]) << i;
        }
        for (Term7561Harness* t : {&whole, &single}) {
          t->Feed(At(4, 5));
          t->PressKey(kKeyTypedNewLine);
          ASSERT_EQ(t->Terminal().NewLineColumn(4), 5);
        }
        whole.Feed(At(4, column) + text.substr(0, 12));
        single.Feed(At(4, column));
        for (const char ch : text.substr(0, 12)) single.Feed(std::string(1, ch));
        ExpectSameForm(whole, single, 4, 5);
        EXPECT_EQ(whole.Terminal().NewLineColumn(4), -1) << "the host's text wrote over the marker";
      }
    }
  }
}

// Text handed to the module whole shows what it shows a character at a
// time: controls, eight-bit codes and a code past them, starting at each
// place of a group of four, over the cells that wait for the template of
// a field opened in the same block of host data.
TEST(Term7561Form, TextHandedOnWholeShowsWhatItShowsACharacterAtATime) {
  const std::u16string text = u"abc\x01" u"defg\x1f" u"hi\u20ACjk\xA0lmno\x9F" u"pq#rs\xFFtuvwxyz";
  for (size_t skip = 0; skip < 4; ++skip) {
    SCOPED_TRACE(skip);
    Term7561Harness whole;
    Term7561Harness single;
    for (Term7561Harness* t : {&whole, &single}) {
      t->Feed(At(2, 0));
      t->Terminal().OpenField(FieldControl::kInput);
    }
    const std::u16string piece = text.substr(skip);
    whole.Terminal().WriteText(piece.data(), static_cast<int32_t>(piece.size()));
    for (const char16_t c : piece) single.Terminal().WriteText(&c, 1);
    for (Term7561Harness* t : {&whole, &single}) t->Terminal().EndOfHostData();
    ExpectSameForm(whole, single, 2, 2);
    EXPECT_EQ(whole.Char(2, 4 - static_cast<int32_t>(skip)), Term7561::kControlMarker);
  }
}

// Host text written over the cells that wait for a field's template waits
// on in the shadow until something reads or stores those cells; each step
// is one piece of host data, fed whole to one session and a byte at a time
// (every cell settled at once) to the other, and after each the two hold
// the same screen and form. The steps read and store the written cells
// from every side: fields opened inside them and where they end, the text
// over their delimiters, controls and text over them again, the SOM, a new
// line, scrolling and clearing.
TEST(Term7561Form, WrittenTextWaitsInTheShadowAsItShowsAByteAtATime) {
  // Four fields of 20 a row, DC4, DC3 and FS B in turn, each row's last
  // going on into the next row as the repaint of a form does.
  std::string form = "\x1b@";
  const char* const opens[] = {kDc4, kDc3, "\x1c" "B"};
  for (int32_t row = 0; row < 6; ++row) {
    form += At(row, 0);
    for (int32_t field = 0; field < 4; ++field)
      form += opens[(row * 4 + field) % 3] + Repeat(std::string(1, static_cast<char>('a' + (row + field) % 26)), 20);
  }
  const std::string steps[] = {
      form,
      // Fields opened inside the text, at its first and last cells, on a
      // cell the next row's text reached, and where a field starts.
      form + At(1, 10) + kDc1 + "in" + At(2, 1) + kDc3 + At(2, 20) + kDc4 + At(3, 0) + kFs + "A" + "hidden",
      // Text over the written cells again, over a delimiter (its field
      // goes) and with a control among it.
      form + At(0, 5) + "over" + At(1, 21) + "Q" + At(2, 30) + "x\x01y" + At(0, 75) + "wrapping on",
      // The SOM among them, then a field after it.
      form + At(1, 30) + "\x1b" "6" + At(1, 50) + kDc3 + "som",
      // A new line from inside a field deletes the fields after it on the
      // row; scrolling two rows, then more text.
      form + At(2, 30) + "\n" + "after" + kEsc9 + kEsc9 + "z" + kDc3 + "end",
      // Written text, then the field it was written in removed.
      form + At(4, 21) + "R" + At(4, 0) + "S",
      // The screen cleared with text waiting, then text and a field on
      // the blank screen.
      form + "\x1b@" + At(3, 0) + "plain text" + At(0, 0) + "top" + kDc3 + "field",
      // A field on the last row reaching into the message line, then the
      // screen's last cell.
      form + At(23, 70) + kDc3 + "0123456789abcdef" + At(24, 79) + kDc4,
  };
  Term7561Harness whole;
  Term7561Harness single;
  for (const std::string& step : steps) {
    SCOPED_TRACE(step);
    whole.Feed(step);
    for (const char c : step) single.Feed(std::string(1, c));
    ExpectSameForm(whole, single, 0, Term7561::kRows - 1);
    EXPECT_EQ(whole.FieldStarts(), single.FieldStarts());
    EXPECT_EQ(whole.DisplayFields(), single.DisplayFields());
  }
}

// The same in streams made at random from the host's controls, addresses
// and text (a fixed seed, so every run feeds the same 200): fields opened
// and text written anywhere, before and among the runs already written.
TEST(Term7561Form, StreamsMadeAtRandomShowWhatTheyShowAByteAtATime) {
  const char* const controls[] = {kDc1,   "\x12",  kDc3,     kDc4,   "\x15",   "\x17",   "\x1c" "B", "\x1c" "A",
                                  "\x1c" "@", "\n", "\x1b" "6", kEsc9, "\x1b" "7", "\x01", "\x0e" "#", "\x0f" "!",
                                  "\x1b@", "\r"};
  uint32_t state = 12345;
  const auto next = [&](uint32_t below) {
    state = state * 1103515245u + 12345u;
    return static_cast<int32_t>(((state >> 16) & 0x7FFF) % below);
  };
  for (int32_t round = 0; round < 200; ++round) {
    std::string stream;
    for (int32_t piece = 5 + next(60); piece > 0; --piece) {
      if (const int32_t kind = next(10); kind < 4)
        stream += At(next(Term7561::kRows), next(Term7561::kColumns));
      else if (kind < 7)
        stream += std::string(static_cast<size_t>(1 + next(30)), static_cast<char>('a' + next(26)));
      else
        stream += controls[next(std::size(controls))];
    }
    SCOPED_TRACE(round);
    Term7561Harness whole;
    Term7561Harness single;
    whole.Feed(stream);
    for (const char c : stream) single.Feed(std::string(1, c));
    ExpectSameForm(whole, single, 0, Term7561::kRows - 1);
    EXPECT_EQ(whole.FieldStarts(), single.FieldStarts());
    EXPECT_EQ(whole.DisplayFields(), single.DisplayFields());
    if (HasFailure()) break;
  }
}

TEST(Term7561Form, AChangeOfTheDisplayMapShowsInTheNextRun) {
  Term7561Harness t;
  t.Feed(std::string(kDc4) + "qqqq");
  t.Session().SetDisplayChar('q', u'Q');
  t.Feed(std::string(kDc4) + "qqqq");
  EXPECT_EQ(t.Line(0), "[qqqq[QQQQ");
}

TEST(Term7561Form, AControlCharacterInTheTextShowsTheMarkerAndKeepsTheCharacter) {
  Term7561Harness t;
  t.Feed(At(1, 0) + kDc3 + "a\x01" "b");
  EXPECT_EQ(t.Char(1, 2), Term7561::kControlMarker);
  const ShadowCell& cell = t.Terminal().Shadow(1, 2);
  EXPECT_EQ(cell.flags & kShadowControl, kShadowControl);
  EXPECT_EQ(cell.kept, u'\x01');
  EXPECT_EQ(t.Attr(1, 2).flags, kAttrInput);
  EXPECT_EQ(t.Char(1, 3), u'b');
  EXPECT_EQ(t.FormMismatch(), "");
}

TEST(Term7561Form, SetSomMovesTheMarkerAndWritesAtItKeepIt) {
  Term7561Harness t;
  t.Feed(At(3, 3) + "\x1b" "6" + "abc");
  EXPECT_EQ(t.Terminal().Som(), (ScreenPosition{3, 3}));
  EXPECT_EQ(t.Attr(3, 3).flags, kCellMessageStart);
  EXPECT_EQ(t.Attr(0, 0).flags, 0u);
  EXPECT_EQ(t.Attr(3, 4).flags, 0u);
  t.Feed(At(3, 3) + kDc3);
  EXPECT_EQ(t.Attr(3, 3).flags, kAttrProtected | kCellMessageStart);
}

}  // namespace
}  // namespace ql::term7561::test
