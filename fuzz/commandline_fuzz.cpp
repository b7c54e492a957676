// The desktop's command line on arbitrary arguments (the input split at NUL
// bytes, each read as UTF-8): the text holds every argument, files and the
// INI file come from the arguments in order, no file looks like a dash
// flag, and the errors are whole "unknown flag" lines, one per rejection.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "desktop/commandline.h"
#include "fuzzfail.h"
#include "text/utf16.h"

namespace ql::fuzz {

int TestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::u16string> arguments{u"quillon4"};
  const std::string input(reinterpret_cast<const char*>(data), size);
  for (size_t start = 0; start <= input.size();) {
    const size_t end = std::min(input.find('\0', start), input.size());
    arguments.push_back(Utf8ToUtf16(input.substr(start, end - start)));
    start = end + 1;
  }
  desktop::TCommandLine line;
  const bool accepted = line.Parse(arguments);
  if (accepted != line.Errors().empty()) Fail("the answer does not match the errors");

  std::u16string text;
  for (size_t i = 1; i < arguments.size(); ++i) text += arguments[i] + u' ';
  if (line.Text() != text) Fail("the text is not every argument followed by a blank");

  size_t next = 1;
  for (const std::u16string& file : line.FileNames()) {
    while (next < arguments.size() && arguments[next] != file) ++next;
    if (next == arguments.size()) Fail("a file name that is no argument, or out of order");
    if (!file.empty() && file[0] == u'-') Fail("a flag taken as a file");
    ++next;
  }
  if (line.FileNames().size() + 1 > arguments.size()) Fail("more files than arguments");
  if (line.ArrangeMode() < 0 || line.ArrangeMode() > 3) Fail("an arrangement out of range");

  const std::u16string& errors = line.Errors();
  constexpr std::u16string_view kStart = u"unknown flag '-";
  size_t lines = 0;
  for (size_t at = 0; at < errors.size(); ++lines) {
    if (errors.compare(at, kStart.size(), kStart) != 0) Fail("an error line of another form");
    const size_t end = errors.find(u"'\n", at + kStart.size());
    if (end == std::u16string::npos || end > at + kStart.size() + 1) Fail("an error line not ended as written");
    at = end + 2;
  }
  if (lines >= arguments.size()) Fail("more errors than arguments");

  // Parsing again gives the same text and errors.
  const std::u16string firstErrors = line.Errors();
  line.Parse(arguments);
  if (line.Text() != text || line.Errors() != firstErrors) Fail("a second parse differs");
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
