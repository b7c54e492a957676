// The printer status panel on the session's screen: its layout when made,
// counts right-aligned ending at column 59, an oversize count, and the one
// repaint after the hundredth poll.
#include <gtest/gtest.h>

#include "enginefixture.h"
#include "prt5250/printengine.h"
#include "prt5250/printerstatuspanel.h"

namespace ql::ibm5250::test {
namespace {

// The panel is tested in two ways: built directly on the session's service record, which the
// session key is cast to here, and through the EnginePoll export, which works on the engine's own
// panel. What it paints is read back from the session as rows, attributes and a count of writes.
const EmSessionServices* Services(EngineSession& s) { return static_cast<const EmSessionServices*>(s.Key()); }

TEST(StatusPanel, AFreshPanelShowsInitialisingZerosAndEmptyMessageBars) {
  EngineSession s;
  // Constructing the panel paints it; no Redraw is needed before the rows are read.
  PrinterStatusPanel panel(Services(s), u"", u"");
  EXPECT_EQ(s.Row(0).substr(25, 26), "IBM 5250 PRINTER EMULATION");
  EXPECT_EQ(s.Row(2).substr(24), "Print Status: Initialising..." + std::string(80 - 24 - 29, ' '));
  for (int32_t row : {3, 5, 6}) {
    // The count field is nine columns wide, 51 to 59, so a single digit has eight blanks before
    // it.
    EXPECT_EQ(s.Row(row).substr(51, 9), "        0") << row;
    EXPECT_EQ(s.Row(row)[59], '0') << row;
  }
  EXPECT_EQ(s.Row(3).substr(24, 26), "Pages spooled in this job:");
  EXPECT_EQ(s.Row(5).substr(24, 20), "Total pages spooled:");
  EXPECT_EQ(s.Row(6).substr(24, 19), "Total jobs spooled:");
  EXPECT_EQ(s.Row(9).substr(0, 45), "  F1       F2       F3       F4       F5     ");
  EXPECT_EQ(s.Row(10).substr(0, 45), "  Hold     FF       Cancel   Flush    Config ");
  EXPECT_EQ(s.Row(12), "Printer Messages:" + std::string(62, ' ') + " ");
  EXPECT_EQ(s.Row(13), "Comms Messages:" + std::string(64, ' ') + " ");
  // Title in A, legend in B, message bars in C.
  EXPECT_EQ(s.Attribute(0, 25), (CellAttr{0, 0, 15}));
  EXPECT_EQ(s.Attribute(9, 1), (CellAttr{0, 7, 0}));
  EXPECT_EQ(s.Attribute(12, 40), (CellAttr{0, 15, 1}));
}

TEST(StatusPanel, ACountLongerThanNineCharactersShowsAsHashes) {
  EngineSession s;
  PrinterStatusPanel panel(Services(s), u"", u"");
  // Ten digits do not fit the nine columns and are replaced as a whole, not cut to a wrong number;
  // the nine digits of the other count just fit. New counts are painted by Redraw.
  panel.totalJobs = u"1234567890";
  panel.totalPages = u"123456789";
  panel.Redraw();
  EXPECT_EQ(s.Row(6).substr(51, 9), "#########");
  EXPECT_EQ(s.Row(5).substr(51, 9), "123456789");
  EXPECT_EQ(s.Row(6)[60], ' ');
}

TEST(StatusPanel, TheHundredAndFirstPollRepaintsThePanelOnceThroughTheExport) {
  EngineSession s;
  s.Printer();
  for (int i = 0; i < 100; ++i) EnginePoll(s.Key());
  // Taken after 100 polls, so that only writes of the next one can raise the count.
  const int before = s.writes;
  EnginePoll(s.Key());
  EXPECT_GT(s.writes, before) << "the 101st poll";
  const int after = s.writes;
  for (int i = 0; i < 300; ++i) EnginePoll(s.Key());
  EXPECT_EQ(s.writes, after) << "later polls";
  // 100 + 1 + 300: polls are still counted after the repaint, without causing another.
  EXPECT_EQ(s.Printer().Panel()->Polls(), 401);
}

TEST(StatusPanel, WithoutAScreenWriterNothingIsWrittenAndOneAnswers) {
  // The leading size ends the record just before writeString, so the panel has no writer to call,
  // in its constructor either; both write methods then return 1.
  EmSessionServices shortRecord{offsetof(EmSessionServices, writeString), 0, nullptr, nullptr, nullptr,
                                nullptr,                                  nullptr};
  PrinterStatusPanel panel(&shortRecord, u"", u"");
  EXPECT_EQ(panel.WriteText(0, 0, u"x", CellAttr{}), 1);
  EXPECT_EQ(panel.WriteRightAligned(0, 0, 9, u"1", CellAttr{}), 1);
}

}  // namespace
}  // namespace ql::ibm5250::test
