/*
 * Checks helpers that build configuration XML from UTF-16 text and read it back. The builder tests
 * append nodes to a pugixml tree, then walk the siblings in order and expect a null handle at the
 * end, so a surplus node fails them as well. Escaping and marker replacement run through small
 * tables of input and result. The later tests write a tree to a string, parse texts back, and
 * probe what the reader refuses, where it stops and what it leaves unexpanded.
 */
#include "framework/configxml.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "text/utf16.h"

namespace ql::framework::test {

namespace {

// A missing attribute gives a null handle whose value() is "", so this returns the same empty
// string for a missing and an empty attribute. Tests that must tell the two apart check the handle
// itself.
std::u16string Attribute(pugi::xml_node node, const char* name) {
  return ql::Utf8ToUtf16(node.attribute(name).value());
}

TEST(ConfigXmlTest, ElementDefinitions) {
  pugi::xml_document document;
  pugi::xml_node dtd = document.append_child("DTD");
  // A null default leaves the Default attribute out, while the empty default two lines below
  // writes it with an empty value.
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
  // The handle is tested before the value, because the comparison with u"" would also pass if the
  // attribute were missing.
  ASSERT_TRUE(third.attribute("Default"));
  EXPECT_EQ(Attribute(third, "Default"), u"");
  EXPECT_FALSE(third.next_sibling());
}

TEST(ConfigXmlTest, Items) {
  pugi::xml_document document;
  pugi::xml_node data = document.append_child("Data");
  XmlAddItem(data, u"KeyMap", nullptr);
  // The tree holds the text unescaped, so the same characters are expected back here; escaping
  // happens when the document is written.
  XmlAddItem(data, u"Title", u"Gr\u00FC\u00DFe \u20AC <&\">");
  XmlAddItem(data, u"Title", u"");
  XmlAddItemInt(data, u"numpad", -5);
  // The two ends of the 32-bit range: -2147483648 has no positive counterpart in 32 bits, so a
  // conversion that negates first would go wrong here.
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
  // The table and the sibling list advance together, so both the order and the repeated Title
  // entries are checked. After the last row the handle must be null.
  for (const Expected& e : expected) {
    SCOPED_TRACE(ql::Utf16ToUtf8(e.element));
    ASSERT_TRUE(item);
    EXPECT_STREQ(item.name(), "Item");
    EXPECT_EQ(Attribute(item, "Element"), e.element);
    // Tells KeyMap, added with a null value and so without the attribute, from the empty Title,
    // which has it.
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
  // Escaping is one pass that does not look for entities already there, so "&amp;" becomes
  // "&amp;amp;" and escaping twice changes the text. The line feed stays as it is, unlike in an
  // attribute value written by XmlDocumentToString.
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
  // Only the first marker is replaced, and the inserted text is not searched again: "x<M/>" with
  // "<M/><M/>" ends after one step. A text without the marker comes back unchanged. An empty
  // marker matches at position 0, which puts the replacement in front: "abc" gives "rabc".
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

TEST(ConfigXmlTest, StringListItems) {
  pugi::xml_document document;
  pugi::xml_node data = document.append_child("Data");
  // Ended by an empty entry; a last entry without its NUL still counts.
  XmlAddStringItems(data, std::u16string_view(u"Port=23\0Alone\0Pair=a=b\0=v\0\0Late=1\0", 37));
  // The length 6 stops before the literal's NUL, so the end of the view has to end the entry.
  XmlAddStringItems(data, std::u16string_view(u"Tail=x", 6));
  // A default view has a null data pointer and length 0; it must add no item.
  XmlAddStringItems(data, std::u16string_view());
  // Each entry is split at its first '=': "Pair=a=b" gives "Pair" and "a=b", and "=v" gives an
  // empty name. "Late" is missing because the empty entry before it ends the list.
  const std::vector<std::pair<std::u16string, std::u16string>> expected = {
      {u"Port", u"23"}, {u"Alone", u""}, {u"Pair", u"a=b"}, {u"", u"v"}, {u"Tail", u"x"}};
  std::vector<std::pair<std::u16string, std::u16string>> items;
  for (const pugi::xml_node item : data.children()) {
    EXPECT_STREQ(item.name(), "Item");
    EXPECT_TRUE(item.attribute("Value")) << "an entry without a value still has the attribute";
    items.emplace_back(Attribute(item, "Element"), Attribute(item, "Value"));
  }
  EXPECT_EQ(items, expected);
}

// The writer's form: declaration, one element a line, two blanks a level,
// LF line ends, attribute values escaped; the reader takes it back.
TEST(ConfigXmlTest, DocumentTextAndBack) {
  pugi::xml_document document;
  pugi::xml_node config = document.append_child("Config");
  config.append_attribute("ModuleType").set_value("Kernel");
  pugi::xml_node data = config.append_child("Data");
  // Holds the five markup characters, two characters outside ASCII and a line end, so that one
  // value exercises the writer's attribute escaping.
  XmlAddItem(data, u"Text", u"<\"a\" & 'b'>\u00e9\u20ac\r\n");
  config.append_child("DTD_marker");
  const std::u16string text = XmlDocumentToString(document);
  // Inside the quoted value the apostrophe and '>' stay plain. CR and LF become &#13; and &#10;,
  // since XML readers turn raw line ends in attribute values into blanks and the text would not
  // survive the way back.
  EXPECT_EQ(text,
            u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            u"<Config ModuleType=\"Kernel\">\n"
            u"  <Data>\n"
            u"    <Item Element=\"Text\" Value=\"&lt;&quot;a&quot; &amp; 'b'>\u00e9\u20ac&#13;&#10;\" />\n"
            u"  </Data>\n"
            u"  <DTD_marker />\n"
            u"</Config>\n");

  pugi::xml_document back;
  ASSERT_TRUE(XmlParseText(back, text));
  EXPECT_EQ(Attribute(back.child("Config").child("Data").child("Item"), "Value"),
            u"<\"a\" & 'b'>\u00e9\u20ac\r\n");
}

// The refused texts are an empty one, text without an element, an end tag that does not match, a
// tag cut short, and a declaration with no root element after it.
TEST(ConfigXmlTest, ReaderRefusesWhatIsNotADocument) {
  for (const std::u16string_view text : {u"", u"plain words", u"<a><b></a>", u"<a", u"<?xml version=\"1.0\"?>"}) {
    SCOPED_TRACE(ql::Utf16ToUtf8(text));
    pugi::xml_document document;
    EXPECT_FALSE(XmlParseText(document, text));
  }
}

// Where a refused text stopped, in its own units, whatever characters of
// several UTF-8 bytes (a pair, an unpaired surrogate) come before.
TEST(ConfigXmlTest, ReaderTellsWhereARefusedTextStopped) {
  // These are 14 UTF-16 units but more UTF-8 bytes: the accented letter, the euro sign and the
  // surrogate pair alone take 4 units and 9 bytes. An offset left in bytes would be at least 19,
  // past the upper limit of 14 + 4 = 18 checked below.
  const std::u16string before = u"<a>\n\u00e9\u20ac\U0001F600\xD800x\n<b>";
  const std::u16string text = before + u"</c></a>";
  pugi::xml_document document;
  // 99 lies outside the accepted range, so the check fails if the reader does not set the offset.
  size_t offset = 99;
  EXPECT_FALSE(XmlParseText(document, text, &offset));
  EXPECT_GE(offset, before.size());
  EXPECT_LE(offset, before.size() + 4) << "within the mismatched end tag";
  offset = 99;
  EXPECT_FALSE(XmlParseText(document, u"", &offset));
  EXPECT_EQ(offset, 0u);
  EXPECT_TRUE(XmlParseText(document, u"<a/>", &offset));
  EXPECT_EQ(offset, 0u);
}

// Entities a DOCTYPE declares are never expanded, and nothing outside the
// text is read.
TEST(ConfigXmlTest, ReaderExpandsNoDeclaredEntity) {
  const std::u16string text =
      u"<!DOCTYPE Config [<!ENTITY x SYSTEM \"file:///etc/passwd\"><!ENTITY y \"expanded\">]>"
      u"<Config><Item Value=\"&x;&y;&amp;&#65;\"/></Config>";
  pugi::xml_document document;
  ASSERT_TRUE(XmlParseText(document, text));
  // The two declared entities stay as literal text, while the predefined &amp; and the character
  // reference &#65; are decoded to '&' and 'A'.
  EXPECT_EQ(Attribute(document.child("Config").child("Item"), "Value"), u"&x;&y;&A");
}

// Names must match in full length, so "Conf" does not match the root. The comment node is the
// root's first child and the data element its last, which is why both ends are asked for.
TEST(ConfigXmlTest, NamesComparedWithoutCase) {
  pugi::xml_document document;
  ASSERT_TRUE(XmlParseText(document, u"<cOnFiG><!-- note --><data/></cOnFiG>"));
  const pugi::xml_node root = document.document_element();
  EXPECT_TRUE(XmlNameIs(root, "Config"));
  EXPECT_TRUE(XmlNameIs(root.last_child(), "DATA"));
  EXPECT_FALSE(XmlNameIs(root.first_child(), "note")) << "a comment is no element";
  EXPECT_FALSE(XmlNameIs(root, "Conf"));
}

}  // namespace

}  // namespace ql::framework::test
