#include "manager/defaultconfig.h"

#include <string>
#include <string_view>

#include "defaulttemplates.h"
#include "framework/configdirs.h"
#include "framework/fileio.h"
#include "framework/kernelerrors.h"
#include "framework/paths.h"
#include "framework/qlexception.h"
#include "platform/files.h"
#include "platform/findfiles.h"
#include "runtime/preinitialise.h"
#include "text/format.h"

namespace ql {

namespace {

constexpr char16_t kDefaultConfigName[] = u"default.qlc";
// Characters a template line is cut to, the terminator included.
constexpr size_t kTemplateLineUnits = 2000;
constexpr DWORD kCopyBlock = 4096;

// Closes a file handle when the scope ends.
class OpenFile {
 public:
  explicit OpenFile(HANDLE handle) : handle_(handle) {}
  ~OpenFile() {
    if (IsOpen()) CloseFile(handle_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_;
};

// A file of the user's: created new, so that it is the user's alone.
HANDLE CreateNewFile(const std::u16string& path) {
  return OpenFileRetryW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr, 0);
}

void CreateDirectory(const std::u16string& directory) {
  const int32_t result = CreateDirectoryPath(directory.c_str());
  if (result != TE_OK) throw QLException(u"Could not create directory \"" + directory + u"\"", result);
}

bool WriteBlock(HANDLE file, const void* bytes, DWORD count) {
  DWORD written = 0;
  return WriteFileBlock(file, bytes, count, &written) == 0 && written == count;
}

// Writes the template into a new file.
void WriteTemplateFile(const std::u16string& path, const ConfigTemplate& lines) {
  OpenFile file(CreateNewFile(path));
  if (!file.IsOpen()) throw QLException(path, TE_FILE_CREATE_FAILED);
  for (const std::string& line : lines) {
    std::string text = FormatA(line, "", "");
    if (text.size() >= kTemplateLineUnits) text.resize(kTemplateLineUnits - 1);
    if (!WriteBlock(file.Get(), text.data(), static_cast<DWORD>(text.size())))
      throw QLException(path, TE_FILE_CREATE_FAILED);
  }
}

bool CopyContent(HANDLE source, HANDLE target) {
  char block[kCopyBlock];
  for (;;) {
    DWORD read = 0;
    if (ReadFileBlock(source, block, kCopyBlock, &read) != 0) return false;
    if (read == 0) return true;
    if (!WriteBlock(target, block, read)) return false;
  }
}

// Copies the global file into a new file of the user's (which gets the
// user's file mode, whatever the installation's file has); a copy that
// fails is removed.
void CopyNewFile(const std::u16string& source, const std::u16string& target) {
  OpenFile from(OpenFileRetryW(source.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                               nullptr, 0));
  bool copied = false;
  if (from.IsOpen()) {
    OpenFile to(CreateNewFile(target));
    if (!to.IsOpen()) throw QLException(target, TE_CONFIG_CREATE);
    copied = CopyContent(from.Get(), to.Get());
  }
  if (!copied) {
    DeleteFileW(target.c_str());
    throw QLException(target, TE_CONFIG_CREATE);
  }
}

// Puts one default file into the target directory unless it is there: the
// global configuration directory's copy when it has one, else the template.
void CopyDefaultFile(const TConfigDirs& dirs, std::u16string_view name, const std::u16string& targetDirectory,
                     const ConfigTemplate& lines) {
  const std::u16string target = AddTrailingSlash(targetDirectory) + std::u16string(name);
  if (FileExistsW(target.c_str())) return;
  const std::u16string source = AddTrailingSlash(dirs.Directory(TConfigDirs::kGlobalConfigDir)) + std::u16string(name);
  if (FileExistsW(source.c_str())) {
    CopyNewFile(source, target);
  } else {
    WriteTemplateFile(target, lines);
  }
}

// CopyDefaultFile for every file of the global configuration directory that
// matches the wildcard. Directories that happen to match are not files to
// copy.
void CopyDefaultFiles(const TConfigDirs& dirs, std::u16string_view wildcard, const std::u16string& targetDirectory,
                      const ConfigTemplate& lines) {
  const std::u16string pattern =
      AddTrailingSlash(dirs.Directory(TConfigDirs::kGlobalConfigDir)) + std::u16string(wildcard);
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  try {
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        CopyDefaultFile(dirs, found.cFileName, targetDirectory, lines);
    } while (FindNextFileW(search, &found));
  } catch (...) {
    FindClose(search);
    throw;
  }
  FindClose(search);
}

}  // namespace

bool DefaultConfigExists(const TConfigDirs& dirs) {
  if (GetPreInitialiseRecord().HostFlags & kHostFlagHosted) return true;
  const std::u16string& userDirectory = dirs.Directory(TConfigDirs::kUserConfigDir);
  const std::u16string file = AddTrailingSlash(userDirectory) + kDefaultConfigName;
  return IsDirectory(userDirectory.c_str()) && FileExistsW(file.c_str());
}

void CreateDefaultConfig(const TConfigDirs& dirs) {
  const std::u16string& userDirectory = dirs.Directory(TConfigDirs::kUserConfigDir);
  CreateDirectory(userDirectory);
  CreateDirectory(dirs.Directory(TConfigDirs::kUserLocalConfigDir));

  struct DefaultFile {
    const char16_t* name;
    const char16_t* wildcard;
    const ConfigTemplate& lines;
  };
  const DefaultFile files[] = {
      {kDefaultConfigName, u"*.qlc", SessionConfigTemplate()},
      {u"default.cmp", u"*.cmp", CharMapTemplate()},
      {u"quillon.clr", u"*.clr", ColourTemplate()},
      {u"default.key", u"*.key", VersionOneTemplate()},
      {u"default.hsp", u"*.hsp", VersionOneTemplate()},
      {u"menus.mnu", u"*.mnu", VersionOneTemplate()},
  };
  for (const DefaultFile& file : files) CopyDefaultFile(dirs, file.name, userDirectory, file.lines);
  for (const DefaultFile& file : files) CopyDefaultFiles(dirs, file.wildcard, userDirectory, file.lines);
}

}  // namespace ql
