// Runs of host text written whole against the same text put one character
// at a time: for each stream of the table, one session takes it as the
// host sends it, the other takes its controls the same way and each of its
// text characters through PutChar, and the two must end with the same
// display, image and cursor.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "termdgharness.h"

namespace ql::termdg::test {
namespace {

// A piece of a host stream: controls, or text (printable bytes and NULs
// only, so the session takes all of it as text).
struct Piece {
  std::string bytes;
  bool text;
};

Piece C(std::string bytes) { return {std::move(bytes), false}; }
Piece T(std::string bytes) { return {std::move(bytes), true}; }
// `count` printable characters from `first` on.
Piece T(int count, char first = '!') {
  std::string text;
  for (int i = 0; i < count; ++i) text += static_cast<char>(' ' + 1 + (first - ' ' - 1 + i) % 94);
  return T(text);
}

// DLE with the column, then the row.
std::string Address(int column, int row) { return {'\x10', static_cast<char>(column), static_cast<char>(row)}; }

struct StreamCase {
  const char* name;
  std::vector<std::pair<const char16_t*, int32_t>> settings;
  std::vector<Piece> pieces;
};

std::ostream& operator<<(std::ostream& out, const StreamCase& c) { return out << c.name; }

// Everything the text may have changed, a line each.
std::vector<std::string> State(const DgHarness& dg) {
  const DGEm& terminal = dg.Terminal();
  std::vector<std::string> lines;
  const auto flags = [](const CellAttr& attribute) {
    return std::to_string(attribute.flags) + "/" + std::to_string(attribute.colour1) + "/" +
           std::to_string(attribute.colour2) + " ";
  };
  for (int32_t row = 0; row < DGEm::kRows; ++row) {
    std::string attributes;
    for (int32_t column = 0; column < terminal.Columns(); ++column) attributes += flags(dg.Attr(row, column));
    lines.push_back("display row " + std::to_string(row) + ": " + dg.Line(row) + " | " + attributes);
  }
  if (terminal.Class400()) {
    for (int32_t row = 0; row < DGEm::kRows; ++row) {
      std::string cells;
      for (int32_t column = 0; column < DGEm::kImageColumns; ++column)
        cells += std::to_string(terminal.ImageChar(row, column)) + ":" + std::to_string(terminal.ImageCode(row, column)) +
                 ":" + flags(terminal.ImageAttr(row, column));
      lines.push_back("image row " + std::to_string(row) + ": " + cells);
    }
  }
  const auto [cursorRow, cursorColumn] = dg.Cursor();
  lines.push_back("cursor " + std::to_string(terminal.Row()) + "," + std::to_string(terminal.Column()) + " screen " +
                  std::to_string(terminal.ScreenColumn()) + " window " + std::to_string(terminal.WindowLeft()) +
                  " display " + std::to_string(cursorRow) + "," + std::to_string(cursorColumn) + " width " +
                  std::to_string(terminal.Columns()));
  return lines;
}

class DgPlainText : public ::testing::TestWithParam<StreamCase> {};

TEST_P(DgPlainText, RunsWrittenWholeMatchTheCharacterByCharacterResult) {
  const StreamCase& c = GetParam();
  DgHarness whole;
  DgHarness single;
  for (const auto& [property, value] : c.settings) {
    whole.Set(property, value);
    single.Set(property, value);
  }
  for (const Piece& piece : c.pieces) {
    whole.Feed(piece.bytes);
    if (!piece.text) {
      single.Feed(piece.bytes);
      continue;
    }
    DGEm& terminal = single.Terminal();
    for (const char byte : piece.bytes) terminal.PutChar(static_cast<uint8_t>(byte));
    terminal.FlushRun();
    terminal.PlaceCursor(terminal.Row(), terminal.Column());
  }
  const std::vector<std::string> expected = State(single);
  const std::vector<std::string> actual = State(whole);
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    EXPECT_EQ(actual[i], expected[i]);
    if (actual[i] != expected[i]) break;
  }
  if (whole.Terminal().Class400()) {
    EXPECT_EQ(whole.WindowMismatch(), "");
  }
}

const std::string kFormFeed = "\x0c";
const std::string kMarginsWholeLine = "\x1e" "FX00:1";  // 0-161
const std::string kMargins10To19 = "\x1e" "FX0:13";
const std::string kMargin10Only = "\x1e" "FX0:0:";
const std::string kWide = "\x1e" "FK";
const std::string kScrollOff = "\x1e" "F]";
const std::string kScrollOn = "\x1e" "F^";

INSTANTIATE_TEST_SUITE_P(
    Streams, DgPlainText,
    ::testing::Values(
        StreamCase{"FieldsWithAttributes",
                   {},
                   {C(kFormFeed + Address(1, 1) + "\x0f\x15"), T(20), C("\x0e"), T(20, 'A'), C("\x0f\x14"), T(20, 'a'),
                    C("\x16"), T(20), C("\x02\x1c"), T(19), C("\x1d" + Address(0, 23)), T(80)}},
        StreamCase{"WrapAtTheRightMargin", {}, {C(Address(70, 2)), T(30), C("\r\n"), T(160)}},
        StreamCase{"WrapAtTheBottomScrolls", {}, {C(Address(70, 23)), T(100), C("\x13" + Address(75, 23)), T(20)}},
        StreamCase{"RollStopped",
                   {{u"AutoScroll", TDgProperties::kRollStop}},
                   {C(Address(60, 23)), T(50), C(Address(10, 3)), T(5)}},
        StreamCase{"RollLooping", {{u"AutoScroll", TDgProperties::kRollLoop}}, {C(Address(60, 23)), T(50)}},
        StreamCase{"NarrowMargins", {}, {C(kMargins10To19), T(45), C(Address(3, 5)), T(12)}},
        StreamCase{"OneColumnMargin", {}, {C(kMargin10Only), T(5), C("\r"), T(2), C(Address(3, 5)), T(5)}},
        StreamCase{"OneColumnMarginRightOfTheCursor", {}, {C(kScrollOff + Address(3, 5) + kMargin10Only), T(5)}},
        StreamCase{"TheWindowFollowsAlongTheLine",
                   {},
                   {C(kMarginsWholeLine), T(170), C("\r"), T(10), C(Address(70, 4)), T(90), C("\r"), T(3)}},
        StreamCase{"ShowColumn81", {{u"Show81", 1}}, {C(kMarginsWholeLine), T(79), T(1), T(5), C("\r\n"), T(80)}},
        StreamCase{"HorizontalScrollingOff",
                   {},
                   {C(kMarginsWholeLine + kScrollOff), T(100), C(Address(90, 2)), T(10), C(kScrollOn + "\r\n"),
                    T(100), C(kScrollOff + Address(2, 3)), T(10)}},
        StreamCase{"WideScreen", {}, {C(kWide), T(200), C(kMarginsWholeLine + Address(130, 6)), T(40)}},
        StreamCase{"BlinkSuppressed", {}, {C("\x04\x0e"), T(10), C("\x0f"), T(10)}},
        StreamCase{"BlinkSuppressedThenShown", {}, {C("\x04\x0e"), T(10), C("\x03"), T(10)}},
        StreamCase{"ProtectedCells",
                   {},
                   {C("\x1e" "FV\x1e" "FL"), T(10), C("\x1e" "FM" + Address(5, 0)), T(20), C("\r\n"), T(8)}},
        StreamCase{"ProtectOnWithProtectionDisabled", {}, {C("\x1e" "FL"), T(10), C("\x1e" "FM"), T(5)}},
        StreamCase{"EightBitAndNulCharacters",
                   {},
                   {T(std::string("ab\0c", 4) + "\xa1\xc1\xe9\xfe"), C("\r\n"), T(std::string("\0\0", 2)),
                    T(std::string(90, '\xb0'))}},
        StreamCase{"LineDrawingSet",
                   {},
                   {C("\x1e" "FS11"), T("!\"#$%&'()*+"), C("\x1e" "FS00"), T("!\"#$%&'()*+")}},
        StreamCase{"Personality210",
                   {{u"DGpers", 210}},
                   {C(kFormFeed + Address(1, 1) + "\x0e"), T(20), C("\x0f\x14"), T(20), C(Address(70, 5)), T(100),
                    C(Address(70, 23)), T(30)}},
        StreamCase{"Personality210Wide", {{u"DGpers", 210}}, {C(kWide), T(200)}},
        StreamCase{"AnsiMode",
                   {},
                   {C("\x1e" "F@\x1b[5;70H"), T(30), C("\x1b" "N"), T("qqq"), C("\x1b" "O"), T("!!!"), C("\x0e"),
                    T("lqk"), C("\x0f\x1b[7m"), T(20)}}));

}  // namespace
}  // namespace ql::termdg::test
