/*
 * Checks how the engine keeps fields: a field start puts an attribute into a buffer cell and a
 * FieldRecord into a list ordered by address, and the tests compare both after fields are started,
 * modified, overwritten or removed. For a modification, pairs are first gathered with
 * ClearAttributePairs and AddAttributePair, and ModifyField then applies them at the buffer
 * address. Further tests cover the current character attribute, which also marks the field it is
 * set in, and the reply mode. The last ones follow the messages that tell the kernel about field
 * changes on a display.
 */
#include <gtest/gtest.h>

#include "api/displaymessages.h"
#include "testengine.h"

namespace ql::ibm3270::test {
namespace {

struct StartFieldCase {
  const char* name;
  uint8_t attribute;
  bool useNumeric;
  // In the cases below the cell is 0x80 plus the attribute bits within 0x3D. So 0xE8 gives 0x28
  // and is stored as 0xA8, and the top two bits of the attribute do not matter.
  uint16_t word0;
  // The bits 0x0C select one display kind: 0x04 is detectable, 0x08 is intensified and detectable
  // together, and 0x0C is nondisplay without either of the others.
  uint32_t flags;
};

TEST(StartField, StoresTheAttributeInTheCellAndTheRecord) {
  const StartFieldCase cases[] = {
      {"protected", 0x60, false, 0xA0, kFieldProtected | kFieldAttributeApplied},
      {"unprotected modified", 0xC1, false, 0x81, kFieldMdt | kFieldAttributeApplied},
      {"detectable", 0x44, false, 0x84, kFieldDetectable | kFieldAttributeApplied},
      {"intensified", 0xE8, false, 0xA8,
       kFieldProtected | kFieldIntensified | kFieldDetectable | kFieldAttributeApplied},
      {"nondisplay", 0x4C, false, 0x8C, kFieldNondisplay | kFieldAttributeApplied},
      {"numeric without UseNumeric", 0xF0, false, 0xB0, kFieldProtected | kFieldAttributeApplied},
      {"numeric with UseNumeric", 0xF0, true, 0xB0, kFieldProtected | kFieldNumeric | kFieldAttributeApplied},
      {"bit 0x02 is never stored", 0x42, false, 0x80, kFieldAttributeApplied},
  };
  for (const auto& c : cases) {
    EngineSession session;
    // The setting has to be in place before the field starts. It affects the record alone: 0xF0 is
    // stored as 0xB0 both ways, but kFieldNumeric appears only when it is on.
    session.Engine().Settings().useNumeric = c.useNumeric;
    session.StartField(100, c.attribute);
    EXPECT_EQ(session.Word0(100), c.word0) << c.name;
    EXPECT_EQ(session.Char(100), 0) << c.name;
    const FieldRecord* field = session.Engine().FindField(100);
    ASSERT_NE(field, nullptr) << c.name;
    EXPECT_EQ(field->flags, c.flags) << c.name;
    // The record keeps the attribute byte as received. For 0x42 it holds 0x42 while the cell holds
    // 0x80.
    EXPECT_EQ(field->attribute, c.attribute) << c.name;
    EXPECT_EQ(session.Engine().BufferAddress(), 101) << c.name;
  }
}

TEST(StartField, ExtendedWithoutAFieldAttributeIsUnprotected) {
  EngineSession session;
  session.StartFieldExtended(7, {{kAttrForeground, 0xF2}});
  // An extended start stores 0xC0 as the base instead of the 0x80 of a plain start, so the field
  // attribute 0x20 further down becomes 0xE0.
  EXPECT_EQ(session.Word0(7), 0xC0);
  const FieldRecord* field = session.Engine().FindField(7);
  ASSERT_NE(field, nullptr);
  // kFieldAttributeApplied is missing because no pair carried a field attribute; a default cell
  // value does not count as one.
  EXPECT_EQ(field->flags, kFieldForeground);
  EXPECT_EQ(field->foreground, 0xF2);
  session.StartFieldExtended(9, {{kAttrField, 0x20}, {kAttrHighlighting, 0xF1}});
  EXPECT_EQ(session.Word0(9), 0xE0);
}

TEST(StartField, AgainAtTheSamePositionReplacesTheField) {
  EngineSession session;
  session.StartFieldExtended(7, {{kAttrForeground, 0xF2}, {kAttrField, 0x60}});
  // The plain start drops everything the extended one left: the foreground and protected flags go,
  // the cell falls back to the 0x80 form, and the list still has one entry for address 7.
  session.StartField(7, 0x40);
  EXPECT_EQ(session.FieldAddresses(), std::vector<int32_t>{7});
  EXPECT_EQ(session.Engine().FindField(7)->flags, kFieldAttributeApplied);
  EXPECT_EQ(session.Word0(7), 0x80);
}

struct PairCase {
  uint8_t type;
  uint32_t flags;
  // Names the record byte the pair must land in. It is null for a type that stores nothing, and
  // the test then checks the flags alone.
  uint8_t FieldRecord::*byte;
};

// Flags and bytes are not one to one. Two outlining types write the same outlining byte under
// different flags, while kAttrOutlining and kAttrInputControl share a flag but write different
// bytes, so neither the flag nor the byte alone tells which pair came in. The unknown type 0x47
// leaves the flags at 0.
TEST(AttributePairs, EachTypeSetsItsValueAndFlag) {
  const PairCase cases[] = {
      {kAttrHighlighting, kFieldHighlighting, &FieldRecord::highlighting},
      {kAttrForeground, kFieldForeground, &FieldRecord::foreground},
      {kAttrCharacterSet, kFieldCharacterSet, &FieldRecord::characterSet},
      {kAttrBackground, kFieldBackground, &FieldRecord::background},
      {kAttrTransparency, kFieldTransparency, &FieldRecord::transparency},
      {kAttrOutliningFujitsu, kFieldOutliningFujitsu, &FieldRecord::outlining},
      {kAttrValidation, kFieldValidation, &FieldRecord::validation},
      {kAttrOutlining, kFieldOutliningOrInputControl, &FieldRecord::outlining},
      {kAttrInputControl, kFieldOutliningOrInputControl, &FieldRecord::inputControl},
      {0x47, 0, nullptr},
  };
  for (const auto& c : cases) {
    EngineSession session;
    FieldRecord field;
    // The result is false for all of these types, but true for the field attribute pair in the
    // next test.
    EXPECT_FALSE(session.Engine().ApplyAttributePair(field, c.type, 0x33));
    EXPECT_EQ(field.flags, c.flags) << int(c.type);
    if (c.byte) {
      EXPECT_EQ(field.*c.byte, 0x33) << int(c.type);
    }
  }
  EngineSession session;
  FieldRecord field;
  field.flags = kFieldProtected;
  session.Engine().ApplyAttributePair(field, kAttrReset, 0);
  // Compared for equality, so a reset pair has to leave exactly kFieldResetFlags and not add them
  // to what was there.
  EXPECT_EQ(field.flags, kFieldResetFlags);
}

TEST(AttributePairs, TheFujitsuFieldAttributeSetsADisplayClass) {
  // The bits 0x0C choose the class, and 0x20 and 0x10 add protected and numeric. 0x3C has all four
  // bits and so gives nondisplay, protected and numeric at once.
  const std::pair<uint8_t, uint32_t> cases[] = {{0x00, kFieldClassNormal},
                                                {0x04, kFieldClassDetectable},
                                                {0x08, kFieldClassIntensified},
                                                {0x3C, kFieldClassNondisplay | kFieldProtected | kFieldNumeric}};
  for (const auto& [value, flags] : cases) {
    EngineSession session;
    FieldRecord field;
    EXPECT_TRUE(session.Engine().ApplyAttributePair(field, kAttrFieldFujitsu, value));
    EXPECT_EQ(field.flags, flags | kFieldAttributeApplied) << int(value);
    EXPECT_EQ(field.attribute, value);
  }
}

TEST(AttributePairs, TheAccumulatorHoldsACountBytesWorth) {
  EngineSession session;
  for (int i = 0; i < 255; ++i) ASSERT_TRUE(session.Engine().AddAttributePair(kAttrForeground, 0xF1));
  // The 256th pair is refused and the 255 gathered before it stay, so a caller learns of the loss
  // only from the result.
  EXPECT_FALSE(session.Engine().AddAttributePair(kAttrForeground, 0xF1));
  EXPECT_EQ(session.Engine().AttributePairs().size(), 255u);
}

TEST(ModifyField, OnADataPositionChangesNothing) {
  EngineSession session;
  Engine& engine = session.Engine();
  session.StartField(10, 0x40);
  engine.SetBufferAddress(11);
  engine.ClearAttributePairs();
  engine.AddAttributePair(kAttrField, 0x60);
  // The number passed matches the pairs gathered. Address 11 holds data and no attribute, so the
  // call neither touches the field at 10 nor moves the address on.
  engine.ModifyField(1);
  EXPECT_EQ(engine.BufferAddress(), 11);
  EXPECT_EQ(session.Word0(11), 0);
  EXPECT_EQ(session.FieldAddresses(), std::vector<int32_t>{10});
  EXPECT_EQ(engine.FindField(10)->flags, kFieldAttributeApplied);
}

TEST(ModifyField, ANewFieldAttributeTakesTheCellOver) {
  EngineSession session;
  Engine& engine = session.Engine();
  session.StartField(10, 0x40);
  // Drops the insert message of StartField so that the first entry checked at the end is the first
  // modification.
  session.kernel.fieldMessages.clear();
  for (const auto& [attribute, word0, protectedFlag] :
       {std::tuple{0x60, 0xE0, true}, std::tuple{0xC8, 0xC8, false}, std::tuple{0x40, 0xC0, false}}) {
    // Each ModifyField leaves the address at 11, where another call would do nothing, so it has to
    // be put back onto the attribute.
    engine.SetBufferAddress(10);
    // The accumulator is emptied in each round so that the pairs of the previous round are not
    // applied again.
    engine.ClearAttributePairs();
    engine.AddAttributePair(kAttrHighlighting, 0xF2);
    engine.AddAttributePair(kAttrField, static_cast<uint8_t>(attribute));
    engine.ModifyField(2);
    // The plain start had stored the 0x80 form. A modification stores the 0xC0 form, so 0x60
    // becomes 0xE0 and 0x40 becomes 0xC0.
    EXPECT_EQ(session.Word0(10), word0) << attribute;
    EXPECT_EQ((engine.FindField(10)->flags & kFieldProtected) != 0, protectedFlag) << attribute;
    EXPECT_EQ(engine.BufferAddress(), 11);
  }
  // The intensified display of the second attribute is gone with the third.
  EXPECT_FALSE(engine.FindField(10)->flags & (kFieldIntensified | kFieldDetectable));
  ASSERT_EQ(session.kernel.fieldMessages.size(), 3u);
  const auto& [id, record] = session.kernel.fieldMessages[0];
  EXPECT_EQ(id, kDispMsgModifyField);
  EXPECT_EQ(record.fldAttr, kKernelFieldProtected);
  // A new field attribute replaces all field bits in the kernel, hence the full mask. A change of
  // the modified bit alone sends only that bit in its mask.
  EXPECT_EQ(record.fldAttrMask, 0xFFFFFFFFu);
  EXPECT_EQ(record.visAttrMask, 0u);
}

TEST(ModifyField, WithoutPairsOnlyAdvances) {
  EngineSession session;
  session.StartField(10, 0x60);
  session.kernel.fieldMessages.clear();
  session.Engine().SetBufferAddress(10);
  // With no pairs the field stays as it is and no message goes out, yet the address still steps
  // past the attribute, unlike on a data position.
  session.Engine().ModifyField(0);
  EXPECT_EQ(session.Engine().BufferAddress(), 11);
  EXPECT_EQ(session.Word0(10), 0xA0);
  EXPECT_TRUE(session.kernel.fieldMessages.empty());
}

TEST(FieldList, FindsTheFieldHoldingAPositionWrappingBeforeTheFirst) {
  EngineSession session;
  Engine& engine = session.Engine();
  // Without any field there is no index to give, so the result is -1 and FieldAt returns an empty
  // value that must be tested before use.
  EXPECT_EQ(engine.FieldContaining(5), -1);
  EXPECT_FALSE(engine.FieldAt(5));
  session.StartField(100, 0x40);
  session.StartField(200, 0x60);
  session.StartField(1919, 0x40);
  // Indexes follow address order: 0 is the field at 100, 1 the one at 200, 2 the one at 1919.
  // Position 5 lies before the first attribute and so belongs to the last field, which runs on
  // past the end of the buffer. An attribute position belongs to its own field.
  EXPECT_EQ(engine.FieldContaining(5), 2);
  EXPECT_EQ(engine.FieldContaining(100), 0);
  EXPECT_EQ(engine.FieldContaining(150), 0);
  EXPECT_EQ(engine.FieldContaining(1000), 1);
  const auto first = engine.FieldAt(150);
  EXPECT_EQ(first->dataStart, 101);
  EXPECT_EQ(first->length, 99);
  // The attribute sits in the last of the 1920 positions, so the data begins at 0 and covers 0 to
  // 99, up to the attribute at 100.
  const auto last = engine.FieldAt(5);
  EXPECT_EQ(last->attributeAddress, 1919);
  EXPECT_EQ(last->dataStart, 0);
  EXPECT_EQ(last->length, 100);
  std::vector<int32_t> lengths;
  FieldSpan span;
  // NextField moves the index on itself, starting from -1, and ends the loop by returning false.
  // The lengths add up to 1917, which is 1920 positions less the three attributes.
  for (int32_t index = -1; engine.NextField(index, span);) lengths.push_back(span.length);
  EXPECT_EQ(lengths, (std::vector<int32_t>{99, 1718, 100}));
}

TEST(FieldList, FieldsStartedOutOfOrderAreKeptInAddressOrder) {
  EngineSession session;
  // The addresses cover insertion at the front, in the middle and at the end, including the first
  // and last positions of the buffer.
  for (const int32_t address : {100, 200, 50, 1919, 150, 0}) session.StartField(address, 0x40);
  EXPECT_EQ(session.FieldAddresses(), (std::vector<int32_t>{0, 50, 100, 150, 200, 1919}));
}

TEST(FieldList, OneFieldHoldsEveryOtherPosition) {
  EngineSession session;
  session.StartField(500, 0x40);
  // Position 3 lies before the only attribute and wraps round to it. The length is 1920 less that
  // one cell.
  EXPECT_EQ(session.Engine().FieldAt(3)->length, 1919);
}

TEST(FieldList, ARemovedFieldHandsItsCharacterAttributeMarkBack) {
  EngineSession session;
  Engine& engine = session.Engine();
  session.StartField(10, 0x40);
  session.StartField(20, 0x40);
  // Address 25 is in the field at 20, so the attribute set there marks that field and leaves the
  // one at 10 alone.
  engine.SetBufferAddress(25);
  engine.SetAttribute(kAttrForeground, 0xF2);
  EXPECT_TRUE(engine.FindField(20)->flags & kFieldCharacterAttributes);
  EXPECT_FALSE(engine.FindField(10)->flags & kFieldCharacterAttributes);
  // The argument is a list index, not an address: 1 is the field at 20. Its cells fall to the
  // field at 10, which must take over the mark or it would no longer show that it has character
  // attributes.
  engine.RemoveField(1);
  EXPECT_TRUE(engine.FindField(10)->flags & kFieldCharacterAttributes);
  // Indexes outside the list are ignored, on either side.
  engine.RemoveField(5);
  engine.RemoveField(-1);
  EXPECT_EQ(session.FieldAddresses(), std::vector<int32_t>{10});
}

TEST(SetAttribute, SetsTheCurrentCharacterAttributeAndMarksTheField) {
  EngineSession session;
  Engine& engine = session.Engine();
  session.StartField(10, 0x40);
  engine.SetBufferAddress(12);
  // Transparency alone creates the store of 1920 entries but changes neither the current attribute
  // nor the mark of the field.
  engine.SetAttribute(kAttrTransparency, 0xF1);
  EXPECT_EQ(engine.CurrentCharAttr(), CharAttr{});
  EXPECT_FALSE(engine.FindField(10)->flags & kFieldCharacterAttributes);
  EXPECT_EQ(session.Current().charAttrs.size(), 1920u);
  engine.SetAttribute(kAttrHighlighting, 0xF4);
  engine.SetAttribute(kAttrForeground, 0xF5);
  engine.SetAttribute(kAttrBackground, 0xF6);
  engine.SetAttribute(kAttrCharacterSet, 0xF8);
  // The values stand in the order foreground, background, highlighting, character set, which
  // differs from the order of the calls above. The flags have every bit of 0x1F except
  // transparency.
  EXPECT_EQ(engine.CurrentCharAttr(), (CharAttr{0x1F & ~kCharTransparency, 0xF5, 0xF6, 0xF4, 0xF8}));
  EXPECT_TRUE(engine.FindField(10)->flags & kFieldCharacterAttributes);
  // The mark is cleared by hand so that the check below shows that a reset does not set it again.
  session.Current().fields[0].flags &= ~kFieldCharacterAttributes;
  engine.SetAttribute(kAttrReset, 0x00);
  EXPECT_EQ(engine.CurrentCharAttr(), CharAttr{});
  EXPECT_FALSE(engine.FindField(10)->flags & kFieldCharacterAttributes);
}

TEST(SetAttribute, TracesTheOrderWhileTheTraceIsOn) {
  EngineSession session;
  Engine& engine = session.Engine();
  // Address 85 is row 1, column 5 counted from zero on 80 columns, which the trace prints from one
  // as screen(2,6).
  engine.SetBufferAddress(85);
  engine.SetAttribute(kAttrForeground, 0xF2);
  EXPECT_TRUE(session.Engine().trace.empty());
  engine.Settings().dataStreamTrace = true;
  engine.SetAttribute(kAttrHighlighting, 0xF1);
  engine.SetAttribute(kAttrForeground, 0xFC);
  // A value without a name is still traced, as an unknown value.
  engine.SetAttribute(kAttrBackground, 0x12);
  EXPECT_EQ(session.Engine().trace, (std::vector<std::string>{
                                        "\n< Set Attr Order: Highlight, Blink, BA: 85, screen(2,6) >",
                                        "\n< Set Attr Order: Fore, Pale Green, BA: 85, screen(2,6) >",
                                        "\n< Set Attr Order: Back, Unknown value, BA: 85, screen(2,6) >",
                                    }));
}

// Without memory for the store the user is told, the order does nothing,
// and the next one tries again.
TEST(SetAttribute, AStoreThatCannotBeMadeIsReportedAndTriedAgain) {
  EngineSession session;
  Engine& engine = session.Engine();
  // Makes the creation of the attribute store fail until the flag is cleared again.
  session.Engine().storeFails = true;
  engine.SetAttribute(kAttrForeground, 0xF2);
  ASSERT_EQ(session.kernel.questions.size(), 1u);
  EXPECT_EQ(session.kernel.questions[0].text, u"Insufficient memory to handle extended character attributes");
  EXPECT_EQ(session.kernel.questions[0].caption, u"TERM3270 Memory Error");
  EXPECT_EQ(session.kernel.questions[0].flags, 513u);
  EXPECT_EQ(engine.CurrentCharAttr(), CharAttr{});
  EXPECT_FALSE(session.Current().HasCharAttrStore());
  session.Engine().storeFails = false;
  engine.SetAttribute(kAttrForeground, 0xF2);
  EXPECT_EQ(engine.CurrentCharAttr().foreground, 0xF2);
  // Still one question, because the second order finds its memory and has nothing to report.
  EXPECT_EQ(session.kernel.questions.size(), 1u);
}

TEST(StartField, RecomputesTheCharacterAttributeMarkOfItsField) {
  EngineSession session;
  Engine& engine = session.Engine();
  engine.SetAttribute(kAttrForeground, 0xF2);
  session.Write(50, {0xC1});
  // Without this reset the fields started below would not show that the mark comes from the cell
  // at 50 alone.
  engine.SetAttribute(kAttrReset, 0);
  session.StartField(40, 0x40);
  EXPECT_TRUE(engine.FindField(40)->flags & kFieldCharacterAttributes);
  // This field runs from 61 round to 39 and has no cell with an attribute of its own, so it is not
  // marked. The cell at 50 stays with the field at 40.
  session.StartField(60, 0x40);
  EXPECT_FALSE(engine.FindField(60)->flags & kFieldCharacterAttributes);
  // The new attribute lands on the coloured cell itself and clears its character attribute, so 51
  // to 59 hold nothing that would mark the field.
  session.StartField(50, 0x40);
  EXPECT_EQ(session.Current().charAttrs[50], CharAttr{});
  EXPECT_FALSE(engine.FindField(50)->flags & kFieldCharacterAttributes);
}

TEST(SetReplyMode, StoresTheModeAndTheCharacterTypes) {
  EngineSession session;
  Engine& engine = session.Engine();
  Partition& partition = session.Current();
  EXPECT_TRUE(engine.SetReplyMode(std::vector<uint16_t>{0, 1}));
  EXPECT_EQ(partition.replyMode, kReplyModeExtendedField);
  // Cleared so that the types checked next can only come from the following call.
  partition.characterReplyTypes = 0;
  // The words are the partition, the mode and then the types. 0x42 and 0xFE are taken, and the
  // unknown 0x99 is skipped without failing the call.
  EXPECT_TRUE(engine.SetReplyMode(std::vector<uint16_t>{0, 2, 0x42, 0x99, 0xFE}));
  EXPECT_EQ(partition.replyMode, kReplyModeCharacter);
  EXPECT_EQ(partition.characterReplyTypes, kReplyForeground | kReplyInputControl);
  // A type of 0x00 asks for all types, whatever else is listed.
  EXPECT_TRUE(engine.SetReplyMode(std::vector<uint16_t>{0, 2, 0x00, 0x46}));
  EXPECT_EQ(partition.characterReplyTypes, kReplyAllTypes);
  // An unknown mode returns false but still has an effect: the partition falls back to field mode.
  EXPECT_FALSE(engine.SetReplyMode(std::vector<uint16_t>{0, 3}));
  EXPECT_EQ(partition.replyMode, kReplyModeField);
  // There is no partition 7, and a list that ends before the mode is refused as well.
  EXPECT_FALSE(engine.SetReplyMode(std::vector<uint16_t>{7, 1}));
  EXPECT_FALSE(engine.SetReplyMode(std::vector<uint16_t>{0}));
}

TEST(KernelDisplayFields, FollowTheFieldListInTheDisplay) {
  EngineSession session;
  Engine& engine = session.Engine();
  session.StartField(85, 0xF9);
  session.StartField(170, 0xCC);
  engine.SetBufferAddress(100);
  engine.SetFieldMdt(false);
  // The bit is already off, so the second call sends nothing. This is why there is only one
  // message for it.
  engine.SetFieldMdt(false);
  engine.SetBufferAddress(171);
  engine.SetFieldMdt(true);
  // Only the field at 170 still has the bit set, so one message goes out for it and none for the
  // field at 85.
  engine.ResetAllMdt();
  // Writing data over an attribute removes the field, and the kernel is told with a delete
  // message.
  session.Write(85, {0xC1});
  const auto& messages = session.kernel.fieldMessages;
  ASSERT_EQ(messages.size(), 6u);
  struct Expected {
    uint32_t id;
    int32_t row, col;
    uint32_t attribute, mask;
  };
  // Rows and columns count from zero: 85 is 1,5 and 170 is 2,10. An insert carries all attributes
  // with mask 0, while a modification carries only the bits named in its mask, so attribute 0 with
  // kKernelFieldModified clears that bit.
  const Expected expected[] = {
      {kDispMsgInsertField, 1, 5, kKernelFieldProtected | kKernelFieldModified | kKernelFieldNumeric | kKernelFieldIntensified, 0},
      {kDispMsgInsertField, 2, 10, kKernelFieldNondisplay, 0},
      {kDispMsgModifyField, 1, 5, 0, kKernelFieldModified},
      {kDispMsgModifyField, 2, 10, kKernelFieldModified, kKernelFieldModified},
      {kDispMsgModifyField, 2, 10, 0, kKernelFieldModified},
      {kDispMsgDeleteField, 1, 5, 0, 0},
  };
  for (size_t i = 0; i < messages.size(); ++i) {
    const auto& [id, record] = messages[i];
    EXPECT_EQ(id, expected[i].id) << i;
    EXPECT_EQ(record.size, 72) << i;
    EXPECT_EQ(record.row, expected[i].row) << i;
    EXPECT_EQ(record.col, expected[i].col) << i;
    EXPECT_EQ(record.fldAttr, expected[i].attribute) << i;
    EXPECT_EQ(record.fldAttrMask, expected[i].mask) << i;
    EXPECT_EQ(record.visAttr, 0u) << i;
  }
}

TEST(KernelDisplayFields, AreNotKeptByThePrinter) {
  EngineSession session(PrinterDescriptor());
  Engine& engine = session.Engine();
  session.StartField(85, 0xF9);
  engine.SetBufferAddress(86);
  engine.SetFieldMdt(false);
  engine.SetBufferAddress(85);
  engine.ClearAttributePairs();
  engine.AddAttributePair(kAttrField, 0x40);
  engine.ModifyField(1);
  session.Write(85, {0xC1});
  // The steps above include a start, two kinds of change and an overwrite, each of which sends a
  // field message on a display.
  for (const auto& [id, argument] : session.kernel.messages) {
    EXPECT_FALSE(id == kDispMsgInsertField || id == kDispMsgDeleteField || id == kDispMsgModifyField) << id;
  }
  // The list itself is kept on a printer too: the write over 85 has removed the field from it.
  EXPECT_TRUE(session.FieldAddresses().empty());
}

}  // namespace
}  // namespace ql::ibm3270::test
