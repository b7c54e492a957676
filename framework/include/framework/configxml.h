// Builders of the configuration XML document: element descriptions for its
// <DTD> part, data items, escaping of attribute texts, and the replacement of
// the description marker.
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

// The text with ", &, ', < and > written as XML entities.
std::u16string XmlEscape(std::u16string_view text);

// The text with the first occurrence of marker replaced, or unchanged when the
// marker does not occur. An empty marker occurs at the start.
std::u16string ReplaceFirst(std::u16string_view text, const char16_t* marker, std::u16string_view replacement);

}  // namespace ql
