// The store read back for the host, as the bytes the transmit buffer sends:
// unformatted rows, rows with addresses, field data, the page image, plain
// text and the field list; graphics codes; and the transmit buffer's flush
// against the kernel's answers.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "api/cellattr.h"
#include "blockstore/cellflags.h"
#include "blockstore/graphicscode.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "storetesting.h"

namespace ql::block::test {
namespace {

FieldDefinition Unprotected(uint32_t flags = 0) { return {.attribute = {flags, 0, 15}}; }
FieldDefinition Protected(uint32_t flags = 0) { return {.attribute = {flags, 0, 15}, .isProtected = true}; }

// What a read-back appends to the emptied transmit buffer, as the bytes it
// sends.
std::string Read(StoreSession& s, const std::function<void(StoreSession&)>& read) {
  // The buffer may still hold what an earlier read or step appended, so it is emptied first and
  // the result is this read's bytes alone.
  s.Store().Transmit().Clear();
  read(s);
  std::string bytes;
  // Each 16-bit unit is cut to its low byte, so U+0143 would come out as 0x43, 'C'.
  for (char16_t c : s.Store().Transmit().Text()) bytes += static_cast<char>(c & 0xFF);
  return bytes;
}

// Graphics cells holding the set's k-th character.
void PutGraphics(StoreSession& s, int32_t row, int32_t column, std::u16string_view characters, uint32_t flags = 0) {
  // The characters go into consecutive columns of one row with no wrap, so the caller keeps the
  // run inside the row.
  for (size_t i = 0; i < characters.size(); ++i) {
    const int32_t at = column + static_cast<int32_t>(i);
    s.Memory().PutCharAttribute(row, at, characters[i], flags, 0);
    s.Memory().SetFlags(row, at, kFlagGraphics, kFlagGraphics);
  }
  // The cells were set straight in the memory. The repaint brings the display in line with them,
  // which a later Disagreement check relies on.
  s.Window().RepaintAll();
}

// The set starts at U+0123 with the code 'A'; dim adds 0x10 and blink adds 0x20. So U+0124 is 0x42
// plain and 0x42 + 0x10 + 0x20 = 0x72 when dim and blinking. Reverse and underline leave the code
// as it is, and a character outside the set gives 0.
TEST(GraphicsCodes, TheSetsCodesByAttribute) {
  struct Case {
    char16_t character;
    uint32_t flags;
    char16_t code;
  };
  const Case cases[] = {
      {u'\u0123', 0, u'A'},
      {u'\u0124', kCellDim | kCellBlink, 0x72},
      {u'\u013A', 0, u'K'},
      {u'\u013A', kCellDim, u'['},
      {u'\u0128', kCellBlink, u'j'},
      {u'\u0135', kCellReverse | kCellUnderline, u'C'},
      {u'x', 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(GraphicsCode(c.character, c.flags), c.code) << int(c.character);
}

// Only the blanks at a row's end are dropped: the two before the "x" of row 1 stay, the three
// after it go.
TEST(ReadBackText, UnformattedRowsEndInCrWithoutTheirTrailingBlanks) {
  StoreSession s;
  PutText(s, 0, 0, u"abc");
  s.Window().PutAttributeAt({kCellReverse, 0, 15}, 0, 3);
  PutText(s, 0, 4, u"de");
  PutText(s, 1, 2, u"x   ");
  // The attribute cell at column 3 sends its blank and then ESC 6 with the coder's character, here
  // 'P', 0x40 + 0x10 for reverse. The literals are split after \x1b where a hex digit follows,
  // since C++ would otherwise take that digit into the escape.
  EXPECT_EQ(Read(s, [](StoreSession& s) { s.Memory().ReadUnformatted(0, 0, 2, 79); }),
            "abc \x1b" "6Pde\r  x\r\r")
      << "an attribute cell with its code, and a lone CR for the blank last row";
  // The end column limits just the last row: row 0 is still read past column 2 up to "de", while
  // row 1 stops at column 2, on the "x".
  EXPECT_EQ(Read(s, [](StoreSession& s) { s.Memory().ReadUnformatted(0, 1, 1, 2); }), "bc \x1b" "6Pde\r  x\r")
      << "from the first column on the first row, to the last on the last";
  // With no coder the attribute cell is read as its blank alone, so the ESC 6 sequence disappears
  // and the column count of the row stays right.
  s.Store().SetAttributeCoder(nullptr);
  EXPECT_EQ(Read(s, [](StoreSession& s) { s.Memory().ReadUnformatted(0, 0, 0, 79); }), "abc de\r")
      << "without the module's codes";
}

// CR LF stands between rows and not after the last one, so three kept rows give two separators.
// Dropping applies to blank rows at the end only; the two between "text" and "last" are always
// sent. The end column is inclusive: columns 2 to 3 of "text" give "xt".
TEST(ReadBackText, TextRowsKeepOrDropTheirTrailingBlankRows) {
  struct Case {
    const char* name;
    CellPosition start;
    CellPosition end;
    bool keep;
    std::string text;
  };
  const Case cases[] = {
      {"three rows, text in the first, without keep", {0, 0}, {2, 79}, false, "text"},
      {"three rows, text in the first, with keep", {0, 0}, {2, 79}, true, "text\r\n\r\n"},
      {"a blank row between", {0, 0}, {3, 79}, false, "text\r\n\r\n\r\nlast"},
      {"only blank rows", {5, 0}, {6, 79}, false, ""},
      {"an end before the start runs to the memory's end", {3, 2}, {0, 0}, false, "st"},
      {"from mid-row", {0, 2}, {0, 3}, false, "xt"},
  };
  for (const Case& c : cases) {
    StoreSession s;
    PutText(s, 0, 0, u"text");
    PutText(s, 3, 0, u"last");
    const auto read = [&c](StoreSession& s) {
      s.Memory().ReadText(c.start.row, c.start.column, c.end.row, c.end.column, c.keep);
    };
    EXPECT_EQ(Read(s, read), c.text)
        << c.name;
  }
}

// ESC G opens a graphics run and ESC F closes it. The two rows of four cells put graphics on both
// sides of the row end, to show where the two read-backs differ.
TEST(ReadBackText, GraphicsRunsAreEscapedAlsoAcrossARowEnd) {
  StoreSession s;
  s.Layout(BlockStoreOptions{}, 2, 4, 2);
  PutText(s, 0, 0, u"ab");
  PutGraphics(s, 0, 2, u"\u0123\u0124");
  PutGraphics(s, 1, 0, u"\u0135", kCellBlink);
  PutText(s, 1, 1, u"cd");
  // The page image has no row separators, so the run goes on from row 0 into row 1 under one ESC
  // G, and the blank last cell is sent too. The 'c' before ESC F is the graphics code 0x43 + 0x20
  // of a blinking U+0135, not text.
  EXPECT_EQ(Read(s, [](StoreSession& s) { s.Memory().ReadPageImage(1); }), "ab\x1bGABc\x1b" "Fcd ");
  // The text read-back closes the run before CR LF and opens it again on the next row, so each row
  // can be read by itself. The blank last cell is dropped here.
  EXPECT_EQ(Read(s, [](StoreSession& s) { s.Memory().ReadText(0, 0, 1, 3, false); }), "ab\x1bGAB\r\nc\x1b" "Fcd");
  EXPECT_EQ(Disagreement(s), "");
}

// In the expected text '%' is row 5 (0x25), '(' is column 8 (0x28) and '.' is column 14 (0x2E).
// The code '<' is 0x30 + 4 + 8, a modified field with a tab stop, and the '3' after it is the
// type.
TEST(ReadBackAddresses, RowsWithAddressesFieldCodesAndMessageStarts) {
  struct Case {
    const char* name;
    int32_t kind;
    std::string text;
  };
  // Row 5: "hello", a protected dim field at column 8 holding "PRO", an
  // area end at 12, a modified tab-stop field of type 3 at 14 holding "m"
  // (it runs on to the memory's end); row 6: a message start at column 1.
  // The codes: US, the row and column from 0x20, 0x30 with 2 for dim, 4
  // for modified and 8 for a tab stop, 0x30 plus the type.
  const Case cases[] = {
      {"kind 0", 0, "\x1b\x0b%\x20\x0fhello   \x1f%(20 PRO  \x1f%.<3 m\r \x1e" "x\r"},
      {"kind 3 leaves out protected cells, area ends among them", 3,
       "\x1b\x0b%\x20\x0fhello   \x1f%.<3 m\r \x1e" "x\r"},
      {"kind 1 leaves out the modified field's cells, to the memory's end", 1,
       "\x1b\x0b%\x20\x0fhello   \x1f%(20 PRO  \r\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreSession s;
    BlockWindow& w = s.Window();
    // The layout leaves the window on page key 1, whereas the fields of this test are defined on
    // page 0.
    w.SetPageKey(0);
    PutText(s, 5, 0, u"hello");
    w.DefineField(0, 5, 8, Protected(kCellDim));
    PutText(s, 5, 9, u"PRO");
    BlockField* modified = w.DefineFieldFromFlags(0, 5, 14, kBlankAttr, true, kFieldWordTabStop);
    // The type is set on the field after its definition, so the field is laid out again before its
    // data is put in.
    modified->type = 3;
    w.LayoutField(*modified);
    PutText(s, 5, 15, u"m");
    s.Memory().SetFlags(5, 12, kFlagAreaEnd | kFlagProtected, kFlagAreaEnd | kFlagProtected);
    // The '?' lies under the message start and is missing from the expected text: the cell sends
    // 0x1E in place of its own character.
    PutText(s, 6, 1, u"?x");
    s.Memory().SetFlags(6, 1, kFlagMessageStart, kFlagMessageStart);
    EXPECT_EQ(Read(s, [&c](StoreSession& s) { s.Memory().ReadWithAddresses(5, 0, 6, 79, c.kind); }), c.text);
  }
}

TEST(ReadBackAddresses, ARowWithoutFieldsIsItsAddressSiItsCellsAndCr) {
  StoreSession s;
  PutText(s, 5, 0, u"hello");
  EXPECT_EQ(Read(s, [](StoreSession& s) { s.Memory().ReadWithAddresses(5, 0, 5, 79, 0); }),
            "\x1b\x0b%\x20\x0fhello\r");
  // The address is the region's start, 0x27 for row 7 and 0x23 for column 3. SI and the row's CR
  // follow with nothing between them.
  EXPECT_EQ(Read(s, [](StoreSession& s) { s.Memory().ReadWithAddresses(7, 3, 7, 10, 0); }), "\x1b\x0b'#\x0f\r")
      << "an empty region sends only its framing";
}

// A field sends its attribute cell as a blank and then its data without trailing blanks, with TAB
// between fields. The unmodified middle field sends no data but keeps its place, which is why two
// TABs meet; the host can still count fields. The protected fields at the end add neither data nor
// TAB.
TEST(ReadBackFields, TheFieldListSendsUnprotectedFieldsWithTheirSeparators) {
  struct Case {
    const char* name;
    std::u16string firstData;  // 19 cells after the attribute cell
    bool middleModified;
    std::string text;
  };
  const Case cases[] = {
      {"the middle field only when modified", u"first", false, " first\t\t third"},
      {"a modified middle field", u"first", true, " first\t mid\t third"},
      {"a full field is followed by US", u"abcdefghijklmnopqrs", false, " abcdefghijklmnopqrs\t\x1f third"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreSession s;
    BlockWindow& w = s.Window();
    w.SetBlockMode(true);
    w.DefineField(1, 1, 0, Unprotected());
    // This field's attribute cell at column 20 leaves columns 1 to 19 to the first field. The 19
    // letters of the last case fill them exactly, and US then follows the TAB.
    BlockField* middle = w.DefineFieldFromFlags(1, 1, 20, kBlankAttr, c.middleModified, kFieldWordSentWhenModified);
    w.DefineField(1, 1, 40, Unprotected());
    w.DefineField(1, 1, 60, Protected());
    w.DefineFieldFromFlags(1, 2, 0, kBlankAttr, false, kFieldWordProtected);
    PutText(s, 1, 1, c.firstData);
    PutText(s, 1, 21, u"mid");
    PutText(s, 1, 41, u"third");
    ASSERT_EQ(middle->sentWhenModified, true);
    // The first argument is the page the fields were defined on, and the last is the kind that
    // picks the unprotected fields.
    EXPECT_EQ(Read(s, [](StoreSession& s) { s.Memory().ReadFields(1, 0, 0, 23, 79, 1); }), c.text);
  }
}

// Unlike an unmodified field that is sent when modified, the plain protected field at column 20
// leaves no place behind: the text ends after "t" without a TAB.
TEST(ReadBackFields, AProtectedFieldMarkedTIsSentToo) {
  StoreSession s;
  BlockWindow& w = s.Window();
  w.SetBlockMode(true);
  w.DefineField(1, 1, 0, Unprotected());
  w.DefineFieldFromFlags(1, 1, 10, kBlankAttr, false, kFieldWordProtected | kFieldWordSentProtected);
  w.DefineField(1, 1, 20, Protected());
  PutText(s, 1, 1, u"a");
  PutText(s, 1, 11, u"t");
  PutText(s, 1, 21, u"p");
  EXPECT_EQ(Read(s, [](StoreSession& s) { s.Memory().ReadFields(1, 0, 0, 23, 79, 1); }), " a\t t");
}

TEST(ReadBackFields, ThePageImageHasTabStopsAndFieldDefinitions) {
  StoreSession s;
  s.Layout(BlockStoreOptions{}, 2, 20, 2);
  s.Harness().Session().Tabs().ClearAll();
  // Column 4 is the one tab stop left, so the image holds a single ESC p. Another stop would add
  // its own to the expected text.
  s.Harness().Session().Tabs().Set(4);
  BlockWindow& w = s.Window();
  w.DefineField(1, 0, 0, Protected(kCellBlink));
  w.DefineFieldFromFlags(1, 0, 10, kBlankAttr, false, kFieldWordRightJustify | kFieldWordD | kFieldWordO);
  w.DefineFieldFromFlags(1, 1, 0, kBlankAttr, false, kFieldWordImplicit | kFieldWordProtected);
  PutText(s, 0, 1, u"PRO");
  PutText(s, 0, 11, u"RJ");
  const std::string spaces5(5, ' ');
  // Row 0 adds up to 20 cells: the blank and "PRO" in columns 0 to 3, ESC p, six blanks in 4 to 9,
  // the definition and blank at 10, "RJ" and seven blanks. Row 1 is 20 blanks, with no ESC p for
  // the same tab stop. Blanks are kept throughout, as the image has nothing else to mark a row's
  // end.
  EXPECT_EQ(Read(s, [](StoreSession& s) { s.Memory().ReadPageImage(1); }),
            "\x1bsB\x1bsP PRO\x1bp" + spaces5 + " \x1bsO\x1bsU\x1bsD\x1bsJ RJ" + std::string(7, ' ') +
                std::string(20, ' '))
      << "no definition of the implicit field";
}

// In block mode under format 0 each field is DC1, its address and its data. The address is that of
// the first data cell, one past the attribute cell: '!' '!' is row 1, column 1, and '!' '+' is row
// 1, column 11 (0x20 + 11 = 0x2B).
TEST(ReadBackWindow, TheReadFormatChoosesTheReadBack) {
  struct Case {
    const char* name;
    int32_t format;
    bool blockMode;
    int32_t kind;
    std::string text;
  };
  const Case cases[] = {
      {"format 0 outside block mode: the window's rows", 0, false, 0, "\r abc\r\r"},
      {"format 0 in block mode: every field's data", 0, true, 0, "\x11!!abc\x11!+"},
      {"format 0 in block mode: the unprotected fields", 0, true, 1, "\x11!!abc"},
      {"format 0 in block mode: the modified fields", 0, true, 2, "\x11!+"},
      {"format 1: with addresses to the cursor", 1, true, 0, "\x1b\x0b  \x0f\r\x1f! 00 abc\r"},
      {"format 2: text", 2, true, 4, "\r\n abc"},
      {"format 2: text with its blank rows", 2, true, 5, "\r\n abc\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreSession s;
    BlockStoreOptions options;
    options.readFormat = c.format;
    s.Layout(options, 3, 20, 3);
    BlockWindow& w = s.Window();
    w.SetBlockMode(c.blockMode);
    w.DefineField(1, 1, 0, Unprotected());
    // Protected and modified, with no data: kind 1 leaves it out and kind 2 picks it alone, so the
    // two kinds cannot be mistaken for each other.
    w.DefineField(1, 1, 10, {.modified = true, .isProtected = true});
    PutText(s, 1, 1, u"abc");
    // The cursor on row 1 ends the read with addresses there, so the blank row 2 adds no CR to
    // that case.
    w.MoveCursor(1, 12, true);
    EXPECT_EQ(Read(s, [&c](StoreSession& s) { s.Window().ReadBack(c.kind); }), c.text);
  }
}

// The region is asked for from column 2, but the address sent is column 0 (0x20), where the
// message starts. 0x1E again replaces the cell's character, here the '<'.
TEST(ReadBackWindow, ARegionWithAddressesStartsAtTheMessageStartBeforeIt) {
  StoreSession s([&](BlockStoreOptions& o) { o.readFormat = 1; });
  PutText(s, 3, 0, u"<msg>");
  s.Memory().SetFlags(3, 0, kFlagMessageStart, kFlagMessageStart);
  EXPECT_EQ(Read(s, [](StoreSession& s) { s.Window().ReadBackRegion(3, 2, 3, 79, 0); }),
            "\x1b\x0b#\x20\x0f\x1emsg>\r");
  // No message starts before this region, so it keeps its own start: '"' is row 2 and '%' is
  // column 5.
  EXPECT_EQ(Read(s, [](StoreSession& s) { s.Window().ReadBackRegion(2, 5, 2, 9, 0); }), "\x1b\x0b\"%\x0f\r");
}

// ---- the transmit buffer --------------------------------------------------------------------

TEST(TransmitBuffer, AFlushTheKernelRefusesKeepsTheTextForTheNextFlush) {
  StoreSession s;
  ql::testing::DisplayKernel& kernel = s.Harness().Kernel();
  BlockTransmitBuffer& buffer = s.Store().Transmit();
  buffer.AppendChar(u'\x02');
  // U+0143 stays whole in the buffer's text but goes out as its low byte, 'C'.
  buffer.AppendText(u"AB\u0143");
  // The count and not the literal's length decides: two of the three characters are appended.
  buffer.AppendChars(u"xyz", 2);
  EXPECT_FALSE(buffer.Sent());
  kernel.sendResult = TE_BUFFERFULL;
  EXPECT_EQ(buffer.Flush(true), TE_BUFFERFULL);
  EXPECT_EQ(s.Harness().Sent(), "\x02" "ABCxy") << "the display kernel records a refused block too";
  EXPECT_EQ(buffer.Text(), u"\x02" u"AB\u0143xy");
  EXPECT_FALSE(buffer.Sent());
  kernel.sendResult = TE_OK;
  EXPECT_EQ(buffer.Flush(true), TE_OK);
  EXPECT_EQ(s.Harness().Sent(), "\x02" "ABCxy\x02" "ABCxy") << "the same bytes once more";
  EXPECT_FALSE(buffer.HasData());
  EXPECT_TRUE(buffer.Sent());
  EXPECT_EQ(buffer.Flush(true), TE_OK);
  // Two blocks of six bytes, the refused one and its repeat, make 12; the third flush adds none.
  EXPECT_EQ(s.Harness().Sent().size(), 12u) << "an empty buffer sends nothing";
}

// Sent and emptied are separate: an answer that counts as sent sets Sent(), but the text goes only
// when the flush was asked to clear. The second flush therefore sends "data" again.
TEST(TransmitBuffer, TakenQueuedOrNotConnectedTheTextCountsAsSent) {
  for (int32_t answer : {TE_OK, TE_QUEUED, TE_COMMS_NOTCONNECTED}) {
    SCOPED_TRACE(answer);
    StoreSession s;
    s.Harness().Kernel().sendResult = answer;
    BlockTransmitBuffer& buffer = s.Store().Transmit();
    buffer.AppendText(u"data");
    EXPECT_EQ(buffer.Flush(false), answer);
    EXPECT_TRUE(buffer.Sent());
    EXPECT_EQ(buffer.Length(), 4u) << "kept without clear";
    EXPECT_EQ(buffer.Flush(true), answer);
    EXPECT_FALSE(buffer.HasData());
    EXPECT_EQ(s.Harness().Sent(), "datadata");
  }
}

// A block the emulation closed stays closed across flushes, also refused
// ones; whatever changes its text opens it again.
TEST(TransmitBuffer, AFramedBlockStaysFramedUntilItsTextChanges) {
  const struct {
    const char* name;
    void (*change)(BlockTransmitBuffer& buffer);
    bool framed;
  } cases[] = {
      {"a flush", [](BlockTransmitBuffer& b) { b.Flush(false); }, true},
      {"a flush the kernel refuses", [](BlockTransmitBuffer& b) { b.Flush(true); }, true},
      {"an append", [](BlockTransmitBuffer& b) { b.AppendChar(u'x'); }, false},
      {"a text", [](BlockTransmitBuffer& b) { b.AppendText(u"x"); }, false},
      {"characters", [](BlockTransmitBuffer& b) { b.AppendChars(u"x", 1); }, false},
      {"a start", [](BlockTransmitBuffer& b) { b.Start(0); }, false},
      {"a cut", [](BlockTransmitBuffer& b) { b.Truncate(1); }, false},
      {"emptied", [](BlockTransmitBuffer& b) { b.Clear(); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StoreSession s;
    BlockTransmitBuffer& buffer = s.Store().Transmit();
    // The closing \x03 does not frame the block by itself; it takes the call of MarkFramed.
    buffer.AppendText(u"block\x03");
    EXPECT_FALSE(buffer.Framed());
    buffer.MarkFramed();
    // The case is found by its name, so this string and the one in the table must change together.
    // Without the refusal Flush(true) would empty the buffer instead of keeping the block.
    if (std::string_view(c.name) == "a flush the kernel refuses") s.Harness().Kernel().sendResult = TE_BUFFERFULL;
    c.change(buffer);
    EXPECT_EQ(buffer.Framed(), c.framed);
  }
}

}  // namespace
}  // namespace ql::block::test
