// Colour schemes against the colour file the kernel writes for a new user:
// loading and saving a scheme key by key, the palette's own key, and which
// scheme a configuration file selects, in INI files and registry profiles.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "colours/attrmap.h"
#include "framework/configdirs.h"
#include "framework/inicache.h"
#include "manager/defaultconfig.h"
#include "runtime/preinitialise.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::gui::test {
namespace {

using ql::testing::TempHome;

// The session an attribute map asks: its lock, its colour file, its
// emulation and what that emulation suggests.
struct SessionState : AttrMapOwner {
  bool NormalColourLock() const override { return lock; }
  std::u16string ColourFile() const override { return colourFile; }
  std::u16string EmulationShortName() const override { return emulation; }
  // Counts the calls, so a test can tell whether the map asked for a suggestion at all. An empty
  // suggestion means none.
  std::u16string SuggestedScheme() override {
    ++suggestionsAsked;
    return suggestion;
  }
  bool lock = false;
  std::u16string colourFile;
  // Also the prefix of the emulation's own section in a configuration, here "termvt_Colours".
  std::u16string emulation = u"termvt";
  std::u16string suggestion;
  int suggestionsAsked = 0;
};

// Everything a scheme holds, to compare two maps by.
struct Scheme {
  std::vector<AttrColour> entries;
  std::vector<FieldColour> fields;
  std::vector<uint32_t> colourNumbers;
  std::vector<COLORREF> palette;
  // Signed 64-bit values take both the signed modes and the unsigned colour numbers without loss.
  std::vector<int64_t> settings;
  std::u16string graphicFile;
  bool operator==(const Scheme&) const = default;
};

// Reads the map through its public getters only. Names, the current section and the changed flag
// are left out, so two maps that reached the same scheme by different ways compare equal.
Scheme SchemeOf(const AttrMap& map) {
  Scheme scheme;
  for (uint32_t i = 0; i < AttrMap::kEntries; ++i) {
    scheme.entries.push_back(map.GetAttrColour(i));
    scheme.colourNumbers.push_back(map.GetColourNumber(i));
  }
  for (uint32_t kind = 0; kind < AttrMap::kFieldKinds; ++kind) scheme.fields.push_back(map.GetFieldColour(kind));
  for (uint32_t index = 0; index < ColourPalette::kColours; ++index) scheme.palette.push_back(map.PaletteColour(index));
  scheme.settings = {map.DimMode(),        map.BoldMode(),         map.UseBgGraphic(),     map.GraphicMode(),
                     map.Draw3DLines(),    map.ReverseMode(),      map.ReverseColour(),    map.CursorMode(),
                     map.CursorForeground(), map.CursorBackground(), map.NormalAttribute().colour1,
                     map.NormalAttribute().colour2};
  scheme.graphicFile = map.GraphicFile();
  return scheme;
}

// Features and palette print in hexadecimal. The stream keeps its base between writes, so each
// switch to hex needs a switch back before the next decimal numbers.
void PrintTo(const Scheme& scheme, std::ostream* out) {
  *out << "entries";
  for (const AttrColour& entry : scheme.entries)
    *out << " " << entry.foreground << "/" << entry.background << "/" << std::hex << entry.features << std::dec << "/"
         << int{entry.explicitColours};
  *out << "\nfields";
  for (const FieldColour& entry : scheme.fields)
    *out << " " << entry.foreground << "/" << entry.background << "/" << entry.features << "/"
         << int{entry.overrideColours} << int{entry.overrideFeatures};
  *out << "\ncolour numbers";
  for (const uint32_t index : scheme.colourNumbers) *out << " " << index;
  *out << "\npalette" << std::hex;
  for (const COLORREF colour : scheme.palette) *out << " " << colour;
  *out << std::dec << "\nsettings";
  for (const int64_t value : scheme.settings) *out << " " << value;
}

// Returns the permission bits alone. If the file cannot be read the expectation fails and the
// zeroed structure gives 0.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 0777;
}

