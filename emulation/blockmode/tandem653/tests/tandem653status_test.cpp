// The status line on the last row and the colour map of the Tandem video
// attributes.
#include <gtest/gtest.h>

#include <string>

#include "api/emulationmessages.h"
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

// What the host's data leaves on the status row and in the cells, on a
// terminal window (colours 0 and 7).
TEST(TandemStatus, TheHostsMessagesAndAttributesAsTheRowShowsThem) {
  const struct {
    const char* name;
    int32_t format;
    bool showStatus;
    bool mappingDisabled;
    std::string host;
    int32_t row;
    int32_t column;
    std::u16string characters;
    CellAttr attribute;
  } cases[] = {
      // The message field is columns 1 to 62, the status word at 64.
      {"80 columns: the message field", Tandem653Properties::kFormat25x80, true, false,
       "\x01" "B\x03" "Z\eo" + std::string(70, 'M') + "\r", 24, 62, u"M", Attribute(kCellReverse, 0, 7)},
      {"80 columns: nothing past it", Tandem653Properties::kFormat25x80, true, false,
       "\x01" "B\x03" "Z\eo" + std::string(70, 'M') + "\r", 24, 63, u" ", Attribute(0, 0, 7)},
      {"80 columns: BLOCK", Tandem653Properties::kFormat25x80, true, false, "\x01" "B\x03" "Z", 24, 64, u"BLOCK",
       Attribute(kCellReverse, 0, 7)},
      {"132 columns: the status word", Tandem653Properties::kFormat28x132, true, false, "", 27, 116, u"CONV",
       Attribute(kCellReverse, 0, 7)},
      // A, B, ESC 6 with bit 2 (reverse), C: the attribute's cell is empty.
      {"ESC 6 in a message: A", Tandem653Properties::kFormat25x80, true, false, "\eoAB\e6\x24" "C\r", 24, 1, u"AB",
       Attribute(kCellReverse, 0, 7)},
      {"ESC 6 in a message: its cell", Tandem653Properties::kFormat25x80, true, false, "\eoAB\e6\x24" "C\r", 24, 3, u" ",
       Attribute(kCellReverse, 0, 7)},
      {"ESC 6 in a message: C", Tandem653Properties::kFormat25x80, true, false, "\eoAB\e6\x24" "C\r", 24, 4, u"C",
       Attribute(kCellReverse, 0, 7)},
      {"ESC 6 in a message: bit 4 too", Tandem653Properties::kFormat25x80, true, false, "\eoAB\e6\x34" "C\r", 24, 4,
       u"C", Attribute(kCellReverse | kCellUnderline, 0, 7)},
      {"ShowStatusField off", Tandem653Properties::kFormat25x80, false, false, "", 24, 64, u"               ",
       Attribute(kCellReverse, 0, 7)},
      // Attribute 8 (hidden) through the colour map, whose entry 8 is the
      // background on itself: foreground on background, and still hidden.
      {"hidden through the map", Tandem653Properties::kFormat25x80, true, false, "\e6\x28X", 0, 1, u"X",
       Attribute(kCellHidden, 0, 0)},
      {"hidden, the map disabled", Tandem653Properties::kFormat25x80, true, true, "\e6\x28X", 0, 1, u"X",
       Attribute(kCellHidden, 0, 7)},
      // Attribute 5 (reverse, dim): the map's entry 5 (foreground 15)
      // stands for both flags; disabled, the attribute keeps its own.
      {"reverse and dim through the map", Tandem653Properties::kFormat25x80, true, false, "\e6\x25X", 0, 1, u"X",
       Attribute(0, 0, 15)},
      {"reverse and dim, the map disabled", Tandem653Properties::kFormat25x80, true, true, "\e6\x25X", 0, 1, u"X",
       Attribute(kCellReverse | kCellDim, 0, 7)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Tandem653Harness t({.window = true});
    Tandem653EmEx& terminal = t.Terminal();
    terminal.ShowStatusField = c.showStatus;
    terminal.ColourMappingDisable = c.mappingDisabled;
    terminal.SetScreenFormat(c.format, 1);
    terminal.UpdateStatusWord();
    t.Feed(c.host);
    for (size_t i = 0; i < c.characters.size(); ++i) {
      const auto column = c.column + static_cast<int32_t>(i);
      // An empty cell shows as a blank.
      const char16_t shown = t.Char(c.row, column);
      EXPECT_EQ(shown ? shown : u' ', c.characters[i]) << column;
      EXPECT_EQ(t.Attr(c.row, column), c.attribute) << column;
    }
  }
}

TEST(TandemStatus, TheSessionsNewColoursReachTheAttributeAndTheStatusLine) {
  Tandem653Harness t({.window = true});
  Tandem653EmEx& terminal = t.Terminal();
  t.Feed("\eoNEWS\r");
  t.Kernel().windowAttribute = Attribute(0, 4, 14);
  EXPECT_EQ(t.Message(kEmMsgDefaultAttribute, 0, nullptr), 0);
  EXPECT_EQ(terminal.currentAttribute, Attribute(0, 4, 14));
  EXPECT_EQ(t.Store().CurrentWindow()->CurrentAttribute(), Attribute(0, 4, 14));
  EXPECT_EQ(t.Char(24, 1), u'N');
  EXPECT_EQ(t.Attr(24, 1), Attribute(kCellReverse, 4, 14));
  EXPECT_EQ(t.Attr(24, 64), Attribute(kCellReverse, 4, 14));
  EXPECT_EQ(t.Attr(24, 0), Attribute(0, 4, 14));
  EXPECT_EQ(t.Attr(24, 79), Attribute(0, 4, 14));
  // No stored table: the map is reset from the new colours (d = 0x4E).
  EXPECT_EQ(terminal.colourMap->Entry(1), 0x4E);
  EXPECT_EQ(terminal.colourMap->Entry(8), 0x44);
  // A kernel without an answer leaves everything.
  t.Kernel().windowAttribute.reset();
  EXPECT_EQ(t.Message(kEmMsgDefaultAttribute, 0, nullptr), 0);
  EXPECT_EQ(terminal.currentAttribute, Attribute(0, 4, 14));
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
  EXPECT_EQ(map.MapAttribute(Attribute(kCellHidden, 0, 15)), Attribute(kCellHidden, 0, 0))
      << "hidden: foreground on background, and still hidden";
  EXPECT_EQ(map.MapAttribute(Attribute(kCellBlink, 0, 15)), Attribute(kCellBlink, 8, 7)) << "entry 2's bit 7 too";
  EXPECT_EQ(map.MapAttribute(Attribute(kCellReverse, 0, 15)), Attribute(0, 0, 7));
  EXPECT_EQ(map.MapAttribute(Attribute(kCellDim, 0, 15)), Attribute(kCellDim, 0, 15)) << "unchanged colours keep it";
  EXPECT_EQ(AttributeToMapIndex(kCellDim | kCellUnderline), 17);
  EXPECT_EQ(MapIndexToFlags(17), kCellDim | kCellUnderline);
  EXPECT_EQ(map.MapHostAttribute(Attribute(17, 0, 15)), Attribute(1, 0, 6)) << "the flags are the index";
}

// Bit i of a video attribute's index stands for the i-th of dim, blink,
// reverse, hidden and underline, in both directions; the index's bits
// above the fifth are not its own.
TEST(TandemColourMap, EveryIndexIsItsFlagsAndBack) {
  const uint32_t bitFlags[] = {kCellDim, kCellBlink, kCellReverse, kCellHidden, kCellUnderline};
  for (int32_t index = 0; index < 32; ++index) {
    uint32_t flags = 0;
    for (int32_t bit = 0; bit < 5; ++bit)
      if (index & (1 << bit)) flags |= bitFlags[bit];
    EXPECT_EQ(MapIndexToFlags(index), flags) << index;
    EXPECT_EQ(MapIndexToFlags(index + 32), flags) << index + 32;
    EXPECT_EQ(AttributeToMapIndex(flags), index) << index;
    EXPECT_EQ(AttributeToMapIndex(flags | kCellBold), index) << "a flag of no entry, " << index;
  }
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
