// The script list and its files. A list file is an INI text read and
// written by wx's configuration class: one group "scripts" with the keys
// count, descriptionN, filenameN and showinmenuN.
#include "desktop/scriptlist.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "desktop/translate.h"
#include "desktop/wxtext.h"
#include "framework/paths.h"
#include "platform/files.h"
#include "text/utf16.h"

namespace ql::desktop {
namespace {

const wxString kGroup = "scripts";

std::filesystem::path NativePath(const std::u16string& path) { return FileSystemPath(path.c_str()); }

// A folder as the paths below compare it: "/" separators, "." and ".."
// resolved, no trailing separator.
std::filesystem::path NormalFolder(const std::u16string& folder) {
  std::string text = NativePath(folder).lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

wxString Key(const char* name, size_t position) { return kGroup + wxString::Format("/%s%zu", name, position); }

wxString ReadText(wxConfigBase& config, const wxString& key) {
  wxString value;
  config.Read(key, &value);
  return value;
}

// The library expands "$NAME" and "%NAME%" in the values it reads; a
// backslash in front of either sign keeps it, so that a text reads back as
// it was written.
wxString KeepSigns(const wxString& value) {
  wxString kept;
  for (const wxUniChar c : value) {
    if (c == '$' || c == '%') kept += '\\';
    kept += c;
  }
  return kept;
}

}  // namespace

std::u16string TScriptList::ListFile(bool isPublic) const {
  return MakeFullPath(isPublic ? publicFolder_ : privateFolder_, kListFileName);
}

bool TScriptList::EnsureFile(const std::u16string& path) {
  const std::string file = FileSystemPath(path.c_str());
  struct stat status {};
  if (stat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode)) return true;
  const std::string folder = std::filesystem::path(file).parent_path().string();
  if (!folder.empty() && mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  const int fd = ql::OpenWritableFile(file, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  close(fd);
  return true;
}

void TScriptList::Load() {
  items_.clear();
  privateError_.clear();
  publicError_.clear();
  publicWritable_ = false;
  privateWritable_ = false;
  const std::u16string publicFile = ListFile(true);
  const std::u16string privateFile = ListFile(false);
  bool publicFileThere = false;
  if (usePublicScripts_) {
    // The public list is the installation's: read where it has one, never
    // made here (the installation may be read-only, and is not the user's).
    const std::string file = FileSystemPath(publicFile.c_str());
    struct stat status {};
    if (stat(file.c_str(), &status) != 0 && errno == ENOENT) {
      // None: an empty public list.
    } else if (S_ISREG(status.st_mode) && access(file.c_str(), R_OK) == 0) {
      publicFileThere = true;
      publicWritable_ = access(file.c_str(), W_OK) == 0;
    } else {
      publicError_ += Translate("scriptlist_cpp_25", "Public scripts are enabled but could not access or create\n ") +
                      u"\"" + publicFile + u"\"\n";
    }
  }
  if (!EnsureFile(privateFile)) {
    privateError_ += Translate("scriptlist_cpp_37", "Could not access or create ") + u"\"" + privateFile + u"\"\n";
    publicWritable_ = false;
    return;
  }
  privateWritable_ = access(FileSystemPath(privateFile.c_str()).c_str(), W_OK) == 0;
  if (usePublicScripts_ && publicFileThere) ReadList(publicFile, true);
  ReadList(privateFile, false);
}

void TScriptList::ReadList(const std::u16string& path, bool isPublic) {
  std::ifstream file(NativePath(path), std::ios::binary);
  if (!file) return;
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const wxLogNull quiet;  // a malformed line is skipped without a message
  // A byte-order mark chooses the encoding; without one UTF-8, else a
  // single-byte fall-back.
  const wxString text(bytes.data(), wxConvAuto(), bytes.size());
  wxStringInputStream input(text);
  wxFileConfig config(input, wxConvUTF8);
  long count = 0;
  if (!config.Read(kGroup + "/count", &count) || count < 0) count = 0;
  // Entries past the keys the group holds would all be empty: a count
  // larger than that is taken as that many.
  config.SetPath("/" + kGroup);
  const long present = static_cast<long>(config.GetNumberOfEntries(false));
  config.SetPath("/");
  count = std::min(count, present);
  for (long position = 0; position < count; ++position) {
    TScriptItem item;
    item.Description = FromWx(ReadText(config, Key("description", position)));
    item.FileName = FromWx(ReadText(config, Key("filename", position)));
    long shown = 0;
    item.ShowInMenu = config.Read(Key("showinmenu", position), &shown) && shown != 0;
    item.Public = isPublic;
    items_.push_back(std::move(item));
  }
}

bool TScriptList::WriteList(const std::u16string& path, bool isPublic) const {
  const int fd = ql::OpenWritableFile(FileSystemPath(path.c_str()), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  wxFileOutputStream file(fd);
  wxMemoryInputStream empty("", 0);
  wxFileConfig config(empty);
  size_t written = 0;
  for (const TScriptItem& item : items_) {
    if (item.Public != isPublic) continue;
    config.Write(Key("description", written), KeepSigns(ToWx(item.Description)));
    config.Write(Key("filename", written), KeepSigns(ToWx(item.FileName)));
    config.Write(Key("showinmenu", written), item.ShowInMenu ? 1L : 0L);
    ++written;
  }
  config.Write(kGroup + "/count", static_cast<long>(written));
  return config.Save(file, wxConvUTF8);
}

void TScriptList::Save(const std::function<void(const std::u16string& path)>& reportUnwritable) {
  if (usePublicScripts_ && publicWritable_) {
    const std::u16string file = ListFile(true);
    if (!WriteList(file, true)) reportUnwritable(file);
  }
  if (privateWritable_) {
    const std::u16string file = ListFile(false);
    if (!WriteList(file, false)) reportUnwritable(file);
  }
}

size_t TScriptList::Add(const TScriptItem& item) {
  if (!item.Public) {
    items_.push_back(item);
    return items_.size() - 1;
  }
  const size_t position = static_cast<size_t>(
      std::find_if(items_.begin(), items_.end(), [](const TScriptItem& i) { return !i.Public; }) - items_.begin());
  items_.insert(items_.begin() + static_cast<ptrdiff_t>(position), item);
  return position;
}

int64_t TScriptList::Remove(int64_t index) {
  if (index < 0 || index >= static_cast<int64_t>(items_.size())) return index;
  items_.erase(items_.begin() + index);
  return index == static_cast<int64_t>(items_.size()) ? index - 1 : index;
}

std::u16string TScriptList::GetFullPath(const std::u16string& fileName, bool isPublic) const {
  if (IsAbsolutePath(fileName)) return fileName;
  const std::filesystem::path full =
      (NormalFolder(isPublic ? publicFolder_ : privateFolder_) / NativePath(fileName)).lexically_normal();
  return Utf8ToUtf16(full.string());
}

std::u16string TScriptList::MakeRelativePath(const std::u16string& path, bool isPublic) const {
  const std::filesystem::path relative =
      NativePath(path).lexically_normal().lexically_relative(NormalFolder(isPublic ? publicFolder_ : privateFolder_));
  const std::string text = relative.string();
  if (text.empty() || text.starts_with("..")) return path;
  return Utf8ToUtf16(text);
}

bool IsVbaScript(const std::u16string& fileName) {
  const size_t dot = fileName.find_last_of(u'.');
  if (dot == std::u16string::npos || fileName.find_first_of(u"/\\", dot) != std::u16string::npos) return false;
  return EqualsNoCase(std::u16string_view(fileName).substr(dot + 1), u"bas");
}

}  // namespace ql::desktop
