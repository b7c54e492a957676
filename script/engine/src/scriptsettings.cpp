/*
 * Reads the script switches and the string space from the Scripts section of an ini file, and
 * finds the user's documents folder. With no file name the settings keep their defaults.
 */
#include "basicengine/scriptsettings.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/profile.h"
#include "platform/shellfolders.h"
#include "script/scriptstring.h"
#include "text/utf16.h"

namespace ql::basic {
namespace {

constexpr int32_t kFewestMegabytes = 1;
constexpr int32_t kMostMegabytes = 65536;

int32_t ReadInteger(const std::u16string& file, const char16_t* key, int32_t fallback) {
  return static_cast<int32_t>(GetPrivateProfileIntW(reinterpret_cast<LPCWSTR>(u"Scripts"), reinterpret_cast<LPCWSTR>(key),
                                                    fallback, reinterpret_cast<LPCWSTR>(file.c_str())));
}

}  // namespace

std::string HostScriptFolder() {
  char16_t folder[MAX_PATH] = {};
  if (SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, reinterpret_cast<LPWSTR>(folder)) != S_OK)
    return {};
  const std::filesystem::path documents = std::filesystem::path(Utf16ToUtf8(folder)).lexically_normal();
  const char* home = std::getenv("HOME");
  // Where the system reports the home directory itself, Documents is added: /home/me becomes
  // /home/me/Documents.
  if (home && *home && documents == std::filesystem::path(home).lexically_normal()) return (documents / "Documents").string();
  return documents.string();
}

ScriptSettings ScriptSettings::Read(const std::string& iniFile) {
  ScriptSettings settings;
  settings.stringSpace = script::ScriptString::kDefaultSpace;
  if (iniFile.empty()) return settings;
  const std::u16string file = Utf8ToUtf16(iniFile);
  // Just the number 1 switches this and the next setting on; 2 or a missing key leaves them off.
  settings.allowLibraryCalls = ReadInteger(file, u"AllowLibraryCalls", 0) == 1;
  settings.trustHostScripts = ReadInteger(file, u"TrustHostScripts", 0) == 1;
  const int32_t megabytes = ReadInteger(file, u"StringSpaceMB", 0);
  // 0 or no key keeps the default. The cast comes before the shift because 65536 MB is 2 to the
  // power 36 bytes, too much for 32 bits; -5 counts as 1 MB.
  if (megabytes != 0)
    settings.stringSpace = uint64_t(std::clamp(megabytes, kFewestMegabytes, kMostMegabytes)) << 20;
  return settings;
}

}  // namespace ql::basic
