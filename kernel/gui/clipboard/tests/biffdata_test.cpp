// The worksheet stream of copied text, byte for byte: the fixed records,
// the columns found from the text, number and label cells, the row cuts,
// and what a stream that runs out of memory still holds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "clipboard/biffdata.h"

namespace ql::clipboard::test {
namespace {

using Bytes = std::vector<uint8_t>;

void Append(Bytes& out, std::initializer_list<uint8_t> bytes) { out.insert(out.end(), bytes); }

// Low byte first: 0x0102 goes out as 02 01.
void Word(Bytes& out, uint16_t value) { Append(out, {static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>(value >> 8)}); }

// The fixed records are spelled out again rather than taken from the class, so a changed byte in
// the writer fails here.
const Bytes kBof = {0x09, 0x04, 0x06, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00};
const Bytes kEof = {0x0A, 0x00, 0x00, 0x00};

// The limits stand at offsets 6 and 10 of the 14 bytes, where SetDimensions overwrites the
// placeholders.
Bytes Dimensions(uint16_t rows, uint16_t columns) {
  Bytes out = {0x00, 0x02, 0x0A, 0x00, 0x00, 0x00};
  Word(out, rows);
  Append(out, {0x00, 0x00});
  Word(out, columns);
  Append(out, {0x00, 0x00});
  return out;
}

// The data length is four 16-bit words plus the text: "ab" gives 8 + 2 = 10, and with the id and
// length words a record of 14 bytes. The text must be short enough for 8 + size to fit 16 bits, as
// nothing is cut here.
Bytes Label(uint16_t row, uint16_t column, const std::string& text) {
  Bytes out = {0x04, 0x02};
  Word(out, static_cast<uint16_t>(8 + text.size()));
  Word(out, row);
  Word(out, column);
  Word(out, 0);
  Word(out, static_cast<uint16_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
  return out;
}

// 0x0E is 14 bytes of data: three words and the eight bytes of the double. Shifting the bits out
// gives the low byte first whatever the byte order of the machine.
Bytes Number(uint16_t row, uint16_t column, double value) {
  Bytes out = {0x03, 0x02, 0x0E, 0x00};
  Word(out, row);
  Word(out, column);
  Word(out, 0);
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
  return out;
}

// The limits are passed apart from the cells because they cannot be counted from them: a text of
// blanks has rows but no cells.
Bytes Stream(uint16_t rows, uint16_t columns, const std::vector<Bytes>& cells) {
  Bytes out = kBof;
  const Bytes dimensions = Dimensions(rows, columns);
  out.insert(out.end(), dimensions.begin(), dimensions.end());
  for (const Bytes& cell : cells) out.insert(out.end(), cell.begin(), cell.end());
  out.insert(out.end(), kEof.begin(), kEof.end());
  return out;
}

// The sheet of the text with its NUL counted, as the copy hands it over.
Bytes Sheet(const std::string& text, uint64_t width, size_t streamLimit = SIZE_MAX) {
  TBiffData sheet(streamLimit);
  sheet.SetClipboardText(text.c_str(), static_cast<uint32_t>(text.size() + 1), width);
  // Data may be asked for only when Size is not 0, so an empty stream is answered without it.
  return sheet.Size() == 0 ? Bytes{} : Bytes(sheet.Data(), sheet.Data() + sheet.Size());
}

TEST(BiffDataTest, ALengthOfZeroLeavesTheStreamEmpty) {
  TBiffData sheet;
  // The text is not empty, so only the length of 0 can account for the empty stream.
  sheet.SetClipboardText("ab", 0, 2);
  EXPECT_EQ(sheet.Size(), 0u);
}

TEST(BiffDataTest, ANulAloneIsBofDimensionsOfNothingAndEofIn28Bytes) {
  // The length is 1 here, so the sheet is built. The pass finds no line, and SetDimensions
  // replaces the placeholder limits 3 and 1 with zeros.
  const Bytes expected = {0x09, 0x04, 0x06, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00,  // BOF
                          0x00, 0x02, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // DIMENSIONS
                          0x00, 0x00, 0x00, 0x00,                                      // (limits 0, 0)
                          0x0A, 0x00, 0x00, 0x00};                                     // EOF
  EXPECT_EQ(Sheet("", 80), expected);
}

TEST(BiffDataTest, TwoWordsAtWidthFiveAreTwoLabelCells) {
  // Positions 0, 1, 3 and 4 are occupied, so the columns start at 0 and 3. The first cell takes 3
  // - 0 - 1 = 2 bytes, which leaves out the blank between the words.
  const Bytes expected = {0x09, 0x04, 0x06, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00,  // BOF
                          0x00, 0x02, 0x0A, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,  // DIMENSIONS
                          0x02, 0x00, 0x00, 0x00,                                      // 1 row, 2 columns
                          0x04, 0x02, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // LABEL (0, 0)
                          0x02, 0x00, 'a',  'b',                                       //
                          0x04, 0x02, 0x0A, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,  // LABEL (0, 1)
                          0x02, 0x00, 'c',  'd',                                       //
                          0x0A, 0x00, 0x00, 0x00};                                     // EOF
  EXPECT_EQ(Sheet("ab cd", 5), expected);
}

TEST(BiffDataTest, SheetsOfTexts) {
  // Columns come from all lines together. In "x  y", blanks, "x" they start at 0 and 3, so the
  // first cell holds 3 - 0 - 1 = 2 bytes, "x " with its blank. The last line ends before position
  // 3 and still gets an empty label there, which keeps each row at the same number of cells.
  const struct Case {
    const char* name;
    std::string text;
    uint64_t width;
    Bytes expected;
  } cases[] = {
      {"every position occupied: one column", "12 x\r\n1234", 4,
       Stream(2, 1, {Label(0, 0, "12 x"), Number(1, 0, 1234)})},
      {"the column starts where the digits stand", "  7\r\n  7\r\n  7", 3,
       Stream(3, 1, {Number(0, 0, 7), Number(1, 0, 7), Number(2, 0, 7)})},
      {"a final CR LF makes no row", "ab\r\n", 2, Stream(1, 1, {Label(0, 0, "ab")})},
      {"an empty middle line is a row of empty cells", "a b\r\n\r\nc d", 3,
       Stream(3, 2, {Label(0, 0, "a"), Label(0, 1, "b"), Label(1, 0, ""), Label(1, 1, ""), Label(2, 0, "c"),
                     Label(2, 1, "d")})},
      {"a CR alone ends a row too", "ab\rcd", 2, Stream(2, 1, {Label(0, 0, "ab"), Label(1, 0, "cd")})},
      {"a row of blanks keeps the blanks its cells hold", "x  y\r\n    \r\nx", 4,
       Stream(3, 2, {Label(0, 0, "x "), Label(0, 1, "y"), Label(1, 0, "  "), Label(1, 1, " "), Label(2, 0, "x"),
                     Label(2, 1, "")})},
      {"blanks only: no columns, rows without cells", "   \r\n  ", 3, Stream(2, 0, {})},
      {"bytes beyond the width make no column but stay in the last cell", "a  bcd\r\nx", 2,
       Stream(2, 1, {Label(0, 0, "a  bcd"), Label(1, 0, "x")})},
      {"a gap wider than one leaves its blanks at the cell's end", "ab   cd", 7,
       Stream(1, 2, {Label(0, 0, "ab  "), Label(0, 1, "cd")})},
      {"the first column starts at the first occupied position", "   ab", 5, Stream(1, 1, {Label(0, 0, "ab")})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Sheet(c.text, c.width), c.expected);
  }
}

TEST(BiffDataTest, NumbersAndLabels) {
  // Commas are dropped before the conversion, so ",," leaves no digits and counts as 0. "1.2.3" is
  // gathered whole but converts only in part, which refuses it. In "- 5" the blank ends the digits
  // before any is read, and the 5 left over makes it a label.
  const struct Case {
    const char* text;
    bool number;
    double value;
  } cases[] = {
      {"1,234.50", true, 1234.5}, {"42-", true, -42},    {"-3", true, -3},     {" 17 ", true, 17},
      {"1.2.3", false, 0},        {"- 5", false, 0},     {"$5", false, 0},     {"5 %", false, 0},
      {"   ", false, 0},          {"", false, 0},        {",,", true, 0},      {"--1", false, 0},
      {".", false, 0},            {"0.25", true, 0.25},  {"1e5", false, 0},    {"12\t", true, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // 99 is none of the expected values, so a number reported without its value being stored shows
    // up.
    double value = 99;
    EXPECT_EQ(TBiffData::IsNumber(c.text, value), c.number);
    if (c.number) {
      EXPECT_EQ(value, c.value);
    }
  }
  double value = 0;
  ASSERT_TRUE(TBiffData::IsNumber("-", value));
  // -0.0 compares equal to 0.0, so only the sign bit can tell them apart.
  EXPECT_TRUE(std::signbit(value)) << "a minus alone is negative zero";
}

TEST(BiffDataTest, NumberAndLabelCellsInOneSheet) {
  // The second column starts at 9 in both lines, so the first cell has 9 - 0 - 1 = 8 bytes: "$5"
  // keeps six blanks, while "1,234.50" fills all eight.
  EXPECT_EQ(Sheet("1,234.50 42-\r\n$5       -3", 12),
            Stream(2, 2, {Number(0, 0, 1234.5), Number(0, 1, -42), Label(1, 0, "$5      "), Number(1, 1, -3)}));
}

// WriteEOF also runs on an emptied stream, so a failed sheet is 4 bytes long and a Size other than
// 0 does not prove that the sheet is whole. The full sheet takes 24 + 14 + 14 + 4 = 56 bytes,
// which fits the limit of 100.
TEST(BiffDataTest, AStreamOutOfMemoryKeepsWhatFollowedAndItsEof) {
  // BOF and DIMENSIONS fit (24 bytes), the first label (14) does not: the
  // stream is emptied, the pass stops at the next line, EOF ends it.
  EXPECT_EQ(Sheet("ab\r\ncd", 2, 30), kEof);
  // Within the limit nothing is lost.
  EXPECT_EQ(Sheet("ab\r\ncd", 2, 100), Stream(2, 1, {Label(0, 0, "ab"), Label(1, 0, "cd")}));
}

TEST(BiffDataTest, ALabelLongerThanARecordHoldsIsCutToFit) {
  // Only position 0 lies within the width, but the last column takes the rest of its line, so all
  // 70000 bytes reach WriteLabel.
  const std::string line(70000, 'x');
  const Bytes sheet = Sheet(line, 1);
  // BOF and DIMENSIONS take 10 + 14 bytes, the label's header 12, its text 65527 and EOF 4.
  ASSERT_EQ(sheet.size(), 24 + 12 + TBiffData::kLongestLabel + 4);
  // The label starts at offset 24, so its length word is at 26 and 27: 8 + 65527 = 65535.
  EXPECT_EQ(sheet[26], 0xFF);
  EXPECT_EQ(sheet[27], 0xFF) << "the record's length is the most 16 bits hold";
}

TEST(BiffDataTest, ATextWithoutItsTerminatorIsReadOnlyToItsLength) {
  // The array has no NUL, and the width of 4 reaches past the length of 2. A "c" in the label
  // would mean that the width, not the length, had bounded the read.
  const char text[] = {'a', 'b', 'c', 'd'};
  TBiffData sheet;
  sheet.SetClipboardText(text, 2, 4);
  EXPECT_EQ(Bytes(sheet.Data(), sheet.Data() + sheet.Size()), Stream(1, 1, {Label(0, 0, "ab")}));
}

}  // namespace
}  // namespace ql::clipboard::test
