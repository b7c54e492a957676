// The INI cache's parser on arbitrary file contents: every section, key and
// value is read through the Ini* functions, and a flush followed by a reload
// must answer every read as before.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "framework/inicache.h"
#include "scratchfile.h"

namespace ql::fuzz {

namespace {

// The names of a list answer, up to its first empty name.
std::vector<std::u16string> Names(const std::u16string& list) {
  std::vector<std::u16string> names;
  for (size_t at = 0; at < list.size() && list[at] != 0;) {
    const size_t end = list.find(u'\0', at);
    names.push_back(list.substr(at, end - at));
    at = end + 1;
  }
  return names;
}

std::u16string ReadList(const char16_t* section, DWORD size, const std::u16string& file) {
  std::u16string buffer(size, u'#');
  const DWORD length = IniReadString(section, nullptr, nullptr, buffer.data(), size, file.c_str());
  if (length > size) abort();
  return buffer;
}

// What the reads answer: each section's key list and each key's value, and
// the number read from it.
using Answers = std::map<std::u16string, std::map<std::u16string, std::pair<std::u16string, int>>>;

Answers ReadEverything(const std::u16string& file, size_t inputSize) {
  // Large enough for any list the input can hold.
  const DWORD size = static_cast<DWORD>(inputSize + 16);
  Answers answers;
  for (const std::u16string& section : Names(ReadList(nullptr, size, file))) {
    auto& keys = answers[section];
    for (const std::u16string& key : Names(ReadList(section.c_str(), size, file))) {
      std::u16string value(size, u'#');
      const DWORD length = IniReadString(section.c_str(), key.c_str(), u"", value.data(), size, file.c_str());
      if (length >= size || value[length] != 0) abort();
      value.resize(length);
      keys[key] = {value, IniReadInt(section.c_str(), key.c_str(), -1, file.c_str())};
    }
  }
  // Small buffers: the lists' bounds.
  for (DWORD small = 0; small < 6; ++small) ReadList(nullptr, small, file);
  return answers;
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  static const ql::fuzz::ScratchFile scratch("fuzz.ini");
  const std::u16string& file = scratch.Path();
  scratch.Write(data, size);
  IniCacheReload(file.c_str());
  const Answers before = ReadEverything(file, size);

  IniCacheFlush(file.c_str());
  IniCacheReload(file.c_str());
  if (ReadEverything(file, size) != before) {
    std::fputs("a flush changed what the file reads as\n", stderr);
    abort();
  }
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
