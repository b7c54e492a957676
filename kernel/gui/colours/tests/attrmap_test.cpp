// The attribute map: how cell attributes become display attributes, the
// tables behind them and what the emulation sets.
#include "colours/attrmap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/kernellanguage.h"
#include "testing/temphome.h"

namespace ql {
// GoogleTest finds this printer by argument-dependent lookup, so it has to stand in the namespace
// of DisplayAttr. The conversion to int makes the last field print as a number and not as a
// character.
void PrintTo(const DisplayAttr& attribute, std::ostream* out) {
  *out << "{flags " << attribute.flags << ", fg " << attribute.foreground << ", bg " << attribute.background
       << ", line " << attribute.lineColour << ", explicit " << int{attribute.explicitBackground} << "}";
}
}  // namespace ql

namespace ql::gui::test {
namespace {

// One row of the table: setup changes a fresh map, the cell is mapped with no attribute
// suppressed, and the result must equal expected. A null setup or check is skipped.
struct DisplayCase {
  const char* name;
  std::function<void(AttrMap&)> setup;
  CellAttr cell;
  DisplayAttr expected;
  // What else the case shows of the map, when anything.
  std::function<void(const AttrMap&)> check;
};

// Prints the name alone, since the functions in a case have no readable form.
void PrintTo(const DisplayCase& entry, std::ostream* out) { *out << entry.name; }

class AttrMapDisplayTest : public ::testing::TestWithParam<DisplayCase> {};

// The check runs after the mapping and gets the map as const, so it can only look at what setup
// left behind.
TEST_P(AttrMapDisplayTest, MapsTheCell) {
  const DisplayCase& entry = GetParam();
  AttrMap map;
  if (entry.setup) entry.setup(map);
  EXPECT_EQ(map.GetDisplayAttr(entry.cell, 0), entry.expected);
  if (entry.check) entry.check(map);
}

// Foreground 3 on background 5 with underline; the final 1 marks the colours as explicit, which
// shields them from entry 0 and from the cell's colour numbers.
const AttrColour kExplicitEntry{3, 5, kCellUnderline, 1};
// Its only bit lies above the low sixteen, so nothing of it can enter the attribute mask.
const DisplayExtraAttributeRecord kHighBitOnly{0x10000, u"Xtr", u"Extra"};
const DisplayExtraAttributeRecord kBit15{0x8000, u"B15", u"Bit fifteen"};
// A list holding just the terminator, which is how an empty list is passed.
const uint32_t kNoFields[] = {kFieldListEnd};

// A cell is flags, background number, foreground number: {0, 4, 7} shows as 7 on 4. The expected
// value is flags, foreground, background, line colour and the explicit background flag. That flag
// is 1 for background 4 in display mode 1, yet 0 for background 0 in the same mode.
const DisplayCase kDisplayCases[] = {
    {"BoldBrightensTheNormalForeground", nullptr, CellAttr{kCellBold, 0, 7}, DisplayAttr{kCellBold, 15, 0, 15, 0},
     nullptr},
    {"DimModeFourTogglesBrightOff",
     [](AttrMap& map) {
       // Bold mode 2, dim mode 4. Entry 0 becomes bright white, and since mode 4 flips the bright
       // bit, the dim cell goes from 15 to 7.
       map.SetIntensityModes(2, 4);
       map.SetAttrColour(0, AttrColour{15, 0, 0, 0});
     },
     CellAttr{kCellDim, 0, 7}, DisplayAttr{kCellDim, 7, 0, 7, 0}, nullptr},
    {"BoldWinsOverDim", nullptr, CellAttr{kCellBold | kCellDim, 0, 7},
     DisplayAttr{kCellBold | kCellDim, 15, 0, 15, 0}, nullptr},
    {"ReverseModeOneTakesTheReverseColour", [](AttrMap& map) { map.SetReverse(1, 8); },
     CellAttr{kCellReverse, 0, 7}, DisplayAttr{kCellReverse, 7, 8, 7, 0}, nullptr},
    // Swapped to 0 on 7, then the text takes the background: both the old
    // foreground, the lines the old background.
    {"ReverseModeZeroThenInvisible", nullptr, CellAttr{kCellReverse | kCellHidden, 0, 7},
     DisplayAttr{kCellReverse | kCellHidden, 7, 7, 0, 0}, nullptr},
    {"DisplayModeOneTakesTheCellsColourNumbers", [](AttrMap& map) { map.SetDisplayMode(1, 0); },
     CellAttr{0, 4, 7}, DisplayAttr{0, 7, 4, 7, 1}, nullptr},
    {"AnExplicitEntryIgnoresTheCellsColourNumbers",
     [](AttrMap& map) {
       // In this mode the cell's own 1 on 4 would show; the explicit entry's 3 on 5 wins.
       map.SetDisplayMode(1, 0);
       map.SetAttrColour(kCellUnderline, kExplicitEntry);
     },
     CellAttr{kCellUnderline, 4, 1}, DisplayAttr{kCellUnderline, 3, 5, 3, 1}, nullptr},
    {"EntryZeroPropagatesToEveryEntryNotExplicit",
     [](AttrMap& map) {
       // The explicit entry comes first, so that setting entry 0 afterwards has something it must
       // leave alone.
       map.SetAttrColour(kCellUnderline, kExplicitEntry);
       map.SetAttrColour(0, AttrColour{2, 0, 0, 0});
     },
     CellAttr{kCellBlink, 0, 7}, DisplayAttr{kCellBlink, 2, 0, 2, 0},
     [](const AttrMap& map) {
       // Starts at 1, as entry 0 is the source of the colours. The underline entry keeps 3 and the
       // others take 2.
       for (uint32_t index = 1; index < AttrMap::kEntries; ++index)
         EXPECT_EQ(map.GetAttrColour(index).foreground, index == kCellUnderline ? 3u : 2u) << index;
     }},
    // Nothing maps to palette index 9 any more: colour number 9 shows as 1.
    {"FindColourNumberMissesAnUnmappedIndex",
     [](AttrMap& map) {
       // After the remapping both 1 and 9 show as palette index 1. Looking up 1 gives the lower
       // number, and looking up 9, which has no number left, gives 0.
       map.SetDisplayMode(1, 0);
       map.SetColourNumber(9, 1);
     },
     CellAttr{0, 0, 9}, DisplayAttr{0, 1, 0, 1, 0},
     [](const AttrMap& map) {
       EXPECT_EQ(map.FindColourNumber(9), 0u);
       EXPECT_EQ(map.FindColourNumber(1), 1u);
     }},
    {"AnEmptyFieldKindListColoursNoField",
     [](AttrMap& map) {
       // Marks a kind first, so that the empty list has to replace the earlier one and not merely
       // add nothing to it.
       const uint32_t fields[] = {0x50000000, kFieldListEnd};
       map.SetFieldKinds(fields);
       map.SetFieldKinds(kNoFields);
     },
     CellAttr{0, 0, 7}, DisplayAttr{0, 7, 0, 7, 0},
     [](const AttrMap& map) {
       EXPECT_FALSE(map.ColoursFields());
       EXPECT_FALSE(map.IsFieldKindMarked(0x50000000));
     }},
    {"AnExtraAttributeWithoutLowBitsChangesNothing",
     [](AttrMap& map) { map.SetExtraAttributes(1, &kHighBitOnly); }, CellAttr{0, 0, 7}, DisplayAttr{0, 7, 0, 7, 0},
     [](const AttrMap& map) {
       // Texts 9 to 15 belong to bits 8 to 14 of the mask, an index being the bit number plus one.
       EXPECT_EQ(map.ExtraAttributeMask(), 0u);
       for (uint32_t index = 9; index < 16; ++index) EXPECT_EQ(map.GetAttrText(index, true), u"") << index;
     }},
    {"AttributeTextSixteenStaysEmpty", [](AttrMap& map) { map.SetExtraAttributes(1, &kBit15); },
     CellAttr{0, 0, 7}, DisplayAttr{0, 7, 0, 7, 0},
     [](const AttrMap& map) {
       // Bit 15 would have text 16, which stays empty in both forms, although the bit itself does
       // join the mask.
       EXPECT_EQ(map.GetAttrText(16, true), u"");
       EXPECT_EQ(map.GetAttrText(16, false), u"");
       EXPECT_EQ(map.ExtraAttributeMask(), 0x8000u);
     }},
};

// The case name becomes part of the test name, so it may hold only letters and digits and must be
// unique in the table.
INSTANTIATE_TEST_SUITE_P(EdgeCases, AttrMapDisplayTest, ::testing::ValuesIn(kDisplayCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The second argument of GetDisplayAttr lists flags to leave out. With blink and hidden suppressed
// the cell shows as plain text, 7 on 0, and both flags are gone from the result.
TEST(AttrMapTest, SuppressedBitsAreNotApplied) {
  AttrMap map;
  EXPECT_EQ(map.GetDisplayAttr(CellAttr{kCellBlink | kCellHidden, 0, 7}, kCellBlink | kCellHidden),
            (DisplayAttr{0, 7, 0, 7, 0}));
  // The second flag byte passes; the entry's features replace the low byte.
  map.SetAttrColour(kCellBold, AttrColour{7, 0, kCellUnderline, 0});
  // Bold picks the entry, whose features hold only underline: 0x1200 survives from the cell, bold
  // goes and underline comes in.
  EXPECT_EQ(map.GetDisplayAttr(CellAttr{0x1200 | kCellBold, 0, 7}, 0).flags, 0x1200u | kCellUnderline);
}

// Modes 2, 3 and 4 work on the bright bit, value 8: mode 2 sets it (7 to 15), mode 3 clears it (15
// to 7) and mode 4 flips it both ways. Mode 5 leaves the colour as it is.
TEST(AttrMapTest, IntensityModesTransformTheColour) {
  const struct {
    int32_t mode;
    uint32_t from;
    uint32_t to;
  } cases[] = {{0, 7, 8}, {1, 7, 6}, {2, 7, 15}, {3, 15, 7}, {4, 15, 7}, {4, 7, 15}, {5, 7, 7}};
  for (const auto& entry : cases) EXPECT_EQ(AttrMap::TransformColour(entry.from, entry.mode), entry.to) << entry.mode;
}

// The field kind is the top four bits of the field attribute, so 0x30000000 uses entry 3. Entry 3
// overrides both colours and features, while entry 5 overrides the colours only.
TEST(AttrMapTest, FieldColoursOverrideFlagsAndColoursAsTheirEntrySays) {
  AttrMap map;
  map.SetFieldColour(3, FieldColour{2, 4, kCellUnderline, 1, 1});
  map.SetFieldColour(5, FieldColour{2, 4, kCellUnderline, 1, 0});
  const DisplayAttr invisible{kCellHidden | kCellBold, 7, 0, 7, 0};
  // Features replaced (the invisible bit kept), the text hidden in the
  // entry's background.
  EXPECT_EQ(map.ApplyFieldColour(invisible, 0x30000000), (DisplayAttr{kCellHidden | kCellUnderline, 4, 4, 7, 0}));
  // Kind 5 keeps the bold flag and takes 2 on 4; the line colour stays 7, as overriding does not
  // touch it.
  EXPECT_EQ(map.ApplyFieldColour(DisplayAttr{kCellBold, 7, 0, 7, 0}, 0x50000000),
            (DisplayAttr{kCellBold, 2, 4, 7, 0}));
  // Kind 1 still has its defaults, with neither override set, so the attribute passes through
  // unchanged.
  EXPECT_EQ(map.ApplyFieldColour(DisplayAttr{kCellBold, 7, 0, 7, 0}, 0x10000000), (DisplayAttr{kCellBold, 7, 0, 7, 0}));
  // An index past the last kind reads entry 0.
  EXPECT_EQ(map.GetFieldColour(16), map.GetFieldColour(0));
}

TEST(AttrMapTest, TheEmulationNamesEntriesAndAttributesUntilReset) {
  AttrMap map;
  // A null name still marks its entry as used; the name then reads as empty.
  const DisplayEntryNameRecord names[] = {{3, 0, u"Green"}, {9, 0, nullptr}};
  map.SetAttrNames(2, names);
  EXPECT_TRUE(map.IsEntryUsed(3));
  EXPECT_TRUE(map.IsEntryUsed(9));
  // Once names are set, only the entries they list count as used.
  EXPECT_FALSE(map.IsEntryUsed(4));
  EXPECT_EQ(map.GetEntryName(3), u"Green");
  EXPECT_EQ(map.GetEntryName(9), u"");
  EXPECT_EQ(map.GetEntryName(256), u"");
  // Bits 8 and 9 together: the mask keeps both, and the text appears under index 9, which belongs
  // to bit 8.
  const DisplayExtraAttributeRecord extra{0x0300, u"Prt", u"Protected"};
  map.SetExtraAttributes(1, &extra);
  EXPECT_EQ(map.GetAttrText(9, false), u"Prt");
  EXPECT_EQ(map.GetAttrText(9, true), u"Protected");
  EXPECT_EQ(map.ExtraAttributeMask(), 0x0300u);
  map.SetDisplayMode(1, 0x51);
  map.SetNormalColours(CellAttr{0x44, 1, 2});
  // The flags 0x44 are dropped; the normal attribute takes only the two colour numbers.
  EXPECT_EQ(map.NormalAttribute(), (CellAttr{0, 1, 2}));

  map.ResetEmulationTables();
  EXPECT_EQ(map.DisplayMode(), 0);
  EXPECT_EQ(map.FeaturesUsed(), 0);
  EXPECT_EQ(map.ExtraAttributeMask(), 0u);
  // With no names set, entries count as used again, including 4, which the list above left out.
  EXPECT_TRUE(map.IsEntryUsed(4));
  EXPECT_EQ(map.GetEntryName(3), u"");
  EXPECT_EQ(map.GetAttrText(9, false), u"");
  // The built-in texts, indexes 0 to 8, survive the reset; only the emulation's own go.
  EXPECT_EQ(map.GetAttrText(4, false), u"Dim");
  EXPECT_EQ(map.GetAttrText(0, true), u"Normal");
}

// Pins what a new map holds before a scheme or an emulation changes it. Indexes past the end, such
// as 256 for colour numbers and 16 for field kinds, read as 0 or as empty text.
TEST(AttrMapTest, BuiltInNamesAndDefaults) {
  const AttrMap map;
  const char16_t* codes[] = {u"Nml", u"Bln", u"Und", u"Bld", u"Dim", u"Rev", u"Ovr", u"Stk", u"Inv"};
  const char16_t* names[] = {u"Normal",  u"Blink",    u"Underline", u"Bold",     u"Dim",
                             u"Reverse", u"Overline", u"StrikeOut", u"Invisible"};
  for (uint32_t index = 0; index < 9; ++index) {
    EXPECT_EQ(map.GetAttrText(index, false), codes[index]);
    EXPECT_EQ(map.GetAttrText(index, true), names[index]);
  }
  EXPECT_EQ(map.GetFieldKindName(0), u"Edit field");
  EXPECT_EQ(map.GetFieldKindName(6), u"Secure field");
  EXPECT_EQ(map.GetFieldKindName(7), u"");
  EXPECT_EQ(map.GetFieldKindName(16), u"");
  // By default an entry's features equal its index, so entry 0x21 carries flags 0x21 on the normal
  // colours 7 on 0.
  EXPECT_EQ(map.GetAttrColour(0x21), (AttrColour{7, 0, 0x21, 0}));
  EXPECT_EQ(map.GetFieldColour(2), (FieldColour{0, 15, 0, 0, 0}));
  EXPECT_EQ(map.GetColourNumber(200), 200u);
  EXPECT_EQ(map.GetColourNumber(256), 0u);
  EXPECT_EQ(map.ReverseColour(), 8u);
  EXPECT_EQ(map.BoldMode(), 2);
  EXPECT_EQ(map.DimMode(), 3);
  EXPECT_EQ(map.NormalAttribute(), (CellAttr{0, 0, 7}));
  EXPECT_EQ(map.SeparatorColour(), 7u);
  EXPECT_EQ(map.Palette().GetColour(7), 0xC0C0C0u);
}

// The names are translated once, when the process makes its first map: the
// translation is checked in a process of its own.
TEST(AttrMapDeathTest, NamesFollowTheLanguageOfTheFirstMap) {
  // This style runs the test program anew for the child. A plain fork would inherit names already
  // set by a map from an earlier test.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child reports through its exit code. The short code "Bld" stays untranslated, "Reverse"
  // has no line in the language file and keeps its built-in name, and the second map still says
  // "Fett" after the language has changed.
  EXPECT_EXIT(
      {
        ql::testing::TempHome home;
        home.WriteFile("lang/deu/kernel.lang", "attrmap_cpp_70=Fett\nattrmap_cpp_96=Verdecktes Feld\n");
        ql::SetKernelLanguage(home.WidePath("lang"), u"deu");
        const AttrMap first;
        ql::SetKernelLanguage(home.WidePath("lang"), u"enu");
        const AttrMap second;
        const bool translated = first.GetAttrText(3, true) == u"Fett" && first.GetAttrText(3, false) == u"Bld" &&
                                first.GetFieldKindName(6) == u"Verdecktes Feld" &&
                                first.GetAttrText(5, true) == u"Reverse" && second.GetAttrText(3, true) == u"Fett";
        std::exit(translated ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// Changes the original after copying and checks that the copy keeps its colours, palette and
// names; then assigns over the existing copy.
TEST(AttrMapTest, ACopyIsDeep) {
  AttrMap original;
  const DisplayEntryNameRecord name{5, 0, u"Magenta"};
  original.SetAttrNames(1, &name);
  original.SetAttrColour(0, AttrColour{2, 1, 0, 1});
  original.Palette().SetColour(3, 0x123456);
  AttrMap copy = original;
  original.SetAttrColour(0, AttrColour{4, 4, 0, 1});
  original.Palette().SetColour(3, 0);
  const DisplayEntryNameRecord other{5, 0, u"Other"};
  original.SetAttrNames(1, &other);
  EXPECT_EQ(copy.GetAttrColour(0), (AttrColour{2, 1, 0, 1}));
  // Entry 7 was never set itself: it carries the 2 that entry 0 passed on before the copy was
  // made.
  EXPECT_EQ(copy.GetAttrColour(7).foreground, 2u);
  EXPECT_EQ(copy.Palette().GetColour(3), 0x123456u);
  EXPECT_EQ(copy.GetEntryName(5), u"Magenta");
  EXPECT_FALSE(copy.IsEntryUsed(6));
  copy = original;
  EXPECT_EQ(copy.GetEntryName(5), u"Other");
  EXPECT_EQ(copy.GetAttrColour(0), (AttrColour{4, 4, 0, 1}));
}

TEST(AttrMapTest, RenamingToTheCustomSchemeKeepsTheNameBefore) {
  AttrMap map;
  map.RenameScheme(u"Night");
  EXPECT_TRUE(map.SchemeChanged());
  map.RenameScheme(kCustomScheme);
  EXPECT_TRUE(map.IsCustomScheme());
  EXPECT_EQ(map.PreviousSchemeName(), u"Night");
  // A second renaming to the custom scheme must not record the custom name as the one before, or
  // "Night" would be lost.
  map.RenameScheme(kCustomScheme);
  EXPECT_EQ(map.PreviousSchemeName(), u"Night");
  map.RenameScheme(u"Day");
  EXPECT_FALSE(map.IsCustomScheme());
  EXPECT_EQ(map.SchemeName(), u"Day");
}

}  // namespace
}  // namespace ql::gui::test