// Gives each test a home of its own with the default configuration in it. The directories have to
// be set before CreateDefaultConfig, which writes there, and the session is pointed at the colour
// file last.
class ColourSchemeTest : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override {
    TempHomeTest::SetUp();
    // Clears the hosted flag, so that maps use INI files unless a test asks for registry profiles.
    ql::SetPreInitialiseRecord({8, 0});
    dirs_.SetDirectory(TConfigDirs::kGlobalConfigDir, Home().WidePath("global"));
    dirs_.SetDirectory(TConfigDirs::kUserConfigDir, Home().WidePath("user"));
    dirs_.SetDirectory(TConfigDirs::kUserLocalConfigDir, Home().WidePath("local"));
    ql::CreateDefaultConfig(dirs_);
    session_.colourFile = ColourFile();
  }
  void TearDown() override {
    // The record is shared by the whole process; a test that set the hosted flag would otherwise
    // pass it on to the next.
    ql::SetPreInitialiseRecord({8, 0});
    TempHomeTest::TearDown();
  }

  std::u16string ColourFile() const { return Home().WidePath("user/quillon.clr"); }
  // Adds a section of the text to the colour file.
  void AddToColourFile(const std::string& text) const {
    const std::string path = Home().Path("user/quillon.clr");
    Home().WriteFile("user/quillon.clr", TempHome::ReadFile(path) + text);
    // The file was changed without going through the INI cache, which could otherwise still answer
    // with the old contents.
    IniCacheReload(ColourFile().c_str());
  }
  // Replaces the whole configuration file, drops what the cache held of it and returns the path
  // for the map to load.
  std::u16string WriteConfig(const std::string& text) const {
    Home().WriteFile("user/session.qlc", text);
    const std::u16string path = Home().WidePath("user/session.qlc");
    IniCacheReload(path.c_str());
    return path;
  }
  // Reads the bytes on disk and not the cached values, so line ends and blanks can be checked
  // exactly.
  std::string ReadConfig() const { return TempHome::ReadFile(Home().Path("user/session.qlc")); }

  SessionState session_;
  TConfigDirs dirs_;
};

// Loads a small scheme first, so that values the default scheme replaces can be told from those it
// leaves alone.
TEST_F(ColourSchemeTest, TheDefaultFilesTerminalScheme) {
  AttrMap map(&session_);
  // A scheme before it with all three cursor numbers.
  AddToColourFile("[Colours_Before]\nCursorColr=1 2 3\nReverse=1 c\n");
  map.LoadScheme(ColourFile(), u"Colours_Before");
  EXPECT_EQ(map.CursorMode(), 1);
  EXPECT_EQ(map.ReverseMode(), 1);
  // The mode is followed by the colour in hexadecimal: c is 12.
  EXPECT_EQ(map.ReverseColour(), 12u);

  map.LoadScheme(ColourFile(), u"Colours_Terminal");
  EXPECT_EQ(map.GetAttrColour(0), (AttrColour{15, 0, 0, 1}));
  // Entry 20 is 0x14 and is explicit, so it keeps 8 on 7. Entry 21 is not, and takes 15 on 0 from
  // entry 0.
  EXPECT_EQ(map.GetAttrColour(20), (AttrColour{8, 7, 0x14, 1}));
  EXPECT_EQ(map.GetAttrColour(21), (AttrColour{15, 0, 0x15, 0}));
  EXPECT_EQ(map.GetColourNumber(3), 11u);
  EXPECT_EQ(map.GetColourNumber(83), 8u);
  EXPECT_EQ(map.GetColourNumber(84), 8u);
  EXPECT_EQ(map.GetColourNumber(85), 85u);
  // The first sixteen of the palette's thirty-two numbers.
  EXPECT_EQ(map.PaletteColour(7), 0x02DDDADDu);
  // The stored ff gets the palette-relative flag, 0x02000000, on reading.
  EXPECT_EQ(map.PaletteColour(12), 0x020000FFu);
  EXPECT_EQ(map.PaletteColour(15), 0x02FFFFFFu);
  EXPECT_EQ(map.DimMode(), 4);
  EXPECT_EQ(map.BoldMode(), 4);
  EXPECT_EQ(map.ReverseMode(), 0);
  EXPECT_EQ(map.ReverseColour(), 8u);
  // Two numbers: the cursor background stays.
  EXPECT_EQ(map.CursorMode(), 0);
  EXPECT_EQ(map.CursorForeground(), 8u);
  // The 3 comes from "CursorColr=1 2 3" in the scheme loaded before.
  EXPECT_EQ(map.CursorBackground(), 3u);
  EXPECT_EQ(map.CurrentSection(), u"Colours_Terminal");
  // Text in the normal colours: entry 0's bright white on black.
  EXPECT_EQ(map.GetDisplayAttr(CellAttr{0, 0, 7}, 0), (DisplayAttr{0, 15, 0, 15, 0}));
}

