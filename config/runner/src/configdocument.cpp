#include "cfgrunner/configdocument.h"

#include <algorithm>

#include "cfgrunner/configerror.h"
#include "cfgrunner/xmlnodes.h"
#include "framework/configxml.h"
#include "text/utf16.h"

namespace ql::cfg {

std::unique_ptr<pugi::xml_document> ParseConfigXml(std::u16string_view text) {
  text = text.substr(0, text.find(u'\0'));
  auto document = std::make_unique<pugi::xml_document>();
  size_t stopped = 0;
  if (!XmlParseText(*document, text, &stopped)) {
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<ptrdiff_t>(stopped), u'\n');
    throw ECfgError(u"XML parsing error : line " + ToString(line));
  }
  return document;
}

std::u16string GetConfigModuleType(const pugi::xml_document& document) {
  const pugi::xml_node root = document.document_element();
  if (!XmlNameIs(root, "Config")) throw ECfgError(u"root node must be <Config>");
  return AttributeText(root, "ModuleType");
}

}  // namespace ql::cfg
