// Printable text into page memory and onto the screen: NUL, the blank of
// DisplayNulls, double-byte pairs across runs, both writers, and a redraw
// past the screen.
#include <gtest/gtest.h>

#include <string>

#include "api/cellattr.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "text/utf16.h"
#include "wyse/wysesequences.h"
#include "wyseharness.h"

namespace ql::wyse::test {
namespace {

void SetProperty(WyseHarness& wyse, const char16_t* name, int32_t value) {
  ASSERT_EQ(wyse.Session().PropertySets().SetValue(name, kPropInteger, &value), TE_OK) << Utf16ToUtf8(name);
}

// NUL is no text in normal operation and shows nothing in monitor mode,
// where control characters are text: neither writes nor moves.
TEST(WyseWriting, ANulIsNeitherWrittenNorMovesTheCursor) {
  for (const int32_t set : {kNormalSet, kMonitorSet}) {
    WyseHarness wyse;
    wyse.Session().SelectSequenceTable(set);
    wyse.Feed(std::string("a\0b", 3));
    EXPECT_EQ(wyse.DataLine(0), "ab") << set;
    EXPECT_EQ(wyse.Terminal().CursorCol(), 2) << set;
  }
}

TEST(WyseWriting, BlanksAreNulsWithDisplayNullsOff) {
  WyseHarness wyse;
  EXPECT_EQ(wyse.Terminal().Memory().Char(5), u' ');
  wyse.Terminal().DisplayNulls = false;
  // A height change clears page memory with the blank.
  SetProperty(wyse, u"ScreenHeight", 25);
  const PageMemory& memory = wyse.Terminal().Memory();
  for (int32_t cell : {0, 79, 80 * 24, memory.UsedCells() - 1}) EXPECT_EQ(memory.Char(cell), u'\0') << cell;
  wyse.Feed("x");
  EXPECT_EQ(memory.Char(0), u'x');
  EXPECT_EQ(memory.Char(1), u'\0');
}

TEST(WyseWriting, WritesGoToPageMemoryWithTheirCodes) {
  WyseHarness wyse;
  wyse.Feed("hi");
  const PageMemory& memory = wyse.Terminal().Memory();
  EXPECT_EQ(memory.Char(0), u'h');
  EXPECT_EQ(memory.Char(1), u'i');
  EXPECT_EQ(memory.Code(0), 0u);
  EXPECT_EQ(memory.PageCode(1), 0u);
  EXPECT_EQ(wyse.DataLine(0), "hi");
}

struct DoubleByteCase {
  int32_t codePage;
  std::string lead;
  std::string trail;
};

// A lead byte that ends one call of host data pairs with the trail byte at
// the start of the next.
TEST(WyseWriting, ALeadByteAtTheEndOfOneRunPairsWithTheNextRunsTrail) {
  for (const DoubleByteCase& c : {DoubleByteCase{950, "a\xa4", "\xa4z"}, DoubleByteCase{936, "a\xd6", "\xd0z"}}) {
    WyseHarness wyse;
    SetProperty(wyse, u"InputMode", 1);
    SetProperty(wyse, u"CodePage", c.codePage);
    wyse.Feed(c.lead);
    EXPECT_EQ(wyse.Terminal().CursorCol(), 1) << c.codePage << ": the lead byte waits";
    wyse.Feed(c.trail);
    EXPECT_EQ(wyse.DataChar(0, 0), u'a');
    EXPECT_EQ(wyse.DataChar(0, 1), u'\u4e2d') << c.codePage;
    EXPECT_NE(wyse.Attr(1, 1).flags & kCellDoubleWidth, 0u) << c.codePage;
    EXPECT_EQ(wyse.DataChar(0, 3), u'z') << c.codePage << ": the pair takes two cells";
    EXPECT_EQ(wyse.Terminal().CursorCol(), 4);
    const PageMemory& memory = wyse.Terminal().Memory();
    EXPECT_EQ(memory.Code(1) & (kCodeLeftHalf | kCodeRightHalf), kCodeLeftHalf);
    EXPECT_EQ(memory.Code(2) & (kCodeLeftHalf | kCodeRightHalf), kCodeRightHalf);
    EXPECT_EQ(memory.Char(1), u'\u4e2d');
  }
}

TEST(WyseWriting, APairTheCodePageLacksShowsAQuestionMark) {
  WyseHarness wyse;
  SetProperty(wyse, u"InputMode", 1);
  SetProperty(wyse, u"CodePage", 936);
  wyse.Feed("\x81\x20");
  EXPECT_EQ(wyse.DataChar(0, 0), u'?');
}

// Outside DBCS the same bytes are single characters.
TEST(WyseWriting, BytesAboveTheAsciiRangeAreSingleOutsideDbcs) {
  WyseHarness wyse;
  wyse.Feed("\xa4\xa4");
  EXPECT_EQ(wyse.Terminal().CursorCol(), 2);
}

TEST(WyseWriting, TheWyse50WriterWritesAndMoves) {
  WyseHarness wyse;
  SetProperty(wyse, u"personality", TWyseProperties::kWyse50);
  EXPECT_EQ(wyse.Terminal().AttrExtent, TWyseProperties::kExtentPage);
  wyse.Feed("abc");
  EXPECT_EQ(wyse.DataLine(0), "abc");
  EXPECT_EQ(wyse.Terminal().CursorCol(), 3);
  wyse.Feed(std::string(78, 'd'));
  EXPECT_EQ(wyse.DataLine(1), "d") << "Autowrap Wrap";
}

// Rows of a window that would lie below the screen ring and are not drawn.
TEST(WyseWriting, ARedrawPastTheScreenRingsInsteadOfDrawing) {
  WyseHarness wyse;
  wyse.Feed("top");
  WyseEx& terminal = wyse.Terminal();
  terminal.SetActiveWindow(20, 10);
  const int32_t bells = wyse.Bells();
  terminal.RefreshWindow(0);
  EXPECT_EQ(wyse.Bells() - bells, 6);
  EXPECT_EQ(wyse.DataLine(20), "top") << "the rows on the screen are drawn";
  EXPECT_EQ(wyse.Line(terminal.LabelRow()), "") << "nothing reaches the label row";
}

}  // namespace
}  // namespace ql::wyse::test
