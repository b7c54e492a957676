#include "framework/configxml.h"

#include <algorithm>
#include <sstream>

#include "text/format.h"
#include "text/utf16.h"

namespace ql {

namespace {

void SetAttribute(pugi::xml_node node, const char* name, std::u16string_view value) {
  node.append_attribute(name).set_value(ql::Utf16ToUtf8(value).c_str());
}

pugi::xml_node AppendItem(pugi::xml_node parent, std::u16string_view elementName) {
  pugi::xml_node item = parent.append_child("Item");
  SetAttribute(item, "Element", elementName);
  return item;
}

// pugixml reads a UTF-16 text as the UTF-8 it converts it to, and tells
// where it stopped in that form: a unit below 0x80 is one byte, below
// 0x800 two, a surrogate pair four, an unpaired surrogate none (it drops
// it), any other three. The place in the text's own units.
size_t TextOffsetOfUtf8(std::u16string_view text, size_t utf8Offset) {
  size_t bytes = 0;
  size_t i = 0;
  while (i < text.size() && bytes < utf8Offset) {
    const char16_t unit = text[i];
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      bytes += 4;
      i += 2;
      continue;
    }
    if (unit < 0x80) {
      bytes += 1;
    } else if (unit < 0x800) {
      bytes += 2;
    } else if (unit < 0xD800 || unit >= 0xE000) {
      bytes += 3;
    }
    ++i;
  }
  return i;
}

}  // namespace

void XmlAddElementDef(pugi::xml_node parent, std::u16string_view name, std::u16string_view type,
                      const char16_t* defaultValue) {
  pugi::xml_node element = parent.append_child("Element");
  SetAttribute(element, "Name", name);
  SetAttribute(element, "Type", type);
  if (defaultValue) SetAttribute(element, "Default", defaultValue);
}

void XmlAddItem(pugi::xml_node parent, std::u16string_view elementName, const char16_t* value) {
  pugi::xml_node item = AppendItem(parent, elementName);
  if (value) SetAttribute(item, "Value", value);
}

void XmlAddItemInt(pugi::xml_node parent, std::u16string_view elementName, int32_t value) {
  SetAttribute(AppendItem(parent, elementName), "Value", ql::Format(u"%d", value));
}

void XmlAddStringItems(pugi::xml_node parent, std::u16string_view list) {
  while (!list.empty() && list.front() != u'\0') {
    const std::u16string_view entry = list.substr(0, list.find(u'\0'));
    const size_t equals = entry.find(u'=');
    const std::u16string value(equals == entry.npos ? std::u16string_view() : entry.substr(equals + 1));
    XmlAddItem(parent, entry.substr(0, equals), value.c_str());
    list.remove_prefix(std::min(entry.size() + 1, list.size()));
  }
}

std::u16string XmlEscape(std::u16string_view text) {
  std::u16string result;
  result.reserve(text.size());
  for (const char16_t c : text) {
    switch (c) {
      case u'"':
        result += u"&quot;";
        break;
      case u'&':
        result += u"&amp;";
        break;
      case u'\'':
        result += u"&apos;";
        break;
      case u'<':
        result += u"&lt;";
        break;
      case u'>':
        result += u"&gt;";
        break;
      default:
        result += c;
    }
  }
  return result;
}

std::u16string ReplaceFirst(std::u16string_view text, const char16_t* marker, std::u16string_view replacement) {
  const std::u16string_view markerText = ql::View(marker);
  std::u16string result(text);
  const size_t at = result.find(markerText);
  if (at != result.npos) result.replace(at, markerText.size(), replacement);
  return result;
}

std::u16string XmlDocumentToString(const pugi::xml_document& document) {
  std::ostringstream text;
  text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  document.save(text, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
  return ql::Utf8ToUtf16(text.str());
}

bool XmlParseText(pugi::xml_document& document, std::u16string_view text, size_t* errorOffset) {
  // pugixml knows only the predefined and numeric entities and reads no
  // DTD, so a document cannot make it fetch or expand anything.
  const pugi::xml_parse_result result =
      document.load_buffer(text.data(), text.size() * sizeof(char16_t), pugi::parse_default, pugi::encoding_utf16);
  const bool read = result && document.document_element();
  if (errorOffset) *errorOffset = read ? 0 : TextOffsetOfUtf8(text, static_cast<size_t>(std::max<ptrdiff_t>(result.offset, 0)));
  return read;
}

bool XmlNameIs(pugi::xml_node node, std::string_view name) {
  return node.type() == pugi::node_element && ql::EqualsNoCaseA(node.name(), name);
}

}  // namespace ql
