/*
 * Builds the operator line in an array of character cells. Reset lays down the separators and the
 * mode text, and the Put methods then overwrite their own sections. SetColumns sets the width from
 * which the last separator and the position are placed, so it belongs before Reset and
 * PutPosition. Status texts come from a code table or, for a program check, from the caller.
 */
#include "ibm3270/operatorline.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace ql::ibm3270 {

namespace {

struct CodeText {
  int32_t code;
  std::u16string_view text;
};

// Several codes share a text. The code -1 is looked up like the others and is no end mark.
constexpr CodeText kStatusTexts[] = {
    {17, u"x machine check  "}, {18, u"x comm check     "}, {22, u"x Clock          "},
    {33, u"x Clock          "}, {34, u"x inval function "}, {35, u"x inval function "},
    {49, u"x inval function "}, {50, u"x inval function "}, {36, u"x field is full  "},
    {39, u"x numeric only   "}, {40, u"x protected field"}, {65, u"x System         "},
    {66, u"! NOT IMPLEMENTED"}, {-1, u"x invalid input  "},
};
constexpr std::u16string_view kBlankText = u"                 ";
constexpr int32_t kProgramCheckCode = 19;

// The ASCII text as cells.
void PutAscii(OperatorLine& line, int32_t first, const char* text, size_t length) {
  std::u16string wide(text, text + length);
  line.Put(first, wide);
}

}  // namespace

std::u16string_view OperatorLine::StatusText(int32_t code, std::u16string_view programCheckText) {
  // The text of a program check holds a number that varies, so it cannot come from the table.
  if (code == kProgramCheckCode) return programCheckText;
  for (const CodeText& entry : kStatusTexts) {
    if (entry.code == code) return entry.text;
  }
  return kBlankText;
}

std::array<char16_t, OperatorLine::kStatusCells> OperatorLine::ProgramCheckText(std::u16string_view number) {
  std::array<char16_t, kStatusCells> text{};
  constexpr std::u16string_view kStart = u"x prog check 4nn ";
  std::copy(kStart.begin(), kStart.end(), text.begin());
  // The number and its end take cells 14 to 16.
  const size_t digits = std::min<size_t>(number.size(), 2);
  // Cell 13 keeps the 4, so number "87" reads "x prog check 487". With one digit, cell 15 becomes
  // blank, and digits past the second are dropped.
  std::copy_n(number.begin(), digits, text.begin() + 14);
  std::fill(text.begin() + 14 + static_cast<std::ptrdiff_t>(digits), text.end(), u' ');
  return text;
}

void OperatorLine::SetColumns(int32_t columns) { columns_ = std::clamp(columns, 1, kCells - 1); }

void OperatorLine::Reset(const char16_t* modelText) {
  cells_.fill(u' ');
  for (const int32_t cell : {10, 30, 37, 43, columns_ - 11}) {
    // The last separator follows the width: 80 columns put it in cell 69. A width under 11 makes
    // the cell negative, so it is tested before the cast to an unsigned type.
    if (cell >= 0 && cell < kCells) cells_[static_cast<size_t>(cell)] = kSeparator;
  }
  const std::u16string_view mode = modelText ? std::u16string_view(modelText) : std::u16string_view(u" NVT   ");
  // Cut to seven cells, so that a longer model text does not run on into the rest of the line.
  Put(0, mode.substr(0, 7));
}

void OperatorLine::Put(int32_t first, std::u16string_view text) {
  if (first < 0 || first >= kCells) return;
  // Text that would pass the end of the array is cut: a start at kCells - 3 takes three
  // characters.
  const size_t count = std::min(text.size(), static_cast<size_t>(kCells - first));
  std::copy_n(text.begin(), count, cells_.begin() + first);
}

void OperatorLine::PutStatusText(std::u16string_view text) {
  // Blanked first, so a shorter text leaves nothing of the previous one behind.
  std::fill_n(cells_.begin() + kStatusColumn, kStatusCells, u' ');
  Put(kStatusColumn, text.substr(0, kStatusCells));
}

void OperatorLine::PutPosition(int32_t partition, int32_t address, int32_t partitionColumns) {
  if (partitionColumns <= 0) return;
  char text[80];
  // Row and column are shown counting from 1: address 165 with 80 partition columns reads as row
  // 3, column 6.
  const int length = std::snprintf(text, sizeof text, "%-3d:%2d,%-3d", partition, address / partitionColumns + 1,
                                   address % partitionColumns + 1);
  if (length <= 0) return;
  const int32_t first = columns_ - kPositionCells;
  std::fill_n(cells_.begin() + first, kPositionCells, u' ');
  PutAscii(*this, first, text, std::min<size_t>(static_cast<size_t>(length), kPositionCells));
}

void OperatorLine::PutResponse(int32_t display, uint32_t lastMs, uint32_t averageMs) {
  char text[30] = {};
  if (display == kResponseAverage) {
    // Milliseconds are shown as seconds with three decimals, so 1234 reads 1.234.
    std::snprintf(text, sizeof text, "Average Response: %7.3f", averageMs / 1000.0);
  } else if (display == kResponseLast) {
    std::snprintf(text, sizeof text, "Last Response:    %7.3f", lastMs / 1000.0);
  } else {
    std::fill_n(text, 24, ' ');
  }
  // 25 cells: the plain form's end falls into the last of them.
  for (int32_t i = 0; i < kResponseCells; ++i) {
    cells_[static_cast<size_t>(kResponseColumn + i)] = static_cast<unsigned char>(text[i]);
  }
}

}  // namespace ql::ibm3270
