// The engine's lifecycle (start, load) and the behaviours a build's profile
// switches on.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "emulbase/charmap.h"
#include "framework/controlchars.h"
#include "testing/temphome.h"
#include "text/utf16.h"
#include "vtengine/vtcharsets.h"
#include "vtengine/vtkeystrings.h"
#include "vtengine/vtsequences.h"
#include "vtharness.h"

namespace ql::vt::test {
namespace {

// Checks what the engine looks like once it has started, what Load takes from a configuration and
// the kernel's defaults, and how a build's profile changes its behaviour. The start tests read a
// fresh VtHarness; the VtLoad tests first write their files into a temporary home and pass the
// path to Load. For the builds, Changed derives profiles from TestProfile, and VtModuleDescriptor
// turns each into a module that a harness can run. KeyString gives "(none)" for a key without a
// string, so that it cannot be mistaken for an empty one.
std::u16string KeyString(VtHarness& vt, int32_t key) {
  const auto text = vt.Session().GetKeyString(key, true);
  return text ? std::u16string(*text) : u"(none)";
}

TEST(VtLifecycle, StartLeavesTheHardResetState) {
  VtHarness vt;
  const VTEx& engine = vt.Engine();
  EXPECT_EQ(vt.Rows(), 24);
  EXPECT_EQ(vt.Columns(), 80);
  EXPECT_EQ(engine.OperatingMode, 52);
  EXPECT_EQ(engine.ControlBits, 7);
  EXPECT_EQ(engine.TermID, 3);
  EXPECT_FALSE(engine.Autowrapping());
  EXPECT_TRUE(engine.ColsModeClear);
  EXPECT_TRUE(engine.FavourDiacritics);
  EXPECT_EQ(engine.Charsets().g[0]->Name(), kAscii);
  EXPECT_EQ(engine.Charsets().g[2]->Name(), kDecSupplemental);
  EXPECT_EQ(vt.Session().GetSequenceMode(), 4);
  EXPECT_EQ(vt.Cursor(), std::make_pair(0, 0));
  vt.Feed("Hello");
  EXPECT_EQ(vt.Line(0), "Hello");
  EXPECT_EQ(vt.Cursor(), std::make_pair(0, 5));
  // The engine keeps a position of its own beside the kernel's cursor, so both are compared; rows
  // and columns count from zero.
  EXPECT_EQ(std::make_pair(engine.Row(), engine.Column()), std::make_pair(0, 5));
}

// The kernel's cursor follows the engine's by the end of every call.
TEST(VtLifecycle, TheKernelCursorFollowsAfterEachCall) {
  VtHarness vt;
  // Host positions count from one, so 5;7 is row 4, column 6.
  vt.Feed("\x1b[5;7H");
  EXPECT_EQ(vt.Cursor(), std::make_pair(4, 6));
  vt.Session().ClearScreen(0, 0, 0);
  EXPECT_EQ(vt.Cursor(), std::make_pair(0, 0));
  // The cursor is moved away from home again, or SetDefaults would have nothing to show.
  vt.Feed("\x1b[3;3H");
  vt.Session().SetDefaults(0, 0, 0);
  EXPECT_EQ(vt.Cursor(), std::make_pair(0, 0));
}

// A reset with ResetClear gives back the cursor's look as it was found.
TEST(VtLifecycle, ResetRestoresTheCursorShapeFoundAtStart) {
  VtHarness vt;
  CursorDetailsRecord before{};
  vt.Kernel().GetCursorDetails(&before);
  // A copy of the full record is changed, so the fields not named here go back to the kernel as
  // they were.
  CursorDetailsRecord changed = before;
  changed.shape = kCursorVerticalLine;
  changed.visible = 0;
  vt.Kernel().SetCursorDetails(&changed);
  vt.Session().Reset(0, 0, 0);
  CursorDetailsRecord after{};
  vt.Kernel().GetCursorDetails(&after);
  const int32_t shapeBefore = before.shape;
  const int32_t shapeAfter = after.shape;
  EXPECT_EQ(shapeAfter, shapeBefore);
  EXPECT_EQ(after.visible, 1);
}

TEST(VtLifecycle, StartSendsTheScreenProperties) {
  VtHarness vt;
  const auto& values = vt.Kernel().screenProperties;
  // The first value is the record's address and the second its length. The test stops here on
  // another length, because the copy below reads 39 bytes.
  ASSERT_EQ(values[1], 39u);
  uint8_t record[39];
  std::memcpy(record, reinterpret_cast<const void*>(values[0]), sizeof record);
  int32_t kind = 0;
  int32_t code = 0;
  // The fields are read by byte offset, kind at 0 and code at 4; memcpy avoids reading an int32_t
  // through a byte pointer.
  std::memcpy(&kind, record, 4);
  std::memcpy(&code, record + 4, 4);
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(code, 151);
  EXPECT_EQ(record[37], 7);
  EXPECT_EQ(record[38], 1);
}

TEST(VtLifecycle, StartMakesTheTextCharacters) {
  VtHarness vt;
  for (int32_t table : {kAnsiTable, kVt52Table, kPrinterTable}) {
    const PrintableTable& printable = *vt.Session().PrintableTable(table);
    EXPECT_TRUE(printable[kSub]) << table;
    EXPECT_TRUE(printable[kDel]) << table;
    EXPECT_FALSE(printable[kCsi]) << table;
    // The boundary in the upper half lies right here: 0xA0 is not text, 0xA1 is.
    EXPECT_FALSE(printable[0xA0]) << table;
    EXPECT_TRUE(printable[0xA1]) << table;
    EXPECT_FALSE(printable[kEsc]) << table;
  }
  // DEL (127) counts as text in the three tables above but not in the strip table.
  EXPECT_FALSE((*vt.Session().PrintableTable(kPrinterStripTable))[127]);
}

TEST(VtLifecycle, StartEnablesTheInitialKeyTables) {
  VtHarness vt;
  EXPECT_EQ(KeyString(vt, 11), u"\x1b[17~");   // F6
  EXPECT_EQ(KeyString(vt, 49), u"\x1b[117~");  // Shift F6
  EXPECT_EQ(KeyString(vt, 39), u"5");          // keypad 5
  EXPECT_EQ(KeyString(vt, kKeyReturn), u"\r");
  EXPECT_EQ(KeyString(vt, 33), u"\n");  // Linefeed
  // The flag is 1 although keypad 5 sends its digit: at the start the enabled tables, not this
  // flag, tell what the keypad sends.
  EXPECT_EQ(vt.Engine().KeypadApp, 1);
}

class VtLoad : public ::ql::testing::TempHomeTest {};

TEST_F(VtLoad, TakesTheLanguageAndLoadsTheCharacterMaps) {
  const std::string config = Home().WriteFile("session.qlc", "[STRAT105]\r\nLanguageName=German\r\n");
  // A map line gives the first code and then the characters for consecutive codes: 5B becomes C4,
  // 5C becomes D6 and 5D becomes DC.
  const std::string maps = Home().WriteFile(
      "maps.cmp",
      "[Version]\r\nMajor=2\r\n[STRAT105]\r\n1=German\r\n[STRAT105 German HostsNational]\r\n5b=C4 D6 DC\r\n");
  VtHarness vt;
  const std::u16string mapsPath = Utf8ToUtf16(maps);
  // The map file's path and the window's attribute have to be in the kernel before Load runs,
  // which picks up both.
  std::copy(mapsPath.begin(), mapsPath.end(), vt.Kernel().defs.texts[kModuleDefsCharMapFile]);
  vt.Kernel().windowAttribute = Attribute(0, 1, 15);
  EXPECT_EQ(vt.Session().Load(Utf8ToUtf16(config).c_str(), 0, 0), 0);
  EXPECT_EQ(vt.Engine().NationalLanguage(), u"German");
  EXPECT_EQ(vt.Engine().FindMap(kHostsNational)->Map(0x5B), 0xC4);
  EXPECT_EQ(vt.Engine().DefaultAttribute(), Attribute(0, 1, 15));
  vt.Feed("\x1b[?42h\x1b(K[\\]");
  EXPECT_EQ(vt.Line(0), "\xc3\x84\xc3\x96\xc3\x9c");
  EXPECT_FALSE(vt.Session().HasChanged());
}

TEST_F(VtLoad, WithoutALanguageTheLanguageIsEnglish) {
  const std::string config = Home().WriteFile("session.qlc", "[STRAT105]\r\n");
  VtHarness vt;
  vt.Session().Load(Utf8ToUtf16(config).c_str(), 0, 0);
  EXPECT_EQ(vt.Engine().NationalLanguage(), u"English");
}

// ---- builds -------------------------------------------------------------------------

VtProfile Changed(void (*change)(VtProfile&)) {
  // Every profile begins as a fresh TestProfile, so it differs from the standard build just in
  // what its function sets. The parameter is a plain function pointer, so the lambdas cannot
  // capture.
  VtProfile profile = TestProfile();
  change(profile);
  return profile;
}

// Several independent switches share this profile, so a change here touches most of the tests
// below. The profiles are filled in at run time and used as template arguments by reference, which
// is why they are objects at namespace scope.
const VtProfile kWrapAtOnce = Changed([](VtProfile& p) {
  p.switches.wrapAtOnce = true;
  p.switches.autowrapAfterReset = true;
  p.switches.indexWrapsWithoutAutoscroll = true;
  p.switches.eraseDisplayInRegion = true;
  p.switches.ansiMode53SwitchesColumns = true;
  p.switches.sgrStartsFromDefault = true;
  p.switches.ignore96Designations = true;
  p.reset.operatingMode = 53;
  p.screenPropertiesCode = 155;
});

const VtProfile kEightBitConsole = Changed([](VtProfile& p) {
  p.switches.keepEighthBit = true;
  p.reset.operatingMode = 51;
  p.reset.lines = 25;
  p.defaultLowerSet = kAscii8Bit;
});

const VtProfile kShrinkScroll = Changed([](VtProfile& p) {
  p.switches.scrollUpOnShrink = true;
  p.reset.suppCharSet = 6;
});

const VtProfile kSwappedColours = Changed([](VtProfile& p) { p.switches.sgrColoursSwapped = true; });

// The builds that swap the colours or start each SGR from the default give
// the same attribute whether the codes are applied as they came or sifted of
// an extended colour selection first.
TEST(VtBuilds, GraphicRenditionWithAndWithoutSifting) {
  // Swapped here means foreground against background: 44 (blue, 1) colours the text and 31 (red,
  // 4) the background, which gives Attribute(0x04, 4, 1). In the fourth row the 0 discards all
  // before it and 45 then sets foreground 5. The kWrapAtOnce rows lose the earlier bold and blue
  // because every SGR starts afresh. The rows with 38 or 48 must match their plain neighbours.
  const struct {
    const EmModuleDescriptor& build;
    const char* input;
    CellAttr expected;
  } cases[] = {
      {VtModuleDescriptor<kSwappedColours>(), "\x1b[44m\x1b[1;31m", Attribute(0x04, 4, 1)},
      {VtModuleDescriptor<kSwappedColours>(), "\x1b[44m\x1b[1;38;5;2;31m", Attribute(0x04, 4, 1)},
      {VtModuleDescriptor<kSwappedColours>(), "\x1b[44m\x1b[1;38:5:2;31m", Attribute(0x04, 4, 1)},
      {VtModuleDescriptor<kSwappedColours>(), "\x1b[44m\x1b[1;31;0;45m", Attribute(0, 0, 5)},
      {VtModuleDescriptor<kSwappedColours>(), "\x1b[44m\x1b[1;31;48;5;9;0;45m", Attribute(0, 0, 5)},
      {VtModuleDescriptor<kWrapAtOnce>(), "\x1b[1;44m\x1b[4;31m", Attribute(0x02, 0, 4)},
      {VtModuleDescriptor<kWrapAtOnce>(), "\x1b[1;44m\x1b[4;38;5;2;31m", Attribute(0x02, 0, 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    VtHarness vt(c.build);
    vt.Feed(std::string(c.input) + "A");
    EXPECT_EQ(vt.Attr(0, 0), c.expected);
  }
}

TEST(VtBuilds, FullLineWrapsAtOnce) {
  VtHarness vt(VtModuleDescriptor<kWrapAtOnce>());
  EXPECT_TRUE(vt.Engine().Autowrapping());
  EXPECT_EQ(vt.Engine().OperatingMode, 53);
  // Exactly one full row: the cursor is on the next row already, with no wrap left pending as the
  // standard build would have it.
  vt.Feed(std::string(80, 'x'));
  EXPECT_EQ(vt.Cursor(), std::make_pair(1, 0));
  EXPECT_FALSE(vt.Engine().WrapPending());
  // The soft reset leaves autowrap on here because the profile sets autowrapAfterReset.
  vt.Feed("\x1b[!p");
  EXPECT_TRUE(vt.Engine().Autowrapping());
}

TEST(VtBuilds, IndexWrapsToTheRegionTopWithoutAutoscroll) {
  VtHarness vt(VtModuleDescriptor<kWrapAtOnce>());
  // The region covers rows 1 to 3 counted from zero, and "a" leaves the cursor on its last row at
  // column 1. With autoscroll off the line feed goes to the region's top and keeps the column,
  // hence " b" on row 1.
  vt.Feed("\x1b[2;4r\x1b[4;1Ha");
  vt.Engine().Autoscroll = false;
  vt.Feed("\nb");
  EXPECT_EQ(vt.Line(3), "a");
  EXPECT_EQ(vt.Line(1), " b");
}

TEST(VtBuilds, EraseInDisplayWorksInTheRegion) {
  VtHarness vt(VtModuleDescriptor<kWrapAtOnce>());
  // CSI 2 J clears rows 1 to 3 of the region and spares "1" above and "5" below; the cursor ends
  // at the screen's home.
  vt.Feed("1\r\n2\r\n3\r\n4\r\n5\x1b[2;4r\x1b[3;1H\x1b[2J");
  EXPECT_EQ(vt.Line(0), "1");
  EXPECT_EQ(vt.Line(1), "");
  EXPECT_EQ(vt.Line(3), "");
  EXPECT_EQ(vt.Line(4), "5");
  EXPECT_EQ(vt.Cursor(), std::make_pair(0, 0));
  // In origin mode 1;1 is the region's first row. CSI 1 J erases from there up to the cursor, so y
  // goes while x, one row above, stays.
  vt.Feed("\x1b[1;1Hx\r\ny\x1b[?6h\x1b[1;1H\x1b[1J");
  EXPECT_EQ(vt.Line(0), "x");
  EXPECT_EQ(vt.Line(1), "");
}

TEST(VtBuilds, OtherVariantBehaviours) {
  VtHarness vt(VtModuleDescriptor<kWrapAtOnce>());
  vt.Feed("\x1b[53h");
  EXPECT_EQ(vt.Columns(), 132);
  // The second SGR drops the bold of the first, leaving underline (0x02). ESC - A would put a
  // 96-character set into G1, but this build ignores it and G1 stays ASCII.
  vt.Feed("\x1b[1m\x1b[4mA\x1b-A");
  EXPECT_EQ(vt.Attr(0, 0), Attribute(0x02, 0, 7));
  EXPECT_EQ(vt.Engine().Charsets().g[1]->Name(), kAscii);
  int32_t code = 0;
  std::memcpy(&code, reinterpret_cast<const uint8_t*>(vt.Kernel().screenProperties[0]) + 4, 4);
  EXPECT_EQ(code, 155);
}

TEST(VtBuilds, EightBitConsole) {
  VtHarness vt(VtModuleDescriptor<kEightBitConsole>());
  EXPECT_EQ(vt.Rows(), 25);
  EXPECT_EQ(vt.Engine().OperatingMode, TVTProperties::kVt100);
  EXPECT_EQ(vt.Engine().Charsets().g[0]->Name(), kAscii8Bit);
  // Control codes have glyphs in this set: 0x18 is an up arrow.
  EXPECT_EQ(vt.Engine().Translate(0x18), u'\u2191');
  // The byte keeps its eighth bit and shows as U+00C1 from G0.
  vt.Feed("\xc1");
  EXPECT_EQ(vt.Char(0, 0), u'\u00C1');
  vt.Feed("\r\nb\x1b[J");
  EXPECT_EQ(vt.Line(0), "\xc3\x81");
  EXPECT_EQ(vt.Line(1), "b");
}

TEST(VtBuilds, ShrinkingScreenScrollsTheLastRowUp) {
  VtHarness vt(VtModuleDescriptor<kShrinkScroll>());
  EXPECT_EQ(vt.Engine().Charsets().g[2]->Name(), kIsoLatinSupplemental);
  // Mode ?40 gives the screen a 25th row, and resetting it takes the row away. This build scrolls
  // up by one instead of cutting: "first" leaves at the top, "last" moves from row 24 to 23 and
  // the cursor goes with it.
  vt.Feed("first\x1b[?40h\x1b[25;1Hlast\x1b[?40l");
  EXPECT_EQ(vt.Rows(), 24);
  EXPECT_EQ(vt.Line(23), "last");
  EXPECT_EQ(vt.Cursor(), std::make_pair(23, 4));
  // Without the switch the last row is cut off.
  VtHarness standard;
  standard.Feed("\x1b[?40h\x1b[25;1Hlast\x1b[?40l");
  EXPECT_EQ(standard.Line(23), "");
}

}  // namespace
}  // namespace ql::vt::test
