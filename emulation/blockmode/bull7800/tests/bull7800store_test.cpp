// The block-mode store as this terminal configures it: the entry checks by
// field type, field changes and removals, the page arithmetic of a page of
// the display's rows less the status row, graphics cells, the history the
// terminal never writes, and each block sent followed by the end-of-record
// message.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "api/commsmessages.h"
#include "blockstore/cellflags.h"
#include "blockstore/results.h"
#include "bull7800harness.h"
#include "emulbase/emulsession.h"

namespace ql::bull::test {
namespace {

using block::BlockField;
using block::BlockMemory;
using block::BlockWindow;

// One entry of the case table below. The name becomes the last part of the googletest name, so it
// must be unique in the table and hold letters, digits and underscores only.
struct StoreCase {
  const char* name;
  // Gets a harness built for this case alone, so a case may change settings, modes and fields
  // without undoing them. A failed ASSERT in it leaves only this function; the test body that
  // called it goes on.
  std::function<void(Bull7800Harness&)> run;
};

// Looks the window up at each call instead of keeping a reference, so a case still gets the
// store's current one after it applies settings. It needs a started terminal: with no current
// window there is nothing to refer to.
BlockWindow& Window(Bull7800Harness& t) { return *t.Store().CurrentWindow(); }
BlockMemory& Memory(Bull7800Harness& t) { return *t.Store().Memory(); }

// A host field on page 1 at the window position.
BlockField* Define(Bull7800Harness& t, int32_t row, int32_t column, uint16_t flagWord) {
  // Rows and columns count from 0 here, while the host's addresses count from 1: ESC [ 005011 f is
  // row 4, column 10. The flag word alone sets the field's type and properties, since the
  // attribute is always the blank one.
  return Window(t).DefineFieldFromFlags(1, row, column, kBlankAttr, false, flagWord);
}

const StoreCase kCases[] = {
    {"DigitFieldRefusesALetterAndTakesADigit",
     [](Bull7800Harness& t) {
       // The entry is tried at column 12, inside the field and not on its start at column 10, so
       // the check has to find the field that covers the cell.
       BlockField* field = Define(t, 2, 10, block::kFieldWordD);
       EXPECT_EQ(Memory(t).CheckFieldEntry(1, u'A', 2, 12), block::kEntryDigitsOnly);
       EXPECT_FALSE(field->modified);
       EXPECT_EQ(Memory(t).CheckFieldEntry(1, u'7', 2, 12), block::kStoreOk);
       // The check is not a pure query: an accepted character marks the field modified although
       // nothing is written, while the refused letter above left the mark off.
       EXPECT_TRUE(field->modified);
     }},
    {"EveryFieldTypeAndItsRefusal",
     [](Bull7800Harness& t) {
       // The type bits combine, and the combination picks both the characters taken and the
       // refusal code: D with A takes a digit that A alone refuses, and answers with a code of its
       // own. A alone also takes a comma, and D alone refuses a blank.
       struct {
         uint16_t flagWord;
         char16_t accepted;
         char16_t refused;
         int32_t code;
       } const kTypes[] = {
           {block::kFieldWordA, u'x', u'5', block::kEntryLettersOnly},
           {block::kFieldWordA, u',', u'+', block::kEntryLettersOnly},
           {block::kFieldWordD | block::kFieldWordA, u'5', u'+', block::kEntryLettersDigits},
           {block::kFieldWordN | block::kFieldWordA, u'+', u'/', block::kEntryNumericLetters},
           {block::kFieldWordN, u'.', u'a', block::kEntryNumericOnly},
           {block::kFieldWordD, u'0', u' ', block::kEntryDigitsOnly},
       };
       for (const auto& type : kTypes) {
         // Each turn defines at the same row start, so the new flag word has to replace the type
         // the turn before left there. Were the old type kept, the codes expected on the next two
         // lines would be those of the previous entry.
         Define(t, 5, 0, type.flagWord);
         EXPECT_EQ(Memory(t).CheckFieldEntry(1, type.refused, 5, 3), type.code) << type.flagWord;
         EXPECT_EQ(Memory(t).CheckFieldEntry(1, type.accepted, 5, 3), block::kStoreOk) << type.flagWord;
       }
       Define(t, 6, 0, 0);
       EXPECT_EQ(Memory(t).CheckFieldEntry(1, u'\x7f', 6, 3), block::kStoreOk) << "no type takes anything";
       EXPECT_EQ(Memory(t).CheckFieldEntry(1, u'x', 7, 3), block::kStoreRefused) << "the row's implicit field";
     }},
    {"AProtectedFieldRefusesButNotWhileTheCursorIsToSkipOn",
     [](Bull7800Harness& t) {
       t.Terminal().ChangeMode(TVIPProperties::kFormMode);
       // With this option off, the write at column 19 below leaves the cursor on column 20, the
       // protected field's start, and only notes that a skip is due.
       t.Store().Options().autoSkip = false;
       Define(t, 2, 10, 0);
       Define(t, 2, 20, block::kFieldWordProtected);
       t.Store().MoveCursor(2, 20, false);
       EXPECT_EQ(t.Store().CurrentWindow()->CheckEntryAtCursor(u'x'), block::kStoreRefused);
       // Column 19 is the last cell of the open field that starts at column 10, so one character
       // written there brings the cursor onto the protected field.
       t.Store().MoveCursor(2, 19, false);
       EXPECT_EQ(t.Store().WriteChar(u'x', 0, 0), block::kStoreOk);
       ASSERT_TRUE(Window(t).PendingSkip());
       EXPECT_EQ(Window(t).Cursor().row, 2);
       EXPECT_EQ(Window(t).Cursor().column, 20);
       // The same cell refused the same character when MoveCursor had put the cursor there. The
       // answer depends on the pending skip as well as on the cell's protection, so a change to
       // either must keep both results.
       EXPECT_EQ(Window(t).CheckEntryAtCursor(u'x'), block::kStoreOk);
     }},
    {"ResetAndSentWhenModifiedLeavesTheFieldOpen",
     [](Bull7800Harness& t) {
       BlockField* field = Define(t, 3, 0,
                                  block::kFieldWordProtected | block::kFieldWordD | block::kFieldWordMustEnter |
                                      block::kFieldWordSentProtected | block::kFieldWordO);
       field->modified = true;
       // The reset drops every property set above, the modified mark included, and then applies
       // the one in the flag word. The field object is changed in place, which is why the pointer
       // taken before the call can still be read.
       Window(t).ModifyField(1, 3, 0, block::kModifyReset, block::kFieldWordSentWhenModified, kBlankAttr);
       EXPECT_FALSE(field->isProtected);
       EXPECT_TRUE(field->sentWhenModified);
       EXPECT_FALSE(field->sentProtected);
       EXPECT_FALSE(field->modified);
       EXPECT_FALSE(field->d || field->mustEnter || field->o);
       // Protection is also read from the memory by cell, here column 5 of the field that starts
       // at column 0. Clearing the field's own flag is not enough; its cells have to follow.
       EXPECT_FALSE(Memory(t).IsProtected(3, 5)) << "laid out again";
     }},
    {"FieldChangesSwitchPropertiesOn",
     [](Bull7800Harness& t) {
       BlockField* field = Define(t, 3, 0, block::kFieldWordN);
       // With no kind given, the type bits replace the old type as a group: N goes, D and A come.
       // The calls below name a kind, and the flag word or the attribute then supplies the value
       // for it.
       Window(t).ModifyField(1, 3, 0, 0, block::kFieldWordD | block::kFieldWordA, kBlankAttr);
       EXPECT_TRUE(field->d && field->a);
       EXPECT_FALSE(field->n);
       Window(t).ModifyField(1, 3, 0, block::kModifyO, block::kFieldWordO, kBlankAttr);
       EXPECT_TRUE(field->o);
       Window(t).ModifyField(1, 3, 0, block::kModifyProtection, block::kFieldWordProtected, kBlankAttr);
       EXPECT_TRUE(field->isProtected);
       EXPECT_TRUE(Memory(t).IsProtected(3, 5));
       Window(t).ModifyField(1, 3, 0, block::kModifyAddFlags, 0, CellAttr{kCellReverse, 0, 15});
       EXPECT_EQ(field->attribute.flags, kCellReverse);
       EXPECT_EQ(Memory(t).Attribute(3, 40).flags & kCellReverse, kCellReverse) << "shown up to the next field";
       EXPECT_EQ(Memory(t).Attribute(4, 0).flags & kCellReverse, 0u);
       Window(t).ModifyField(1, 3, 0, block::kModifyRemoveFlags, 0, CellAttr{kCellReverse, 0, 15});
       EXPECT_EQ(field->attribute.flags, 0u);
       EXPECT_EQ(Memory(t).Attribute(3, 40).flags & kCellReverse, 0u);
       EXPECT_EQ(t.Disagreement(), "");
     }},
    {"RemovingAPageOfImplicitFieldsLeavesThem",
     [](Bull7800Harness& t) {
       Window(t).RemoveFieldsIn(0, 0, 23, 79);
       int fields = 0;
       for (const BlockField* field = Memory(t).Fields().First(1); field; field = field->NextInList()) {
         EXPECT_TRUE(field->implicit);
         // The count doubles as the row expected next: the first field in the list must start on
         // row 0, the next on row 1, and so on to row 23. This checks the list's order as well as
         // its length.
         EXPECT_EQ(field->startRow, fields);
         ++fields;
       }
       EXPECT_EQ(fields, 24);
     }},
    {"RemovingFieldsInARegionKeepsTheOthers",
     [](Bull7800Harness& t) {
       Define(t, 2, 10, 0);
       Define(t, 2, 40, 0);
       Define(t, 5, 10, 0);
       // The region runs from row 2, column 5 to row 3, column 79. It takes in the fields at
       // columns 10 and 40 of row 2 and ends before the one on row 5.
       Window(t).RemoveFieldsIn(2, 5, 3, 79);
       EXPECT_FALSE(Memory(t).Fields().StartsAt(1, 2, 10));
       EXPECT_FALSE(Memory(t).Fields().StartsAt(1, 2, 40));
       // A removal has to reach the field list, the start mark on the cell and the row's record of
       // explicit starts. The checks here read all three, as they could otherwise drift apart.
       EXPECT_FALSE(Memory(t).IsFieldStart(2, 40));
       EXPECT_TRUE(Memory(t).Fields().StartsAt(1, 5, 10));
       EXPECT_TRUE(Memory(t).Fields().StartsAt(1, 2, 0)) << "the row's implicit field stays";
       EXPECT_TRUE(Memory(t).RowHasExplicitFieldStart(1, 5));
       EXPECT_FALSE(Memory(t).RowHasExplicitFieldStart(1, 2));
     }},
    {"RemovingOneFieldRunsTheOneBeforeOverIt",
     [](Bull7800Harness& t) {
       // Underlining the row's implicit field first makes its extent visible: the field defined at
       // column 30 has a blank attribute, so column 40 loses the underline while that field
       // stands.
       Window(t).ModifyField(1, 2, 0, block::kModifyAddFlags, 0, CellAttr{kCellUnderline, 0, 15});
       Define(t, 2, 30, 0);
       EXPECT_EQ(Memory(t).Attribute(2, 40).flags & kCellUnderline, 0u);
       // Any cell of a field names it: column 35 lies in the field that starts at column 30. Once
       // it is gone, a search from column 40 finds the field at column 0.
       Window(t).RemoveFieldAt(2, 35);
       EXPECT_FALSE(Memory(t).IsFieldStart(2, 30));
       EXPECT_EQ(Memory(t).Fields().FindAt(1, 2, 40)->startColumn, 0);
       EXPECT_TRUE(Memory(t).IsProtected(2, 40)) << "the row's field covers the row again";
       EXPECT_EQ(t.Disagreement(), "");
     }},
    {"FillRowsFromRow24WithADisplayOf25RowsIsPage1",
     [](Bull7800Harness& t) {
       t.Terminal().Configuration().SeventyTwoLineScroll = true;
       t.Terminal().ApplySettings();
       ASSERT_EQ(Memory(t).Rows(), 72);
       // Inserting into the list does not go through the window, so the layout is done by hand:
       // first the new field, then the one before it, whose run now has to stop at the new start.
       BlockField* field = Memory(t).Fields().Insert(Memory(t).Fields().Make(1, 30, 5, kBlankAttr, false, 0));
       Window(t).LayoutField(*field);
       Window(t).LayoutField(*field->PreviousInList());
       ASSERT_TRUE(Memory(t).Fields().StartsAt(1, 30, 5));
       // The page comes from the display's 25 rows, status row included: 24 / 25 + 1 = 1, the page
       // the field was made on. Dividing by the page height of 24 would give 24 / 24 + 1 = 2, and
       // the field on page 1 would not be removed.
       Memory(t).FillRows(24, 0, 40, 79, u' ', kBlankAttr, false);
       EXPECT_FALSE(Memory(t).Fields().StartsAt(1, 30, 5)) << "24 / 25 + 1: page 1";
       EXPECT_EQ(t.Store().PageHeight(), 24);
     }},
    {"ValidatingThePageFindsTheFirstFieldLeftEmpty",
     [](Bull7800Harness& t) {
       Define(t, 4, 10, block::kFieldWordMustEnter);
       Define(t, 6, 10, block::kFieldWordMustFill);
       // No field can start at -1, so the positions compared below must have been written by the
       // validation.
       int32_t row = -1, column = -1;
       EXPECT_EQ(Window(t).ValidateAllFields(row, column), block::kFieldMustEnter);
       EXPECT_EQ(std::make_pair(row, column), std::make_pair(4, 10));
       t.Store().MoveCursor(4, 12, false);
       // A single character, two columns past the field's start, satisfies the must-enter field.
       // The next validation therefore passes it and stops at the must-fill field on row 6.
       t.Store().WriteChar(u'x', 0, 0);
       EXPECT_EQ(Window(t).ValidateAllFields(row, column), block::kFieldMustFill);
       EXPECT_EQ(std::make_pair(row, column), std::make_pair(6, 10));
     }},
    {"GraphicsCellsOnAWindowScrolledDownTheMemory",
     [](Bull7800Harness& t) {
       t.Terminal().Configuration().SeventyTwoLineScroll = true;
       t.Terminal().ApplySettings();
       t.Store().MoveCursor(3, 7, false);
       Window(t).WriteGraphicsChar(0x253C, CellAttr{kCellBlink, 0, 15}, kCellReverse);
       EXPECT_TRUE(t.Store().IsGraphicsCell(3, 7));
       EXPECT_EQ(Window(t).Cursor().column, 8);
       EXPECT_EQ(t.Char(3, 7), 0x253C);
       EXPECT_EQ(t.Attr(3, 7).flags & kCellBlink, kCellBlink);
       // SetFlags takes a memory row and IsGraphicsCell a window row. The mark goes on memory row
       // 27, which the window shows as its row 3 only after scrolling 24 rows down the memory;
       // column 8 has no mark and tells the two cells apart.
       Memory(t).SetFlags(24 + 3, 7, block::kFlagGraphics, block::kFlagGraphics);
       EXPECT_EQ(Window(t).ScrollUp(24, -1), 24);
       EXPECT_TRUE(t.Store().IsGraphicsCell(3, 7)) << "memory row 24 + 3";
       EXPECT_FALSE(t.Store().IsGraphicsCell(3, 8));
       EXPECT_EQ(Window(t).ScrollUp(1, 5), 0) << "kinds other than -1, 0 and 1 do not scroll";
     }},
    {"NoGraphicsCharacterOnThePendingPositionPastTheLastColumn",
     [](Bull7800Harness& t) {
       t.Store().MoveCursor(4, 79, false);
       t.Store().WriteChar(u'x', 0, 0);
       // A write in the last column does not wrap at once: the cursor waits on column 80, which
       // has no cell. A graphics write there must return false and leave the cell at column 79 and
       // the cursor as they are.
       ASSERT_EQ(Window(t).Cursor().column, 80);
       EXPECT_FALSE(Window(t).WriteGraphicsChar(0x253C, kBlankAttr, 0));
       EXPECT_EQ(Memory(t).Character(4, 79), u'x');
       EXPECT_FALSE(t.Store().IsGraphicsCell(4, 79));
       EXPECT_EQ(Window(t).Cursor().column, 80);
     }},
    {"TheRowReadBackWithItsGraphics",
     [](Bull7800Harness& t) {
       t.Store().MoveCursor(1, 0, false);
       t.Store().WriteChar(u'a', 0, 0);
       // The cross of the line graphics, read back as its host code "K".
       Window(t).WriteGraphicsChar(0x253C, kBlankAttr, 0);
       t.Store().WriteChar(u'b', 0, 0);
       // The row is read into the transmit buffer, so the buffer has to be started first.
       t.Store().Transmit().Start(2);
       // Five cells are read from column 0: a, the cross, b and two blanks. The graphics run is
       // wrapped in ESC G and ESC F, so the five cells come back as nine characters.
       Memory(t).ReadRowGraphics(1, 5);
       EXPECT_EQ(t.Store().Transmit().Text(), u"a\x1bGK\x1b" u"Fb  ") << "no blank trimmed";
     }},
    {"AttributesRunWholeOverAttributeCellsToTheNextField",
     [](Bull7800Harness& t) {
       Memory(t).SetFlags(2, 10, block::kFlagAttributeCell, block::kFlagAttributeCell);
       const CellAttr coloured{kCellReverse, 3, 4};
       // The whole attribute is replaced, colours 3 and 4 with the flags, from column 1 on. Row 3
       // keeps its blank attribute because its implicit field starts at column 0.
       Window(t).ApplyAttributes(coloured, 2, 1, block::kStopAtField, true);
       EXPECT_EQ(Memory(t).Attribute(2, 5), coloured);
       EXPECT_EQ(Memory(t).Attribute(2, 40), coloured) << "past the attribute cell, colours and all";
       EXPECT_EQ(Memory(t).Attribute(3, 1), kBlankAttr) << "the next row's field stops it";
     }},
    {"RowsAreNeverCopiedToTheHistory",
     [](Bull7800Harness& t) {
       t.Store().WriteChar(u'x', 0, 0);
       t.Store().ClearScreen(0, u' ', kBlankAttr);
       t.Store().EraseDisplay(0, u' ', kBlankAttr, 0);
       EXPECT_FALSE(t.Store().ClearToHistory());
     }},
    {"EachBlockSentIsFollowedByTheEndOfRecord",
     [](Bull7800Harness& t) {
       block::BlockTransmitBuffer& out = t.Store().Transmit();
       // This kind of start puts STX and a blank before the text, while the second block's start
       // adds nothing. That is why the two blocks together read as one prefix followed by abcdef.
       out.Start(block::BlockTransmitBuffer::kFramingStx);
       EXPECT_EQ(out.Kind(), block::BlockTransmitBuffer::kFramingStx);
       out.AppendText(u"abc");
       out.Flush(true);
       out.Start(2);
       out.AppendText(u"def");
       out.Flush(true);
       EXPECT_EQ(t.Sent(), "\x02 abcdef");
       int endOfRecords = 0;
       for (const auto& message : t.Kernel().commsMessages)
         if (message.first == kCmMsgEndOfRecord) ++endOfRecords;
       EXPECT_EQ(endOfRecords, 2);
       out.Flush(true);
       // The total equals the two end-of-record messages counted above, so the flushes sent no
       // message of another kind, and the third flush added none.
       EXPECT_EQ(t.Kernel().commsMessages.size(), 2u) << "an empty buffer sends no block";
     }},
};

class Bull7800Store : public ::testing::TestWithParam<StoreCase> {};

TEST_P(Bull7800Store, Case) {
  Bull7800Harness t;
  GetParam().run(t);
  // Runs after every case, also after one that stopped at a failed ASSERT, so a case need not make
  // this check itself unless it wants it at an earlier point.
  EXPECT_EQ(t.Disagreement(), "");
}

INSTANTIATE_TEST_SUITE_P(Bull7800, Bull7800Store, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ESC s reads the cursor's cell once: at a row's start (its implicit
// field's) it defines a host field, at a host field's start it changes that
// field (the letter's flags added), on a graphics cell it is refused.
TEST(Bull7800FieldLetters, ARowsStartAHostFieldsStartAndAGraphicsCell) {
  for (const bool whole : {true, false}) {
    SCOPED_TRACE(whole ? "fed whole" : "fed byte by byte");
    Bull7800Harness t;
    // The stream puts a reverse field on row 2, column 0, and an underlined one on row 3, column
    // 10, then returns there to add reverse. Last it writes a graphics character at row 4, column
    // 10, and returns to try a field on it.
    const std::string stream =
        "\x1b[003001f\x1bsIab\x1b[004011f\x1bs_cd\x1b[004011f\x1bsI\x1b[005011f\x1bGA\x1b" "F\x1b[005011f\x1bsR";
    if (whole)
      t.Feed(stream);
    else
      for (const char byte : stream) t.Feed(std::string(1, byte));
    const BlockField* atRowStart = Memory(t).Fields().StartingAt(1, 2, 0);
    ASSERT_NE(atRowStart, nullptr);
    EXPECT_FALSE(atRowStart->implicit);
    EXPECT_EQ(atRowStart->attribute.flags, kCellReverse);
    const BlockField* changed = Memory(t).Fields().StartingAt(1, 3, 10);
    ASSERT_NE(changed, nullptr);
    EXPECT_FALSE(changed->implicit);
    EXPECT_EQ(changed->attribute.flags, kCellUnderline | kCellReverse);
    EXPECT_EQ(Memory(t).Attribute(3, 11).flags, kCellUnderline | kCellReverse);
    EXPECT_EQ(Memory(t).Fields().StartingAt(1, 4, 10), nullptr) << "no field on the graphics cell";
    EXPECT_EQ(t.Shown(24).substr(0, 15), "INVALID COMMAND");
    EXPECT_EQ(t.Disagreement(), "");
  }
}

// The letters of ESC s and ESC { in either case, and every other code: an
// upper-case letter of the tables defines or changes the field as its
// lower-case one does; any other code is an invalid command.
TEST(Bull7800FieldLetters, EitherCaseOfATableLetterAndEveryOtherCode) {
  const std::string fieldLetters = "ABDEFHIJLMNOPRTU_";
  const std::string removedLetters = "BHIL_O";
  // A host field, ESC s or ESC { with the code at its start, and text.
  const auto feed = [](Bull7800Harness& t, char command, char code) {
    // ESC [ J turns insert mode off, so ab overwrites instead of pushing cells along. The address
    // is sent twice because the code under test must act on the start of the field that ESC s B
    // has just defined.
    t.Feed(std::string("\x1b[J\x1b[005011f\x1bsB\x1b[005011f\x1b") + command + code + "ab");
  };
  for (const char command : {'s', '{'}) {
    const std::string& letters = command == 's' ? fieldLetters : removedLetters;
    for (int32_t code = 0x21; code <= 0x7e; ++code) {
      const char letter = static_cast<char>(code);
      SCOPED_TRACE(std::string("ESC ") + command + " " + letter);
      Bull7800Harness t;
      feed(t, command, letter);
      // Only a to z are folded, by 0x20: b (0x62) becomes B (0x42). The underscore has no other
      // case and must stay as it is to be found in either table.
      const char upper = letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 0x20) : letter;
      const bool inTable = letters.find(upper) != std::string::npos;
      EXPECT_EQ(t.Terminal().Message(), inTable ? kReady : kInvalidCommand);
      // Codes that are not lower-case letters have nothing to be compared with, so the message
      // check is all they get. Lower-case letters outside the table do go on: c must leave the
      // same field as C, both being refused.
      if (upper == letter) continue;
      Bull7800Harness reference;
      feed(reference, command, upper);
      EXPECT_EQ(t.Shown(24), reference.Shown(24));
      const BlockField* field = Memory(t).Fields().StartingAt(1, 4, 10);
      const BlockField* expected = Memory(reference).Fields().StartingAt(1, 4, 10);
      // Both sides must have a field or both must lack one. It has to stop the test on a
      // difference, since the lines below read through both pointers after testing only one.
      ASSERT_EQ(field == nullptr, expected == nullptr);
      if (field) {
        EXPECT_EQ(field->attribute.flags, expected->attribute.flags);
        EXPECT_EQ(field->isProtected, expected->isProtected);
        EXPECT_EQ(field->type, expected->type);
        EXPECT_EQ(field->o, expected->o);
        EXPECT_EQ(field->mustEnter, expected->mustEnter);
      }
      // Columns 10 and 11 hold the text ab; 12 and 13 show whether the field's attribute runs on
      // past it in the same way.
      for (int32_t column = 10; column < 14; ++column) EXPECT_EQ(t.Attr(4, column), reference.Attr(4, column));
    }
  }
}

// The clear defines the page's row fields at once over its cleared cells:
// the fields, flag words and attributes are those the row fields' layouts
// one by one leave (the reference: the clear's cells, their fields
// removed, the row fields defined again on a shown window), with a
// 24-row memory and with a 72-row one whose window stands on its second
// segment.
TEST(Bull7800Clear, DefinesTheRowFieldsAsTheirLayoutsOneByOneDo) {
  // Fields, text and graphics on two rows give the clear something of each kind to remove. The
  // last field starts at column 69, leaving 11 columns for its 13 letters, so the text also runs
  // past the row's end.
  const std::string screen = "\x1b[002005f\x1bsIab\x1bGAB\x1b" "F\x1bs_cd\x1b[010070f\x1bsRefghijklmnopq";
  // The clear fills the memory with the window's current attribute and the
  // row fields paint the mapped default over the window's rows: the two
  // differ once the current attribute is changed.
  for (const auto& [seventyTwo, otherCurrent] : {std::pair{false, false}, std::pair{true, false},
                                                  std::pair{false, true}, std::pair{true, true}}) {
    SCOPED_TRACE(seventyTwo ? "72 rows" : "24 rows");
    SCOPED_TRACE(otherCurrent ? "a current attribute of its own" : "the mapped default current");
    const auto run = [&](Bull7800Harness& t) {
      if (seventyTwo) {
        t.Terminal().Configuration().SeventyTwoLineScroll = true;
        t.Terminal().ApplySettings();
        t.Feed("\x1b[2s");
      }
      if (otherCurrent) Window(t).SetCurrentAttribute({kCellBlink | kCellDim, 2, 5});
      // The screen is written, cleared and written again, so the last clear starts from a page
      // that an earlier clear laid out and the host then changed.
      t.Feed(screen + "\x1b`" + screen);
      t.Feed("\x1b`");
    };
    Bull7800Harness cleared;
    run(cleared);
    Bull7800Harness reference;
    run(reference);
    // The reference has had the same stream and clears, so its cells already match. Only its
    // fields are dropped and defined again through the window, which leaves the way the row fields
    // are laid out as the one difference.
    Memory(reference).ClearFields();
    Window(reference).DefineDefaultFields(Window(reference).PageKey());
    const BlockMemory& got = Memory(cleared);
    const BlockMemory& wanted = Memory(reference);
    // The comparisons below take their length from the first range alone, so unequal sizes must
    // stop the test before the second range is read past its end.
    ASSERT_EQ(got.Cells(), wanted.Cells());
    EXPECT_TRUE(std::equal(got.FlagWords().begin(), got.FlagWords().end(), wanted.FlagWords().begin()));
    EXPECT_TRUE(std::equal(got.Attributes().begin(), got.Attributes().end(), wanted.Attributes().begin()));
    const BlockField* a = got.Fields().First(1);
    const BlockField* b = wanted.Fields().First(1);
    int32_t fields = 0;
    // The lists are walked in step and the loop ends with the shorter one. The two null checks
    // after it catch a field that only one side has.
    for (; a && b; a = a->NextInList(), b = b->NextInList(), ++fields) {
      EXPECT_EQ(a->Start(), b->Start());
      EXPECT_EQ(a->length, b->length);
      EXPECT_EQ(a->endRow, b->endRow);
      EXPECT_EQ(a->endColumn, b->endColumn);
      EXPECT_TRUE(a->attribute == b->attribute);
      EXPECT_EQ(a->isProtected, b->isProtected);
      EXPECT_EQ(a->implicit, b->implicit);
    }
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(b, nullptr);
    // One field for each row of the memory, 24 or 72, not just for the rows the window shows.
    EXPECT_EQ(fields, got.Rows());
    EXPECT_EQ(cleared.Disagreement(), "");
  }
}

}  // namespace
}  // namespace ql::bull::test
