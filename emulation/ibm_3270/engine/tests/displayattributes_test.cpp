/*
 * Checks how field attributes, extended colours, highlighting, outlining and character attributes
 * are combined into the flags and two colours of a display cell. The fixture loads the display's
 * colours and starts fields at position 10, then asks the engine for the resulting cell. Later
 * tests lay character attributes over a field, follow lines from one attribute position to the
 * next, and translate the field attribute byte for the kernel.
 */
#include <gtest/gtest.h>

#include "testengine.h"

namespace ql::ibm3270::test {
namespace {

// Flags, background and foreground, with values chosen apart from each other so that a test can
// tell a default from a computed colour.
constexpr CellAttr kDefault{0x8000, 1, 2};
constexpr CellAttr kAttributeCell{0x4000, 3, 5};

// A display session with the display's starting colours.
class DisplayAttributes : public ::testing::Test {
 protected:
  void SetUp() override {
    ColourSettings& colours = session.Engine().Colours();
    colours.defaultAttribute = kDefault;
    colours.fieldAttributeCell = kAttributeCell;
    colours.baseColours = kDisplayBaseColours;
    colours.normalClassColour = kDisplayNormalClassColour;
    colours.intensifiedClassColour = kDisplayIntensifiedClassColour;
    colours.detectableClassColour = kDisplayDetectableClassColour;
  }
  // Starts a field at position 10 and returns how it is displayed. Repeated calls use the same
  // position, and settings must be changed before the call to have an effect.
  CellAttr Of(std::initializer_list<AttributePair> pairs) {
    session.StartFieldExtended(10, pairs);
    return session.Engine().FieldDisplayAttribute(session.Engine().FindField(10));
  }
  EngineSession session;
};

TEST(ColourIndex, MapsTheDataStreamColours) {
  const std::pair<uint8_t, uint8_t> colours[] = {
      {0xF0, 0},  {0xF8, 0},  {0xF1, 9},  {0xF2, 4},  {0xF3, 12}, {0xF5, 11}, {0xF6, 6},  {0xF7, 15},
      {0xFF, 15}, {0xF9, 1},  {0xFA, 14}, {0xFB, 13}, {0xFC, 2},  {0xFD, 3},  {0xFE, 8},  {0xF4, 10},
      {0x00, 10}, {0x42, 10},
  };
  for (const auto& [colour, index] : colours) EXPECT_EQ(Engine::ColourIndex(colour), index) << int(colour);
}

// A list of attribute pairs and the cell they must give; the background stands before the
// foreground.
struct AttributeCase {
  const char* name;
  std::initializer_list<AttributePair> pairs;
  CellAttr expected;  // {flags, background, foreground}
};

TEST_F(DisplayAttributes, ComeFromTheFieldAttributeOrItsColours) {
  // In the field attribute 0x20 means protected, 0x08 intensified and both bits of 0x0C
  // nondisplay, so 0x68 is protected and intensified and takes colour 15. An explicit colour
  // replaces this scheme: the other colour comes from the default and the protected flag is not
  // set. Outlining 0x0F shows no flag for its right line, which belongs to the next attribute
  // position.
  const AttributeCase cases[] = {
      {"unprotected", {{kAttrField, 0x40}}, {0, 0, 10}},
      {"protected", {{kAttrField, 0x60}}, {kShowProtected, 0, 9}},
      {"unprotected intensified", {{kAttrField, 0x48}}, {kShowIntensified, 0, 4}},
      {"protected intensified", {{kAttrField, 0x68}}, {kShowIntensified | kShowProtected, 0, 15}},
      {"nondisplay", {{kAttrField, 0x4C}}, {kShowNondisplay, 0, 10}},
      {"foreground colour", {{kAttrField, 0x60}, {kAttrForeground, 0xF6}}, {0, kDefault.colour1, 6}},
      {"background colour", {{kAttrField, 0x40}, {kAttrBackground, 0xF1}}, {0, 9, kDefault.colour2}},
      {"no field attribute", {{kAttrForeground, 0xF2}}, {0, kDefault.colour1, 4}},
      {"blink", {{kAttrField, 0x40}, {kAttrHighlighting, 0xF1}}, {kShowBlink, 0, 10}},
      {"reverse", {{kAttrField, 0x40}, {kAttrHighlighting, 0xF2}}, {kShowReverse, 0, 10}},
      {"underscore", {{kAttrField, 0x40}, {kAttrHighlighting, 0xF4}}, {kShowUnderscore, 0, 10}},
      {"normal intensified", {{kAttrField, 0x48}, {kAttrHighlighting, 0xF0}}, {kShowIntensified, 0, 4}},
      {"underscored nondisplay", {{kAttrField, 0x4C}, {kAttrHighlighting, 0xF4}},
       {kShowUnderscore | kShowNondisplay, 0, 10}},
      {"outlined box", {{kAttrField, 0x60}, {kAttrOutlining, 0x0F}},
       {kShowProtected | kShowUnderline | kShowOverline | kShowLeftLine, 0, 9}},
      {"Fujitsu outline", {{kAttrField, 0x60}, {kAttrOutliningFujitsu, 0x3E}},
       {kShowProtected | kShowBlink | kShowReverse | kShowUnderline | kShowOverline | kShowLeftLine, 0, 9}},
      {"Fujitsu normal class", {{kAttrFieldFujitsu, 0x20}}, {0, 0, 10}},
      {"Fujitsu intensified class", {{kAttrFieldFujitsu, 0x08}}, {0, 0, 4}},
      {"Fujitsu detectable class", {{kAttrFieldFujitsu, 0x04}}, {0, 0, 15}},
      {"Fujitsu nondisplay class", {{kAttrFieldFujitsu, 0x0C}}, {kShowNondisplay, 0, kDefault.colour2}},
  };
  for (const auto& c : cases) EXPECT_EQ(Of(c.pairs), c.expected) << c.name;
  EXPECT_EQ(session.Engine().FieldDisplayAttribute(nullptr), kDefault);
  // No field attribute stands at position 11, so it gets the default although the field before it
  // covers it.
  EXPECT_EQ(session.Engine().PositionDisplayAttribute(11), kDefault);
  EXPECT_EQ(session.Engine().PositionDisplayAttribute(10), Of({{kAttrField, 0x40}}));
}

TEST_F(DisplayAttributes, NumericFieldsShowAsNumericWithUseNumeric) {
  session.Engine().Settings().useNumeric = true;
  EXPECT_EQ(Of({{kAttrField, 0x50}}), (CellAttr{kShowNumeric, 0, 10}));
  // 0x78 is 0x40 with the bits for protected, numeric and intensified, and all three show as
  // flags.
  EXPECT_EQ(Of({{kAttrField, 0x78}}), (CellAttr{kShowIntensified | kShowNumeric | kShowProtected, 0, 15}));
}

TEST_F(DisplayAttributes, DottedInputFieldsAreUnprotectedOnes) {
  session.Engine().Settings().dottedInputFields = true;
  EXPECT_EQ(Of({{kAttrField, 0x40}}).flags, kShowDottedField);
  EXPECT_EQ(Of({{kAttrField, 0x60}}).flags, kShowProtected);
}

TEST_F(DisplayAttributes, FujitsuColoursFollowTheDisplayBitsInTheFujitsuOrderSet) {
  EngineSettings& settings = session.Engine().Settings();
  settings.fujitsuOrderSet = 2;
  settings.modelNumber = 8;
  // The Fujitsu order set alone is not enough. With model 8 the attribute 0x44 keeps the base
  // colour 10, and with model 9 it becomes 15.
  EXPECT_EQ(Of({{kAttrField, 0x44}}).colour2, 10);  // base colour: not a Fujitsu model
  settings.modelNumber = 9;
  const std::pair<uint8_t, uint8_t> colours[] = {{0x40, 10}, {0x44, 15}, {0x48, 4}, {0x4C, kDefault.colour2}};
  for (const auto& [attribute, colour] : colours) EXPECT_EQ(Of({{kAttrField, attribute}}).colour2, colour);
  EngineSession printer(PrinterDescriptor());
  // The printer takes over the same settings and colours, so the device is the only difference,
  // and it falls back to the base colour.
  printer.Engine().Settings() = settings;
  printer.Engine().Colours() = session.Engine().Colours();
  printer.StartField(10, 0x44);
  EXPECT_EQ(printer.Engine().FieldDisplayAttribute(printer.Engine().FindField(10)).colour2, 10);
}

TEST_F(DisplayAttributes, CharacterAttributesLieOverTheField) {
  Engine& engine = session.Engine();
  const CellAttr field{kShowBlink | kShowProtected | kShowIntensified, 0, 9};
  // Attributes set here stay in force for later writes and add up: position 20 has a foreground,
  // 21 also a background and reverse, and 22 and 23 change only the highlighting.
  engine.SetAttribute(kAttrForeground, 0xF2);
  session.Write(20, {0xC1});
  engine.SetAttribute(kAttrBackground, 0xF5);
  engine.SetAttribute(kAttrHighlighting, 0xF2);
  session.Write(21, {0xC1});
  engine.SetAttribute(kAttrHighlighting, 0xF0);
  session.Write(22, {0xC1});
  engine.SetAttribute(kAttrHighlighting, 0x77);
  session.Write(23, {0xC1});
  EXPECT_EQ(engine.ApplyCharAttr(19, field), field);
  EXPECT_EQ(engine.ApplyCharAttr(20, field), (CellAttr{field.flags, 0, 4}));
  // Character highlighting replaces the field's blink, while protected and intensified remain.
  EXPECT_EQ(engine.ApplyCharAttr(21, field), (CellAttr{kShowReverse | kShowProtected | kShowIntensified, 11, 4}));
  // Highlighting 0xF0 lets the field's own blink show again, whereas the unknown 0x77 on the next
  // position removes it and puts nothing in its place.
  EXPECT_EQ(engine.ApplyCharAttr(22, field), (CellAttr{field.flags, 11, 4}));
  EXPECT_EQ(engine.ApplyCharAttr(23, field), (CellAttr{kShowProtected | kShowIntensified, 11, 4}));
}

// A right line is drawn at the next field-attribute position; line halves
// continue through the attribute positions.
TEST_F(DisplayAttributes, AttributePositionsCarryLinesToTheNext) {
  Engine& engine = session.Engine();
  uint32_t carried = 0;
  EXPECT_EQ(engine.AttributeCellDisplay(carried), kAttributeCell);
  EXPECT_EQ(Of({{kAttrField, 0x60}, {kAttrOutlining, 0x02}}).flags, kShowProtected | kShowLeftLine);
  // The argument is both input and output: the lines come in from the cells before, and the left
  // line is used up while the underline is handed on.
  carried = kShowUnderline | kShowLeftLine;
  CellAttr first = engine.AttributeCellDisplay(carried);
  EXPECT_EQ(first.flags, kDefault.flags | kShowLeftLine | kShowUnderlineRight);
  EXPECT_EQ(carried, kShowUnderline);
  // Even with nothing passed in, this call still draws a left line and the other half of the
  // underline, because the engine remembers them from earlier. The calls must therefore follow the
  // order of the screen positions.
  carried = 0;
  CellAttr second = engine.AttributeCellDisplay(carried);
  EXPECT_EQ(second.flags, kDefault.flags | kShowLeftLine | kShowUnderlineLeft);
  CellAttr third = engine.AttributeCellDisplay(carried);
  EXPECT_EQ(third, kAttributeCell);
  Of({{kAttrField, 0x60}, {kAttrOutlining, 0x02}});
  // Drops the remembered lines, so the right line of the field just started does not reach the
  // next attribute position.
  engine.ResetLineCarry();
  EXPECT_EQ(engine.AttributeCellDisplay(carried), kAttributeCell);
}

TEST(KernelFieldAttribute, TranslatesTheFieldAttributeByte) {
  // 0x61 is 0x40 plus protected and modified, and 0x40 itself adds nothing. 0x4C has the bits of
  // both 0x44 and 0x48 but must give nondisplay alone.
  const std::pair<uint8_t, uint32_t> cases[] = {
      {0x40, 0},
      {0x61, kKernelFieldProtected | kKernelFieldModified},
      {0x50, kKernelFieldNumeric},
      {0x44, kKernelFieldDetectable},
      {0x48, kKernelFieldIntensified},
      {0x4C, kKernelFieldNondisplay},
  };
  for (const auto& [attribute, kernel] : cases) EXPECT_EQ(Engine::KernelFieldAttribute(attribute), kernel);
}

}  // namespace
}  // namespace ql::ibm3270::test
