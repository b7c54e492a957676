/*
 * Checks what the engine sends to the host and how sending changes its wait state. Records first
 * build a screen, then a read command produces a block that is compared as hex; F6 returns
 * modified data and F2 the whole buffer, in the form the reply mode asks for. Sending also drives
 * the keyboard state, the status code and the response count, which later records, the end of a
 * record or a reset release. The kernel double supplies send results and records the traffic.
 */
#include <gtest/gtest.h>

#include "framework/kernelerrors.h"
#include "testengine.h"

namespace ql::ibm3270::test {
namespace {

TEST(ReadModified, WithoutAModifiedFieldSendsTheAidAndTheAddress) {
  EngineSession session;
  session.Feed("F5 C3 1D 60 C1");
  session.Feed("F6");
  // The reply is the AID 60 and the address: 40 C2 is position 2, where the write ended after an
  // attribute and one character.
  EXPECT_EQ(session.TakeSent(), "60 40 C2");
}

TEST(ReadModified, SendsModifiedFieldsWithoutNulls) {
  EngineSession session;
  session.Feed("F5 C3 1D 40 C1 00 C2 1D 60 C3 11 40 43");
  // The modified flag is set on the field that holds the current address, hence the move to 2
  // first. The field at 0 is then sent from its first data position, 11 40 C1 for address 1, and
  // the null at 2 is left out.
  session.Engine().SetBufferAddress(2);
  session.Engine().SetFieldMdt(true);
  session.Feed("F6");
  EXPECT_EQ(session.TakeSent(), "60 40 C2 11 40 C1 C1 C2");
}

TEST(ReadModified, BinaryAddressingEncodesTheFieldAddress) {
  EngineSession session;
  Partition& partition = session.Current();
  partition.addressingMode = 1;
  session.Engine().SelectGeometry(partition, 24, 80);
  session.StartField(299, 0xC1);
  session.Write(300, {0xC1});
  session.Feed("F6");
  // In binary addressing 01 2D is 301, the address after the write, and 01 2C is 300, the first
  // position behind the attribute at 299. The attribute C1 already has the modified bit set.
  EXPECT_EQ(session.TakeSent(), "60 01 2D 11 01 2C C1");
}

TEST(ReadModified, WithoutFieldsSendsTheText) {
  EngineSession session;
  session.Write(5, {0xC1});
  session.Write(1000, {0xC2});
  session.Feed("F6");
  // 4F E9 is 15 × 64 + 41 = 1001. Without fields the text goes out with no address orders, so the
  // nulls between C1 and C2 leave no trace in the reply.
  EXPECT_EQ(session.TakeSent(), "60 4F E9 C1 C2");
  EXPECT_EQ(session.Engine().BufferAddress(), 0) << "a partition without fields";
}

TEST(ReadBuffer, FieldModeSendsEveryPosition) {
  EngineSession session;
  session.Feed("F2");
  ASSERT_EQ(session.kernel.sends.size(), 1u);
  // The AID and two address bytes come first, then one byte per position: unlike a modified read,
  // nulls are kept.
  EXPECT_EQ(session.kernel.sends[0].size(), 3u + 1920u);
  session.kernel.sends.clear();
  session.Feed("F5 C3 1D 60 C1 2C 00");
  session.Feed("F2");
  const std::string& reply = session.kernel.sends.at(0);
  EXPECT_EQ(static_cast<uint8_t>(reply[3]), kOrderStartField);
  EXPECT_EQ(static_cast<uint8_t>(reply[4]), 0x60);
  EXPECT_EQ(static_cast<uint8_t>(reply[5]), 0xC1);
}

TEST(ReadBuffer, ExtendedModeSendsTheFieldsPairs) {
  EngineSession session;
  session.Feed("F3 00 05 09 00 01");
  // Without the reset bit the erase keeps the reply mode.
  session.Feed("F5 03 29 02 C0 60 42 F2 C1");
  session.Feed("F2");
  EXPECT_EQ(session.TakeSent().substr(0, 29), "60 40 C2 29 02 C0 60 42 F2 C1");
  session.Feed("F5 C3 F2");
  // C3 includes the reset bit 40, which 03 lacks. F2 follows the WCC here and is data, not a read.
  EXPECT_EQ(session.Current().replyMode, kReplyModeField) << "the reset bit returns to field mode";
}

TEST(ReadBuffer, CharacterModeSendsSetAttributeOrders) {
  EngineSession session;
  session.Feed("F3 00 05 09 00 02");
  session.Feed("F5 03 28 42 F2 C1 28 00 00 C2");
  session.Feed("F2");
  // The first position has the record of the colour; the second the reset.
  EXPECT_EQ(session.TakeSent().substr(0, 38), "60 40 C2 28 42 F2 C1 28 00 00 C2 00 00");
}

TEST(ReadBuffer, StopsAtTheEndOfTheOutboundBuffer) {
  EngineSession session;
  Partition& partition = session.Select(62, 160);
  (void)partition;
  session.Feed("F3 00 05 09 00 01");
  for (int32_t position = 0; position < 62 * 160; position += 2) {
    // Three pairs make an order of 8 bytes, and with the null after each field the 4960 fields
    // would need over 44,000 bytes. The limits below allow fewer than 8 unused bytes, less than
    // one more order takes.
    session.StartFieldExtended(position, {{kAttrField, 0x60}, {kAttrForeground, 0xF2}, {kAttrHighlighting, 0xF1}});
  }
  session.Feed("F2");
  ASSERT_EQ(session.kernel.sends.size(), 1u);
  EXPECT_LE(session.kernel.sends[0].size(), OutboundBuffer::kCapacity);
  EXPECT_GT(session.kernel.sends[0].size(), OutboundBuffer::kCapacity - 8);
}

TEST(ReadBuffer, ThePrinterAnswersItsFixedReply) {
  EngineSession printer(PrinterDescriptor());
  printer.Feed("F2");
  EXPECT_EQ(printer.TakeSent(), "01 40 40 02 00");
}

TEST(SendBlock, ASecondBlockBeforeAReplyKeepsTheWait) {
  EngineSession session;
  session.Feed("F6 F6");
  // The low word is 1 while the engine waits and 0 on release; the high word is 1 when the wait
  // was already on. The second block of the record therefore gives 0x10001 rather than 0x1.
  EXPECT_EQ(session.kernel.keyboardStates, (std::vector<LPARAM>{0x1, 0x10001}));
  EXPECT_EQ(session.Engine().StatusCode(), kStatusSystemWait) << "the display keeps the wait";
  // A WCC with keyboard restore ends the wait.
  session.Feed("F1 C2");
  EXPECT_EQ(session.kernel.keyboardStates.back(), 0x10000);
  EXPECT_FALSE(session.Engine().AwaitingReply());
  // Two blocks were sent, but the wait they share counts as one reply.
  EXPECT_EQ(session.Engine().ResponseTime().replies, 1u);
  EXPECT_EQ(session.Engine().StatusCode(), kStatusReady);

  EngineSession printer(PrinterDescriptor());
  printer.Feed("F6");
  EXPECT_EQ(printer.Engine().StatusCode(), kStatusReady) << "the printer's record end ends the wait";
  EXPECT_EQ(printer.kernel.keyboardStates, (std::vector<LPARAM>{0x1, 0x10000}));
}

TEST(SendBlock, AQueuedBlockHoldsTheDisplaysWaitUntilAReset) {
  EngineSession session;
  // Makes the next send report that its block was queued. Restoring the keyboard then ends the
  // wait for a reply, yet the status stays at system wait until the queued flag is reset as well.
  session.kernel.sendResults.push_back(TE_QUEUED);
  session.Feed("F6");
  EXPECT_TRUE(session.Engine().OutputQueued());
  session.Feed("F1 C2");
  EXPECT_FALSE(session.Engine().AwaitingReply());
  EXPECT_EQ(session.Engine().StatusCode(), kStatusSystemWait) << "queued output holds the wait";
  session.Engine().ResetReceiveState();
  EXPECT_FALSE(session.Engine().OutputQueued());
  EXPECT_EQ(session.Engine().StatusCode(), kStatusReady);

  EngineSession printer(PrinterDescriptor());
  printer.kernel.sendResults.push_back(TE_QUEUED);
  printer.Feed("F6");
  EXPECT_FALSE(printer.Engine().OutputQueued()) << "the printer's record end resets it";
}

TEST(SendBlock, GoesToTheFileTransferModuleWhenRouted) {
  EngineSession session;
  session.Engine().routeToTransfer = true;
  session.Feed("F6");
  EXPECT_TRUE(session.kernel.sends.empty());
  ASSERT_EQ(session.kernel.ftMessages.size(), 1u);
  // 3 matches the length of the block for an empty screen: the AID and a two-byte address.
  EXPECT_EQ(session.kernel.ftMessages[0], (std::pair<uint32_t, WPARAM>{0x3001, 3}));
}

TEST(SendBlock, TracesEachUnit) {
  EngineSession session;
  session.Engine().Settings().dataStreamTrace = true;
  session.Engine().Outbound().Start(0x05);
  session.Engine().SendBlock();
  const auto& trace = session.Engine().trace;
  ASSERT_GE(trace.size(), 2u);
  EXPECT_NE(trace[0].find("< Send 1 bytes >"), std::string::npos);
  // EBCDIC 05 is the horizontal tab, ASCII 09, which the trace writes as ^I.
  EXPECT_EQ(trace[1].substr(0, 10), "05 | 09 ^I");
}

TEST(ExtendedFunction, AnswersInFdsMode) {
  EngineSession session;
  session.Feed("F3 00 03 EF");
  EXPECT_TRUE(session.kernel.sends.empty());
  session.Engine().Settings().fdsMode = true;
  session.Feed("F3 00 03 EF");
  // The length 1C is 28 and counts the bytes after the AID, itself included. Without the mode, the
  // same request sends nothing.
  EXPECT_EQ(session.TakeSent(),
            "88 00 1C EF E0 00 C0 00 00 00 00 00 12 50 00 00 00 00 00 00 00 00 03 21 01 04 22 01 02");
}

}  // namespace
}  // namespace ql::ibm3270::test
