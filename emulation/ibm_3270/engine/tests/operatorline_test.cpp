// The engine's cells of the operator information line: the operator status
// texts, the program-check text, the separators and session mode, the
// position and the response texts, and the bounds of the line.
#include <gtest/gtest.h>

#include <string>

#include "ibm3270/operatorline.h"

namespace ql::ibm3270::test {
namespace {

// Appends the cells as they are, zero characters included, so a comparison also notices a cell
// that was never given a blank.
std::u16string CellsOf(const OperatorLine& line, int32_t first, int32_t count) {
  std::u16string cells;
  for (int32_t i = 0; i < count; ++i) cells += line[first + i];
  return cells;
}

TEST(OperatorLine, StatusTextsOfTheCodes) {
  const std::pair<int32_t, std::u16string> cases[] = {
      {17, u"x machine check  "}, {18, u"x comm check     "}, {22, u"x Clock          "},
      {33, u"x Clock          "}, {35, u"x inval function "}, {50, u"x inval function "},
      {36, u"x field is full  "}, {39, u"x numeric only   "}, {40, u"x protected field"},
      {65, u"x System         "}, {66, u"! NOT IMPLEMENTED"}, {-1, u"x invalid input  "},
      {0, u"                 "},  {12345, u"                 "},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(OperatorLine::StatusText(code, u"program"), text) << code;
  // Code 19 has no fixed text and returns the one passed in. ProgramCheckText builds such a text
  // by putting a 4 in front of the two digits, so 70 reads 470.
  EXPECT_EQ(OperatorLine::StatusText(19, u"program"), u"program");
  const auto check = OperatorLine::ProgramCheckText(u"70");
  EXPECT_EQ(std::u16string(check.begin(), check.end()), u"x prog check 470 ");
}

TEST(OperatorLine, ResetPutsTheSeparatorsAndTheSessionMode) {
  OperatorLine line;
  for (const int32_t columns : {80, 132, 160}) {
    line.SetColumns(columns);
    line.Reset(nullptr);
    EXPECT_EQ(CellsOf(line, 0, 7), u" NVT   ");
    // Four separators are fixed; the last moves with the width, to cell 69 on 80 columns and 121
    // on 132. The ten cells after it hold the position.
    for (const int32_t cell : {10, 30, 37, 43, columns - 11}) EXPECT_EQ(line[cell], OperatorLine::kSeparator) << cell;
    EXPECT_EQ(line[columns - 12], u' ');
  }
  line.Reset(u" 3279-2    24x80");
  EXPECT_EQ(CellsOf(line, 0, 8), u" 3279-2 ");
  // The status area is cells 12 to 28. The text is cut after 17 characters, so the blank at 29 and
  // the separator at 30 survive.
  line.PutStatusText(u"a text longer than seventeen");
  EXPECT_EQ(CellsOf(line, 12, 19), u"a text longer tha \u2502");
}

TEST(OperatorLine, PositionAndResponseTexts) {
  OperatorLine line;
  line.SetColumns(80);
  line.Reset(nullptr);
  line.PutPosition(0, 0, 80);
  EXPECT_EQ(CellsOf(line, 70, 10), u"0  : 1,1  ");
  // Offset 1919 is row 23, column 79 from zero, shown from one as 24,80.
  line.PutPosition(3, 1919, 80);
  EXPECT_EQ(CellsOf(line, 70, 10), u"3  :24,80 ");
  line.PutResponse(OperatorLine::kResponseLast, 1234, 0);
  EXPECT_EQ(CellsOf(line, 44, 25), u"Last Response:      1.234");
  // The last response is taken from the first number and the average from the second, both in
  // thousandths: 150 is shown as 0.150.
  line.PutResponse(OperatorLine::kResponseAverage, 0, 150);
  EXPECT_EQ(CellsOf(line, 44, 25), u"Average Response:   0.150");
  line.PutResponse(OperatorLine::kResponsePlain, 1, 1);
  // The plain kind blanks 24 of the 25 cells and leaves a zero character in cell 68.
  EXPECT_EQ(CellsOf(line, 44, 25), std::u16string(24, u' ') + u'\0');
  // Beyond the seven digits the text is cut at the area's end.
  line.PutResponse(OperatorLine::kResponseLast, 4000000000u, 0);
  EXPECT_EQ(CellsOf(line, 44, 25), u"Last Response:    4000000");
  EXPECT_EQ(line[69], OperatorLine::kSeparator);
}

}  // namespace
}  // namespace ql::ibm3270::test
