// The exports of hllapi.so. There is no entry point for the library's load:
// its state is made at the first call (on that call's thread) and ends when
// the library is unloaded.
#include "api/hllapilibrary.h"
#include "hllapilib/hllapilibrary.h"

using ql::hllapi::HllapiLibrary;

namespace {

// Runs one call through the library, for 16-bit and 32-bit words alike:
// the function number as it is, a 16-bit copy of the length word (its low
// 16 bits), written back widened, and the position read from the
// return-code word, which then takes the return code.
template <typename Word>
void Dispatch(const char* entry, Word* function, char* data, Word* length, Word* returnCode) {
  if (!function || !returnCode) return;
  HllapiLibrary* library = HllapiLibrary::InitHllapi();
  if (!library) {
    *returnCode = APISYSERROR;
    return;
  }
  library->Trace().Line("Entered %s: 0x%p (%d), 0x%p, 0x%p, 0x%p\n", entry, static_cast<void*>(function),
                        static_cast<int>(*function), static_cast<void*>(data), static_cast<void*>(length),
                        static_cast<void*>(returnCode));
  uint16_t lengthWord = length ? static_cast<uint16_t>(*length) : 0;
  const auto position = static_cast<int32_t>(*returnCode);
  const int32_t result = library->Call(static_cast<uint32_t>(*function), data, lengthWord, position);
  if (length) *length = lengthWord;
  *returnCode = static_cast<Word>(result);
}

}  // namespace

void hllapi(uint16_t* function, char* data, uint16_t* length, uint16_t* returnCode) {
  Dispatch("hllapi", function, data, length, returnCode);
}

void hllapi32(uint32_t* function, char* data, uint32_t* length, uint32_t* returnCode) {
  Dispatch("hllapi32", function, data, length, returnCode);
}

void WinHLLAPI(uint16_t* function, char* data, uint16_t* length, uint16_t* returnCode) {
  if (HllapiLibrary* library = HllapiLibrary::InitHllapi()) library->Trace().Line(">>>>>>>> WinHLLAPI\n");
  hllapi(function, data, length, returnCode);
}

void WinHLLAPI32(uint32_t* function, char* data, uint32_t* length, uint32_t* returnCode) {
  if (HllapiLibrary* library = HllapiLibrary::InitHllapi()) library->Trace().Line(">>>>>>>> WinHLLAPI32\n");
  hllapi32(function, data, length, returnCode);
}

int32_t WinHLLAPIStartup(uint16_t version, WHLLAPIDATA* data) {
  HllapiLibrary* library = HllapiLibrary::InitHllapi();
  return library ? library->Startup(version, data) : WHLLSYSNOTREADY;
}

int32_t WinHLLAPICleanup(void) {
  HllapiLibrary* library = HllapiLibrary::InitHllapi();
  return library ? library->Cleanup() : 0;
}

void* WinHLLAPIAsync(void* window, uint16_t* function, char* data, uint16_t* length, uint16_t* returnCode) {
  HllapiLibrary* library = HllapiLibrary::InitHllapi();
  if (!function) return nullptr;
  if (!library) {
    if (returnCode) *returnCode = WHLLSYSNOTREADY;
    return nullptr;
  }
  uint16_t lengthWord = length ? *length : 0;
  int32_t result = returnCode ? *returnCode : 0;
  const uint64_t handle = library->Async(static_cast<HWND>(window), *function, data, lengthWord, result);
  if (length) *length = lengthWord;
  if (returnCode) *returnCode = static_cast<uint16_t>(result);
  return reinterpret_cast<void*>(static_cast<uintptr_t>(handle));
}

int32_t WinHLLAPIIsBlocking(void) {
  HllapiLibrary* library = HllapiLibrary::InitHllapi();
  if (!library) return 0;
  library->Trace().Line("HLLAPI blocking ?\n");
  return library->IsBlocking() ? 1 : 0;
}

int32_t WinHLLAPICancelAsyncRequest(void* request) {
  HllapiLibrary* library = HllapiLibrary::InitHllapi();
  return library ? library->CancelAsync(reinterpret_cast<uintptr_t>(request)) : WHLLINVALID;
}

int32_t WinHLLAPICancelBlockingCall(void) {
  if (HllapiLibrary* library = HllapiLibrary::InitHllapi()) library->Trace().Line("HLLAPI cancel blocking call\n");
  return 0;
}

WinHLLAPIBlockingHook WinHLLAPISetBlockingHook(WinHLLAPIBlockingHook) {
  if (HllapiLibrary* library = HllapiLibrary::InitHllapi()) library->Trace().Line("HLLAPI set blocking hook\n");
  return nullptr;
}

int32_t WinHLLAPIUnhookBlockingHook(void) {
  if (HllapiLibrary* library = HllapiLibrary::InitHllapi()) library->Trace().Line("HLLAPI unhook blocking hook\n");
  return 0;
}

// The library's unload (dlclose, or the process's end).
__attribute__((destructor)) static void UnloadHllapi() { HllapiLibrary::Unload(); }
