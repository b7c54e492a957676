// Field layouts held through the host's data: every stream leaves the same
// cells, flags, fields, display and replies whether it comes whole, a byte
// at a time or with the layouts laid out at once.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "blockstore/memory.h"
#include "bull7800harness.h"
#include "testing/temphome.h"

namespace ql::bull::test {
namespace {

struct Stream {
  const char* name;
  std::string bytes;
};

// A page of rows as a host's full-screen repaint sends it: each row
// addressed at its first column, then four fields of twenty characters
// that fill it, their letters R, I and _ in turn; a clear first when asked.
std::string RepaintedPage(bool cleared, int32_t seed) {
  static const char* const kLetters[] = {"\x1bsR", "\x1bsI", "\x1bs_"};
  std::string bytes = cleared ? "\x1b`" : "";
  int32_t letter = seed;
  char address[16];
  for (int32_t row = 1; row <= 24; ++row) {
    std::snprintf(address, sizeof address, "\x1b[%03d001f", row);
    bytes += address;
    for (int32_t field = 0; field < 4; ++field) {
      bytes += kLetters[letter++ % 3];
      for (int32_t i = 0; i < 20; ++i) bytes += static_cast<char>('!' + (row * 7 + field * 13 + i + seed) % 94);
    }
  }
  return bytes;
}

// Fields whose text runs 0 to 26 characters, three to a row, so that the
// cells a layout settles come in every count (the last few of a row
// wrapping), on a cleared page.
std::string FieldsOfEveryLength() {
  static const char* const kLetters[] = {"\x1bsR", "\x1bsI", "\x1bs_"};
  std::string bytes = "\x1b`";
  char address[16];
  for (int32_t length = 0; length <= 26; ++length) {
    if (length % 3 == 0) {
      std::snprintf(address, sizeof address, "\x1b[%03d001f", length / 3 + 1);
      bytes += address;
    }
    bytes += kLetters[length % 3];
    for (int32_t i = 0; i < length; ++i) bytes += static_cast<char>('a' + (length + i) % 26);
  }
  return bytes;
}

const Stream kStreams[] = {
    {"FieldsAlongARow", "\x1b`\x1b[005001f\x1bsRabcdefgh\x1bsIijklmnop\x1bs_qrstuvwx"},
    {"FieldsOverRows", "\x1b`\x1b[001001f\x1bsRabc\x1b[002070f\x1bsIdefghijklmnopqrs\x1bs_tu\x1b[003001f\x1bsRv"},
    {"TextOverAFieldThenAFieldInsideIt", "\x1b`\x1b[004001f\x1bsR0123456789012345\x1b[004005f\x1bsI\x1b[004003f\x1bs_"},
    {"TextThenAFieldFurtherOn", "\x1b`\x1b[003001f\x1bsIabc\x1b[003011f\x1bsRdef\x1b[003031f\x1bsI"},
    {"FieldsOnTheLastRow", "\x1b`\x1b[024070f\x1bsIabc\x1b[024075f\x1bsRde\x1b[001001fx"},
    {"AFieldBeforeTheHeldOne", "\x1b`\x1b[006040f\x1bsRxyz\x1b[006010f\x1bsIabc\x1b[006020f\x1bsRq"},
    {"FieldReplacedAtItsStart", "\x1b`\x1b[007010f\x1bsRabc\x1b[007010f\x1bsIdef"},
    {"GraphicsInAField", "\x1b`\x1b[008001f\x1bsR\x1b" "2ABC\x1b" "3def\x1b[008004f\x1bsIgh"},
    {"ClearsAndCursorMoves", "\x1b[009001f\x1bsRab\x1b[H\x1b`\x1b[009005f\x1bsIcd\x1b[K\x1b[010001f\x1bs_ef\x1b" "C\x1b" "D"},
    {"ASendInTheMiddle", "\x1b`\x1b[001001f\x1bsRabc\x1b[001010f\x1bsI\x05\x1b[y\x1bk\x1bi\x1b[001020f\x1bs_zz"},
    {"StatusAndCursorReportInTheMiddle", "\x1b`\x1b[012030f\x1bsRhello\x1bn\x1b[012040f\x1bsIworld"},
    // A field's cells changed after its layout settled (graphics cells, a
    // field changed at its start) and then a field after them: the field
    // before is laid out again over them, not left as its layout was.
    {"GraphicsCellsThenAFieldAfterThem", "\x1b`\x1b[008001f\x1bsRab\x1bGABC\x1b" "Fde\x1b[008010f\x1bsIgh"},
    {"GraphicsCellsEndingWhereAFieldStarts", "\x1b`\x1b[013001f\x1bsI\x1bGAB\x1b" "F\x1bsRcd\x1bs_ef"},
    {"TextThenGraphicsCellsWhereAFieldStarts",
     "\x1b`\x1b[014001f\x1bsRabcdefgh\x1bGAB\x1b" "F\x1bsIij\x1b[015001f\x1bsRabcdefg\x1bGA\x1b" "F\x1bs_k"},
    {"AFieldChangedAtItsStartThenOneInsideIt", "\x1b`\x1b[009001f\x1bsRabcdef\x1b[009001f\x1bsI\x1b[009004f\x1bs_gh"},
    {"RowsOfFieldsOverRowsOfFields",
     "\x1b`\x1b[001001f\x1bsRabcd\x1bsIefgh\x1b[002001f\x1bs_ijkl\x1bsRmnop\x1b[001001f\x1bsIqrst\x1bsRuv"},
    // The cells shown of a repaint are held and written once: each of
    // these moves, scrolls, erases or repaints the display's cells, or
    // changes its rows, after text and fields held shown, and before more.
    {"RowsScrolledUpAndDown",
     "\x1b`\x1b[001001f\x1bsRabcd\x1bsIefgh\x1b[002001fijkl\x1b[0s\x1b[003001f\x1bs_mn\x1b[1sop"},
    {"RollOnTheLastRow", "\x1b`\x1br\x1b[023001f\x1bsRabc\x1b[024001f\x1bsIdef\n\rghi\n\x1bs_jk"},
    {"LinesInsertedAndDeleted",
     "\x1b`\x1b[002001f\x1bsRabc\x1bsIdef\x1b[002001f\x1b[Lgh\x1b[003001f\x1b[M\x1bs_ij"},
    {"CharactersDeletedAndErased",
     "\x1b`\x1b[004001f\x1bsRabcdef\x1b[004002f\x1b[P\x1b[P\x1bJxy\x1b[005001f\x1bsIzz\x1bKq"},
    {"MessageLineBetweenRows",
     "\x1b`\x1b[006001f\x1bsRabc\x1bwHOST\x1bsIMSG\r\x1bv\x1b[006010f\x1bsIdef\x1bOgh"},
    {"ModesChangedBetweenFields",
     "\x1b`\x1b[007001f\x1bsRabc\x1b[h\x1b[007010f\x1bsIdef\x1b[l\x1b[007020fgh\x1bk\x1b[008001f\x1bs_ij"},
    {"ResetAndClearBetweenFields",
     "\x1b`\x1b[009001f\x1bsRabc\x1b" "c\x1b[009010f\x1bsIdef\x1bz\x1b[010001f\x1bs_gh\x1b[Hij"},
    {"InsertModeAndGraphicsOverHeldText",
     "\x1b`\x1b[011001f\x1bsRabcdef\x1b[011002f\x1b[Ixy\x1b[J\x1bGAB\x1b" "F\x1b[012001f\x1bsIkl"},
    // Every field letter, their properties with them, on a cleared page and
    // then again, moved on by one, over the fields they left.
    {"EveryLetterOnAFreshPageThenOverIt",
     "\x1b`\x1b[016001f\x1bsAab\x1bsBcd\x1bsDef\x1bsEgh\x1bsFij\x1bsHkl\x1bsImn\x1bsJop\x1bsLqr"
     "\x1b[017001f\x1bsMst\x1bsNuv\x1bsOwx\x1bsPyz\x1bsRab\x1bsTcd\x1bsUef\x1bs_gh"
     "\x1b[016002f\x1bsTab\x1bsUcd\x1bsMef\x1bsOgh\x1b[017002f\x1bsAij\x1bsEkl\x1bsJmn\x1bsNop"},
    {"FieldsOfEveryLength", FieldsOfEveryLength()},
    // Whole pages repainted: on a page just cleared, twice over, and over a
    // used page whose host fields and text the repaint's fields replace and
    // end without a clear.
    {"PagesRepaintedAfterClears", RepaintedPage(true, 0) + RepaintedPage(true, 1)},
    {"PageRepaintedOverAUsedPage",
     "\x1b`\x1b[003005f\x1bsIab\x1b[010040f\x1bs_cdef\x1b[020001fxyz\x1b[024075f\x1bsRq" + RepaintedPage(false, 2)},
    {"PageRepaintedOverARepaintedPage", RepaintedPage(true, 1) + RepaintedPage(false, 2)},
    // Something other than a field's definition changes the cells of the
    // field before a new one, or the page under it, between the two: an
    // erase, text at an address, a deletion, a scroll, a line inserted, on
    // a page just cleared and on a used one.
    {"EraseInTheFieldBeforeThenAField", "\x1b`\x1b[005001f\x1bsRabcdefgh\x1b[005004f\x1bK\x1b[005010f\x1bsIij"},
    {"TextAtTheStartOfTheFieldBeforeThenAField", "\x1b`\x1b[006001f\x1bsRabc\x1b[006001fXY\x1b[006010f\x1bsIde"},
    {"TextPastTheFieldBeforeThenAFieldInsideIt",
     "\x1b`\x1b[006001f\x1bsRabc\x1b[006030fXY\x1b[006020f\x1bsIde\x1b[006040f\x1bs_fg"},
    {"DeletionInTheFieldBeforeThenAField", "\x1b`\x1b[007001f\x1bsIabcdef\x1b[007002f\x1b[P\x1b[007012f\x1bsRgh"},
    {"ScrollBetweenFields", "\x1b`\x1b[008001f\x1bsRabc\x1b[0s\x1b[008010f\x1bsIdef\x1b[1s\x1b[008020f\x1bs_gh"},
    {"LineInsertedBetweenFields", "\x1b`\x1b[009001f\x1bsRabc\x1b[009001f\x1b[L\x1b[009010f\x1bsIdef"},
    {"EraseOnAUsedPageThenFields",
     RepaintedPage(true, 0) + "\x1b[003005f\x1bK\x1b[003010f\x1bsIab\x1b[004001fxyz\x1b[004002f\x1bs_cd" +
         "\x1b[004001f\x1b[P\x1b[004030f\x1bsRef"},
};

// Everything a stream leaves: the display, the memory's cells and flags,
// the field list and what went to the host.
struct Outcome {
  std::vector<std::string> display;
  std::vector<uint32_t> displayAttributes;
  std::vector<uint32_t> cells;
  std::vector<std::string> fields;
  std::string sent;
  std::string disagreement;
};

uint32_t Packed(const CellAttr& attribute) {
  return attribute.flags << 16 | uint32_t{attribute.colour1} << 8 | attribute.colour2;
}

// The field's modified flag, protection and properties, one letter each
// when on.
std::string Properties(const block::BlockField& field) {
  const std::pair<bool, char> bits[] = {
      {field.modified, 'm'},      {field.isProtected, 'p'}, {field.d, 'd'},         {field.n, 'n'},
      {field.a, 'a'},             {field.mustEnter, 'e'},   {field.mustFill, 'f'},  {field.rightJustify, 'j'},
      {field.sentProtected, 't'}, {field.sentWhenModified, 'w'}, {field.o, 'o'},    {field.reserved1, '1'},
      {field.tabStop, 's'},       {field.reserved2, '2'},   {field.implicit, 'i'},  {field.reserved3, '3'}};
  std::string letters;
  for (const auto& [on, letter] : bits)
    if (on) letters += letter;
  return letters;
}

Outcome Capture(Bull7800Harness& t) {
  Outcome out;
  for (int32_t row = 0; row < t.Rows(); ++row) {
    out.display.push_back(t.Line(row));
    for (int32_t column = 0; column < t.Columns(); ++column) out.displayAttributes.push_back(Packed(t.Attr(row, column)));
  }
  const block::BlockMemory& memory = *t.Store().Memory();
  const auto characters = memory.Characters();
  const auto attributes = memory.Attributes();
  const auto flags = memory.FlagWords();
  for (size_t i = 0; i < characters.size(); ++i) {
    out.cells.push_back(characters[i]);
    out.cells.push_back(Packed(attributes[i]));
    out.cells.push_back(flags[i]);
  }
  for (const block::BlockField* field = memory.Fields().First(1); field; field = field->NextInList())
    out.fields.push_back(std::to_string(field->page) + " " + std::to_string(field->startRow) + "," +
                         std::to_string(field->startColumn) + " len " + std::to_string(field->length) + " end " +
                         std::to_string(field->endRow) + "," + std::to_string(field->endColumn) + " attr " +
                         std::to_string(Packed(field->attribute)) + " " + Properties(*field));
  out.sent = t.Sent();
  out.disagreement = t.Disagreement();
  return out;
}

void ExpectSame(const Outcome& a, const Outcome& b, const char* what) {
  EXPECT_EQ(a.display, b.display) << what;
  EXPECT_EQ(a.displayAttributes, b.displayAttributes) << what;
  EXPECT_EQ(a.cells, b.cells) << what;
  EXPECT_EQ(a.fields, b.fields) << what;
  EXPECT_EQ(a.sent, b.sent) << what;
}

TEST(HeldLayouts, StreamsLeaveWhatLayoutsAtOnceLeave) {
  for (const Stream& stream : kStreams) {
    SCOPED_TRACE(stream.name);
    Bull7800Harness now;
    now.Store().SetHoldLayouts(false);
    now.Feed(stream.bytes);
    const Outcome expected = Capture(now);
    EXPECT_EQ(expected.disagreement, "");

    Bull7800Harness whole;
    whole.Feed(stream.bytes);
    const Outcome wholeOutcome = Capture(whole);
    EXPECT_EQ(wholeOutcome.disagreement, "");
    ExpectSame(expected, wholeOutcome, "whole");

    Bull7800Harness bytes;
    bytes.FeedByteByByte(stream.bytes);
    const Outcome byteOutcome = Capture(bytes);
    EXPECT_EQ(byteOutcome.disagreement, "");
    ExpectSame(expected, byteOutcome, "byte by byte");
  }
}

// The user's keys between pieces of the host's data (each piece its own
// host data): in text mode typed text and a cursor key change the page
// between the host's fields, on a page just cleared and on a used one.
TEST(HeldLayouts, KeysBetweenTheHostsFieldsLeaveWhatLayoutsAtOnceLeave) {
  struct Case {
    const char* name;
    std::vector<std::string> pieces;
  };
  const Case cases[] = {
      {"OnAClearedPage", {"\x1b[l\x1b`\x1b[005001f\x1bsRabcdefgh", "\x1b[005010f\x1bsIij", "\x1b[005020f\x1bs_kl"}},
      {"OnAUsedPage",
       {"\x1b[l" + RepaintedPage(true, 3), "\x1b[010001f\x1bsIab\x1b[010010f", "\x1bsRcd\x1b[010030f\x1bs_e"}},
      {"InTheFieldBefore", {"\x1b[l\x1b`\x1b[012001f\x1bsIabcdefgh\x1b[012003f", "\x1b[012010f\x1bsRij"}},
  };
  const auto feed = [](Bull7800Harness& t, const Case& c, bool byteByByte) {
    for (size_t i = 0; i < c.pieces.size(); ++i) {
      if (i > 0) {
        t.Type(u"xy");
        t.PressPcKey(0x25);
        t.Type(u"z");
      }
      if (byteByByte)
        t.FeedByteByByte(c.pieces[i]);
      else
        t.Feed(c.pieces[i]);
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bull7800Harness now;
    now.Store().SetHoldLayouts(false);
    feed(now, c, false);
    const Outcome expected = Capture(now);
    EXPECT_EQ(expected.disagreement, "");
    std::string page;
    for (const std::string& line : expected.display) page += line;
    EXPECT_NE(page.find("xy"), std::string::npos) << "the typed text is on the page: " << page;
    Bull7800Harness whole;
    feed(whole, c, false);
    const Outcome wholeOutcome = Capture(whole);
    EXPECT_EQ(wholeOutcome.disagreement, "");
    ExpectSame(expected, wholeOutcome, "whole");
    Bull7800Harness bytes;
    feed(bytes, c, true);
    const Outcome byteOutcome = Capture(bytes);
    EXPECT_EQ(byteOutcome.disagreement, "");
    ExpectSame(expected, byteOutcome, "byte by byte");
  }
}

// On the 72-row memory the window moves from segment to segment inside the
// host's data: the cells held shown on one segment go to the display before
// the rows of the next are shown over them.
class HeldLayoutsOnSegments : public ql::testing::TempHomeTest {};

TEST_F(HeldLayoutsOnSegments, StreamsLeaveWhatLayoutsAtOnceLeave) {
  Home().WriteFile("tall.qlc", "[BULL7800]\r\n72LineScroll=1\r\n");
  const std::string stream =
      "\x1b`\x1b[005001f\x1bsRabcd\x1bsIefgh\x1b[2s\x1b[030001f\x1bs_ijkl\x1b[2sxy\x1b[060010f\x1bsRmn"
      "\x1b[3sop\x1b" "f!7\x1bsIqr\x1b[051001fst\x1b[3s\x1b[3suv";
  Bull7800Harness now;
  now.Session().Load(Home().WidePath("tall.qlc").c_str(), 0, 0);
  ASSERT_EQ(now.Store().Memory()->Rows(), 72);
  now.Store().SetHoldLayouts(false);
  now.Feed(stream);
  const Outcome expected = Capture(now);
  EXPECT_EQ(expected.disagreement, "");
  Bull7800Harness whole;
  whole.Session().Load(Home().WidePath("tall.qlc").c_str(), 0, 0);
  whole.Feed(stream);
  EXPECT_EQ(whole.Store().CurrentWindow()->MemoryTop(), now.Store().CurrentWindow()->MemoryTop());
  const Outcome wholeOutcome = Capture(whole);
  EXPECT_EQ(wholeOutcome.disagreement, "");
  ExpectSame(expected, wholeOutcome, "whole");
}

// The display is read before anything of the store: a held layout must be
// on it once the host's data ends, and in a transmission sent inside it.
TEST(HeldLayouts, SettledAtTheEndOfTheHostsData) {
  Bull7800Harness t;
  t.Feed("\x1b`\x1b[005011f\x1bsI");
  for (int32_t column = 10; column < 80; ++column)
    EXPECT_EQ(t.Attr(4, column).flags, t.Attr(4, 10).flags) << column;
  Bull7800Harness reference;
  reference.Store().SetHoldLayouts(false);
  reference.Feed("\x1b`\x1b[005011f\x1bsI");
  EXPECT_EQ(t.Attr(4, 40).flags, reference.Attr(4, 40).flags);
  EXPECT_NE(t.Attr(4, 40).flags, t.Attr(4, 9).flags);
}

}  // namespace
}  // namespace ql::bull::test
