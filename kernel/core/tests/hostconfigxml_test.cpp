// The configuration XML exchange as a host program sees it, with the fake
// modules bound: the document each id hands out (its elements, the
// metadata in place of the marker, the values, the module list), the
// buffer sizes of both twins, and documents applied back.
#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "api/kernelmessages.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "hostpeer.h"
#include "modulekerneltest.h"
#include "testing/fakemodule.h"
#include "text/utf16.h"

namespace ql::kernel::test {
namespace {

using kernel::test::HostPeer;
using kernel::test::PumpUntil;

// Fixture for the tests that exchange documents with a running session. SetUp takes care of the
// order: the base set-up, then PrepareHome, the module configuration, Initialise and last the
// session, so each test starts with fakecomms, fakeemul.dll and fakeft configured. A derived
// fixture that needs files in the home before the kernel starts overrides PrepareHome.
class HostConfigXml : public kernel::test::ModuleKernelTest {
 protected:
  void SetUp() override {
    ModuleKernelTest::SetUp();
    // A fatal failure in the base class only returns from the base SetUp, so it has to be looked
    // for here, or the steps below would run on a half-prepared home.
    if (HasFatalFailure()) return;
    PrepareHome();
    WriteConfig("modules", "fakecomms", "fakeemul.dll", "fakeft");
    ASSERT_EQ(Initialise(), TE_OK);
    session_ = StartWith("modules");
  }

  // Before the kernel starts: nothing here.
  virtual void PrepareHome() {}

  // The document of the id, asked for its length first.
  std::u16string Get(int32_t id) {
    // The first call has no buffer and must fail with TE_BUFFTOOSMALL while still giving the size.
    // The second passes no place for the size, so this helper also covers a null last argument on
    // success.
    uint64_t required = 0;
    EXPECT_EQ(api.ConfigGetXMLW(session_, id, nullptr, 0, &required), TE_BUFFTOOSMALL);
    std::u16string text(required, u'\0');
    EXPECT_EQ(api.ConfigGetXMLW(session_, id, text.data(), required, nullptr), TE_OK);
    // The size counts the closing NUL, which is cut off here so that callers can compare and
    // search plain text. The test for empty keeps a size of 0 from wrapping around in the
    // subtraction.
    text.resize(text.empty() ? 0 : required - 1);
    return text;
  }

  // The node returned is only a handle into the document, so the caller owns the document and must
  // keep it alive as long as the node is used. If there is no Config element the node is null, and
  // lookups on it give empty results instead of crashing.
  static pugi::xml_node Root(pugi::xml_document& document, const std::u16string& text) {
    const std::string utf8 = Utf16ToUtf8(text);
    EXPECT_TRUE(document.load_string(utf8.c_str())) << utf8;
    return document.child("Config");
  }

  // The property strings of the id, as PropGetStringsW lists them.
  std::vector<std::pair<std::u16string, std::u16string>> Strings(int32_t id) {
    // The first call only fetches the size, so its result is not looked at; the second must
    // succeed.
    uint64_t required = 0;
    api.PropGetStringsW(session_, id, nullptr, 0, &required);
    std::u16string list(required, u'\0');
    EXPECT_EQ(api.PropGetStringsW(session_, id, list.data(), required, &required), TE_OK);
    std::vector<std::pair<std::u16string, std::u16string>> strings;
    // Each entry ends with a NUL and an empty entry ends the list. For "A=1", NUL, "B=2", NUL, NUL
    // the loop visits offsets 0 and 4 and stops at 8, where the entry is empty.
    for (size_t at = 0; at < list.size() && list[at] != u'\0'; at = list.find(u'\0', at) + 1) {
      const std::u16string entry = list.substr(at, list.find(u'\0', at) - at);
      // The split is at the first equals sign, so a value may contain more of them: "a=b=c" gives
      // the name "a" and the value "b=c".
      const size_t equals = entry.find(u'=');
      strings.emplace_back(entry.substr(0, equals), entry.substr(equals + 1));
    }
    return strings;
  }

