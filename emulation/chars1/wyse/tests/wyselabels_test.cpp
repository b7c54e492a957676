// The function-key label row: labels at their positions with the
// separators, a full label leaving the rest as host data, label numbers
// modulo the count, the shifted line while Shift is held, host text lines
// and a 25-line screen without a label row.
#include <gtest/gtest.h>

#include <string>

#include "wyseharness.h"

namespace ql::wyse::test {
namespace {

const std::string kEsc = "\x1b";
constexpr uint32_t kShift = 1;

std::string LabelRow(WyseHarness& wyse) { return wyse.Line(wyse.Terminal().LabelRow()); }

TEST(WyseLabels, AFullLabelKeepsNineAndTheRestIsData) {
  WyseHarness wyse;
  ASSERT_TRUE(wyse.Terminal().LabelLineShown());
  wyse.Feed(kEsc + "z0ABCDEFGHIJ");
  EXPECT_EQ(LabelRow(wyse), "ABCDEFGHI");
  EXPECT_EQ(wyse.DataLine(0), "J");
}

TEST(WyseLabels, NumbersModuloEightAndSplitLoads) {
  WyseHarness wyse;
  wyse.Feed(kEsc + "z9F");
  wyse.Feed("2\r");
  wyse.Feed(kEsc + "z7LAST\r");
  const std::u16string& line = wyse.Terminal().LabelLineText(false);
  EXPECT_EQ(line.substr(10, 2), u"F2") << "label 9 is label 1";
  EXPECT_EQ(line.substr(71, 4), u"LAST");
  EXPECT_EQ(LabelRow(wyse), std::string(10, ' ') + "F2" + std::string(59, ' ') + "LAST");
  EXPECT_EQ(wyse.DataLine(0), "");
}

TEST(WyseLabels, ShiftShowsTheShiftedLabelsUntilEscZDel) {
  WyseHarness wyse;
  wyse.Feed(kEsc + "z0PLAIN\r" + kEsc + "zPSHIFT\r");
  EXPECT_EQ(LabelRow(wyse), "PLAIN");
  wyse.Terminal().ShiftStateChanged(0, kShift, kShift);
  EXPECT_EQ(LabelRow(wyse), "SHIFT");
  wyse.Terminal().ShiftStateChanged(kShift, 0, kShift);
  EXPECT_EQ(LabelRow(wyse), "PLAIN");
  wyse.Feed(kEsc + "z\x7f");
  wyse.Terminal().ShiftStateChanged(0, kShift, kShift);
  EXPECT_EQ(LabelRow(wyse), "PLAIN");
}

TEST(WyseLabels, HostTextLinesHaveNoSeparators) {
  WyseHarness wyse;
  const std::string text(85, 'T');
  wyse.Feed(kEsc + "f" + text.substr(0, 40));
  wyse.Feed(text.substr(40) + "\r");
  EXPECT_EQ(LabelRow(wyse), std::string(80, 'T'));
  EXPECT_EQ(wyse.Terminal().LabelAttr(0), 4u);
  EXPECT_EQ(wyse.DataLine(0), "TTTTT") << "beyond the row the text is host data";
  wyse.Feed(kEsc + "z0A\r");
  EXPECT_EQ(LabelRow(wyse).substr(0, 12), "A         TT") << "labels again: the separators blank";
}

TEST(WyseLabels, NoLabelRowAt25Lines) {
  WyseHarness wyse;
  wyse.Feed(kEsc + "e)");
  ASSERT_EQ(wyse.Terminal().ScreenRows(), 25);
  ASSERT_FALSE(wyse.Terminal().LabelLineShown());
  wyse.Feed(kEsc + "z0AB\r");
  EXPECT_EQ(wyse.Terminal().LabelLineText(false).substr(0, 2), u"  ");
}

}  // namespace
}  // namespace ql::wyse::test
