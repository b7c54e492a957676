// The help-topics reader on arbitrary file contents: the answer matches the
// errors, every error is one of the four forms with a line number within
// the content, every stored topic is a token of the content, and reading
// the same content again gives the same topics and errors.
#include <cstdint>
#include <string>
#include <string_view>

#include "desktop/helptopics.h"
#include "fuzzfail.h"
#include "text/utf16.h"

namespace ql::fuzz {

int TestOneInput(const uint8_t* data, size_t size) {
  const std::string content(reinterpret_cast<const char*>(data), size);
  desktop::THelpTopics help;
  const bool ok = desktop::ParseHelpTopics(help, content);
  if (ok != help.errors.empty()) Fail("the answer does not match the errors");

  size_t lines = 1;
  for (const char c : content) lines += c == '\n';
  for (const std::u16string& error : help.errors) {
    if (error.rfind(u"line ", 0) != 0) Fail("an error without its line");
    size_t consumed = 0;
    const int64_t line = ParseInt64(std::u16string_view(error).substr(5), &consumed);
    if (consumed == 0 || line < 1 || static_cast<size_t>(line) > lines) Fail("a line number outside the content");
    const std::u16string_view rest = std::u16string_view(error).substr(5 + consumed);
    if (rest != u": invalid line" && rest.rfind(u": invalid integer token '", 0) != 0 &&
        rest.rfind(u": topic string '", 0) != 0)
      Fail("an error of another form");
  }
  for (const auto& [topic, id] : help.topics) {
    if (topic.empty()) Fail("an empty topic");
    if (content.find(Utf16ToLatin1Lossy(topic)) == std::string::npos) Fail("a topic that is not in the content");
    (void)id;
  }

  desktop::THelpTopics again;
  desktop::ParseHelpTopics(again, content);
  if (again.topics != help.topics || again.errors != help.errors) Fail("a second read differs");
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
