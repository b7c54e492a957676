#include "framework/inifilecache.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <optional>

#include "framework/fileio.h"
#include "framework/paths.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/ticks.h"
#include "text/utf16.h"

namespace ql {

namespace {

// The line buffer of the parser: a line holds at most 2047 characters.
constexpr size_t kLineBufferSize = 2048;
constexpr size_t kReadBlockBytes = 4096;

// The whole file as it is on disk; nothing when it does not open.
std::optional<std::string> ReadWholeFile(const std::u16string& path) {
  const HANDLE file =
      OpenFileRetryW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr, 0);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string bytes;
  char block[kReadBlockBytes];
  DWORD read = 0;
  while (ReadFileBlock(file, block, sizeof block, &read) == 0 && read > 0) bytes.append(block, read);
  CloseFile(file);
  return bytes;
}

// The file's lines as TBufferedFile::ReadLine reads them into the parser's
// buffer: CR dropped, LF kept and ending the line, at most 2047 characters. A
// NUL stays a character of the line, so that no text after it is lost.
class LineReader {
 public:
  explicit LineReader(std::u16string_view text) : text_(text) {}
  // False at the end of the file.
  bool Next(std::u16string& line) {
    line.clear();
    while (line.size() < kLineBufferSize - 1 && next_ < text_.size()) {
      const char16_t c = text_[next_++];
      if (c == u'\r') continue;
      line += c;
      if (c == u'\n') break;
    }
    return !line.empty();
  }

 private:
  std::u16string_view text_;
  size_t next_ = 0;
};

bool IsBlankOrCommentLine(std::u16string_view line) {
  return (!line.empty() && line.front() == u';') ||
         line.find_first_not_of(u" \t\r\n;") == std::u16string_view::npos;
}

std::u16string WithoutTrailingSpace(std::u16string_view text) {
  while (!text.empty() && ql::IsSpace(text.back())) text.remove_suffix(1);
  return std::u16string(text);
}

// Copies the names in list form while fewer than size - 2 characters are
// used, each cut to leave room for its NUL and the final one; puts the final
// NUL and returns the characters used before it.
template <typename Names>
DWORD CopyNames(const Names& names, char16_t* buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  DWORD used = 0;
  for (auto name = names.begin(); name != names.end() && size >= 2 && used < size - 2; ++name) {
    const DWORD length = static_cast<DWORD>(std::min<size_t>(name->size(), size - used - 2));
    std::copy_n(name->begin(), length, buffer + used);
    buffer[used + length] = 0;
    used += length + 1;
  }
  buffer[used] = 0;
  return used;
}

std::optional<std::u16string> CurrentDirectory() {
  char path[PATH_MAX];
  if (!getcwd(path, sizeof path)) return std::nullopt;
  return ql::Utf8ToUtf16(path);
}

}  // namespace

std::u16string CompleteFullPath(std::u16string_view name) {
  std::u16string path = ToBackslashes(name);
  if (!IsAbsolutePath(path)) {
    // Without a current directory (it was removed) the name stays relative.
    if (const std::optional<std::u16string> directory = CurrentDirectory()) path = AddTrailingSlash(*directory) + path;
  }
  const bool absolute = IsAbsolutePath(path);
  std::vector<std::u16string_view> segments;
  std::u16string_view rest = path;
  while (!rest.empty()) {
    const size_t slash = rest.find(u'/');
    const std::u16string_view segment = rest.substr(0, slash);
    rest = slash == std::u16string_view::npos ? std::u16string_view() : rest.substr(slash + 1);
    if (segment.empty() || segment == u".") continue;
    if (segment == u".." && !segments.empty() && segments.back() != u"..") {
      segments.pop_back();
    } else if (segment != u".." || !absolute) {
      segments.push_back(segment);
    }
  }
  std::u16string full = absolute ? u"/" : u"";
  for (size_t i = 0; i < segments.size(); ++i) {
    if (i > 0) full += u'/';
    full += segments[i];
  }
  return full;
}

IniCacheFile::IniCacheFile(std::u16string path, DWORD checkIntervalMs)
    : path_(std::move(path)), checkIntervalMs_(checkIntervalMs) {}

void IniCacheFile::Load() {
  // The profile calls keep no copy of their own, so every write made
  // through them is on disk already.
  std::optional<std::string> bytes = ReadWholeFile(path_);
  if (!bytes) return;
  Parse(*bytes);
  MarkLoaded(std::move(bytes));
}

