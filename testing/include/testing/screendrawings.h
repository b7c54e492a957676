// Tables of screens drawn as programs on a host draw them: a named stream of
// host bytes and the check of the screen it leaves, for any emulation
// harness that reads its rows, cells and cursor back (Line, Char, Attr,
// Cursor, Screen).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "api/cellattr.h"

namespace ql::testing {

template <typename Harness>
struct ScreenDrawing {
  const char* name;
  std::function<std::string()> stream;
  std::function<void(Harness&)> check;
};

template <typename Harness>
void PrintTo(const ScreenDrawing<Harness>& drawing, std::ostream* os) {
  *os << drawing.name;
}

// A parameterised test's name for a drawing: the drawing's own.
struct DrawingName {
  template <typename Info>
  std::string operator()(const Info& info) const {
    return info.param.name;
  }
};

// The rows hold these texts.
inline auto Lines(std::initializer_list<std::pair<int32_t, std::string>> lines) {
  return [list = std::vector<std::pair<int32_t, std::string>>(lines)](auto& harness) {
    for (const auto& [row, text] : list)
      EXPECT_EQ(harness.Line(row), text) << "row " << row << "\n" << harness.Screen();
  };
}

// The cell holds the character in the attribute.
inline auto CellIs(int32_t row, int32_t column, char16_t character, CellAttr attribute) {
  return [=](auto& harness) {
    EXPECT_EQ(harness.Char(row, column), character) << harness.Screen();
    const CellAttr cell = harness.Attr(row, column);
    EXPECT_TRUE(cell == attribute) << cell.flags << "/" << int{cell.colour1} << "/" << int{cell.colour2};
  };
}

inline auto CursorAt(int32_t row, int32_t column) {
  return [=](auto& harness) { EXPECT_EQ(harness.Cursor(), std::make_pair(row, column)) << harness.Screen(); };
}

}  // namespace ql::testing
