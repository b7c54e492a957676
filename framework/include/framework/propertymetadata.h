// The XML metadata of a property set, from which the configuration dialogs
// learn every property's kind, allowed values, dialog page and how to show
// it.
#pragma once

#include <string>

namespace ql {

class TPropertySet;

// The fragment of one set: a Help line with the set's help file, a DTD block
// with one Element line per definition (one per character set for kind
// 999), and, when the set has dialog groups, a Groups block with one Group
// line per dialog group and one for the character sets. Lines end with LF;
// every attribute value is escaped for XML.
std::u16string PropertyMetadataXml(const TPropertySet& set);

}  // namespace ql
