// The session file's copy in a diagnostic capture: password values left
// out, every other byte kept.
#include "session/captureblanking.h"

#include <gtest/gtest.h>

namespace ql::session::test {
namespace {

TEST(CaptureBlanking, PasswordValuesAreLeftOutAndEverythingElseKept) {
  const std::vector<std::string> names = {"Password", "SSHPassword"};
  const struct {
    const char* name;
    std::string text;
    std::string copy;
  } cases[] = {
      {"CR LF", "[Telnet]\r\nHost=h\r\nPassword=abc\r\nUser=u\r\n", "[Telnet]\r\nHost=h\r\nPassword=\r\nUser=u\r\n"},
      {"LF and no end at the last line", "Password=abc\nSSHPassword=x", "Password=\nSSHPassword="},
      {"case and blanks around the name", "  password \t= abc\r\n", "  password \t=\r\n"},
      {"a value with an equals sign", "SSHPASSWORD=a=b\r\n", "SSHPASSWORD=\r\n"},
      {"names that only look alike", "Passwords=a\r\nMyPassword=b\r\n;Password=c\r\n",
       "Passwords=a\r\nMyPassword=b\r\n;Password=c\r\n"},
      {"a line without equals sign", "Password\r\n[Password]\r\n", "Password\r\n[Password]\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(ql::capture::BlankSettings(c.text, names), c.copy) << c.name;
}

}  // namespace
}  // namespace ql::session::test
