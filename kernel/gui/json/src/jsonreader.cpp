// Reading a request text: the stripped text and its root.
#include "guijson/jsonreader.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "jsonparts.h"

namespace ql {
namespace {

// Copies the string whose opening quote is at `i`, up to and including its
// closing quote (or the end of the source); false when the pass ends inside
// it (a backslash as the last byte).
bool CopyString(std::string_view source, size_t& i, std::string& out) {
  out += source[i++];
  while (i < source.size()) {
    const char c = source[i];
    if (c == '\\') {
      if (i + 1 == source.size()) return false;
      out += c;
      out += source[i + 1] == '"' ? kJsonQuoteMarker : source[i + 1];
      i += 2;
      continue;
    }
    out += c;
    ++i;
    if (c == '"') break;
  }
  return true;
}

// Writes the comment running from `from` to `end` as a segment.
void WriteComment(std::string_view source, size_t from, size_t end, std::string& out) {
  out += '#';
  out.append(source.substr(from, end - from));
  out += '#';
}

// A "#" or "//" comment whose text starts at `from`; the index after its
// line feed.
size_t CopyLineComment(std::string_view source, size_t from, std::string& out) {
  const size_t end = std::min(source.find('\n', from), source.size());
  WriteComment(source, from, end, out);
  return end == source.size() ? end : end + 1;
}

// A "/*" comment whose text starts at `from`; the index after its "*/".
size_t CopyBlockComment(std::string_view source, size_t from, std::string& out) {
  const size_t end = source.find("*/", from);
  if (end == std::string_view::npos) {
    WriteComment(source, from, source.size(), out);
    return source.size();
  }
  WriteComment(source, from, end, out);
  return end + 2;
}

}  // namespace

JsonRef JsonParse(std::string_view source) { return JsonParseRoot(JsonStrip(source)); }

std::string JsonStrip(std::string_view source) {
  // The text ends at its first NUL, and a marker byte in it ends it too:
  // the marker inside a string is always an escaped quote, which the
  // writer turns back into a quote.
  source = source.substr(0, std::min(source.find('\0'), source.find(kJsonQuoteMarker)));
  std::string out;
  out.reserve(source.size());
  size_t i = 0;
  while (i < source.size()) {
    const char c = source[i];
    const char next = i + 1 < source.size() ? source[i + 1] : '\0';
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      ++i;
    } else if (c == '"') {
      if (!CopyString(source, i, out)) break;
    } else if (c == '#') {
      i = CopyLineComment(source, i + 1, out);
    } else if (c == '/' && next == '/') {
      i = CopyLineComment(source, i + 2, out);
    } else if (c == '/' && next == '*') {
      i = CopyBlockComment(source, i + 2, out);
    } else if (c == '/' || static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) {
      break;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

std::string JsonTakeComments(std::string_view& text) {
  std::string comments;
  for (bool first = true; !text.empty() && text.front() == '#'; first = false) {
    const size_t close = std::min(text.find('#', 1), text.size());
    if (!first) comments += '\n';
    comments.append(text.substr(1, close - 1));
    text.remove_prefix(std::min(close + 1, text.size()));
  }
  return comments;
}

JsonRef JsonParseRoot(std::string stripped) {
  std::string_view rest(stripped);
  std::string comment = JsonTakeComments(rest);
  JsonKind kind;
  if (!rest.empty() && rest.front() == '[' && rest.back() == ']')
    kind = JsonKind::kArray;
  else if (!rest.empty() && rest.front() == '{' && rest.back() == '}')
    kind = JsonKind::kObject;
  else
    throw std::invalid_argument("");
  JsonRef root = JsonValue::NewNode(kind, false);
  stripped.erase(0, stripped.size() - rest.size());
  root->text_ = std::move(stripped);
  root->comment_ = std::move(comment);
  return root;
}

}  // namespace ql
