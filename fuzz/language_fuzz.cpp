// Language files on arbitrary text, parsed from memory: every key is looked
// up, and a line whose key and text are plain (letters, digits, "_" and
// spaces) must translate its key to its text when it is the key's first
// definition; a key no line can define gives the default text back.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/languagefiles.h"
#include "fuzzfail.h"
#include "text/utf16.h"

namespace ql::fuzz {

namespace {

bool Plain(std::string_view text) {
  for (const char c : text)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ' '))
      return false;
  return true;
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '\r' && text[at] != '\n') continue;
    if (at > start) lines.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  return lines;
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  TLanguageFiles files;
  files.Parse(text);

  std::set<std::string> seen;
  for (const std::string_view line : Lines(text)) {
    // Leading "=" are no part of the key, which runs to the next "="; the
    // text runs from after it (leading commas skipped) to the next comma.
    const size_t keyStart = line.find_first_not_of('=');
    if (keyStart == std::string_view::npos) continue;
    const size_t equals = line.find('=', keyStart);
    if (equals == std::string_view::npos) continue;
    const size_t textStart = line.find_first_not_of(',', equals + 1);
    if (textStart == std::string_view::npos) continue;
    const std::string key(line.substr(keyStart, equals - keyStart));
    const std::string_view value = line.substr(textStart, line.find(',', textStart) - textStart);
    const std::u16string translated = files.Translate(ql::Latin1ToUtf16(key), u"<default>");
    if (!seen.insert(key).second) continue;
    if (!Plain(key) || !Plain(value)) continue;
    if (translated != ql::Latin1ToUtf16(value)) Fail("a plain line does not translate its key to its text");
  }
  if (files.Translate(u"no\nkey", u"<default>") != u"<default>") Fail("an undefined key has a translation");
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
