// Global memory blocks: heap objects in the handle register, so that a
// stale or forged handle is refused.
#include "platform/globalmemory.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <vector>

#include "handles.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace ql {
namespace {

class GlobalBlock final : public HandleObject {
 public:
  static constexpr HandleKind kKind = HandleKind::GlobalMemory;
  // An empty block still has a byte, so that locking it gives an address.
  explicit GlobalBlock(SIZE_T size) : HandleObject(kKind), size(size), bytes(std::max<SIZE_T>(size, 1)) {}

  const SIZE_T size;
  std::vector<BYTE> bytes;
  DWORD locks = 0;
};

std::shared_ptr<GlobalBlock> FindBlock(HGLOBAL handle) {
  std::shared_ptr<GlobalBlock> block = FindHandleOf<GlobalBlock>(handle);
  if (!block) SetLastError(ERROR_INVALID_HANDLE);
  return block;
}

}  // namespace
}  // namespace ql

HGLOBAL GlobalAlloc(UINT, SIZE_T bytes) {
  try {
    return ql::RegisterHandle(std::make_shared<ql::GlobalBlock>(bytes));
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  } catch (const std::length_error&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  }
  return nullptr;
}

LPVOID GlobalLock(HGLOBAL handle) {
  const auto block = ql::FindBlock(handle);
  if (!block) return nullptr;
  ++block->locks;
  return block->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL handle) {
  const auto block = ql::FindBlock(handle);
  if (!block) return FALSE;
  if (block->locks == 0) {
    SetLastError(ERROR_NOT_LOCKED);
    return FALSE;
  }
  if (--block->locks > 0) return TRUE;
  SetLastError(ERROR_SUCCESS);
  return FALSE;
}

SIZE_T GlobalSize(HGLOBAL handle) {
  const auto block = ql::FindBlock(handle);
  return block ? block->size : 0;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
  if (!ql::FindBlock(handle) || !CloseHandle(handle)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return handle;
  }
  return nullptr;
}
