// Rows for the history tests: a row of one repeated character, and the text
// of a decoded history line.
#pragma once

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "display/historybuffer.h"

namespace ql::display::test {

inline void PrintTo(const CellAttr& attr, std::ostream* out) {
  *out << "{0x" << std::hex << attr.flags << std::dec << ", " << int{attr.colour1} << ", " << int{attr.colour2} << "}";
}

// A row whose text is the label followed by blanks: each line different,
// each record the same size (the label is never folded into a run).
struct LabelledRow {
  std::u16string chars;
  std::vector<CellAttr> attrs;

  LabelledRow(const std::u16string& label, int32_t cols, CellAttr attr = ql::kBlankAttr)
      : chars(label + std::u16string(cols - label.size(), u' ')), attrs(cols, attr) {}
  void AddTo(HistoryBuffer& history, bool keepAttrs = false) const {
    history.AddLine(static_cast<int32_t>(chars.size()), chars.data(), attrs.data(), 0, keepAttrs);
  }
};

// A row of a test table, named for the failure message.
struct NamedRow {
  std::string name;
  std::u16string chars;
  std::vector<CellAttr> attrs;

  int32_t Cols() const { return static_cast<int32_t>(chars.size()); }
};

// Rows in one attribute whose text needs no code but a run it may end with
// (the encoder's plain form), texts of every length that matters to its
// steps of sixteen cells, and next to them rows that just miss that form: an
// attribute changed at the first or the last cell, a run of four or a
// character taken literally at the edges of the steps, wide and hidden
// cells, the two halves of a character above U+FFFF.
inline std::vector<NamedRow> EncoderFormRows() {
  std::vector<NamedRow> rows;
  const CellAttr attr{0x10, 7, 0};
  const auto letters = [](int32_t count, int32_t first = 0) {
    std::u16string text;
    for (int32_t cell = 0; cell < count; ++cell) text += static_cast<char16_t>(u'!' + (first + cell * 7) % 94);
    return text;
  };
  for (const int32_t cols : {19, 20, 33, 80, 132}) {
    const auto add = [&](const std::string& name, std::u16string chars) {
      chars.resize(static_cast<size_t>(cols), u' ');
      rows.push_back({std::to_string(cols) + " cells, " + name, chars, std::vector<CellAttr>(cols, attr)});
    };
    for (int32_t text = 0; text <= cols; ++text) add(std::to_string(text) + " letters", letters(text, cols));
    add("a full row ending in three equal cells", letters(cols - 3) + u"QQQ");
    add("a full row ending in four equal cells", letters(cols - 4) + u"QQQQ");
    add("blanks after a letter taken literally", letters(5) + u"\x03");
    add("a run of a letter taken literally", letters(5) + std::u16string(cols - 5, 2));
    add("a run of NULs", letters(9) + std::u16string(cols - 9, 0));
    add("a row of the highest character", std::u16string(cols, 0xFFFF));
    for (const int32_t at : {0, 1, 12, 15, 16, 17, cols / 2, cols - 8, cols - 5, cols - 4}) {
      std::u16string run = letters(cols);
      std::fill_n(run.begin() + at, 4, u'r');
      add("a run of four at " + std::to_string(at), run);
      std::u16string literal = letters(cols - 4);
      literal[static_cast<size_t>(std::min(at, cols - 5))] = 8;
      add("a character taken literally at " + std::to_string(at), literal);
    }
    std::u16string astral = letters(cols - 6);
    astral[3] = 0xD83D;
    astral[4] = 0xDE00;
    add("the halves of U+1F600", astral);
    add("another attribute at the first cell", letters(cols / 2));
    rows.back().attrs.front().colour2 = 1;
    add("another attribute at the last cell", letters(cols / 2));
    rows.back().attrs.back().flags |= ql::kCellBold;
    add("another attribute at the last cell of a full row", letters(cols));
    rows.back().attrs.back().colour1 = 3;
    add("a hidden row", letters(cols / 2));
    for (CellAttr& hidden : rows.back().attrs) hidden.flags |= ql::kCellHidden;
    add("a wide character", letters(cols / 2));
    rows.back().attrs[6].flags |= ql::kCellDoubleWidth;
    rows.back().attrs[7].flags |= ql::kCellRightHalf;
  }
  return rows;
}

inline std::u16string LineText(HistoryBuffer& history, int32_t row, int32_t cols) {
  std::u16string chars(cols, u'?');
  std::vector<CellAttr> attrs(cols);
  history.ReadLine(row, chars.data(), attrs.data(), cols);
  return chars.substr(0, chars.find_last_not_of(u' ') + 1);
}

// A four-digit label: "0007".
inline std::u16string Label(int n) {
  std::u16string text = u"0000";
  for (int i = 3; i >= 0; --i, n /= 10) text[i] = static_cast<char16_t>(u'0' + n % 10);
  return text;
}

}  // namespace ql::display::test
