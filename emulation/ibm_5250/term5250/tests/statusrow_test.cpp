// The status row under the host screen: operator errors in both layouts,
// Reset, Insert, the cursor position and the busy animation.
#include <gtest/gtest.h>

#include "api/cellattr.h"
#include "api/emulationmessages.h"
#include "platform/ticks.h"
#include "term5250session.h"

namespace ql::ibm5250::test {
namespace {

constexpr int32_t kStatus = 24;

class StatusRow : public Term5250Test {
 protected:
  void TearDown() override { SetTickOffset(0); }
  std::u16string Status() const { return Cells(kStatus, 0, 80); }
  void Classic() {
    Apply([](Term5250Settings& s) { s.OriginalFormatStatus = true; });
  }
};

TEST_F(StatusRow, TheDefaultLayout) {
  EXPECT_EQ(harness.Char(kStatus, 0), u'T');
  EXPECT_EQ(Cells(kStatus, 1, 2), u"\uE350\uE329");
  // The status attribute: black on cyan.
  EXPECT_EQ(harness.Attr(kStatus, 0).colour1, 3);
  EXPECT_EQ(harness.Attr(kStatus, 0).colour2, 0);
  Em().MoveCursorTo(0, 0);
  Em().UpdateStatusRow(Term5250Em::kStatusPosition);
  EXPECT_EQ(Cells(kStatus, 74, 6), u"01/001");
  Em().MoveCursorTo(23, 79);
  Em().UpdateStatusRow(Term5250Em::kStatusPosition);
  EXPECT_EQ(Cells(kStatus, 74, 6), u"24/080");
}

TEST_F(StatusRow, TheClassicLayout) {
  Classic();
  EXPECT_EQ(Cells(kStatus, 0, 9), u" 5251-11 ");
  for (const int32_t column : {9, 16, 43, 61}) EXPECT_EQ(harness.Char(kStatus, column), u'\u2551') << column;
  Em().MoveCursorTo(4, 9);
  Em().UpdateStatusRow(Term5250Em::kStatusPosition);
  EXPECT_EQ(Cells(kStatus, 63, 16), u"Line:  5 Col: 10");
}

TEST_F(StatusRow, OperatorErrorTexts) {
  struct Case {
    uint16_t code;
    const char16_t* shown;
  };
  // The glyph, a blank and the text, in 20 columns.
  const auto shown = [](std::u16string_view text) {
    std::u16string area = u"\uE34D ";
    area += text;
    area.resize(20, u' ');
    return area;
  };
  const Case plain[] = {{9, u"II"}, {11, u"II"}, {5, u"Field Full"}, {12, u"Oversized Packet"}, {1, u""}};
  for (const Case& c : plain) {
    Em().RaiseOperatorError(c.code, false);
    EXPECT_EQ(Cells(kStatus, 9, 20), shown(c.shown)) << c.code;
  }
  Classic();
  Em().RaiseOperatorError(12, false);
  EXPECT_EQ(Cells(kStatus, 18, 18), u"! Oversized Packet");
  Em().RaiseOperatorError(3, true);
  EXPECT_EQ(Cells(kStatus, 18, 18), u"! Numeric Only    ");
  EXPECT_EQ(Em().InhibitStatus(), 0);
  // The codes without a text leave the classic columns alone.
  Em().RaiseOperatorError(1, false);
  EXPECT_EQ(Cells(kStatus, 18, 18), u"! Numeric Only    ");
}

TEST_F(StatusRow, ResetBlanksOnlyTheBusyColumns) {
  const int32_t bells = harness.Bells();
  Em().RaiseOperatorError(12, false);
  EXPECT_EQ(harness.Bells(), bells + 1);
  Em().ResetAction();
  EXPECT_EQ(Em().InhibitStatus(), 0);
  EXPECT_EQ(Cells(kStatus, 9, 20), u"\uE34D      ized Packet  ");
  // A clear of the error text takes the rest.
  Em().UpdateStatusRow(Term5250Em::kStatusClearError);
  EXPECT_EQ(Cells(kStatus, 9, 18), std::u16string(18, u' '));
}

TEST_F(StatusRow, InsertTogglesAndDoesNothingWhileBusy) {
  const std::u16string before = Status();
  EXPECT_TRUE(Em().InsertAction());
  EXPECT_EQ(harness.Char(kStatus, 41), u'\uE322');
  EXPECT_TRUE(Em().InsertAction());
  EXPECT_EQ(Status(), before);
  harness.Message(kEmMsgConnectionState, 2, nullptr);
  Em().UpdateStatusRow(Term5250Em::kStatusBusy);
  const std::u16string busy = Status();
  EXPECT_EQ(Cells(kStatus, 12, 4), u"BUSY");
  EXPECT_FALSE(Em().InsertAction());
  EXPECT_FALSE(Em().InsertMode());
  EXPECT_EQ(Status(), busy);
}

TEST_F(StatusRow, TheBusyGlyphStepsAtMostEveryQuarterSecond) {
  harness.Message(kEmMsgConnectionState, 2, nullptr);
  const auto tick = [&] { harness.Session().Notify(4, 0, 0); };
  tick();
  const char16_t first = harness.Char(kStatus, 10);
  EXPECT_EQ(first, u'\u2665');
  SetTickOffset(TickOffset() + 100);
  tick();
  EXPECT_EQ(harness.Char(kStatus, 10), first);
  SetTickOffset(TickOffset() + 150);
  tick();
  EXPECT_EQ(harness.Char(kStatus, 10), u'\uE204');
  SetTickOffset(TickOffset() + 250);
  tick();
  EXPECT_EQ(harness.Char(kStatus, 10), u'\uE28A');
  SetTickOffset(TickOffset() + 250);
  tick();
  EXPECT_EQ(harness.Char(kStatus, 10), u'\u2665');
  // Unlocked: a blank, with the status attribute.
  Record("04 11 00 08");
  tick();
  EXPECT_EQ(harness.Char(kStatus, 10), u' ');
  EXPECT_EQ(harness.Attr(kStatus, 10).colour2, 0);
}

TEST_F(StatusRow, FieldTypeIndicatorsFollowTheCursor) {
  struct Case {
    const char* ffw;
    const char16_t* shown;
  };
  // The four groups of three columns.
  const Case cases[] = {
      {"41 00", u"A-Z         "}, {"43 00", u"0-9         "}, {"40 20", u"   a\u2192A      "},
      {"42 05", u"   009      "}, {"40 48", u"      FERX__"}, {"40 07", u"         XXX"},
      {"60 00", u"BYP      XXX"},
  };
  for (const Case& c : cases) {
    Record(std::string("04 40 04 11 00 08 11 02 01 1D ") + c.ffw + " 20 00 05 13 02 02");
    const std::u16string shown = Cells(kStatus, 45, 3) + Cells(kStatus, 49, 3) + Cells(kStatus, 53, 3) +
                                 Cells(kStatus, 57, 3);
    EXPECT_EQ(shown, c.shown) << c.ffw;
  }
}

TEST_F(StatusRow, DoubleByteIndicators) {
  Apply([](Term5250Settings& s) {
    s.Model = 64;
    s.DBCSPrimaryCodePage = 930;
  });
  EXPECT_EQ(Cells(kStatus, 32, 4), u"英英数数");
  EXPECT_EQ(harness.Attr(kStatus, 32).flags & kCellRightHalf, kCellDoubleWidth);
  EXPECT_EQ(harness.Attr(kStatus, 33).flags & kCellRightHalf, kCellRightHalf);
  EXPECT_EQ(Cells(kStatus, 37, 4), u"半半角角");
  Em().SetConversionMode(2);
  Em().SetImeShiftCharacter(u'K');
  Em().UpdateStatusRow(Term5250Em::kStatusRedraw);
  EXPECT_EQ(Cells(kStatus, 32, 4), u"カカナナ");
  EXPECT_EQ(Cells(kStatus, 37, 4), u"全全角角");
  Apply([](Term5250Settings& s) { s.DBCSPrimaryCodePage = 37; });
  Em().UpdateStatusRow(Term5250Em::kStatusRedraw);
  EXPECT_EQ(Cells(kStatus, 33, 4), u"DBCS");
  EXPECT_EQ(harness.Char(kStatus, 38), u'K');
}

}  // namespace
}  // namespace ql::ibm5250::test
