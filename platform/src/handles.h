// The objects behind HANDLE values (files, registry keys, mutexes and
// directory listings; events share the same model). Each object is created
// on the heap, registered, and named by its address; CloseHandle checks a
// handle against the register before it releases anything, so a stale,
// forged or twice-closed handle is refused with ERROR_INVALID_HANDLE instead
// of touching freed memory.
#pragma once

#include <memory>

#include "platform/win32types.h"

namespace ql {

enum class HandleKind : uint32_t {
  File = 1,
  RegistryKey = 2,
  Mutex = 3,
  DirectoryListing = 4,
  GlobalMemory = 5,
};

class HandleObject {
 public:
  virtual ~HandleObject() = default;
  HandleObject(const HandleObject&) = delete;
  HandleObject& operator=(const HandleObject&) = delete;

  HandleKind Kind() const { return kind_; }

 protected:
  explicit HandleObject(HandleKind kind) : kind_(kind) {}

 private:
  const HandleKind kind_;
};

// Registers a new object and returns its handle, valid until CloseHandle.
HANDLE RegisterHandle(std::shared_ptr<HandleObject> object);

// The live object a handle names, or null. The returned reference keeps the
// object alive while the caller uses it, even if another thread closes the
// handle meanwhile.
std::shared_ptr<HandleObject> FindHandle(HANDLE handle);

// The live object of kind T::kKind a handle names, or null.
template <class T>
std::shared_ptr<T> FindHandleOf(HANDLE handle) {
  std::shared_ptr<HandleObject> object = FindHandle(handle);
  if (!object || object->Kind() != T::kKind) return nullptr;
  return std::static_pointer_cast<T>(object);
}

}  // namespace ql
