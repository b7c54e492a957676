#include "desktop/helptopics.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <string_view>

#include "platform/files.h"
#include "text/utf16.h"

namespace ql::desktop {
namespace {

constexpr std::string_view kSeparators = " \t\n\r";

std::u16string LinePrefix(size_t line) { return u"line " + Latin1ToUtf16(std::to_string(line)) + u": "; }

std::vector<std::string_view> Tokens(std::string_view text) {
  std::vector<std::string_view> tokens;
  size_t at = 0;
  while ((at = text.find_first_not_of(kSeparators, at)) != std::string_view::npos) {
    const size_t end = std::min(text.find_first_of(kSeparators, at), text.size());
    tokens.push_back(text.substr(at, end - at));
    at = end;
  }
  return tokens;
}

// A decimal 32-bit integer with an optional sign filling the whole token.
bool ParseId(std::string_view token, int32_t& id) {
  std::string_view digits = token;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty() || digits.front() == '+') return false;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id, 10);
  return error == std::errc() && end == digits.data() + digits.size();
}

void ParseLine(THelpTopics& help, std::string_view line, size_t number) {
  const size_t start = line.find_first_not_of(kSeparators);
  if (start == std::string_view::npos) return;
  const std::string_view rest = line.substr(start);
  if (rest.front() == '/' || rest.front() == ';') return;
  const std::vector<std::string_view> tokens = Tokens(rest);
  if (tokens.size() < 2) {
    help.errors.push_back(LinePrefix(number) + u"invalid line");
    return;
  }
  int32_t id = 0;
  if (!ParseId(tokens[1], id)) {
    help.errors.push_back(LinePrefix(number) + u"invalid integer token '" + Latin1ToUtf16(tokens[1]) + u"'");
    return;
  }
  const std::u16string topic = Latin1ToUtf16(tokens[0]);
  if (!help.topics.emplace(topic, id).second)
    help.errors.push_back(LinePrefix(number) + u"topic string '" + topic + u"' has already been defined");
}

}  // namespace

int32_t THelpTopics::Find(const std::u16string& topic) const {
  const auto found = topics.find(topic);
  return found == topics.end() ? -1 : found->second;
}

std::u16string THelpTopics::ErrorText() const {
  std::u16string text;
  for (const std::u16string& error : errors) text += error + u'\n';
  return text;
}

bool ParseHelpTopics(THelpTopics& help, std::string_view content) {
  help.topics.clear();
  help.errors.clear();
  size_t number = 0;
  for (size_t at = 0; at < content.size();) {
    const size_t newline = content.find('\n', at);
    const size_t end = newline == std::string_view::npos ? content.size() : newline;
    const std::string_view line = content.substr(at, end - at);
    if (line.size() > kHelpTopicsLineLimit) break;
    ParseLine(help, line, ++number);
    at = end + 1;
  }
  return help.errors.empty();
}

bool LoadHelpTopics(THelpTopics& help, const std::u16string& path) {
  std::ifstream file(FileSystemPath(path.c_str()), std::ios::binary);
  if (!file) {
    help.topics.clear();
    help.errors.assign(1, u"could not open file");
    return false;
  }
  const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return ParseHelpTopics(help, content);
}

}  // namespace ql::desktop
