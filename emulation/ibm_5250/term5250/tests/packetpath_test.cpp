// The host record path: pieces into records, the header and operation, the
// end of a record, the framing of replies and the keyboard lock of a reply
// the kernel still holds.
#include <gtest/gtest.h>

#include "api/displaymessages.h"
#include "api/emulationmessages.h"
#include "framework/kernelerrors.h"
#include "term5250session.h"

namespace ql::ibm5250::test {
namespace {

// Clear Unit, then Write To Display with the keyboard unlocked and text at
// row 1, column 1.
const std::string kHello = HexBytes("04 40 04 11 00 08 11 01 01") + Ebcdic("HELLO");

class PacketPath : public Term5250Test {};

TEST_F(PacketPath, PiecesOfARecordAreProcessedOnceWhenTheLastArrives) {
  const std::string record = Frame(3, kHello);
  Packet(record.substr(0, 5), 1);
  Packet(record.substr(5, 7), 1);
  EXPECT_EQ(Row(0), "");
  Packet(record.substr(12), 2);
  EXPECT_EQ(Row(0), "HELLO");
  EXPECT_EQ(Em().ReceiveStateNumber(), 0);
  EXPECT_EQ(Em().InhibitStatus(), 0);
  // Once more: the record is drawn again from its own bytes, not the old ones.
  Packet(Frame(3, HexBytes("04 11 00 08 11 01 01") + Ebcdic("BYE")), 2);
  EXPECT_EQ(Row(0), "BYELO");
}

TEST_F(PacketPath, AnOversizedRecordIsDroppedAndTheNextOneIsProcessed) {
  ASSERT_EQ(Em().Settings5250().MaxPacketSize, 4);
  std::string data = HexBytes("04 11 00 08 11 01 01");
  data += std::string(5000 - 10 - data.size(), static_cast<char>(0xC1));
  const std::string record = Frame(3, data);
  ASSERT_EQ(record.size(), 5000u);
  Packet(record.substr(0, 3000), 1);
  Packet(record.substr(3000), 2);
  EXPECT_EQ(Em().InhibitStatus(), 12);
  EXPECT_EQ(Cells(24, 9, 20), u"\uE34D Oversized Packet  ");
  EXPECT_EQ(Row(0), "");
  RecordBytes(kHello);
  EXPECT_EQ(Row(0), "HELLO");
}

TEST_F(PacketPath, ShortRecordsChangeNothing) {
  RecordBytes(kHello);
  ClearSent();
  // Header only, a variable header cut short, and a header with
  // operation 3 and no data.
  for (const char* hex : {"00 06 12 A0 00 00", "00 08 12 A0 00 00 04 00", "00 09 12 A0 00 00 04 00 00",
                          "00 0A 12 A0 00 00 04 00 00 03"}) {
    Packet(HexBytes(hex), 2);
    EXPECT_EQ(Em().ReceiveStateNumber(), 0) << hex;
    EXPECT_EQ(Row(0), "HELLO") << hex;
  }
  EXPECT_TRUE(harness.Sent().empty());
  // A record length beyond what arrived is cut to what arrived.
  Packet(HexBytes("01 00 12 A0 00 00 04 00 00 03 04 11 00 08 11 01 01") + Ebcdic("J"), 2);
  EXPECT_EQ(Row(0), "JELLO");
}

TEST_F(PacketPath, OperationsThatAnswerAtOnce) {
  struct Case {
    uint8_t operation;
    const char* reply;
  };
  const Case cases[] = {
      {10, "00 0A 12 A0 00 00 04 00 00 0A"},
      {11, "00 0A 12 A0 00 00 04 00 00 0B"},
      {12, "00 0A 12 A0 00 00 04 00 00 0C"},
      {2, "00 0A 12 A0 00 00 04 00 00 02"},
  };
  for (const Case& c : cases) {
    ClearSent();
    Packet(Frame(c.operation, ""), 2);
    EXPECT_EQ(harness.Sent(), HexBytes(c.reply)) << int{c.operation};
  }
}

TEST_F(PacketPath, AReadScreenInsideAReadScreenOperationRepliesOnce) {
  RecordBytes(kHello);
  ClearSent();
  Record("04 62", 8);
  auto records = SentRecords();
  ASSERT_EQ(records.size(), 1u);
  const std::string& reply = records[0];
  ASSERT_EQ(reply.size(), 6u + 4u + 1920u);
  EXPECT_EQ(reply.substr(6, 4), HexBytes("04 00 00 08"));
  EXPECT_EQ(reply.substr(10, 5), Ebcdic("HELLO"));
  EXPECT_EQ(Em().InhibitStatus(), 1);
  // In another operation the command answers for itself.
  ClearSent();
  Record("04 62");
  EXPECT_EQ(SentRecords().size(), 1u);
}

TEST_F(PacketPath, ARejectedOrderAnswersNegativelyAndDropsTheRestOfTheRecord) {
  RecordBytes(kHello);
  ClearSent();
  RecordBytes(HexBytes("04 11 00 08 11 00 01") + Ebcdic("LOST"));
  EXPECT_EQ(harness.Sent(), HexBytes("00 0E 12 A0 00 00 04 80 00 03 10 05 01 22"));
  EXPECT_EQ(Row(0), "HELLO");
  // The next record starts afresh at its header.
  RecordBytes(HexBytes("04 11 00 08 11 01 01") + Ebcdic("NEXT"));
  EXPECT_EQ(Row(0), "NEXTO");
  EXPECT_EQ(Row(1), "");
}

// A reply the kernel queues locks the keyboard at every record end until
// the kernel reports that it wrote it.
TEST_F(PacketPath, AQueuedReplyKeepsTheKeyboardLockedUntilItIsSent) {
  RecordBytes(kHello);
  harness.Kernel().sendResult = TE_QUEUED;
  harness.Kernel().ClearMessages();
  Record("04 F3 00 05 D9 70 00");
  EXPECT_TRUE(Em().SendLocked());
  ASSERT_FALSE(harness.KernelMessages().empty());
  EXPECT_EQ(harness.KernelMessages().back(), (std::pair<uint32_t, WPARAM>{kDispMsgKeyboardState, 0}));
  EXPECT_EQ(harness.Kernel().messageRecords.back(), 1);
  harness.Kernel().sendResult = TE_OK;
  // An unlocking Write To Display does not unlock while the reply waits.
  Record("04 11 00 08");
  EXPECT_EQ(Em().InhibitStatus(), 1);
  Record("04 11 00 08");
  EXPECT_EQ(Em().InhibitStatus(), 1);
  harness.Kernel().ClearMessages();
  harness.Session().Notify(3, 0, 0);
  EXPECT_FALSE(Em().SendLocked());
  ASSERT_FALSE(harness.KernelMessages().empty());
  EXPECT_EQ(harness.KernelMessages().back().first, kDispMsgKeyboardState);
  EXPECT_EQ(harness.Kernel().messageRecords.back(), 0);
  Record("04 11 00 08");
  EXPECT_EQ(Em().InhibitStatus(), 0);
}

TEST_F(PacketPath, TheConnectionMessageResetsOrLocks) {
  RecordBytes(kHello);
  EXPECT_EQ(harness.Message(kEmMsgConnectionState, 2, nullptr), TE_OK);
  EXPECT_EQ(Em().InhibitStatus(), 1);
  EXPECT_EQ(harness.Message(kEmMsgConnectionState, 1, nullptr), TE_OK);
  EXPECT_EQ(Em().InhibitStatus(), 0);
  EXPECT_EQ(Row(0), "");
  EXPECT_EQ(harness.Cursor(), std::make_pair(0, 1));
  EXPECT_TRUE(Em().Table().IsFieldStart(0));
}

}  // namespace
}  // namespace ql::ibm5250::test
