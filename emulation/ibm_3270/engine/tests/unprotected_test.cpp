/*
 * Checks how the engine finds, marks and erases unprotected fields on a screen of 1920 positions.
 * The fixture fills the screen and lays five fields over it; the tests with a session of their own
 * cover screens without fields, neighbouring attributes and double-byte text. Most operations
 * start from the buffer address, so the tests set it before each call and often check where it is
 * left. Many of the expected numbers depend on the last field running over the end of the screen
 * to position 99.
 */
#include <gtest/gtest.h>

#include "framework/controlchars.h"
#include "testengine.h"

namespace ql::ibm3270::test {
namespace {

// Fields at 100 (unprotected), 200 (protected), 300 (unprotected, directly
// followed by the protected attribute at 301) and 1900 (unprotected), each
// data position holding 'x' (0xA7).
class UnprotectedFields : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine& engine = session.Engine();
    engine.SetBufferAddress(0);
    // A stop address equal to the start fills the whole screen. It has to come before the fields,
    // because the fill would overwrite their attributes.
    engine.RepeatToAddress(0, 0xA7);
    session.StartField(100, 0x40);
    session.StartField(200, 0x60);
    session.StartField(300, 0x40);
    session.StartField(301, 0x60);
    session.StartField(1900, 0x40);
  }
  // Positions from..to that hold a null.
  int32_t Nulls(int32_t from, int32_t to) const {
    int32_t nulls = 0;
    // Both ends count. Attribute positions are left out, as they hold no data that an erase could
    // clear.
    for (int32_t p = from; p <= to; ++p) nulls += session.Char(p) == 0 && !(session.Word0(p) & kCellFieldAttribute);
    return nulls;
  }
  EngineSession session;
};

struct TabCase {
  int32_t from;
  int32_t next;
  int32_t previous;
};

TEST_F(UnprotectedFields, TabAndBackTabFindTheUnprotectedFields) {
  // The field at 300 has no data position, so both searches pass over it: from 150 forward to
  // 1901, and from 1901 back to 101. Inside a field the back tab goes to that field's own first
  // position, as from 150 to 101. Positions 0 and 1 belong to the field at 1900.
  const TabCase cases[] = {
      {100, 101, 1901},  // on an unprotected attribute: its first position
      {101, 1901, 1901}, {150, 1901, 101}, {0, 101, 1901}, {1, 101, 1901}, {1901, 101, 101}, {1905, 101, 1901},
  };
  for (const auto& c : cases) {
    Engine& engine = session.Engine();
    engine.SetBufferAddress(c.from);
    EXPECT_EQ(engine.NextUnprotectedField(false), c.next) << c.from;
    // With false the search only reports its result; with true, below, it also moves the buffer
    // address there.
    EXPECT_EQ(engine.BufferAddress(), c.from);
    EXPECT_EQ(engine.PreviousUnprotectedField(), c.previous) << c.from;
    // Set again so that the moving search starts from the same place as the first one.
    engine.SetBufferAddress(c.from);
    engine.NextUnprotectedField(true);
    EXPECT_EQ(engine.BufferAddress(), c.next) << c.from;
  }
}

TEST(Tabbing, WithoutUnprotectedFieldsGoesToZeroAndBackTabStays) {
  EngineSession session;
  Engine& engine = session.Engine();
  engine.SetBufferAddress(50);
  // A screen without fields and one with a protected field alone must behave alike: the forward
  // search gives 0, the back tab the address it started from.
  EXPECT_EQ(engine.NextUnprotectedField(false), 0);
  EXPECT_EQ(engine.PreviousUnprotectedField(), 50);
  session.StartField(10, 0x60);
  engine.SetBufferAddress(50);
  EXPECT_EQ(engine.NextUnprotectedField(true), 0);
  EXPECT_EQ(engine.BufferAddress(), 0);
  EXPECT_EQ(engine.PreviousUnprotectedField(), 0);
}

// The search from 0 or 1 starts at the last position, which as an
// attribute starts no field of its own.
TEST(Tabbing, BackTabFromZeroAndOneStartsAtTheLastPosition) {
  EngineSession session;
  Engine& engine = session.Engine();
  session.StartField(0, 0x40);
  // This field has no data position either, since the position after it wraps to 0, which is an
  // attribute. The back tab from 0 and 1 therefore goes on to the field at 1000.
  session.StartField(1919, 0x40);
  session.StartField(1000, 0x40);
  for (const int32_t from : {0, 1}) {
    engine.SetBufferAddress(from);
    EXPECT_EQ(engine.PreviousUnprotectedField(), 1001) << from;
  }
  // Inside a field: its first position; on it: the previous field's.
  for (const auto& [from, to] : {std::pair{2, 1}, std::pair{1002, 1001}, std::pair{1001, 1}}) {
    // From 1001, the first position of its field, the search goes on to the field at 0 and gives
    // 1.
    engine.SetBufferAddress(from);
    EXPECT_EQ(engine.PreviousUnprotectedField(), to) << from;
  }
}

