// Rows for the history tests: a row of one repeated character, and the text
// of a decoded history line.
#pragma once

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
