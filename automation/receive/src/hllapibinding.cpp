#include "receive/hllapibinding.h"

#include "platform/loader.h"
#include "text/utf16.h"

namespace ql::receive {
namespace {

template <typename Entry>
bool Bind(HMODULE library, const char* name, Entry& entry, std::string& error) {
  entry = reinterpret_cast<Entry>(GetProcAddress(library, name));
  if (!entry) error = std::string("The HLLAPI library has no entry ") + name + ".";
  return entry != nullptr;
}

}  // namespace

int32_t HllapiBinding::Call(uint16_t function, char* data, uint16_t& length) const {
  uint16_t returnCode = 0;
  call(&function, data, &length, &returnCode);
  return returnCode;
}

std::optional<HllapiBinding> LoadHllapi(std::string& error) {
  // The library beside the program, by its full path: never one that a
  // search path offers.
  const std::string path = ResolveLibraryPath(u"hllapi", reinterpret_cast<const void*>(&LoadHllapi));
  HMODULE library = LoadLibraryW(Utf8ToUtf16(path).c_str());
  if (!library) {
    error = "The HLLAPI library " + path + " cannot be loaded: " + LastLoadErrorText();
    return std::nullopt;
  }
  HllapiBinding binding;
  const bool bound = Bind(library, "hllapi", binding.hllapi, error) &&
                     Bind(library, "WinHLLAPIStartup", binding.startup, error) &&
                     Bind(library, "WinHLLAPICleanup", binding.cleanup, error) &&
                     Bind(library, "WinHLLAPI", binding.call, error) &&
                     Bind(library, "WinHLLAPIAsync", binding.async, error) &&
                     Bind(library, "WinHLLAPIIsBlocking", binding.isBlocking, error) &&
                     Bind(library, "WinHLLAPICancelAsyncRequest", binding.cancelAsync, error) &&
                     Bind(library, "WinHLLAPICancelBlockingCall", binding.cancelBlocking, error) &&
                     Bind(library, "WinHLLAPISetBlockingHook", binding.setBlockingHook, error) &&
                     Bind(library, "WinHLLAPIUnhookBlockingHook", binding.unhookBlockingHook, error);
  if (!bound) return std::nullopt;
  // The start-up's result is not looked at: version 1 is the one there is.
  WHLLAPIDATA data{};
  binding.startup(1, &data);
  return binding;
}

}  // namespace ql::receive
