// What the kernel holds once per process: the session manager with the
// kernel trace log, the thread the kernel runs on, whether it is
// initialised, and the last error recorded outside any session. (The host's
// pre-initialise record, which the sessions read too, is kept by the
// runtime: runtime/preinitialise.h.)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "manager/sessionmanager.h"

namespace ql {

// The session manager, or null.
TSessionMngr* SessionManager();
// True while ReleaseSessionManager frees the manager.
bool SessionManagerReleasing();
// TE_ALREADYINITIALISED when the manager exists. Otherwise makes the kernel
// trace log and the manager, whose timer and windows belong to the calling
// thread, which becomes the kernel's thread; TE_OK.
int32_t CreateSessionManager(const TSessionMngr::SessionFactory& factory);
// Frees the manager (and with it every session still listed) and the kernel
// trace log. Only on the kernel's thread.
void ReleaseSessionManager();
// The calling thread is the kernel's.
bool OnKernelThread();

// Set by QuillonInitialiseW; cleared when QuillonFinalise frees the kernel.
bool KernelInitialised();
void SetKernelInitialised(bool on);

struct KernelError {
  int32_t code = 0;
  std::u16string text;
};
// The last error of the kernel as a whole (a failed initialisation).
void RememberLastError(int32_t code, std::u16string_view text);
KernelError LastKernelError();

}  // namespace ql
