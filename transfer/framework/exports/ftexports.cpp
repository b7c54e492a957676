// The 17 exports of a file-transfer module, compiled into each deliverable's
// library so that they stay visible in it; they serve the sessions its
// descriptor makes. A handle the module did not hand out is refused.
#include <cstdint>
#include <exception>
#include <new>
#include <set>
#include <type_traits>

#include "api/moduleexports.h"
#include "framework/kernelerrors.h"
#include "xfer/ftexports.h"
#include "xfer/ftmodule.h"
#include "xfer/ftsession.h"

namespace ql::xfer {

namespace {

constexpr int32_t kModuleFailure = -1;

// One count for every session link; the last FtFinalise ends what the
// first FtInitialise started.
int g_links = 0;
// The sessions the module handed out. A kernel that ends after the
// module's static objects (a module that stays loaded, a host that closes
// its sessions at exit) finds none any more instead of a destroyed set.
bool g_sessionsEnded = false;
struct SessionSet {
  std::set<TFtSession*> sessions;
  ~SessionSet() { g_sessionsEnded = true; }
};
std::set<TFtSession*>* OpenSessions() {
  static SessionSet set;
  return g_sessionsEnded ? nullptr : &set.sessions;
}

TFtSession* Find(void* handle) {
  auto* session = static_cast<TFtSession*>(handle);
  const std::set<TFtSession*>* sessions = OpenSessions();
  return sessions && sessions->contains(session) ? session : nullptr;
}

}  // namespace

int LinkCount() { return g_links; }

}  // namespace ql::xfer

using ql::xfer::Find;
using ql::xfer::TFtSession;

int32_t FtInitialise() {
  ++ql::xfer::g_links;
  return TE_OK;
}

int32_t FtFinalise() {
  if (ql::xfer::g_links > 0 && --ql::xfer::g_links == 0) {
    if (auto* endWindows = ql::xfer::ThisTransferModule().EndWindows) endWindows();
  }
  return TE_OK;
}

int32_t FtValidate(void* /*handle*/, int32_t request, uint64_t value) {
  switch (request) {
    case 0: return value == kFileTransferInterfaceVersion ? TE_OK : TE_WRONGVER;
    case 1:
      if (value) *reinterpret_cast<const char16_t**>(value) = ql::xfer::ThisTransferModule().protocolName;
      return TE_OK;
    default: return TE_FAIL;
  }
}

int32_t FtOpen(void* kernelSession, HMODULE kernel, void** handle) {
  if (!handle) return TE_INVALID_PARAM;
  TFtSession* session = nullptr;
  try {
    session = ql::xfer::ThisTransferModule().NewSession(kernelSession, kernel);
  } catch (const std::bad_alloc&) {
    return ql::xfer::kModuleFailure;
  }
  if (!session) return ql::xfer::kModuleFailure;
  if (!ql::xfer::OpenSessions()) {
    delete session;
    return ql::xfer::kModuleFailure;
  }
  ql::xfer::OpenSessions()->insert(session);
  if (auto* windows = ql::xfer::ThisTransferModule().Windows) session->SetWindows(windows());
  *handle = session;
  return session->Open();
}

int32_t FtClose(void* handle) {
  TFtSession* session = Find(handle);
  if (!session) return TE_INVALID_HANDLE;
  ql::xfer::OpenSessions()->erase(session);
  try {
    session->Close();
    delete session;
  } catch (const std::exception&) {
    return ql::xfer::kModuleFailure;
  }
  return TE_OK;
}

int32_t FtStatus(void* handle, uint64_t value1, uint64_t /*value2*/, uint64_t /*value3*/) {
  TFtSession* session = Find(handle);
  return session ? session->Status(value1) : TE_INVALID_HANDLE;
}

int32_t FtManual(void* handle, uint64_t /*value1*/, uint64_t /*value2*/, uint64_t /*value3*/) {
  TFtSession* session = Find(handle);
  return session ? session->Manual() : TE_INVALID_HANDLE;
}

int32_t FtCmdGet(void* handle, const char16_t* remoteFile, const char16_t* localFile) {
  TFtSession* session = Find(handle);
  return session ? session->CmdGet(remoteFile, localFile) : TE_INVALID_HANDLE;
}

int32_t FtCmdSend(void* handle, const char16_t* localFile, const char16_t* remoteFile) {
  TFtSession* session = Find(handle);
  return session ? session->CmdSend(localFile, remoteFile) : TE_INVALID_HANDLE;
}

int32_t FtCmdDir(void* handle, uint64_t /*value1*/, uint64_t /*value2*/, uint64_t /*value3*/) {
  TFtSession* session = Find(handle);
  return session ? session->CmdDir() : TE_INVALID_HANDLE;
}

int32_t FtCmdRemoteTerm(void* handle, uint64_t /*value1*/, uint64_t /*value2*/, uint64_t /*value3*/) {
  TFtSession* session = Find(handle);
  return session ? session->CmdRemoteTerm() : TE_INVALID_HANDLE;
}

int32_t FtCmdServerStart(void* handle, uint64_t /*value1*/, uint64_t /*value2*/, uint64_t /*value3*/) {
  TFtSession* session = Find(handle);
  return session ? session->CmdServerStart() : TE_INVALID_HANDLE;
}

int32_t FtCmdServerTerm(void* handle, uint64_t /*value1*/, uint64_t /*value2*/, uint64_t /*value3*/) {
  TFtSession* session = Find(handle);
  return session ? session->CmdServerTerm() : TE_INVALID_HANDLE;
}

int32_t FtCfgLoad(void* handle, const char16_t* configFile) {
  TFtSession* session = Find(handle);
  return session ? session->CfgLoad(configFile) : TE_INVALID_HANDLE;
}

int32_t FtCfgSave(void* handle, const char16_t* configFile) {
  TFtSession* session = Find(handle);
  return session ? session->CfgSave(configFile) : TE_INVALID_HANDLE;
}

int32_t FtMessage(void* handle, uint32_t id, WPARAM argument, LPARAM record) {
  TFtSession* session = Find(handle);
  return session ? session->Message(id, argument, reinterpret_cast<void*>(record)) : TE_INVALID_HANDLE;
}

int32_t FtEnableMsgBox(void* handle, int32_t on) {
  TFtSession* session = Find(handle);
  return session ? session->EnableMsgBox(on) : TE_INVALID_HANDLE;
}

// The exports keep the kernel's types.
static_assert(std::is_same_v<decltype(&FtInitialise), FtInitialiseFn>);
static_assert(std::is_same_v<decltype(&FtOpen), FtOpenFn>);
static_assert(std::is_same_v<decltype(&FtValidate), FtValidateFn>);
static_assert(std::is_same_v<decltype(&FtCmdGet), FtCmdGetFn>);
static_assert(std::is_same_v<decltype(&FtCmdSend), FtCmdSendFn>);
static_assert(std::is_same_v<decltype(&FtMessage), FtMessageFn>);
static_assert(std::is_same_v<decltype(&FtEnableMsgBox), FtEnableMsgBoxFn>);
static_assert(std::is_same_v<decltype(&FtStatus), FtStatusFn>);
static_assert(std::is_same_v<decltype(&FtCfgLoad), FtCfgLoadFn>);
