// The platform's private-profile reader and writer on arbitrary file
// contents: everything is read; then a key is added to the first section
// and removed again, and every other read must answer as before.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "fuzzfail.h"
#include "platform/profile.h"
#include "scratchfile.h"
#include "text/utf16.h"

namespace ql::fuzz {

namespace {

constexpr char16_t kFuzzKey[] = u"fuzz.key";
constexpr char16_t kFuzzValue[] = u"fuzz value";

std::vector<std::u16string> Names(const std::u16string& list) {
  std::vector<std::u16string> names;
  for (size_t at = 0; at < list.size() && list[at] != 0;) {
    const size_t end = list.find(u'\0', at);
    names.push_back(list.substr(at, end - at));
    at = end + 1;
  }
  return names;
}

// Checks the list rules: the list ends in two NULs, the returned length
// being the last name's NUL (a whole list) or the first of the two (a list
// cut to size - 2).
std::u16string CheckedList(const std::u16string& buffer, DWORD length) {
  if (buffer.empty()) return buffer;
  const bool whole = length == 0 || (length < buffer.size() && buffer[length - 1] == 0);
  const bool cut = length + 2 == buffer.size() && buffer[length + 1] == 0;
  if (length >= buffer.size() || buffer[length] != 0 || !(whole || cut)) Fail("list not terminated as the rules say");
  return buffer;
}

using Answers = std::map<std::u16string, std::map<std::u16string, std::u16string>>;

// Each read parses the file anew: the sections and keys read are bounded,
// so that an input costs in proportion to its size.
constexpr size_t kMostSections = 16;
constexpr size_t kMostKeys = 16;

Answers ReadEverything(const std::u16string& file, size_t inputSize) {
  const DWORD size = static_cast<DWORD>(2 * inputSize + 64);
  const char16_t* name = file.c_str();
  Answers answers;
  std::u16string buffer(size, u'#');
  std::vector<std::u16string> sections =
      Names(CheckedList(buffer, GetPrivateProfileSectionNamesW(buffer.data(), size, name)));
  if (sections.size() > kMostSections) sections.resize(kMostSections);
  for (const std::u16string& section : sections) {
    auto& keys = answers[section];
    std::u16string entries(size, u'#');
    CheckedList(entries, GetPrivateProfileSectionW(section.c_str(), entries.data(), size, name));
    std::u16string keyList(size, u'#');
    const DWORD length = GetPrivateProfileStringW(section.c_str(), nullptr, nullptr, keyList.data(), size, name);
    std::vector<std::u16string> keyNames = Names(CheckedList(keyList, length));
    if (keyNames.size() > kMostKeys) keyNames.resize(kMostKeys);
    for (const std::u16string& key : keyNames) {
      std::u16string value(size, u'#');
      const DWORD valueLength = GetPrivateProfileStringW(section.c_str(), key.c_str(), u"", value.data(), size, name);
      if (valueLength >= size || value[valueLength] != 0) Fail("value not terminated");
      value.resize(valueLength);
      GetPrivateProfileIntW(section.c_str(), key.c_str(), 0, name);
      keys[key] = value;
    }
  }
  for (DWORD small = 0; small < 6; ++small) {
    std::u16string tiny(small, u'#');
    CheckedList(tiny, GetPrivateProfileSectionNamesW(tiny.data(), small, name));
  }
  return answers;
}

// The answers without the fuzz key, and without its section when the write
// added it. (A name holding a NUL cuts a list short, so the key and the
// section may be missing from the lists; the key is read directly.) A name
// cut at a NUL reads as two names in the list of sections, and names match
// without regard to case, so several names of the answers may read the
// section the key went into: the key leaves each of them.
Answers WithoutFuzzKey(Answers answers, const std::u16string& section, bool sectionIsNew) {
  for (auto& [name, keys] : answers)
    if (ql::EqualsNoCase(name, section)) keys.erase(kFuzzKey);
  if (sectionIsNew) answers.erase(section);
  return answers;
}

std::u16string ReadFuzzKey(const std::u16string& section, const std::u16string& file) {
  char16_t value[32];
  GetPrivateProfileStringW(section.c_str(), kFuzzKey, u"<none>", value, 32, file.c_str());
  return value;
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  static const ql::fuzz::ScratchFile scratch("fuzz.ini");
  const std::u16string& file = scratch.Path();
  scratch.Write(data, size);
  const Answers before = ReadEverything(file, size);

  const std::u16string section = before.empty() ? u"fuzz" : before.begin()->first;
  if (ReadFuzzKey(section, file) != u"<none>") return 0;
  if (!WritePrivateProfileStringW(section.c_str(), kFuzzKey, kFuzzValue, file.c_str())) return 0;
  const bool sectionIsNew = before.count(section) == 0;
  if (ReadFuzzKey(section, file) != kFuzzValue) Fail("the added key does not read back");
  if (WithoutFuzzKey(ReadEverything(file, size + 64), section, sectionIsNew) != before)
    Fail("adding a key changed other reads");

  if (!WritePrivateProfileStringW(section.c_str(), kFuzzKey, nullptr, file.c_str())) Fail("key not deleted");
  if (ReadFuzzKey(section, file) != u"<none>") Fail("the deleted key still reads");
  if (WithoutFuzzKey(ReadEverything(file, size + 64), section, sectionIsNew) != before)
    Fail("deleting the key changed other reads");
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
