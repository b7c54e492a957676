// The configuration elements' pieces without a session: the schemas and
// the Link node, the keyboard's and the mouse map's items read back from a
// client's document, a colour scheme written as XML and read back into a
// map, the names of the colour file's schemes, its updates and deletions,
// and the key names of key-bound hotspots.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "framework/configxml.h"
#include "framework/inicache.h"
#include "framework/profilestore.h"
#include "guiconfig/colourfile.h"
#include "guiconfig/colourschemexml.h"
#include "guiconfig/configelements.h"
#include "guiconfig/configitems.h"
#include "guiconfig/hotspotkeynames.h"
#include "guiconfig/keyboardxml.h"
#include "guiconfig/mousemapxml.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::guiconfig {
namespace {

using ql::testing::TempHome;
using ql::testing::TempHomeTest;

// A client's document, its root element.
pugi::xml_node Parse(pugi::xml_document& document, const std::string& text) {
  EXPECT_TRUE(XmlParseText(document, Utf8ToUtf16(text))) << text;
  return document.document_element();
}

std::vector<std::string> DefinitionNames(pugi::xml_node dtd) {
  std::vector<std::string> names;
  for (const pugi::xml_node element : dtd.children("Element")) names.emplace_back(element.attribute("Name").value());
  return names;
}

// Spells the kinds as the numbers 100 to 104 rather than the constants, so a renumbered constant
// fails here; clients use these numbers as ids.
TEST(GuiConfigElements, EachKindNamesItselfAndWritesOneSchemaInOrder) {
  struct Case {
    int32_t kind;
    std::u16string name, moduleType;
    std::vector<std::string> definitions;
  };
  const std::vector<Case> cases = {
      {100, u"keymap", u"KeyMap",
       {"PhysicalKeys", "EmulationKeys", "KeyMap", "KeyStrings", "GlobalKeyStrings", "numpadshift", "numpad",
        "capslock", "UseOldKeymap", "Keyboard", "KdfPath", "EmName", "EmKbLang", "PCKbLang"}},
      {101, u"colours", u"ColourMap",
       {"ColourSchemeList", "CurrScheme", "FeaturesUsed", "NormalColour", "DisplayMode", "AttrNames", "EnableBlink",
        "EnableBlinkCfg", "EnableInvis", "EnableInvisCfg", "MergeBoxes", "BoxStyle"}},
      {102, u"printer", u"Printer", {"Printer"}},
      {103, u"hotspots", u"Hotspots", {"Hotspots", "PhysicalKeys", "EmulationKeys", "KeyMap"}},
      {104, u"mouse", u"MouseMap", {"MouseMap", "EmulationKeys"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ASSERT_TRUE(IsGuiConfigElement(c.kind));
    EXPECT_EQ(ElementNames(c.kind).name, c.name);
    EXPECT_EQ(ElementNames(c.kind).moduleType, c.moduleType);
    pugi::xml_document document;
    pugi::xml_node config = document.append_child("Config");
    WriteElementSchema(config, c.kind);
    ASSERT_EQ(std::distance(config.children("DTD").begin(), config.children("DTD").end()), 1);
    EXPECT_EQ(DefinitionNames(config.child("DTD")), c.definitions);
  }
  EXPECT_FALSE(IsGuiConfigElement(99));
  EXPECT_FALSE(IsGuiConfigElement(105));
  EXPECT_EQ(ElementNames(99).name, nullptr);
}

// Contrasts the three forms of a default: a value, an empty string that still gives an attribute,
// and null that gives none.
TEST(GuiConfigElements, KeyboardDefaultsAreWrittenAlsoWhenEmptyAndColourDefinitionsHaveNone) {
  pugi::xml_document document;
  pugi::xml_node config = document.append_child("Config");
  WriteElementSchema(config, 100);
  const pugi::xml_node keyboard = config.child("DTD");
  const auto definition = [&](const char* name) { return keyboard.find_child_by_attribute("Element", "Name", name); };
  EXPECT_STREQ(definition("numpadshift").attribute("Type").value(), "bool");
  EXPECT_STREQ(definition("numpadshift").attribute("Default").value(), "false");
  EXPECT_TRUE(definition("Keyboard").attribute("Default")) << "an empty default is still written";
  EXPECT_FALSE(definition("KeyMap").attribute("Default"));
  // This adds a second DTD to the same Config, so last_child picks the colour schema while the
  // keyboard node still refers to the first.
  WriteElementSchema(config, 101);
  for (const pugi::xml_node element : config.last_child().children("Element"))
    EXPECT_FALSE(element.attribute("Default")) << element.attribute("Name").value();
}

TEST(GuiConfigElements, TheLinkNodeComesFirstWithTheHandlesLowBitsInLowerCaseHex) {
  pugi::xml_document document;
  pugi::xml_node config = document.append_child("Config");
  // A child already present shows that Link is put in front rather than appended.
  config.append_child("Help");
  WriteWindowLink(config, 0x1A2B, 1081);
  const pugi::xml_node link = config.first_child();
  EXPECT_STREQ(link.name(), "Link");
  EXPECT_STREQ(link.attribute("type").value(), "HWND");
  EXPECT_STREQ(link.attribute("value").value(), "1a2b");
  EXPECT_STREQ(link.attribute("msgid").value(), "439");

  // A handle wider than 32 bits loses its upper part: of 0x7F12ABCDEF01 only abcdef01 is left.
  pugi::xml_node other = document.append_child("Config");
  WriteWindowLink(other, 0x7F12ABCDEF01ull, 1081);
  EXPECT_STREQ(other.child("Link").attribute("value").value(), "abcdef01");
}

TEST(GuiConfigItems, NumbersReadAsDecimalUpToTheFirstOtherCharacter) {
  // Covers the stops and the limits: 0x10 reads as 0 since x ends the number, a leading blank
  // gives 0 since it is not skipped, and eleven nines clamp to the 32-bit limits.
  const std::vector<std::pair<std::string, int32_t>> cases = {
      {"112", 112},       {"", 0},           {"abc", 0},          {"12abc", 12}, {"-7", -7},
      {"+9", 9},          {" 5", 0},         {"99999999999", 2147483647},      {"-99999999999", -2147483647 - 1},
      {"0x10", 0},        {"65536", 65536},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(DecimalValue(text), value) << text;
  pugi::xml_document document;
  const pugi::xml_node node = Parse(document, "<Map pkey=\"13\"/>");
  EXPECT_EQ(AttributeDecimal(node, "pkey"), 13);
  EXPECT_EQ(AttributeDecimal(node, "emkey"), 0) << "a missing attribute reads as empty";
  EXPECT_EQ(AttributeText(node, "string"), u"");
}

// Compares whole tables as pairs of pcKey and emulationKey, so the end entry {0, 0xFFFF} and the
// entry of every child are checked by position.
TEST(GuiConfigKeyMap, AnItemBuildsOneEntryPerChildAndTheEndEntry) {
  struct Case {
    std::string item;
    std::vector<std::pair<uint16_t, uint16_t>> table;
  };
  const std::vector<Case> cases = {
      {"<Item Element=\"KeyMap\"/>", {{0, 0xFFFF}}},
      {"<Item Element=\"KeyMap\"><Map pkey=\"13\" emkey=\"1\"/><Map pkey=\"112\" emkey=\"2\"/></Item>",
       {{13, 1}, {112, 2}, {0, 0xFFFF}}},
      // A child of another name keeps its entry zero; numbers that do not
      // parse read as 0; text between the children is not a child.
      {"<Item Element=\"KeyMap\">x<Key pkey=\"5\" emkey=\"6\"/><Map pkey=\"q\" emkey=\"7z\"/></Item>",
       {{0, 0}, {0, 7}, {0, 0xFFFF}}},
      {"<Item Element=\"KeyMap\"><Map pkey=\"65537\" emkey=\"-1\"/></Item>", {{1, 0xFFFF}, {0, 0xFFFF}}},
  };
  for (const Case& c : cases) {
    pugi::xml_document document;
    std::vector<std::pair<uint16_t, uint16_t>> table;
    for (const EmKeyMapEntry& entry : KeyMapTableOf(Parse(document, c.item)))
      table.emplace_back(entry.pcKey, entry.emulationKey);
    EXPECT_EQ(table, c.table) << c.item;
  }
}

TEST(GuiConfigKeyMap, TheItemsWrittenListThePairsAndKeysInOrder) {
  pugi::xml_document document;
  pugi::xml_node data = document.append_child("Data");
  WriteKeyMapItem(data, std::vector<EmKeyMapEntry>{{13, 1}, {112, 2}});
  // No value stands for a module without a key map; the item is still written, only without
  // children.
  WriteKeyMapItem(data, std::nullopt);
  const EmKeyListEntry keys[] = {{1, u"Enter"}, {2, u"PF1"}};
  WriteEmulationKeysItem(data, keys, 2);
  // A null list gives the same kind of empty item, so a reader finds the element either way.
  WriteEmulationKeysItem(data, nullptr, 0);
  const std::u16string text = XmlDocumentToString(document);
  // The match takes in the line breaks and indentation and runs on into the next item, which
  // proves that the second item follows the first and is empty.
  EXPECT_NE(text.find(u"<Item Element=\"KeyMap\">\n    <Map pkey=\"13\" emkey=\"1\" />\n    <Map pkey=\"112\" "
                      u"emkey=\"2\" />\n  </Item>\n  <Item Element=\"KeyMap\" />"),
            std::u16string::npos)
      << Utf16ToUtf8(text);
  EXPECT_NE(text.find(u"<Key Id=\"1\" Name=\"Enter\" />\n    <Key Id=\"2\" Name=\"PF1\" />\n  </Item>\n  <Item "
                      u"Element=\"EmulationKeys\" />"),
            std::u16string::npos)
      << Utf16ToUtf8(text);
}

// Starts from a default-constructed map, which already has bindings, so the expected list is those
// defaults in their order.
TEST(GuiConfigMouseMap, BindingsWithoutAnActionAreNotWrittenAndEventsOfTypeZeroNotTaken) {
  MouseMap map;
  MouseEvent none;
  none.type = kMouseMiddleDown;
  // A value-initialised MouseAction has type kMouseActionNone, which makes this the binding the
  // writer has to leave out.
  map.Append({none, MouseAction{}});
  pugi::xml_document written;
  WriteMouseMapItem(written.append_child("Data"), map);
  const pugi::xml_node item = written.first_child().first_child();
  std::vector<std::string> events;
  for (const pugi::xml_node binding : item.children("Map")) events.emplace_back(binding.attribute("Event").value());
  EXPECT_EQ(events, (std::vector<std::string>{"1:0:0:0:", "1:0:1:0:", "7:0:0:0:", "2:0:0:0:", "2:0:1:0:"}))
      << "the defaults without the middle button's empty binding";
  EXPECT_STREQ(item.child("Map").attribute("Action").value(), "9:");

  pugi::xml_document document;
  // The only binding has event type 0 and is skipped, yet the map ends up empty because it is
  // cleared before the bindings are read.
  ApplyMouseMap(Parse(document, "<Item Element=\"MouseMap\"><Map Event=\"0:1:0:0:\" Action=\"4:\"/></Item>"), map);
  EXPECT_TRUE(map.Entries().empty());
  // Of the four children two survive: Other has the wrong node name, and junk parses to an event
  // of type 0. The last binding has no Action and is still kept.
  ApplyMouseMap(Parse(document, "<Item Element=\"MouseMap\"><Map Event=\"4:1:0:0:\" Action=\"11:hi\"/>"
                                "<Other Event=\"7:0:0:0:\" Action=\"6:\"/><Map Event=\"junk\"/>"
                                "<Map Event=\"7:0:0:1:\"/></Item>"),
                map);
  ASSERT_EQ(map.Entries().size(), 2u);
  EXPECT_EQ(map.Entries()[0].event.type, kMouseMiddleDown);
  EXPECT_TRUE(map.Entries()[0].event.ctrl);
  EXPECT_EQ(map.Entries()[0].action.type, kMouseActionSendText);
  EXPECT_EQ(map.Entries()[0].action.text, u"hi");
  EXPECT_TRUE(map.Entries()[1].event.alt);
  EXPECT_EQ(map.Entries()[1].action.type, kMouseActionNone) << "a missing action reads as none";
}

// ---- colour schemes ----

// A map whose every table differs from the defaults.
AttrMap ChangedMap() {
  AttrMap map;
  // Colour i gets 0x010203 times i + 1, so each is distinct and recognisable: colour 1 is 20406
  // and colour 15 is 102030 in hexadecimal.
  for (uint32_t i = 0; i < ColourPalette::kColours; ++i) map.Palette().SetColour(i, 0x010203 * (i + 1));
  // Colour 0 carries just the palette-relative bit, which the written text leaves out, so it comes
  // out as 0.
  map.Palette().SetColour(0, 0x02000000);
  // 7 and 16 have no common factor, so any 16 neighbouring entries get 16 different numbers: 0, 7,
  // 14, 5 and so on.
  for (uint32_t n = 0; n < AttrMap::kEntries; ++n) map.SetColourNumber(n, (n * 7) % 16);
  // Each third entry is explicit. Entry 3, for one, is foreground 3 on background 0 with features
  // 0x8003.
  for (uint32_t i = 0; i < AttrMap::kEntries; ++i)
    map.SetAttrColour(i, AttrColour{i % 16, (i / 16) % 16, i | 0x8000, static_cast<uint8_t>(i % 3 == 0)});
  for (uint32_t kind = 0; kind < AttrMap::kFieldKinds; ++kind)
    map.SetFieldColour(kind, FieldColour{kind, 15 - kind, kind * 3, static_cast<uint8_t>(kind & 1),
                                         static_cast<uint8_t>((kind >> 1) & 1)});
  // As in any loaded scheme, the entries that are not explicit have entry
  // 0's colours.
  map.PropagateNormal();
  map.SetIntensityModes(1, 0);
  map.SetBackgroundGraphic(true, u"/pictures/sky & sea.png", 2);
  return map;
}

// The index attribute picks the node, not its position; when none matches, an empty node comes
// back, which tests as false.
pugi::xml_node ChildWithIndex(pugi::xml_node scheme, const char* name, int index) {
  for (const pugi::xml_node child : scheme.children(name))
    if (child.attribute("index").as_int() == index) return child;
  return {};
}

// Checks both halves apart: first the exact text of some nodes, then the map read back from it, so
// that a mistake made alike in writer and reader still shows.
TEST(GuiConfigColourScheme, AWrittenSchemeReadsBackIntoAnotherMapWhole) {
  const AttrMap written = ChangedMap();
  pugi::xml_document document;
  WriteColourSchemeXml(document.append_child("List"), written, u"Sea");
  const pugi::xml_node scheme = document.first_child().child("ColourScheme");
  EXPECT_STREQ(scheme.attribute("Element").value(), "Sea");
  EXPECT_STREQ(ChildWithIndex(scheme, "palette", 0).attribute("value").value(),
               "0 20406 30609 4080c 50a0f 60c12 70e15 81018 9121b a141e b1621 c1824 d1a27 e1c2a f1e2d 102030 ")
      << "16 numbers, the palette-relative bit left out, each followed by a blank";
  // Each features node holds a run of 16 entries, which makes 16 nodes for 256, while each fields
  // node holds one field kind.
  EXPECT_EQ(std::distance(scheme.children("features").begin(), scheme.children("features").end()), 16);
  EXPECT_EQ(std::distance(scheme.children("fields").begin(), scheme.children("fields").end()), 16);
  // Entry 3 reads as 38003 1: background 0 in the top byte, foreground 3 in the next, features
  // 8003 below, then the explicit flag. Entry 1 is not explicit, so it has entry 0's foreground 0
  // and reads 8001 0 rather than 18001 0.
  EXPECT_TRUE(std::string(ChildWithIndex(scheme, "features", 0).attribute("value").value()).starts_with("8000 1 8001 0 8002 0 38003 1 "))
      << ChildWithIndex(scheme, "features", 0).attribute("value").value();

  AttrMap read;
  ReadColourSchemeXml(scheme, read);
  // Starts at 1 because colour 0 loses its palette-relative bit on the way and is checked by
  // itself below.
  for (uint32_t i = 1; i < ColourPalette::kColours; ++i) EXPECT_EQ(read.PaletteColour(i), written.PaletteColour(i));
  EXPECT_EQ(read.PaletteColour(0), 0u);
  for (uint32_t n = 0; n < AttrMap::kEntries; ++n) {
    EXPECT_EQ(read.GetColourNumber(n), written.GetColourNumber(n)) << n;
    EXPECT_EQ(read.GetAttrColour(n), written.GetAttrColour(n)) << n;
  }
  for (uint32_t kind = 0; kind < AttrMap::kFieldKinds; ++kind)
    EXPECT_EQ(read.GetFieldColour(kind), written.GetFieldColour(kind)) << kind;
  EXPECT_EQ(read.BoldMode(), 1);
  EXPECT_EQ(read.DimMode(), 0);
  EXPECT_TRUE(read.UseBgGraphic());
  EXPECT_EQ(read.GraphicFile(), u"/pictures/sky & sea.png");
  EXPECT_EQ(read.GraphicMode(), 2);
  EXPECT_EQ(read.NormalDisplayAttribute().foreground, 0u) << "entry 0 decides the normal colours";
}

TEST(GuiConfigColourScheme, AValueStopsAtItsFirstBadNumberAndOtherChildrenAreIgnored) {
  AttrMap map;
  const AttrMap before = map;
  pugi::xml_document document;
  // Index 16 would start at entry 256 and index 99 is past the last field kind, so both nodes are
  // to be ignored.
  ReadColourSchemeXml(Parse(document, "<ColourScheme Element=\"x\">"
                                      "<palette index=\"0\" value=\"ff 00ff00 zz 123456\"/>"
                                      "<colours index=\"0\" value=\"3 4 - 9\"/>"
                                      "<features index=\"16\" value=\"1 1 2 1\"/>"
                                      "<features index=\"1\" value=\"0e0a0000 1 nope 1\"/>"
                                      "<fields index=\"99\" value=\"1 1 1\"/>"
                                      "<fields index=\"2\" value=\"0c050000 1\"/>"
                                      "<Item Element=\"Other\" Value=\"1\"/><Item Element=\"DimMode\" Value=\"x\"/>"
                                      "<unknown value=\"1\"/></ColourScheme>"),
                      map);
  EXPECT_EQ(map.PaletteColour(0), 0xFFu);
  EXPECT_EQ(map.PaletteColour(1), 0xFF00u);
  EXPECT_EQ(map.PaletteColour(2), before.PaletteColour(2));
  EXPECT_EQ(map.PaletteColour(3), before.PaletteColour(3)) << "after a bad number nothing more is read";
  EXPECT_EQ(map.GetColourNumber(0), 3u);
  EXPECT_EQ(map.GetColourNumber(1), 4u);
  EXPECT_EQ(map.GetColourNumber(3), before.GetColourNumber(3));
  // Node index 1 starts at entry 1 times 16. Its 0e0a0000 splits into background 0e, foreground 0a
  // and features 0000, which gives 10 on 14.
  EXPECT_EQ(map.GetAttrColour(16), (AttrColour{10, 14, 0, 1}));
  // The word nope ends the node's value before entry 17, so the 1 behind it is not taken as that
  // entry's flag.
  EXPECT_EQ(map.GetAttrColour(17).explicitColours, before.GetAttrColour(17).explicitColours);
  for (uint32_t i = 240; i < 256; ++i) EXPECT_EQ(map.GetAttrColour(i), before.GetAttrColour(i));
  // 0c050000 gives background 12 and foreground 5; the value stops after the flag, so
  // overrideFeatures stays as it was.
  EXPECT_EQ(map.GetFieldColour(2), (FieldColour{5, 12, 0, 1, before.GetFieldColour(2).overrideFeatures}));
  EXPECT_EQ(map.DimMode(), 0) << "a number that does not parse reads as 0";
}

TEST(GuiConfigColourScheme, AttrNamesListNamedCodesUsedColoursAndMarkedFieldKinds) {
  AttrMap map;
  // Code 5 has an empty name and is therefore expected to be absent from the colour nodes, leaving
  // code 3.
  const DisplayEntryNameRecord names[] = {{3, 0, u"Alert"}, {5, 0, u""}};
  map.SetAttrNames(2, names);
  map.SetDisplayMode(1, 0);
  // The highest hexadecimal digit gives the field kind: 0x20000000 is kind 2 and 0xF0000000 is
  // kind 15. The list is passed without a count and ends with kFieldListEnd.
  const uint32_t fields[] = {0x20000000, 0xF0000000, kFieldListEnd};
  map.SetFieldKinds(fields);
  pugi::xml_document document;
  WriteAttrNames(document.append_child("Data"), map);
  const pugi::xml_node item = document.first_child().child("Item");
  EXPECT_STREQ(item.attribute("Element").value(), "AttrNames");
  int features = 0;
  for (const pugi::xml_node feature : item.children("feature")) {
    ++features;
    EXPECT_TRUE(*feature.attribute("short").value() || *feature.attribute("long").value());
  }
  EXPECT_GT(features, 0);
  std::vector<int> colours, kinds;
  for (const pugi::xml_node colour : item.children("colour")) colours.push_back(colour.attribute("index").as_int());
  for (const pugi::xml_node field : item.children("field")) kinds.push_back(field.attribute("index").as_int());
  EXPECT_EQ(colours, std::vector<int>{3});
  EXPECT_EQ(kinds, (std::vector<int>{2, 15}));

  // The names are still set; turning the display mode off is enough to leave the colour nodes out.
  map.SetDisplayMode(0, 0);
  pugi::xml_document without;
  WriteAttrNames(without.append_child("Data"), map);
  EXPECT_FALSE(without.first_child().child("Item").child("colour")) << "no colour names without a display mode";
}

// Adds nothing to the fixture; it gives these tests a temporary home and a suite name of their
// own.
class GuiConfigColourFile : public TempHomeTest {};

TEST_F(GuiConfigColourFile, NamesAreTrimmedAndBlankOnesSkipped) {
  // The INI file's list of names ends at an empty one.
  const std::string file =
      Home().WriteFile("quillon.clr", "[ColourSchemes]\nTerminal=1\n  Night  =1\nDay=0\n =1\n[Colours_Terminal]\n");
  IniCacheReload(Utf8ToUtf16(file).c_str());
  // Day is listed although its value is 0: the key alone makes a scheme count.
  EXPECT_EQ(NamedSchemes(kProfileStoreIni, Utf8ToUtf16(file)), (std::vector<std::u16string>{u"Terminal", u"Night", u"Day"}));
  EXPECT_TRUE(NamedSchemes(kProfileStoreIni, Home().WidePath("missing.clr")).empty());
}

TEST_F(GuiConfigColourFile, UpdatingCreatesTheFileAndDeletingWhatIsNotThereLeavesItAlone) {
  const std::u16string file = Home().WidePath("quillon.clr");
  AttrMap sea = ChangedMap();
  SaveNamedScheme(sea, file, u"Sea");
  const std::string saved = TempHome::ReadFile(Home().Path("quillon.clr"));
  EXPECT_NE(saved.find("[Colours_Sea]"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Sea=1"), std::string::npos) << saved;
  struct stat st {};
  ASSERT_EQ(stat(Home().Path("quillon.clr").c_str(), &st), 0);
  // The mask drops the file type bits of st_mode and leaves the permissions; 0600 lets the owner
  // alone read and write.
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "the user's own file";
  AttrMap loaded;
  // LoadScheme takes the section name, Colours_ followed by the scheme's name, whereas saving and
  // deleting take the plain name.
  loaded.LoadScheme(file, u"Colours_Sea");
  // 37 is no multiple of 3, so this entry is not explicit and has entry 0's colours with its own
  // features, 0x8025.
  EXPECT_EQ(loaded.GetAttrColour(37), sea.GetAttrColour(37));

  DeleteNamedScheme(kProfileStoreIni, file, u"Nothing");
  EXPECT_EQ(TempHome::ReadFile(Home().Path("quillon.clr")), saved);
  DeleteNamedScheme(kProfileStoreIni, file, u"Sea");
  const std::string deleted = TempHome::ReadFile(Home().Path("quillon.clr"));
  EXPECT_EQ(deleted.find("Colours_Sea"), std::string::npos) << deleted;
  EXPECT_EQ(deleted.find("Sea="), std::string::npos) << deleted;
}

// A scheme's name becomes both a key and part of a section header, so names with characters such
// as = and [ are refused; blanks, ampersands, parentheses and letters outside ASCII are accepted.
TEST(GuiConfigColourFileNames, NamesThatWouldChangeTheFilesLayoutAreRefused) {
  for (const std::u16string name : {u"Night", u"Sea & sky", u"(custom)", u"Ünïcode"}) EXPECT_TRUE(IsStorableSchemeName(name));
  for (const std::u16string name : {u"", u"a=b", u"x]\n[Colours", u"a\rb", u"[x", u"a\\b"})
    EXPECT_FALSE(IsStorableSchemeName(name)) << Utf16ToUtf8(name);
}

TEST(GuiConfigHotspotKeys, APcKeyIsNamedByTheEmulationKeyItsFirstPairSends) {
  // 115 has a pair and its key has a name, so only the -1 before it keeps it out of the result.
  const std::vector<int32_t> codes = {13, 112, 113, 114, -1, 115};
  // 112 stands here twice; the first pair sends 2 and wins over the later one that sends 1, hence
  // PF1 and not Enter.
  const std::vector<EmKeyMapEntry> keyMap = {{112, 2}, {13, 1}, {112, 1}, {113, 9}, {115, 1}};
  // The id -1 ends the list before the count of 4 does, so the entry for id 9 is not found.
  const EmKeyListEntry keys[] = {{1, u"Enter"}, {2, u"PF1"}, {-1, nullptr}, {9, u"hidden"}};
  const std::map<int32_t, std::u16string> names = HotspotKeyNames(codes, keyMap, keys, 4);
  EXPECT_EQ(names, (std::map<int32_t, std::u16string>{{13, u"Enter"}, {112, u"PF1"}}))
      << "113 sends a key the list does not reach, 114 none, 115 lies past the table's end";
}

}  // namespace
}  // namespace ql::guiconfig
