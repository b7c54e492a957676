// The 24 exports every comms module offers the kernel; the kernel binds them
// by name with the types of api/moduleexports.h. A handle is the session
// pointer CmOpen stored; an export given a handle that is not one of the
// module's open sessions answers TE_INVALID_HANDLE (CmPoll 0) and does nothing.
//
// A module gets these by building with ql_comms_module (CMake), which
// compiles them into the module around its descriptor
// (ql::ThisCommsModule()).
#pragma once

#include <cstdint>

#include "api/moduleexports.h"
#include "platform/win32types.h"

QL_EXPORT int32_t CmInitialise();
QL_EXPORT int32_t CmFinalise();
// Request 0: TE_OK for interface version kCommsInterfaceVersion, else
// TE_WRONGVER. Request 1: stores the address of the module's short name
// where `value` points (when not null). Others: TE_FAIL.
QL_EXPORT int32_t CmValidate(void* reserved, int32_t request, uint64_t value);
QL_EXPORT int32_t CmOpen(void* kernelSession, HMODULE kernel, void** handle);
QL_EXPORT int32_t CmClose(void* handle);
QL_EXPORT int32_t CmConnect(void* handle, uint64_t value1, uint64_t value2, uint64_t value3);
QL_EXPORT int32_t CmDisconnect(void* handle);
QL_EXPORT int32_t CmGetConnectState(void* handle, int32_t* state);
// Not supported: 10 whatever the arguments.
QL_EXPORT int32_t CmGetInfo(void* handle, void* info);
QL_EXPORT int32_t CmSetInfo(void* handle, void* info);
QL_EXPORT int32_t CmWriteBlock(void* handle, const void* data, uint64_t length, uint64_t* written);
QL_EXPORT int32_t CmReadBlock(void* handle, void* buffer, uint64_t size, uint64_t* count);
QL_EXPORT int32_t CmSendBreak(void* handle, uint64_t value1, uint64_t value2, uint64_t value3);
QL_EXPORT int32_t CmUnlockFlow(void* handle, uint64_t value1, uint64_t value2, uint64_t value3);
QL_EXPORT int32_t CmPacketCapable(void* handle, uint64_t mode, uint8_t* capable, uint64_t reserved);
QL_EXPORT int32_t CmWritePacket(void* handle, const void* data, uint64_t length, uint64_t* written);
QL_EXPORT int32_t CmReadPacket(void* handle, void* buffer, uint64_t size, uint32_t* status, uint64_t* count);
QL_EXPORT int32_t CmSetDefaults(void* handle, uint64_t value1, uint64_t value2, uint64_t value3);
QL_EXPORT int32_t CmLoad(void* handle, const char16_t* configFile, uint64_t reserved, uint64_t option);
QL_EXPORT int32_t CmSave(void* handle, const char16_t* configFile);
QL_EXPORT int32_t CmChanged(void* handle, uint8_t* changed);
QL_EXPORT int32_t CmSetTerminalType(void* handle, const char16_t* terminalType, uint64_t value1, uint64_t value2);
QL_EXPORT uint8_t CmPoll(void* handle, uint64_t value1, uint64_t value2, uint64_t value3);
QL_EXPORT int32_t CmMessage(void* handle, uint32_t id, WPARAM argument, LPARAM record);