TEST_F(UnprotectedFields, ModifiedDataTagOfTheFieldGoverningTheAddress) {
  Engine& engine = session.Engine();
  engine.SetBufferAddress(150);
  engine.SetFieldMdt(true);
  // An unprotected attribute given as 0x40 reads 0x80 here, and 0x81 once its modified data tag is
  // set.
  EXPECT_EQ(session.Word0(100), 0x81);
  EXPECT_TRUE(engine.FindField(100)->flags & kFieldMdt);
  // Position 50 lies before the first attribute, so the field at 1900 governs it across the end of
  // the screen.
  engine.SetBufferAddress(50);
  engine.SetFieldMdt(true);
  EXPECT_EQ(session.Word0(1900), 0x81);
  // SetFieldMdt leaves a protected field unmarked: its attribute stays 0xA0.
  engine.SetBufferAddress(200);
  engine.SetFieldMdt(true);
  EXPECT_EQ(session.Word0(200), 0xA0);
  EXPECT_EQ(session.Word0(100), 0x81);
  // SetMdtAt takes the address of the attribute itself, so at a data position it changes nothing.
  engine.SetMdtAt(150, true);
  EXPECT_EQ(session.Word0(150), 0);
  engine.SetMdtAt(300, true);
  EXPECT_EQ(session.Word0(300), 0x81);
  engine.ResetAllMdt();
  for (const int32_t p : {100, 300, 1900}) EXPECT_EQ(session.Word0(p), 0x80) << p;
  EXPECT_FALSE(engine.FindField(100)->flags & kFieldMdt);
}

TEST_F(UnprotectedFields, EraseToAddressAtTheBufferAddressErasesEveryUnprotectedField) {
  Engine& engine = session.Engine();
  engine.SetBufferAddress(250);
  engine.SetFieldMdt(true);
  engine.SetBufferAddress(150);
  engine.SetFieldMdt(true);
  // A stop address equal to the buffer address means one full turn, not an empty range. The
  // positions before 150 in its own field are erased too, which gives all 99 of 101 to 199.
  engine.EraseUnprotectedToAddress(150);
  EXPECT_EQ(Nulls(101, 199), 99);
  EXPECT_EQ(Nulls(201, 299), 0);
  EXPECT_EQ(Nulls(302, 1899), 0);
  EXPECT_EQ(Nulls(1901, 1919), 19);
  EXPECT_EQ(Nulls(0, 99), 100);  // the last field wraps over the end
  EXPECT_EQ(engine.BufferAddress(), 150);
  EXPECT_TRUE(engine.ScreenChanged());
  EXPECT_EQ(session.Word0(100), 0x81);  // modified data tags stay
}

struct EraseCase {
  int32_t from;
  int32_t stop;
  int32_t nulls;
};

TEST_F(UnprotectedFields, EraseToAddressCoversTheRangeOnlyWrapping) {
  // The stop address itself is not erased: 150 to 160 clears ten positions. From 250 to 120 the
  // erase clears 1901 to 1919, 0 to 99 and 101 to 119, passing over the protected data and the
  // attributes.
  const EraseCase cases[] = {
      {150, 160, 10},   // inside one field
      {150, 250, 50},   // up to the protected field
      {250, 120, 19 + 100 + 19},  // through the end, into the first field
      {1910, 1920, 10},  // the screen size stops at the last position
      {150, 1921, 0},   // beyond: nothing
  };
  for (const auto& c : cases) {
    // Refills the screen and sets the fields again, since the nulls of the previous case would be
    // counted in this one.
    SetUp();
    Engine& engine = session.Engine();
    engine.SetBufferAddress(c.from);
    engine.EraseUnprotectedToAddress(c.stop);
    EXPECT_EQ(Nulls(0, 1919), c.nulls) << c.from << " " << c.stop;
    // The address ends at the stop, with 1920 becoming 0; a stop beyond the screen size leaves it
    // where it was.
    EXPECT_EQ(engine.BufferAddress(), c.stop == 1921 ? c.from : c.stop % 1920) << c.from << " " << c.stop;
  }
}

