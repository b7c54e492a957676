// What the cells show after the host's video attributes: the colour map's
// colours reach the cells of an attribute cell or a field, reverse and dim
// shown by those colours, hidden kept.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "api/emulationmessages.h"
#include "blockstore/colourmap.h"
#include "tandem653/tandemcolourmap.h"
#include "tandem653harness.h"

namespace ql::tandem::test {
namespace {

// The window's colours 0 and 7 give the reset map d = 0x0F: entry 0 0x07,
// 1 0x0F, 2 0x87, 4 0x07, 5 0x0F, 8 0x00, 16 0x06, 17 0x86.
TEST(TandemColours, AnAttributeCellsMappedColoursReachTheCellsAfterIt) {
  const struct {
    const char* name;
    char16_t attribute;
    bool mappingDisabled;
    CellAttr shown;
  } cases[] = {
      {"plain: entry 0, the window's colours", 0x20, false, Attribute(0, 0, 7)},
      {"dim: entry 1's bright foreground shows it", 0x21, false, Attribute(0, 0, 15)},
      {"blink: entry 2's background bit 7, blink kept", 0x22, false, Attribute(kCellBlink, 8, 7)},
      {"reverse: entry 4 changes no colour, the flag stays", 0x24, false, Attribute(kCellReverse, 0, 7)},
      {"reverse and dim: entry 5's colours show both", 0x25, false, Attribute(0, 0, 15)},
      {"hidden: entry 8, foreground on background, still hidden", 0x28, false, Attribute(kCellHidden, 0, 0)},
      {"underline: entry 16", 0x30, false, Attribute(kCellUnderline, 0, 6)},
      {"underline and dim: entry 17", 0x31, false, Attribute(kCellUnderline, 8, 6)},
      {"dim, the map disabled: its own flag", 0x21, true, Attribute(kCellDim, 0, 7)},
      {"reverse and dim, the map disabled", 0x25, true, Attribute(kCellReverse | kCellDim, 0, 7)},
      {"hidden, the map disabled", 0x28, true, Attribute(kCellHidden, 0, 7)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Tandem653Harness t({.window = true});
    t.Terminal().ColourMappingDisable = c.mappingDisabled;
    // The attribute at column 0, its text, then a plain attribute cell.
    t.Feed("\e6");
    t.Feed(std::string(1, static_cast<char>(c.attribute)) + "XY\e6 Z");
    EXPECT_EQ(t.Shown(0), " XY Z");
    EXPECT_EQ(t.Attr(0, 1), c.shown);
    EXPECT_EQ(t.Attr(0, 2), c.shown);
    // The plain cell's attribute runs on from column 4 to the row's end.
    EXPECT_EQ(t.Attr(0, 4), Attribute(0, 0, 7));
    EXPECT_EQ(t.Attr(0, 79), Attribute(0, 0, 7));
    EXPECT_EQ(t.Disagreement(), "");
  }
}

TEST(TandemColours, WithoutTextAfterItTheAttributeRunsToTheNextAttributeCell) {
  Tandem653Harness t({.window = true});
  t.Feed("\e6\x21" "\r\n\n\e6 ");
  EXPECT_EQ(t.Attr(0, 1), Attribute(0, 0, 15));
  EXPECT_EQ(t.Attr(1, 40), Attribute(0, 0, 15)) << "on over the next row";
  EXPECT_EQ(t.Attr(2, 1), Attribute(0, 0, 7)) << "from the next attribute cell";
  EXPECT_EQ(t.Disagreement(), "");
}

TEST(TandemColours, AFieldsMappedColoursReachItsCells) {
  Tandem653Harness t({.window = true});
  // Block mode, the protect submode, a field at (0, 5) of attribute 17.
  t.Feed("\x01" "B\x03Z\eW\x11 %\x1d" "1@");
  t.Feed("\x11 &AB");
  EXPECT_EQ(t.Shown(0), "      AB");
  EXPECT_EQ(t.Attr(0, 6), Attribute(kCellUnderline, 8, 6));
  EXPECT_EQ(t.Attr(0, 7), Attribute(kCellUnderline, 8, 6));
  EXPECT_EQ(t.Attr(0, 60), Attribute(kCellUnderline, 8, 6));
  EXPECT_EQ(t.Disagreement(), "");
}

// Message 8206 with the window's new colours: the map is reset from them,
// and what the host marks next shows the new map's colours.
TEST(TandemColours, TheSessionsNewColoursResetTheMapTheCellsTake) {
  Tandem653Harness t({.window = true});
  t.Kernel().windowAttribute = Attribute(0, 4, 14);
  ASSERT_EQ(t.Message(kEmMsgDefaultAttribute, 0, nullptr), 0);
  // d = 0x4E: entry 1 0x4E, entry 4 0x46, entry 8 0x44.
  t.Feed("A\e6\x21" "B\e6\x24" "C\e6\x28" "D");
  EXPECT_EQ(t.Attr(0, 0), Attribute(0, 4, 14)) << "the new current attribute";
  EXPECT_EQ(t.Attr(0, 2), Attribute(kCellDim, 4, 14)) << "dim: the new entry 1 changes no colour";
  EXPECT_EQ(t.Attr(0, 4), Attribute(0, 4, 6)) << "reverse: entry 4 now changes the foreground";
  EXPECT_EQ(t.Attr(0, 6), Attribute(kCellHidden, 4, 4));
  EXPECT_EQ(t.Disagreement(), "");
}

// The module keeps what the map answered for each video attribute: every
// change of the map or of what it maps under gives the next attribute cell
// the map's new answer, the one a terminal that never mapped before shows.
TEST(TandemColours, AnAttributeIsMappedAgainOnceTheMapOrItsInputsChange) {
  const struct {
    const char* name;
    const char* before;
    std::function<void(Tandem653Harness&)> change;
  } cases[] = {
      {"entry 1 loaded by the host", "", [](Tandem653Harness& t) { t.Feed("\e-0;1;1q25"); }},
      {"the map reset by the host after a load", "\e-0;1;1q25", [](Tandem653Harness& t) { t.Feed("\e-1q"); }},
      {"colour mapping disabled", "", [](Tandem653Harness& t) { t.Terminal().ColourMappingDisable = true; }},
      {"the session's new colours", "",
       [](Tandem653Harness& t) {
         t.Kernel().windowAttribute = Attribute(0, 4, 14);
         ASSERT_EQ(t.Message(kEmMsgDefaultAttribute, 0, nullptr), 0);
       }},
      {"entry 1 set through the settings", "", [](Tandem653Harness& t) { t.Terminal().colourMap->SetEntry(1, 0x25, 0); }},
      {"another map given to the windows", "",
       [](Tandem653Harness& t) { t.Terminal().store.SetColourMapAll(std::make_shared<block::ColourMap>()); }},
      // The map itself stays: the attribute is mapped from the new current
      // attribute's colours, which entry 1 now leaves unchanged.
      {"a new default attribute from the host", "", [](Tandem653Harness& t) { t.Feed("\e7\x21"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Tandem653Harness t({.window = true});
    t.Feed(c.before);
    t.Feed("\e6\x21" "X");
    const CellAttr first = t.Attr(0, 1);
    c.change(t);
    t.Feed("\e6\x21" "Y");
    Tandem653Harness fresh({.window = true});
    fresh.Feed(c.before);
    c.change(fresh);
    fresh.Feed("\e6\x21" "Y");
    EXPECT_NE(t.Attr(0, 3), first) << "the change changes what the attribute shows";
    EXPECT_EQ(t.Attr(0, 3), fresh.Attr(0, 1));
    EXPECT_EQ(t.Disagreement(), "");
  }
}

}  // namespace
}  // namespace ql::tandem::test
