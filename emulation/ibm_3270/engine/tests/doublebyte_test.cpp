/*
 * Writes shift codes, byte pairs and fields into an emulated screen buffer and checks how the
 * engine tells double-byte text from single-byte text. MarkDoubleByte fills the marker array of
 * the current partition with 1 for a first half, 2 for a second half and 0 elsewhere, and the
 * fixture reads that array back. The later tests ask about the region in front of the buffer
 * address and about the input mode, which follows the cursor through such fields.
 */
#include <gtest/gtest.h>

#include "api/kernelmessages.h"
#include "framework/controlchars.h"
#include "testengine.h"

namespace ql::ibm3270::test {
namespace {

class DoubleByte : public ::testing::Test {
 protected:
  void SetUp() override {
    session.Engine().Settings().doubleByteEnabled = true;
    session.Engine().Settings().inputModeFollowsScreen = true;
  }
  // Copies markers out by buffer position without a bounds check, so from + count must stay within
  // the marker array.
  std::vector<uint8_t> Markers(int32_t from, int32_t count) const {
    const auto& markers = session.Current().markers;
    return {markers.begin() + from, markers.begin() + from + count};
  }
  EngineSession session;
};

TEST_F(DoubleByte, ShiftOutAndShiftInMarkTheHalves) {
  session.Write(100, {kSo, 0x45, 0x41, 0x45, 0x42, kSi, 0xC1, 0xC2});
  // With -1 the whole buffer is marked. The pairs start after the shift-out at 100, so 101 to 104
  // get 1, 2, 1, 2 and the shift codes themselves stay 0.
  session.Engine().MarkDoubleByte(-1);
  EXPECT_EQ(Markers(100, 8), (std::vector<uint8_t>{0, 1, 2, 1, 2, 0, 0, 0}));
}

TEST_F(DoubleByte, TheFieldOfThePositionIsMarkedAlone) {
  session.StartField(10, 0x40);
  session.StartField(20, 0x40);
  session.Write(11, {kSo, 0x45, 0x41});
  session.Write(21, {kSo, 0x45, 0x41});
  // Position 12 lies in the field at 10, so the pair at 22 and 23 stays unmarked until the call
  // with -1.
  session.Engine().MarkDoubleByte(12);
  EXPECT_EQ(Markers(11, 3), (std::vector<uint8_t>{0, 1, 2}));
  EXPECT_EQ(Markers(21, 3), (std::vector<uint8_t>{0, 0, 0}));
  session.Engine().MarkDoubleByte(-1);
  EXPECT_EQ(Markers(21, 3), (std::vector<uint8_t>{0, 1, 2}));
}

// A field attribute ends the run.
TEST_F(DoubleByte, RunsEndAtAFieldAttribute) {
  session.Write(30, {kSo, 0x45, 0x41, 0x45});
  // The attribute overwrites the unpaired 0x45 at 33. Only 31 and 32 form a pair, and 34 and 35
  // are plain because the shift-out at 30 no longer reaches them.
  session.StartField(33, 0x40);
  session.Write(34, {0xC1, 0xC2});
  session.Engine().MarkDoubleByte(-1);
  EXPECT_EQ(Markers(30, 6), (std::vector<uint8_t>{0, 1, 2, 0, 0, 0}));
}

TEST_F(DoubleByte, DoubleByteCharacterSetsMarkWithoutShifts) {
  Engine& engine = session.Engine();
  session.StartFieldExtended(10, {{kAttrCharacterSet, 0xF8}});
  session.Write(11, {0x45, 0x41, 0x45, 0x42});
  session.StartFieldExtended(20, {{kAttrCharacterSet, 0xF1}});
  session.Write(21, {0x45, 0x41});
  // The character attribute outranks the set of the field: 23 and 24 are marked although their
  // field has 0xF1. After the reset, 25 falls back to the field and stays 0.
  engine.SetAttribute(kAttrCharacterSet, 0xF8);
  session.Write(23, {0x45, 0x41});
  engine.SetAttribute(kAttrReset, 0);
  session.Write(25, {0xC1});
  engine.MarkDoubleByte(-1);
  EXPECT_EQ(Markers(11, 4), (std::vector<uint8_t>{1, 2, 1, 2}));
  EXPECT_EQ(Markers(21, 5), (std::vector<uint8_t>{0, 0, 1, 2, 0}));
}

TEST_F(DoubleByte, MarksNothingUnlessActive) {
  session.Engine().Settings().doubleByteEnabled = false;
  session.Write(100, {kSo, 0x45, 0x41, kSi});
  session.Engine().MarkDoubleByte(-1);
  EXPECT_EQ(Markers(100, 4), (std::vector<uint8_t>{0, 0, 0, 0}));
  // A printer session marks nothing even with the setting on. Position 101 would hold 1 on a
  // display.
  EngineSession printer(PrinterDescriptor());
  printer.Engine().Settings().doubleByteEnabled = true;
  printer.Write(100, {kSo, 0x45, 0x41, kSi});
  printer.Engine().MarkDoubleByte(-1);
  EXPECT_EQ(printer.Current().markers[101], 0);
}

struct RegionCase {
  const char* name;
  // The list does not own its elements. They live as long as the array of cases built in the test,
  // so a case must not outlive it.
  std::initializer_list<uint16_t> text;  // from position 50
  int32_t address;
  bool inside;
};

TEST_F(DoubleByte, TheRegionBeforeTheBufferAddressIsFoundByItsShifts) {
  const RegionCase cases[] = {
      {"after shift-out", {kSo, 0x45, 0x41}, 53, true},
      {"after shift-in", {kSo, 0x45, 0x41, kSi}, 54, false},
      {"no shifts", {0xC1, 0xC2}, 52, false},
      {"at the shift-out itself", {kSo}, 51, true},
  };
  for (const auto& c : cases) {
    // This session hides the one of the fixture, so SetUp has no effect on it and the buffer used
    // after the loop is still empty.
    EngineSession session;
    session.Write(50, c.text);
    session.Engine().SetBufferAddress(c.address);
    EXPECT_EQ(session.Engine().InDoubleByteRegion(), c.inside) << c.name;
  }
  session.Write(0, {kSo, 0x45});
  session.StartField(10, 0x40);
  session.Write(11, {0x45});
  // The attribute at 10 cuts off the shift-out at 0, so address 12 is outside while address 2 is
  // inside.
  session.Engine().SetBufferAddress(12);
  EXPECT_FALSE(session.Engine().InDoubleByteRegion());
  session.Engine().SetBufferAddress(2);
  EXPECT_TRUE(session.Engine().InDoubleByteRegion());
  session.StartFieldExtended(20, {{kAttrCharacterSet, 0xFA}});
  session.Engine().SetBufferAddress(22);
  EXPECT_TRUE(session.Engine().InDoubleByteRegion());
}

TEST_F(DoubleByte, MovingIntoADoubleByteFieldSwitchesTheInputModeOnce) {
  Engine& engine = session.Engine();
  session.StartFieldExtended(100, {{kAttrCharacterSet, 0xF8}});
  session.StartField(200, 0x40);
  engine.PlaceCursor(150);
  // A second move within the same field must not send the mode again, hence the single 2 in the
  // messages.
  engine.PlaceCursor(151);
  EXPECT_EQ(engine.InputMode(), kInputModeDoubleByte);
  EXPECT_EQ(session.MessagesOf(kKernelMsgInputMode), std::vector<WPARAM>{2});
  engine.PlaceCursor(250);
  EXPECT_EQ(session.MessagesOf(kKernelMsgInputMode), (std::vector<WPARAM>{2, 0}));
  EXPECT_EQ(session.Engine().operatorLineChanges, 5);  // three cursor moves, two mode changes
}

TEST_F(DoubleByte, MixedFieldsFollowTheMarkers) {
  Engine& engine = session.Engine();
  session.StartFieldExtended(10, {{kAttrInputControl, kInputControlMixed}});
  session.Write(11, {0xC1, kSo, 0x45, 0x41, kSi, 0xC2});
  // The markers have to be up to date first, since the modes below are read from them.
  engine.MarkDoubleByte(11);
  // The shift-in at 15 still gives mode 2 although a shift code has marker 0; the shift-out at 12
  // gives 0.
  const std::pair<int32_t, int32_t> modes[] = {{11, 0}, {12, 0}, {13, 2}, {14, 2}, {15, 2}, {16, 0}};
  for (const auto& [position, mode] : modes) {
    engine.UpdateInputMode(position);
    EXPECT_EQ(engine.InputMode(), mode) << position;
    EXPECT_EQ(session.Current().cursor, position);
  }
}

TEST_F(DoubleByte, TheInputModeStaysWithoutFollowingTheScreen) {
  session.Engine().Settings().inputModeFollowsScreen = false;
  session.StartFieldExtended(100, {{kAttrCharacterSet, 0xF8}});
  session.Engine().PlaceCursor(150);
  EXPECT_EQ(session.Engine().InputMode(), kInputModeSingleByte);
  EXPECT_TRUE(session.MessagesOf(kKernelMsgInputMode).empty());
}

}  // namespace
}  // namespace ql::ibm3270::test