TEST_F(ColourSchemeTest, KeysTheSectionLacksStayAsTheSchemeBeforeLeftThem) {
  AttrMap first(&session_);
  // Entries 48 to 63 are exactly the sixteen that the key Feature3 holds. They are explicit, so
  // the colours of a later entry 0 do not run over them.
  for (uint32_t i = 48; i < 64; ++i) first.SetAttrColour(i, AttrColour{i % 16, 3, i, 1});
  first.SetReverse(1, 5);
  first.SaveScheme(ColourFile(), u"Colours_First");
  // The value gives entry 0 alone: f0000 is foreground 15 on background 0 with no features, and
  // the 1 makes it explicit.
  AddToColourFile("[Colours_Sparse]\nFeature0=f0000 1\nGraphicFile=back.png\n");

  AttrMap map(&session_);
  map.LoadScheme(ColourFile(), u"Colours_First");
  // Loading the second scheme into the same map is the point of the test: keys missing from it
  // must not fall back to defaults.
  map.LoadScheme(ColourFile(), u"Colours_Sparse");
  for (uint32_t i = 48; i < 64; ++i) EXPECT_EQ(map.GetAttrColour(i), (AttrColour{i % 16, 3, i, 1})) << i;
  EXPECT_EQ(map.GetAttrColour(0), (AttrColour{15, 0, 0, 1}));
  // The rest of Feature0 did not read: those entries stay.
  EXPECT_EQ(map.GetAttrColour(1).features, 1u);
  EXPECT_EQ(map.ReverseMode(), 1);
  EXPECT_EQ(map.ReverseColour(), 5u);
  EXPECT_EQ(map.GraphicFile(), u"back.png");
}

