// Reading the nodes of a configuration description: attributes by name
// (folding A to Z), absent ones empty, numbers as the description writes
// them, and the element children of a node.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "cfgrunner/configerror.h"

namespace ql::cfg {

std::u16string AttributeText(pugi::xml_node node, std::string_view name);
// A decimal number: leading blanks and a sign, up to the first other
// character, 0 without digits, held at the 32-bit limits.
int32_t AttributeNumber(pugi::xml_node node, std::string_view name);
// A number that is not 0.
bool AttributeFlag(pugi::xml_node node, std::string_view name);
// The text is the one character "1".
bool AttributeIsOne(pugi::xml_node node, std::string_view name);
// The node's name in UTF-16.
std::u16string TagText(pugi::xml_node node);
// The error of a child whose tag is not the one its parent holds:
// "expected tag <expected>, found <tag> instead".
ECfgError ExpectedTag(std::u16string_view expected, pugi::xml_node found);

// The element children of a node in document order (comments and text
// left out).
template <typename Visit>
void ForEachElement(pugi::xml_node node, Visit visit) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
    if (child.type() == pugi::node_element) visit(child);
}

}  // namespace ql::cfg
