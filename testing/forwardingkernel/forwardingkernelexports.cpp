// The callbacks of forwardingkernel.so, in the order a comms module binds
// them, each forwarded to the test's ForwardedKernel behind the session
// pointer, or answering what a kernel without the part behind it answers.
#include <type_traits>

#include "api/kernelcallbacks.h"
#include "framework/kernelerrors.h"
#include "testing/forwardingkernel.h"

namespace {

ql::testing::ForwardedKernel& K(void* session) { return *static_cast<ql::testing::ForwardedKernel*>(session); }

}  // namespace

QL_EXPORT int32_t ExpQuillonMsg(void* s, uint32_t id, WPARAM argument, LPARAM record) {
  return K(s).QuillonMsg(id, argument, record);
}
QL_EXPORT int32_t ExpCommsMsg(void*, uint32_t, WPARAM, LPARAM) { return TE_NOMODULE; }
QL_EXPORT int32_t ExpEmulMsg(void* s, uint32_t id, WPARAM argument, LPARAM record) {
  return K(s).EmulMsg(id, argument, record);
}
QL_EXPORT int32_t ExpFtMsg(void*, uint32_t, WPARAM, LPARAM) { return TE_NOMODULE; }
QL_EXPORT int32_t ExpGetIniFile(void* s, char16_t* buffer, uint32_t size) { return K(s).GetIniFile(buffer, size); }
QL_EXPORT int32_t ExpWriteLogInfo(void*, int32_t, const void*, uint32_t) { return TE_OK; }
QL_EXPORT int32_t ExpGetConfigFile(void* s, char16_t* buffer, uint32_t size) {
  return K(s).GetConfigFile(buffer, size);
}

// Each export has the type the modules bind it as.
static_assert(std::is_same_v<decltype(&ExpQuillonMsg), ExpQuillonMsgFn>);
static_assert(std::is_same_v<decltype(&ExpCommsMsg), ExpCommsMsgFn>);
static_assert(std::is_same_v<decltype(&ExpEmulMsg), ExpEmulMsgFn>);
static_assert(std::is_same_v<decltype(&ExpFtMsg), ExpFtMsgFn>);
static_assert(std::is_same_v<decltype(&ExpGetIniFile), ExpGetIniFileFn>);
static_assert(std::is_same_v<decltype(&ExpWriteLogInfo), ExpWriteLogInfoFn>);
static_assert(std::is_same_v<decltype(&ExpGetConfigFile), ExpGetConfigFileFn>);
