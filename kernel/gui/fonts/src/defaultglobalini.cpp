#include <string>
#include <string_view>

#include "framework/configdirs.h"
#include "framework/fileio.h"
#include "framework/paths.h"
#include "guifonts/defaultglobalini.h"
#include "platform/files.h"
#include "platform/shellfolders.h"
#include "text/utf16.h"

namespace ql {
namespace {

bool LiesIn(const std::u16string& path, const std::u16string& directory) {
  return !directory.empty() && path.starts_with(AddTrailingSlash(directory));
}

// The text with CR LF line ends.
std::string WithCrLf(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace

bool CreateDefaultGlobalIni(const TConfigDirs& dirs) {
  const std::u16string path = ToBackslashes(dirs.IniPath());
  if (path.empty() || FileExistsW(path.c_str()) || LiesIn(path, GetShellFolder(CSIDL_COMMON_APPDATA))) return false;
  // Created new, so that it is the user's alone.
  const HANDLE file =
      OpenFileRetryW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr, 0);
  if (file == INVALID_HANDLE_VALUE) return false;
  const std::string text = WithCrLf(DefaultGlobalIniText());
  DWORD written = 0;
  const bool complete = WriteFileBlock(file, text.data(), static_cast<DWORD>(text.size()), &written) == 0 &&
                        written == text.size();
  CloseFile(file);
  if (!complete) DeleteFileW(path.c_str());
  return complete;
}

}  // namespace ql
