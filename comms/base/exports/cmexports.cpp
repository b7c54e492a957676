// The exports of one comms module, compiled into each module's library so
// that they stay visible in it; they serve the module's descriptor.
#include "commsbase/cmexports.h"

#include <string_view>
#include <type_traits>
#include <utility>

#include "api/commsmessages.h"
#include "commsbase/commscodes.h"
#include "commsbase/commsmodule.h"
#include "commsbase/communication.h"
#include "commsbase/moduleglobals.h"
#include "framework/kernelerrors.h"
#include "text/utf16.h"

namespace ql {

namespace {

// The module object, from the first CmInitialise to the CmFinalise that
// matches it. A plain pointer: a process that ends without CmFinalise leaves
// its sessions as they are, because closing them from a static destructor
// would call into libraries (the secure TCP library, OpenSSL) whose own
// statics may already be gone.
CommsModule* g_module = nullptr;
// Counts CmInitialise calls not yet matched by CmFinalise; g_module is created when it leaves 0
// and deleted when it returns there.
int32_t g_initialiseCount = 0;

// Asks the module for the session instead of casting the handle. The result is null as well while
// no module object exists, so the exports below need only this one test. Not to be confused with
// g_module->Open, which CmOpen uses to make a session.
Communication* Open(const void* handle) { return g_module ? g_module->Find(handle) : nullptr; }

}  // namespace

}  // namespace ql

using namespace ql;

// Null before the first CmInitialise and from the start of the last CmFinalise.
CommsModule* ql::LoadedCommsModule() { return g_module; }

int32_t CmInitialise() {
  // Only the call that finds the count at 0 builds the module. Two calls take it from 0 to 2, and
  // the module then lives until the second CmFinalise.
  if (g_initialiseCount++ == 0) {
    const ql::CommsModuleDescriptor& descriptor = ql::ThisCommsModule();
    g_module = new CommsModule(descriptor);
    // StartUp is optional. It runs once g_module is set, so LoadedCommsModule() already works
    // inside it.
    if (descriptor.StartUp) descriptor.StartUp();
  }
  return TE_OK;
}

int32_t CmFinalise() {
  // A surplus CmFinalise finds the count at 0 and does nothing, so the count cannot go negative
  // and upset a later CmInitialise.
  if (g_initialiseCount > 0 && --g_initialiseCount == 0) {
    // The exchange clears g_module before the destructor runs, so a call that comes back into the
    // exports during teardown finds no module rather than a half-destroyed one. ShutDown follows,
    // when the module object is gone.
    delete std::exchange(g_module, nullptr);
    if (ql::ThisCommsModule().ShutDown) ql::ThisCommsModule().ShutDown();
  }
  return TE_OK;
}

// Reads only the descriptor, so it also answers before CmInitialise. The request decides what
// value is: a plain number for 0, an address to write to for 1.
int32_t CmValidate(void* /*reserved*/, int32_t request, uint64_t value) {
  switch (request) {
    case 0: return value == kCommsInterfaceVersion ? TE_OK : TE_WRONGVER;
    case 1:
      if (value) *reinterpret_cast<const char16_t**>(value) = ql::ThisCommsModule().ShortName;
      return TE_OK;
    default: return TE_FAIL;
  }
}

int32_t CmOpen(void* kernelSession, HMODULE kernel, void** handle) {
  if (!handle) return TE_NULLPOINTERACCESS;
  // Without a module the caller's handle is cleared, so no old value in it can pass for a session.
  if (!g_module) {
    *handle = nullptr;
    return TE_MEMORY_ALLOC_FAIL;
  }
  return g_module->Open(kernelSession, kernel, handle);
}

// The handle goes to the module itself, not through the lookup above, because the module holds the
// list of sessions that the closed one has to leave.
int32_t CmClose(void* handle) { return g_module ? g_module->Close(handle) : TE_INVALID_HANDLE; }

int32_t CmConnect(void* handle, uint64_t value1, uint64_t value2, uint64_t value3) {
  Communication* session = Open(handle);
  return session ? session->Connect(value1, value2, value3) : TE_INVALID_HANDLE;
}

int32_t CmDisconnect(void* handle) {
  Communication* session = Open(handle);
  return session ? session->Disconnect(true) : TE_INVALID_HANDLE;
}

int32_t CmGetConnectState(void* handle, int32_t* state) {
  Communication* session = Open(handle);
  if (!session) return TE_INVALID_HANDLE;
  // The handle is tested before the output pointer, so a call with both wrong gets
  // TE_INVALID_HANDLE. CmPacketCapable, CmReadPacket and CmChanged keep the same order.
  if (!state) return TE_INVALID_PARAM;
  *state = session->ConnectState();
  return TE_OK;
}

