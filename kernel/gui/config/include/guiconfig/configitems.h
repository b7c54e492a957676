// Reading the items of a configuration document a client handed back. The
// document may come from any host program: a missing attribute reads as
// the empty text and a number that does not parse as 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace ql::guiconfig {

// The attribute's text; empty when the node has no such attribute.
std::u16string AttributeText(pugi::xml_node node, const char* name);
// Whether the attribute's text is exactly `text`.
bool AttributeIs(pugi::xml_node node, const char* name, std::string_view text);
// The attribute read as a decimal number: an optional sign and the digits
// up to the first other character; 0 without digits. A value beyond the
// 32-bit range stops at its bound.
int32_t AttributeDecimal(pugi::xml_node node, const char* name);
// The same reading of a text.
int32_t DecimalValue(std::string_view text);

// The element children of a node, in document order, whatever their names.
template <typename Visit>
void ForEachElement(pugi::xml_node node, Visit visit) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
    if (child.type() == pugi::node_element) visit(child);
}

}  // namespace ql::guiconfig
