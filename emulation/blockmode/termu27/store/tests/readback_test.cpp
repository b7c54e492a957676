// The T27 read-back as the host receives it: delimited rows with shift
// codes, the fields of a form, and the NDL translation of TD830-NDL.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "t27store/ndltable.h"
#include "t27testing.h"

namespace ql::t27::test {
namespace {

// In rows the start and end delimiters are sent and then end their row; in a form's field they end
// it unsent. The stop character is never sent and ends the whole read-back.
constexpr char16_t kStart = u'{';
constexpr char16_t kEnd = u'}';
constexpr char16_t kStop = u'~';

// What a read-back gathered, from an emptied transmit buffer.
template <typename Read>
std::u16string ReadText(T27Session& s, Read read) {
  // Clearing first keeps an earlier read's text out of the result. The shift state is held by the
  // memory and survives the clear.
  s.Store().Transmit().Clear();
  read();
  return std::u16string(s.Store().Transmit().Text());
}

struct ReadCase {
  const char* name;
  // Three rows of eight cells.
  std::u16string rows[3];
  std::u16string expected;
};

TEST(T27ReadBack, DelimitedRowsAsByteTables) {
  // The first case sends ab{ from row 0, all of row 1 and seven of row 2's eight cells. In the
  // shift case SO precedes each 8-bit character, 0xC1 and 0xC2 lose their top bit and become A and
  // B, and one SI precedes b. The split literals keep a hex escape from taking in the next letter.
  const ReadCase cases[] = {
      {"a start delimiter ends its row", {u"ab{cdXYZ", u"efghijkl", u"mnopqrst"}, u"ab{efghijklmnopqrs"},
      {"an end delimiter ends its row", {u"x}yyyyyy", u"z}zzzzzz", u"12345678"}, u"x}z}1234567"},
      {"the stop character ends the read-back unsent", {u"abcdefgh", u"ij~klmno", u"pqrstuvw"}, u"abcdefghij"},
      {"an 8-bit character goes as SO and its low bits, SI before the next 7-bit one",
       {std::u16string{u'a', 0xC1, 0xC2, u'b', u'c', u'd', u'e', u'f'}, u"{ghijklm", u"~nopqrst"},
       u"a\x0E" u"A\x0E" u"B\x0F" u"bcdef{"},
      {"the last row ends before the window's last column", {u"12345678", u"ABCDEFGH", u"abcdefgh"},
       u"12345678ABCDEFGHabcdefg"},
  };
  for (const ReadCase& c : cases) {
    T27Session session;
    session.Layout(BlockStoreOptions{}, 3, 8, 1);
    session.Memory().SetDelimiters(kStart, kEnd, kStop);
    for (int32_t row = 0; row < 3; ++row) PutText(session, row, 0, c.rows[row]);
    EXPECT_EQ(ReadText(session, [&] { session.Window().ReadBack(0); }), c.expected) << c.name;
  }
}

TEST(T27ReadBack, TheStopCharacterEndsEverything) {
  T27Session session;
  session.Memory().SetDelimiters(kStart, kEnd, kStop);
  PutText(session, 0, 0, u"ab");
  PutText(session, 5, 70, u"~");
  const std::u16string text = ReadText(session, [&] { session.Window().ReadBack(0); });
  // Row 0 gives ab and 78 blanks, rows 1 to 4 give 80 each and row 5 gives columns 0 to 69.
  EXPECT_EQ(text, u"ab" + std::u16string(78, u' ') + std::u16string(4 * 80, u' ') + std::u16string(70, u' '));
  EXPECT_FALSE(session.Window().ReadDelimited(5, 0, 5, 79));
}

TEST(T27ReadBack, TheLastRowEndsBeforeItsLastColumn) {
  T27Session session;
  session.Memory().SetDelimiters(kStart, kEnd, kStop);
  PutText(session, 2, 0, u"abcdef");
  // The end column is exclusive in the last row: 1 to 4 sends columns 1, 2 and 3, and 0 to 3 sends
  // columns 0, 1 and 2.
  EXPECT_EQ(ReadText(session, [&] { session.Window().ReadDelimited(2, 1, 2, 4); }), u"bcd");
  EXPECT_EQ(ReadText(session, [&] { session.Window().ReadBackRegion(2, 0, 2, 3, 0); }), u"abc");
}

TEST(T27ReadBack, AShiftOutStateCarriesIntoTheNextReadBack) {
  T27Session session;
  session.Memory().SetDelimiters(kStart, kEnd, kStop);
  PutText(session, 0, 0, std::u16string{u'a', 0xE9, u'b', u'c'});
  // 0xE9 without its top bit is 0x69, the letter i. No SI closes the region, so the next read has
  // to start with one before b.
  EXPECT_EQ(ReadText(session, [&] { session.Window().ReadBackRegion(0, 0, 0, 2, 0); }), u"a\x0E" u"i");
  EXPECT_TRUE(session.Memory().ShiftedOut());
  EXPECT_EQ(ReadText(session, [&] { session.Window().ReadBackRegion(0, 2, 0, 4, 0); }), u"\x0F" u"bc");
  EXPECT_FALSE(session.Memory().ShiftedOut());
  // SI comes before a stop character too.
  PutText(session, 1, 0, std::u16string{0xE9, u'~'});
  EXPECT_EQ(ReadText(session, [&] { session.Window().ReadBackRegion(1, 0, 1, 5, 0); }), u"\x0E" u"i\x0F");
}

// A form: a protected tab-stop field, an unprotected tab-stop field, an
// unprotected field without the tab stop, another unprotected tab stop.
void Form(T27Session& s) {
  s.Memory().SetDelimiters(kStart, kEnd, kStop);
  s.Window().SetBlockMode(true);
  PutText(s, 1, 0, u"@NAME: ");
  PutText(s, 1, 10, u"@Jones}xx ");
  PutText(s, 1, 20, u"@skipped  ");
  PutText(s, 2, 0, u"@Smith{    ");
  // The @ in the start cell is not sent, so columns 0 to 9 yield nine cells: NAME: and four
  // blanks.
  PlaceField(s, 1, 1, 0, kFieldProtected | kFieldTabStop, kBlankAttr, {1, 9});
  PlaceField(s, 1, 1, 10, kFieldTabStop, kBlankAttr, {1, 19});
  PlaceField(s, 1, 1, 20, 0, kBlankAttr, {1, 29});
  PlaceField(s, 1, 1, 30, kFieldProtected | kFieldNeverMerged, kBlankAttr, {1, 79});
  PlaceField(s, 1, 2, 0, kFieldTabStop, kBlankAttr, {2, 10});
  PlaceField(s, 1, 2, 11, kFieldProtected | kFieldNeverMerged);
}

TEST(T27ReadBack, FieldsOfKind0AreTheTabStopsEachUpToADelimiter) {
  T27Session session;
  Form(session);
  // Kind 0 sends tab-stop fields, protected or not; kind 1 leaves out the protected one; kind 2
  // sends the modified field although it has no tab stop. FindAt at column 25 finds the field
  // starting at column 20.
  EXPECT_EQ(ReadText(session, [&] { session.Window().ReadBack(0); }), u"NAME:    JonesSmith");
  EXPECT_EQ(ReadText(session, [&] { session.Window().ReadBack(1); }), u"JonesSmith");
  session.Memory().Fields().FindAt(1, 1, 25, true)->modified = true;
  EXPECT_EQ(ReadText(session, [&] { session.Window().ReadBack(2); }), u"skipped  ");
}

TEST(T27ReadBack, ARegionStartingInsideAFieldSendsItFromThere) {
  T27Session session;
  Form(session);
  // Column 13 is the n of Jones, so nes goes up to the delimiter; in row 2 the exclusive end
  // column 3 leaves S and m.
  EXPECT_EQ(ReadText(session, [&] { session.Window().ReadBackRegion(1, 13, 2, 3, 0); }), u"nesSm");
}

TEST(T27ReadBack, TheStopCharacterInAFieldEndsTheReadBack) {
  T27Session session;
  Form(session);
  PutText(session, 1, 13, u"~");
  EXPECT_EQ(ReadText(session, [&] { session.Window().ReadBack(0); }), u"NAME:    Jo");
}

TEST(T27Ndl, BothHalvesArePermutationsAndInverses) {
  const auto& table = NdlTable();
  std::set<uint16_t> output, input;
  for (int32_t i = 0; i < 256; ++i) {
    output.insert(table[i]);
    input.insert(table[kNdlInputHalf + i]);
    // The input half must undo the output half: A gives 0xC1, so entry 0xC1 of the input half has
    // to be 0x41.
    EXPECT_EQ(table[kNdlInputHalf + table[i]], i) << i;
  }
  EXPECT_EQ(output.size(), 256u);
  EXPECT_EQ(input.size(), 256u);
  EXPECT_EQ(*output.rbegin(), 255);
  EXPECT_EQ(NdlToHost(u' '), 0x40);
  EXPECT_EQ(NdlToHost(u'|'), 0x6A);
  EXPECT_EQ(NdlToHost(u'A'), 0xC1);
  EXPECT_EQ(NdlToHost(0xA0), 0x41);
  EXPECT_EQ(NdlToHost(0xA1), 0x42);
  EXPECT_EQ(NdlToHost(0xFF), 0xFF);
  EXPECT_EQ(NdlFromHost(0x40), u' ');
}

TEST(T27Ndl, TD830NdlTextIsTranslatedAsItIsAppended) {
  T27Session session;
  BlockStoreOptions options;
  options.translateReadBack = true;
  session.Layout(options, 24, 80, 1);
  session.Memory().SetDelimiters(kStart, kEnd, kStop);
  PutText(session, 0, 0, u"A |~");
  // The stop character still matches and no SO precedes the codes above 0x7F, so delimiters and
  // shifts are decided on the untranslated text.
  EXPECT_EQ(ReadText(session, [&] { session.Window().ReadBack(0); }), (std::u16string{0xC1, 0x40, 0x6A}));
  EXPECT_EQ(ReadText(session, [&] { session.Store().Append(u"ab"); }), (std::u16string{0x81, 0x82}));
}

}  // namespace
}  // namespace ql::t27::test
