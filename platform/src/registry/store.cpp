#include "store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>

#include "../filelock.h"
#include "../profilefile.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/runtimedir.h"
#include "platform/shellfolders.h"
#include "text/utf16.h"
#include "textformat.h"

namespace ql::registry {
namespace {

// The most copies of damaged files kept beside a file.
constexpr int kSetAsideCopies = 100;

// Renames the file unless the new name is taken (EEXIST then). A file
// system that cannot rename so gets a new link and loses the old one.
bool MoveWithoutReplacing(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL) return false;
  if (link(from.c_str(), to.c_str()) != 0) return false;
  unlink(from.c_str());
  return true;
}

struct Locations {
  std::string directory;
  std::string persistentFile;
  std::string lockFile;
  std::string volatileFile;

  bool operator==(const Locations&) const = default;
};

// What tells one version of a file from another without reading it.
struct FileIdentity {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  int64_t modified = 0;
  int64_t changed = 0;

  bool operator==(const FileIdentity&) const = default;
};

LONG ErrorFromErrno() { return static_cast<LONG>(Win32ErrorFromErrno(errno)); }

// A lock another process holds too long fails the call, with nothing
// changed.
LONG LockError() { return static_cast<LONG>(LockFailure(errno)); }

int64_t Nanoseconds(const timespec& time) { return int64_t{time.tv_sec} * 1000000000 + time.tv_nsec; }

FileIdentity Identify(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return {};
  return {true, st.st_dev, st.st_ino, st.st_size, Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
}

LONG FindLocations(Locations& locations) {
  char16_t configHome[MAX_PATH];
  if (SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, configHome) != S_OK)
    return ERROR_PATH_NOT_FOUND;
  std::string runtime;
  if (!RuntimeDirectory(&runtime)) return static_cast<LONG>(GetLastError());
  locations.directory = Utf16ToUtf8(configHome) + "/quillon/registry";
  locations.persistentFile = locations.directory + "/user.reg";
  locations.lockFile = locations.directory + "/user.lock";
  locations.volatileFile = runtime + "/quillon-registry-volatile.reg";
  return ERROR_SUCCESS;
}

class Store {
 public:
  LONG Read(const std::function<LONG(const Key&)>& read) {
    std::lock_guard guard(mutex_);
    try {
      LONG status = Prepare();
      if (status != ERROR_SUCCESS) return status;
      FileLock lock;
      // Before anything was ever written there is no lock file, and nothing
      // to lock against.
      if (OpenLockFile(false) == ERROR_SUCCESS && !lock.Lock(lockFd_, LOCK_SH)) return LockError();
      bool needsRepair = false;
      status = Refresh(false, needsRepair);
      if (needsRepair) {
        // Setting a damaged file aside is a change: it needs the lock alone.
        if ((status = OpenLockFile(true)) != ERROR_SUCCESS) return status;
        if (!lock.Lock(lockFd_, LOCK_EX)) return LockError();
        status = Refresh(true, needsRepair);
      }
      return status == ERROR_SUCCESS ? read(*root_) : status;
    } catch (const std::bad_alloc&) {
      return ERROR_OUTOFMEMORY;
    }
  }

  LONG Change(const std::function<LONG(Key&, Changes&)>& change) {
    std::lock_guard guard(mutex_);
    try {
      LONG status = Prepare();
      if (status == ERROR_SUCCESS) status = OpenLockFile(true);
      if (status != ERROR_SUCCESS) return status;
      FileLock lock;
      if (!lock.Lock(lockFd_, LOCK_EX)) return LockError();
      bool needsRepair = false;
      if ((status = Refresh(true, needsRepair)) != ERROR_SUCCESS) return status;
      Changes changes;
      const LONG result = change(*root_, changes);
      status = WriteBack(changes);
      return status == ERROR_SUCCESS ? result : status;
    } catch (const std::bad_alloc&) {
      valid_ = false;
      return ERROR_OUTOFMEMORY;
    }
  }

 private:
  // Follows the environment (a test may point HOME elsewhere) and a fork
  // (the lock file's descriptor, and with it the lock, is shared with the
  // parent).
  LONG Prepare() {
    Locations locations;
    const LONG status = FindLocations(locations);
    if (status != ERROR_SUCCESS) return status;
    if (locations == locations_ && getpid() == pid_) return ERROR_SUCCESS;
    CloseLockFile();
    locations_ = std::move(locations);
    pid_ = getpid();
    valid_ = false;
    return ERROR_SUCCESS;
  }

  LONG OpenLockFile(bool create) {
    if (lockFd_ >= 0) return ERROR_SUCCESS;
    if (create) {
      const int made = SHCreateDirectoryExW(nullptr, Utf8ToUtf16(locations_.directory).c_str(), nullptr);
      if (made != ERROR_SUCCESS && made != ERROR_ALREADY_EXISTS) return made;
    }
    lockFd_ = open(locations_.lockFile.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | (create ? O_CREAT : 0), 0600);
    if (lockFd_ < 0) return ErrorFromErrno();
    return ERROR_SUCCESS;
  }

  void CloseLockFile() {
    if (lockFd_ >= 0) close(lockFd_);
    lockFd_ = -1;
  }

  uint64_t Generation() const {
    unsigned char bytes[8] = {};
    if (lockFd_ < 0 || pread(lockFd_, bytes, sizeof bytes, 0) != sizeof bytes) return 0;
    uint64_t generation = 0;
    for (int i = 7; i >= 0; --i) generation = (generation << 8) | bytes[i];
    return generation;
  }

