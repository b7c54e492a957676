// The GUI configuration elements of a session of qln4gui.so on the fake
// emulation, in a host window: the documents ConfigGetXMLW writes for ids
// 100 to 104 and what ConfigSetXMLW takes back from a client's document
// (key map, key strings, mouse map, hotspot file, colour schemes), read
// back through the documents, the session's properties and its files.
#include <sstream>
#include <string>
#include <vector>

#include "api/emulationmessages.h"
#include "api/kernelmessages.h"
#include "api/records.h"
#include "framework/configxml.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "guikerneltesting.h"
#include "platform/messages.h"
#include "testing/fakemodule.h"
#include "testing/gui/wxtestapp.h"
#include "text/utf16.h"

namespace ql::gui::test {
namespace {

using ql::testing::RunUntil;

// The user configuration directory of the test's home.
constexpr char kUserConfigDir[] = ".config/Corvane/Quillon4";

// Runs each test against a live session with the colour scheme Terminal selected and AutoConnect
// off. Document fetches and parses what the kernel writes for an id, Apply sends a change back,
// and the static helpers pull names and attribute values out of the result for comparison.
class GuiConfigLiveTest : public GuiKernelTest {
 protected:
  // Both modules are listed, so a derived fixture can switch to the one without keys by its name
  // alone.
  std::string ExtraGlobalIni() const override { return "fakeemul=Plain text\nfakeemul_nokeys=No keys\n"; }
  // Virtual because SessionFile builds its Emulation line from it; a derived fixture changes the
  // module and keeps the rest of the session.
  virtual std::string EmulationModule() const { return "fakeemul.dll"; }
  // The custom scheme has a palette of its own; the session uses the
  // colour file's "Terminal".
  std::string SessionFile() const override {
    // Palette0 holds 16 colours in hexadecimal, with 123456 first, a value that marks the custom
    // scheme when it turns up in a document.
    return "[Session]\nEmulation=" + EmulationModule() +
           "\nCommunications=\nAutoConnect=0\n[Colours]\nScheme=Terminal\n[Colours_(custom)]\n"
           "Palette0=123456 1 2 3 4 5 6 7 8 9 a b c d e f \n";
  }

