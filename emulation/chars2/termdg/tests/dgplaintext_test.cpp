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

// A cursor address to the cell after the text keeps the text's run
// pending; every other address ends it. Each stream's screen must read as
// the rows given (without trailing blanks), the window must show the image's cells, and the display's
// cursor must stand where the last address or text left it.
struct AddressCase {
  const char* name;
  int32_t personality;
  std::string stream;
  std::vector<std::pair<int32_t, std::string>> rows;
  std::pair<int32_t, int32_t> cursor;
};

std::ostream& operator<<(std::ostream& out, const AddressCase& c) { return out << c.name; }

class DgAddressAfterText : public ::testing::TestWithParam<AddressCase> {};

TEST_P(DgAddressAfterText, TheRunGoesOnOnlyAtTheCellAfterIt) {
  const AddressCase& c = GetParam();
  DgHarness dg;
  dg.Set(u"DGpers", c.personality);
  dg.Feed(kFormFeed + c.stream);
  for (const auto& [row, text] : c.rows) EXPECT_EQ(dg.Line(row), text) << "row " << row;
  if (dg.Terminal().Class400()) {
    EXPECT_EQ(dg.WindowMismatch(), "");
  }
  EXPECT_EQ(dg.Cursor(), c.cursor);
}

const std::string kFourFields = Address(0, 3) + "\x0f\x15" + std::string(20, 'a') + Address(20, 3) + "\x0e" +
                                std::string(20, 'b') + Address(40, 3) + "\x0f\x14" + std::string(20, 'c') +
                                Address(60, 3) + "\x15" + std::string(20, 'd');

INSTANTIATE_TEST_SUITE_P(
    Addresses, DgAddressAfterText,
    ::testing::Values(
        AddressCase{"FourFieldsOfARow470",
                    470,
                    kFourFields + Address(5, 7),
                    {{3, std::string(20, 'a') + std::string(20, 'b') + std::string(20, 'c') + std::string(20, 'd')},
                     {4, ""}},
                    {7, 5}},
        AddressCase{"FourFieldsOfARow210",
                    210,
                    kFourFields + Address(5, 7),
                    {{3, std::string(20, 'a') + std::string(20, 'b') + std::string(20, 'c') + std::string(20, 'd')},
                     {4, ""}},
                    {7, 5}},
        // The same column on the next row: a new run.
        AddressCase{"TheNextRow470", 470, Address(0, 1) + "abc" + Address(3, 2) + "def", {{1, "abc"}, {2, "   def"}}, {2, 6}},
        AddressCase{"TheNextRow210", 210, Address(0, 1) + "abc" + Address(3, 2) + "def", {{1, "abc"}, {2, "   def"}}, {2, 6}},
        // Back over the run and past its end: each writes where it lands.
        AddressCase{"BackOverTheRun470", 470, Address(0, 1) + "abcdef" + Address(2, 1) + "XY", {{1, "abXYef"}}, {1, 4}},
        AddressCase{"BackOverTheRun210", 210, Address(0, 1) + "abcdef" + Address(2, 1) + "XY", {{1, "abXYef"}}, {1, 4}},
        AddressCase{"PastTheEnd470", 470, Address(0, 1) + "abc" + Address(5, 1) + "de", {{1, "abc  de"}}, {1, 7}},
        // Keep-coordinate codes (127) address the cell after the text too.
        AddressCase{"KeptCoordinates470", 470, Address(0, 1) + "abc\x10\x7f\x7f" "def", {{1, "abcdef"}}, {1, 6}},
        AddressCase{"KeptCoordinates210", 210, Address(0, 1) + "abc\x10\x7f\x7f" "def", {{1, "abcdef"}}, {1, 6}},
        // Blink suppressed: the pending run is read back without blink.
        AddressCase{"BlinkSuppressed470",
                    470,
                    "\x04" + Address(0, 1) + "\x0e" "abc" + Address(3, 1) + "\x0f" "def",
                    {{1, "abcdef"}},
                    {1, 6}},
        // Text to the window's last column, then an address past it: the
        // window moves along the 162-column line to column 80.
        AddressCase{"PastTheWindow470",
                    470,
                    "\x1e" "FX00:1" + Address(70, 1) + std::string(10, 'x') + Address(80, 1) + "yz",
                    {{1, "yz"}},
                    {1, 2}}));

}  // namespace
}  // namespace ql::termdg::test
