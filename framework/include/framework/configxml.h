// Builders of the configuration XML document: element descriptions for its
// <DTD> part, data items, escaping of attribute texts, the replacement of the
// description marker; the document written as text and read from a client's
// text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace ql {

// Appends <Element Name="name" Type="type"/> to parent, with Default="..."
// only when a default is given (not null).
void XmlAddElementDef(pugi::xml_node parent, std::u16string_view name, std::u16string_view type,
                      const char16_t* defaultValue);

// Appends <Item Element="elementName"/> to parent, with Value="..." only when
// a value is given (not null).
void XmlAddItem(pugi::xml_node parent, std::u16string_view elementName, const char16_t* value);

// Appends <Item Element="elementName" Value="n"/> with the value in decimal.
void XmlAddItemInt(pugi::xml_node parent, std::u16string_view elementName, int32_t value);

// Appends one <Item Element="name" Value="value"/> per "name=value" entry
// of a list (entries each ended by a NUL, the list by an empty entry or its
// end); an entry without "=" gives an empty value.
void XmlAddStringItems(pugi::xml_node parent, std::u16string_view list);

// The text with ", &, ', < and > written as XML entities.
std::u16string XmlEscape(std::u16string_view text);

// The text with the first occurrence of marker replaced, or unchanged when the
// marker does not occur. An empty marker occurs at the start.
std::u16string ReplaceFirst(std::u16string_view text, const char16_t* marker, std::u16string_view replacement);

// The document as text: the declaration (version "1.0", encoding "UTF-8"),
// then one element a line, indented two blanks a level, lines ended by LF,
// attribute values escaped. An element without children is written as
// "<Name />". The text is UTF-16 whatever the declaration names.
std::u16string XmlDocumentToString(const pugi::xml_document& document);

// Reads a client's document into `document`: false when the text is not
// XML or holds no element. Nothing outside the text is read: no external
// entity or DTD is fetched and no entity a DOCTYPE declares is expanded.
// When errorOffset is given it receives, for a text that is refused, the
// place in the text (in UTF-16 units) where reading stopped.
bool XmlParseText(pugi::xml_document& document, std::u16string_view text, size_t* errorOffset = nullptr);

// Whether the node is an element of that name, compared without regard to
// ASCII case.
bool XmlNameIs(pugi::xml_node node, std::string_view name);

}  // namespace ql
