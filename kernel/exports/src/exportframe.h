// What every export has in common: finding the session a handle names under
// the manager's lock, and the kernel-wide checks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/critseclock.h"
#include "framework/kernelerrors.h"
#include "framework/narrowtwins.h"
#include "manager/kernelstate.h"

namespace ql {

// Runs the operation on the session the handle names, holding the manager
// lock in a scope named after the export, and returns its result.
// TE_NOTINITIALISED while the kernel is being freed; TE_INVALID_HANDLE when
// no session has the handle (before initialisation no session exists).
template <typename Operation>
auto WithSession(uint64_t handle, const char16_t* exportName, Operation operation)
    -> decltype(operation(std::declval<TSession&>())) {
  if (SessionManagerReleasing()) return TE_NOTINITIALISED;
  TSessionMngr* manager = SessionManager();
  if (!manager) return TE_INVALID_HANDLE;
  TCritSecLock lock(&manager->Lock(), exportName, true);
  TSession* session = manager->FindSession(handle);
  if (!session) return TE_INVALID_HANDLE;
  return operation(*session);
}

// The session's work is waiting for the poll: a pass runs at once.
struct WakeAlways {
  bool operator()(const TSession&) const { return true; }
};

// As WithSession; when the session was found and `wake` holds for it after
// the operation, the poll is woken (TSessionMngr::Wake): for the exports
// that queue work for the poll or release held input, as the terminal
// window polls at once after a used key.
template <typename Operation, typename Wake = WakeAlways>
auto WithSessionWaking(uint64_t handle, const char16_t* exportName, Operation operation, Wake wake = {})
    -> decltype(operation(std::declval<TSession&>())) {
  return WithSession(handle, exportName, [&](TSession& session) {
    const auto result = operation(session);
    if (wake(session)) SessionManager()->Wake();
    return result;
  });
}

// The manager of an initialised kernel, for the exports that act on the
// kernel as a whole; null (answer TE_NOTINITIALISED) otherwise.
inline TSessionMngr* InitialisedManager() {
  if (!KernelInitialised() || SessionManagerReleasing()) return nullptr;
  return SessionManager();
}

// A text-producing operation of an M twin: the W operation writes into a
// wide work buffer of the caller's size, whose text is then converted into
// the caller's buffer.
template <typename Operation>
int32_t NarrowList(char* buffer, uint64_t size, uint64_t* required, Operation operation) {
  TWideOutBuffer wide(buffer, size);
  uint64_t length = 0;
  const int32_t result = operation(wide.Data(), wide.Size(), &length);
  return wide.Finish(result, length, required);
}

// A wide text argument as narrow text, for the twins whose base is
// narrow; a null text stays null, one without a narrow form becomes empty.
class NarrowArgument {
 public:
  explicit NarrowArgument(const char16_t* text);
  const char* Get() const { return text_ ? text_->c_str() : nullptr; }

 private:
  std::optional<std::string> text_;
};

// A narrow text argument as wide text; a null text stays null.
class WideArgument {
 public:
  explicit WideArgument(const char* text);
  const char16_t* Get() const { return text_ ? text_->c_str() : nullptr; }

 private:
  std::optional<std::u16string> text_;
};

}  // namespace ql
