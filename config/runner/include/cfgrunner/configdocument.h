// A configuration description's text read into a document, and its module
// type.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace ql::cfg {

// The whole text (up to its first NUL); a text that is no XML document
// raises ECfgError "XML parsing error : line " and the line where reading
// stopped. Nothing outside the text is read.
std::unique_ptr<pugi::xml_document> ParseConfigXml(std::u16string_view text);
// The root's ModuleType (empty when absent); ECfgError "root node must be
// <Config>" for any other root.
std::u16string GetConfigModuleType(const pugi::xml_document& document);

}  // namespace ql::cfg