  // The document of an id, parsed; the export's answer in `result`.
  pugi::xml_node Document(int32_t id, pugi::xml_document& document, int32_t* result = nullptr) const {
    uint64_t needed = 0;
    // The first call passes no buffer and learns the length in needed; TE_BUFFTOOSMALL is the
    // expected answer to it. A refusal such as TE_MODULE_INVALID skips the second call and is
    // handed to the caller through result.
    int32_t answer = Kernel().ConfigGetXMLW(Session(), id, nullptr, 0, &needed);
    std::u16string text(needed, u'\0');
    if (answer == TE_BUFFTOOSMALL) answer = Kernel().ConfigGetXMLW(Session(), id, text.data(), text.size(), &needed);
    if (result) *result = answer;
    if (answer != TE_OK) return {};
    // The length in needed counts the terminating null, which must not be part of the parsed text.
    text.resize(needed - 1);
    EXPECT_TRUE(XmlParseText(document, text));
    return document.document_element();
  }
  // The data goes into the document as it is, so a caller passes XML with its escapes already in
  // place.
  int32_t Apply(int32_t id, const std::string& data) const {
    const std::u16string text = Utf8ToUtf16("<Config><Data>" + data + "</Data></Config>");
    return Kernel().ConfigSetXMLW(Session(), id, text.c_str());
  }
  // Searches the direct children of Data only; the items nested in Hotspots need a lookup from
  // that item.
  static pugi::xml_node Item(pugi::xml_node config, const char* element) {
    return config.child("Data").find_child_by_attribute("Item", "Element", element);
  }
  // A child without the attribute contributes an empty string, so the positions still match the
  // children.
  static std::vector<std::string> Attributes(pugi::xml_node item, const char* child, const char* attribute) {
    std::vector<std::string> values;
    for (const pugi::xml_node node : item.children(child)) values.emplace_back(node.attribute(attribute).value());
    return values;
  }
  static std::vector<std::string> ItemNames(pugi::xml_node config) {
    return Attributes(config.child("Data"), "Item", "Element");
  }
  // The size is in bytes, 1024 for 512 characters. A failed read gives a question mark, which
  // cannot pass for an empty property.
  std::u16string Text(const char16_t* property) const {
    char16_t value[512] = {};
    uint64_t size = sizeof value;
    if (Kernel().PropGetValueW(Session(), property, kPropWideText, value, &size) != 0) return u"?";
    return value;
  }
  std::string ColourFile() const { return Home().Path(std::string(kUserConfigDir) + "/quillon.clr"); }
};

TEST_F(GuiConfigLiveTest, ThePrinterDocumentHasItsTypeALinkOneSchemaAndOneItem) {
  pugi::xml_document document;
  const pugi::xml_node config = Document(102, document);
  ASSERT_TRUE(config);
  EXPECT_STREQ(config.name(), "Config");
  EXPECT_STREQ(config.attribute("ModuleType").value(), "Printer");
  EXPECT_STREQ(config.child("Help").attribute("topic_name").value(), "printer.index");
  const pugi::xml_node link = config.first_child();
  EXPECT_STREQ(link.name(), "Link");
  EXPECT_STREQ(link.attribute("type").value(), "HWND");
  // The expected text is built with the same mask to 32 bits that the Link uses, because a handle
  // here is as wide as a pointer.
  EXPECT_EQ(link.attribute("value").value(),
            Utf16ToUtf8(ToHexString(reinterpret_cast<uintptr_t>(Handle()) & 0xFFFFFFFFu)));
  // Hexadecimal for 1081, which is why std::stoul reads it with base 16 below.
  EXPECT_STREQ(link.attribute("msgid").value(), "439");
  // A dialog holding the document reaches the session through the window
  // and the message the Link names.
  const auto message = static_cast<UINT>(std::stoul(link.attribute("msgid").value(), nullptr, 16));
  HWND answered = nullptr;
  // The kernel message travels inside the struct whose address is lParam; the answer, the window
  // handle, is written to answered.
  ForwardedKernelMessage forwarded{kKernelMsgWindowHandle, 0, &answered};
  EXPECT_EQ(SendMessageW(Handle(), message, 0, reinterpret_cast<LPARAM>(&forwarded)), TE_OK);
  EXPECT_EQ(answered, Handle());
  // Without the struct there is nothing to forward, which is reported as TE_INVALID_PARAM.
  EXPECT_EQ(SendMessageW(Handle(), message, 0, 0), TE_INVALID_PARAM);
  EXPECT_EQ(std::distance(config.children("DTD").begin(), config.children("DTD").end()), 1);
  EXPECT_EQ(Attributes(config.child("DTD"), "Element", "Name"), std::vector<std::string>{"Printer"});
  EXPECT_EQ(std::distance(config.children("Data").begin(), config.children("Data").end()), 1);
  EXPECT_EQ(ItemNames(config), std::vector<std::string>{"Printer"});
  EXPECT_TRUE(Item(config, "Printer").attribute("Value"));
  EXPECT_FALSE(config.child("ModuleList")) << "the element has no modules to choose from";

  // The printer item goes back as the setting of its name.
  std::u16string printer = Utf8ToUtf16(Item(config, "Printer").attribute("Value").value());
  ASSERT_EQ(Apply(102, "<Item Element=\"Printer\" Value=\"Office|lp0|drv|0|||||\"/>"), TE_OK);
  pugi::xml_document changed;
  EXPECT_STREQ(Item(Document(102, changed), "Printer").attribute("Value").value(), "Office|lp0|drv|0|||||");
  // Makes sure the value read first was a different one, so the comparison above shows a real
  // change.
  EXPECT_NE(Utf8ToUtf16("Office|lp0|drv|0|||||"), printer);
}

TEST_F(GuiConfigLiveTest, IdsOutsideTheElementsAreTheSessionsToRefuse) {
  for (const int32_t id : {99, 105, -1}) {
    pugi::xml_document document;
    int32_t result = 0;
    Document(id, document, &result);
    EXPECT_EQ(result, TE_MODULE_INVALID) << id;
  }
  // Id 0 is outside the GUI elements too but has a document of its own, with the same Link in
  // first place.
  pugi::xml_document kernel;
  const pugi::xml_node config = Document(0, kernel);
  ASSERT_TRUE(config);
  EXPECT_STREQ(config.first_child().name(), "Link") << "every document links the window";
}

TEST_F(GuiConfigLiveTest, TheKeyboardDocumentListsTheKeyMapKeysAndKeyStrings) {
  // The child named Other and the numpad item, which has no list of its own, are both to be taken
  // all the same, one as a key string and one as a setting.
  ASSERT_EQ(Apply(100, "<Item Element=\"GlobalKeyStrings\"><Map pkey=\"116\" string=\"global F5\"/></Item>"
                       "<Item Element=\"KeyStrings\"><Map pkey=\"113\" string=\"emulation F2\"/>"
                       "<Other pkey=\"114\" string=\"F3 &amp; more\"/></Item>"
                       "<Item Element=\"numpad\" Value=\"2\"/>"),
            TE_OK);
  pugi::xml_document document;
  const pugi::xml_node config = Document(100, document);
  ASSERT_TRUE(config);
  EXPECT_STREQ(config.attribute("ModuleType").value(), "KeyMap");
  // The plain settings come first in schema order, then the five lists, whose order differs from
  // the schema's.
  EXPECT_EQ(ItemNames(config),
            (std::vector<std::string>{"numpadshift", "numpad", "capslock", "UseOldKeymap", "Keyboard", "KdfPath",
                                      "EmName", "EmKbLang", "PCKbLang", "KeyMap", "PhysicalKeys", "EmulationKeys",
                                      "KeyStrings", "GlobalKeyStrings"}));
  EXPECT_STREQ(Item(config, "numpad").attribute("Value").value(), "2") << "an item nobody takes is a setting";
  EXPECT_STREQ(Item(config, "EmName").attribute("Value").value(), Utf16ToUtf8(Text(u"EmulationId")).c_str());
  // Two PC keys, 112 and 1112, send the same emulation key 2, so pkey identifies a pair here and
  // emkey does not.
  EXPECT_EQ(Attributes(Item(config, "KeyMap"), "Map", "pkey"), (std::vector<std::string>{"13", "112", "1112"}));
  EXPECT_EQ(Attributes(Item(config, "KeyMap"), "Map", "emkey"), (std::vector<std::string>{"1", "2", "2"}));
  EXPECT_EQ(Attributes(Item(config, "EmulationKeys"), "Key", "Name"), (std::vector<std::string>{"Enter", "PF1"}));
  const pugi::xml_node f1 = Item(config, "PhysicalKeys").find_child_by_attribute("Key", "Id", "112");
  EXPECT_STREQ(f1.attribute("Name").value(), "F1");
  EXPECT_STREQ(f1.attribute("Shift").value(), "1792");
  // The document sent had 113 before 114; the list gives them back the other way round.
  EXPECT_EQ(Attributes(Item(config, "KeyStrings"), "Map", "pkey"), (std::vector<std::string>{"114", "113"}))
      << "every child is a key string, whatever its name, in the list's order";
  EXPECT_EQ(Attributes(Item(config, "KeyStrings"), "Map", "string"),
            (std::vector<std::string>{"F3 & more", "emulation F2"}));
  EXPECT_EQ(Attributes(Item(config, "GlobalKeyStrings"), "Map", "string"), std::vector<std::string>{"global F5"});

  // An empty KeyStrings item empties the emulation's list only.
  ASSERT_EQ(Apply(100, "<Item Element=\"KeyStrings\"/>"), TE_OK);
  pugi::xml_document emptied;
  const pugi::xml_node after = Document(100, emptied);
  EXPECT_FALSE(Item(after, "KeyStrings").first_child());
  EXPECT_EQ(Attributes(Item(after, "GlobalKeyStrings"), "Map", "string"), std::vector<std::string>{"global F5"});
}

TEST_F(GuiConfigLiveTest, KdfPathIsTheInstallationsDataFolderWhereTheKeyboardPicturesShip) {
  // "share" beside the kernel's directory, with the product's folder.
  Home().SetVariable("QUILLON_COMMON_DIR", nullptr);
  const std::string kernel = GuiKernelDirectory();
  // Cuts the last path component: a kernel in /opt/q/lib would give /opt/q, and the data folder is
  // expected under share there.
  const std::string installation = kernel.substr(0, kernel.find_last_of('/'));
  pugi::xml_document document;
  EXPECT_EQ(Item(Document(100, document), "KdfPath").attribute("Value").value(),
            installation + "/share/Corvane/Quillon4");
  // The installation's data folder a host names.
  Home().SetVariable("QUILLON_COMMON_DIR", Home().Path("install"));
  // The variable replaces the installation's share folder, and the same two folder names follow
  // it.
  pugi::xml_document moved;
  EXPECT_EQ(Item(Document(100, moved), "KdfPath").attribute("Value").value(),
            Home().Path("install") + "/Corvane/Quillon4");
}

TEST_F(GuiConfigLiveTest, AKeyMapItemReplacesTheModulesKeyMapEvenWhenEmpty) {
  ASSERT_EQ(Apply(100, "<Item Element=\"KeyMap\"><Map pkey=\"114\" emkey=\"1\"/><Map pkey=\"13\" emkey=\"2\"/></Item>"),
            TE_OK);
  pugi::xml_document document;
  const pugi::xml_node keyboard = Document(100, document);
  // 114 was sent first but 13 is listed first, so the order is the module's and not the
  // document's.
  EXPECT_EQ(Attributes(Item(keyboard, "KeyMap"), "Map", "pkey"), (std::vector<std::string>{"13", "114"}));
  EXPECT_EQ(Attributes(Item(keyboard, "KeyMap"), "Map", "emkey"), (std::vector<std::string>{"2", "1"}));

  // The one-entry table {0, 0xFFFF}: the module keeps no pair.
  ASSERT_EQ(Apply(103, "<Item Element=\"KeyMap\"/>"), TE_OK);
  pugi::xml_document emptied;
  // Id 103 shows the same key map as id 100, so the change can be made and read through the
  // hotspots document as well.
  const pugi::xml_node hotspots = Document(103, emptied);
  EXPECT_STREQ(Item(hotspots, "KeyMap").attribute("Element").value(), "KeyMap");
  EXPECT_FALSE(Item(hotspots, "KeyMap").first_child());
}

TEST_F(GuiConfigLiveTest, TheMouseMapLeavesOutBindingsWithoutActionAndSkipsEventsOfTypeZero) {
  // Replaces the default bindings by nothing: the item clears the map and its only binding has
  // event type 0.
  ASSERT_EQ(Apply(104, "<Item Element=\"MouseMap\"><Map Event=\"0:0:0:0:\" Action=\"6:\"/></Item>"), TE_OK);
  pugi::xml_document emptied;
  const pugi::xml_node empty = Document(104, emptied);
  EXPECT_EQ(ItemNames(empty), (std::vector<std::string>{"EmulationKeys", "MouseMap"}));
  EXPECT_FALSE(Item(empty, "MouseMap").first_child());

  // The first binding has a usable event but action type 0, so it is taken into the map and left
  // out of the document.
  ASSERT_EQ(Apply(104, "<Item Element=\"MouseMap\"><Map Event=\"4:0:0:0:\" Action=\"0:\"/>"
                       "<Map Event=\"7:1:0:0:\" Action=\"11:hello\"/></Item>"),
            TE_OK);
  pugi::xml_document document;
  const pugi::xml_node config = Document(104, document);
  EXPECT_EQ(Attributes(Item(config, "MouseMap"), "Map", "Event"), std::vector<std::string>{"7:1:0:0:"});
  EXPECT_EQ(Attributes(Item(config, "MouseMap"), "Map", "Action"), std::vector<std::string>{"11:hello"});
}

TEST_F(GuiConfigLiveTest, AHotspotFileInsideTheUserDirectoryIsKeptRelativeAndOneOutsideWhole) {
  const std::string inside = Home().WriteFile(std::string(kUserConfigDir) + "/mine.hsp", "[fakeemul]\n");
  // The directory sent along has no effect here: further down the document still names the user
  // configuration directory.
  ASSERT_EQ(Apply(103, "<Item Element=\"Hotspots\"><Item Element=\"filename\" Value=\"" + inside +
                           "\"/><Item Element=\"directory\" Value=\"/elsewhere\"/></Item>"),
            TE_OK);
  EXPECT_EQ(Text(u"HSFile"), u"mine.hsp");
  pugi::xml_document document;
  const pugi::xml_node config = Document(103, document);
  EXPECT_EQ(ItemNames(config), (std::vector<std::string>{"Hotspots", "KeyMap", "PhysicalKeys", "EmulationKeys"}));
  // Hotspots is an item that holds items, so its values are read one level deeper than the other
  // settings.
  const pugi::xml_node hotspots = Item(config, "Hotspots");
  EXPECT_EQ(Attributes(hotspots, "Item", "Element"), (std::vector<std::string>{"filename", "directory", "emulation"}));
  EXPECT_EQ(Attributes(hotspots, "Item", "Value"),
            (std::vector<std::string>{"mine.hsp", Home().Path(kUserConfigDir), Utf16ToUtf8(Text(u"EmulationId"))}));

  const std::string outside = Home().WriteFile("elsewhere/theirs.hsp", "[fakeemul]\n");
  // Sent without a directory item; the absolute file name alone is enough.
  ASSERT_EQ(Apply(103, "<Item Element=\"Hotspots\"><Item Element=\"filename\" Value=\"" + outside + "\"/></Item>"),
            TE_OK);
  EXPECT_EQ(Text(u"HSFile"), Utf8ToUtf16(outside));
}

TEST_F(GuiConfigLiveTest, TheCustomSchemeComesFirstAndANamedUpdateWaitsUntilItIsSelected) {
  pugi::xml_document document;
  const pugi::xml_node config = Document(101, document);
  ASSERT_TRUE(config);
  EXPECT_STREQ(config.attribute("ModuleType").value(), "ColourMap");
  EXPECT_EQ(ItemNames(config),
            (std::vector<std::string>{"ColourSchemeList", "AttrNames", "CurrScheme", "FeaturesUsed", "NormalColour",
                                      "DisplayMode", "EnableBlink", "EnableBlinkCfg", "EnableInvis", "EnableInvisCfg",
                                      "MergeBoxes", "BoxStyle"}));
  EXPECT_STREQ(Item(config, "CurrScheme").attribute("Value").value(), "Terminal");
  const pugi::xml_node list = Item(config, "ColourSchemeList");
  // The custom scheme is listed from the session's own configuration, ahead of the one the colour
  // file names.
  EXPECT_EQ(Attributes(list, "ColourScheme", "Element"), (std::vector<std::string>{"(custom)", "Terminal"}));
  const std::string customPalette = list.first_child().child("palette").attribute("value").value();
  EXPECT_EQ(customPalette, "123456 1 2 3 4 5 6 7 8 9 a b c d e f ") << "from the configuration file";
  const std::string terminalPalette = list.last_child().child("palette").attribute("value").value();
  EXPECT_TRUE(terminalPalette.starts_with("0 7f0000 7f00 ")) << terminalPalette;

  // "Sea": Terminal's scheme with another palette, stored and listed, the
  // session still on Terminal.
  pugi::xml_node sea = list.last_child();
  // Edits the parsed node in place and sends it back as a client would; the operation attribute
  // says what is to be done with the scheme.
  sea.attribute("Element").set_value("Sea");
  sea.append_attribute("operation").set_value("update");
  sea.child("palette").attribute("value").set_value("ff 1 2 3 4 5 6 7 8 9 a b c d e f ");
  std::ostringstream scheme;
  sea.print(scheme, "", pugi::format_raw);
  const std::string update = "<Item Element=\"ColourSchemeList\">" + scheme.str() + "</Item>";
  ASSERT_EQ(Apply(101, update), TE_OK);
  // Storing a named scheme does not select it; that takes the CurrScheme item sent further down.
  EXPECT_EQ(Text(u"ColourScheme"), u"Terminal");
  const std::string colours = ql::testing::TempHome::ReadFile(ColourFile());
  EXPECT_NE(colours.find("[Colours_Sea]"), std::string::npos) << colours;
  EXPECT_NE(colours.find("Sea=1"), std::string::npos) << colours;
  pugi::xml_document listed;
  const pugi::xml_node after = Item(Document(101, listed), "ColourSchemeList");
  // The new scheme joins the end of the list, behind the one already there.
  EXPECT_EQ(Attributes(after, "ColourScheme", "Element"), (std::vector<std::string>{"(custom)", "Terminal", "Sea"}));
  EXPECT_STREQ(after.last_child().child("palette").attribute("value").value(), "ff 1 2 3 4 5 6 7 8 9 a b c d e f ");

  ASSERT_EQ(Apply(101, "<Item Element=\"CurrScheme\" Value=\"Sea\"/>"), TE_OK);
  EXPECT_EQ(Text(u"ColourScheme"), u"Sea");

  // Deleting a scheme the file lacks changes nothing; deleting Sea removes
  // it.
  const std::string before = ql::testing::TempHome::ReadFile(ColourFile());
  // The unknown operation rename is accepted with TE_OK and does nothing, like the deletion of a
  // scheme that is not stored.
  ASSERT_EQ(Apply(101, "<Item Element=\"ColourSchemeList\"><ColourScheme Element=\"Nothing\" operation=\"delete\"/>"
                       "<ColourScheme Element=\"Terminal\" operation=\"rename\"/></Item>"),
            TE_OK);
  EXPECT_EQ(ql::testing::TempHome::ReadFile(ColourFile()), before);
  ASSERT_EQ(Apply(101, "<Item Element=\"ColourSchemeList\"><ColourScheme Element=\"Sea\" operation=\"delete\"/></Item>"),
            TE_OK);
  EXPECT_EQ(ql::testing::TempHome::ReadFile(ColourFile()).find("Sea"), std::string::npos);
  pugi::xml_document deleted;
  EXPECT_EQ(Attributes(Item(Document(101, deleted), "ColourSchemeList"), "ColourScheme", "Element"),
            (std::vector<std::string>{"(custom)", "Terminal"}));
}

TEST_F(GuiConfigLiveTest, UpdatingTheCustomSchemeRecoloursExactlyTheCellsOfTheOldNormalAttribute) {
  // The emulation reads the normal colours, as the VT engine does.
  CellAttr normal{};
  ASSERT_EQ(Kernel().CustomMessage(Session(), kKernelMsgDefaultAttribute, 0, reinterpret_cast<LPARAM>(&normal)), 0);
  const std::u16string text = u"plain bold";
  std::vector<uint32_t> flags(text.size(), 0);
  // One flag per character: 0 to 5 stay 0 for the first word and its blank, 6 to 9 become 1 and so
  // differ from the normal attribute.
  for (size_t i = 6; i < text.size(); ++i) flags[i] = 1;
  // The position 3, 0 is the one the lambda below reads back; text and flags are passed as
  // pointers and have to live until the message returns.
  ql::testing::FakeCellsRequest request{3, 0, static_cast<int32_t>(text.size()), text.c_str(), flags.data()};
  ASSERT_EQ(Kernel().CustomMessage(Session(), ql::testing::kFakeEmulWriteCells, 0, reinterpret_cast<LPARAM>(&request)),
            0);
  // Reads the cells anew at each call, so the same lambda gives the state before and after the
  // update.
  const auto attributes = [&] {
    std::vector<CellAttr> cells(text.size());
    std::u16string read(text.size(), u'\0');
    uint64_t count = 0;
    EXPECT_EQ(Kernel().DispReadDataW(Session(), 3, 0, read.data(), cells.data(), cells.size(), &count), 0);
    return cells;
  };
  const std::vector<CellAttr> before = attributes();
  // An ASSERT, as the comparison at the end means nothing unless some cells start with the normal
  // attribute and others do not.
  ASSERT_TRUE(before[0] == normal) << "the plain cells carry the normal attribute";
  ASSERT_FALSE(before[7] == normal);

  FakeEmulationMessageCount(kEmMsgDefaultAttribute);
  // Entry 0 in other colours: foreground 2 on background 1.
  ASSERT_EQ(Apply(101, "<Item Element=\"ColourSchemeList\"><ColourScheme Element=\"(custom)\" operation=\"update\">"
                       "<features index=\"0\" value=\"1020000 1 \"/></ColourScheme></Item>"),
            TE_OK);
  // Updating the custom scheme also selects it, unlike the update of a named one; the session was
  // on Terminal before.
  EXPECT_EQ(Text(u"ColourScheme"), u"(custom)");
  EXPECT_EQ(FakeEmulationMessageCount(kEmMsgDefaultAttribute), 1) << "the emulation hears the scheme's name";
  CellAttr changed{};
  ASSERT_EQ(Kernel().CustomMessage(Session(), kKernelMsgDefaultAttribute, 0, reinterpret_cast<LPARAM>(&changed)), 0);
  // Rules out that the update left the normal attribute as it was, in which case the loop below
  // would pass without any recolouring.
  ASSERT_FALSE(changed == normal);
  const std::vector<CellAttr> after = attributes();
  for (size_t i = 0; i < text.size(); ++i) {
    if (flags[i] == 0) {
      EXPECT_TRUE(after[i] == changed) << i;
    } else {
      // Flagged cells had another attribute than the old normal one and must not change at all.
      EXPECT_TRUE(after[i] == before[i]) << i;
    }
  }
  pugi::xml_document document;
  const pugi::xml_node config = Document(101, document);
  EXPECT_STREQ(Item(config, "CurrScheme").attribute("Value").value(), "(custom)");
  // Packs two numbers into one decimal value, colour1 times 256 plus colour2; 2 and 1 would read
  // as 513.
  EXPECT_STREQ(Item(config, "NormalColour").attribute("Value").value(),
               std::to_string(changed.colour1 * 256 + changed.colour2).c_str());
  // 1020000 stands for background 1, foreground 2 and features 0; it comes back as sent, with its
  // explicit flag 1.
  EXPECT_TRUE(std::string(Item(config, "ColourSchemeList").first_child().find_child_by_attribute("features", "index", "0")
                              .attribute("value").value())
                  .starts_with("1020000 1 "));
}

// The same session on an emulation module without a key map and key names.
class GuiConfigWithoutKeyMapTest : public GuiConfigLiveTest {
 protected:
  // Names the second module that ExtraGlobalIni lists; the rest of the session is the base
  // fixture's.
  std::string EmulationModule() const override { return "fakeemul_nokeys.dll"; }
};

TEST_F(GuiConfigWithoutKeyMapTest, KeyMapAndEmulationKeysStayEmptyAndTheItemsAfterThemFollow) {
  ASSERT_EQ(Apply(100, "<Item Element=\"GlobalKeyStrings\"><Map pkey=\"116\" string=\"x\"/></Item>"), TE_OK);
  pugi::xml_document keyboard;
  const pugi::xml_node config = Document(100, keyboard);
  ASSERT_TRUE(config);
  const std::vector<std::string> names = ItemNames(config);
  ASSERT_GE(names.size(), 5u);
  // Only the last five names count here; the settings before them are covered by the keyboard
  // document's test.
  EXPECT_EQ(std::vector<std::string>(names.end() - 5, names.end()),
            (std::vector<std::string>{"KeyMap", "PhysicalKeys", "EmulationKeys", "KeyStrings", "GlobalKeyStrings"}));
  EXPECT_FALSE(Item(config, "KeyMap").first_child());
  EXPECT_FALSE(Item(config, "EmulationKeys").first_child());
  // The physical keys do not depend on the emulation module's key map, so they are listed even
  // here.
  EXPECT_TRUE(Item(config, "PhysicalKeys").first_child());
  EXPECT_EQ(Attributes(Item(config, "GlobalKeyStrings"), "Map", "pkey"), std::vector<std::string>{"116"});

  pugi::xml_document hotspots;
  const pugi::xml_node data = Document(103, hotspots);
  // The hotspots document has these two items as well and leaves them empty in the same way.
  EXPECT_FALSE(Item(data, "KeyMap").first_child());
  EXPECT_FALSE(Item(data, "EmulationKeys").first_child());
}

}  // namespace
}  // namespace ql::gui::test