// A file that does not read in the form it claims leaves an empty copy.
void IniCacheFile::Parse(std::string_view bytes) {
  sections_.clear();
  std::u16string text;
  ql::ProfileEncoding encoding;
  if (!ql::DecodeProfileText(bytes, encoding, text)) return;
  LineReader reader(text);
  std::u16string line;
  while (reader.Next(line)) {
    if (line.front() == u'[') {
      const size_t close = line.find(u']', 1);
      if (close != std::u16string::npos) sections_.push_back({line.substr(1, close - 1), {}});
      continue;
    }
    if (sections_.empty()) continue;
    std::vector<IniCacheEntry>& entries = sections_.back().entries;
    if (IsBlankOrCommentLine(line)) {
      entries.push_back({line, u"", true});
      continue;
    }
    const size_t equals = line.find(u'=');
    if (equals == std::u16string::npos) continue;
    const std::u16string_view text = line;
    entries.push_back({WithoutTrailingSpace(text.substr(0, equals)), WithoutTrailingSpace(text.substr(equals + 1)),
                       false});
  }
}

void IniCacheFile::Flush() { Load(); }

void IniCacheFile::Reload() {
  sections_.clear();
  loaded_.reset();
  Load();
}

// The file's contents decide, not its status: a rewrite can keep the size,
// the modification time (within the file system's granularity) and even the
// inode number (freed by an atomic replace and given to the next file).
void IniCacheFile::CheckReload() {
  const DWORD now = GetTickCount();
  if (now - lastCheck_ < checkIntervalMs_) return;
  lastCheck_ = now;
  std::optional<std::string> bytes = ReadWholeFile(path_);
  if (bytes == loaded_) return;
  // A file that no longer opens leaves an empty copy.
  sections_.clear();
  if (bytes) Parse(*bytes);
  MarkLoaded(std::move(bytes));
}

void IniCacheFile::MarkLoaded(std::optional<std::string> bytes) {
  lastCheck_ = GetTickCount();
  loaded_ = std::move(bytes);
}

const IniCacheSection* IniCacheFile::FindSection(std::u16string_view name) const {
  for (const IniCacheSection& section : sections_) {
    if (ql::EqualsNoCase(section.name, name)) return &section;
  }
  return nullptr;
}

const std::u16string* IniCacheFile::GetValue(std::u16string_view section, std::u16string_view key) {
  CheckReload();
  const IniCacheSection* found = FindSection(section);
  if (!found) return nullptr;
  for (const IniCacheEntry& entry : found->entries) {
    if (!entry.raw && ql::EqualsNoCase(entry.key, key)) return &entry.value;
  }
  return nullptr;
}

DWORD IniCacheFile::GetSectionNames(char16_t* buffer, DWORD size) {
  CheckReload();
  std::vector<std::u16string_view> names;
  for (const IniCacheSection& section : sections_) names.push_back(section.name);
  return CopyNames(names, buffer, size);
}

DWORD IniCacheFile::GetKeyNames(std::u16string_view section, char16_t* buffer, DWORD size) {
  CheckReload();
  if (!buffer || size == 0) return 0;
  std::vector<std::u16string_view> names;
  if (const IniCacheSection* found = FindSection(section)) {
    for (const IniCacheEntry& entry : found->entries) {
      if (!entry.raw) names.push_back(entry.key);
    }
  }
  return CopyNames(names, buffer, size) + 1;
}

IniFileCache& IniFileCache::Instance() {
  static IniFileCache cache;
  return cache;
}

IniFileCache::IniFileCache() = default;

IniFileCache::~IniFileCache() = default;

void IniFileCache::OnTimer(TIntervalTimer* /*timer*/) { FlushAll(); }

void IniFileCache::FlushAll() {
  for (const std::unique_ptr<IniCacheFile>& file : files_) file->Flush();
}

IniCacheFile& IniFileCache::GetFile(const std::u16string& fullPath) {
  if (IniCacheFile* cached = FindFile(fullPath)) return *cached;
  files_.push_back(std::make_unique<IniCacheFile>(fullPath, kCheckIntervalMs));
  files_.back()->Load();
  return *files_.back();
}

IniCacheFile* IniFileCache::FindFile(const std::u16string& fullPath) {
  for (const std::unique_ptr<IniCacheFile>& file : files_) {
    if (file->Path() == fullPath) return file.get();
  }
  return nullptr;
}

void IniFileCache::RemoveFile(const char16_t* fileName) {
  const std::u16string fullPath = ql::CompleteFullPath(ql::View(fileName));
  std::erase_if(files_, [&](const std::unique_ptr<IniCacheFile>& file) { return file->Path() == fullPath; });
}

}  // namespace ql
