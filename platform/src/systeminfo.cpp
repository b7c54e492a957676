/*
 * Composes a one-line system description from the PRETTY_NAME of os-release and the kernel data of
 * uname. Either source may be missing: the text is built from what is there, and a fixed text is
 * returned only when both fail.
 */
#include "platform/systeminfo.h"

#include <sys/utsname.h>

#include <fstream>
#include <sstream>
#include <string_view>

#include "text/utf16.h"

namespace {

std::string ReadWholeFile(const char* path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return {};
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// A value of an os-release line: quoted in double quotes (backslash escapes
// "\"", "\\", "\$" and "\`"), in single quotes, or bare.
std::string UnquoteValue(std::string_view value) {
  // The size check keeps a lone quote, which is both first and last character, from being taken
  // for a quoted pair.
  if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'') return std::string(value.substr(1, value.size() - 2));
  if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::string(value);
  std::string text;
  const std::string_view inner = value.substr(1, value.size() - 2);
  for (size_t i = 0; i < inner.size(); ++i) {
    // Skips the backslash so that the escaped character is appended next. Before other characters
    // it stays: inner text a\$b\n becomes a$b\n.
    if (inner[i] == '\\' && i + 1 < inner.size() && std::string_view("\"\\$`").find(inner[i + 1]) != std::string_view::npos)
      ++i;
    text += inner[i];
  }
  return text;
}

// 64 or 32 bits by the machine name; 0 when it tells neither.
int MachineBits(std::string_view machine) {
  for (const std::string_view wide : {"x86_64", "aarch64", "ppc64", "ppc64le", "s390x", "riscv64", "mips64", "loongarch64"})
    if (machine == wide) return 64;
  for (const std::string_view narrow : {"i386", "i486", "i586", "i686", "armv7l", "armv6l", "arm", "ppc", "mips", "s390"})
    if (machine == narrow) return 32;
  return 0;
}

}  // namespace

namespace ql {

std::string OsReleasePrettyName(const std::string& osRelease) {
  std::istringstream lines(osRelease);
  std::string line;
  std::string name;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    constexpr std::string_view kKey = "PRETTY_NAME=";
    // A later PRETTY_NAME line replaces an earlier one, as it would if a shell read the file.
    if (line.rfind(kKey, 0) == 0) name = UnquoteValue(std::string_view(line).substr(kKey.size()));
  }
  return name;
}

std::u16string OperatingSystemDescription() {
  std::string name = OsReleasePrettyName(ReadWholeFile("/etc/os-release"));
  // An empty name covers a file that cannot be opened, one without the key and one with an empty
  // value.
  if (name.empty()) name = OsReleasePrettyName(ReadWholeFile("/usr/lib/os-release"));
  struct utsname system {};
  const bool haveSystem = uname(&system) == 0;
  if (name.empty() && !haveSystem) return u"Unknown operating system";
  std::string text = name;
  if (haveSystem) {
    if (!text.empty()) text += ' ';
    // With name "Example Linux", release 6.1.0 and machine x86_64 the result is "Example Linux
    // (kernel 6.1.0), 64-bit"; an unlisted machine gets no bit suffix.
    text += std::string("(kernel ") + system.release + ")";
    switch (MachineBits(system.machine)) {
      case 64: text += ", 64-bit"; break;
      case 32: text += ", 32-bit"; break;
      default: break;
    }
  }
  return Utf8ToUtf16(text);
}

}  // namespace ql
