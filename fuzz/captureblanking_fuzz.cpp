// The copy of a session file that a diagnostic capture keeps, on arbitrary
// file contents. The copy is read as the session reads its file: in no
// section does a setting that is a password keep its value, every other
// setting reads as it did, and blanking the copy again changes nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzzfail.h"
#include "platform/profile.h"
#include "scratchfile.h"
#include "session/captureblanking.h"
#include "text/utf16.h"

namespace ql::fuzz {

namespace {

const std::vector<std::string> kPasswords = {"Password", "SSHPassword"};

// A double-NUL list as its names.
std::vector<std::u16string> Names(const std::u16string& list) {
  std::vector<std::u16string> names;
  for (size_t start = 0; start < list.size() && list[start] != u'\0';) {
    const size_t end = list.find(u'\0', start);
    names.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

std::u16string SectionNames(const std::u16string& file) {
  std::u16string list(1 << 16, u'\0');
  const DWORD length = GetPrivateProfileSectionNamesW(list.data(), static_cast<DWORD>(list.size()), file.c_str());
  list.resize(length);
  return list;
}

// The section's keys: the part of each "key=value" entry before its "=".
std::vector<std::u16string> Keys(const std::u16string& section, const std::u16string& file) {
  std::u16string list(1 << 16, u'\0');
  list.resize(GetPrivateProfileSectionW(section.c_str(), list.data(), static_cast<DWORD>(list.size()), file.c_str()));
  std::vector<std::u16string> keys;
  for (const std::u16string& entry : Names(list)) keys.push_back(entry.substr(0, entry.find(u'=')));
  return keys;
}

std::u16string Value(const std::u16string& section, const std::u16string& key, const std::u16string& file) {
  std::u16string value(1 << 16, u'\0');
  value.resize(GetPrivateProfileStringW(section.c_str(), key.c_str(), u"", value.data(),
                                        static_cast<DWORD>(value.size()), file.c_str()));
  return value;
}

bool IsPassword(const std::u16string& key) {
  for (const std::string& name : kPasswords)
    if (ql::EqualsNoCase(key, ql::Latin1ToUtf16(name))) return true;
  return false;
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  static const ScratchFile original("session.qlc");
  static const ScratchFile copy("copy.qlc");
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string blanked = ql::capture::BlankSettings(text, kPasswords);
  if (ql::capture::BlankSettings(blanked, kPasswords) != blanked) Fail("blanking the copy again changed it");
  original.Write(data, size);
  copy.Write(reinterpret_cast<const uint8_t*>(blanked.data()), blanked.size());
  for (const std::u16string& section : Names(SectionNames(original.Path()))) {
    for (const std::u16string& key : Keys(section, original.Path())) {
      const std::u16string kept = Value(section, key, copy.Path());
      if (IsPassword(key)) {
        if (!kept.empty()) Fail("a password setting keeps its value in the copy");
      } else if (kept != Value(section, key, original.Path())) {
        Fail("a setting that is no password reads otherwise in the copy");
      }
    }
  }
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
