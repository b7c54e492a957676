#include "framework/configxml.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "text/utf16.h"

namespace ql::framework::test {

namespace {

std::u16string Attribute(pugi::xml_node node, const char* name) {
  return ql::Utf8ToUtf16(node.attribute(name).value());
}

TEST(ConfigXmlTest, ElementDefinitions) {
  pugi::xml_document document;
  pugi::xml_node dtd = document.append_child("DTD");
  XmlAddElementDef(dtd, u"Hotspots", u"hotspots", nullptr);
  XmlAddElementDef(dtd, u"numpad", u"int", u"0");
  XmlAddElementDef(dtd, u"numpad", u"int", u"");

  pugi::xml_node first = dtd.first_child();
  EXPECT_STREQ(first.name(), "Element");
  EXPECT_EQ(Attribute(first, "Name"), u"Hotspots");
  EXPECT_EQ(Attribute(first, "Type"), u"hotspots");
  EXPECT_FALSE(first.attribute("Default"));

  pugi::xml_node second = first.next_sibling();
  EXPECT_EQ(Attribute(second, "Name"), u"numpad");
  EXPECT_EQ(Attribute(second, "Type"), u"int");
  EXPECT_EQ(Attribute(second, "Default"), u"0");

  pugi::xml_node third = second.next_sibling();  // the same name again: a node of its own
  EXPECT_STREQ(third.name(), "Element");
  ASSERT_TRUE(third.attribute("Default"));
  EXPECT_EQ(Attribute(third, "Default"), u"");
  EXPECT_FALSE(third.next_sibling());
}

TEST(ConfigXmlTest, Items) {
  pugi::xml_document document;
  pugi::xml_node data = document.append_child("Data");
  XmlAddItem(data, u"KeyMap", nullptr);
  XmlAddItem(data, u"Title", u"Gr\u00FC\u00DFe \u20AC <&\">");
  XmlAddItem(data, u"Title", u"");
  XmlAddItemInt(data, u"numpad", -5);
  XmlAddItemInt(data, u"min", INT32_MIN);
  XmlAddItemInt(data, u"max", INT32_MAX);

  struct Expected {
    std::u16string element;
    bool hasValue;
    std::u16string value;
  };
  const Expected expected[] = {
      {u"KeyMap", false, u""},
      {u"Title", true, u"Gr\u00FC\u00DFe \u20AC <&\">"},
      {u"Title", true, u""},
      {u"numpad", true, u"-5"},
      {u"min", true, u"-2147483648"},
      {u"max", true, u"2147483647"},
  };
  pugi::xml_node item = data.first_child();
  for (const Expected& e : expected) {
    SCOPED_TRACE(ql::Utf16ToUtf8(e.element));
    ASSERT_TRUE(item);
    EXPECT_STREQ(item.name(), "Item");
    EXPECT_EQ(Attribute(item, "Element"), e.element);
    EXPECT_EQ(static_cast<bool>(item.attribute("Value")), e.hasValue);
    EXPECT_EQ(Attribute(item, "Value"), e.value);
    item = item.next_sibling();
  }
  EXPECT_FALSE(item);
}

TEST(ConfigXmlTest, XmlEscape) {
  struct Case {
    std::u16string_view text;
    std::u16string_view escaped;
  };
  for (const Case& c : {Case{u"a<b &", u"a&lt;b &amp;"}, Case{u"", u""},
                        Case{u"\"'<>&", u"&quot;&apos;&lt;&gt;&amp;"}, Case{u"&amp;", u"&amp;amp;"},
                        Case{u"plain \u00E9\u20AC\n", u"plain \u00E9\u20AC\n"}}) {
    SCOPED_TRACE(ql::Utf16ToUtf8(c.text));
    EXPECT_EQ(XmlEscape(c.text), c.escaped);
  }
}

TEST(ConfigXmlTest, ReplaceFirst) {
  struct Case {
    std::u16string_view text;
    const char16_t* marker;
    std::u16string_view replacement;
    std::u16string_view result;
  };
  const Case cases[] = {
      {u"<a><DTD_marker/><DTD_marker/></a>", u"<DTD_marker/>", u"<DTD/>", u"<a><DTD/><DTD_marker/></a>"},
      {u"<a/>", u"<DTD_marker/>", u"<DTD/>", u"<a/>"},
      {u"x<M/>", u"<M/>", u"<M/><M/>", u"x<M/><M/>"},
      {u"<M/>", u"<M/>", u"", u""},
      {u"", u"<M/>", u"r", u""},
      {u"abc", u"", u"r", u"rabc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ql::Utf16ToUtf8(c.text));
    EXPECT_EQ(ReplaceFirst(c.text, c.marker, c.replacement), c.result);
  }
}

}  // namespace

}  // namespace ql::framework::test
