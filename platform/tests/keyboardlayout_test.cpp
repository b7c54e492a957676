/*
 * Checks how a POSIX locale name becomes a Windows language number, first from a table of names
 * and then through the environment variables that GetKeyboardLayout reads.
 */
#include "platform/keyboardlayout.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ql::platform::test {
namespace {

TEST(KeyboardLayout, LanguageOfLocaleNames) {
  // The encoding after the dot does not count, but the territory does: zh_TW differs from zh_CN,
  // which zh_SG follows. Names without an entry of their own, such as de_DE, fall back to 0x0409.
  const std::pair<const char*, WORD> cases[] = {
      {"ja_JP.UTF-8", 0x0411}, {"ja", 0x0411},         {"ko_KR.eucKR", 0x0412}, {"zh_TW.Big5", 0x0404},
      {"zh_CN.UTF-8", 0x0804}, {"zh_SG", 0x0804},      {"en_GB.UTF-8", 0x0409}, {"C", 0x0409},
      {"", 0x0409},            {"de_DE@euro", 0x0409},
  };
  for (const auto& [locale, language] : cases) EXPECT_EQ(LanguageIdOfLocale(locale), language) << locale;
}

// LC_ALL wins over LANG; the handle carries the language in its low word.
TEST(KeyboardLayout, TakesTheLocaleFromTheEnvironment) {
  std::vector<std::pair<std::string, std::optional<std::string>>> kept;
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = getenv(name);
    // Copied, because setenv may invalidate the pointer from getenv. The empty optional keeps an
    // unset variable apart from an empty one, so each can be restored as it was.
    kept.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
  }
  setenv("LANG", "ko_KR.UTF-8", 1);
  setenv("LC_ALL", "ja_JP.UTF-8", 1);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(GetKeyboardLayout(0)) & 0xFFFF, 0x0411u);
  unsetenv("LC_ALL");
  // LC_CTYPE also ranks above LANG, so an inherited value would hide the Korean setting.
  unsetenv("LC_CTYPE");
  EXPECT_EQ(reinterpret_cast<uintptr_t>(GetKeyboardLayout(0)) & 0xFFFF, 0x0412u);
  for (const auto& [name, value] : kept) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
}

}  // namespace
}  // namespace ql::platform::test