// Fills a scheme with values that differ from the defaults, saves it, loads it into a new map and
// compares. It then reads the file's text to check which keys were written and in what order.
TEST_F(ColourSchemeTest, SavingAndLoadingASchemeReproducesIt) {
  AttrMap saved(&session_);
  saved.LoadScheme(ColourFile(), u"Colours_Terminal");
  // Features above bit 15 and in bits 8 to 14 are not kept.
  saved.SetAttrColour(33, AttrColour{1, 2, 0x1FF21, 1});
  // Entry 0 last: the entries that are not explicit carry its colours, as
  // loading gives them.
  for (uint32_t i = AttrMap::kEntries; i-- > 0;) {
    // Entry 33 keeps the value set above, and one in three of the rest is explicit. The loop
    // counts down, testing before it decrements, so it runs from the last entry to 0 without the
    // unsigned index wrapping inside the body.
    if (i != 33)
      saved.SetAttrColour(i, AttrColour{(i * 7) % 16, (i * 3) % 16, i, static_cast<uint8_t>(i % 3 == 0)});
    saved.SetColourNumber(i, (i * 5) % 16);
  }
  // The two lowest bits of the kind drive the two override flags, so all four combinations occur:
  // kind 1 overrides colours, kind 2 features, kind 3 both and kind 0 neither.
  for (uint32_t kind = 0; kind < AttrMap::kFieldKinds; ++kind)
    saved.SetFieldColour(kind, FieldColour{kind, 15 - kind, kind * 3, static_cast<uint8_t>(kind & 1),
                                           static_cast<uint8_t>((kind >> 1) & 1)});
  // These colours carry no flag, for example 0x4F0F0F for index 15; the flag appears only after
  // loading.
  for (uint32_t index = 0; index < ColourPalette::kColours; ++index)
    saved.Palette().SetColour(index, 0x010101 * index + 0x400000);
  saved.SetReverse(1, 13);
  saved.SetIntensityModes(0, 1);
  saved.SaveScheme(ColourFile(), u"Colours_Saved");
  // Saving also makes the file and section current, so typed access afterwards goes to the scheme
  // just saved.
  EXPECT_EQ(saved.ColourFilePath(), ColourFile());
  EXPECT_EQ(saved.CurrentSection(), u"Colours_Saved");

  AttrMap loaded(&session_);
  loaded.LoadScheme(ColourFile(), u"Colours_Saved");
  Scheme expected = SchemeOf(saved);
  // From 0x1FF21 bit 16 and bits 8 to 14 fall away; bit 15 and the low byte 0x21 remain, which
  // makes 0x8021.
  expected.entries[33].features = 0x8021;
  for (COLORREF& colour : expected.palette) colour |= kPaletteRelative;
  EXPECT_EQ(SchemeOf(loaded), expected);

  // Every key the writer writes, in its order; nothing else.
  const std::string file = TempHome::ReadFile(Home().Path("user/quillon.clr"));
  const size_t section = file.find("[Colours_Saved]");
  ASSERT_NE(section, std::string::npos);
  std::vector<std::string> keys;
  // Walks the lines from the one after the section's header up to the next header or the end of
  // the file, collecting the text before each equals sign.
  for (size_t line = file.find('\n', section) + 1; line < file.size() && file[line] != '[';) {
    const size_t end = file.find('\n', line);
    const std::string text = file.substr(line, end - line);
    // Lines end in a carriage return and a line feed, so a blank line still holds the carriage
    // return here.
    if (!text.empty() && text != "\r") keys.push_back(text.substr(0, text.find('=')));
    line = end + 1;
  }
  // The order is part of the check: palette, colour numbers, sixteen keys of entries, sixteen of
  // fields, then the single settings. A new key in the writer needs a place in this list.
  std::vector<std::string> expectedKeys = {"Palette0", "Colours0"};
  for (int n = 0; n < 16; ++n) expectedKeys.push_back("Feature" + std::to_string(n));
  for (int n = 0; n < 16; ++n) expectedKeys.push_back("Field" + std::to_string(n));
  for (const char* key : {"Dim", "Bold", "UseBgGraphic", "GraphicFile", "GraphicMode", "Draw3DLines", "Reverse",
                          "CursorColr", "ColoursUsed"})
    expectedKeys.push_back(key);
  EXPECT_EQ(keys, expectedKeys);
  // The reverse colour 13 is written in hexadecimal, as d.
  EXPECT_NE(file.find("Reverse=1 d\r\n"), std::string::npos);
}

TEST_F(ColourSchemeTest, SavingReplacesTheWholeSectionAndWritesAllCursorNumbers) {
  AttrMap map(&session_);
  map.LoadScheme(ColourFile(), u"Colours_Terminal");
  map.SaveScheme(ColourFile(), u"Colours_Terminal");
  const std::string file = TempHome::ReadFile(Home().Path("user/quillon.clr"));
  // The writer has no such key; finding one would mean that old keys survived the saving.
  EXPECT_EQ(file.find("Palette1="), std::string::npos);
  // The loaded section gave two cursor numbers. The third, 0, is the background the map already
  // had, and it is written out too.
  EXPECT_NE(file.find("CursorColr=0 8 0\r\n"), std::string::npos) << file;
  // Numbers have no leading zeros and no flag, and the line ends right after the last one, without
  // a blank.
  EXPECT_NE(file.find("Palette0=0 7f0000 7f00 7f7f00 7f 7f007f 7f7f dddadd 7f7f7f ff0000 ff00 ffff00 ff ff00ff "
                      "ffff ffffff\r\n"),
            std::string::npos);
  // Each entry is a hexadecimal number and its explicit flag. In 7080014 the background is 7, the
  // foreground 8 and the features 0014, which is entry 20; f0010 is 15 on 0 with features 0010.
  EXPECT_NE(file.find("Feature1=f0010 0 f0011 0 f0012 0 f0013 0 7080014 1 f0015 0"), std::string::npos);
  // After a save only the owner may read or write the colour file.
  EXPECT_EQ(ModeOf(Home().Path("user/quillon.clr")), 0600u);
}

