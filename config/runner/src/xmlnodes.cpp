/*
 * Reads XML attributes as UTF-16 text, numbers or flags, all through AttributeText, which ignores
 * case in names and gives empty text for a missing attribute. ExpectedTag only builds its error;
 * throwing is left to the caller.
 */
#include "cfgrunner/xmlnodes.h"

#include "text/utf16.h"

namespace ql::cfg {

std::u16string AttributeText(pugi::xml_node node, std::string_view name) {
  for (const pugi::xml_attribute attribute : node.attributes())
    if (EqualsNoCaseA(attribute.name(), name)) return Utf8ToUtf16(attribute.value());
  return {};
}

int32_t AttributeNumber(pugi::xml_node node, std::string_view name) { return ParseInt32(AttributeText(node, name)); }

bool AttributeFlag(pugi::xml_node node, std::string_view name) { return AttributeNumber(node, name) != 0; }

// Stricter than AttributeFlag: "2" is a set flag there but not one here.
bool AttributeIsOne(pugi::xml_node node, std::string_view name) { return AttributeText(node, name) == u"1"; }

std::u16string TagText(pugi::xml_node node) { return Utf8ToUtf16(node.name()); }

ECfgError ExpectedTag(std::u16string_view expected, pugi::xml_node found) {
  return ECfgError(u"expected tag <" + std::u16string(expected) + u">, found <" + TagText(found) + u"> instead");
}

}  // namespace ql::cfg
