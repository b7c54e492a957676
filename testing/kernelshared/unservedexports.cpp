// The kernel callback exports that a stand-in kernel of the tests has no
// part behind: each answers what a kernel without the part answers. The
// kernel libraries of the emulation tests (fakekernel.so, displaykernel.so)
// both carry them beside the exports that reach their own session.
#include "api/kernelcallbacks.h"
#include "framework/kernelerrors.h"
#include "testing/kernelexports.h"

QL_EXPORT int32_t ExpCommsMsg(void*, uint32_t, WPARAM, LPARAM) { return TE_NOMODULE; }
QL_EXPORT int32_t ExpEmulMsg(void*, uint32_t, WPARAM, LPARAM) { return TE_NOMODULE; }
QL_EXPORT int32_t ExpFtMsg(void*, uint32_t, WPARAM, LPARAM) { return TE_NOMODULE; }
QL_EXPORT int32_t ExpGetIniFile(void*, char16_t*, uint32_t) { return TE_BUFFTOOSMALL; }
QL_EXPORT int32_t ExpWriteLogInfo(void*, int32_t, const void*, uint32_t) { return TE_OK; }
QL_EXPORT int32_t ExpGetConfigFile(void*, char16_t*, uint32_t) { return TE_BUFFTOOSMALL; }
QL_EXPORT int32_t ExpCommConnect(void*) { return TE_NOMODULE; }
QL_EXPORT int32_t ExpCommDisconnect(void*) { return TE_NOMODULE; }
QL_EXPORT int32_t ExpCommGetInfo(void*, uint64_t, void*) { return TE_NOMODULE; }
QL_EXPORT int32_t ExpCommSetInfo(void*, uint64_t, void*) { return TE_NOMODULE; }
QL_EXPORT int32_t ExpCommReadBlock(void*, uint64_t, void*, uint32_t, uint32_t*) { return TE_NOMODULE; }
QL_EXPORT int32_t ExpCommWriteBlock(void*, uint64_t, const void*, uint32_t, uint64_t) { return TE_NOMODULE; }
QL_EXPORT int32_t ExpCommReadPacket(void*, uint64_t, void*, uint32_t, uint32_t*, uint32_t*) { return TE_NOMODULE; }
QL_EXPORT int32_t ExpCommWritePacket(void*, uint64_t, const void*, uint32_t, uint64_t) { return TE_NOMODULE; }
QL_EXPORT int32_t ExpCommUnlockFlow(void*, uint64_t, uint64_t, uint64_t) { return TE_OK; }
QL_EXPORT int32_t ExpCommSetTerminalType(void*, uint64_t, const char16_t*) { return TE_OK; }
QL_EXPORT int32_t ExpPrnGetInfo(void*, uint64_t, uint64_t, uint64_t) { return TE_FAIL; }
QL_EXPORT int32_t ExpPrnSetInfo(void*, uint64_t, uint64_t, uint64_t) { return TE_FAIL; }
QL_EXPORT int32_t ExpPauseSession(void*, uint64_t) { return TE_OK; }
QL_EXPORT int32_t ExpFontControl(void*, uint64_t, uint64_t, uint64_t) { return TE_FAIL; }
QL_EXPORT int32_t ExpPropGetValueW(void*, const char16_t*, int32_t, void*, uint64_t*) { return TE_UNKNOWN_PROPERTY; }
QL_EXPORT int32_t ExpPropSetValueW(void*, const char16_t*, int32_t, const void*) { return TE_UNKNOWN_PROPERTY; }
