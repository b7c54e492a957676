#include "framework/fileio.h"

#include <atomic>

#include "framework/kernelerrors.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/ticks.h"

namespace ql {

namespace {

HANDLE CreateFileOf(const WCHAR* name, DWORD access, DWORD share, DWORD disposition, DWORD flags) {
  return CreateFileW(name, access, share, nullptr, disposition, flags, nullptr);
}

HANDLE CreateFileOf(const char* name, DWORD access, DWORD share, DWORD disposition, DWORD flags) {
  return CreateFileA(name, access, share, nullptr, disposition, flags, nullptr);
}

// Elapsed time in wrapping 32-bit ticks, so the test holds across the wrap.
bool RetryTimeOver(DWORD start, DWORD retryMs) { return GetTickCount() - start > retryMs; }

template <typename Char>
HANDLE OpenFileRetry(const Char* name, DWORD access, DWORD share, DWORD disposition, DWORD flags, DWORD* error,
                     DWORD retryMs) {
  HANDLE file = CreateFileOf(name, access, share, disposition, flags);
  DWORD lastError = 0;
  if (file == INVALID_HANDLE_VALUE) {
    lastError = GetLastError();
    if (retryMs != 0) {
      const DWORD start = GetTickCount();
      while (file == INVALID_HANDLE_VALUE && lastError == ERROR_SHARING_VIOLATION && !RetryTimeOver(start, retryMs)) {
        RandomBackoff();
        file = CreateFileOf(name, access, share, disposition, flags);
        lastError = GetLastError();
      }
    }
  }
  if (error) *error = lastError;
  return file;
}

template <typename Char>
bool FileExists(const Char* name) {
  HANDLE file = CreateFileOf(name, 0, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

// A 32-bit linear congruential generator; its high bits are well mixed.
uint32_t NextRandom() {
  static std::atomic<uint32_t> state{GetTickCount()};
  uint32_t current = state.load(std::memory_order_relaxed);
  uint32_t next;
  do {
    next = current * 1664525u + 1013904223u;
  } while (!state.compare_exchange_weak(current, next, std::memory_order_relaxed));
  return next >> 16;
}

}  // namespace

HANDLE OpenFileRetryW(const WCHAR* fileName, DWORD desiredAccess, DWORD shareMode, DWORD creationDisposition,
                      DWORD flagsAndAttributes, DWORD* error, DWORD retryMs) {
  return OpenFileRetry(fileName, desiredAccess, shareMode, creationDisposition, flagsAndAttributes, error, retryMs);
}

HANDLE OpenFileRetryA(const char* fileName, DWORD desiredAccess, DWORD shareMode, DWORD creationDisposition,
                      DWORD flagsAndAttributes, DWORD* error, DWORD retryMs) {
  return OpenFileRetry(fileName, desiredAccess, shareMode, creationDisposition, flagsAndAttributes, error, retryMs);
}

DWORD CloseFile(HANDLE file) { return CloseHandle(file) ? 0 : GetLastError(); }

bool FileExistsW(const WCHAR* fileName) { return FileExists(fileName); }

bool FileExistsA(const char* fileName) { return FileExists(fileName); }

bool IsDirectory(const WCHAR* path) {
  const DWORD attributes = GetFileAttributesW(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

int32_t CreateDirectoryPath(const WCHAR* path) {
  switch (SHCreateDirectoryExW(nullptr, path, nullptr)) {
    case ERROR_SUCCESS:
    case ERROR_ALREADY_EXISTS:
      return 0;
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
      return TE_INVALID_PATH;
    default:
      return TE_NO_PERMISSION;
  }
}

int32_t CopyFileNoOverwrite(const WCHAR* existingName, const WCHAR* newName) {
  return CopyFileW(existingName, newName, TRUE) ? 0 : TE_FILE_CREATE_FAILED;
}

DWORD ReadFileBlock(HANDLE file, void* buffer, DWORD count, DWORD* transferred) {
  DWORD done = 0;
  const DWORD result = ReadFile(file, buffer, count, &done, nullptr) ? 0 : GetLastError();
  if (transferred) *transferred = done;
  return result;
}

DWORD WriteFileBlock(HANDLE file, const void* buffer, DWORD count, DWORD* transferred) {
  DWORD done = 0;
  const DWORD result = WriteFile(file, buffer, count, &done, nullptr) ? 0 : GetLastError();
  if (transferred) *transferred = done;
  return result;
}

void SeekFile(HANDLE file, LONG distance, DWORD moveMethod, DWORD* position) {
  const DWORD newPosition = SetFilePointer(file, distance, nullptr, moveMethod);
  if (position) *position = newPosition;
}

void RandomBackoff() { Sleep(ql::NextBackoffDelay()); }

DWORD NextBackoffDelay() { return (NextRandom() & 127) + 10; }

}  // namespace ql
