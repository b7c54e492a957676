// Blocks and packets through the exports: writes cut to the module's
// largest transfer, reads, and records read in pieces with their statuses.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "commsbase/cmexports.h"
#include "commsbase/commscodes.h"
#include "commstesting.h"
#include "framework/kernelerrors.h"

namespace ql::comms::test {
namespace {

using Sizes = std::vector<uint32_t>;

// Tests built on this fixture start with a connected session. The base SetUp runs before Connect,
// and a test that needs an idle session has to disconnect it itself.
class CommsTransferTest : public CommsTest {
 protected:
  void SetUp() override {
    CommsTest::SetUp();
    Connect();
  }

  // The return code and the count are kept apart because a write cut short still answers TE_OK;
  // only the count tells how much was taken.
  int32_t Write(const std::string& data, uint64_t& written) {
    return CmWriteBlock(handle_, data.data(), data.size(), &written);
  }
};

// 5000 bytes with a limit of 2248 make two full pieces and a rest of 504, and the pieces joined
// must equal the input.
TEST_F(CommsTransferTest, ABlockIsWrittenInPiecesOfTheLargestTransfer) {
  Session().SetMaxBlock(2248);
  const std::string data = PatternBytes(5000);
  uint64_t written = 0;
  EXPECT_EQ(Write(data, written), TE_OK);
  EXPECT_EQ(written, 5000u);
  EXPECT_EQ(Session().writeCalls, (Sizes{2248, 2248, 504}));
  EXPECT_EQ(Session().written, data);
}

TEST_F(CommsTransferTest, WritingStopsWhenTheModuleTakesNothingOrIsBusy) {
  Session().SetMaxBlock(1000);
  // The first call takes its whole 1000 bytes and the second takes none, so the third piece is
  // never offered. writeCalls holds the sizes offered, which is why its second entry is 1000
  // although nothing was taken.
  Session().writeLimits = {1000, 0};
  uint64_t written = 0;
  EXPECT_EQ(Write(PatternBytes(3000), written), TE_OK);
  EXPECT_EQ(written, 1000u);
  EXPECT_EQ(Session().writeCalls, (Sizes{1000, 1000}));

  // Both write limits are used up by now, so the busy answer alone stops this write. Busy is not a
  // failure: the state stays connected.
  Session().writeAnswers = {COMM_BUSY};
  EXPECT_EQ(Write("more", written), TE_OK);
  EXPECT_EQ(written, 0u);
  EXPECT_EQ(Session().State(), Communication::kStateConnected);
}

// The failing write itself answers TE_OK; the loss shows in the idle state and the state
// notification. Only the next call reports TE_COMMS_NOTCONNECTED.
TEST_F(CommsTransferTest, AWriteThatFailsEndsTheConnectionButAnswers0) {
  Session().writeAnswers = {COMM_DEVICE_ERROR};
  uint64_t written = 9;
  EXPECT_EQ(Write("lost", written), TE_OK);
  EXPECT_EQ(Session().State(), Communication::kStateIdle);
  EXPECT_EQ(LastStateChange(), (StateChange{0, false}));
  EXPECT_EQ(Write("after", written), TE_COMMS_NOTCONNECTED);
  EXPECT_EQ(written, 0u);
}

TEST_F(CommsTransferTest, ReadsTakeAtMostTheLargestTransfer) {
  Session().SetMaxBlock(10);
  Session().reads.push_back({COMM_OK, PatternBytes(10)});
  char buffer[100];
  uint64_t count = 0;
  EXPECT_EQ(CmReadBlock(handle_, buffer, sizeof buffer, &count), TE_OK);
  // The string is built from the count because the delivered bytes carry no terminator.
  EXPECT_EQ(std::string(buffer, count), PatternBytes(10));
}

TEST_F(CommsTransferTest, ReadFailures) {
  char buffer[16];
  uint64_t count = 0;
  // The hook calls back on the same handle while the outer read is still running: the inner call
  // gets TE_COMMS_BUSY and the outer one still ends with TE_OK.
  Session().duringTransfer = [&] { EXPECT_EQ(CmReadBlock(handle_, buffer, sizeof buffer, &count), TE_COMMS_BUSY); };
  EXPECT_EQ(CmReadBlock(handle_, buffer, sizeof buffer, &count), TE_OK);
  Session().duringTransfer = nullptr;
  EXPECT_EQ(Session().State(), Communication::kStateConnected) << "a busy module keeps its connection";

  Session().reads.push_back({COMM_DEVICE_ERROR, ""});
  // Unlike a failing write, a failing read reports the lost connection in the same call.
  EXPECT_EQ(CmReadBlock(handle_, buffer, sizeof buffer, &count), TE_COMMS_NOTCONNECTED);
  EXPECT_EQ(Session().State(), Communication::kStateIdle);
  EXPECT_EQ(LastStateChange(), (StateChange{0, false}));
}

// What one CmReadPacket call gave. In the cases below the status is 1 while more of the record
// follows, 2 with its last piece, and 3 for bytes outside a record or for nothing at all.
struct Piece {
  std::string bytes;
  uint32_t status;
  bool operator==(const Piece&) const = default;
};

void PrintTo(const Piece& piece, std::ostream* out) { *out << piece.bytes.size() << " bytes, status " << piece.status; }

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The length of expected also sets how many reads the test makes.
struct PacketCase {
  const char* name;
  std::vector<ScriptedSession::Transfer> reads;
  std::vector<Piece> expected;
};

void PrintTo(const PacketCase& entry, std::ostream* out) { *out << entry.name; }

class CommsPacketReadTest : public CommsTransferTest, public ::testing::WithParamInterface<PacketCase> {};

TEST_P(CommsPacketReadTest, PiecesOfAHundredBytes) {
  for (const auto& read : GetParam().reads) Session().reads.push_back(read);
  std::vector<Piece> pieces;
  for (size_t i = 0; i < GetParam().expected.size(); ++i) {
    char buffer[100];
    uint32_t status = 0;
    uint64_t count = 0;
    ASSERT_EQ(CmReadPacket(handle_, buffer, sizeof buffer, &status, &count), TE_OK);
    pieces.push_back({std::string(buffer, count), status});
  }
  EXPECT_EQ(pieces, GetParam().expected);
}

const std::string kRecord = PatternBytes(250);

// A piece never joins bytes of two transfers: 150 bytes come out as 100 and 50, both with status
// 1, before the second transfer's 100 arrive with status 2. A transfer that brings no bytes but
// announces more gives an empty piece of its own.
INSTANTIATE_TEST_SUITE_P(
    Records, CommsPacketReadTest,
    ::testing::Values(
        PacketCase{"RecordOf250",
                   {{COMM_TAKE_MORE, ""}, {COMM_NO_DATA, kRecord}},
                   {{"", 1}, {kRecord.substr(0, 100), 1}, {kRecord.substr(100, 100), 1}, {kRecord.substr(200), 2}}},
        PacketCase{"RecordInTwoReads",
                   {{COMM_TAKE_MORE, kRecord.substr(0, 150)}, {COMM_NO_DATA, kRecord.substr(150)}},
                   {{kRecord.substr(0, 100), 1}, {kRecord.substr(100, 50), 1}, {kRecord.substr(150), 2}}},
        PacketCase{"BlockOutsideRecords", {{COMM_OK, "notice"}}, {{"notice", 3}}},
        PacketCase{"NothingCame", {}, {{"", 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommsTransferTest, APacketWrittenWholeEndsItsRecordInARecordMode) {
  const std::string packet = PatternBytes(300);
  uint64_t written = 0;
  EXPECT_EQ(CmWritePacket(handle_, packet.data(), packet.size(), &written), TE_OK);
  EXPECT_EQ(Session().endRecords, 0) << "plain stream mode";

  Session().SetTelnetMode(1);
  EXPECT_EQ(CmWritePacket(handle_, packet.data(), packet.size(), &written), TE_OK);
  EXPECT_EQ(written, packet.size());
  EXPECT_EQ(Session().endRecords, 1);

  // The first call takes 100 of the 300 bytes and the second none, so the packet stays incomplete
  // and endRecords keeps its earlier value of 1.
  Session().writeLimits = {100, 0};
  EXPECT_EQ(CmWritePacket(handle_, packet.data(), packet.size(), &written), TE_OK);
  EXPECT_EQ(written, 100u);
  EXPECT_EQ(Session().endRecords, 1) << "a packet written in part does not end the record";
}

TEST_F(CommsTransferTest, PacketAndBlockCallsWhileIdle) {
  ASSERT_EQ(CmDisconnect(handle_), TE_OK);
  char buffer[8];
  uint32_t status = 0;
  // The count starts at 5 so that the check for 0 proves that the refused read stores it.
  uint64_t count = 5;
  EXPECT_EQ(CmReadPacket(handle_, buffer, sizeof buffer, &status, &count), TE_COMMS_NOTCONNECTED);
  EXPECT_EQ(status, 1u);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(CmWritePacket(handle_, "x", 1, &count), TE_COMMS_NOTCONNECTED);
  EXPECT_EQ(CmReadBlock(handle_, buffer, sizeof buffer, &count), TE_COMMS_NOTCONNECTED);
}

// The session is connected here, so the refusal comes from the null pointer and not from the
// state. No write reaches the transport.
TEST_F(CommsTransferTest, NullDataWithALengthIsRefused) {
  uint64_t count = 0;
  EXPECT_EQ(CmWriteBlock(handle_, nullptr, 4, &count), TE_INVALID_PARAM);
  EXPECT_EQ(CmReadBlock(handle_, nullptr, 4, &count), TE_INVALID_PARAM);
  EXPECT_TRUE(Session().writeCalls.empty());
}

}  // namespace
}  // namespace ql::comms::test
