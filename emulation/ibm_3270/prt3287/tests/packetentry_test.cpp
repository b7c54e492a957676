// The packet entry as the comms module drives it: records made of parts,
// the indicator header only at a record's start, the record bound, the
// flush countdown, the activity mark and the outbound queue.
#include <gtest/gtest.h>

#include <string>

#include "platform/ticks.h"
#include "prt3287session.h"

namespace ql::ibm3270::test {
namespace {

TEST(PacketEntry, PartsMakeOneRecordAndEachPartRestartsTheFlushCountdown) {
  PrinterSession s;
  s.Printer().PrinterSettings().timeOut = 5;
  s.Packet("F5 C3", 1);
  EXPECT_EQ(s.Printer().FlushCountdown(), 5);
  s.Printer().OnTimerTick();
  s.Printer().OnTimerTick();
  EXPECT_EQ(s.Printer().FlushCountdown(), 3);
  EXPECT_EQ(s.harness.Line(Em3287::kFlushRow).substr(Em3287::kFlushColumn), "Flush in  0:03 min") << "minutes right-aligned in two places";
  s.Packet("C1", 1);
  EXPECT_EQ(s.Printer().FlushCountdown(), 5);
  EXPECT_EQ(s.Cell(0), 0) << "nothing runs before the record ends";
  s.Packet("C2", 2);
  EXPECT_EQ(s.Cell(0), 0xC1);
  EXPECT_EQ(s.Cell(1), 0xC2);
  EXPECT_EQ(s.Printer().BufferedElements(), 0u);
}

TEST(PacketEntry, AnFFIsAHeaderOnlyAtTheStartOfARecord) {
  PrinterSession s;
  s.Packet("F5 C3 C1", 1);
  s.Packet("FF 02 00 00", 2);
  EXPECT_FALSE(s.Printer().ScsMode()) << "0xFF inside a record is data";
  EXPECT_EQ(s.Cell(0), 0xC1);
  s.Packet("FF 02 00 00 00 C1", 2);
  EXPECT_TRUE(s.Printer().ScsMode());
}

TEST(PacketEntry, ARecordBeyondOneMebibyteIsDroppedAndTheNextOnePrints) {
  PrinterSession s;
  s.Packet("F5 C3", 1);
  const std::string chunk(64 * 1024, '\xC2');
  for (int i = 0; i < 17; ++i) s.RawPacket(chunk, 1);
  s.Packet("C2", 2);
  EXPECT_EQ(s.Cell(1), 0) << "the long record was not run";
  EXPECT_EQ(s.Printer().BufferedElements(), 0u);
  s.Packet("F1 C3 C1", 2);
  EXPECT_EQ(s.Cell(0), 0xC1);
}

TEST(PacketEntry, UnknownFlagIsShownOnTheCommsLine) {
  PrinterSession s;
  s.Packet("C1", 9);
  EXPECT_EQ(s.CommsLine(), "9 Flag Unknown");
}

TEST(PacketEntry, FlushCountdownEndsTheJobOnlyWhenTimeOutIsSet) {
  struct Case {
    int32_t timeOut;
    bool jobEnds;
  };
  for (const Case c : {Case{0, false}, Case{2, true}}) {
    SCOPED_TRACE(c.timeOut);
    PrinterSession s;
    s.Printer().PrinterSettings().timeOut = c.timeOut;
    s.Printer().MarkJobOpen();
    s.Packet("F5 C3 C1", 1);
    for (int i = 0; i < 5; ++i) {
      s.Printer().OnTimerTick();
      s.Printer().PeriodicNotify(4, 0, 0);
    }
    EXPECT_EQ(s.Printer().JobOpen(), !c.jobEnds);
  }
}

// The clock keeps running under a busy machine: each step puts the tick
// count a set time after a reading taken just after the mark moved (so at
// least that long after the move), and the "not yet" step stays well
// inside the 250 ms.
TEST(PacketEntry, ActivityMarkAdvancesAtMostEvery250Milliseconds) {
  PrinterSession s;
  const int64_t offset = TickOffset();
  const auto at = [](DWORD base, DWORD ms) {
    SetTickOffset(TickOffset() + static_cast<int32_t>(base + ms - GetTickCount()));
  };
  SetTickOffset(offset + 10'000);
  s.Printer().PeriodicNotify(4, 0, 0);
  const DWORD firstMove = GetTickCount();
  const char16_t first = s.harness.Char(Em3287::kMarkRow, Em3287::kMarkColumn);
  EXPECT_EQ(first, u'\u2665');
  for (int i = 0; i < 10; ++i) s.Printer().PeriodicNotify(4, 0, 0);
  at(firstMove, 200);
  s.Printer().PeriodicNotify(4, 0, 0);
  EXPECT_EQ(s.harness.Char(Em3287::kMarkRow, Em3287::kMarkColumn), first);
  at(firstMove, 250);
  s.Printer().PeriodicNotify(4, 0, 0);
  const DWORD secondMove = GetTickCount();
  EXPECT_EQ(s.harness.Char(Em3287::kMarkRow, Em3287::kMarkColumn), u'\uE28A');
  at(secondMove, 200);
  s.Printer().PeriodicNotify(4, 0, 0);
  EXPECT_EQ(s.harness.Char(Em3287::kMarkRow, Em3287::kMarkColumn), u'\uE28A');
  at(secondMove, 260);
  s.Printer().PeriodicNotify(4, 0, 0);
  EXPECT_EQ(s.harness.Char(Em3287::kMarkRow, Em3287::kMarkColumn), u'\uE204');
  SetTickOffset(offset);
}

TEST(PacketEntry, OutboundQueueSendsOneValuePerNotification) {
  PrinterSession s;
  s.Printer().Outbound().Push(0x10);
  s.Printer().Outbound().Push(0x05);
  s.Printer().PeriodicNotify(4, 0, 0);
  EXPECT_EQ(s.harness.Sent(), "\x10");
  s.Printer().PeriodicNotify(4, 0, 0);
  EXPECT_EQ(s.harness.Sent(), std::string("\x10\x05"));
  EXPECT_TRUE(s.Printer().Outbound().Empty());
}

}  // namespace
}  // namespace ql::ibm3270::test
