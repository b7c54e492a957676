// Cutting an array or object into its children on first read, and what
// the first byte of each child's text makes of it.
#include <string>
#include <utility>

#include "guijson/jsonreader.h"
#include "jsonparts.h"

namespace ql {
namespace {

constexpr size_t kNotFound = std::string_view::npos;

// The index of the bracket that closes the one at `open`, skipping strings;
// npos when none does.
size_t MatchingBracket(std::string_view text, size_t open) {
  const char opening = text[open];
  const char closing = opening == '[' ? ']' : '}';
  size_t level = 0;
  for (size_t i = open; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      i = text.find('"', i + 1);
      if (i == kNotFound) return kNotFound;
    } else if (c == opening) {
      ++level;
    } else if (c == closing && --level == 0) {
      return i;
    }
  }
  return kNotFound;
}

// A member's name text: from `start` to the byte before the colon, which
// (the name's closing quote) is left out.
std::string_view NameText(std::string_view text, size_t start, size_t colon) {
  return colon > start ? text.substr(start, colon - start - 1) : std::string_view();
}

bool Closes(std::string_view text, char last) { return text.size() >= 2 && text.back() == last; }

// The text is one string, array or object: what its first byte opens its
// last byte closes (a string's escaped quotes are markers by now), so that
// a text such as "a":"b" or [1][2], which a lenient split leaves as one
// child, is none, and is never written back as it came.
bool IsOneValue(std::string_view text) {
  if (text.size() < 2) return false;
  const size_t close = text.front() == '"' ? text.find('"', 1) : MatchingBracket(text, 0);
  return close == text.size() - 1;
}

// The kind of value that a child's text announces by its first byte, when
// the text forms one; null otherwise. `depth` is the child's level.
JsonKind KindOf(std::string_view text, uint32_t depth) {
  if (text.empty()) return JsonKind::kNull;
  switch (text.front()) {
    case '"':
      return IsOneValue(text) ? JsonKind::kString : JsonKind::kNull;
    case 'f':
    case 'F':
      return text == "false" ? JsonKind::kBoolean : JsonKind::kNull;
    case 't':
    case 'T':
      return text == "true" ? JsonKind::kBoolean : JsonKind::kNull;
    case '[':
      return IsOneValue(text) && depth <= kJsonMaxDepth ? JsonKind::kArray : JsonKind::kNull;
    case '{':
      return IsOneValue(text) && depth <= kJsonMaxDepth ? JsonKind::kObject : JsonKind::kNull;
    default:
      return JsonIsNumber(text) ? JsonKind::kNumber : JsonKind::kNull;
  }
}

}  // namespace

size_t JsonFindNext(std::string_view text, size_t start, char wanted) {
  for (size_t i = start; i < text.size(); ++i) {
    const char c = text[i];
    if (c == wanted) return i;
    if (c == ']' || c == '}') return kNotFound;
    if (c == '"')
      i = text.find('"', i + 1);
    else if (c == '[' || c == '{')
      i = MatchingBracket(text, i);
    if (i == kNotFound) return kNotFound;
  }
  return kNotFound;
}

void JsonSplitArray(JsonValue& array) {
  const std::string_view text(array.text_);
  if (!Closes(text, ']') || text.front() != '[') {
    array.Nullify();
    return;
  }
  if (text.size() > 2) {
    const size_t end = text.size() - 1;
    for (size_t start = 1;;) {
      const size_t comma = JsonFindNext(text, start, ',');
      const std::string_view element = text.substr(start, (comma == kNotFound ? end : comma) - start);
      if (JsonFindNext(element, 0, ':') != kNotFound) {
        array.Nullify();
        return;
      }
      JsonAddChild(array, {}, element, JsonChildMode::kElement);
      if (comma == kNotFound) break;
      start = comma + 1;
    }
  }
  std::string().swap(array.text_);
}

void JsonSplitObject(JsonValue& object) {
  const std::string_view text(object.text_);
  if (!Closes(text, '}') || text.front() != '{') {
    object.Nullify();
    return;
  }
  if (text.size() > 2) {
    size_t colon = JsonFindNext(text, 1, ':');
    if (colon == kNotFound) {
      object.Nullify();
      return;
    }
    std::string_view name = NameText(text, 1, colon);
    for (size_t comma; (comma = JsonFindNext(text, colon + 1, ',')) != kNotFound;) {
      JsonAddChild(object, name, text.substr(colon + 1, comma - colon - 1), JsonChildMode::kMember);
      const size_t next = JsonFindNext(text, comma + 1, ':');
      if (next == kNotFound) {
        // A trailing comma ({"a":1,}) leaves a member without its colon.
        object.Nullify();
        return;
      }
      name = NameText(text, comma + 1, next);
      colon = next;
    }
    JsonAddChild(object, name, text.substr(colon + 1, text.size() - colon - 2), JsonChildMode::kMember);
  }
  std::string().swap(object.text_);
}

void JsonAddChild(JsonValue& parent, std::string_view nameText, std::string_view valueText, JsonChildMode mode) {
  std::string comment = JsonTakeComments(mode == JsonChildMode::kElement ? valueText : nameText);
  // The name's opening quote; a name without quotes loses its first byte.
  if (mode == JsonChildMode::kMember && !nameText.empty()) nameText.remove_prefix(1);
  const uint32_t depth = parent.depth_ + 1;
  const JsonKind kind = KindOf(valueText, depth);
  // Booleans and null are complete at once; the rest keep their text until
  // they are first read.
  JsonRef child = JsonValue::NewNode(kind, kind == JsonKind::kBoolean || kind == JsonKind::kNull);
  if (kind == JsonKind::kBoolean) {
    child->text_ = valueText;
    child->value_ = valueText == "true" ? 1 : 0;
  } else if (kind == JsonKind::kNull) {
    // An empty element ([1,,2]) is a null that writes nothing.
    child->text_ = valueText.empty() ? "" : "null";
  } else {
    child->text_ = valueText;
  }
  child->depth_ = depth;
  child->name_ = JsonUnescape(nameText, child->nameEscaped_);
  child->comment_ = std::move(comment);
  parent.Append(child);
}

}  // namespace ql
