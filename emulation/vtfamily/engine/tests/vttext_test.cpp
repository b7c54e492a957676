// Text output: autowrap and the pending wrap, the last-column rule, insert
// mode, double-width rows, translation and the host-character filter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/utf16.h"
#include "vtharness.h"

namespace ql::vt::test {
namespace {

struct TextCase {
  const char* name;
  std::string input;
  std::vector<std::string> rows;
  int32_t cursorRow;
  int32_t cursorColumn;
};

std::ostream& operator<<(std::ostream& out, const TextCase& c) { return out << c.name; }

class VtTextCase : public ::testing::TestWithParam<TextCase> {};

TEST_P(VtTextCase, LeavesTheScreenAndCursor) {
  const TextCase& c = GetParam();
  VtHarness vt;
  vt.Feed(c.input);
  for (size_t row = 0; row < c.rows.size(); ++row) EXPECT_EQ(vt.Line(static_cast<int32_t>(row)), c.rows[row]) << row;
  EXPECT_EQ(vt.Cursor(), std::make_pair(c.cursorRow, c.cursorColumn));
}

const std::string kAutowrap = "\x1b[?7h";
const std::string kFullLine = std::string(79, 'a') + "z";

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, VtTextCase,
    ::testing::Values(
        TextCase{"FullLineLeavesTheCursorOnTheLastColumn", kAutowrap + kFullLine, {kFullLine, ""}, 0, 79},
        TextCase{"PendingWrapGoesToTheNextLine", kAutowrap + kFullLine + "b", {kFullLine, "b"}, 1, 1},
        TextCase{"PendingWrapInOneRun", kAutowrap + kFullLine + "bc", {kFullLine, "bc"}, 1, 2},
        TextCase{"PendingWrapScrollsAtTheBottom", kAutowrap + "\x1b[24;1H" + kFullLine + "b", {}, 23, 1},
        TextCase{"LongRunWrapsAcrossLines",
                 kAutowrap + std::string(170, 'x'),
                 {std::string(80, 'x'), std::string(80, 'x'), std::string(10, 'x')},
                 2,
                 10},
        TextCase{"CursorMoveEndsThePendingWrap", kAutowrap + kFullLine + "\x1b[5;5HX", {kFullLine, ""}, 4, 5},
        TextCase{
            "CarriageReturnEndsThePendingWrap", kAutowrap + kFullLine + "\rX", {"X" + kFullLine.substr(1), ""}, 0, 1},
        // The pending wrap survives what neither moves nor edits.
        TextCase{"SgrKeepsThePendingWrap", kAutowrap + kFullLine + "\x1b[1mb", {kFullLine, "b"}, 1, 1},
        TextCase{"DesignationAndShiftsKeepThePendingWrap",
                 kAutowrap + kFullLine + "\x1b)0\x0e\x0f\x1b[4hb",
                 {kFullLine, "b"},
                 1,
                 1},
        TextCase{"ProtectionAndModesKeepThePendingWrap",
                 kAutowrap + kFullLine + "\x1b[1\"q\x1b[?25lb",
                 {kFullLine, "b"},
                 1,
                 1},
        TextCase{"SaveCursorKeepsThePendingWrap",
                 kAutowrap + kFullLine +
                     "\x1b"
                     "7b",
                 {kFullLine, "b"},
                 1,
                 1},
        // Autowrap off: the last column shows the run's last character.
        TextCase{"LastColumnRule", "\x1b[1;78HABCDEFG", {std::string(77, ' ') + "ABG"}, 0, 79},
        TextCase{"FullLineWithoutAutowrapStays", kFullLine + "bc", {std::string(79, 'a') + "c", ""}, 0, 79},
        TextCase{"InsertModePushesTheLineRight", "abcdef\x1b[1;3H\x1b[4hXY", {"abXYcdef"}, 0, 4},
        TextCase{"InsertModeLosesCellsPushedOffTheLine",
                 std::string(80, 'x') + "\x1b[1;1H\x1b[4hY",
                 {"Y" + std::string(79, 'x')},
                 0,
                 1},
        TextCase{"ReplaceModeOverwrites", "abcdef\x1b[1;3H\x1b[4h\x1b[4lXY", {"abXYef"}, 0, 4},
        TextCase{"DoubleWidthRowWrapsAtTheHalf",
                 kAutowrap + "\x1b#6" + std::string(41, 'w'),
                 {std::string(40, 'w'), "w"},
                 1,
                 1},
        TextCase{
            "DoubleWidthRowLastColumnRule", "\x1b#6" + std::string(41, 'w') + "!", {std::string(39, 'w') + "!"}, 0, 39},
        // CAN and SUB end a sequence; SUB then shows its character.
        TextCase{"CancelAbortsASequence", "\x1b[1;3\x18X", {"X"}, 0, 1},
        TextCase{"SubstituteAbortsAndShows", "\x1b[1;3\x1aX", {"\xc2\xbfX"}, 0, 2},
        TextCase{"SubstituteOutsideASequenceShows",
                 "a\x1a"
                 "b",
                 {"a\xc2\xbf"
                  "b"},
                 0,
                 3},
        TextCase{"CancelInsideAStringEndsIt", "\x1b]0;title\x18X", {"X"}, 0, 1},
        TextCase{"ControlsInsideASequenceAct", "\x1b[2;\r5HX", {"", "    X"}, 1, 5},
        TextCase{"NulAndDelAreDropped",
                 std::string("a\0\x7f"
                             "b",
                             4),
                 {"ab"},
                 0,
                 2},
        TextCase{"StringsAreNotShown",
                 "a\x1b]2;window title\x1b\\b\x1b^pm\x07"
                 "c\x9f"
                 "apc\x9c"
                 "d",
                 {"abcd"},
                 0,
                 4}));

// A short run of plain ASCII right after a change of the state that decides
// how text is written: the run must be written as that state says, and the
// run after the state is changed back as plain text again.
struct RunAfterCase {
  const char* name;
  std::string input;
  std::vector<std::pair<int32_t, std::string>> rows;
  std::pair<int32_t, int32_t> cursor;
  uint8_t firstLineAttribute = 0;
  std::vector<std::pair<int32_t, int32_t>> protectedCells = {};
  std::vector<std::pair<int32_t, int32_t>> unprotectedCells = {};
  std::string printed = "";
};

std::ostream& operator<<(std::ostream& out, const RunAfterCase& c) { return out << c.name; }

class VtRunAfterStateChange : public ::testing::TestWithParam<RunAfterCase> {};

TEST_P(VtRunAfterStateChange, IsWrittenAsTheNewStateSays) {
  const RunAfterCase& c = GetParam();
  VtHarness vt;
  vt.Feed(c.input);
  for (const auto& [row, text] : c.rows) EXPECT_EQ(vt.Line(row), text) << "row " << row;
  EXPECT_EQ(vt.Cursor(), c.cursor);
  EXPECT_EQ(vt.LineAttr(0), c.firstLineAttribute);
  EXPECT_FALSE(vt.Engine().SingleShiftPending());
  for (const auto& [row, column] : c.protectedCells)
    EXPECT_TRUE(vt.Engine().IsProtected(row, column)) << row << "," << column;
  for (const auto& [row, column] : c.unprotectedCells)
    EXPECT_FALSE(vt.Engine().IsProtected(row, column)) << row << "," << column;
  EXPECT_EQ(Utf16ToUtf8(vt.Kernel().printed), c.printed);
}

std::string Spaces(size_t count) { return std::string(count, ' '); }
const std::string kHorizontalLine = "\xe2\x94\x80";

INSTANTIATE_TEST_SUITE_P(
    StateChanges, VtRunAfterStateChange,
    ::testing::Values(
        RunAfterCase{"InsertMode", "abcdef\x1b[1;3H\x1b[4hXY\x1b[4lZ", {{0, "abXYZdef"}}, {0, 5}},
        RunAfterCase{"AutowrapAtTheLastColumns",
                     "\x1b[?7h\x1b[1;79Hxyz\x1b[?7l\x1b[2;79Hxyz",
                     {{0, Spaces(78) + "xy"}, {1, "z" + Spaces(77) + "xz"}},
                     {1, 79}},
        RunAfterCase{"ARunEndingOnTheLastColumn", "\x1b[?7h\x1b[1;79Hxy", {{0, Spaces(78) + "xy"}}, {0, 79}},
        RunAfterCase{
            "PendingWrapBeforeTheNextRun", "\x1b[?7h\x1b[1;79Hxy\x1b[1mz", {{0, Spaces(78) + "xy"}, {1, "z"}}, {1, 1}},
        RunAfterCase{"PendingWrapEndedByACursorMove",
                     "\x1b[?7h\x1b[1;79Hxy\x1b[1;5Hab\x1b[1mcd",
                     {{0, "    abcd" + Spaces(70) + "xy"}, {1, ""}},
                     {0, 8}},
        RunAfterCase{"DoubleWidthRow", "\x1b#6\x1b[1;38Habcd", {{0, Spaces(37) + "abd"}}, {0, 39}, 1},
        RunAfterCase{"DoubleWidthRowErasedWhole", "\x1b#6\x1b[2K\x1b[1;39Habc", {{0, Spaces(38) + "abc"}}, {0, 41}},
        RunAfterCase{"DoubleWidthRowErasedFromItsMiddle",
                     "\x1b#6\x1b[1;5H\x1b[J\x1b[1;38Habcd",
                     {{0, Spaces(37) + "abd"}},
                     {0, 39},
                     1},
        RunAfterCase{
            "ScreenWithADoubleWidthRowErased", "\x1b#6\x1b[2J\x1b[1;39Habc", {{0, Spaces(38) + "abc"}}, {0, 41}},
        RunAfterCase{
            "SingleShift", "\x1b*0\x1bNqa\x1bNqa", {{0, kHorizontalLine + "a" + kHorizontalLine + "a"}}, {0, 4}},
        // The single shift is taken by the run's first character also where
        // its set shows ASCII as itself.
        RunAfterCase{"SingleShiftToASetShowingAsciiAsItself", "\x1b*B\x1bNab", {{0, "ab"}}, {0, 2}},
        RunAfterCase{
            "CharsetWithATranslation", "\x1b(0qq\x1b(Bqq", {{0, kHorizontalLine + kHorizontalLine + "qq"}}, {0, 4}},
        RunAfterCase{"StatusLine", "\x1b[2$~\x1b[1$}ab\x1b[0$}cd", {{24, "ab"}, {0, "cd"}}, {0, 2}},
        RunAfterCase{"ProtectedWriting",
                     "\x1b[1\"qab\x1b[0\"qcd\x1b[1;1Hx",
                     {{0, "xbcd"}},
                     {0, 1},
                     0,
                     {{0, 1}},
                     {{0, 0}, {0, 2}, {0, 3}}},
        RunAfterCase{"ProtectionRestoredWithTheCursor",
                     "\x1b[1\"q\x1b"
                     "7\x1b[0\"q\x1b"
                     "8ab",
                     {{0, "ab"}},
                     {0, 2},
                     0,
                     {{0, 0}, {0, 1}}},
        RunAfterCase{"PrinterController", "\x1b[5iab\x1b[4icd", {{0, "cd"}}, {0, 2}, 0, {}, {}, "ab"}));

// Insert mode is a setting: written through the properties without any
// notice, it acts on the next run.
TEST(VtText, InsertModeSetAsASettingActsOnTheNextRun) {
  VtHarness vt;
  vt.Feed("abcdef\x1b[1;3H");
  vt.Engine().Insert = true;
  vt.Feed("XY");
  EXPECT_EQ(vt.Line(0), "abXYcdef");
}

TEST(VtText, WrittenInTheCurrentAttribute) {
  VtHarness vt;
  vt.Feed("\x1b[1;4;31;42mA\x1b[0mB");
  EXPECT_EQ(vt.Attr(0, 0), Attribute(0x06, 2, 4));
  EXPECT_EQ(vt.Attr(0, 1), Attribute(0, 0, 7));
}

TEST(VtText, Vt100ModeReducesHostCharactersToSevenBits) {
  VtHarness vt;
  vt.Feed("\x1b[61\"p\xc1");
  EXPECT_EQ(vt.Line(0), "A");
  vt.Feed("\x1b[62\"p\r\xc1");
  EXPECT_EQ(vt.Line(0), "\xc3\x81");  // U+00C1 through DEC Supplemental in GR
}

// A character of a long run that the sets in force translate is
// translated wherever it stands, among the first of the run or its last.
TEST(VtText, ALongRunTranslatesEachOfItsCharacters) {
  const std::string graphicsInGr = "\x1b[62\"p\r\x1b*0\x1b}";  // G2 = DEC Special Graphics, LS2R
  for (size_t at : {size_t{0}, size_t{7}, size_t{8}, size_t{15}, size_t{23}}) {
    VtHarness vt;
    std::string run(24, 'a');
    run[at] = '\xf1';
    vt.Feed(graphicsInGr + run);
    EXPECT_EQ(vt.Char(0, static_cast<int32_t>(at)), u'\u2500') << "at " << at;
    EXPECT_EQ(vt.Char(0, at == 0 ? 1 : 0), u'a') << "at " << at;
  }
}

// So is one of a short run, of any length and at any place in it, among
// plain ASCII that the sets show as itself.
TEST(VtText, AShortRunTranslatesEachOfItsCharacters) {
  const std::string graphicsInGr = "\x1b[62\"p\r\x1b*0\x1b}";  // G2 = DEC Special Graphics, LS2R
  for (size_t length = 1; length <= 17; ++length) {
    for (size_t at = 0; at < length; ++at) {
      VtHarness vt;
      std::string run(length, 'a');
      run[at] = '\xf1';
      vt.Feed(graphicsInGr + run + "\x1b[m");
      std::u16string expected(length, u'a');
      expected[at] = u'\u2500';
      std::u16string shown;
      for (size_t column = 0; column < length; ++column) shown += vt.Char(0, static_cast<int32_t>(column));
      EXPECT_EQ(shown, expected) << "length " << length << ", at " << at;
    }
  }
}

TEST(VtText, StripSingleCharRemovesTheCharacter) {
  VtHarness vt;
  vt.Engine().StripSingleChar = true;
  vt.Engine().ApplyProperties(false);
  vt.Feed(
      "a\xf2"
      "b");
  EXPECT_EQ(vt.Line(0), "ab");
  vt.Engine().StripSingleChar = false;
  vt.Engine().ApplyProperties(false);
  vt.Feed("\xf2");
  EXPECT_EQ(vt.Line(0), "ab\xc3\xb2");
}

// Text written while protection is on is protected wherever it lands,
// also where it fills a row to its end; text written without overwrites the
// mark.
TEST(VtText, ProtectionMarksEveryWrittenCell) {
  VtHarness vt;
  vt.Feed("\x1b[?7h\x1b[1\"q\x1b[1;78HABCD\x1b[0\"q");
  EXPECT_TRUE(vt.Engine().IsProtected(0, 77));
  EXPECT_TRUE(vt.Engine().IsProtected(0, 79));
  EXPECT_TRUE(vt.Engine().IsProtected(1, 0));
  vt.Feed("\x1b[1;79Hxy");
  EXPECT_FALSE(vt.Engine().IsProtected(0, 78));
  EXPECT_FALSE(vt.Engine().IsProtected(0, 79));
  vt.Feed("\x1b[?2J");
  EXPECT_EQ(vt.Line(0), std::string(77, ' ') + "A");
  EXPECT_EQ(vt.Line(1), "D");
}

TEST(VtText, InsertModeShiftsProtectionWithTheCells) {
  VtHarness vt;
  vt.Feed("\x1b[1\"qP\x1b[0\"q\x1b[1;1H\x1b[4hab\x1b[?2K");
  EXPECT_EQ(vt.Line(0), "  P");
  EXPECT_TRUE(vt.Engine().IsProtected(0, 2));
}

TEST(VtText, SingleShiftTranslatesOneCharacter) {
  VtHarness vt;
  vt.Feed("\x1b*0\x1bNqq");  // G2 = DEC Special Graphics, SS2
  EXPECT_EQ(vt.Char(0, 0), u'\u2500');
  EXPECT_EQ(vt.Char(0, 1), u'q');
  EXPECT_FALSE(vt.Engine().SingleShiftPending());
  vt.Feed("\x8fq");  // SS3 in its 8-bit form; G3 holds DEC Supplemental
  EXPECT_EQ(vt.Char(0, 2), u'\u00F1');
}

TEST(VtText, LocalEchoShowsWhatIsSent) {
  VtHarness vt;
  vt.Feed("\x1b[12l");
  vt.Session().SendString(u"hi", EmulSession::kSourceTyped);
  vt.Feed("");
  EXPECT_EQ(vt.Sent(), "hi");
  EXPECT_EQ(vt.Line(0), "hi");
  vt.Session().SendString(u"!", EmulSession::kSourceAnswer);
  vt.Feed("");
  EXPECT_EQ(vt.Line(0), "hi");
}

}  // namespace
}  // namespace ql::vt::test
