#include "session/configxmlreader.h"

#include <array>

#include "framework/configxml.h"
#include "text/utf16.h"

namespace ql::session {

namespace {

// Room for the property strings beyond the text's own length.
constexpr size_t kStringsMargin = 32000;

struct DirectiveName {
  const char* name;
  ConfigDirective directive;
};

constexpr std::array<DirectiveName, 4> kDirectives = {{
    {"ChangeEmul", ConfigDirective::kChangeEmul},
    {"ChangeComms", ConfigDirective::kChangeComms},
    {"ChangeFXfer", ConfigDirective::kChangeFXfer},
    {"CommConnect", ConfigDirective::kCommConnect},
}};

std::u16string AttributeText(pugi::xml_node node, const char* name) {
  return Utf8ToUtf16(node.attribute(name).value());
}

}  // namespace

ConfigXmlReader::Outcome ConfigXmlReader::Read(std::u16string_view text, const DirectiveHandler& onDirective,
                                               const ItemHandler& onItem) {
  strings_.clear();
  overflowed_ = false;
  capacity_ = text.size() + kStringsMargin;
  pugi::xml_document document;
  if (!XmlParseText(document, text)) return Outcome::kNotXml;
  const pugi::xml_node root = document.document_element();
  if (!XmlNameIs(root, "Config")) return Outcome::kNotConfig;
  for (const pugi::xml_node child : root.children()) {
    if (XmlNameIs(child, "Directives"))
      ReadDirectives(child, onDirective);
    else if (XmlNameIs(child, "Data"))
      ReadData(child, onItem);
  }
  return Outcome::kRead;
}

void ConfigXmlReader::ReadDirectives(pugi::xml_node directives, const DirectiveHandler& onDirective) {
  for (const pugi::xml_node child : directives.children()) {
    for (const DirectiveName& known : kDirectives) {
      if (!XmlNameIs(child, known.name)) continue;
      if (known.directive == ConfigDirective::kCommConnect) {
        onDirective(known.directive, u"");
      } else {
        const std::u16string moduleName = AttributeText(child, "ModuleName");
        if (!moduleName.empty()) onDirective(known.directive, moduleName);
      }
      break;
    }
  }
}

void ConfigXmlReader::ReadData(pugi::xml_node data, const ItemHandler& onItem) {
  for (const pugi::xml_node item : data.children()) {
    if (!XmlNameIs(item, "Item") || onItem(item)) continue;
    const std::u16string entry = AttributeText(item, "Element") + u"=" + AttributeText(item, "Value");
    if (strings_.size() + entry.size() + 1 > capacity_) {
      overflowed_ = true;
      return;
    }
    strings_ += entry;
    strings_ += u'\0';
  }
}

}  // namespace ql::session
