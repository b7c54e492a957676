// The reader of a client's configuration document on its own: what it hands
// out, in which order, what it collects as property strings and what it
// passes over.
#include "session/configxmlreader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/utf16.h"

namespace ql::session::test {
namespace {

// What a read handed out, one line a directive or item, in order.
struct Walk {
  ConfigXmlReader reader;
  std::vector<std::string> calls;
  // Items whose Element is "Mine" are taken by the session.
  ConfigXmlReader::Outcome Read(std::u16string_view text) {
    return reader.Read(
        text,
        [&](ConfigDirective directive, const std::u16string& module) {
          calls.push_back("directive " + std::to_string(static_cast<int>(directive)) + " " + Utf16ToUtf8(module));
        },
        [&](pugi::xml_node item) {
          const std::string element = item.attribute("Element").value();
          calls.push_back("item " + element);
          return element == "Mine";
        });
  }
};

TEST(ConfigXmlReader, DirectivesAndItemsInDocumentOrder) {
  Walk walk;
  ASSERT_EQ(walk.Read(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      u"<Config ModuleType=\"Comms\">\n"
                      u"  <Help base_file=\"kernel\"/><DTD><Element Name=\"x\" Type=\"keylist\"/></DTD>\n"
                      u"  <Data><Item Element=\"Port\" Value=\"23\"/><Other Element=\"Skipped\"/>"
                      u"<Item Element=\"Mine\" Value=\"m\"/><Item Element=\"Alone\"/><Item Value=\"v\"/></Data>\n"
                      u"  <Directives><ChangeEmul ModuleName=\"termvt.dll\"/><ChangeComms ModuleName=\"\"/>"
                      u"<Unknown/><CommConnect/><ChangeFXfer ModuleName=\"ft\"/><ChangeComms ModuleName=\"telnet\"/>"
                      u"</Directives>\n"
                      u"  <ModuleList Type=\"Comms\"><Module Name=\"telnet\"/></ModuleList>\n"
                      u"</Config>\n"),
            ConfigXmlReader::Outcome::kRead);
  const std::vector<std::string> expected = {
      "item Port",    "item Mine",  "item Alone", "item ",
      // An empty module name is no directive.
      "directive 0 termvt.dll", "directive 3 ", "directive 2 ft", "directive 1 telnet",
  };
  EXPECT_EQ(walk.calls, expected);
  EXPECT_EQ(walk.reader.Strings(), std::u16string(u"Port=23\0Alone=\0=v\0", 18));
  EXPECT_FALSE(walk.reader.Overflowed());
}

TEST(ConfigXmlReader, NamesOfElementsInAnyCase) {
  Walk walk;
  ASSERT_EQ(walk.Read(u"<CONFIG><directives><commconnect/><CHANGEEMUL ModuleName=\"e\"/></directives>"
                      u"<dAtA><iTeM Element=\"A\" Value=\"1\"/></dAtA></CONFIG>"),
            ConfigXmlReader::Outcome::kRead);
  EXPECT_EQ(walk.calls, (std::vector<std::string>{"directive 3 ", "directive 0 e", "item A"}));
  EXPECT_EQ(walk.reader.Strings(), std::u16string(u"A=1\0", 4));
}

TEST(ConfigXmlReader, OtherRootsAndTextsThatAreNoDocument) {
  struct Case {
    std::u16string_view text;
    ConfigXmlReader::Outcome outcome;
  };
  for (const Case& c : {Case{u"<Settings><Data><Item Element=\"A\" Value=\"1\"/></Data></Settings>",
                             ConfigXmlReader::Outcome::kNotConfig},
                        Case{u"", ConfigXmlReader::Outcome::kNotXml},
                        Case{u"Port=23", ConfigXmlReader::Outcome::kNotXml},
                        Case{u"<Config><Data></Config>", ConfigXmlReader::Outcome::kNotXml}}) {
    SCOPED_TRACE(Utf16ToUtf8(c.text));
    Walk walk;
    EXPECT_EQ(walk.Read(c.text), c.outcome);
    EXPECT_TRUE(walk.calls.empty());
    EXPECT_TRUE(walk.reader.Strings().empty());
  }
}

// The strings have room for the text's length and 32000 more: items whose
// values the document spells with numeric references cannot outgrow it,
// nor can many items.
TEST(ConfigXmlReader, StringsStayWithinTheirRoom) {
  std::u16string document = u"<Config><Data>";
  for (int i = 0; i < 2000; ++i) document += u"<Item Element=\"N\" Value=\"&#65;&#66;\"/>";
  document += u"</Data></Config>";
  Walk walk;
  ASSERT_EQ(walk.Read(document), ConfigXmlReader::Outcome::kRead);
  EXPECT_FALSE(walk.reader.Overflowed());
  EXPECT_EQ(walk.reader.Strings().size(), 2000u * 5);
}

}  // namespace
}  // namespace ql::session::test