// A scheme is loaded first, so that a fall back to the defaults would show as a difference. A
// missing file, a missing section and an empty path each leave the map as it was.
TEST_F(ColourSchemeTest, AMissingFileOrSectionLeavesTheMap) {
  AttrMap map(&session_);
  map.LoadScheme(ColourFile(), u"Colours_Terminal");
  const Scheme before = SchemeOf(map);
  map.LoadScheme(Home().WidePath("user/none.clr"), u"Colours_Terminal");
  EXPECT_EQ(SchemeOf(map), before);
  map.LoadScheme(ColourFile(), u"Colours_None");
  EXPECT_EQ(SchemeOf(map), before);
  map.LoadScheme(u"", u"Colours_Terminal");
  EXPECT_EQ(SchemeOf(map), before);
}

// Without the lock, loading a scheme leaves the normal colours alone. With it they are worked out
// from entry 0 by looking up which colour numbers show its palette colours.
TEST_F(ColourSchemeTest, TheLockedNormalAttributeFollowsTheScheme) {
  AttrMap map(&session_);
  map.SetNormalColours(CellAttr{0, 1, 2});
  map.LoadScheme(ColourFile(), u"Colours_Terminal");
  EXPECT_EQ(map.NormalAttribute(), (CellAttr{0, 1, 2}));
  session_.lock = true;
  map.LoadScheme(ColourFile(), u"Colours_Terminal");
  // Entry 0 is palette 15 on 0: colour number 7 is the first that maps to
  // 15.
  EXPECT_EQ(map.NormalAttribute(), (CellAttr{0, 0, 7}));
}

// 90c0000 is background 9 and foreground 12 with no features. The section has just these two keys,
// enough to tell it from the default scheme.
constexpr char kNightScheme[] = "[Colours_Night]\nFeature0=90c0000 1\nBold=1\n";

// Follows the order of choice: the emulation's own section, then what the emulation suggests, then
// the general section.
TEST_F(ColourSchemeTest, TheConfigurationSelectsASchemePerEmulation) {
  AddToColourFile(kNightScheme);
  const std::u16string config = WriteConfig("[termvt_Colours]\nScheme=Night\n[Colours]\nScheme=Terminal\n");
  {
    AttrMap map(&session_);
    map.LoadSchemeSelection(config);
    EXPECT_EQ(map.SchemeName(), u"Night");
    EXPECT_EQ(map.GetAttrColour(0), (AttrColour{12, 9, 0, 1}));
    EXPECT_EQ(map.BoldMode(), 1);
    EXPECT_FALSE(map.SchemeChanged());
    // The emulation's own section names a scheme, so the session is not asked for a suggestion.
    EXPECT_EQ(session_.suggestionsAsked, 0);
  }
  // This emulation has no section of its own in the configuration, which leaves the suggestion and
  // the general selection.
  session_.emulation = u"linux";
  AttrMap map(&session_);
  // Sets the changed flag, so that the check below shows that loading a selection clears it.
  map.RenameScheme(u"Other");
  map.LoadSchemeSelection(config);
  EXPECT_EQ(map.SchemeName(), u"Terminal");
  EXPECT_EQ(map.GetAttrColour(0), (AttrColour{15, 0, 0, 1}));
  EXPECT_FALSE(map.SchemeChanged());
  // The session was asked once and answered with an empty name, so the general section decided.
  EXPECT_EQ(session_.suggestionsAsked, 1);
  // What the emulation suggests comes before the general selection.
  session_.suggestion = u"Night";
  map.LoadSchemeSelection(config);
  EXPECT_EQ(map.SchemeName(), u"Night");
}