int32_t CmGetInfo(void* /*handle*/, void* /*info*/) { return TE_FAIL; }

// Forwards to CmGetInfo so that the two give the same answer.
int32_t CmSetInfo(void* handle, void* info) { return CmGetInfo(handle, info); }

int32_t CmWriteBlock(void* handle, const void* data, uint64_t length, uint64_t* written) {
  Communication* session = Open(handle);
  // Data, length and written are passed on untested; what they may hold is up to the session's
  // WriteBlock. CmReadBlock and CmWritePacket do likewise.
  return session ? session->WriteBlock(data, length, written) : TE_INVALID_HANDLE;
}

int32_t CmReadBlock(void* handle, void* buffer, uint64_t size, uint64_t* count) {
  Communication* session = Open(handle);
  return session ? session->ReadBlock(buffer, size, count) : TE_INVALID_HANDLE;
}

int32_t CmSendBreak(void* handle, uint64_t /*value1*/, uint64_t /*value2*/, uint64_t /*value3*/) {
  Communication* session = Open(handle);
  return session ? session->SendBreak() : TE_INVALID_HANDLE;
}

int32_t CmUnlockFlow(void* handle, uint64_t /*value1*/, uint64_t /*value2*/, uint64_t /*value3*/) {
  Communication* session = Open(handle);
  return session ? session->UnlockSession() : TE_INVALID_HANDLE;
}

int32_t CmPacketCapable(void* handle, uint64_t mode, uint8_t* capable, uint64_t /*reserved*/) {
  Communication* session = Open(handle);
  if (!session) return TE_INVALID_HANDLE;
  if (!capable) return TE_INVALID_PARAM;
  *capable = session->PacketCapable(mode) ? 1 : 0;
  return TE_OK;
}

int32_t CmWritePacket(void* handle, const void* data, uint64_t length, uint64_t* written) {
  Communication* session = Open(handle);
  return session ? session->WritePacket(data, length, written) : TE_INVALID_HANDLE;
}

int32_t CmReadPacket(void* handle, void* buffer, uint64_t size, uint32_t* status, uint64_t* count) {
  Communication* session = Open(handle);
  if (!session) return TE_INVALID_HANDLE;
  // Only status is tested here; buffer, size and count go to the session as they came.
  if (!status) return TE_INVALID_PARAM;
  return session->ReadPacket(buffer, size, status, count);
}

int32_t CmSetDefaults(void* handle, uint64_t /*value1*/, uint64_t /*value2*/, uint64_t /*value3*/) {
  Communication* session = Open(handle);
  if (!session) return TE_INVALID_HANDLE;
  // SetDefaults gives no result to pass on, so finding the session is enough for TE_OK.
  session->SetDefaults();
  return TE_OK;
}

int32_t CmLoad(void* handle, const char16_t* configFile, uint64_t /*reserved*/, uint64_t /*option*/) {
  Communication* session = Open(handle);
  // Only the file name reaches the session; the last two parameters are ignored.
  return session ? session->Load(configFile) : TE_INVALID_HANDLE;
}

int32_t CmSave(void* handle, const char16_t* configFile) {
  Communication* session = Open(handle);
  return session ? session->Save(configFile) : TE_INVALID_HANDLE;
}

int32_t CmChanged(void* handle, uint8_t* changed) {
  Communication* session = Open(handle);
  if (!session) return TE_INVALID_HANDLE;
  if (!changed) return TE_INVALID_PARAM;
  *changed = session->Changed() ? 1 : 0;
  return TE_OK;
}

int32_t CmSetTerminalType(void* handle, const char16_t* terminalType, uint64_t /*value1*/, uint64_t /*value2*/) {
  Communication* session = Open(handle);
  return session ? session->SetTerminalType(terminalType) : TE_INVALID_HANDLE;
}

uint8_t CmPoll(void* handle, uint64_t /*value1*/, uint64_t /*value2*/, uint64_t /*value3*/) {
  Communication* session = Open(handle);
  // The return type is a byte with no room for a TE_ code, hence 0 for an unknown handle.
  return session ? session->Poll() : 0;
}

