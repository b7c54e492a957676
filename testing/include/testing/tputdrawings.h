// The screens the character terminals' Tput tests have in common: each a
// named stream of a terminfo entry's capabilities (testing/tput.h) and the
// check of the screen it leaves, made for the test's terminal and run on
// its harness (Feed, Line, Char, Attr, Cursor, Screen). A test picks the
// rows its entry and terminal draw alike, under its own names where they
// differ, and adds the rows of its own.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "api/cellattr.h"
#include "testing/screendrawings.h"
#include "testing/tput.h"

namespace ql::testing {

// The terminal a Tput test draws on: its terminfo entry, its screen's
// rows, the attribute text takes before the host sets one, and eight rows
// labelled "row 0" to "row 7" at their starts with the cursor home, as the
// entry's programs draw them.
struct TputTerminal {
  std::string entry;
  int32_t rows;
  CellAttr normal;
  std::function<std::string()> labelledRows;

  // The entry's sequence for the capability.
  template <typename... Arguments>
  std::string operator()(std::string_view capability, Arguments... arguments) const {
    return Tput(entry, capability, arguments...);
  }
  // The normal attribute with the flags added.
  CellAttr With(uint32_t flags) const { return CellAttr{normal.flags | flags, normal.colour1, normal.colour2}; }
};

// The labelled rows as lines ended by CR LF, then the home sequence.
inline std::function<std::string()> LabelledLines(std::string home) {
  return [home = std::move(home)] {
    return "row 0\r\nrow 1\r\nrow 2\r\nrow 3\r\nrow 4\r\nrow 5\r\nrow 6\r\nrow 7" + home;
  };
}

// A shared row by its name, shown under the test's own name where given.
struct TputPick {
  TputPick(const char* row) : row(row), as(row) {}  // NOLINT: a bare name picks the row as it is named
  TputPick(const char* row, const char* as) : row(row), as(as) {}
  const char* row;
  const char* as;
};

namespace tputdrawings {

template <typename Harness>
std::vector<ScreenDrawing<Harness>> Shared(const TputTerminal& t) {
  using Drawing = ScreenDrawing<Harness>;
  const auto rows = [t] { return t.labelledRows(); };
  return {
      Drawing{"Clear", [t, rows] { return rows() + t("cup", 5, 5) + t("clear"); },
              [t](Harness& harness) {
                EXPECT_EQ(harness.Screen(), std::string(static_cast<size_t>(t.rows), '\n'));
                EXPECT_EQ(harness.Cursor(), std::make_pair(0, 0));
              }},
      Drawing{"CursorAddress", [t] { return t("cup", 10, 20) + "X"; },
              [](Harness& harness) {
                EXPECT_EQ(harness.Line(10), std::string(20, ' ') + "X");
                EXPECT_EQ(harness.Cursor(), std::make_pair(10, 21));
              }},
      Drawing{"ClearToEndOfLine", [t] { return "abcdef" + t("cup", 0, 2) + t("el"); }, Lines({{0, "ab"}})},
      Drawing{"ClearToStartOfLine", [t] { return "abcdef" + t("cup", 0, 2) + t("el1"); }, Lines({{0, "   def"}})},
      Drawing{"ClearToEndOfScreen", [t, rows] { return rows() + t("cup", 3, 2) + t("ed"); },
              Lines({{2, "row 2"}, {3, "ro"}, {4, ""}, {7, ""}})},
      Drawing{"InsertLines", [t, rows] { return rows() + t("cup", 2, 3) + t("il", 2); },
              Lines({{1, "row 1"}, {2, ""}, {3, ""}, {4, "row 2"}, {9, "row 7"}})},
      Drawing{"DeleteLines", [t, rows] { return rows() + t("cup", 2, 0) + t("dl", 2); },
              Lines({{1, "row 1"}, {2, "row 4"}, {5, "row 7"}, {6, ""}})},
      Drawing{"DeleteLine", [t, rows] { return rows() + t("cup", 2, 0) + t("dl1"); },
              Lines({{1, "row 1"}, {2, "row 3"}, {6, "row 7"}, {7, ""}})},
      Drawing{"InsertCharacters", [t] { return "abcdef" + t("cup", 0, 1) + t("ich", 3) + "XY"; },
              Lines({{0, "aXY bcdef"}})},
      Drawing{"DeleteCharacters", [t] { return "abcdef" + t("cup", 0, 1) + t("dch", 2); }, Lines({{0, "adef"}})},
      Drawing{"EraseCharacters", [t] { return "abcdef" + t("cup", 0, 1) + t("ech", 3); }, Lines({{0, "a   ef"}})},
      Drawing{"ColumnAddress", [t] { return t("cup", 5, 5) + t("hpa", 30) + "X"; },
              Lines({{5, std::string(30, ' ') + "X"}})},
      Drawing{"RowAddress", [t] { return t("cup", 5, 5) + t("vpa", 12) + "X"; }, Lines({{12, "     X"}, {5, ""}})},
      Drawing{"ScrollForward", [t, rows] { return rows() + t("indn", 3); },
              Lines({{0, "row 3"}, {4, "row 7"}, {5, ""}})},
      Drawing{"ScrollBackward", [t, rows] { return rows() + t("rin", 2); }, Lines({{0, ""}, {1, ""}, {2, "row 0"}})},
      Drawing{"ScrollBackwardOnce", [t, rows] { return rows() + t("ri"); }, Lines({{0, ""}, {1, "row 0"}})},
      Drawing{"Tabs", [t] { return t("ht") + "X" + t("ht") + "Y"; },
              Lines({{0, std::string(8, ' ') + "X" + std::string(7, ' ') + "Y"}})},
      Drawing{"BackTab", [t] { return t("cup", 0, 20) + t("cbt") + "X"; }, Lines({{0, std::string(16, ' ') + "X"}})},
      Drawing{"Repeat", [t] { return "ab" + t("rep", int{'-'}, 5) + "c"; }, Lines({{0, "ab-----c"}})},
      Drawing{"Bold", [t] { return t("bold") + "X"; }, CellIs(0, 0, u'X', t.With(kCellBold))},
      Drawing{"Blink", [t] { return t("blink") + "X"; }, CellIs(0, 0, u'X', t.With(kCellBlink))},
      Drawing{"Reverse", [t] { return t("rev") + "X"; }, CellIs(0, 0, u'X', t.With(kCellReverse))},
      Drawing{"Underline", [t] { return t("smul") + "X"; }, CellIs(0, 0, u'X', t.With(kCellUnderline))},
      // ANSI red (1) is the PC palette's colour 4, ANSI blue (4) its 1.
      Drawing{"Foreground", [t] { return t("setaf", 1) + "X"; },
              CellIs(0, 0, u'X', CellAttr{t.normal.flags, t.normal.colour1, 4})},
      Drawing{"Background", [t] { return t("setab", 4) + "X"; },
              CellIs(0, 0, u'X', CellAttr{t.normal.flags, 1, t.normal.colour2})},
  };
}

}  // namespace tputdrawings

// The shared rows picked, for the terminal, then the test's own.
template <typename Harness>
std::vector<ScreenDrawing<Harness>> TputDrawings(const TputTerminal& terminal, std::initializer_list<TputPick> picks,
                                                 std::span<const ScreenDrawing<Harness>> own = {}) {
  const std::vector<ScreenDrawing<Harness>> shared = tputdrawings::Shared<Harness>(terminal);
  std::vector<ScreenDrawing<Harness>> drawings;
  for (const TputPick& pick : picks) {
    const auto found = std::find_if(shared.begin(), shared.end(), [&](const ScreenDrawing<Harness>& drawing) {
      return std::string_view(drawing.name) == pick.row;
    });
    if (found == shared.end()) {
      drawings.push_back({pick.as, [] { return std::string("-"); },
                          [row = std::string(pick.row)](Harness&) { ADD_FAILURE() << "no shared drawing " << row; }});
      continue;
    }
    drawings.push_back(*found);
    drawings.back().name = pick.as;
  }
  drawings.insert(drawings.end(), own.begin(), own.end());
  return drawings;
}

// Draws the stream on a fresh harness and checks the screen.
template <typename Harness>
void DrawAndCheck(const ScreenDrawing<Harness>& drawing) {
  const std::string stream = drawing.stream();
  ASSERT_FALSE(stream.empty());
  Harness harness;
  harness.Feed(stream);
  drawing.check(harness);
}

}  // namespace ql::testing
