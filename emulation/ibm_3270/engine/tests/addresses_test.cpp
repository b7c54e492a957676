/*
 * Checks how the engine turns address bytes into buffer positions and back, how positions wrap at
 * the end of the screen, and how partitions are allocated, linked, found and sized. Each test
 * builds its own EngineSession, whose engine starts with a current partition of 1920 positions.
 * The address tests set the addressing mode on that partition and then select a geometry, which
 * fixes the limit that decoding checks against.
 */
#include <gtest/gtest.h>

#include "testengine.h"

namespace ql::ibm3270::test {
namespace {

constexpr uint16_t kInvalid = Engine::kInvalidAddress;

// One pair of address bytes and the position it must decode to, or kInvalid when it must be
// refused. The binary flag selects addressing mode 1.
struct DecodeCase {
  const char* name;
  bool binary;
  uint8_t first;
  uint8_t second;
  uint16_t address;
};

// At 24 × 80: N = 1920.
TEST(BufferAddresses, DecodeAsTheFirstByteSays) {
  // In the 12-bit form each byte gives its low six bits: 0xC1 0x50 is 1 * 64 + 16 = 80. With top
  // bits 00 the pair is one 14-bit number, so 0x00 0x50 is 80 too. N itself is accepted and N + 1
  // is not: 0x5E 0x40 is 30 * 64 = 1920, 0x5E 0x41 is 1921. In binary mode 0x81 0x50 is refused
  // for its size, 33104, and not for its top bits.
  const DecodeCase cases[] = {
      {"12-bit", false, 0xC1, 0x50, 80},
      {"14-bit", false, 0x00, 0x50, 80},
      {"top bits 10", false, 0x81, 0x50, kInvalid},
      {"12-bit with 01 top bits", false, 0x41, 0x50, 80},
      {"the screen size itself", false, 0x5E, 0x40, 1920},
      {"one beyond the screen", false, 0x5E, 0x41, kInvalid},
      {"14-bit screen size", false, 0x07, 0x80, 1920},
      {"14-bit beyond", false, 0x07, 0x81, kInvalid},
      {"binary", true, 0x07, 0x7F, 1919},
      {"binary ignores the top bits", true, 0x81, 0x50, kInvalid},
      {"binary 0", true, 0x00, 0x00, 0},
  };
  for (const auto& c : cases) {
    EngineSession session;
    session.Current().addressingMode = c.binary ? 1 : 0;
    session.Engine().SelectGeometry(session.Current(), 24, 80);
    EXPECT_EQ(session.Engine().DecodeBufferAddress(c.first, c.second), c.address) << c.name;
  }
}

TEST(BufferAddresses, TheScreenSizeBecomesPositionZeroAndWraps) {
  EngineSession session;
  Engine& engine = session.Engine();
  engine.SetBufferAddress(5);
  EXPECT_FALSE(engine.TakeWrap());
  engine.SetBufferAddress(engine.DecodeBufferAddress(0x5E, 0x40));
  EXPECT_EQ(engine.BufferAddress(), 0);
  EXPECT_TRUE(engine.TakeWrap());
  // TakeWrap clears the wrap it reports, so a second call finds none.
  EXPECT_FALSE(engine.TakeWrap());
  engine.SetBufferAddress(-1);
  EXPECT_EQ(engine.BufferAddress(), 1919);
}

TEST(BufferAddresses, WrapIsHeldBackDuringEraseWriteAndReplyWait) {
  EngineSession session;
  Engine& engine = session.Engine();
  engine.SetSuppressWrap(true);
  engine.SetBufferAddress(1920);
  EXPECT_FALSE(engine.TakeWrap());
  // The first hold is lifted before the second is tried, so each one is shown to hold the wrap
  // back by itself.
  engine.SetSuppressWrap(false);
  engine.SetAwaitingReply(true);
  engine.SetBufferAddress(0);
  EXPECT_FALSE(engine.TakeWrap());
}

TEST(BufferAddresses, EncodeThroughTheAddressCodesOrBinary) {
  struct Case {
    bool binary;
    int32_t address;
    std::array<uint8_t, 2> bytes;
  };
  // The 12-bit form splits the address by 64 and codes each part: 1919 is 29 * 64 + 63, giving
  // 0x5D and 0x7F. The binary form is the plain number, 0x077F.
  const Case cases[] = {{false, 80, {0xC1, 0x50}},   {true, 80, {0x00, 0x50}}, {false, 1919, {0x5D, 0x7F}},
                        {true, 1919, {0x07, 0x7F}}, {false, 0, {0x40, 0x40}}, {false, 63, {0x40, 0x7F}}};
  for (const auto& c : cases) {
    EngineSession session;
    session.Current().addressingMode = c.binary ? 0x01 : 0x00;
    session.Engine().SelectGeometry(session.Current(), 24, 80);
    EXPECT_EQ(session.Engine().EncodeBufferAddress(c.address), c.bytes) << c.address;
  }
}

TEST(BufferAddresses, EveryAddressDecodesToItselfInBothForms) {
  // Only the low four bits of the mode select binary addressing, so 0xF1 has to behave like 0x01.
  for (const uint8_t mode : {0x00, 0x01, 0xF1}) {
    EngineSession session;
    session.Current().addressingMode = mode;
    Engine& engine = session.Engine();
    engine.SelectGeometry(session.Current(), 24, 80);
    EXPECT_EQ(engine.BinaryAddressing(), (mode & 0x0F) == 1);
    for (int32_t address = 0; address < 1920; ++address) {
      const auto bytes = engine.EncodeBufferAddress(address);
      // An assertion that ends the test at the first mismatch, instead of reporting up to 1920 of
      // them for one mode.
      ASSERT_EQ(engine.DecodeBufferAddress(bytes[0], bytes[1]), address) << int(mode);
    }
  }
}

TEST(Partitions, LinkAfterTheCurrentOneAndAreFoundByTheLowByte) {
  EngineSession session;
  Engine& engine = session.Engine();
  Partition* first = engine.CurrentPartition();
  Partition* second = engine.AllocatePartition(2, 10, 40, 0);
  Partition* third = engine.AllocatePartition(3, 5, 5, 0);
  ASSERT_TRUE(second && third);
  // A new partition goes directly behind the current one and does not become current itself. The
  // third therefore lands between the first and the second.
  EXPECT_EQ(engine.Partitions(), (std::vector<Partition*>{first, third, second}));
  // 0x102 has the low byte 2, which is the id of the second partition.
  EXPECT_EQ(engine.FindPartition(0x102), second);
  EXPECT_EQ(engine.FindPartition(9), nullptr);
  EXPECT_EQ(second->Capacity(), 400);
  EXPECT_EQ(second->replyMode, kReplyModeField);
  EXPECT_EQ(second->characterReplyTypes, kReplyAllTypes);
  EXPECT_TRUE(second->fields.empty() && second->charAttrs.empty());
  // The pointers first, second and third must not be used after this call.
  engine.FreePartitions();
  EXPECT_EQ(engine.CurrentPartition(), nullptr);
  EXPECT_TRUE(engine.Partitions().empty());
  // Without a partition nothing is written anywhere.
  engine.WriteCharacter(0xC1, false);
  engine.RepeatToAddress(0, 0xC1);
  engine.InsertLine();
  engine.PlaceCursor(0);
  EXPECT_EQ(engine.BufferAddress(), 0);
}

TEST(Partitions, RefuseSizesNoAddressReaches) {
  EngineSession session;
  Engine& engine = session.Engine();
  // The limit is 65536 positions, as many as a 16-bit address can tell apart: 300 * 300 = 90000
  // and an explicit 0x10001 are refused, 256 * 256 is just allowed.
  EXPECT_EQ(engine.AllocatePartition(1, -1, 80, 0), nullptr);
  EXPECT_EQ(engine.AllocatePartition(1, 300, 300, 0), nullptr);
  EXPECT_EQ(engine.AllocatePartition(1, 1, 1, 0x10001), nullptr);
  ASSERT_NE(engine.AllocatePartition(1, 256, 256, 0), nullptr);
}

// The display's implicit partition: a 62 × 160 buffer holding the screen.
TEST(Partitions, GeometryNeverExceedsTheCapacity) {
  EngineSession session;
  Engine& engine = session.Engine();
  Partition& implicit =
      session.Select(24, 80, Engine::kImplicitRows * Engine::kImplicitColumns);
  engine.SelectGeometry(implicit, Engine::kImplicitRows, Engine::kImplicitColumns);
  EXPECT_EQ(engine.PositionCount(), 9920);
  Partition& small = session.Select(2, 2);
  // The 2 × 2 partition holds four positions, so asking for 24 × 80 still leaves a count of 4.
  engine.SelectGeometry(small, 24, 80);
  EXPECT_EQ(engine.PositionCount(), 4);
  // A cursor beyond the partition is brought back to the last position, here 3, when the geometry
  // is selected.
  small.cursor = 7;
  engine.SelectGeometry(small, 2, 2);
  EXPECT_EQ(engine.BufferAddress(), 3);
}

}  // namespace
}  // namespace ql::ibm3270::test
