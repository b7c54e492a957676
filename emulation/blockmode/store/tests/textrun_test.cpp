// Text written by runs (WriteText) against the same text written a
// character at a time (WriteChar): a table of rows, cursor places, window
// widths, wrap kinds and cells that ask something of the entry mode, each
// written both ways on sessions set up alike. Memory, display and cursor
// must end the same.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "blockstore/cellflags.h"
#include "storetesting.h"

namespace ql::block::test {
namespace {

// `options` may be left empty, but `setUp` is called without a test for that, so each case has to
// give one.
struct RunCaseSetting {
  const char* name;
  std::function<void(BlockStoreOptions&)> options = {};
  // Done on both sessions before the text (cells, window size, cursor).
  std::function<void(StoreSession&)> setUp;
  std::u16string text;
};

void PrintTo(const RunCaseSetting& c, std::ostream* out) { *out << c.name; }

class TextRuns : public ::testing::TestWithParam<RunCaseSetting> {};

TEST_P(TextRuns, EndAsCharactersWrittenOneByOne) {
  const RunCaseSetting& c = GetParam();
  const auto options = [&c](BlockStoreOptions& o) {
    if (c.options) c.options(o);
  };
  // Two sessions with the same options and the same set-up differ in nothing but the way the text
  // is written, so any difference at the end comes from the run.
  StoreSession runs(options);
  StoreSession single(options);
  c.setUp(runs);
  c.setUp(single);
  runs.Store().WriteText(c.text.data(), static_cast<int32_t>(c.text.size()), 0, 0);
  for (char16_t character : c.text) single.Store().WriteChar(character, 0, 0);
  EXPECT_EQ(SessionDifferences(runs, single), "");
  // One session is enough here: the line above has already compared memory and display of the two.
  EXPECT_EQ(Disagreement(runs), "");
}

// Longer than two rows of 80. From column 70 it takes 10 cells, two whole rows and 30 cells more,
// so it meets the row end three times.
const std::u16string kLong(200, u'x');

// The cases with ten digits start at column 75 of 80: five fit and the other five meet the edge,
// where the wrap kind decides. The five letters of "abcde" end exactly on column 79, to compare
// the cursor and pending skip left behind when nothing follows.
const RunCaseSetting kRunCases[] = {
    {"AShortRunMidRow", {}, [](StoreSession& s) { s.Window().MoveCursor(3, 10, true); }, u"hello"},
    {"ARunToTheRowsEndAndOnScrolling", {}, [](StoreSession& s) { s.Window().MoveCursor(23, 70, true); }, kLong},
    {"ThePendingColumnKept", [](BlockStoreOptions& o) { o.rightWrapKind = 1; },
     [](StoreSession& s) { s.Window().MoveCursor(5, 75, true); }, u"0123456789"},
    {"StoppingAtTheEdge", [](BlockStoreOptions& o) { o.rightWrapKind = 4; },
     [](StoreSession& s) { s.Window().MoveCursor(5, 75, true); }, u"0123456789"},
    {"WrappingRound", [](BlockStoreOptions& o) { o.rightWrapKind = 3; o.downWrapKind = 3; },
     [](StoreSession& s) { s.Window().MoveCursor(23, 60, true); }, kLong},
    {"AnAttributeCellInTheRun", {},
     [](StoreSession& s) {
       PutText(s, 4, 0, u"abcdefghij", kCellDim);
       // The eight letters start at column 2 and cover columns 2 to 9, so this attribute cell lies
       // inside the run and not at its edge.
       s.Window().PutAttributeAt({kCellReverse, 0, 15}, 4, 5);
       s.Window().MoveCursor(4, 2, true);
     },
     u"ABCDEFGH"},
    {"GraphicsInTheRunUnderEntryMode4", [](BlockStoreOptions& o) { o.entryMode = 4; },
     [](StoreSession& s) {
       s.Window().DefineField(1, 6, 0, {.attribute = {kCellReverse, 0, 15}});
       // The run covers columns 4 to 11, with this graphics cell in its middle.
       s.Memory().PutCharAttribute(6, 8, u'\u0124', kCellDim, 0);
       s.Memory().SetFlags(6, 8, kFlagGraphics, kFlagGraphics);
       s.Window().RepaintAll();
       s.Window().MoveCursor(6, 4, true);
     },
     u"graphics"},
    {"DelimitersInTheRunUnderEntryMode8", [](BlockStoreOptions& o) { o.entryMode = 8; },
     [](StoreSession& s) {
       // Fourteen characters from column 10 reach column 23, so the run crosses both the area
       // start and the area end at column 20.
       s.Memory().SetFlags(7, 12, kFlagAreaStart, kFlagAreaStart);
       s.Memory().SetFlags(7, 20, kFlagAreaEnd, kFlagAreaEnd);
       s.Window().MoveCursor(7, 10, true);
     },
     u"delimited text"},
    {"AWindowNarrowerThanTheMemory", {},
     [](StoreSession& s) {
       // The window ends at column 39 while the memory goes on to 79. Ten of the 22 characters fit
       // before the window's edge.
       s.Window().SetSize(24, 40);
       s.Window().MoveCursor(2, 30, true);
     },
     u"past the window's edge"},
    {"AWindowOverALaterBand", {},
     [](StoreSession& s) {
       // Laid out again with the options already in force. Twelve window rows over 48 memory rows
       // then show rows 20 to 31 after the scroll.
       s.Layout(s.Store().Options(), 12, 80, 48);
       s.Window().ScrollTo(20, 0);
       s.Window().MoveCursor(11, 50, true);
     },
     kLong},
    {"ARunEndingOnTheBottomRowsLastCell", {}, [](StoreSession& s) { s.Window().MoveCursor(23, 75, true); },
     u"abcde"},
    {"ARunEndingOnTheLastCellWithThePendingColumn", [](BlockStoreOptions& o) { o.rightWrapKind = 1; },
     [](StoreSession& s) { s.Window().MoveCursor(23, 75, true); }, u"abcde"},
    {"AWindowScrolledRightOverAWiderMemory", {},
     [](StoreSession& s) {
       s.Window().SetSize(24, 40);
       // Window columns 0 to 39 now show memory columns 20 to 59, so the two column counts no
       // longer match.
       s.Window().ScrollTo(0, 20);
       s.Window().MoveCursor(2, 30, true);
     },
     u"past the window's edge"},
    {"AHiddenWindow", {},
     [](StoreSession& s) {
       s.Window().MoveCursor(8, 8, true);
       // Disagreement skips the cells of a hidden window, so this case rests on the comparison of
       // the two sessions.
       s.Window().Hide();
     },
     u"unseen"},
    {"WritingAtTheBufferAddress", {},
     [](StoreSession& s) {
       // Writing follows the buffer address instead of the cursor. From column 70 the text passes
       // the row's end after ten of its 21 characters.
       s.Window().SetWriteAtCursor(false);
       s.Window().SetBufferAddress(9, 70);
     },
     u"at the buffer address"},
    {"BlockModeWithProtectedCells", {},
     [](StoreSession& s) {
       s.Window().DefineField(1, 10, 0, {.isProtected = true});
       // The open field's data cells are columns 11 to 19. From column 12 "into the" fills it to
       // the end, and the rest of the text meets the protected field at column 20.
       s.Window().DefineField(1, 10, 10, {});
       s.Window().DefineField(1, 10, 20, {.isProtected = true});
       s.Window().SetBlockMode(true);
       s.Window().MoveCursor(10, 12, true);
     },
     u"into the field and on"},
};

// The names go to gtest as they stand, without CaseName, so they must be unique and hold no blanks
// or punctuation.
INSTANTIATE_TEST_SUITE_P(Rows, TextRuns, ::testing::ValuesIn(kRunCases),
                         [](const ::testing::TestParamInfo<RunCaseSetting>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ql::block::test