// The two erases differ on a screen without fields: the one with a stop address leaves the data,
// the buffer address and the change mark alone, while the other clears the screen and leaves no
// character-attribute store.
TEST(EraseUnprotected, WithoutFieldsToAddressDoesNothingAndAllClears) {
  EngineSession session;
  Engine& engine = session.Engine();
  session.Write(10, {0xC1});
  engine.SetAttribute(kAttrForeground, 0xF2);
  engine.SetBufferAddress(10);
  engine.EraseUnprotectedToAddress(20);
  EXPECT_EQ(session.Char(10), 0xC1);
  EXPECT_EQ(engine.BufferAddress(), 10);
  EXPECT_FALSE(engine.ScreenChanged());
  engine.EraseUnprotectedFields();
  EXPECT_EQ(session.Char(10), 0);
  EXPECT_FALSE(session.Current().HasCharAttrStore());
}

TEST_F(UnprotectedFields, EraseAllUnprotectedKeepsProtectedDataAndCharacterAttributes) {
  Engine& engine = session.Engine();
  // Both characters written below take this colour, so the erase can be seen to reset it at 150
  // and keep it at 250.
  engine.SetAttribute(kAttrForeground, 0xF2);
  session.Write(150, {0xC1});
  session.Write(250, {0xC1});
  engine.EraseUnprotectedFields();
  // 101 to 199, 1901 to 1919 and 0 to 99, which makes 218 positions.
  EXPECT_EQ(Nulls(0, 1919), 99 + 19 + 100);
  EXPECT_EQ(session.Current().charAttrs[150], CharAttr{});
  EXPECT_EQ(session.Current().charAttrs[250].foreground, 0xF2);
}

TEST_F(UnprotectedFields, EraseToEndOfFieldStopsAtTheNextAttributeOrTheEnd) {
  Engine& engine = session.Engine();
  engine.SetBufferAddress(150);
  // The result is the number of positions erased, here 150 to 199. The false leaves the modified
  // data tag unset, as the attribute's 0x80 shows.
  EXPECT_EQ(engine.EraseToEndOfField(false, nullptr), 50);
  EXPECT_EQ(Nulls(150, 199), 50);
  EXPECT_EQ(engine.BufferAddress(), 150);
  EXPECT_EQ(session.Word0(100), 0x80);
  engine.SetBufferAddress(1910);
  // The erase ends at the last position of the screen, 1919, although the field goes on at 0; the
  // true sets the modified data tag.
  EXPECT_EQ(engine.EraseToEndOfField(true, nullptr), 10);
  EXPECT_EQ(session.Char(0), 0xA7);
  EXPECT_EQ(session.Word0(1900), 0x81);
  // On an attribute there is nothing to erase, and the attribute stays.
  engine.SetBufferAddress(100);
  EXPECT_EQ(engine.EraseToEndOfField(false, nullptr), 0);
}

// A double-byte run cut by the erase gets a shift-in at the cursor.
TEST(EraseToEndOfField, ClosesACutDoubleByteRunWithAShiftIn) {
  EngineSession session;
  Engine& engine = session.Engine();
  engine.Settings().doubleByteEnabled = true;
  session.StartFieldExtended(10, {{kAttrInputControl, kInputControlMixed}});
  // The shift-out stands at 11, the two characters at 12 to 13 and 14 to 15, the shift-in at 16.
  // An erase from 14 removes the shift-in that closed the run, so a new one must take position 14.
  session.Write(11, {kSo, 0x45, 0x41, 0x45, 0x42, kSi, 0xC1});
  engine.SetBufferAddress(14);
  const FieldRecord field = *engine.FindField(10);
  // The count includes position 14, though it ends up with the shift-in instead of a null.
  EXPECT_EQ(engine.EraseToEndOfField(true, &field), 1920 - 14);
  EXPECT_EQ(session.Char(14), kSi);
  EXPECT_EQ(session.Char(15), 0);
  EXPECT_EQ(session.Current().markers[12], kFirstHalf);
  EXPECT_EQ(session.Current().markers[13], kSecondHalf);
  EXPECT_EQ(session.Current().markers[14], kSingleByte);
  EXPECT_EQ(session.Word0(10), 0xC1);
  // Without double-byte characters the position stays null.
  EngineSession printer(PrinterDescriptor());
  // The setting alone is not enough: the printer's profile does not ask for double-byte support,
  // so no shift-in is placed at 14.
  printer.Engine().Settings().doubleByteEnabled = true;
  printer.StartFieldExtended(10, {});
  printer.Write(11, {kSo, 0x45, 0x41, 0x45});
  printer.Engine().SetBufferAddress(14);
  printer.Engine().EraseToEndOfField(false, printer.Engine().FindField(10));
  EXPECT_EQ(printer.Char(14), 0);
}

}  // namespace
}  // namespace ql::ibm3270::test
