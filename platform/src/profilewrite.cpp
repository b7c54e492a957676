// The private-profile writes: read the file, edit its lines, write it back
// atomically when anything changed.
#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <mutex>

#include "platform/errors.h"
#include "platform/files.h"
#include "filelock.h"
#include "platform/profile.h"
#include "profiledocument.h"
#include "profilefile.h"
#include "text/utf16.h"

namespace {

using ql::profile::Document;

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// Text that fits on one line of a single-byte file (a file of another form
// takes the same).
bool IsLineText(std::u16string_view text) {
  for (char16_t c : text) {
    if (c > 0xFF || c == u'\r' || c == u'\n') return false;
  }
  return true;
}

bool IsSectionName(std::u16string_view name) { return IsLineText(name) && name.find(u']') == std::u16string_view::npos; }

bool IsKeyName(std::u16string_view key) {
  while (!key.empty() && ql::IsSpace(key.front())) key.remove_prefix(1);
  while (!key.empty() && ql::IsSpace(key.back())) key.remove_suffix(1);
  return IsLineText(key) && !key.empty() && key.front() != u'[' && key.front() != u';' &&
         key.find(u'=') == std::u16string_view::npos;
}

// Edits run one at a time in this process, so that two threads cannot lose
// each other's change between reading and rewriting a file.
std::mutex& EditMutex() {
  static std::mutex* lock = new std::mutex;
  return *lock;
}

// Where no lock file can be made, no rewrite can be made either (the
// temporary file goes into the same directory): the edit goes on without
// the lock and fails, or succeeds without writing when nothing changed.
bool DirectoryTakesNoFiles(int error) {
  return error == EACCES || error == EPERM || error == EROFS || error == ENOENT || error == ENOTDIR;
}

// The file is read again under a lock that other processes take for their
// edits too, so that none loses another's change. An owner-only edit leaves
// the file with no access for the group and others, whether or not its
// contents changed.
BOOL EditFile(LPCWSTR fileName, const std::function<void(Document&)>& edit, bool ownerOnly = false) {
  std::lock_guard guard(EditMutex());
  std::string path;
  if (!ql::WritableFileName(ql::FileSystemPath(fileName), path)) return Fail(ERROR_ACCESS_DENIED);
  const ql::FileEditLock lock(path);
  if (lock.Error() == ELOOP) return Fail(ERROR_ACCESS_DENIED);
  if (lock.Error() != 0 && !DirectoryTakesNoFiles(lock.Error())) return Fail(ql::LockFailure(lock.Error()));
  std::string bytes;
  if (ql::profile::ReadWholeFile(path, bytes) == ql::profile::ReadResult::Failed) return FALSE;
  // Written back in the form it was read; a file that does not read in the
  // form it claims is left alone.
  ql::ProfileEncoding encoding;
  std::u16string text;
  if (!ql::DecodeProfileText(bytes, encoding, text)) return Fail(ERROR_INVALID_DATA);
  Document document = Document::Parse(text);
  edit(document);
  const std::string edited = ql::EncodeProfileText(document.Serialise(), encoding);
  if (edited != bytes) return ql::WriteFileAtomically(fileName, edited, ownerOnly);
  struct stat st {};
  const bool opened = ownerOnly && stat(path.c_str(), &st) == 0 && (st.st_mode & 077) != 0;
  if (opened && chmod(path.c_str(), st.st_mode & 07700) != 0) return Fail(ql::Win32ErrorFromErrno(errno));
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL WriteValue(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR fileName, bool ownerOnly) {
  if (!fileName) return Fail(ERROR_INVALID_PARAMETER);
  if (!section) {
    if (key || value) return Fail(ERROR_INVALID_PARAMETER);
    SetLastError(ERROR_SUCCESS);
    return TRUE;
  }
  const std::u16string_view sectionName = ql::View(section);
  if (!IsSectionName(sectionName)) return Fail(ERROR_INVALID_PARAMETER);
  if (!key) return EditFile(fileName, [&](Document& document) { document.DeleteSection(sectionName); });

  const std::u16string_view keyName = ql::View(key);
  if (!IsKeyName(keyName)) return Fail(ERROR_INVALID_PARAMETER);
  if (!value) return EditFile(fileName, [&](Document& document) { document.DeleteKey(sectionName, keyName); });

  const std::u16string_view text = ql::View(value);
  if (!IsLineText(text)) return Fail(ERROR_INVALID_PARAMETER);
  return EditFile(fileName, [&](Document& document) { document.SetValue(sectionName, keyName, text); }, ownerOnly);
}

}  // namespace

BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR fileName) {
  return WriteValue(section, key, value, fileName, false);
}

BOOL WritePrivateProfileSectionW(LPCWSTR section, LPCWSTR lines, LPCWSTR fileName) {
  if (!fileName || !section || !lines || !IsSectionName(ql::View(section))) return Fail(ERROR_INVALID_PARAMETER);
  std::vector<std::u16string> entries;
  for (const char16_t* line = lines; *line; line += ql::Length(line) + 1) {
    const std::u16string_view text = ql::View(line);
    if (!IsLineText(text) || text.front() == u'[') return Fail(ERROR_INVALID_PARAMETER);
    entries.emplace_back(text);
  }
  return EditFile(fileName, [&](Document& document) { document.ReplaceEntries(ql::View(section), entries); });
}

namespace ql {

BOOL WritePrivateProfileSecretW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR fileName) {
  return WriteValue(section, key, value, fileName, value != nullptr && *value != 0);
}

}  // namespace ql
