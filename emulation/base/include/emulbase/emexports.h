// The 20 exports every emulation module offers the kernel, each of the type
// the kernel binds it with (api/moduleexports.h). A handle is the
// EmulSession pointer EmOpenSession stored; an export given a handle that is
// not one of the module's open sessions answers TE_INVALID_HANDLE and does
// nothing. EmKeybPress's record is a PcKeyEvent.
//
// A module gets these by building with ql_emulation_module (CMake), which
// compiles them into the module around its descriptor
// (ql::ThisEmulationModule()).
#pragma once

#include <cstdint>

#include "platform/win32types.h"

// The interface version EmValidate accepts.
inline constexpr uint64_t kEmInterfaceVersion = 41;

QL_EXPORT int32_t EmInitialise();
QL_EXPORT int32_t EmFinalise();
// Request 0: TE_OK for version kEmulationInterfaceVersion, else TE_WRONGVER.
// Request 1: stores the module's short name where `value` points (when not
// null). Others: TE_FAIL.
QL_EXPORT int32_t EmValidate(void* reserved, int32_t request, uint64_t value);
QL_EXPORT int32_t EmOpenSession(void* kernelSession, HMODULE kernel, void** handle);
QL_EXPORT int32_t EmCloseSession(void* handle);
QL_EXPORT int32_t EmLoad(void* handle, const char16_t* configFile, uint64_t value1, uint64_t value2);
QL_EXPORT int32_t EmSave(void* handle, const char16_t* configFile);
QL_EXPORT int32_t EmSetDefaults(void* handle, uint64_t value1, uint64_t value2, uint64_t value3);
QL_EXPORT int32_t EmHasChanged(void* handle, uint8_t* changed);
QL_EXPORT int32_t EmOkToConnect(void* handle, uint8_t* ok, uint64_t reserved1, uint64_t reserved2);
// Answers the number of bytes taken.
QL_EXPORT int32_t EmDisplayStr(void* handle, const uint8_t* data, uint32_t length, uint64_t extra);
QL_EXPORT int32_t EmReceivePacket(void* handle, const uint8_t* data, uint32_t length, int32_t status);
QL_EXPORT int32_t EmKeybPress(void* handle, const void* event, uint32_t flags, uint8_t* handled);
QL_EXPORT int32_t EmVirtualKey(void* handle, int32_t key, uint32_t flags, uint64_t reserved);
QL_EXPORT int32_t EmKeybString(void* handle, const char16_t* characters, uint32_t count, uint32_t flags);
QL_EXPORT int32_t EmKeyMapMngr(void* handle, int32_t request, int64_t argument, void* pointer, uint64_t* result);
QL_EXPORT int32_t EmNotify(void* handle, int32_t type, uint64_t value1, uint64_t value2);
QL_EXPORT int32_t EmMessage(void* handle, uint32_t id, WPARAM argument, LPARAM record);
QL_EXPORT int32_t EmClearScreen(void* handle, uint64_t value1, uint64_t value2, uint64_t value3);
QL_EXPORT int32_t EmulReset(void* handle, uint64_t value1, uint64_t value2, uint64_t value3);
