// The mutex calls: handles, and the process's table of named mutexes, so
// that every handle of this process to one name shares one mutex.
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "../handles.h"
#include "mutexcore.h"
#include "platform/errors.h"
#include "platform/sync.h"
#include "text/utf16.h"

namespace ql::sync {
namespace {

class MutexHandle : public HandleObject {
 public:
  static constexpr HandleKind kKind = HandleKind::Mutex;
  explicit MutexHandle(std::shared_ptr<MutexCore> core) : HandleObject(kKind), core_(std::move(core)) {}
  MutexCore& Core() const { return *core_; }

 private:
  const std::shared_ptr<MutexCore> core_;
};

// The named mutexes this process holds open, by the path of their file.
struct NamedMutexes {
  std::mutex lock;
  std::unordered_map<std::string, std::weak_ptr<MutexCore>> cores;
};

// Never destroyed: handles may still be used while the process exits.
NamedMutexes& Table() {
  static NamedMutexes* table = new NamedMutexes;
  return *table;
}

HANDLE NewHandle(std::shared_ptr<MutexCore> core) {
  return RegisterHandle(std::make_shared<MutexHandle>(std::move(core)));
}

// The mutex of a name, from this process's table or from its file; null
// with the last error set when there is none.
std::shared_ptr<MutexCore> FindNamed(std::u16string_view name, bool create, bool initialOwner, bool& existed) {
  std::string path;
  if (const DWORD error = MutexFilePath(name, path); error != ERROR_SUCCESS) {
    SetLastError(error);
    return nullptr;
  }
  NamedMutexes& table = Table();
  std::lock_guard guard(table.lock);
  std::weak_ptr<MutexCore>& entry = table.cores[path];
  if (std::shared_ptr<MutexCore> core = entry.lock()) {
    existed = true;
    return core;
  }
  std::unique_ptr<MutexFile> file;
  if (const DWORD error = MutexFile::Open(path, create, initialOwner, file, existed); error != ERROR_SUCCESS) {
    table.cores.erase(path);
    SetLastError(error);
    return nullptr;
  }
  std::shared_ptr<MutexCore> core = MutexCore::Make(std::move(file), initialOwner && !existed);
  entry = core;
  return core;
}

}  // namespace
}  // namespace ql::sync

using ql::sync::MutexCore;
using ql::sync::MutexHandle;

HANDLE CreateMutexW(void* security, BOOL initialOwner, LPCWSTR name) {
  if (security) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  bool existed = false;
  std::shared_ptr<MutexCore> core = ql::Length(name) == 0
                                        ? MutexCore::Make(nullptr, initialOwner)
                                        : ql::sync::FindNamed(ql::View(name), true, initialOwner, existed);
  if (!core) return nullptr;
  HANDLE handle = ql::sync::NewHandle(std::move(core));
  SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return handle;
}

HANDLE OpenMutexW(DWORD, BOOL, LPCWSTR name) {
  if (ql::Length(name) == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  bool existed = false;
  std::shared_ptr<MutexCore> core = ql::sync::FindNamed(ql::View(name), false, false, existed);
  return core ? ql::sync::NewHandle(std::move(core)) : nullptr;
}

BOOL ReleaseMutex(HANDLE mutex) {
  std::shared_ptr<MutexHandle> handle = ql::FindHandleOf<MutexHandle>(mutex);
  if (!handle) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!handle->Core().Release()) {
    SetLastError(ERROR_NOT_OWNER);
    return FALSE;
  }
  return TRUE;
}

DWORD WaitForSingleObject(HANDLE object, DWORD timeoutMs) {
  std::shared_ptr<MutexHandle> handle = ql::FindHandleOf<MutexHandle>(object);
  if (!handle) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  return handle->Core().Wait(timeoutMs);
}
