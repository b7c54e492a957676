#include "framework/environmenttext.h"

#include <cctype>
#include <cstdlib>

namespace ql {

namespace {

constexpr size_t kValueCapacity = 399;

bool NameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

std::string Value(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value ? std::string(value).substr(0, kValueCapacity) : std::string();
}

// The length of the name of letters and digits that starts at `from`.
size_t NameLength(const std::string& text, size_t from) {
  size_t end = from;
  while (end < text.size() && NameCharacter(text[end])) ++end;
  return end - from;
}

}  // namespace

void ExpandEnvironmentText(std::string& text) {
  std::string result;
  size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    if (c == '%') {
      const size_t length = NameLength(text, at + 1);
      if (length > 0 && at + 1 + length < text.size() && text[at + 1 + length] == '%') {
        result += Value(text.substr(at + 1, length));
        at += length + 2;
        continue;
      }
    } else if (c == '$' && at + 1 < text.size() && text[at + 1] == '{') {
      const size_t length = NameLength(text, at + 2);
      if (length > 0 && at + 2 + length < text.size() && text[at + 2 + length] == '}') {
        result += Value(text.substr(at + 2, length));
        at += length + 3;
        continue;
      }
    } else if (c == '$') {
      const size_t length = NameLength(text, at + 1);
      if (length > 0) {
        result += Value(text.substr(at + 1, length));
        at += length + 1;
        continue;
      }
    }
    result += c;
    ++at;
  }
  text = std::move(result);
}

}  // namespace ql
