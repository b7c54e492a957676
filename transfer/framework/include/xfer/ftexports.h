// The 17 Ft* exports of a file-transfer module, as each deliverable that
// compiles in exports/ftexports.cpp offers them.
#pragma once

#include <cstdint>

#include "platform/win32types.h"

// Links are counted here and in FtFinalise, apart from sessions: FtOpen hands out the handle that
// the session calls below look up, until FtClose.
QL_EXPORT int32_t FtInitialise();
QL_EXPORT int32_t FtFinalise();
// Ignores the handle; request 1 takes `value` as the address that receives the protocol name, and
// zero there still gives TE_OK.
QL_EXPORT int32_t FtValidate(void* handle, int32_t request, uint64_t value);
// `*handle` is set before the session's own Open runs, so a failure code from Open still leaves a
// handle for FtClose.
QL_EXPORT int32_t FtOpen(void* kernelSession, HMODULE kernel, void** handle);
QL_EXPORT int32_t FtClose(void* handle);
QL_EXPORT int32_t FtStatus(void* handle, uint64_t value1, uint64_t value2, uint64_t value3);
QL_EXPORT int32_t FtManual(void* handle, uint64_t value1, uint64_t value2, uint64_t value3);
QL_EXPORT int32_t FtCmdGet(void* handle, const char16_t* remoteFile, const char16_t* localFile);
// Source first, as in FtCmdGet, so the local name leads here.
QL_EXPORT int32_t FtCmdSend(void* handle, const char16_t* localFile, const char16_t* remoteFile);
QL_EXPORT int32_t FtCmdDir(void* handle, uint64_t value1, uint64_t value2, uint64_t value3);
QL_EXPORT int32_t FtCmdRemoteTerm(void* handle, uint64_t value1, uint64_t value2, uint64_t value3);
QL_EXPORT int32_t FtCmdServerStart(void* handle, uint64_t value1, uint64_t value2, uint64_t value3);
QL_EXPORT int32_t FtCmdServerTerm(void* handle, uint64_t value1, uint64_t value2, uint64_t value3);
QL_EXPORT int32_t FtCfgLoad(void* handle, const char16_t* configFile);
QL_EXPORT int32_t FtCfgSave(void* handle, const char16_t* configFile);
// `record` carries a pointer, cast back for the session's Message.
QL_EXPORT int32_t FtMessage(void* handle, uint32_t id, WPARAM argument, LPARAM record);
QL_EXPORT int32_t FtEnableMsgBox(void* handle, int32_t on);
