#include "platform/keyboardlayout.h"

#include <cstdlib>

namespace ql {

WORD LanguageIdOfLocale(std::string_view locale) {
  // The language and territory, without the code set or modifier.
  const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
  if (name.starts_with("ja")) return 0x0411;
  if (name.starts_with("ko")) return 0x0412;
  if (name == "zh_TW" || name == "zh_HK") return 0x0404;
  if (name.starts_with("zh")) return 0x0804;
  return 0x0409;
}

}  // namespace ql

HKL GetKeyboardLayout(DWORD /*thread*/) {
  std::string_view locale;
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) {
      locale = value;
      break;
    }
  }
  const uintptr_t language = ql::LanguageIdOfLocale(locale);
  return reinterpret_cast<HKL>(language << 16 | language);
}
