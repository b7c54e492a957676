// Movable memory blocks named by handles, as the clipboard hands data over:
// the owner allocates a block, locks it to reach its bytes, unlocks it, and
// gives the handle away or frees it. A handle that names no live block is
// refused with ERROR_INVALID_HANDLE, never dereferenced.
#pragma once

#include "platform/win32types.h"

typedef HANDLE HGLOBAL;

// GlobalAlloc's flags: the block may move (always so here) and starts
// zeroed (always so here too).
enum : UINT {
  GMEM_FIXED = 0x0000,
  GMEM_MOVEABLE = 0x0002,
  GMEM_ZEROINIT = 0x0040,
  GHND = GMEM_MOVEABLE | GMEM_ZEROINIT,
};

extern "C" {
// A block of `bytes` zeroed bytes (a block of 0 bytes is valid); null with
// ERROR_NOT_ENOUGH_MEMORY when it cannot be had.
QL_PLATFORM_API HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// The block's first byte, counting one more lock; null with
// ERROR_INVALID_HANDLE for a handle that names no block.
QL_PLATFORM_API LPVOID GlobalLock(HGLOBAL block);
// One lock fewer: TRUE while locks remain; FALSE when the block is now
// unlocked (last error ERROR_SUCCESS) or the handle names no block
// (ERROR_INVALID_HANDLE) or it was not locked (ERROR_NOT_LOCKED).
QL_PLATFORM_API BOOL GlobalUnlock(HGLOBAL block);
// The block's size in bytes; 0 with ERROR_INVALID_HANDLE for a handle that
// names no block.
QL_PLATFORM_API SIZE_T GlobalSize(HGLOBAL block);
// Frees the block: null; the handle itself, with ERROR_INVALID_HANDLE,
// when it names no block.
QL_PLATFORM_API HGLOBAL GlobalFree(HGLOBAL block);
}
