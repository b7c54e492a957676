// The session file's copy in a diagnostic capture: password values left
// out, every other byte kept.
#include "session/captureblanking.h"

#include <gtest/gtest.h>

#include "text/utf16.h"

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

// The file is read as the session reads it: the names the session finds
// lose their values whatever the file's encoding and whatever blanks or
// controls stand around them; a file the session cannot read as settings
// is left out whole.
TEST(CaptureBlanking, PasswordsAreFoundAsTheSessionReadsTheFile) {
  const std::vector<std::string> names = {"Password"};
  const auto utf16 = [](const std::u16string& text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : text) {
      const char high = static_cast<char>(unit >> 8);
      const char low = static_cast<char>(unit & 0xFF);
      bytes += bigEndian ? high : low;
      bytes += bigEndian ? low : high;
    }
    return bytes;
  };
  const struct {
    const char* name;
    std::string text;
    std::string copy;
  } cases[] = {
      {"UTF-16, little end first", utf16(u"[T]\r\nPassword=abc\r\nUser=u\r\n", false),
       utf16(u"[T]\r\nPassword=\r\nUser=u\r\n", false)},
      {"UTF-16, big end first", utf16(u"[T]\nPASSWORD = abc", true), utf16(u"[T]\nPASSWORD =", true)},
      {"UTF-8", "\xEF\xBB\xBF[T]\r\nPassword=s\xC3\xA9\r\nUser=J\xC3\xB6rg\r\n",
       "\xEF\xBB\xBF[T]\r\nPassword=\r\nUser=J\xC3\xB6rg\r\n"},
      {"single bytes", "[T]\r\nPassword=s\xE9\r\nUser=J\xF6rg\r\n", "[T]\r\nPassword=\r\nUser=J\xF6rg\r\n"},
      {"a CR before the name", "[T]\n\rPassword=abc\n", "[T]\n\rPassword=\n"},
      {"controls around the name", "[T]\n\v\fPassword\r\v=abc\n", "[T]\n\v\fPassword\r\v=\n"},
      {"UTF-8 that is not", "\xEF\xBB\xBF[T]\nPassword=\xC3\n", ""},
      {"UTF-16 without its mark", std::string("[\0T\0]\0", 6), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ql::capture::BlankSettings(c.text, names), c.copy) << c.name;
}

// What is typed where the host does not show it keeps its length and its
// line ends, nothing else.
TEST(CaptureBlanking, TypingIsBlankedButForItsLineEnds) {
  const std::string typed = "Zq7\tWx9Pv\r\n";
  const auto* bytes = reinterpret_cast<const uint8_t*>(typed.data());
  const std::vector<uint8_t> blanked = ql::capture::BlankTyping(bytes, typed.size());
  EXPECT_EQ(std::string(blanked.begin(), blanked.end()), "*********\r\n");
  EXPECT_EQ(ql::capture::BlankTyping(u'Z'), u'*');
  EXPECT_EQ(ql::capture::BlankTyping(u'\r'), u'\r');
}

TEST(CaptureBlanking, PasswordPromptsAreKnownByTheirWordsAndTheirEnd) {
  const struct {
    std::u16string before;
    bool prompt;
  } cases[] = {
      {u"Password: ", true},
      {u"password:", true},
      {u"[sudo] password for ann: ", true},
      {u"Enter passphrase for key '/home/ann/.ssh/id': ", true},
      {u"ann@host's password:  ", true},
      {u"PASSWORD ===>", true},
      {u"One-time PassCode:", true},
      {u"login: ", false},
      {u"$ ", false},
      {u"sh> echo password", false},
      {u"", false},
      {u"    ", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ql::capture::IsPasswordPrompt(c.before), c.prompt) << ql::Utf16ToUtf8(c.before);
}

}  // namespace
}  // namespace ql::session::test