TEST_F(ColourSchemeTest, LoadingTheSelectionResetsTheNames) {
  AttrMap map(&session_);
  const DisplayExtraAttributeRecord extra{0x100, u"Prt", u"Protected"};
  map.SetExtraAttributes(1, &extra);
  const DisplayEntryNameRecord name{4, 0, u"Red"};
  map.SetAttrNames(1, &name);
  map.LoadSchemeSelection(WriteConfig("[Colours]\nScheme=Terminal\n"));
  // Only the long name goes; the short code set by the emulation stays, unlike after
  // ResetEmulationTables, which clears both.
  EXPECT_EQ(map.GetAttrText(9, true), u"");
  EXPECT_EQ(map.GetAttrText(9, false), u"Prt");
  EXPECT_EQ(map.GetEntryName(4), u"");
}

// The custom scheme lives in the configuration file itself, not in the colour file, so its section
// is written there.
TEST_F(ColourSchemeTest, AnEmptyNameSelectsTheCustomScheme) {
  const std::u16string config = WriteConfig("[Colours_(custom)]\nFeature0=a050000 1\n");
  AttrMap map(&session_);
  map.SelectScheme(config, u"");
  EXPECT_TRUE(map.IsCustomScheme());
  EXPECT_EQ(map.SchemeName(), u"(custom)");
  // a050000 is background 10 and foreground 5; the 1 after it makes the entry explicit.
  EXPECT_EQ(map.GetAttrColour(0), (AttrColour{5, 10, 0, 1}));
  // A configuration that names no scheme at all selects it too.
  AttrMap other(&session_);
  other.LoadSchemeSelection(config);
  EXPECT_TRUE(other.IsCustomScheme());
  EXPECT_EQ(other.GetAttrColour(0), (AttrColour{5, 10, 0, 1}));
}

// The selection goes to both the general section and the emulation's own, while the custom
// scheme's section in the same file must not be touched.
TEST_F(ColourSchemeTest, SavingANamedSelectionLeavesTheCustomScheme) {
  // The blank before the first line end is deliberate: writing the section again as an INI list
  // would drop it, so finding this exact text shows that the section was left alone.
  const std::string custom = "[Colours_(custom)]\r\nFeature0=a050000 1 \r\nBold=3\r\n";
  const std::u16string config = WriteConfig("[Colours]\r\nScheme=Old\r\nOther=1\r\n" + custom);
  AttrMap map(&session_);
  map.SelectScheme(config, u"Terminal");
  // Only the name changes and is stored; the colour file has no section for it, and saving the
  // selection does not need one.
  map.RenameScheme(u"Night");
  map.SaveSchemeSelection(config);
  EXPECT_FALSE(map.SchemeChanged());
  const std::string written = ReadConfig();
  EXPECT_NE(written.find(custom), std::string::npos) << written;
  EXPECT_NE(written.find("[Colours]\r\nScheme=Night\r\n"), std::string::npos) << written;
  // The section is replaced as a whole, so its other keys go with the old name.
  EXPECT_EQ(written.find("Other=1"), std::string::npos) << written;
  EXPECT_NE(written.find("[termvt_Colours]\r\nScheme=Night\r\n"), std::string::npos) << written;
}

// Starts from a named scheme, changes it and makes it the custom one. Saving then has to store the
// colours in the configuration as well as the name, since the colour file does not have them.
TEST_F(ColourSchemeTest, SavingTheCustomSelectionStoresTheScheme) {
  const std::u16string config = WriteConfig("[Session]\nEmulation=termvt.dll\n");
  AttrMap map(&session_);
  map.SelectScheme(config, u"Terminal");
  // Entry 0 also passes its colours to the entries that are not explicit, so the comparison of all
  // entries at the end covers more than this one.
  map.SetAttrColour(0, AttrColour{14, 1, 0, 1});
  map.RenameScheme(kCustomScheme);
  map.SaveSchemeSelection(config);
  const std::string written = ReadConfig();
  EXPECT_NE(written.find("[Colours]\r\nScheme=(custom)\r\n"), std::string::npos) << written;
  EXPECT_NE(written.find("[termvt_Colours]\r\nScheme=(custom)\r\n"), std::string::npos) << written;
  AttrMap loaded(&session_);
  // A new map gets the scheme back from the configuration alone, by way of the stored name.
  loaded.LoadSchemeSelection(config);
  EXPECT_TRUE(loaded.IsCustomScheme());
  EXPECT_EQ(loaded.GetAttrColour(0), (AttrColour{14, 1, 0, 1}));
  EXPECT_EQ(SchemeOf(loaded).entries, SchemeOf(map).entries);
}

