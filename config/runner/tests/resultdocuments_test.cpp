// The result documents: runner states and the exact documents written for
// them, read back with pugixml; a colour scheme's content read back by the
// description reader; the copy into the host's buffer.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "cfgrunner/configrunner.h"
#include "cfgrunner/resultdocuments.h"
#include "framework/configxml.h"
#include "text/utf16.h"

namespace ql::cfg::test {
namespace {

std::u16string U(const std::string& text) { return Utf8ToUtf16(text); }

// A node and what is below it in one line: name, [attributes in order],
// (children); so the test reads the whole document.
std::string Outline(pugi::xml_node node) {
  // A text node has no name, so text between tags is not shown. An item reads as
  // "Item[Element=Term Value=vt220]", and the order of the attributes is part of what is compared.
  std::string text = node.name();
  if (node.first_attribute()) {
    text += '[';
    for (const pugi::xml_attribute attribute : node.attributes()) {
      if (attribute != node.first_attribute()) text += ' ';
      text += std::string(attribute.name()) + "=" + attribute.value();
    }
    text += ']';
  }
  if (node.first_child()) {
    text += '(';
    for (const pugi::xml_node child : node.children()) {
      if (child != node.first_child()) text += ' ';
      text += Outline(child);
    }
    text += ')';
  }
  return text;
}

// A text that does not parse comes back with a prefix instead of an outline, so the comparison
// fails and prints the document. The outline is built while the parsed document is alive, because
// the nodes belong to it.
std::string OutlineOf(const std::u16string& text) {
  pugi::xml_document document;
  if (!XmlParseText(document, text)) return "not XML: " + Utf16ToUtf8(text);
  return Outline(document.document_element());
}

// The root gives the module type "Emul", which the cases on changing the module start from.
// Missing elements are not added here; the test does that itself, between loading and editing.
std::unique_ptr<TConfigRunner> Read(const std::string& body) {
  auto runner = std::make_unique<TConfigRunner>();
  runner->LoadXmlText(U("<Config ModuleType=\"Emul\">" + body + "</Config>"));
  return runner;
}

// A description with plain values, one without data, one the data gives
// without a definition, and each special tree.
const std::string kDescription =
    "<DTD><Element Name=\"Term\" Default=\"vt100\"/><Element Name=\"Speed\" Type=\"int\" Default=\"9\"/>"
    "<Element Name=\"NoData\" Default=\"d\"/><Element Name=\"PhysicalKeys\" Type=\"keylist\"/>"
    "<Element Name=\"KeyMap\" Type=\"keymaplist\"/><Element Name=\"KeyStrings\" Type=\"keystringlist\"/>"
    "<Element Name=\"Unnamed\" Type=\"keystringlist\"/><Element Name=\"AttrNames\" Type=\"attrnames\"/>"
    "<Element Name=\"ColourSchemeList\" Type=\"colourschemelist\"/><Element Name=\"Hotspots\" Type=\"hotspots\"/>"
    "<Element Name=\"MouseMap\" Type=\"mousemap\"/></DTD>"
    "<Data><Item Element=\"Term\" Value=\"vt220\"/><Item Element=\"Speed\" Value=\"4\"/>"
    "<Item Element=\"Extra\" Value=\"e\"/><Item Element=\"PhysicalKeys\"><Key Name=\"F1\" Id=\"1\"/></Item>"
    "<Item Element=\"KeyMap\"><Map pkey=\"112\" emkey=\"3\"/></Item>"
    "<Item Element=\"KeyStrings\"><Map pkey=\"65\" string=\"a&lt;b\"/></Item>"
    "<Item Element=\"AttrNames\"><feature index=\"1\" long=\"Blink\"/></Item>"
    "<Item Element=\"ColourSchemeList\"><ColourScheme Element=\"A\"/><ColourScheme Element=\"B\"/>"
    "<ColourScheme Element=\"C\"/></Item>"
    "<Item Element=\"Hotspots\"><Item Element=\"filename\" Value=\"h.hsp\"/><Item Element=\"directory\" "
    "Value=\"/d\"/></Item>"
    "<Item Element=\"MouseMap\"><Map Event=\"1:0:0:0:\" Action=\"9:\"/><Map Event=\"7:1:0:0:\" Action=\"0:\"/>"
    "<Map Event=\"2:0:0:1:\" Action=\"11:{Enter}\"/></Item></Data>";

// What is left of the special trees on writing. PhysicalKeys, Unnamed and AttrNames are gone, the
// colour schemes are an empty item because none was edited, Hotspots keeps its file name but not
// its directory, and the mouse map drops the entry whose action is "0:". The order is that of the
// definitions.
const std::string kTrees =
    "Item[Element=KeyMap](Map[pkey=112 emkey=3]) Item[Element=KeyStrings](Map[pkey=65 string=a<b]) "
    "Item[Element=ColourSchemeList] Item[Element=Hotspots](Item[Element=filename Value=h.hsp]) "
    "Item[Element=MouseMap](Map[Event=1:0:0:0: Action=9:] Map[Event=2:0:0:1: Action=11:{Enter}])";

TEST(ResultDocuments, EachRunnerStateWritesItsDocument) {
  // Each case runs in one direction: the description is loaded, edited as a dialog would edit it,
  // written, and the outline of the result compared with the document given last.
  struct Case {
    const char* name;
    std::string description;
    std::function<void(TConfigRunner&)> edit;
    std::function<std::u16string(const TConfigRunner&)> write;
    std::string document;
  };
  // With true, a plain element is written if its value changed or the data had none for it. With
  // false, every plain element is written, including one that the data gives without a definition.
  const auto ok = [](const TConfigRunner& r) { return WriteConfigResultXml(r, true); };
  const auto everything = [](const TConfigRunner& r) { return WriteConfigResultXml(r, false); };
  const auto connect = [](const TConfigRunner& r) { return WriteConnectResultXml(r, true); };
  const auto change = [](const TConfigRunner& r) { return WriteChangeModuleXml(r); };
  const auto none = [](TConfigRunner&) {};
  const Case cases[] = {
      {"OK without an edit: only elements the data left out, and the trees", kDescription, none, ok,
       "Config(Data(Item[Element=NoData Value=d] " + kTrees + "))"},
      {"a value changed in letter case only is written", kDescription,
       [](TConfigRunner& r) { r.FindElement(u"term")->Value = u"VT220"; }, ok,
       "Config(Data(Item[Element=Term Value=VT220] Item[Element=NoData Value=d] " + kTrees + "))"},
      {"a dedicated editor's document lists every element", kDescription, none, everything,
       "Config(Data(Item[Element=Term Value=vt220] Item[Element=Speed Value=4] Item[Element=NoData Value=d] " +
           kTrees + " Item[Element=Extra Value=e]))"},
      {"OK and connect", kDescription, [](TConfigRunner& r) { r.FindElement(u"Speed")->Value = u"5"; }, connect,
       "Config(Data(Item[Element=Speed Value=5] Item[Element=NoData Value=d] " + kTrees +
           ") Directives(CommConnect))"},
      {"a key map edited down to nothing, a scheme removed and one changed",
       "<DTD><Element Name=\"KeyMap\" Type=\"keymaplist\"/><Element Name=\"ColourSchemeList\" "
       "Type=\"colourschemelist\"/></DTD><Data><Item Element=\"KeyMap\"><Map pkey=\"1\" emkey=\"2\"/></Item>"
       "<Item Element=\"ColourSchemeList\"><ColourScheme Element=\"Old\"/><ColourScheme Element=\"Same\"/>"
       "</Item></Data>",
       [](TConfigRunner& r) {
         // An emptied map is still written, as an item without children, because the description
         // carried one. Leaving it out would not tell the reader that its entries are gone.
         r.KeyData.KeyMap.clear();
         // The three schemes show the three outcomes: "Old" is written as a deletion by name
         // alone, "New" with its full content, and "Same", left untouched, does not appear.
         r.ColourData.Schemes[0].State = kSchemeRemoved;
         r.ColourData.Schemes.emplace_back(u"New").State = kSchemeChanged;
       },
       ok,
       "Config(Data(Item[Element=KeyMap] Item[Element=ColourSchemeList](ColourScheme[Element=Old "
       "operation=delete] ColourScheme[Element=New operation=update](palette[index=0 value=0 7f0000 7f00 7f7f00 "
       "7f 7f007f 7f7f c0c0c0 7f7f7f ff0000 ff00 ffff00 ff ff00ff ffff ffffff ] colours features features "
       "features features features features features features features features features features features "
       "features features features fields fields fields fields fields fields fields fields fields fields fields "
       "fields fields fields fields fields Item[Element=BoldMode Value=0] Item[Element=DimMode Value=0] "
       "Item[Element=UseBgGraphic Value=0] Item[Element=GraphicFile Value=] Item[Element=GraphicMode "
       "Value=0]))))"},
      {"two definitions of one special type write its tree twice; key strings under another name write none",
       "<DTD><Element Name=\"MouseMap\" Type=\"mousemap\"/><Element Name=\"Mouse2\" Type=\"mousemap\"/>"
       "<Element Name=\"Other\" Type=\"keystringlist\"/><Element Name=\"GlobalKeyStrings\" "
       "Type=\"keystringlist\"/></DTD><Data><Item Element=\"Mouse2\"/><Item Element=\"Other\"/></Data>",
       none, ok, "Config(Data(Item[Element=MouseMap] Item[Element=MouseMap] Item[Element=GlobalKeyStrings]))"},
      {"no special tree the description did not carry",
       "<DTD><Element Name=\"KeyMap\" Type=\"keymaplist\"/><Element Name=\"Hotspots\" Type=\"hotspots\"/>"
       "<Element Name=\"ColourSchemeList\" Type=\"colourschemelist\"/><Element Name=\"MouseMap\" "
       "Type=\"mousemap\"/></DTD>",
       none, ok, "Config(Data)"},
      {"change module of an emulation description names the first list's current module",
       "<ModuleList Type=\"Emul\" Current=\"termvt.dll\"/><ModuleList Type=\"Comms\" Current=\"telnet.dll\"/>"
       "<DTD><Element Name=\"Term\"/></DTD>",
       [](TConfigRunner& r) { r.ModuleLists[0].Current = u"term3270.dll"; }, change,
       "Config(Directives(ChangeEmul[ModuleName=term3270.dll]))"},
      {"change module for \"Kernel\" writes empty directives",
       "<ModuleList Type=\"Emul\" Current=\"termvt.dll\"/>",
       [](TConfigRunner& r) { r.ModuleType = u"Kernel"; }, change, "Config(Directives)"},
      {"change module in another case of the type writes empty directives",
       "<ModuleList Type=\"Comms\" Current=\"ssh.dll\"/>", [](TConfigRunner& r) { r.ModuleType = u"comms"; },
       change, "Config(Directives)"},
      {"change module without a module list writes no change", "", none, change, "Config(Directives)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<TConfigRunner> runner = Read(c.description);
    // This comes before the edit so that the edit finds each defined element. It gives NoData its
    // default "d", which is why that value appears although nobody changed it.
    runner->AddMissingElements();
    c.edit(*runner);
    const std::u16string text = c.write(*runner);
    std::string outline = OutlineOf(text);
    // The scheme's long values, shortened to their element names.
    for (const char* tag : {"colours", "features", "fields"}) {
      // Cuts from the bracket after the tag through the closing one: "fields[x=1]" loses five
      // characters and becomes "fields". It relies on the values holding no closing bracket. The
      // search resumes one character on, since the tag itself stays.
      for (size_t at = outline.find(std::string(tag) + "["); at != std::string::npos;
           at = outline.find(std::string(tag) + "[", at + 1))
        outline.erase(at + strlen(tag), outline.find(']', at) + 1 - at - strlen(tag));
    }
    EXPECT_EQ(outline, c.document);
  }
}

// The colour words and flags of an updated scheme, read back by the
// description reader into the same scheme.
TEST(ResultDocuments, AnUpdatedSchemeReadsBackAsItWasWritten) {
  // The name holds characters that XML must escape, so a raw copy into the attribute would not
  // read back.
  ColourScheme scheme(u"Mine & <yours>");
  scheme.State = kSchemeChanged;
  // Each entry differs from the others, so a shifted or repeated one is noticed: entry 0 is 0xAB
  // and entry 1 is 0x101AC.
  for (size_t i = 0; i < scheme.Palette.size(); ++i) scheme.Palette[i] = static_cast<COLORREF>(0x10101 * i + 0xAB);
  for (size_t i = 0; i < scheme.Colours.size(); ++i) scheme.Colours[i] = static_cast<int32_t>(255 - i) % 16;
  for (size_t i = 0; i < scheme.Features.size(); ++i) {
    AttributeStyle& style = scheme.Features[i];
    // The colour word holds the background in its top byte, then the foreground, then 16 bits of
    // features. Style 1 has background 254, foreground 1 and features 0x0101, which gives
    // fe010101.
    style.features = static_cast<uint32_t>(i * 0x101) & 0xFFFF;
    style.foreground = i % 16;
    style.background = 255 - i;
    style.overrideColours = i % 3 == 0;
  }
  for (size_t k = 0; k < scheme.Fields.size(); ++k) {
    scheme.Fields[k].SetColourWord(0xF00D0000u + static_cast<uint32_t>(k));
    // The two flags are never set in the same field: the first needs an odd index, the second an
    // index of 2, 6, 10 and so on. Exchanging them on writing or reading would therefore show.
    scheme.Fields[k].overrideColours = k % 2 == 1;
    scheme.Fields[k].secondFlag = k % 4 == 2;
  }
  scheme.BoldMode = 3;
  scheme.DimMode = 4;
  scheme.UseBgGraphic = true;
  // Accented letters and quotes take the path through both the encoding and the escaping of
  // attributes.
  scheme.GraphicFile = u"/pics/\u00e9t\u00e9 \"1\".png";
  scheme.GraphicMode = 2;

  TConfigRunner writer;
  // The writer is put together by hand, without a description. It needs an element of the scheme
  // list's type to be written at all, and the data marked as present, since a tree that was not
  // carried is left out.
  writer.Elements.emplace_back().Name = u"ColourSchemeList";
  writer.Elements.back().Type = kElementColourSchemeList;
  writer.ColourData.Present = true;
  writer.ColourData.Schemes.push_back(scheme);
  const std::u16string result = WriteConfigResultXml(writer, true);

  pugi::xml_document document;
  ASSERT_TRUE(XmlParseText(document, result));
  // The element holds a row of children named "fields" and "features", and child() returns the
  // first of each name.
  const pugi::xml_node written = document.document_element().child("Data").child("Item").child("ColourScheme");
  EXPECT_EQ(std::string(written.child("fields").attribute("value").value()), "f00d0000 0 0");
  // The first 24 characters cover styles 0 and 1 and the first byte of style 2, whose background
  // is 253, or fd. The digit after each word is the override flag, set for every third style
  // starting at 0.
  EXPECT_EQ(std::string(written.child("features").attribute("value").value()).substr(0, 24),
            "ff000000 1 fe010101 0 fd");
  // The reader takes the list as a description's.
  TConfigRunner reader;
  // The result has data but no definitions, so a root with the scheme list's definition is put in
  // front. The tail cut at the data still ends in the closing tag of the root and completes the
  // document.
  reader.LoadXmlText(u"<Config><DTD><Element Name=\"ColourSchemeList\" Type=\"colourschemelist\"/></DTD>" +
                     result.substr(result.find(u"<Data>")));
  // Stops the test here if the scheme was not read, because the reference below needs an entry to
  // refer to.
  ASSERT_EQ(reader.ColourData.Schemes.size(), 1u);
  const ColourScheme& back = reader.ColourData.Schemes[0];
  EXPECT_EQ(back.Name, scheme.Name);
  EXPECT_EQ(back.Palette, scheme.Palette);
  EXPECT_EQ(back.Colours, scheme.Colours);
  for (size_t i = 0; i < scheme.Features.size(); ++i) {
    // The whole word is compared, so features, foreground and background are checked together.
    EXPECT_EQ(back.Features[i].ColourWord(), scheme.Features[i].ColourWord()) << i;
    EXPECT_EQ(back.Features[i].overrideColours, scheme.Features[i].overrideColours) << i;
  }
  for (size_t k = 0; k < scheme.Fields.size(); ++k) {
    EXPECT_EQ(back.Fields[k].ColourWord(), scheme.Fields[k].ColourWord()) << k;
    EXPECT_EQ(back.Fields[k].overrideColours, scheme.Fields[k].overrideColours) << k;
    EXPECT_EQ(back.Fields[k].secondFlag, scheme.Fields[k].secondFlag) << k;
  }
  EXPECT_EQ(back.BoldMode, 3);
  EXPECT_EQ(back.DimMode, 4);
  EXPECT_TRUE(back.UseBgGraphic);
  EXPECT_EQ(back.GraphicFile, scheme.GraphicFile);
  EXPECT_EQ(back.GraphicMode, 2);
}

TEST(ResultDocuments, ADocumentIsCopiedOnlyWhenItAndItsNulFit) {
  const std::u16string document = u"<Config/>";
  std::u16string buffer(12, u'#');
  // The document has nine characters and the size given is nine, which leaves no room for the NUL.
  // The call answers 160 and must leave the buffer as it was, without a shortened copy.
  EXPECT_EQ(CopyResultDocument(document, buffer.data(), document.size()), 160);
  EXPECT_EQ(buffer, std::u16string(12, u'#'));
  EXPECT_EQ(CopyResultDocument(document, buffer.data(), document.size() + 1), 0);
  // Nine characters and the NUL fill ten places. The two marks behind them prove that nothing was
  // written past the size given.
  EXPECT_EQ(buffer, document + u'\0' + u"##");
  // A null buffer gets the same answer as one that is too small, even with a size that would be
  // enough.
  EXPECT_EQ(CopyResultDocument(document, nullptr, 100), 160);
}

}  // namespace
}  // namespace ql::cfg::test
