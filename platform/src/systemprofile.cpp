// The user's system settings from the locale of the environment.
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/profile.h"
#include "text/utf16.h"

namespace {

bool SameName(LPCWSTR given, std::u16string_view name) {
  if (!given) return false;
  const std::u16string_view text = ql::View(given);
  if (text.size() != name.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
    if (lower(text[i]) != lower(name[i])) return false;
  }
  return true;
}

// The locale that sets the measurement system: the first of the
// variables that is set and not empty.
std::string_view MeasurementLocale() {
  for (const char* name : {"LC_MEASUREMENT", "LC_ALL", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return {};
}

// The territory of a locale name language[_territory][.codeset][@modifier];
// empty without one.
std::string_view Territory(std::string_view locale) {
  const size_t underscore = locale.find('_');
  if (underscore == std::string_view::npos) return {};
  std::string_view territory = locale.substr(underscore + 1);
  return territory.substr(0, territory.find_first_of(".@"));
}

}  // namespace

UINT GetProfileIntW(LPCWSTR section, LPCWSTR key, INT defaultValue) {
  if (!SameName(section, u"intl") || !SameName(key, u"iMeasure")) return static_cast<UINT>(defaultValue);
  const std::string_view territory = Territory(MeasurementLocale());
  if (territory.empty()) return static_cast<UINT>(defaultValue);
  const bool inches = territory == "US" || territory == "LR" || territory == "MM";
  return inches ? 1 : 0;
}