  void SetGeneration(uint64_t generation) {
    unsigned char bytes[8];
    for (unsigned char& byte : bytes) {
      byte = static_cast<unsigned char>(generation & 0xFF);
      generation >>= 8;
    }
    if (pwrite(lockFd_, bytes, sizeof bytes, 0) != sizeof bytes) valid_ = false;
  }

  // Reads the files again unless this process has seen them as they are.
  // A damaged file is set aside when the caller holds the lock alone, else
  // reported through `needsRepair`.
  LONG Refresh(bool exclusive, bool& needsRepair) {
    needsRepair = false;
    const uint64_t generation = Generation();
    FileIdentity persistentId = Identify(locations_.persistentFile);
    FileIdentity volatileId = Identify(locations_.volatileFile);
    if (valid_ && generation == generation_ && persistentId == persistentId_ && volatileId == volatileId_)
      return ERROR_SUCCESS;
    valid_ = false;

    auto root = std::make_unique<Key>(u"", false);
    LONG persistentStatus = Load(locations_.persistentFile, BuildPersistent, *root, exclusive, needsRepair);
    // A damaged file that could not be set aside must not be written over:
    // every call fails until it is gone.
    if (persistentStatus == ERROR_REGISTRY_CORRUPT) {
      root = std::make_unique<Key>(u"", false);
      persistentId = Identify(locations_.persistentFile);
      if (persistentId.exists) return persistentStatus;
    } else if (persistentStatus != ERROR_SUCCESS) {
      return persistentStatus;
    }
    const LONG volatileStatus = Load(locations_.volatileFile, GraftVolatile, *root, exclusive, needsRepair);
    if (volatileStatus == ERROR_REGISTRY_CORRUPT) {
      volatileId = Identify(locations_.volatileFile);
      if (volatileId.exists) return volatileStatus;
    } else if (volatileStatus != ERROR_SUCCESS) {
      return volatileStatus;
    }
    if (needsRepair) return ERROR_SUCCESS;

    root_ = std::move(root);
    generation_ = generation;
    persistentId_ = persistentId;
    volatileId_ = volatileId;
    valid_ = true;
    return persistentStatus != ERROR_SUCCESS ? persistentStatus : volatileStatus;
  }

  using Builder = bool (*)(const Document&, Key&, FormatError&);

  static LONG Load(const std::string& path, Builder build, Key& root, bool exclusive, bool& needsRepair) {
    std::string bytes;
    switch (profile::ReadWholeFile(path, bytes)) {
      case profile::ReadResult::Missing:
        return ERROR_SUCCESS;
      case profile::ReadResult::Failed:
        return static_cast<LONG>(GetLastError());
      case profile::ReadResult::Read:
        break;
    }
    Document document;
    FormatError error;
    if (ParseDocument(bytes, document, error) && build(document, root, error)) return ERROR_SUCCESS;
    if (error.otherVersion) return ERROR_NOT_SUPPORTED;
    if (!exclusive) {
      needsRepair = true;
      return ERROR_SUCCESS;
    }
    SetAside(path, error);
    return ERROR_REGISTRY_CORRUPT;
  }

  // The damaged file goes to the first free name of path ".corrupt",
  // ".corrupt.1" … so that copies set aside earlier are kept.
  static void SetAside(const std::string& path, const FormatError& error) {
    const std::string where = error.line ? "line " + std::to_string(error.line) + ": " : "";
    for (int copy = 0; copy < kSetAsideCopies; ++copy) {
      const std::string aside = path + ".corrupt" + (copy == 0 ? "" : "." + std::to_string(copy));
      if (MoveWithoutReplacing(path, aside)) {
        std::fprintf(stderr, "registry: %s is damaged (%s%s); kept as %s, the registry goes on without its keys\n",
                     path.c_str(), where.c_str(), error.reason.c_str(), aside.c_str());
        return;
      }
      if (errno != EEXIST) break;
    }
    std::fprintf(stderr, "registry: %s is damaged (%s%s) and cannot be set aside: %s\n", path.c_str(), where.c_str(),
                 error.reason.c_str(), std::strerror(errno));
  }

  LONG WriteBack(const Changes& changes) {
    if (!changes.Persistent() && !changes.Volatile()) return ERROR_SUCCESS;
    LONG status = ERROR_SUCCESS;
    if (changes.Persistent()) status = WriteWhole(locations_.persistentFile, WritePersistent(*root_));
    if (status == ERROR_SUCCESS && changes.Volatile())
      status = WriteWhole(locations_.volatileFile, WriteVolatile(*root_));
    // Even after a failure the other processes must read the files again:
    // one of them may have been written.
    valid_ = status == ERROR_SUCCESS;
    generation_ = Generation() + 1;
    SetGeneration(generation_);
    persistentId_ = Identify(locations_.persistentFile);
    volatileId_ = Identify(locations_.volatileFile);
    return status;
  }

  static LONG WriteWhole(const std::string& path, const std::string& bytes) {
    if (!WriteFileAtomically(Utf8ToUtf16(path).c_str(), bytes)) return static_cast<LONG>(GetLastError());
    return ERROR_SUCCESS;
  }

  std::mutex mutex_;
  pid_t pid_ = 0;
  Locations locations_;
  int lockFd_ = -1;
  bool valid_ = false;
  uint64_t generation_ = 0;
  FileIdentity persistentId_;
  FileIdentity volatileId_;
  std::unique_ptr<Key> root_;
};

// Never destroyed: registry calls may come while the process exits.
Store& TheStore() {
  static Store* store = new Store;
  return *store;
}

}  // namespace

LONG ReadRegistry(const std::function<LONG(const Key& root)>& read) { return TheStore().Read(read); }

LONG ChangeRegistry(const std::function<LONG(Key& root, Changes& changes)>& change) {
  return TheStore().Change(change);
}

}  // namespace ql::registry
