// The configuration XML exchange of a live session, as a host program runs
// it: qln4core.so with telnet.dll and termvt.dll against a real telnetd.
// The host reads the comms module's document, changes the port and the
// terminal type in it as a configuration client would, hands it back with
// a connect, and the session connects there and announces that type.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "framework/kernelerrors.h"
#include "kernelhost.h"
#include "terminalhosttest.h"
#include "text/utf16.h"

namespace ql::kernel::test {
namespace {

class LiveConfigXml : public ql::testing::TelnetTerminalTest {
 protected:
  LiveConfigXml() : TelnetTerminalTest({"termvt.dll", "DEC VT series", "vt420"}) {}

  pugi::xml_node Document(int32_t id, pugi::xml_document& document) {
    uint64_t required = 0;
    EXPECT_EQ(api.ConfigGetXMLW(session_, id, nullptr, 0, &required), TE_BUFFTOOSMALL);
    std::u16string text(required, u'\0');
    EXPECT_EQ(api.ConfigGetXMLW(session_, id, text.data(), required, nullptr), TE_OK);
    text.resize(required - 1);
    const std::string utf8 = Utf16ToUtf8(text);
    EXPECT_TRUE(document.load_string(utf8.c_str())) << utf8;
    return document.child("Config");
  }

  static std::map<std::string, pugi::xml_node> Items(pugi::xml_node config) {
    std::map<std::string, pugi::xml_node> items;
    for (const pugi::xml_node item : config.child("Data").children("Item"))
      items[item.attribute("Element").value()] = item;
    return items;
  }
};

TEST_F(LiveConfigXml, ASettingChangedInTheDocumentIsWhatTheSessionUses) {
  // Nothing listens on port 1: the start-up connection fails.
  ASSERT_NO_FATAL_FAILURE(Start(1, ""));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 0; }));

  pugi::xml_document comms;
  pugi::xml_node config = Document(1, comms);
  EXPECT_STREQ(config.attribute("ModuleType").value(), "Comms");
  EXPECT_STREQ(config.child("Help").attribute("topic_name").value(), "telnet.index");
  EXPECT_STREQ(config.child("ModuleList").attribute("Current").value(), "telnet.dll");
  EXPECT_STREQ(config.child("ModuleList").attribute("Connected").value(), "0");
  EXPECT_STREQ(config.child("ModuleList").child("Module").attribute("Name").value(), "telnet");
  EXPECT_STREQ(config.child("ModuleList").child("Module").attribute("Description").value(), "Telnet");
  std::map<std::string, pugi::xml_node> items = Items(config);
  ASSERT_TRUE(items.count("PortNo") && items.count("TermType") && items.count("OverrideEm"));
  EXPECT_STREQ(items["PortNo"].attribute("Value").value(), "1");
  const std::string overrideOff = items["OverrideEm"].attribute("Value").value();

  // The client's edit: the real port, and a terminal type of its own.
  items["PortNo"].attribute("Value").set_value(std::to_string(TelnetdPort()).c_str());
  items["TermType"].attribute("Value").set_value("xterm");
  items["OverrideEm"].attribute("Value").set_value(overrideOff == "0" ? "1" : "True");
  config.prepend_child("Directives").append_child("CommConnect");
  std::ostringstream edited;
  comms.save(edited, "  ");
  ASSERT_EQ(api.ConfigSetXMLW(session_, 1, Utf8ToUtf16(edited.str()).c_str()), TE_OK);

  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"READY")) << Screen();
  Type(u"configured\r");
  ASSERT_TRUE(ScreenShows(u"TERM=xterm")) << Screen();

  pugi::xml_document connected;
  EXPECT_STREQ(Document(1, connected).child("ModuleList").attribute("Connected").value(), "1");
  EXPECT_EQ(Items(connected.child("Config"))["PortNo"].attribute("Value").as_int(), TelnetdPort());

  // The emulation's document: its values, its keys, no connection state.
  pugi::xml_document emulation;
  config = Document(2, emulation);
  EXPECT_STREQ(config.child("Help").attribute("topic_name").value(), "termvt.index");
  EXPECT_FALSE(config.child("ModuleList").attribute("Connected"));
  EXPECT_STREQ(config.child("ModuleList").child("Module").attribute("Description").value(), "DEC VT series");
  items = Items(config);
  EXPECT_GT(items.size(), 10u);
  size_t keys = 0;
  for (const pugi::xml_node key : items["EmulationKeys"].children("Key")) {
    EXPECT_FALSE(std::string(key.attribute("Name").value()).empty());
    ++keys;
  }
  EXPECT_GT(keys, 10u) << "the emulation's key list";
  Type(u"\r");
  EXPECT_EQ(ShutDown(session_), TE_OK);
}

}  // namespace
}  // namespace ql::kernel::test