  int32_t Int(const char16_t* name) {
    // Starting from -1 makes a read that stores nothing visible to callers that expect a port
    // number.
    int32_t value = -1;
    EXPECT_EQ(api.PropGetValueW(session_, name, kPropInteger, &value, nullptr), TE_OK);
    return value;
  }

  bool Modified() {
    bool value = false;
    EXPECT_EQ(api.PropGetValueW(session_, u"ConfigModified", kPropBoolean, &value, nullptr), TE_OK);
    return value;
  }

  void ClearModified() {
    const bool off = false;
    // A failed assertion here leaves only this helper, not the test that called it; the test is
    // still marked as failed.
    ASSERT_EQ(api.PropSetValueW(session_, u"ConfigModified", kPropBoolean, &off), TE_OK);
  }

  // The text with the first occurrence of `from` replaced.
  static std::u16string Replaced(std::u16string text, const std::u16string& from, const std::u16string& to) {
    // Only the first match is changed, so callers pass the element's name together with its value
    // to hit one item. If nothing matches, the test is marked as failed and the text comes back
    // unchanged.
    const size_t at = text.find(from);
    EXPECT_NE(at, text.npos) << Utf16ToUtf8(from);
    if (at != text.npos) text.replace(at, from.size(), to);
    return text;
  }