// The module's own messages first, answered with or without a session.
int32_t CmMessage(void* handle, uint32_t id, WPARAM argument, LPARAM record) {
  // What record points to depends on the message: a string pointer, a character buffer or an
  // int32_t for the module's own messages, and whatever the session expects for the rest.
  void* pointer = reinterpret_cast<void*>(record);
  switch (id) {
    case kCmMsgModuleName:
      if (!pointer) return TE_INVALID_PARAM;
      *static_cast<const char16_t**>(pointer) = ql::ThisCommsModule().ModuleName;
      return TE_OK;
    case kCmMsgMessageBoxes:
      // Any argument but 0 switches message boxes on. The setting belongs to the module, not to a
      // session, and it has taken effect even though the answer is TE_UNKNOWN_MSG.
      ql::SetMessageBoxes(argument != 0);
      return TE_UNKNOWN_MSG;
    case kCmMsgVersion: {
      const std::u16string version = ql::Latin1ToUtf16(ql::ThisCommsModule().VersionText);
      // The argument is the buffer's size in char16_t units, terminator included. A version of 5
      // characters is refused with 5 (5 >= 5) and fits with 6. A null buffer gets the same code,
      // and nothing is written in either case.
      if (!pointer || version.size() >= argument) return TE_BUFFTOOSMALL;
      auto* buffer = static_cast<char16_t*>(pointer);
      version.copy(buffer, version.size());
      // std::u16string::copy writes no terminator, so it is added here; the size test has left
      // room for it.
      buffer[version.size()] = 0;
      return TE_OK;
    }
    case kCmMsgModuleKind:
      if (!pointer) return TE_INVALID_PARAM;
      *static_cast<int32_t*>(pointer) = ql::ThisCommsModule().ModuleKind;
      return TE_OK;
    default: break;
  }
  Communication* session = Open(handle);
  // From here on a message needs an open session.
  if (!session) return TE_INVALID_HANDLE;
  if (id == kCmMsgResetHandler) {
    // This id is turned into kCmMsgReset with argument 0. The handler's result is dropped and the
    // caller gets TE_OK; other ids pass through unchanged and return the session's own result.
    session->DispatchMessage(kCmMsgReset, 0, pointer);
    return TE_OK;
  }
  return session->DispatchMessage(id, argument, pointer);
}

// Each export has the type the kernel binds it as.
static_assert(std::is_same_v<decltype(&CmInitialise), CmInitialiseFn>);
// The kernel finds the exports by name, which carries no type to check at run time. The comparison
// is exact, so even a uint64_t parameter narrowed to uint32_t on one side stops the build here. A
// new export needs a line of its own.
static_assert(std::is_same_v<decltype(&CmFinalise), CmFinaliseFn>);
static_assert(std::is_same_v<decltype(&CmValidate), CmValidateFn>);
static_assert(std::is_same_v<decltype(&CmOpen), CmOpenFn>);
static_assert(std::is_same_v<decltype(&CmClose), CmCloseFn>);
static_assert(std::is_same_v<decltype(&CmConnect), CmConnectFn>);
static_assert(std::is_same_v<decltype(&CmDisconnect), CmDisconnectFn>);
static_assert(std::is_same_v<decltype(&CmGetConnectState), CmGetConnectStateFn>);
static_assert(std::is_same_v<decltype(&CmGetInfo), CmGetInfoFn>);
static_assert(std::is_same_v<decltype(&CmSetInfo), CmSetInfoFn>);
static_assert(std::is_same_v<decltype(&CmWriteBlock), CmWriteBlockFn>);
static_assert(std::is_same_v<decltype(&CmReadBlock), CmReadBlockFn>);
static_assert(std::is_same_v<decltype(&CmSendBreak), CmSendBreakFn>);
static_assert(std::is_same_v<decltype(&CmUnlockFlow), CmUnlockFlowFn>);
static_assert(std::is_same_v<decltype(&CmPacketCapable), CmPacketCapableFn>);
static_assert(std::is_same_v<decltype(&CmWritePacket), CmWritePacketFn>);
static_assert(std::is_same_v<decltype(&CmReadPacket), CmReadPacketFn>);
static_assert(std::is_same_v<decltype(&CmSetDefaults), CmSetDefaultsFn>);
static_assert(std::is_same_v<decltype(&CmLoad), CmLoadFn>);
static_assert(std::is_same_v<decltype(&CmSave), CmSaveFn>);
static_assert(std::is_same_v<decltype(&CmChanged), CmChangedFn>);
static_assert(std::is_same_v<decltype(&CmSetTerminalType), CmSetTerminalTypeFn>);
static_assert(std::is_same_v<decltype(&CmPoll), CmPollFn>);
static_assert(std::is_same_v<decltype(&CmMessage), CmMessageFn>);
