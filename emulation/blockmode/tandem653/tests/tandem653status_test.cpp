// The status line on the last row and the colour map of the Tandem video
// attributes.
#include <gtest/gtest.h>

#include <string>

#include "tandem653/tandemcolourmap.h"
#include "tandem653harness.h"

namespace ql::tandem::test {
namespace {

TEST(TandemStatus, TheStatusWordStandsAt16ColumnsFromTheRightEdge) {
  const struct {
    int32_t format;
    bool block;
    bool insert;
    bool locked;
    bool shown;
    int32_t row;
    int32_t column;
    std::string word;
  } cases[] = {
      {Tandem653Properties::kFormat25x80, true, false, false, true, 24, 64, "BLOCK"},
      {Tandem653Properties::kFormat25x80, true, true, false, true, 24, 64, "INSERT MODE"},
      {Tandem653Properties::kFormat25x80, true, true, true, true, 24, 64, "KBD LOCKED"},
      {Tandem653Properties::kFormat28x132, false, false, false, true, 27, 116, "CONV"},
      {Tandem653Properties::kFormat25x40, true, false, false, true, 24, 24, "BLOCK"},
      {Tandem653Properties::kFormat25x80, true, false, false, false, 24, 64, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    Tandem653Harness t;
    Tandem653Em& terminal = t.Terminal();
    terminal.SetScreenFormat(c.format, 1);
    if (c.block) terminal.ResetTerminal(Tandem653Em::kResetToBlock);
    terminal.insertActive = c.insert;
    terminal.keyboardLocked = c.locked;
    terminal.ShowStatusField = c.shown;
    terminal.UpdateStatusWord();
    EXPECT_EQ(t.Shown(c.row), c.word.empty() ? "" : std::string(static_cast<size_t>(c.column), ' ') + c.word);
    for (int32_t column = c.column; column < c.column + 15; ++column)
      EXPECT_EQ(t.Attr(c.row, column), Attribute(0x10, 0, 15)) << column;
  }
}

TEST(TandemStatus, AMessageChangesItsAttributeAtEachEscape6) {
  Tandem653Harness t;
  Tandem653Em& terminal = t.Terminal();
  EXPECT_EQ(terminal.messageWidth, 62);
  // 0x34: bits 2 and 4, reverse and underline (bit 5 is no attribute bit).
  terminal.WriteStatusMessage(u"AB\x1b" u"6\x34" u"C\x1bxD");
  EXPECT_EQ(t.Char(24, 1), u'A');
  EXPECT_EQ(t.Char(24, 2), u'B');
  EXPECT_EQ(t.Attr(24, 1), Attribute(0x10, 0, 15));
  EXPECT_EQ(t.Attr(24, 2), Attribute(0x10, 0, 15));
  EXPECT_EQ(terminal.statusText[2], 0) << "the attribute's own cell is empty";
  EXPECT_EQ(t.Attr(24, 3), Attribute(0x10 | kCellUnderline, 0, 15));
  EXPECT_EQ(t.Char(24, 4), u'C');
  EXPECT_EQ(t.Attr(24, 4), Attribute(0x10 | kCellUnderline, 0, 15));
  EXPECT_EQ(terminal.statusText[4], 0) << "ESC x takes a cell and shows nothing";
  EXPECT_EQ(t.Char(24, 6), u'D');
  // A text that ends inside an escape ends there.
  terminal.WriteStatusMessage(u"Z\x1b" u"6");
  EXPECT_EQ(t.Char(24, 1), u'Z');
  EXPECT_EQ(terminal.statusText[1], 0);
  // The message field ends before the status word.
  terminal.WriteStatusMessage(std::u16string(100, u'M'));
  EXPECT_EQ(t.Shown(24), " " + std::string(62, 'M') + " CONV");
}

TEST(TandemColourMap, TheResetMapAndItsColours) {
  Tandem653Harness t;
  const TandemColourMap& map = *t.Terminal().colourMap;
  const struct {
    int32_t index;
    uint8_t entry;
  } entries[] = {{0, 0x07}, {1, 0x0F}, {2, 0x87}, {7, 0x8F}, {8, 0x00}, {15, 0x06}, {16, 0x06}, {17, 0x86}, {23, 0x06},
                 {27, 0x8F}, {31, 0x0F}};
  for (const auto& e : entries) EXPECT_EQ(map.Entry(e.index), e.entry) << e.index;
  EXPECT_EQ(map.MapAttribute(Attribute(kCellHidden, 0, 15)), Attribute(0, 0, 0)) << "hidden: foreground on background";
  EXPECT_EQ(map.MapAttribute(Attribute(kCellBlink, 0, 15)), Attribute(kCellBlink, 8, 7)) << "entry 2's bit 7 too";
  EXPECT_EQ(map.MapAttribute(Attribute(kCellReverse, 0, 15)), Attribute(0, 0, 7));
  EXPECT_EQ(map.MapAttribute(Attribute(kCellDim, 0, 15)), Attribute(kCellDim, 0, 15)) << "unchanged colours keep it";
  EXPECT_EQ(AttributeToMapIndex(kCellDim | kCellUnderline), 17);
  EXPECT_EQ(MapIndexToFlags(17), kCellDim | kCellUnderline);
  EXPECT_EQ(map.MapHostAttribute(Attribute(17, 0, 15)), Attribute(1, 0, 6)) << "the flags are the index";
}

TEST(TandemColourMap, WithMappingOffAttributesWithoutColoursTakeTheCurrentOnes) {
  Tandem653Harness t;
  Tandem653Em& terminal = t.Terminal();
  terminal.ColourMappingDisable = true;
  terminal.currentAttribute = Attribute(0, 1, 14);
  const TandemColourMap& map = *terminal.colourMap;
  EXPECT_EQ(map.MapAttribute(Attribute(kCellBlink, 0, 0)), Attribute(kCellBlink, 1, 14));
  EXPECT_EQ(map.MapAttribute(Attribute(kCellHidden, 0, 0)), Attribute(kCellHidden, 0, 0)) << "hidden alone stays";
  EXPECT_EQ(map.MapAttribute(Attribute(kCellBlink, 2, 3)), Attribute(kCellBlink, 2, 3));
  EXPECT_EQ(map.MapHostAttribute(Attribute(4, 0, 0)), Attribute(4, 1, 14));
}

}  // namespace
}  // namespace ql::tandem::test
