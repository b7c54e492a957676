#include "session/hoststable.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "framework/bufferedfile.h"
#include "framework/controlchars.h"
#include "framework/fileio.h"
#include "framework/inicache.h"
#include "framework/paths.h"
#include "framework/textutil.h"
#include "platform/files.h"
#include "text/utf16.h"

namespace {

// What the INI reads and the file reads take at most, terminators included.
constexpr DWORD kSourceUnits = 1000;
constexpr DWORD kKeyListUnits = 10240;
constexpr DWORD kNameUnits = 256;
constexpr size_t kLineUnits = 2048;

// Where the directories of a "$" variable's value are separated: ";" as the
// table's files have always written them, ":" as lists are written here.
bool IsListSeparator(char16_t c) { return c == u';' || c == u':'; }

// The parts of the text between the separators, the empty ones included.
template <typename IsSeparator>
std::vector<std::u16string_view> Split(std::u16string_view text, IsSeparator isSeparator) {
  std::vector<std::u16string_view> parts;
  size_t start = 0;
  for (size_t at = 0; at <= text.size(); ++at) {
    if (at == text.size() || isSeparator(text[at])) {
      parts.push_back(text.substr(start, at - start));
      start = at + 1;
    }
  }
  return parts;
}

// One line of a hosts file: at most kLineUnits - 1 characters, CR dropped,
// the rest of a longer line skipped, the text ending at a NUL. False at the
// end of the file.
bool ReadLine(TBufferedFile& file, std::u16string& line) {
  line.clear();
  int byte = file.ReadByte();
  if (byte < 0) return false;
  for (; byte >= 0 && byte != kLf; byte = file.ReadByte()) {
    if (byte != kCr && line.size() < kLineUnits - 1) line += static_cast<char16_t>(byte);
  }
  line.resize(std::min(line.size(), line.find(kNul)));
  return true;
}

// The names of a double-NUL list of `length` units.
std::vector<std::u16string> ListNames(const std::vector<char16_t>& list, DWORD length) {
  std::vector<std::u16string> names;
  const std::u16string_view text(list.data(), std::min<size_t>(length, list.size()));
  for (size_t at = 0; at < text.size() && text[at] != 0;) {
    const size_t end = std::min(text.find(u'\0', at), text.size());
    names.emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  return names;
}

}  // namespace

void HostsTable::Load(const std::u16string& iniFile, const std::u16string& section) {
  entries_.clear();
  std::vector<char16_t> value(kSourceUnits);
  const DWORD length = IniReadString(section.c_str(), u"HostsTable", u"", value.data(), kSourceUnits, iniFile.c_str());
  const std::u16string_view source(value.data(), std::min(length, kSourceUnits - 1));
  if (source.empty()) {
    ReadSection(iniFile, u"Hosts");
  } else if (source.front() == u'$') {
    ReadFromVariable(source.substr(1));
  } else if (source.front() == u'[') {
    const std::u16string_view named = source.substr(1);
    ReadSection(iniFile, std::u16string(named.substr(0, named.find(u']'))));
  } else {
    ReadHostsFile(TrimString(source));
  }
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const Entry& a, const Entry& b) { return a.name < b.name; });
}

void HostsTable::ReadSection(const std::u16string& iniFile, const std::u16string& section) {
  std::vector<char16_t> keys(kKeyListUnits);
  const DWORD length = IniReadString(section.c_str(), nullptr, u"", keys.data(), kKeyListUnits, iniFile.c_str());
  for (const std::u16string& key : ListNames(keys, length)) {
    char16_t value[kNameUnits] = {};
    IniReadString(section.c_str(), key.c_str(), u"", value, kNameUnits, iniFile.c_str());
    // The name ends at a NUL, as every reader of the table sees it.
    const std::u16string_view name = ql::View(value);
    if (!name.empty()) entries_.push_back({std::u16string(name), key});
  }
}

bool HostsTable::ReadHostsFile(const std::u16string& path) {
  HANDLE file =
      OpenFileRetryW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr, 0);
  if (file == INVALID_HANDLE_VALUE) return false;
  TBufferedFile reader(file);
  std::u16string line;
  while (ReadLine(reader, line)) AddHostsLine(line);
  CloseFile(file);
  return true;
}

void HostsTable::AddHostsLine(std::u16string_view line) {
  if (line.empty() || line.front() == u'#') return;
  std::vector<std::u16string_view> words = Split(line, ql::IsSpace);
  std::erase_if(words, [](std::u16string_view word) { return word.empty(); });
  if (words.size() < 2) return;
  Entry entry{std::u16string(words[1]), std::u16string(words[0])};
  for (size_t i = 2; i < words.size(); ++i) (entry.name += u' ') += words[i];
  entries_.push_back(std::move(entry));
}

void HostsTable::ReadFromVariable(std::u16string_view reference) {
  const std::u16string variable = ql::ToUpperCopy(reference.substr(0, reference.find(u' ')));
  if (variable.empty()) return;
  const char* value = std::getenv(ql::Utf16ToUtf8(variable).c_str());
  if (!value) return;
  const std::u16string directories = ql::Utf8ToUtf16(value);
  for (std::u16string_view directory : Split(directories, IsListSeparator)) {
    if (directory.empty() || !IsDirectory(std::u16string(directory).c_str())) continue;
    const std::u16string path = AddTrailingSlash(directory) + u"hosts";
    if (FileExistsW(path.c_str()) && ReadHostsFile(path)) return;
  }
}

std::optional<std::u16string> HostsTable::Lookup(std::u16string_view name) const {
  const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
  if (found == entries_.end()) return std::nullopt;
  return found->address;
}

std::u16string HostsTable::NameList(char16_t separator) const {
  std::u16string list;
  for (const Entry& entry : entries_) {
    if (&entry != &entries_.front()) list += separator;
    list += entry.name;
  }
  return list;
}
