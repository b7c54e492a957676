#include "framework/languagefiles.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <new>

#include "platform/files.h"
#include "text/utf16.h"
#include "text/wildcard.h"

namespace ql {

namespace {

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

bool IsRegularFile(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

enum class ReadResult { NotOpened, Failed, Read };

// Reads the whole file into `content`.
ReadResult ReadWholeFile(const std::string& path, std::string& content) {
  std::ifstream file(path, std::ios::binary);
  if (!file.is_open()) return ReadResult::NotOpened;
  content.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return file.bad() ? ReadResult::Failed : ReadResult::Read;
}

// A text with its escapes resolved.
std::u16string ResolveEscapes(std::u16string_view text) {
  std::u16string result;
  result.reserve(text.size());
  bool pending = false;
  for (const char16_t c : text) {
    if (!pending) {
      if (c == u'\\')
        pending = true;
      else
        result += c;
      continue;
    }
    pending = false;
    switch (c) {
      case u'"':
        result += u'"';
        break;
      case u'\\':
        result += u'\\';
        break;
      case u'n':
        result += u'\n';
        break;
      case u'r':
        result += u'\r';
        break;
      default:
        result += u'\\';
        result += c;
    }
  }
  return result;
}

bool IsWellFormedUtf16(std::u16string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return false;
    }
  }
  return true;
}

}  // namespace

void TLanguageFiles::SetDirectory(std::u16string_view directory) {
  directory_ = ql::FileSystemPath(std::u16string(directory).c_str());
  Load();
}

void TLanguageFiles::SetLanguage(std::u16string_view language) {
  language_ = ql::FileSystemPath(std::u16string(language).c_str());
  Load();
}

void TLanguageFiles::Load() {
  if (directory_.empty() || language_.empty()) return;
  table_.clear();
  std::string folder = directory_;
  if (!folder.ends_with('/')) folder += '/';
  folder += language_ + "/";
  try {
    for (const std::string& name : ListMatchingFiles(folder + "*.lang")) {
      std::string content;
      const ReadResult result = ReadWholeFile(folder + name, content);
      if (result == ReadResult::Failed) return;
      if (result == ReadResult::Read) Parse(content);
    }
  } catch (const std::bad_alloc&) {
    // Ends the load; the texts read so far stay.
  }
}

void TLanguageFiles::Parse(std::string_view text) {
  size_t lineStart = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!IsLineBreak(text[i])) continue;
    const std::string_view line = text.substr(lineStart, i - lineStart);
    lineStart = i + 1;
    const size_t keyStart = line.find_first_not_of('=');
    if (keyStart == std::string_view::npos) continue;
    const size_t equals = line.find('=', keyStart);
    if (equals == std::string_view::npos) continue;
    const size_t textStart = line.find_first_not_of(',', equals + 1);
    if (textStart == std::string_view::npos) continue;
    std::string_view value = line.substr(textStart, line.find(',', textStart) - textStart);
    if (value.front() == '"') value = value.size() < 2 ? std::string_view() : value.substr(1, value.size() - 2);
    table_.emplace(line.substr(keyStart, equals - keyStart), value);
  }
}

std::u16string TLanguageFiles::Translate(std::u16string_view key, std::u16string_view defaultText) const {
  if (!IsWellFormedUtf16(defaultText)) return std::u16string(defaultText);
  std::string narrowKey;
  const auto found = ql::Utf16ToLatin1(key, narrowKey) ? table_.find(narrowKey) : table_.end();
  if (found == table_.end()) return ResolveEscapes(defaultText);
  if (!ql::IsValidUtf8(found->second)) return std::u16string(defaultText);
  return ResolveEscapes(ql::Utf8ToUtf16(found->second));
}

std::vector<std::string> ListMatchingFiles(const std::string& pattern) {
  const size_t slash = pattern.rfind('/');
  const std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : pattern.substr(0, slash);
  const std::string namePattern = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
  std::vector<std::string> names;
  DIR* listing = opendir(directory.c_str());
  if (!listing) return names;
  while (const dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    if (ql::MatchesWildcard(name, namePattern) && IsRegularFile(directory + "/" + name)) names.push_back(name);
  }
  closedir(listing);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace ql
