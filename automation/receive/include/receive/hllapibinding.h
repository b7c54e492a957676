// The HLLAPI library as the receive program binds it: hllapi.so from the
// program's own directory and the ten WinHLLAPI entries by name.
#pragma once

#include <optional>
#include <string>

#include "api/hllapilibrary.h"

namespace ql::receive {

struct HllapiBinding {
  decltype(&::hllapi) hllapi = nullptr;
  decltype(&::WinHLLAPIStartup) startup = nullptr;
  decltype(&::WinHLLAPICleanup) cleanup = nullptr;
  decltype(&::WinHLLAPI) call = nullptr;
  decltype(&::WinHLLAPIAsync) async = nullptr;
  decltype(&::WinHLLAPIIsBlocking) isBlocking = nullptr;
  decltype(&::WinHLLAPICancelAsyncRequest) cancelAsync = nullptr;
  decltype(&::WinHLLAPICancelBlockingCall) cancelBlocking = nullptr;
  decltype(&::WinHLLAPISetBlockingHook) setBlockingHook = nullptr;
  decltype(&::WinHLLAPIUnhookBlockingHook) unhookBlockingHook = nullptr;

  // One call through WinHLLAPI: the return code; the length word as the
  // library leaves it in `length`.
  int32_t Call(uint16_t function, char* data, uint16_t& length) const;
};

// Loads the library, binds every entry and starts it up with version 1;
// nothing, with the reason in `error`, when the library or an entry is
// missing.
std::optional<HllapiBinding> LoadHllapi(std::string& error);

}  // namespace ql::receive
