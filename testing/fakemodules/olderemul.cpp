// An emulation module of an older interface for the tests: it exports every
// Em* name but accepts only interface version 40, so the kernel, which asks
// for 41, refuses it before opening a session.
#include <type_traits>

#include "api/moduleexports.h"
#include "framework/kernelerrors.h"

namespace ql::testing {

namespace {

constexpr uint64_t kOlderInterfaceVersion = 40;

}  // namespace

}  // namespace ql::testing

// Only request 0 compares versions, and the match is exact: 40 gives TE_OK, 41 gives TE_WRONGVER.
// Any other request fails before the value is looked at.
QL_EXPORT int32_t EmValidate(void* /*reserved*/, int32_t request, uint64_t value) {
  if (request != 0) return TE_FAIL;
  return value == ql::testing::kOlderInterfaceVersion ? TE_OK : TE_WRONGVER;
}

// The kernel must not get this far.
QL_EXPORT int32_t EmOpenSession(void* /*kernelSession*/, HMODULE /*kernel*/, void** /*handle*/) { return TE_FAIL; }

// From here on the exports are stubs that exist so that every name resolves. They ignore their
// arguments and keep no state, so they may be called in any order.
QL_EXPORT int32_t EmInitialise() { return TE_OK; }
QL_EXPORT int32_t EmFinalise() { return TE_OK; }
QL_EXPORT int32_t EmCloseSession(void*) { return TE_OK; }
QL_EXPORT int32_t EmKeybString(void*, const char16_t*, uint32_t, uint32_t) { return TE_OK; }
QL_EXPORT int32_t EmVirtualKey(void*, int32_t, uint32_t, uint64_t) { return TE_OK; }
QL_EXPORT int32_t EmKeybPress(void*, const void*, uint32_t, uint8_t*) { return TE_OK; }
QL_EXPORT int32_t EmDisplayStr(void*, const uint8_t*, uint32_t, uint64_t) { return 0; }
QL_EXPORT int32_t EmReceivePacket(void*, const uint8_t*, uint32_t, int32_t) { return 0; }
QL_EXPORT int32_t EmKeyMapMngr(void*, int32_t, int64_t, void*, uint64_t*) { return TE_OK; }
QL_EXPORT int32_t EmulReset(void*, uint64_t, uint64_t, uint64_t) { return TE_OK; }
QL_EXPORT int32_t EmClearScreen(void*, uint64_t, uint64_t, uint64_t) { return TE_OK; }
QL_EXPORT int32_t EmLoad(void*, const char16_t*, uint64_t, uint64_t) { return TE_OK; }
QL_EXPORT int32_t EmSave(void*, const char16_t*) { return TE_OK; }
QL_EXPORT int32_t EmSetDefaults(void*, uint64_t, uint64_t, uint64_t) { return TE_OK; }
// The flag byte is left as the caller set it; the same holds for the output pointers of the other
// stubs.
QL_EXPORT int32_t EmHasChanged(void*, uint8_t*) { return TE_OK; }
QL_EXPORT int32_t EmNotify(void*, int32_t, uint64_t, uint64_t) { return TE_OK; }
QL_EXPORT int32_t EmOkToConnect(void*, uint8_t*, uint64_t, uint64_t) { return TE_OK; }
// Every id is answered as unknown, the fakes' own test messages included.
QL_EXPORT int32_t EmMessage(void*, uint32_t, WPARAM, LPARAM) { return TE_UNKNOWN_MSG; }

// A function bound by name gets no signature check from the compiler, so this compares each
// export's pointer type with the interface's: QL_EM_TYPE(EmLoad) checks &EmLoad against EmLoadFn.
// A mismatch stops the build and names the export.
#define QL_EM_TYPE(name) static_assert(std::is_same_v<decltype(&name), name##Fn>, #name)
// A new export needs its own line here, or a change in its signature goes unnoticed.
QL_EM_TYPE(EmInitialise);
QL_EM_TYPE(EmFinalise);
QL_EM_TYPE(EmOpenSession);
QL_EM_TYPE(EmCloseSession);
QL_EM_TYPE(EmKeybString);
QL_EM_TYPE(EmVirtualKey);
QL_EM_TYPE(EmKeybPress);
QL_EM_TYPE(EmDisplayStr);
QL_EM_TYPE(EmReceivePacket);
QL_EM_TYPE(EmKeyMapMngr);
QL_EM_TYPE(EmulReset);
QL_EM_TYPE(EmClearScreen);
QL_EM_TYPE(EmLoad);
QL_EM_TYPE(EmSave);
QL_EM_TYPE(EmSetDefaults);
QL_EM_TYPE(EmHasChanged);
QL_EM_TYPE(EmValidate);
QL_EM_TYPE(EmNotify);
QL_EM_TYPE(EmOkToConnect);
QL_EM_TYPE(EmMessage);
