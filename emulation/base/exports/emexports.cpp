// The exports of one emulation module, compiled into each module's library
// so that they stay visible in it; they serve the module's descriptor.
#include "emulbase/emexports.h"

#include <utility>

#include "emulbase/emulmodule.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"

namespace ql {

namespace {

// The module object, from the first EmInitialise to the EmFinalise that
// matches it. A plain pointer: a process that ends without EmFinalise leaves
// its sessions as they are, because closing them from a static destructor
// would call into the kernel and the platform library, whose own statics may
// already be gone.
EmulModule* g_module = nullptr;
uint32_t g_initialiseCount = 0;

EmulSession* Open(const EmulSession* handle) { return g_module ? g_module->Find(handle) : nullptr; }

}  // namespace

}  // namespace ql

using namespace ql;

int32_t EmInitialise() {
  if (g_initialiseCount++ == 0) g_module = new EmulModule(ql::ThisEmulationModule());
  return TE_OK;
}

int32_t EmFinalise() {
  if (g_initialiseCount > 0 && --g_initialiseCount == 0) delete std::exchange(g_module, nullptr);
  return TE_OK;
}

int32_t EmValidate(void* /*reserved*/, int32_t request, uint64_t value) {
  switch (request) {
    case 0: return value == kEmInterfaceVersion ? TE_OK : TE_WRONGVER;
    case 1:
      if (value) *reinterpret_cast<const char16_t**>(value) = ql::ThisEmulationModule().ShortName;
      return TE_OK;
    default: return TE_FAIL;
  }
}

int32_t EmOpenSession(void* kernelSession, HMODULE kernel, EmulSession** handle) {
  if (!handle) return TE_NULLPOINTERACCESS;
  if (!g_module) {
    *handle = nullptr;
    return TE_MEMORY_ALLOC_FAIL;
  }
  return g_module->OpenSession(kernelSession, kernel, handle);
}

int32_t EmCloseSession(EmulSession* handle) { return g_module ? g_module->CloseSession(handle) : TE_INVALID_HANDLE; }

int32_t EmLoad(EmulSession* handle, const char16_t* configFile, uint64_t value1, uint64_t value2) {
  EmulSession* session = Open(handle);
  return session ? session->Load(configFile, value1, value2) : TE_INVALID_HANDLE;
}

int32_t EmSave(EmulSession* handle, const char16_t* configFile) {
  EmulSession* session = Open(handle);
  return session ? session->Save(configFile) : TE_INVALID_HANDLE;
}

int32_t EmSetDefaults(EmulSession* handle, uint64_t value1, uint64_t value2, uint64_t value3) {
  EmulSession* session = Open(handle);
  if (!session) return TE_INVALID_HANDLE;
  session->SetDefaults(value1, value2, value3);
  return TE_OK;
}

int32_t EmHasChanged(EmulSession* handle, uint8_t* changed) {
  EmulSession* session = Open(handle);
  if (!session) return TE_INVALID_HANDLE;
  if (!changed) return TE_INVALID_PARAM;
  *changed = session->HasChanged() ? 1 : 0;
  return TE_OK;
}

int32_t EmOkToConnect(EmulSession* handle, uint8_t* ok, uint64_t /*reserved1*/, uint64_t /*reserved2*/) {
  EmulSession* session = Open(handle);
  if (!session) return TE_INVALID_HANDLE;
  if (!ok) return TE_INVALID_PARAM;
  *ok = session->OkToConnect() ? 1 : 0;
  return TE_OK;
}

int32_t EmDisplayStr(EmulSession* handle, const uint8_t* data, uint32_t length, uint64_t extra) {
  EmulSession* session = Open(handle);
  return session ? session->DisplayString(data, length, extra) : TE_INVALID_HANDLE;
}

int32_t EmReceivePacket(EmulSession* handle, const uint8_t* data, uint32_t length, int32_t status) {
  EmulSession* session = Open(handle);
  return session ? session->ReceivePacket(data, length, status) : TE_INVALID_HANDLE;
}

int32_t EmKeybPress(EmulSession* handle, const PcKeyEvent* event, uint32_t flags, uint8_t* handled) {
  EmulSession* session = Open(handle);
  if (!session) return TE_INVALID_HANDLE;
  if (!event) return TE_INVALID_PARAM;
  const bool used = session->KeybPress(*event, flags);
  if (handled) *handled = used ? 1 : 0;
  return TE_OK;
}

int32_t EmVirtualKey(EmulSession* handle, int32_t key, uint32_t flags, uint64_t /*reserved*/) {
  EmulSession* session = Open(handle);
  if (!session) return TE_INVALID_HANDLE;
  session->VirtualKey(key, flags);
  return TE_OK;
}

int32_t EmKeybString(EmulSession* handle, const char16_t* characters, uint32_t count, uint32_t flags) {
  EmulSession* session = Open(handle);
  if (!session) return TE_INVALID_HANDLE;
  session->KeybString(characters, count, flags);
  return TE_OK;
}

int32_t EmKeyMapMngr(EmulSession* handle, int32_t request, int64_t argument, void* pointer, uint64_t* result) {
  EmulSession* session = Open(handle);
  if (!session) return TE_INVALID_HANDLE;
  if (!result) return TE_INVALID_PARAM;
  *result = session->KeyMapRequest(request, argument, pointer);
  return TE_OK;
}

int32_t EmNotify(EmulSession* handle, int32_t type, uint64_t value1, uint64_t value2) {
  EmulSession* session = Open(handle);
  if (!session) return TE_INVALID_HANDLE;
  session->Notify(type, value1, value2);
  return TE_OK;
}

int32_t EmMessage(EmulSession* handle, uint32_t id, WPARAM argument, LPARAM record) {
  EmulSession* session = Open(handle);
  return session ? session->Message(id, argument, reinterpret_cast<void*>(record)) : TE_INVALID_HANDLE;
}

int32_t EmClearScreen(EmulSession* handle, uint64_t value1, uint64_t value2, uint64_t value3) {
  EmulSession* session = Open(handle);
  if (!session) return TE_INVALID_HANDLE;
  session->ClearScreen(value1, value2, value3);
  return TE_OK;
}

int32_t EmulReset(EmulSession* handle, uint64_t value1, uint64_t value2, uint64_t value3) {
  EmulSession* session = Open(handle);
  if (!session) return TE_INVALID_HANDLE;
  session->Reset(value1, value2, value3);
  return TE_OK;
}
