// The module's read cache of INI files behind the Ini* functions: each file
// is parsed on its first read and again when it has changed on disk; writes
// drop the file's copy so that the next read parses it afresh.
//
// The cache's own parser reads a file as single-byte text (or as UTF-8 or
// UTF-16 after their byte-order mark), by
// lines of at most 2047 characters (a longer line continues as a line of
// its own). A
// section header needs "[" in the first column and a "]" after it; a key
// line keeps the white space at the start of its key and of its value, and
// quotes around a value are part of the value (unlike
// GetPrivateProfileStringW, which trims both ends and removes the quotes).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/critseclock.h"
#include "framework/intervaltimersink.h"
#include "platform/profile.h"
#include "platform/win32types.h"

namespace ql {

// A key and its value, or (raw) a comment or blank line kept exactly as
// read, its LF included, in `key`.
struct IniCacheEntry {
  std::u16string key;
  std::u16string value;
  bool raw = false;
};

struct IniCacheSection {
  // As written between the brackets.
  std::u16string name;
  std::vector<IniCacheEntry> entries;
};

// The cached copy of one file.
class IniCacheFile {
 public:
  // `path` is the full path (CompleteFullPath); the file is not read yet.
  IniCacheFile(std::u16string path, DWORD checkIntervalMs);

  const std::u16string& Path() const { return path_; }
  const std::vector<IniCacheSection>& Sections() const { return sections_; }

  // Parses the file. When it does not open, the copy stays as it was.
  void Load();
  // Drops the copy and parses the file again.
  void Reload();
  // Writes back what this process changed in the copy, which is nothing:
  // every write of the Ini* functions reaches the file at once, under the
  // file's lock, and drops the copy. So the copy, which may be older than
  // the file (another process may have written since), is never written
  // over it; the file is read again instead (as Load, so a file that no
  // longer opens leaves the copy as it was).
  void Flush();
  // At most once per check interval: parses the file again when its
  // contents differ from those of the last load.
  void CheckReload();

  // After CheckReload: the value of the first matching key in the first
  // matching section (names compared without regard to case), or null.
  const std::u16string* GetValue(std::u16string_view section, std::u16string_view key);
  // After CheckReload: the section names, each followed by a NUL, then one
  // more NUL. Names are added while fewer than size - 2 characters are used,
  // each cut to leave room for its NUL and the final one. Returns the
  // characters used up to and including the last name's NUL.
  DWORD GetSectionNames(char16_t* buffer, DWORD size);
  // The same for the key names of the section (raw entries skipped); returns
  // the characters used including the final NUL, so 1 for a missing or empty
  // section.
  DWORD GetKeyNames(std::u16string_view section, char16_t* buffer, DWORD size);

 private:
  const IniCacheSection* FindSection(std::u16string_view name) const;
  void Parse(std::string_view bytes);
  // The copy now stands for these contents (none: the file did not open).
  void MarkLoaded(std::optional<std::string> bytes);

  std::u16string path_;
  DWORD checkIntervalMs_;
  std::vector<IniCacheSection> sections_;
  DWORD lastCheck_ = 0;
  // The file's contents when it was last loaded.
  std::optional<std::string> loaded_;
};

class IniFileCache : public TIntervalTimerSink {
 public:
  static constexpr DWORD kCheckIntervalMs = 5000;

  // The module's cache, created on first use and destroyed when the module
  // is unloaded or the process ends.
  static IniFileCache& Instance();

  IniFileCache();
  // Frees the copies and writes nothing: at the process's end no other
  // library may be relied on, and there is nothing to write (Flush).
  ~IniFileCache() override;
  IniFileCache(const IniFileCache&) = delete;
  IniFileCache& operator=(const IniFileCache&) = delete;

  void OnTimer(TIntervalTimer* timer) override;
  // Flushes every cached copy.
  void FlushAll();

  // The cached copy of the file (a full path), loaded on first use.
  IniCacheFile& GetFile(const std::u16string& fullPath);
  // The cached copy, or null when the file is not cached. Paths compare
  // exactly: file names keep their case, so two spellings are two files.
  IniCacheFile* FindFile(const std::u16string& fullPath);
  // Forgets the file's copy without writing it.
  void RemoveFile(const char16_t* fileName);

  // The module's INI lock, held by every Ini* function for its whole run.
  TracedCriticalSection& Lock() { return lock_; }

 private:
  std::vector<std::unique_ptr<IniCacheFile>> files_;
  TracedCriticalSection lock_;
};

// The full path under which a file is cached and written: a relative name
// is completed against the current directory; "\" becomes "/", and empty,
// "." and ".." segments are resolved by the text alone.
std::u16string CompleteFullPath(std::u16string_view name);

}  // namespace ql
