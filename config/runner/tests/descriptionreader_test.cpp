// The description reader: small descriptions read into a runner and
// checked field by field, each error with its text, and the type, kind
// and action tables.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "cfgrunner/configdocument.h"
#include "cfgrunner/configerror.h"
#include "cfgrunner/configrunner.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::cfg::test {
namespace {

using ql::testing::TempHomeTest;

// Runs short XML descriptions through TConfigRunner::LoadXmlText and checks what ends up in the
// runner's public fields. Read wraps a body in a <Config> root and returns the loaded runner, and
// the large table of cases pairs a body with a lambda that inspects that runner. A load that goes
// wrong throws ECfgError, which is a failure in the first test and the expected result in the
// second, where its text is compared. The last test calls the name-to-code functions directly. The
// fixture's language file lies in a temporary home and its root attributes are given to every case
// of the first test.
std::u16string U(const std::string& text) { return Utf8ToUtf16(text); }

// The runner of a description; the root's attributes come first.
std::unique_ptr<TConfigRunner> Read(const std::string& rootAttributes, const std::string& body) {
  // Forms keep a pointer to their runner, which a case compares with the runner's address, so the
  // runner is made on the heap and stays in place when it is returned.
  auto runner = std::make_unique<TConfigRunner>();
  // Both parts are pasted in as they are; a case has to escape its own attribute values.
  runner->LoadXmlText(U("<Config " + rootAttributes + ">" + body + "</Config>"));
  return runner;
}

const TConfigElement& Element(const TConfigRunner& runner, const char16_t* name) {
  // Returned when the name is not found, so that the caller's next checks read an empty element
  // instead of a null pointer. An ASSERT cannot be used here because it needs a function that
  // returns void.
  static const TConfigElement none;
  const TConfigElement* element = runner.FindElement(name);
  EXPECT_NE(element, nullptr) << Utf16ToUtf8(name);
  return element ? *element : none;
}

using Strings = std::vector<std::u16string>;

class DescriptionReaderTest : public TempHomeTest {
 protected:
  // A language "de" whose file translates the keys of element Parity of
  // group g with help file "h", and one group's name.
  std::string Language() {
    // Keys are help file, group and element name, joined by dots. With strings, _0 is the
    // description and _1 onwards are the display strings. There is no Parity_2, so the second
    // string must stay untranslated. The two escaped bytes are the UTF-8 form of the umlaut.
    Home().WriteFile("lang/de/qln4cfg.lang",
                     "h.g.Parity_1=Keine\nh.g.Parity_0=Parit\xc3\xa4t\nh.g.Speed=Geschwindigkeit\n");
    return "LangId=\"de\" LangDir=\"" + Home().Path("lang") + "\"";
  }
};

TEST_F(DescriptionReaderTest, EachEdgeOfTheDescriptionReadsAsStated) {
  struct Case {
    const char* name;
    std::string body;
    // Takes the runner as non-const because one case calls AddMissingElements, which changes it.
    std::function<void(TConfigRunner&)> check;
  };
  // Each body stands alone, and its pieces are in an order that matters: items in <Data> are
  // interpreted by the definitions read before them.
  const Case cases[] = {
      {"a <DTD> after <Data> leaves a key map a plain value",
       "<Data><Item Element=\"KeyMap\"><Map pkey=\"1\" emkey=\"2\"/></Item></Data>"
       "<DTD><Element Name=\"KeyMap\" Type=\"keymaplist\"/></DTD>",
       [](TConfigRunner& r) {
         // When the item is read, KeyMap has no definition yet, so its <Map> children are passed
         // over and the item is kept by name with an empty value.
         EXPECT_FALSE(r.KeyData.Present);
         EXPECT_TRUE(r.KeyData.KeyMap.empty());
         ASSERT_EQ(r.DataValues.size(), 1u);
         EXPECT_EQ(r.DataValues[0].Name, u"KeyMap");
         EXPECT_EQ(r.DataValues[0].Value, u"");
       }},
      {"the same in the kernel's order reads the key map",
       "<DTD><Element Name=\"KeyMap\" Type=\"keymaplist\"/></DTD>"
       "<Data><Item Element=\"keymap\"><Map pkey=\"1\" emkey=\"2\"/><Other/><map PKEY=\"0x3\" emkey=\"-4\"/></Item>"
       "<Item Element=\"KeyMap\"><Map pkey=\"5\" emkey=\"6\"/></Item></Data>",
       [](TConfigRunner& r) {
         EXPECT_TRUE(r.KeyData.Present);
         // Two entries come from the first item and one from the second. <Other/> adds none, while
         // "keymap" and "map" match in lower case.
         ASSERT_EQ(r.KeyData.KeyMap.size(), 3u) << "a second item adds to the first";
         EXPECT_EQ(r.KeyData.KeyMap[0].pkey, 1);
         EXPECT_EQ(r.KeyData.KeyMap[0].emkey, 2);
         // The 0 before the x is a complete decimal number; the 3 is never reached.
         EXPECT_EQ(r.KeyData.KeyMap[1].pkey, 0) << "decimal: reading stops at the x";
         EXPECT_EQ(r.KeyData.KeyMap[1].emkey, -4);
         EXPECT_EQ(r.KeyData.KeyMap[2].pkey, 5);
         // An item taken as typed data is not also kept as a plain value.
         EXPECT_TRUE(r.DataValues.empty());
       }},
      {"two strings without values: translated keys _1 and _2, values 0 and 1, description _0",
       "<Help help_file=\"h\"/><DTD><Element Name=\"Parity\" group=\"g\" Type=\"set\" strings=\"None,Even\" "
       "descr=\"Parity\"/><Element Name=\"Speed\" group=\"g\" descr=\"Speed\"/></DTD>",
       [](TConfigRunner& r) {
         const TConfigElement& parity = Element(r, u"Parity");
         // "None" is looked up as h.g.Parity_1 and becomes "Keine"; "Even" would be h.g.Parity_2,
         // which the file does not have, and keeps its own text.
         EXPECT_EQ(parity.Strings, (Strings{u"Keine", u"Even"}));
         // With no values given, a set stores the position of the string, counted from 0.
         EXPECT_EQ(parity.Values, (Strings{u"0", u"1"}));
         EXPECT_EQ(parity.Description, u"Parit\u00e4t");
         EXPECT_EQ(parity.Type, kElementSet);
         EXPECT_EQ(parity.HelpPrefix, u"h");
         // The lookup key is the bare h.g.Speed.
         EXPECT_EQ(Element(r, u"Speed").Description, u"Geschwindigkeit") << "no strings: no _0";
         EXPECT_EQ(Element(r, u"Speed").Type, kElementText) << "no Type";
       }},
      {"a string set stores its display strings",
       "<DTD><Element Name=\"Term\" Type=\"StringSet\" strings=\"vt100,,xterm\" values=\"\"/></DTD>",
       [](TConfigRunner& r) {
         // The empty part between the two commas is dropped rather than kept as an empty choice.
         EXPECT_EQ(Element(r, u"Term").Strings, (Strings{u"vt100", u"xterm"}));
         // An empty values attribute counts as none given; the texts themselves then serve as
         // values, where a plain set would have 0 and 1.
         EXPECT_EQ(Element(r, u"Term").Values, (Strings{u"vt100", u"xterm"}));
       }},
      {"three values over two strings: the third appended",
       "<DTD><Element Name=\"Mode\" Type=\"set\" strings=\"One,Two\" values=\"1,2,3\"/></DTD>",
       [](TConfigRunner& r) {
         EXPECT_EQ(Element(r, u"Mode").Strings, (Strings{u"One", u"Two"}));
         // Values can be longer than Strings, so a position in Values need not have a display
         // string.
         EXPECT_EQ(Element(r, u"Mode").Values, (Strings{u"1", u"2", u"3"}));
       }},
      {"a file path keeps its values whole as its filter",
       "<DTD><Element Name=\"Log\" Type=\"FILEPATH\" values=\"Text files,*.txt,All,*.*\"/></DTD>",
       [](TConfigRunner& r) {
         // For this type the commas belong to the filter text and are not separators.
         EXPECT_EQ(Element(r, u"Log").Filter, u"Text files,*.txt,All,*.*");
         EXPECT_TRUE(Element(r, u"Log").Values.empty());
         EXPECT_EQ(Element(r, u"Log").Type, kElementFilePath);
       }},
      {"hidden only by the character 1; any number not 0 switches the flags",
       "<DTD><Element Name=\"A\" hidden=\"true\" rdonly=\"2\" password=\" 1\" macro_assist=\"-1\" "
       "allow_emkeys=\"0\" cencoded=\"x\"/><Element Name=\"B\" hidden=\"1\"/><Element Name=\"C\" hidden=\" 1\"/></DTD>",
       [](TConfigRunner& r) {
         const TConfigElement& a = Element(r, u"A");
         // Hidden is compared as text, so "true" here and " 1" on element C both leave it off.
         EXPECT_FALSE(a.Hidden);
         EXPECT_TRUE(a.ReadOnly);
         // Read as a number, so the leading blank is skipped; the same text would not hide an
         // element.
         EXPECT_TRUE(a.Password);
         EXPECT_TRUE(a.MacroAssist);
         EXPECT_FALSE(a.AllowEmKeys);
         // Text without a leading number reads as 0, which means off.
         EXPECT_FALSE(a.CEncoded);
         EXPECT_TRUE(Element(r, u"B").Hidden);
         EXPECT_FALSE(Element(r, u"C").Hidden);
       }},
      {"a data item without a definition becomes a text element",
       "<DTD><Element Name=\"Known\" Type=\"int\" Default=\"5\"/><Element Name=\"Kept\" Default=\"k\"/></DTD>"
       "<Data><Item Element=\"known\" Value=\"7\"/><Item Element=\"Stray\" Value=\"s\"/></Data>",
       [](TConfigRunner& r) {
         // Reading the definitions puts Default into Value. The data item's 7 waits in DataValues
         // and reaches the element in a separate call.
         EXPECT_EQ(Element(r, u"Known").Value, u"5") << "until AddMissingElements";
         r.AddMissingElements();
         // The item is spelled "known", so data and definitions are matched without regard to
         // case.
         EXPECT_EQ(Element(r, u"Known").Value, u"7");
         // No data item names this element, so it keeps the value from its default.
         EXPECT_EQ(Element(r, u"Kept").Value, u"k");
         const TConfigElement& stray = Element(r, u"Stray");
         EXPECT_EQ(stray.Type, kElementText);
         EXPECT_EQ(stray.Value, u"s");
         EXPECT_EQ(stray.Default, u"");
         // Two defined elements and the one added for Stray; the item for Known updates its
         // element and adds none.
         EXPECT_EQ(r.Elements.size(), 3u);
         EXPECT_EQ(r.Elements.back().Name, u"Stray");
       }},
      {"two <Help> elements combine; an empty value replaces nothing",
       "<Help base_file=\"telnet\" topic_name=\"telnet.index\"/><HELP help_file=\"tn\" base_file=\"\"/>",
       [](TConfigRunner& r) {
         // The second element also carries base_file, but empty, and must not wipe out the first
         // one's value.
         EXPECT_EQ(r.BaseFile, u"telnet");
         EXPECT_EQ(r.TopicName, u"telnet.index");
         EXPECT_EQ(r.HelpFile, u"tn");
       }},
      {"a link of type \"hwnd\" is ignored",
       "<Link type=\"hwnd\" value=\"1a2b\" msgid=\"439\"/>",
       [](TConfigRunner& r) {
         // Tag and attribute names fold case, but this attribute's value does not: lower case is
         // not recognised and both numbers stay 0.
         EXPECT_EQ(r.LinkWindow, 0u);
         EXPECT_EQ(r.LinkMessage, 0u);
       }},
      {"a link of type \"HWND\" in hexadecimal, an empty value left unset",
       "<Link type=\"HWND\" value=\"1a2B\" msgid=\"439\"/><Link type=\"HWND\" value=\"\" msgid=\"\"/>",
       [](TConfigRunner& r) {
         EXPECT_EQ(r.LinkWindow, 0x1A2Bu);
         // The message number is hexadecimal too: 439 is 4 * 256 + 3 * 16 + 9 = 1081. The second
         // link's empty attributes leave the first one's numbers standing.
         EXPECT_EQ(r.LinkMessage, 1081u);
       }},
      {"attribute-name indexes 16 and -1 are ignored",
       "<DTD><Element Name=\"AttrNames\" Type=\"attrnames\"/></DTD><Data><Item Element=\"AttrNames\">"
       "<feature index=\"1\" long=\"Blink\" short=\"Bln\"/><feature index=\"16\" long=\"X\"/>"
       "<feature index=\"-1\" long=\"Y\"/><colour index=\"15\" descr=\"White\"/><field index=\"2\" descr=\"Input\"/>"
       "<other index=\"3\" descr=\"Z\"/></Item></Data>",
       [](TConfigRunner& r) {
         EXPECT_TRUE(r.ColourData.Present);
         EXPECT_EQ(r.ColourData.LongNames[1], u"Blink");
         EXPECT_EQ(r.ColourData.ShortNames[1], u"Bln");
         EXPECT_EQ(r.ColourData.ColourNames[15], u"White");
         EXPECT_EQ(r.ColourData.FieldNames[2], u"Input");
         // Looks through all 16 slots for anything the out-of-range indexes 16 and -1 might have
         // written, leaving out the one slot of each table that was set on purpose.
         for (size_t i = 0; i < 16; ++i) {
           if (i != 1) {
             EXPECT_EQ(r.ColourData.LongNames[i], u"") << i;
           }
           if (i != 2) {
             EXPECT_EQ(r.ColourData.FieldNames[i], u"") << i;
           }
         }
         // Attribute names alone mark the colour data as present, so Present does not promise a
         // scheme.
         EXPECT_TRUE(r.ColourData.Schemes.empty());
       }},
      {"colour schemes: palette, colours, features (index 16 ignored), fields and settings",
       "<DTD><Element Name=\"ColourSchemeList\" Type=\"colourschemelist\"/></DTD><Data>"
       "<Item Element=\"ColourSchemeList\"><ColourScheme Element=\"Mine\">"
       "<palette index=\"0\" value=\"ff 00ff00 zz 1\"/><colours value=\"3 2 1\"/>"
       "<features index=\"1\" value=\"01020004 1 ff000000 0 x\"/><features index=\"16\" value=\"11111111 1\"/>"
       "<fields index=\"3\" value=\"00050010 1 1\"/><fields index=\"4\" value=\"7 0\"/>"
       "<Item Element=\"BoldMode\" Value=\"2\"/><Item Element=\"usebggraphic\" Value=\"1\"/>"
       "<Item Element=\"GraphicFile\" Value=\"/p/a b.png\"/><Item Element=\"GraphicMode\" Value=\"1\"/>"
       "</ColourScheme><Any Element=\"Second\"/></Item></Data>",
       [](TConfigRunner& r) {
         EXPECT_TRUE(r.ColourData.Present);
         ASSERT_EQ(r.ColourData.Schemes.size(), 2u) << "every child is a scheme";
         const ColourScheme& mine = r.ColourData.Schemes[0];
         EXPECT_EQ(mine.Name, u"Mine");
         // Reading a scheme does not count as a change to it.
         EXPECT_EQ(mine.State, kSchemeUnchanged);
         // Palette numbers are hexadecimal and fill the slots from index onwards: ff and 00ff00 go
         // to 0 and 1, zz ends the list, and the 1 behind it is not used.
         EXPECT_EQ(mine.Palette[0], 0xFFu);
         EXPECT_EQ(mine.Palette[1], 0x00FF00u);
         EXPECT_EQ(mine.Palette[2], DefaultPalette[2]) << "a malformed number leaves the rest";
         EXPECT_EQ(mine.Palette[3], DefaultPalette[3]);
         EXPECT_EQ(mine.Colours[0], 3);
         EXPECT_EQ(mine.Colours[2], 1);
         // Three numbers were given; the fourth slot keeps its default, which is its own index, as
         // slot 200 of the second scheme also shows.
         EXPECT_EQ(mine.Colours[3], 3) << "a missing number leaves the rest";
         // A features index counts rows of 16 styles, so index 1 starts at 1 * 16 = 16. Each style
         // takes two numbers, the colour word and the override flag.
         const AttributeStyle& bold = mine.Features[16];
         // The word 01020004 splits into background 01 in the top byte, foreground 02 in the next,
         // and the feature bits 0004 in the low 16.
         EXPECT_EQ(bold.features, 4u);
         EXPECT_EQ(bold.foreground, 2u);
         EXPECT_EQ(bold.background, 1u);
         EXPECT_TRUE(bold.overrideColours);
         // From the second pair, ff000000 and 0: the word is read as unsigned, so a set top bit
         // gives 0xFF and not a negative number.
         EXPECT_EQ(mine.Features[17].background, 0xFFu);
         EXPECT_FALSE(mine.Features[17].overrideColours);
         // The x ends the row, so this style and the ones after it stay empty.
         EXPECT_EQ(mine.Features[18].ColourWord(), 0u);
         // Row 16 would begin at style 256, just past the last one checked here.
         EXPECT_EQ(mine.Features[255].ColourWord(), 0u) << "index 16 ignored";
         // A field index names a single style, not a row, and its value has a second flag after
         // the override flag.
         EXPECT_EQ(mine.Fields[3].foreground, 5u);
         EXPECT_EQ(mine.Fields[3].features, 0x10u);
         EXPECT_TRUE(mine.Fields[3].overrideColours);
         EXPECT_TRUE(mine.Fields[3].secondFlag);
         EXPECT_EQ(mine.Fields[4].features, 7u);
         // The value "7 0" ends before the second flag, which then stays off.
         EXPECT_FALSE(mine.Fields[4].secondFlag);
         EXPECT_EQ(mine.BoldMode, 2);
         // A setting that the scheme does not mention keeps its initial 0.
         EXPECT_EQ(mine.DimMode, 0);
         EXPECT_TRUE(mine.UseBgGraphic);
         EXPECT_EQ(mine.GraphicFile, u"/p/a b.png");
         EXPECT_EQ(mine.GraphicMode, 1);
         const ColourScheme& second = r.ColourData.Schemes[1];
         // The tag is <Any>, so a scheme is known by its position and its Element attribute, not
         // by its tag.
         EXPECT_EQ(second.Name, u"Second");
         // A scheme without children is still complete: palette and colours start from the
         // defaults before anything is read into them.
         EXPECT_EQ(second.Palette, DefaultPalette);
         EXPECT_EQ(second.Colours[200], 200);
       }},
      {"key lists, key strings, hotspots and the mouse map",
       "<DTD><Element Name=\"PhysicalKeys\" Type=\"keylist\"/><Element Name=\"EmulationKeys\" Type=\"keylist\"/>"
       "<Element Name=\"OtherKeys\" Type=\"keylist\"/><Element Name=\"KeyStrings\" Type=\"keystringlist\"/>"
       "<Element Name=\"GlobalKeyStrings\" Type=\"keystringlist\"/><Element Name=\"Hotspots\" Type=\"hotspots\"/>"
       "<Element Name=\"MouseMap\" Type=\"mousemap\"/></DTD><Data>"
       "<Item Element=\"PhysicalKeys\"><Key Name=\"F1\" Id=\"112\" Shift=\"256\"/><Map/></Item>"
       "<Item Element=\"EmulationKeys\"><Key Name=\"PF1\" Id=\"3\"/></Item>"
       "<Item Element=\"OtherKeys\"><Key Name=\"Lost\"/></Item>"
       "<Item Element=\"KeyStrings\"><Map pkey=\"65\" string=\"{Enter}&amp;\"/></Item>"
       "<Item Element=\"GlobalKeyStrings\"><Map pkey=\"66\" string=\"g\"/></Item>"
       "<Item Element=\"Hotspots\"><Item Element=\"FileName\" Value=\"hot.hsp\"/>"
       "<Item Element=\"directory\" Value=\"/d\"/><Item Element=\"emulation\" Value=\"VT\"/>"
       "<Item Element=\"other\" Value=\"x\"/></Item>"
       "<Item Element=\"MouseMap\"><Map Event=\"1:0:1:0:\" Action=\"11:{Enter}:x\"/><Map Event=\"7:0:0:0:\" "
       "Action=\"0:\"/></Item></Data>",
       [](TConfigRunner& r) {
         // The <Map/> among the keys is not taken as one. The list is chosen by the item's name:
         // the keys of OtherKeys, though typed as a keylist, go to neither of the two lists.
         ASSERT_EQ(r.KeyData.PhysicalKeys.size(), 1u);
         EXPECT_EQ(r.KeyData.PhysicalKeys[0].Name, u"F1");
         EXPECT_EQ(r.KeyData.PhysicalKeys[0].Id, 112);
         EXPECT_EQ(r.KeyData.PhysicalKeys[0].Shift, 256);
         ASSERT_EQ(r.KeyData.EmulationKeys.size(), 1u);
         EXPECT_EQ(r.KeyData.EmulationKeys[0].Id, 3);
         ASSERT_EQ(r.KeyData.KeyStrings.size(), 1u);
         EXPECT_EQ(r.KeyData.KeyStrings[0].pkey, 65);
         // The XML parser has already turned the entity into an ampersand; the braces are kept as
         // text.
         EXPECT_EQ(r.KeyData.KeyStrings[0].string, u"{Enter}&");
         ASSERT_EQ(r.KeyData.GlobalKeyStrings.size(), 1u);
         EXPECT_TRUE(r.KeyData.Present) << "key strings mark the key data, key lists do not";
         EXPECT_TRUE(r.HotspotSettings.Present);
         // Settings inside the item are matched by name without regard to case, and the one called
         // "other" is dropped.
         EXPECT_EQ(r.HotspotSettings.FileName, u"hot.hsp");
         EXPECT_EQ(r.HotspotSettings.Directory, u"/d");
         EXPECT_EQ(r.HotspotSettings.Emulation, u"VT");
         EXPECT_TRUE(r.MouseData.Present);
         const auto& entries = r.MouseData.Map.Entries();
         ASSERT_EQ(entries.size(), 2u);
         EXPECT_EQ(entries[0].event.type, kMouseLeftDown);
         // Event numbers are separated by colons: the first is the type and the 1 in third place
         // is the shift key.
         EXPECT_TRUE(entries[0].event.shift);
         EXPECT_EQ(entries[0].action.type, kMouseActionSendText);
         // Just the first colon separates type and text, so a text may contain colons of its own.
         EXPECT_EQ(entries[0].action.text, u"{Enter}:x");
         EXPECT_EQ(entries[1].action.type, kMouseActionNone);
         // None of the seven typed items, not even the dropped OtherKeys, falls back to a plain
         // value.
         EXPECT_TRUE(r.DataValues.empty());
       }},
      {"no mouse data: an empty map, not the window's defaults", "",
       [](TConfigRunner& r) {
         EXPECT_FALSE(r.MouseData.Present);
         // A reader of the map must look at Present to tell missing mouse data from a map that was
         // given empty, since both have no entries.
         EXPECT_TRUE(r.MouseData.Map.Entries().empty());
         EXPECT_FALSE(r.KeyData.Present);
         EXPECT_FALSE(r.ColourData.Present);
         EXPECT_FALSE(r.HotspotSettings.Present);
       }},
      {"numbers: blanks and a sign, held at the 32-bit limits",
       "<DTD><Element Name=\"N\" Type=\"int\" Min=\"3000000000\" Max=\" -12abc\" max_length=\"x\"/>"
       "<Element Name=\"M\" Min=\"-3000000000\" Max=\"+7\"/></DTD>",
       [](TConfigRunner& r) {
         // 3000000000 is above the largest 32-bit number and is held there rather than wrapping to
         // a negative one.
         EXPECT_EQ(Element(r, u"N").Min, 2147483647);
         // The leading blank is skipped, the sign is taken, and reading stops at the a.
         EXPECT_EQ(Element(r, u"N").Max, -12);
         EXPECT_EQ(Element(r, u"N").MaxLength, 0);
         // Written as a subtraction because 2147483648 does not fit an int, so the lowest value
         // has no plain literal.
         EXPECT_EQ(Element(r, u"M").Min, -2147483647 - 1);
         EXPECT_EQ(Element(r, u"M").Max, 7);
       }},
      {"groups, module lists and the last list's connected flag",
       "<Groups><Group Name=\"Connection\" expanded=\"1\" hidden=\"0\" help_file=\"f\" help_id=\"7\"/>"
       "<Group Name=\"Hidden\" hidden=\"2\"/></Groups>"
       "<ModuleList Type=\"Comms\" Current=\"telnet.dll\" Connected=\"1\"><Module Name=\"telnet.dll\" "
       "Description=\"Telnet\"/><Module Name=\"ssh.dll\" Description=\"SSH\"/></ModuleList>"
       "<ModuleList Type=\"Emul\" Current=\"termvt.dll\" Connected=\"true\"/>",
       [](TConfigRunner& r) {
         ASSERT_EQ(r.Groups.size(), 2u);
         EXPECT_EQ(r.Groups[0].Name, u"Connection");
         EXPECT_TRUE(r.Groups[0].Expanded);
         EXPECT_FALSE(r.Groups[0].Hidden);
         EXPECT_EQ(r.Groups[0].HelpFile, u"f");
         EXPECT_EQ(r.Groups[0].HelpId, u"7");
         // A group's hidden goes by number, so 2 hides it; an element's must be exactly the
         // character 1.
         EXPECT_TRUE(r.Groups[1].Hidden);
         ASSERT_EQ(r.ModuleLists.size(), 2u);
         EXPECT_EQ(r.ModuleLists[0].Type, u"Comms");
         EXPECT_EQ(r.ModuleLists[0].Current, u"telnet.dll");
         ASSERT_EQ(r.ModuleLists[0].Modules.size(), 2u);
         EXPECT_EQ(r.ModuleLists[0].Modules[1].Name, u"ssh.dll");
         EXPECT_EQ(r.ModuleLists[0].Modules[1].Description, u"SSH");
         // The first list sets the flag with "1" and the second, with "true", clears it again. The
         // flag belongs to the runner and not to a list.
         EXPECT_FALSE(r.Connected) << "the last list's flag, exactly 1";
       }},
      {"forms and their controls",
       "<Interface StartForm=\"Main\"><Form Name=\"Main\" Title=\"Settings\" Left=\"1\" Top=\"2\" Width=\"300\" "
       "Height=\"170\" Font=\"Helv\" FontSize=\"8\"><radiobutton Name=\"r\" Caption=\"&amp;Fast\" Id=\"IDC_R\" "
       "Element=\"Speed\" Value=\"2\" Left=\"5\" Top=\"6\" Width=\"50\" Height=\"10\"/><CheckBox Inverted=\"1\"/>"
       "<Button Action=\"form\" ActionParam=\"More\"/><Button Action=\"Dance\"/><Label/></Form>"
       "<Form Name=\"More\"/></Interface>",
       [](TConfigRunner& r) {
         EXPECT_EQ(r.StartForm, u"Main");
         ASSERT_EQ(r.Forms.size(), 2u);
         // Forms are found without regard to case: the description says "Main".
         TConfigForm* main = r.FindForm(u"main");
         ASSERT_NE(main, nullptr);
         // The form points back at the runner that owns it, so it must not be used after that
         // runner is gone.
         EXPECT_EQ(main->Runner, &r);
         EXPECT_EQ(main->Title, u"Settings");
         EXPECT_EQ(main->Left, 1);
         EXPECT_EQ(main->Width, 300);
         EXPECT_EQ(main->Height, 170);
         EXPECT_EQ(main->Font, u"Helv");
         EXPECT_EQ(main->FontSize, 8);
         ASSERT_EQ(main->Controls.size(), 5u);
         const TConfigControl& radio = main->Controls[0];
         // The kind comes from the child's tag, so the five children give five controls in
         // document order.
         EXPECT_EQ(radio.Kind, kControlRadioButton);
         EXPECT_EQ(radio.Caption, u"&Fast");
         EXPECT_EQ(radio.Id, u"IDC_R");
         EXPECT_EQ(radio.Element, u"Speed");
         EXPECT_EQ(radio.Value, u"2");
         EXPECT_EQ(radio.Top, 6);
         // An absent Action and an unknown one such as "Dance" both end as kActionNone; neither is
         // an error.
         EXPECT_EQ(radio.Action, kActionNone);
         // Id holds the text from the description; the numeric ControlId is not set by reading and
         // stays at -1.
         EXPECT_EQ(radio.ControlId, -1);
         EXPECT_TRUE(main->Controls[1].Inverted);
         EXPECT_EQ(main->Controls[2].Action, kActionForm);
         EXPECT_EQ(main->Controls[2].ActionParam, u"More");
         EXPECT_EQ(main->Controls[3].Action, kActionNone);
         EXPECT_EQ(main->Controls[4].Kind, kControlLabel);
         EXPECT_EQ(r.FindForm(u"Absent"), nullptr);
       }},
      {"tags and attribute names fold A to Z; comments and text are no children",
       "<!-- a note --><dtd>text<ELEMENT NAME=\"Term\" TYPE=\"INT\" DEFAULT=\"3\"/></dtd><unknown><x/></unknown>",
       [](TConfigRunner& r) {
         // The unknown tag beside <dtd> is skipped together with its child, while an unknown tag
         // inside <DTD> is an error.
         ASSERT_EQ(r.Elements.size(), 1u);
         EXPECT_EQ(r.Elements[0].Type, kElementInt);
         EXPECT_EQ(r.Elements[0].Value, u"3");
       }},
  };
  // Shared by all cases; bodies without help file "h" and group "g" find no translation in the
  // language file and keep their own texts.
  const std::string root = "ModuleType=\"Emul\" IniFile=\"/i.ini\" " + Language();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TConfigRunner> runner;
    // A throw is recorded and the loop goes on, so one unreadable body does not hide the results
    // of the others.
    try {
      runner = Read(root, c.body);
    } catch (const ECfgError& error) {
      ADD_FAILURE() << error.what();
      continue;
    }
    EXPECT_EQ(runner->ModuleType, u"Emul");
    EXPECT_EQ(runner->IniFile, u"/i.ini");
    EXPECT_EQ(runner->LangId, u"de");
    // A failed ASSERT inside the lambda leaves the lambda and not the test, so the remaining cases
    // still run.
    c.check(*runner);
  }
}

