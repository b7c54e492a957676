// The exports of one emulation module, compiled into each module's library
// so that they stay visible in it; they serve the module's descriptor.
#include "emulbase/emexports.h"

#include <type_traits>
#include <utility>

#include "api/moduleexports.h"
#include "emulbase/emulmodule.h"
#include "emulbase/emulsession.h"
#include "emulbase/keys.h"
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

EmulSession* Open(const void* handle) { return g_module ? g_module->Find(handle) : nullptr; }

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

int32_t EmOpenSession(void* kernelSession, HMODULE kernel, void** handle) {
  if (!handle) return TE_NULLPOINTERACCESS;
  *handle = nullptr;
  if (!g_module) return TE_MEMORY_ALLOC_FAIL;
  EmulSession* session = nullptr;
  const int32_t result = g_module->OpenSession(kernelSession, kernel, &session);
  *handle = session;
  return result;
}

int32_t EmCloseSession(void* handle) { return g_module ? g_module->CloseSession(handle) : TE_INVALID_HANDLE; }

int32_t EmLoad(void* handle, const char16_t* configFile, uint64_t value1, uint64_t value2) {
  EmulSession* session = Open(handle);
  return session ? session->Load(configFile, value1, value2) : TE_INVALID_HANDLE;
}

int32_t EmSave(void* handle, const char16_t* configFile) {
  EmulSession* session = Open(handle);
  return session ? session->Save(configFile) : TE_INVALID_HANDLE;
}

int32_t EmSetDefaults(void* handle, uint64_t value1, uint64_t value2, uint64_t value3) {
  EmulSession* session = Open(handle);
  if (!session) return TE_INVALID_HANDLE;
  session->SetDefaults(value1, value2, value3);
  return TE_OK;
}

int32_t EmHasChanged(void* handle, uint8_t* changed) {
  EmulSession* session = Open(handle);
  if (!session) return TE_INVALID_HANDLE;
  if (!changed) return TE_INVALID_PARAM;
  *changed = session->HasChanged() ? 1 : 0;
  return TE_OK;
}

int32_t EmOkToConnect(void* handle, uint8_t* ok, uint64_t /*reserved1*/, uint64_t /*reserved2*/) {
  EmulSession* session = Open(handle);
  if (!session) return TE_INVALID_HANDLE;
  if (!ok) return TE_INVALID_PARAM;
  *ok = session->OkToConnect() ? 1 : 0;
  return TE_OK;
}

int32_t EmDisplayStr(void* handle, const uint8_t* data, uint32_t length, uint64_t extra) {
  EmulSession* session = Open(handle);
  return session ? session->DisplayString(data, length, extra) : TE_INVALID_HANDLE;
}

int32_t EmReceivePacket(void* handle, const uint8_t* data, uint32_t length, int32_t status) {
  EmulSession* session = Open(handle);
  return session ? session->ReceivePacket(data, length, status) : TE_INVALID_HANDLE;
}

int32_t EmKeybPress(void* handle, const void* event, uint32_t flags, uint8_t* handled) {
  EmulSession* session = Open(handle);
  if (!session) return TE_INVALID_HANDLE;
  if (!event) return TE_INVALID_PARAM;
  const bool used = session->KeybPress(*static_cast<const PcKeyEvent*>(event), flags);
  if (handled) *handled = used ? 1 : 0;
  return TE_OK;
}

int32_t EmVirtualKey(void* handle, int32_t key, uint32_t flags, uint64_t /*reserved*/) {
  EmulSession* session = Open(handle);
  if (!session) return TE_INVALID_HANDLE;
  session->VirtualKey(key, flags);
  return TE_OK;
}

int32_t EmKeybString(void* handle, const char16_t* characters, uint32_t count, uint32_t flags) {
  EmulSession* session = Open(handle);
  if (!session) return TE_INVALID_HANDLE;
  session->KeybString(characters, count, flags);
  return TE_OK;
}

int32_t EmKeyMapMngr(void* handle, int32_t request, int64_t argument, void* pointer, uint64_t* result) {
  EmulSession* session = Open(handle);
  if (!session) return TE_INVALID_HANDLE;
  if (!result) return TE_INVALID_PARAM;
  *result = session->KeyMapRequest(request, argument, pointer);
  return TE_OK;
}

int32_t EmNotify(void* handle, int32_t type, uint64_t value1, uint64_t value2) {
  EmulSession* session = Open(handle);
  if (!session) return TE_INVALID_HANDLE;
  session->Notify(type, value1, value2);
  return TE_OK;
}

int32_t EmMessage(void* handle, uint32_t id, WPARAM argument, LPARAM record) {
  EmulSession* session = Open(handle);
  return session ? session->Message(id, argument, reinterpret_cast<void*>(record)) : TE_INVALID_HANDLE;
}

int32_t EmClearScreen(void* handle, uint64_t value1, uint64_t value2, uint64_t value3) {
  EmulSession* session = Open(handle);
  if (!session) return TE_INVALID_HANDLE;
  session->ClearScreen(value1, value2, value3);
  return TE_OK;
}

int32_t EmulReset(void* handle, uint64_t value1, uint64_t value2, uint64_t value3) {
  EmulSession* session = Open(handle);
  if (!session) return TE_INVALID_HANDLE;
  session->Reset(value1, value2, value3);
  return TE_OK;
}

// Each export has the type the kernel binds it as.
static_assert(std::is_same_v<decltype(&EmInitialise), EmInitialiseFn>);
static_assert(std::is_same_v<decltype(&EmFinalise), EmFinaliseFn>);
static_assert(std::is_same_v<decltype(&EmValidate), EmValidateFn>);
static_assert(std::is_same_v<decltype(&EmOpenSession), EmOpenSessionFn>);
static_assert(std::is_same_v<decltype(&EmCloseSession), EmCloseSessionFn>);
static_assert(std::is_same_v<decltype(&EmKeybString), EmKeybStringFn>);
static_assert(std::is_same_v<decltype(&EmVirtualKey), EmVirtualKeyFn>);
static_assert(std::is_same_v<decltype(&EmKeybPress), EmKeybPressFn>);
static_assert(std::is_same_v<decltype(&EmDisplayStr), EmDisplayStrFn>);
static_assert(std::is_same_v<decltype(&EmReceivePacket), EmReceivePacketFn>);
static_assert(std::is_same_v<decltype(&EmKeyMapMngr), EmKeyMapMngrFn>);
static_assert(std::is_same_v<decltype(&EmulReset), EmulResetFn>);
static_assert(std::is_same_v<decltype(&EmClearScreen), EmClearScreenFn>);
static_assert(std::is_same_v<decltype(&EmLoad), EmLoadFn>);
static_assert(std::is_same_v<decltype(&EmSave), EmSaveFn>);
static_assert(std::is_same_v<decltype(&EmSetDefaults), EmSetDefaultsFn>);
static_assert(std::is_same_v<decltype(&EmHasChanged), EmHasChangedFn>);
static_assert(std::is_same_v<decltype(&EmNotify), EmNotifyFn>);
static_assert(std::is_same_v<decltype(&EmOkToConnect), EmOkToConnectFn>);
static_assert(std::is_same_v<decltype(&EmMessage), EmMessageFn>);
