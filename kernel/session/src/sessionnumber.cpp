#include "session/sessionnumber.h"

#include <array>

#include "platform/errors.h"
#include "platform/registry.h"
#include "platform/sync.h"

namespace ql {

namespace {

constexpr const char16_t* kMutexName = u"QuillonV4-sid-2984779kfieuyr";
constexpr const char16_t* kCounterValue = u"SessionId";

// Closes the keys it holds, innermost first.
class KeyChain {
 public:
  ~KeyChain() {
    for (size_t i = count_; i > 0; --i) RegCloseKey(keys_[i - 1]);
  }

  HKEY Last() const { return count_ ? keys_[count_ - 1] : HKEY_CURRENT_USER; }

  // Creates or opens the next key below the last one.
  bool Open(const char16_t* name, DWORD options, REGSAM access, DWORD* disposition = nullptr) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(Last(), name, 0, nullptr, options, access, nullptr, &key, disposition) != ERROR_SUCCESS)
      return false;
    keys_[count_++] = key;
    return true;
  }

 private:
  std::array<HKEY, 4> keys_{};
  size_t count_ = 0;
};

}  // namespace

int32_t BumpSessionCounter(bool reset) {
  constexpr REGSAM kProductAccess = KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE;
  KeyChain keys;
  DWORD disposition = 0;
  if (!keys.Open(u"Software", REG_OPTION_NON_VOLATILE, KEY_READ | KEY_CREATE_SUB_KEY) ||
      !keys.Open(u"Corvane", REG_OPTION_NON_VOLATILE, kProductAccess) ||
      !keys.Open(u"Quillon4", REG_OPTION_NON_VOLATILE, kProductAccess) ||
      !keys.Open(u"Volatile", REG_OPTION_VOLATILE, kProductAccess, &disposition))
    return 0;

  int32_t number = 1;
  if (!reset && disposition == REG_OPENED_EXISTING_KEY) {
    DWORD type = 0;
    DWORD stored = 0;
    DWORD size = sizeof stored;
    if (RegQueryValueExW(keys.Last(), kCounterValue, nullptr, &type, reinterpret_cast<BYTE*>(&stored), &size) ==
            ERROR_SUCCESS &&
        type == REG_DWORD && size == sizeof stored)
      number = static_cast<int32_t>(stored);
  }
  const DWORD next = static_cast<DWORD>(number) + 1;
  RegSetValueExW(keys.Last(), kCounterValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&next), sizeof next);
  return number;
}

SessionNumber AllocateSessionNumber(DWORD waitMs) {
  HANDLE mutex = CreateMutexW(nullptr, TRUE, kMutexName);
  if (!mutex) return {1, nullptr};
  const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
  int32_t number = 1;
  // An abandoned mutex is owned all the same; the counter it guards is
  // written in one step, so it is whole.
  bool owned = !existed;
  if (existed) {
    const DWORD wait = WaitForSingleObject(mutex, waitMs);
    owned = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
  }
  if (owned) number = BumpSessionCounter(!existed);
  ReleaseMutex(mutex);
  return {number, mutex};
}

}  // namespace ql