  uint64_t session_ = 0;
};

// pugixml gives an empty string for a missing attribute, so this cannot tell missing from empty.
// Where the difference matters, the tests ask node.attribute() itself.
std::string Attr(pugi::xml_node node, const char* name) { return node.attribute(name).value(); }

// The names come in document order, so comparing the result with a list checks the order as well
// as the set.
std::vector<std::string> AttributeNames(pugi::xml_node node) {
  std::vector<std::string> names;
  for (const pugi::xml_attribute attribute : node.attributes()) names.emplace_back(attribute.name());
  return names;
}

// pugixml's default parsing drops text that is only white space, so the indentation between
// elements does not show up here as nameless children.
std::vector<std::string> ChildNames(pugi::xml_node node) {
  std::vector<std::string> names;
  for (const pugi::xml_node child : node.children()) names.emplace_back(child.name());
  return names;
}

TEST_F(HostConfigXml, EachIdHandsOutItsPartOfTheConfiguration) {
  struct Case {
    int32_t id;
    const char* kind;
    const char* topic;
    const char16_t* aProperty;  // a name its metadata and values hold; none: it has no settings
    const char* current;        // the module list's current module; none for the kernel
    std::vector<std::pair<std::string, std::string>> modules;
  };
  // The current module is expected as SetUp configured it, "fakeemul.dll" with its ending, while
  // the module list gives the catalogue's name, "fakeemul". The two need not be equal.
  const Case cases[] = {
      {0, "Kernel", "kernel.index", u"SessionFile", nullptr, {}},
      {1, "Comms", "fakecomms.index", u"Port", "fakecomms", {{"fakecomms", "Loopback test transport"}}},
      {2, "Emul", "fakeemul.index", nullptr, "fakeemul.dll", {{"fakeemul", "Plain text"}}},
      {3, "FXfer", "fakeft.index", nullptr, "fakeft", {{"fakeft", "Recording transfer"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const std::u16string text = Get(c.id);
    // Calling rfind with position 0 tries only the start of the text, which makes this a test for
    // a prefix.
    ASSERT_EQ(text.rfind(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Config ", 0), 0u) << Utf16ToUtf8(text);
    EXPECT_EQ(text.find(u"DTD_marker"), text.npos);
    EXPECT_EQ(text.find(u'\r'), text.npos);

    pugi::xml_document document;
    const pugi::xml_node config = Root(document, text);
    EXPECT_EQ(AttributeNames(config), (std::vector<std::string>{"ModuleType", "IniFile", "LangId", "LangDir"}));
    EXPECT_EQ(Attr(config, "ModuleType"), c.kind);
    EXPECT_EQ(Attr(config, "IniFile"), Home().Path("quillon.ini"));
    EXPECT_EQ(Attr(config, "LangId"), "enu");
    EXPECT_EQ(Attr(config.child("Help"), "base_file"), "kernel");
    EXPECT_EQ(Attr(config.child("Help"), "topic_name"), c.topic);

    // The kernel's own elements, then the metadata's fragments (a Help, a
    // DTD and mostly Groups per set), then the values and the module list.
    std::vector<std::string> children = ChildNames(config);
    // Four is what the emulation's document has: Help, DTD, Data and ModuleList. The kernel's has
    // no module list and reaches four through its metadata. The check also makes taking the first
    // two children below valid.
    ASSERT_GE(children.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(children.begin(), children.begin() + 2),
              (std::vector<std::string>{"Help", "DTD"}));
    // The metadata can bring a DTD of its own, but child() returns the first one, which is the
    // kernel's.
    const pugi::xml_node dtd = config.child("DTD");
    EXPECT_EQ(ChildNames(dtd), std::vector<std::string>{"Element"});
    EXPECT_EQ(Attr(dtd.child("Element"), "Name"), "EmulationKeys");
    EXPECT_EQ(Attr(dtd.child("Element"), "Type"), "keylist");
    EXPECT_FALSE(dtd.child("Element").attribute("Default"));
    // If Data is missing, std::find gives the end and the index equals the number of children,
    // which the next line catches. For the emulation the index is 2 and the count 4, so only the
    // module list follows.
    const size_t data = std::find(children.begin(), children.end(), "Data") - children.begin();
    ASSERT_LT(data, children.size());
    EXPECT_EQ(children.size(), data + (c.current ? 2 : 1)) << "Data, then only the module list";
    // The metadata stands where the marker was, as the sets wrote it: with
    // two blanks before the end of each element of a property.
    const size_t metadataStart = text.find(u"  </DTD>\n") + 9;
    // The start lies 9 characters behind the match, the length of the closing DTD line: two
    // blanks, six characters of tag and the line end. The slice runs from there up to the line
    // that opens Data.
    const std::u16string metadata = text.substr(metadataStart, text.find(u"  <Data>") - metadataStart);
    if (!c.aProperty) {
      EXPECT_EQ(metadata, u"  \n") << "only the marker line's blanks and end";
    } else {
      EXPECT_EQ(metadata.rfind(u"  " u"  <Help help_file=\"", 0), 0u) << "behind the marker line's blanks";
      EXPECT_NE(metadata.find(u"    <Element Name=\"" + std::u16string(c.aProperty) + u"\" Type=\""), metadata.npos);
      EXPECT_NE(metadata.find(u"  />\n"), metadata.npos);
    }

    // One item per property string, in their order, then the emulation's
    // keys.
    std::vector<std::pair<std::u16string, std::u16string>> items;
    // This null node doubles as a flag: once the item with the keys has been seen it is set, and
    // any ordinary item after that fails the order check.
    pugi::xml_node keys;
    for (const pugi::xml_node item : config.child("Data").children()) {
      EXPECT_STREQ(item.name(), "Item");
      // The item with the keys has Key children instead of a Value, so it must be set aside before
      // the checks that each property's item has to pass.
      if (Attr(item, "Element") == "EmulationKeys") {
        keys = item;
        continue;
      }
      EXPECT_FALSE(keys) << "the keys come last";
      EXPECT_TRUE(item.attribute("Value"));
      items.emplace_back(Utf8ToUtf16(Attr(item, "Element")), Utf8ToUtf16(Attr(item, "Value")));
    }
    if (c.aProperty) {
      // This compares names, values and order with what PropGetStringsW lists for the same id, so
      // the document and the string list must agree completely.
      EXPECT_EQ(items, Strings(c.id));
      EXPECT_NE(std::find_if(items.begin(), items.end(), [&](const auto& item) { return item.first == c.aProperty; }),
                items.end());
    } else {
      EXPECT_TRUE(items.empty());
    }
    // All four documents carry the keys, even the kernel's and those whose id has no settings.
    ASSERT_TRUE(keys);
    EXPECT_FALSE(keys.attribute("Value"));
    std::vector<std::pair<std::string, std::string>> keyList;
    for (const pugi::xml_node key : keys.children("Key")) keyList.emplace_back(Attr(key, "Id"), Attr(key, "Name"));
    EXPECT_EQ(keyList, (std::vector<std::pair<std::string, std::string>>{{"1", "Enter"}, {"2", "PF1"}}));

    const pugi::xml_node list = config.child("ModuleList");
    if (!c.current) {
      EXPECT_FALSE(list);
      continue;
    }
    EXPECT_EQ(Attr(list, "Type"), c.kind);
    EXPECT_EQ(Attr(list, "Current"), c.current);
    // Attr would return an empty string for a missing attribute, so "none" stands in for it here.
    // Only the comms list has Connected, and it is "0" because nothing has connected yet.
    EXPECT_EQ(list.attribute("Connected") ? Attr(list, "Connected") : "none", c.id == 1 ? "0" : "none");
    std::vector<std::pair<std::string, std::string>> modules;
    for (const pugi::xml_node module : list.children("Module"))
      modules.emplace_back(Attr(module, "Name"), Attr(module, "Description"));
    EXPECT_EQ(modules, c.modules) << "the catalogue's installed modules";
  }
}

TEST_F(HostConfigXml, OtherIdsAreRefusedAndRecorded) {
  for (const int32_t id : {7, -1, 100, 104}) {
    SCOPED_TRACE(id);
    // The 99 and the text in the buffer are there to be found unchanged: a refused id must write
    // neither the size nor any text.
    uint64_t required = 99;
    char16_t buffer[8] = u"kept";
    EXPECT_EQ(api.ConfigGetXMLW(session_, id, buffer, 8, &required), TE_MODULE_INVALID);
    EXPECT_EQ(required, 99u);
    EXPECT_EQ(std::u16string(buffer), u"kept");
    EXPECT_EQ(LastError(session_).first, TE_MODULE_INVALID);
  }
  // The id 0 is valid here, so the error comes from the session handle alone.
  EXPECT_EQ(api.ConfigGetXMLW(0x1234, 0, nullptr, 0, nullptr), TE_INVALID_HANDLE);
}

TEST_F(HostConfigXml, BufferSizesOfBothTwins) {
  const std::u16string text = Get(1);
  // With an empty document the size checks below would prove little, so the test stops here.
  ASSERT_FALSE(text.empty());
  // Exactly the text's length leaves no room for its NUL.
  std::u16string exact(text.size(), u'#');
  uint64_t required = 0;
  EXPECT_EQ(api.ConfigGetXMLW(session_, 1, exact.data(), exact.size(), &required), TE_BUFFTOOSMALL);
  EXPECT_EQ(required, text.size() + 1);
  EXPECT_EQ(exact, std::u16string(text.size(), u'#')) << "a short buffer is left alone";

  std::string narrow(text.size(), '#');
  required = 0;
  EXPECT_EQ(api.ConfigGetXMLM(session_, 1, narrow.data(), narrow.size(), &required), TE_BUFFTOOSMALL);
  // The narrow twin counts bytes and the wide one UTF-16 units. The sizes agree only because the
  // document is ASCII, where each character takes one of either.
  EXPECT_EQ(required, text.size() + 1);
  narrow.assign(text.size() + 1, '#');
  ASSERT_EQ(api.ConfigGetXMLM(session_, 1, narrow.data(), narrow.size(), &required), TE_OK);
  EXPECT_EQ(required, text.size() + 1);
  // The whole buffer is compared, its last byte included, so a NUL that was not written would show
  // up as a leftover '#'.
  EXPECT_EQ(narrow, Utf16ToUtf8(text) + '\0') << "the document is ASCII";
}

TEST_F(HostConfigXml, ADocumentChangedAndSetBackIsApplied) {
  // The flag is cleared first, so that finding it set further down proves that this exchange set
  // it.
  ClearModified();
  const std::u16string kernel = Get(0);
  ASSERT_EQ(api.ConfigSetXMLW(session_, 0,
                              Replaced(kernel, u"Element=\"Description\" Value=\"Quillon4\"",
                                       u"Element=\"Description\" Value=\"A &amp; B\"")
                                  .c_str()),
            TE_OK);
  // The entity is decoded when the document is applied and written again when it is handed out, so
  // a value with "&" survives the round trip.
  EXPECT_EQ(Text(session_, u"Description"), u"A & B");
  EXPECT_NE(Get(0).find(u"Element=\"Description\" Value=\"A &amp; B\""), std::u16string::npos);
  EXPECT_TRUE(Modified());

  // The narrow twin, to the comms module.
  const std::u16string comms = Get(1);
  ASSERT_EQ(api.ConfigSetXMLM(session_, 1,
                              Utf16ToUtf8(Replaced(comms, u"Element=\"Port\" Value=\"0\"", u"Element=\"Port\" Value=\"4711\""))
                                  .c_str()),
            TE_OK);
  // The prefix "comms." reads the property of the bound comms module through the session, which
  // shows that the id 1 sent the value there.
  EXPECT_EQ(Int(u"comms.Port"), 4711);
  EXPECT_EQ(Text(session_, u"Description"), u"A & B") << "the kernel's settings stay";
}

TEST_F(HostConfigXml, DocumentsThatApplyNothing) {
  struct Case {
    const char16_t* document;
    int32_t result;
  };
  // The result tells only whether the text could be parsed. Plain text, a missing end tag and an
  // empty string fail; a different root, an Item outside Data or a child of Data with another name
  // parse well and are passed over.
  const Case cases[] = {
      {u"<Config><Data/></Config>", TE_OK},
      {u"<Config/>", TE_OK},
      {u"Description=Changed", TE_FAIL},
      {u"<Config><Data><Item Element=\"Description\" Value=\"Changed\"/></Data>", TE_FAIL},
      {u"", TE_FAIL},
      {u"<Settings><Data><Item Element=\"Description\" Value=\"Changed\"/></Data></Settings>", TE_OK},
      {u"<Config><Item Element=\"Description\" Value=\"Changed\"/><Data><Other Element=\"Description\" "
       u"Value=\"Changed\"/></Data></Config>",
       TE_OK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.document));
    // Each round leaves the flag set, so it is cleared again here, or the later rounds would pass
    // without showing anything.
    ClearModified();
    EXPECT_EQ(api.ConfigSetXMLW(session_, 0, c.document), c.result);
    EXPECT_EQ(Text(session_, u"Description"), u"Quillon4");
    EXPECT_TRUE(Modified()) << "the configuration counts as changed whatever the document held";
  }
}

// Directives are carried out while the document is read, before any of its
// values are applied: the strings for the comms module reach the module
// the directive bound, although the directive comes after them.
TEST_F(HostConfigXml, DirectivesComeFirstWhereverTheyStand) {
  ASSERT_EQ(api.ConfigSetXMLW(session_, 1,
                              u"<Config><Data><Item Element=\"Port\" Value=\"4712\"/></Data>"
                              u"<Directives><ChangeComms ModuleName=\"fakestreamcomms.dll\"/></Directives></Config>"),
            TE_OK);
  EXPECT_EQ(Text(session_, u"Communications"), u"fakestreamcomms.dll");
  // SetUp bound fakecomms, so reading 4712 here means the value went to the module that replaced
  // it. Had the values been applied first, the old module would have received it.
  EXPECT_EQ(Int(u"comms.Port"), 4712);

  // Element names in any case; an empty module name changes nothing.
  ASSERT_EQ(api.ConfigSetXMLW(session_, 0,
                              u"<CONFIG><directives><changeemul ModuleName=\"\"/><CHANGEFXFER ModuleName=\"\"/>"
                              u"</directives><data><ITEM Element=\"Description\" Value=\"Lower\"/></data></CONFIG>"),
            TE_OK);
  EXPECT_EQ(Text(session_, u"Description"), u"Lower");
  EXPECT_EQ(Text(session_, u"Emulation"), u"fakeemul.dll");
  EXPECT_EQ(Text(session_, u"FileTransfer"), u"fakeft");

  // A module named with a directory is refused by the module change; the
  // rest of the document still applies.
  ASSERT_EQ(api.ConfigSetXMLW(session_, 0,
                              u"<Config><Directives><ChangeEmul ModuleName=\"../fakeemul.dll\"/></Directives>"
                              u"<Data><Item Element=\"Description\" Value=\"After\"/></Data></Config>"),
            TE_OK);
  // The call itself still returns TE_OK, so a host learns of a refused directive only from the
  // session's last error. After this refusal the Emulation setting reads as empty instead of
  // keeping the earlier name.
  EXPECT_EQ(LastError(session_).first, TE_MODULE_INVALID);
  EXPECT_EQ(Text(session_, u"Emulation"), u"");
  EXPECT_EQ(Text(session_, u"Description"), u"After");
}

TEST_F(HostConfigXml, UnknownPropertiesArePassedOver) {
  // The unknown name stands before the known one on purpose: it must neither fail the call nor
  // stop the items behind it.
  ASSERT_EQ(api.ConfigSetXMLW(session_, 0,
                              u"<Config><Data><Item Element=\"NoSuchProperty\" Value=\"1\"/>"
                              u"<Item Element=\"Description\" Value=\"Known\"/></Data></Config>"),
            TE_OK);
  EXPECT_EQ(Text(session_, u"Description"), u"Known");
  // Strings for a module that is not bound find nobody.
  ASSERT_EQ(api.LoadCommsModuleW(session_, u""), TE_OK);
  // The two errors differ: id 1 is valid but has no module once the empty name has unbound it,
  // while 5 is no id at all.
  EXPECT_EQ(api.ConfigSetXMLW(session_, 1, u"<Config><Data><Item Element=\"Port\" Value=\"1\"/></Data></Config>"),
            TE_NOMODULE);
  EXPECT_EQ(api.ConfigSetXMLW(session_, 5, u"<Config><Data><Item Element=\"Port\" Value=\"1\"/></Data></Config>"),
            TE_MODULE_INVALID);
}

TEST_F(HostConfigXml, WhileConnectedTheCommsModuleStaysAndTheRestApplies) {
  // A real listener is needed because the directive below makes the comms module connect to its
  // port.
  const HostPeer listener;
  ASSERT_NE(listener.Port(), 0);
  // The connect comes after the port is set, though the directive stands
  // before the value.
  const std::u16string port = Utf8ToUtf16(std::to_string(listener.Port()));
  ASSERT_EQ(api.ConfigSetXMLW(session_, 1,
                              (u"<Config><Directives><CommConnect/></Directives><Data><Item Element=\"Port\" Value=\"" +
                               port + u"\"/></Data></Config>")
                                  .c_str()),
            TE_OK);
  int32_t state = 0;
  // The connection is completed while messages are pumped, so the state is asked for repeatedly.
  // The message stores it through the address passed as its last argument, and 1 means connected.
  ASSERT_TRUE(PumpUntil([&] {
    api.CustomMessage(session_, kKernelMsgCommsState, 0, reinterpret_cast<uint64_t>(&state));
    return state == 1;
  }));
  pugi::xml_document document;
  EXPECT_EQ(Attr(Root(document, Get(1)).child("ModuleList"), "Connected"), "1");

  // The document goes to the kernel's id although the directive concerns the comms module:
  // directives are not tied to the id they are sent with.
  ASSERT_EQ(api.ConfigSetXMLW(session_, 0,
                              u"<Config><Directives><ChangeComms ModuleName=\"fakestreamcomms.dll\"/></Directives>"
                              u"<Data><Item Element=\"Description\" Value=\"Still applied\"/></Data></Config>"),
            TE_OK);
  // As with other refused directives, the call succeeds and the refusal is found in the last
  // error. Here, though, the setting keeps its module, since the live connection still uses it.
  EXPECT_EQ(LastError(session_), std::make_pair(TE_COMMS_CONNECTED, std::u16string(u"cannot change comms module")));
  EXPECT_EQ(Text(session_, u"Communications"), u"fakecomms");
  EXPECT_EQ(Text(session_, u"Description"), u"Still applied");
}

// A directory setting keeps the text it was given, "%...%" macros and all,
// until the global settings are next loaded.
TEST_F(HostConfigXml, ScriptsPublicDirKeepsItsTextUntilTheNextLoad) {
  ASSERT_EQ(api.ConfigSetXMLW(session_, 0,
                              u"<Config><Data><Item Element=\"ScriptsPublicDir\" "
                              u"Value=\"%GlobalConfigDir%mine\"/></Data></Config>"),
            TE_OK);
  EXPECT_EQ(Text(session_, u"ScriptsPublicDir"), u"%GlobalConfigDir%mine");
}

// At the trace's highest verbosity the documents are traced line by line,
// with the values of passwords hidden.
class TracedConfigXml : public HostConfigXml {
 protected:
  // SetUp calls this ahead of Initialise, so the trace settings are in place when the kernel
  // starts. The trace goes into the test's own home, where the test collects it.
  void PrepareHome() override {
    Home().WriteFile(".config/Corvane/monitor/monitor.ini", "[DebugLog]\r\nDbgToFile=1\r\nDbgVerbose=9\r\nAllGroups=1\r\n"
                                                            "DbgFileName=" + Home().Path("trace") + "\r\n");
  }
};

TEST_F(TracedConfigXml, TracedDocumentsHidePasswords) {
  ASSERT_EQ(api.PropSetValueW(session_, u"Password", 2, u"first-secret"), TE_OK);
  // Hiding applies to the trace only: the document the client receives has the password in plain
  // text.
  ASSERT_NE(Get(0).find(u"Value=\"first-secret\""), std::u16string::npos) << "the client gets the value";
  // The name is in lower case to show that a password is recognised, both for applying and for
  // hiding, however the client spells it.
  ASSERT_EQ(api.ConfigSetXMLW(session_, 0,
                              u"<Config><Data><Item Element=\"password\" Value=\"second-secret\"/>"
                              u"<Item Element=\"Description\" Value=\"Traced\"/></Data></Config>"),
            TE_OK);
  EXPECT_EQ(Text(session_, u"Password"), u"second-secret");
  // Text that cannot be parsed has no elements by which a password could be found, so the trace
  // gives only its length: 15 characters up to the last blank and 13 for the rest, 28 in all.
  EXPECT_EQ(api.ConfigSetXMLW(session_, 0, u"not a document second-secret"), TE_FAIL);

  std::string trace;
  for (const auto& file : std::filesystem::directory_iterator(Home().Path("")))
    if (file.path().filename().string().rfind("trace_", 0) == 0) trace += ql::testing::TempHome::ReadFile(file.path().string());
  // The length of 0 belongs to the first of the two calls in Get, the one that only asks for the
  // size. The lines found here also prove that something was traced; with an empty trace the
  // checks for missing secrets would pass for nothing.
  EXPECT_NE(trace.find("ConfigGetetXML(ModuleId=0, BufferLen=0)"), std::string::npos);
  EXPECT_NE(trace.find("<Item Element=\"Description\" Value=\"Traced\" />"), std::string::npos);
  // The capital spelling comes from the document handed out and the lower-case one below from the
  // document set, so both directions are covered.
  EXPECT_NE(trace.find("<Item Element=\"Password\" Value=\"********\" />"), std::string::npos);
  EXPECT_NE(trace.find("<Item Element=\"password\" Value=\"********\" />"), std::string::npos);
  EXPECT_NE(trace.find("(28 characters that are not XML)"), std::string::npos);
  EXPECT_EQ(trace.find("first-secret"), std::string::npos);
  EXPECT_EQ(trace.find("second-secret"), std::string::npos);
}

}  // namespace
}  // namespace ql::kernel::test
