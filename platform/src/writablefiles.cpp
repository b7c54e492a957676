// The names of files the program writes, checked so that a symbolic link
// planted by another user cannot send a write (a rewrite, a truncation, an
// appended line) to a file of its choosing.
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"

namespace {

// Longer chains of links are refused, as the system refuses loops.
constexpr int kMaxLinks = 8;

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A directory that only the user may put names into: the user's own, not
// writable by the group or others. `resolved` gets its real path.
bool IsOwnDirectory(const std::string& directory, std::string& resolved) {
  char buffer[PATH_MAX];
  if (!realpath(directory.c_str(), buffer)) return false;
  struct stat st {};
  if (stat(buffer, &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  if (st.st_uid != geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) return false;
  resolved = buffer;
  return true;
}

bool Refuse() {
  errno = EACCES;
  return false;
}

// A file of another user's in a sticky directory that others may write
// (a shared temporary directory): whoever put it there can read what is
// written into it, so it is no file to write.
bool IsOthersFileInSharedDirectory(const std::string& path) {
  struct stat file {};
  if (lstat(path.c_str(), &file) != 0 || !S_ISREG(file.st_mode) || file.st_uid == geteuid()) return false;
  struct stat directory {};
  return stat(DirectoryOf(path).c_str(), &directory) == 0 && (directory.st_mode & S_ISVTX) != 0 &&
         (directory.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

}  // namespace

namespace ql {

bool WritableFileName(const std::string& path, std::string& name) {
  std::string current = path;
  int links = 0;
  for (;;) {
    struct stat st {};
    if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    if (links == kMaxLinks || st.st_uid != geteuid()) return Refuse();
    char target[PATH_MAX];
    const ssize_t length = readlink(current.c_str(), target, sizeof target);
    if (length <= 0 || static_cast<size_t>(length) == sizeof target) return Refuse();
    const std::string text(target, static_cast<size_t>(length));
    current = text.front() == '/' ? text : DirectoryOf(current) + "/" + text;
    ++links;
  }
  if (links == 0) {
    if (IsOthersFileInSharedDirectory(path)) return Refuse();
    name = path;
    return true;
  }
  // A link to nowhere is not followed: writing it would make a file where
  // the link points instead of one under the name given.
  struct stat target {};
  if (lstat(current.c_str(), &target) != 0) return Refuse();
  std::string directory;
  if (!IsOwnDirectory(DirectoryOf(current), directory)) return Refuse();
  name = (directory == "/" ? "" : directory) + "/" + NameOf(current);
  return true;
}

int OpenWritableFile(const std::string& path, int flags, unsigned mode) {
  std::string name;
  if (!WritableFileName(path, name)) return -1;
  const int fd = open(name.c_str(), flags | O_NOFOLLOW, static_cast<mode_t>(mode));
  // A link put in its place since the check is refused alike.
  if (fd < 0 && errno == ELOOP) errno = EACCES;
  return fd;
}

}  // namespace ql