TEST(DescriptionReader, EachErrorHasItsText) {
  const struct {
    std::string text;
    std::u16string message;
  } cases[] = {
      {"plain words", u"XML parsing error : line 1"},
      {"<Config>\r\n<DTD>\r\n</Config>", u"XML parsing error : line 3"},
      {"<Config>\n\n<a \u00e9=\"\u20ac\"></b>\n</Config>", u"XML parsing error : line 3"},
      {"", u"XML parsing error : line 1"},
      {"<Settings/>", u"root node must be <Config>"},
      {"<Config><DTD><Elem Name=\"x\"/></DTD></Config>", u"expected tag <Element>, found <Elem> instead"},
      {"<Config><DTD><Element Type=\"int\"/></DTD></Config>", u"tag <Element> : Name not specified"},
      {"<Config><DTD><Element Name=\"\"/></DTD></Config>", u"tag <Element> : Name not specified"},
      {"<Config><Groups><Grp/></Groups></Config>", u"expected tag <Group>, found <Grp> instead"},
      {"<Config><Interface><Page/></Interface></Config>", u"expected tag <Form>, found <Page> instead"},
      {"<Config><Interface><Form><Slider/></Form></Interface></Config>", u"Unknown item type \"Slider\""},
      {"<Config><Data><Value/></Data></Config>", u"expected tag <Item>, found <Value> instead"},
      {"<Config><ModuleList><Mod/></ModuleList></Config>", u"expected tag <Module>, found <Mod> instead"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TConfigRunner runner;
    try {
      runner.LoadXmlText(U(c.text));
      // Reached when the load did not throw, which is itself the failure.
      ADD_FAILURE() << "read";
    } catch (const ECfgError& error) {
      EXPECT_EQ(error.Message(), c.message);
      // The same text is offered twice, as UTF-16 by Message() and as UTF-8 by what().
      EXPECT_EQ(error.what(), Utf16ToUtf8(c.message));
    }
  }
  // The module type: the root must be <Config>, in any case of A to Z.
  EXPECT_EQ(GetConfigModuleType(*ParseConfigXml(u"<cONFIG moduletype=\"KeyMap\"/>")), u"KeyMap");
  // A missing module type is an empty string, not an error; a wrong root is one.
  EXPECT_EQ(GetConfigModuleType(*ParseConfigXml(u"<Config/>")), u"");
  EXPECT_THROW(GetConfigModuleType(*ParseConfigXml(u"<Configs/>")), ECfgError);
  // The text ends at its first NUL.
  EXPECT_EQ(GetConfigModuleType(*ParseConfigXml(std::u16string(u"<Config ModuleType=\"Emul\"/>\0<", 30))), u"Emul");
}

TEST(DescriptionReader, TablesGiveTheirCodesFoldingOnlyAToZ) {
  const std::pair<const char16_t*, int32_t> types[] = {
      {u"", 0},           {u"text", 0},          {u"String", 0},     {u"INT", 3},        {u"integer", 3},
      {u"bool", 4},       {u"Boolean", 4},       {u"filepath", 1},   {u"directory", 2},  {u"set", 6},
      {u"stringset", 5},  {u"rgb", 7},           {u"font", 8},       {u"printer", 9},    {u"char8", 10},
      {u"charset", 11},   {u"keymaplist", 14},   {u"keylist", 13},   {u"keystringlist", 15},
      {u"colourschemelist", 16}, {u"attrnames", 17}, {u"hotspots", 18}, {u"mousemap", 19}, {u"tandemcolrs", 20},
      {u"5250colrs", 21}, {u"sshauthfile", 22},  {u"sslcertificate", 23}, {u"undefined", 12}, {u"colorschemelist", 12},
      {u"\u0130nt", 12},  {u" int", 12},
  };
  for (const auto& [name, code] : types) EXPECT_EQ(ElementTypeFromName(name), code) << Utf16ToUtf8(name);
  // Unknown and empty names both give 12; in a form, the reader answers an unknown tag with the
  // "Unknown item type" error.
  const std::pair<const char16_t*, int32_t> kinds[] = {
      {u"Button", 0}, {u"radiobutton", 1}, {u"CHECKBOX", 2}, {u"ComboBox", 3}, {u"Edit", 4},
      {u"GroupBox", 6}, {u"Label", 7},     {u"ListBox", 8},  {u"Tree", 12},    {u"", 12},
  };
  for (const auto& [name, code] : kinds) EXPECT_EQ(ControlKindFromName(name), code) << Utf16ToUtf8(name);
  // Anything unknown gives 6, the same as no action at all.
  const std::pair<const char16_t*, int32_t> actions[] = {
      {u"Form", 0}, {u"moduleselect", 1}, {u"Connect", 2}, {u"ok", 3}, {u"Cancel", 4}, {u"HELP", 5},
      {u"", 6},     {u"Apply", 6},
  };
  for (const auto& [name, code] : actions) EXPECT_EQ(ControlActionFromName(name), code) << Utf16ToUtf8(name);
}

}  // namespace
}  // namespace ql::cfg::test
