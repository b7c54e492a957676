// The compact text of a tree: no blanks, no line breaks, no comments.
#include "guijson/jsonvalue.h"

#include "jsonparts.h"

namespace ql {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Appends a name or string text, escaped when the flag is set.
void JsonEscape(std::string_view text, bool escape, std::string& out) {
  if (!escape) {
    out += text;
    return;
  }
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (byte) {
      case '\b':
        out += "\\b";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\r':
        out += "\\r";
        break;
      case '"':
      case '/':
      case '\\':
        out += '\\';
        out += c;
        break;
      default:
        if (byte < 32 || byte > 126) {
          out += "\\u00";
          out += kHexDigits[byte >> 4];
          out += kHexDigits[byte & 0x0F];
        } else {
          out += c;
        }
        break;
    }
  }
}

// The children of an array (as elements) or an object (as members),
// separated by commas.
void JsonWriteChildren(const std::vector<JsonRef>& children, bool elements, std::string& out) {
  for (size_t i = 0; i < children.size(); ++i) {
    if (i > 0) out += ',';
    JsonWrite(*children[i], elements, out);
  }
}

}  // namespace

std::string JsonValue::WriteCompact(const JsonRef& root, size_t capacityHint) {
  std::string out;
  if (root->kind_ != JsonKind::kArray && root->kind_ != JsonKind::kObject) return out;
  out.reserve(capacityHint);
  JsonWrite(*root, true, out);
  return out;
}

void JsonWrite(const JsonValue& value, bool element, std::string& out) {
  if (!element) {
    out += '"';
    JsonEscape(value.name_, value.nameEscaped_, out);
    out += "\":";
  }
  if (!value.parsed_) {
    // The source text as the reader stripped it, its quotes restored.
    for (const char c : value.text_) out += c == kJsonQuoteMarker ? '"' : c;
    return;
  }
  switch (value.kind_) {
    case JsonKind::kString:
      out += '"';
      JsonEscape(value.text_, value.textEscaped_, out);
      out += '"';
      break;
    case JsonKind::kArray:
      out += '[';
      JsonWriteChildren(value.children_, true, out);
      out += ']';
      break;
    case JsonKind::kObject:
      out += '{';
      JsonWriteChildren(value.children_, false, out);
      out += '}';
      break;
    case JsonKind::kNumber:
    case JsonKind::kBoolean:
    case JsonKind::kNull:
      out += value.text_;
      break;
  }
}

}  // namespace ql
