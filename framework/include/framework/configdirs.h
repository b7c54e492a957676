// The directories in which the kernel finds its files, the path of the
// global INI file, and the %...% macros with which stored paths name those
// directories.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace ql {

class TConfigDirs {
 public:
  enum : size_t {
    kProgramsDir = 0,        // where the kernel module lies
    kGlobalConfigDir = 1,    // shared by all users
    kUserConfigDir = 2,      // the user's
    kUserLocalConfigDir = 3, // the user's, not roaming
    kDirectoryCount = 4,
  };

  // Empty names and directories; the shell folders are read here.
  TConfigDirs();

  // The product's folder name ("Quillon4"); the product path becomes
  // "Corvane/" followed by it.
  void SetProductFolder(std::u16string_view folder);
  const std::u16string& ProductFolder() const { return productFolder_; }
  const std::u16string& ProductPath() const { return productPath_; }

  // Resolves the INI path and the three configuration directories from the
  // section "ConfigDirs" of the INI file:
  // - the INI path: an empty one becomes "quillon.ini" in the product path
  //   below the common application data folder, a relative one is taken
  //   relative to that folder, an absolute one stays;
  // - "GlobalConfigDir", "UserConfigDir" and "UserLocalConfigDir", in this
  //   order, each expanded (so a value may use the macro of a directory read
  //   before it; the macro of one not yet read stands for the empty text);
  //   missing or empty, the product path below the common application data,
  //   application data and local application data folder.
  void Load();

  // The path with a leading macro replaced by its directory: "%ProgramFiles%",
  // "%GlobalConfigDir%", "%UserConfigDir%", "%UserLocalConfigDir%" and
  // "%Documents%" (the documents folder), in any case. One separator right
  // after the macro is dropped; the directory brings its own. Any other path
  // ("%Temp%\x" included) comes back unchanged.
  std::u16string Expand(std::u16string_view path) const;

  // The path with a leading directory (programs, global, user, user-local,
  // the first that matches) replaced by its macro. A directory matches only
  // as a whole: followed by a separator or the end of the path, or ending in
  // a separator itself. File names keep their case, so the comparison does
  // too. The documents folder is never collapsed.
  std::u16string Collapse(std::u16string_view path) const;

  // When the path begins with the macro (in any case): the path becomes the
  // directory with a trailing separator (none when it is empty) followed by
  // the rest, without one separator right after the macro; true. Otherwise
  // false and the path unchanged.
  static bool ReplaceMacro(std::u16string& path, std::u16string_view macro, std::u16string_view directory);

  // Directory by index (kProgramsDir …); std::out_of_range beyond them.
  const std::u16string& Directory(size_t index) const { return directories_.at(index); }
  void SetDirectory(size_t index, std::u16string_view directory) { directories_.at(index) = directory; }

  const std::u16string& IniPath() const { return iniPath_; }
  void SetIniPath(std::u16string_view path) { iniPath_ = path; }

 private:
  std::u16string LoadDirectory(const char16_t* key, const std::u16string& shellFolder) const;

  std::u16string productFolder_;
  std::u16string productPath_;
  std::array<std::u16string, kDirectoryCount> directories_;
  std::u16string iniPath_;
  std::u16string commonAppData_;
  std::u16string appData_;
  std::u16string localAppData_;
  std::u16string documents_;
};

// The current path of a shell folder (CSIDL_APPDATA …, platform/shellfolders.h)
// without a trailing separator; empty when the system does not provide it.
std::u16string GetShellFolder(int folderId);

}  // namespace ql
