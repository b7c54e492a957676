#include "handles.h"

#include <mutex>
#include <unordered_map>

#include "platform/errors.h"
#include "platform/files.h"

namespace ql {
namespace {

struct HandleRegister {
  std::mutex lock;
  std::unordered_map<HANDLE, std::shared_ptr<HandleObject>> objects;
};

// Never destroyed: handles may still be closed while the process exits.
HandleRegister& Register() {
  static HandleRegister* instance = new HandleRegister;
  return *instance;
}

// Takes the object out of the register; null when the handle names none.
std::shared_ptr<HandleObject> Unregister(HANDLE handle) {
  HandleRegister& reg = Register();
  std::lock_guard guard(reg.lock);
  auto found = reg.objects.find(handle);
  if (found == reg.objects.end()) return nullptr;
  std::shared_ptr<HandleObject> object = std::move(found->second);
  reg.objects.erase(found);
  return object;
}

}  // namespace

HANDLE RegisterHandle(std::shared_ptr<HandleObject> object) {
  HANDLE handle = object.get();
  HandleRegister& reg = Register();
  std::lock_guard guard(reg.lock);
  reg.objects.emplace(handle, std::move(object));
  return handle;
}

std::shared_ptr<HandleObject> FindHandle(HANDLE handle) {
  HandleRegister& reg = Register();
  std::lock_guard guard(reg.lock);
  auto found = reg.objects.find(handle);
  return found == reg.objects.end() ? nullptr : found->second;
}

}  // namespace ql

BOOL CloseHandle(HANDLE handle) {
  // The object is released here, outside the register's lock, or when the
  // last call still using it returns.
  if (!ql::Unregister(handle)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
