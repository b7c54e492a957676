/*
 * Checks the system's name as read from an os-release text, and the description built for the
 * running machine. The parser is fed fixed texts, while the description is compared with what
 * uname reports.
 */
#include "platform/systeminfo.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <string>

#include "text/utf16.h"

namespace ql::platform::test {
namespace {

// Either kind of quote is removed, a carriage return at the line's end is dropped, and backslash
// escapes inside double quotes are undone. A commented or missing entry gives an empty name.
TEST(SystemInfo, PrettyNameOfAnOsReleaseText) {
  struct Case {
    const char* text;
    const char* name;
  };
  const Case cases[] = {
      {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n",
       "Debian GNU/Linux 12 (bookworm)"},
      {"PRETTY_NAME=Plain\r\n", "Plain"},
      {"PRETTY_NAME='Single quoted'\n", "Single quoted"},
      {"PRETTY_NAME=\"Say \\\"hi\\\" \\\\ \\$HOME\"\n", "Say \"hi\" \\ $HOME"},
      {"NAME=Other\n# PRETTY_NAME=\"commented\"\n", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ql::OsReleasePrettyName(c.text), c.name) << c.text;
}

// The description ends with the running kernel's release and the machine's
// width, as uname tells them.
TEST(SystemInfo, DescriptionNamesTheKernelReleaseAndWidth) {
  struct utsname system {};
  ASSERT_EQ(uname(&system), 0);
  const std::string description = ql::Utf16ToUtf8(ql::OperatingSystemDescription());
  const std::string tail = std::string("(kernel ") + system.release + "), 64-bit";
  // A description shorter than the tail would make the subtraction below wrap around.
  ASSERT_GE(description.size(), tail.size());
  EXPECT_EQ(description.substr(description.size() - tail.size()), tail) << description;
}

}  // namespace
}  // namespace ql::platform::test