TEST_F(ColourSchemeTest, RegistryProfilesHoldSchemesLikeFiles) {
  // InitColourStore reads this flag and then picks registry profiles in place of INI files.
  ql::SetPreInitialiseRecord({8, kHostFlagHosted});
  AttrMap saved(&session_);
  // Entry 0 is set last and is not explicit, so the other entries with even indexes end up with
  // its colours, as they do after loading.
  for (uint32_t i = AttrMap::kEntries; i-- > 0;)
    saved.SetAttrColour(i, AttrColour{(i * 5) % 16, i % 16, i, static_cast<uint8_t>(i % 2)});
  saved.SetFieldColour(4, FieldColour{3, 4, 5, 1, 0});
  saved.Palette().SetColour(2, 0xABCDEF);
  saved.SetReverse(1, 6);
  // The profile takes the file's name; no file is written.
  saved.SaveScheme(Home().WidePath("elsewhere/quillon.clr"), u"Colours_Profile");
  EXPECT_TRUE(TempHome::ReadFile(Home().Path("elsewhere/quillon.clr")).empty());

  AttrMap loaded(&session_);
  // The bare file name reaches what was saved under a longer path, so the directory plays no part
  // in finding the profile.
  loaded.LoadScheme(u"quillon.clr", u"Colours_Profile");
  Scheme expected = SchemeOf(saved);
  for (COLORREF& colour : expected.palette) colour |= kPaletteRelative;
  EXPECT_EQ(SchemeOf(loaded), expected);
  EXPECT_EQ(loaded.PaletteColour(2), 0x02ABCDEFu);

  // The selection too.
  saved.RenameScheme(u"Profile");
  // Stores the name "Profile" in the configuration's profile; the scheme's values are already in
  // the one saved above.
  saved.SaveSchemeSelection(u"session.qlc");
  // The map asks the session for the colour file when it loads a selection, so this has to name
  // the same profile.
  session_.colourFile = u"quillon.clr";
  AttrMap selected(&session_);
  selected.LoadSchemeSelection(u"session.qlc");
  EXPECT_EQ(selected.SchemeName(), u"Profile");
  EXPECT_EQ(SchemeOf(selected), expected);
}

// ---- the palette ----------------------------------------------------------------------

class PaletteTest : public ColourSchemeTest {
 protected:
  // Reads the value through a section of its own, so no earlier value can get in the way. The
  // palette starts at its defaults, and a value that does not read gives those back.
  ColourPalette ReadPalette(const std::string& value) {
    const std::string section = "Colours_P" + std::to_string(++sections_);
    AddToColourFile("[" + section + "]\nPalette0=" + value + "\n");
    ColourPalette palette;
    palette.Read(ColourFile(), ql::Latin1ToUtf16(section), kProfileStoreIni);
    return palette;
  }
  // Numbers the sections within one test; the increment comes first, so they start at Colours_P1.
  int sections_ = 0;
};

TEST_F(PaletteTest, WrittenAndReadBackWithTheFlagAdded) {
  ColourPalette written;
  // The colour already carries the flag. It is stored as 123456 and gets the flag again on
  // reading.
  written.SetColour(4, 0x02123456);
  written.Write(ColourFile(), u"Colours_W", kProfileStoreIni);
  EXPECT_NE(TempHome::ReadFile(Home().Path("user/quillon.clr"))
                .find("Palette0=0 7f0000 7f00 7f7f00 123456 7f007f 7f7f c0c0c0 7f7f7f ff0000 ff00 ffff00 ff ff00ff "
                      "ffff ffffff\r\n"),
            std::string::npos);
  ColourPalette read;
  read.Read(ColourFile(), u"Colours_W", kProfileStoreIni);
  for (uint32_t index = 0; index < ColourPalette::kColours; ++index)
    EXPECT_EQ(read.GetColour(index), (written.GetColour(index) & 0xFFFFFF) | kPaletteRelative) << index;
}

