/*
 * Carries out the Win32 file calls on POSIX descriptors. CreateFileW checks its arguments, turns
 * the name into a path, opens it as the disposition says and registers a FileObject that owns the
 * descriptor. The later calls look that object up from the handle, check the rights recorded in it
 * and then make the system call. Failures end in the thread's last error, translated from errno.
 * State shared by all threads is the injected sharing violations, which have their own lock.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

#include "filesupport.h"
#include "handles.h"
#include "platform/errors.h"
#include "text/utf16.h"

namespace {

constexpr int kOpenFlags = O_CLOEXEC | O_NOCTTY;
// Readable and writable by the owner alone; the umask can only take bits away.
constexpr mode_t kNewFileMode = 0600;
// Also the low half of some real sizes, so GetFileSize clears the last error on success to tell
// the two apart.
constexpr DWORD kInvalidFileSize = 0xFFFFFFFFu;

// Owns the descriptor and closes it when the last shared_ptr goes. A call that is still using the
// object therefore keeps the descriptor open, and its number cannot be reused under it.
class FileObject : public ql::HandleObject {
 public:
  static constexpr ql::HandleKind kKind = ql::HandleKind::File;

  FileObject(int fd, bool canRead, bool canWrite, bool regular)
      : HandleObject(kKind), fd_(fd), canRead_(canRead), canWrite_(canWrite), regular_(regular) {}
  ~FileObject() override { close(fd_); }

  int Fd() const { return fd_; }
  bool CanRead() const { return canRead_; }
  bool CanWrite() const { return canWrite_; }
  // A regular file delivers every byte asked for up to its end; pipes and
  // devices deliver what they have.
  bool Regular() const { return regular_; }

 private:
  const int fd_;
  // The rights the caller asked for, which can be narrower than the descriptor's own mode:
  // CREATE_ALWAYS with GENERIC_READ alone may open O_RDWR in order to truncate, yet WriteFile must
  // still refuse.
  const bool canRead_;
  const bool canWrite_;
  const bool regular_;
};

// `lock` guards the other fields, which belong together: `path` counts only while `everyFile` is
// false.
struct SharingViolationInjection {
  std::mutex lock;
  bool everyFile = false;
  std::string path;
  int remaining = 0;
};

// Never deleted, so it can still be used while static objects are destroyed at exit.
SharingViolationInjection& Injection() {
  static SharingViolationInjection* instance = new SharingViolationInjection;
  return *instance;
}

bool TakeInjectedSharingViolation(const std::string& path) {
  SharingViolationInjection& injection = Injection();
  std::lock_guard guard(injection.lock);
  // Test and decrement happen under one lock, so a count of 2 fails exactly two matching opens,
  // even with several threads. Paths are compared as converted text: two spellings of one file do
  // not match.
  if (injection.remaining <= 0 || (!injection.everyFile && injection.path != path)) return false;
  --injection.remaining;
  return true;
}

// How the descriptor is opened for the rights asked for. Creating needs a
// real open mode (an attribute-only open cannot create), and so does
// truncating (which needs write).
class OpenModes {
 public:
  OpenModes(bool read, bool write) : read_(read), write_(write) {}

  int Open() const {
    if (read_) return write_ ? O_RDWR : O_RDONLY;
    // With neither right, O_PATH gives a descriptor that fstat accepts but that cannot read or
    // write.
    return write_ ? O_WRONLY : O_PATH;
  }
  int Create() const { return Open() == O_PATH ? O_RDONLY : Open(); }
  // Without the write right a writable mode is chosen anyway, as O_TRUNC needs one; `canWrite_`
  // still keeps the caller from writing.
  int Truncate() const { return write_ ? Open() : (read_ ? O_RDWR : O_WRONLY); }

 private:
  bool read_;
  bool write_;
};

// Opens the file, creating it when missing. `existed` tells which happened.
// Another process may create or remove the file between the two steps; a
// few retries settle that (a dangling symbolic link never does, and fails).
int OpenOrCreate(const std::string& path, const OpenModes& modes, int flags, bool truncate, bool& existed) {
  int fd = -1;
  for (int attempt = 0; attempt < 3; ++attempt) {
    // Reset on each round, as the round before may have set it for a file that has since gone.
    existed = false;
    fd = open(path.c_str(), modes.Create() | O_CREAT | O_EXCL | flags, kNewFileMode);
    // Only EEXIST leads on to opening the existing file; any other failure is final.
    if (fd >= 0 || errno != EEXIST) return fd;
    existed = true;
    fd = open(path.c_str(), (truncate ? modes.Truncate() | O_TRUNC : modes.Open()) | flags);
    // ENOENT means the file vanished between the two opens, so the next round tries to create it
    // again.
    if (fd >= 0 || errno != ENOENT) return fd;
  }
  return fd;
}

// Opens as the disposition says; `existed` is set when OPEN_ALWAYS or
// CREATE_ALWAYS found the file already there.
int OpenForDisposition(const std::string& path, const OpenModes& modes, DWORD disposition, int flags,
                       bool& existed) {
  existed = false;
  switch (disposition) {
    case CREATE_NEW:
      return open(path.c_str(), modes.Create() | O_CREAT | O_EXCL | flags, kNewFileMode);
    case CREATE_ALWAYS:
      return OpenOrCreate(path, modes, flags, true, existed);
    case OPEN_ALWAYS:
      return OpenOrCreate(path, modes, flags, false, existed);
    case TRUNCATE_EXISTING:
      return open(path.c_str(), modes.Truncate() | O_TRUNC | flags);
    default:
      // OPEN_EXISTING lands here; CreateFileW has already refused numbers outside the known range.
      return open(path.c_str(), modes.Open() | flags);
  }
}

// A file opened to be written or created is opened under the name
// WritableFileName gives, and never through a link put there since.
bool MayWrite(bool write, DWORD disposition) { return write || disposition != OPEN_EXISTING; }

// The caller keeps the returned pointer for its whole call, which holds the descriptor open.
std::shared_ptr<FileObject> FindFile(HANDLE file) {
  std::shared_ptr<FileObject> object = ql::FindHandleOf<FileObject>(file);
  if (!object) SetLastError(ERROR_INVALID_HANDLE);
  return object;
}

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

}  // namespace

namespace ql {

std::string FileSystemPath(const char16_t* name) {
  std::string path = Utf16ToUtf8(View(name));
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

std::string FileSystemPath(const char* latin1Name) {
  const std::u16string wide = Latin1ToUtf16(latin1Name ? latin1Name : "");
  return FileSystemPath(wide.c_str());
}

// The descriptor is lent: the object still closes it, so the caller must not. Unlike FindFile,
// this leaves the last error alone when it returns -1.
int FileDescriptorOf(HANDLE file) {
  std::shared_ptr<FileObject> object = FindHandleOf<FileObject>(file);
  return object ? object->Fd() : -1;
}

BOOL LockFileExclusive(HANDLE file) {
  std::shared_ptr<FileObject> object = FindFile(file);
  if (!object) return FALSE;
  // Never waits: a lock held elsewhere is reported at once as ERROR_SHARING_VIOLATION.
  while (flock(object->Fd(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) return Fail(ERROR_SHARING_VIOLATION);
    ql::SetLastErrorFromErrno(errno);
    return FALSE;
  }
  return TRUE;
}

// Replaces whatever was set before. A null name matches every file, and a count of 0 switches
// injection off.
void InjectSharingViolations(const char16_t* name, int count) {
  SharingViolationInjection& injection = Injection();
  std::lock_guard guard(injection.lock);
  injection.everyFile = name == nullptr;
  injection.path = name ? FileSystemPath(name) : std::string();
  injection.remaining = count;
}

DWORD SetLastErrorForPath(int err, const std::string& path) {
  // Only ENOENT is ambiguous between a missing file and a missing directory. For "/a/b/c.txt" the
  // parent "/a/b" is looked up: if it is there the answer is ERROR_FILE_NOT_FOUND, else
  // ERROR_PATH_NOT_FOUND.
  if (err != ENOENT) return SetLastErrorFromErrno(err);
  const size_t slash = path.rfind('/');
  // A name without a slash lies in "."; for "/x" the part before the slash is empty, so "/" is
  // named outright.
  const std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  struct stat st {};
  const DWORD error = stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
  SetLastError(error);
  return error;
}

Descriptor::~Descriptor() {
  if (fd_ >= 0) close(fd_);
}

// Hands the descriptor to the caller; the -1 left behind keeps the destructor from closing it.
int Descriptor::Release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

}  // namespace ql

HANDLE CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD /*shareMode*/, void* security,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile) {
  const bool read = (desiredAccess & GENERIC_READ) != 0;
  const bool write = (desiredAccess & GENERIC_WRITE) != 0;
  // The share mode is ignored, but security attributes and a template are refused. The two range
  // checks rely on the dispositions being consecutive numbers.
  if (!fileName || security || templateFile || creationDisposition < CREATE_NEW ||
      creationDisposition > TRUNCATE_EXISTING || (creationDisposition == TRUNCATE_EXISTING && !write)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  const std::string path = ql::FileSystemPath(fileName);
  if (path.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  // Comes before any open, so an injected failure neither creates nor truncates the file.
  if (TakeInjectedSharingViolation(path)) {
    SetLastError(ERROR_SHARING_VIOLATION);
    return INVALID_HANDLE_VALUE;
  }

  std::string name = path;
  int flags = kOpenFlags;
  if (MayWrite(write, creationDisposition)) {
    if (!ql::WritableFileName(path, name)) {
      SetLastError(ERROR_ACCESS_DENIED);
      return INVALID_HANDLE_VALUE;
    }
    flags |= O_NOFOLLOW;
  }
  bool existed = false;
  // Held in a Descriptor so that the early returns below close it.
  ql::Descriptor fd(OpenForDisposition(name, OpenModes(read, write), creationDisposition, flags, existed));
  if (!fd.IsOpen()) {
    // Under O_NOFOLLOW, ELOOP tells of a link in the file's place and is reported as
    // ERROR_ACCESS_DENIED.
    ql::SetLastErrorForPath(errno == ELOOP && (flags & O_NOFOLLOW) ? EACCES : errno, name);
    return INVALID_HANDLE_VALUE;
  }
  struct stat st {};
  if (fstat(fd.Get(), &st) != 0) {
    ql::SetLastErrorFromErrno(errno);
    return INVALID_HANDLE_VALUE;
  }
  if (S_ISDIR(st.st_mode) && !(flagsAndAttributes & FILE_FLAG_BACKUP_SEMANTICS)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }

  HANDLE handle = ql::RegisterHandle(std::make_shared<FileObject>(fd.Release(), read, write, S_ISREG(st.st_mode)));
  // Set on success too, since this is how a caller learns that OPEN_ALWAYS or CREATE_ALWAYS found
  // the file there. It comes last so that nothing before it can overwrite the value.
  SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return handle;
}

HANDLE CreateFileA(LPCSTR fileName, DWORD desiredAccess, DWORD shareMode, void* security, DWORD creationDisposition,
                   DWORD flagsAndAttributes, HANDLE templateFile) {
  if (!fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  const std::u16string wide = ql::Latin1ToUtf16(fileName);
  return CreateFileW(wide.c_str(), desiredAccess, shareMode, security, creationDisposition, flagsAndAttributes,
                     templateFile);
}

BOOL ReadFile(HANDLE file, void* buffer, DWORD toRead, LPDWORD read, void* overlapped) {
  // Cleared before any check, so a refused call reports 0 bytes.
  if (read) *read = 0;
  std::shared_ptr<FileObject> object = FindFile(file);
  if (!object) return FALSE;
  if (overlapped || (!buffer && toRead > 0)) return Fail(ERROR_INVALID_PARAMETER);
  if (!object->CanRead()) return Fail(ERROR_ACCESS_DENIED);

  auto* bytes = static_cast<char*>(buffer);
  DWORD total = 0;
  while (total < toRead) {
    // With 100 bytes asked for and 60 left in a regular file, the first read gives 60 and the
    // second 0; the call succeeds with 60. At the very end it succeeds with 0.
    const ssize_t got = ::read(object->Fd(), bytes + total, toRead - total);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      if (read) *read = total;
      ql::SetLastErrorFromErrno(errno);
      return FALSE;
    }
    if (got == 0) break;
    total += static_cast<DWORD>(got);
    // A pipe or device returns what it had; another read could block although data is already in
    // hand.
    if (!object->Regular()) break;
  }
  if (read) *read = total;
  return TRUE;
}

BOOL WriteFile(HANDLE file, const void* buffer, DWORD toWrite, LPDWORD written, void* overlapped) {
  if (written) *written = 0;
  std::shared_ptr<FileObject> object = FindFile(file);
  if (!object) return FALSE;
  if (overlapped || (!buffer && toWrite > 0)) return Fail(ERROR_INVALID_PARAMETER);
  if (!object->CanWrite()) return Fail(ERROR_ACCESS_DENIED);

  const auto* bytes = static_cast<const char*>(buffer);
  DWORD total = 0;
  while (total < toWrite) {
    const ssize_t put = ::write(object->Fd(), bytes + total, toWrite - total);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      if (written) *written = total;
      // The bytes written before the failure are still counted; a write that takes nothing is
      // reported as a full disk.
      ql::SetLastErrorFromErrno(put == 0 ? ENOSPC : errno);
      return FALSE;
    }
    total += static_cast<DWORD>(put);
  }
  if (written) *written = total;
  return TRUE;
}

// With a high part, the two halves form one signed number: high -1 and low -16 give -16, high 1
// and low 0 give 4294967296. The high part is input and output, and is changed only on success.
DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD moveMethod) {
  std::shared_ptr<FileObject> object = FindFile(file);
  if (!object) return INVALID_SET_FILE_POINTER;
  // With a high part the distance is 64 bits; without, the low part alone is
  // signed.
  const int64_t move = distanceHigh
                           ? static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(*distanceHigh)) << 32) |
                                                  static_cast<uint32_t>(distance))
                           : distance;
  int64_t base = 0;
  if (moveMethod == FILE_CURRENT) {
    base = lseek(object->Fd(), 0, SEEK_CUR);
  } else if (moveMethod == FILE_END) {
    struct stat st {};
    // Takes the size from fstat, not by seeking to the end, so a move refused below has not
    // shifted the pointer.
    base = fstat(object->Fd(), &st) == 0 ? st.st_size : -1;
  } else if (moveMethod != FILE_BEGIN) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  if (base < 0) {
    ql::SetLastErrorFromErrno(errno);
    return INVALID_SET_FILE_POINTER;
  }
  // A position before the start, or one that a caller without a high part
  // could not read back, is refused and the pointer stays where it was.
  int64_t target = 0;
  // From position 10 a move of -20 is refused. Without a high part, so is 0xFFFFFFF0 plus 0x20,
  // which is 0x100000010 and needs more than 32 bits. A position past the end of the file is
  // allowed.
  if (__builtin_add_overflow(base, move, &target) || target < 0 || (!distanceHigh && target > 0xFFFFFFFFll)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  if (lseek(object->Fd(), target, SEEK_SET) < 0) {
    ql::SetLastErrorFromErrno(errno);
    return INVALID_SET_FILE_POINTER;
  }
  if (distanceHigh) *distanceHigh = static_cast<LONG>(static_cast<uint64_t>(target) >> 32);
  // Position 0x1FFFFFFFF has the low part 0xFFFFFFFF, the same as INVALID_SET_FILE_POINTER; the
  // cleared last error tells it from a failure.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(target);
}

DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh) {
  std::shared_ptr<FileObject> object = FindFile(file);
  if (!object) return kInvalidFileSize;
  struct stat st {};
  if (fstat(object->Fd(), &st) != 0) {
    ql::SetLastErrorFromErrno(errno);
    return kInvalidFileSize;
  }
  const auto size = static_cast<uint64_t>(st.st_size);
  // A file of 5368709120 bytes gives high 1 and low 1073741824. Without `sizeHigh` the caller gets
  // the low half alone.
  if (sizeHigh) *sizeHigh = static_cast<DWORD>(size >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(size);
}

BOOL SetEndOfFile(HANDLE file) {
  std::shared_ptr<FileObject> object = FindFile(file);
  if (!object) return FALSE;
  if (!object->CanWrite()) return Fail(ERROR_ACCESS_DENIED);
  // The current position becomes the file's size: the file is cut there, or grown with zero bytes
  // if the position lies past its end. The pointer itself does not move.
  const off_t position = lseek(object->Fd(), 0, SEEK_CUR);
  if (position < 0 || ftruncate(object->Fd(), position) != 0) {
    ql::SetLastErrorFromErrno(errno);
    return FALSE;
  }
  return TRUE;
}

BOOL FlushFileBuffers(HANDLE file) {
  std::shared_ptr<FileObject> object = FindFile(file);
  if (!object) return FALSE;
  if (!object->CanWrite()) return Fail(ERROR_ACCESS_DENIED);
  // fsync waits until the system has handed the file's data to the device, so this can take far
  // longer than the writes before it.
  if (fsync(object->Fd()) != 0) {
    ql::SetLastErrorFromErrno(errno);
    return FALSE;
  }
  return TRUE;
}