// Covers lists shorter than the palette, longer than it, broken off by something unreadable, and
// empty.
TEST_F(PaletteTest, ValuesOfOtherLengths) {
  const struct {
    const char* name;
    const char* value;
    COLORREF first;
    COLORREF rest;
  } cases[] = {
      {"two numbers fill all sixteen", "ff 00ff00", 0x020000FF, 0x0200FF00},
      {"a number that does not read ends the value", "ff 00ff00 zz 1", 0x020000FF, 0x0200FF00},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.name);
    const ColourPalette palette = ReadPalette(entry.value);
    EXPECT_EQ(palette.GetColour(0), entry.first);
    // Where the list ends early, its last good number fills the remaining places, so indexes 1 to
    // 15 are all alike.
    for (uint32_t index = 1; index < ColourPalette::kColours; ++index) EXPECT_EQ(palette.GetColour(index), entry.rest);
  }
  // The default file's thirty-two numbers: the first sixteen.
  ColourPalette palette;
  palette.Read(ColourFile(), u"Colours_Terminal", kProfileStoreIni);
  // The first number is 0, so all that is left is the flag added on reading.
  EXPECT_EQ(palette.GetColour(0), kPaletteRelative);
  EXPECT_EQ(palette.GetColour(7), 0x02DDDADDu);
  EXPECT_EQ(palette.GetColour(15), 0x02FFFFFFu);
  // Nothing that reads as a first number leaves the palette.
  EXPECT_EQ(ReadPalette("zz 1 2"), ColourPalette());
  // An empty value and one that starts with an unreadable word end the same way: the defaults
  // stay, without the flag.
  EXPECT_EQ(ReadPalette(""), ColourPalette());
}

// Setting past the end changes nothing and reading there gives 0, even for the largest index.
TEST_F(PaletteTest, IndexesBeyondFifteen) {
  ColourPalette palette;
  palette.SetColour(16, 0x123456);
  EXPECT_EQ(palette, ColourPalette());
  EXPECT_EQ(palette.GetColour(16), 0u);
  EXPECT_EQ(palette.GetColour(0xFFFFFFFF), 0u);
}

// The calls without a section argument use the one that LoadScheme made current, for writing as
// well as reading.
TEST_F(ColourSchemeTest, TypedAccessorsReadTheCurrentSection) {
  AddToColourFile("[Colours_Typed]\nNumber=12\nFlag=5\nText=hello\n");
  AttrMap map(&session_);
  map.LoadScheme(ColourFile(), u"Colours_Typed");
  EXPECT_EQ(map.ReadIntValue(-3, u"Absent"), -3);
  EXPECT_EQ(map.ReadIntValue(-3, u"Number"), 12);
  // A section given by the caller takes the place of the current one for that call.
  EXPECT_EQ(map.ReadIntValue(-3, u"Bold", u"Colours_Terminal"), 4);
  int32_t number = 9;
  // The result is 0 for a missing key too, so it does not tell whether the key was there; the
  // value simply stays 9.
  EXPECT_EQ(map.ReadInt(number, u"Absent"), 0);
  EXPECT_EQ(number, 9);
  bool flag = false;
  // The stored 5 is not 0 and therefore reads as true.
  map.ReadBool(flag, u"Flag");
  EXPECT_TRUE(flag);
  std::u16string text = u"kept";
  map.ReadString(text, u"Absent");
  EXPECT_EQ(text, u"kept");
  map.ReadString(text, u"Text");
  EXPECT_EQ(text, u"hello");
  // The euro sign lies outside Latin-1, so this fails if text is narrowed on its way to the file
  // or back.
  EXPECT_EQ(map.WriteString(u"\u20ACuro", u"Wide"), 0);
  map.WriteBool(true, u"On");
  map.WriteInt(-7, u"Minus");
  std::u16string wide;
  map.ReadString(wide, u"Wide");
  EXPECT_EQ(wide, u"\u20ACuro");
  // A true flag is written as the number 1, so the integer accessor can read it.
  EXPECT_EQ(map.ReadIntValue(0, u"On"), 1);
  EXPECT_EQ(map.ReadIntValue(0, u"Minus"), -7);
}

}  // namespace
}  // namespace ql::gui::test
