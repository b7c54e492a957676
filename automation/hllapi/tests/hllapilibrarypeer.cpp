// A program that loads hllapi.so as outside programs do (by name, binding
// its exports) and calls it as the test tells it on its standard input, one
// command a line, answering on its standard output; between commands it
// serves its thread's queue, as a program that waits for completions does.
//
//   call|call32|win <function> <size> <hex|-> <length> <position>
//        a buffer of exactly <size> bytes (none for 0): the hex bytes, then
//        "." to its end; "result <code> <length> <hex of the buffer>"
//   async <function> <size> <hex|-> <length>
//        WinHLLAPIAsync for the program's window, the return code word
//        holding 7777 before: "async <handle> <code> <length>"
//   cancel <handle>          "cancelled <result>"
//   completions              "completions <n>" and "completion <w> <l>" lines
//   startup <version>        "startup <result> <version field> <description>"
//   cleanup | blocking       "cleanup <result>" | "blocking <result>"
//   hooks                    "hooks <cancel> <set> <unhook>"
//   tick <milliseconds>      moves the tick count on: "ok"
//   timeout <milliseconds>   the remote-message time-out: "ok"
//   unload | load            dlclose and dlopen: "unloaded" | "loaded"
//   time <n> <function> <size> <length> <position>
//                            the call n times: "timed <last code> <nanoseconds>"
//   serve <letter>           an "HLLAPIWin" window of this process that
//                            answers as a session of that short name does:
//                            "serving"
//   quit
#include <dlfcn.h>
#include <signal.h>
#include <sys/prctl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "api/hllapilibrary.h"
#include "hllapiclient/commandlines.h"
#include "platform/messages.h"
#include "platform/ticks.h"
#include "recordingserver.h"

namespace ql::hllapi::test {
namespace {

struct Exports {
  decltype(&::hllapi) call = nullptr;
  decltype(&::hllapi32) call32 = nullptr;
  decltype(&::WinHLLAPI) win = nullptr;
  decltype(&::WinHLLAPIStartup) startup = nullptr;
  decltype(&::WinHLLAPICleanup) cleanup = nullptr;
  decltype(&::WinHLLAPIAsync) async = nullptr;
  decltype(&::WinHLLAPIIsBlocking) blocking = nullptr;
  decltype(&::WinHLLAPICancelAsyncRequest) cancel = nullptr;
  decltype(&::WinHLLAPICancelBlockingCall) cancelBlocking = nullptr;
  decltype(&::WinHLLAPISetBlockingHook) setHook = nullptr;
  decltype(&::WinHLLAPIUnhookBlockingHook) unhook = nullptr;
};

void* library = nullptr;
Exports exports;

template <typename Function>
void Bind(Function& function, const char* name) {
  function = reinterpret_cast<Function>(dlsym(library, name));
}

bool Load() {
  library = dlopen(QL_HLLAPI_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (!library) return false;
  Bind(exports.call, "hllapi");
  Bind(exports.call32, "hllapi32");
  Bind(exports.win, "WinHLLAPI");
  Bind(exports.startup, "WinHLLAPIStartup");
  Bind(exports.cleanup, "WinHLLAPICleanup");
  Bind(exports.async, "WinHLLAPIAsync");
  Bind(exports.blocking, "WinHLLAPIIsBlocking");
  Bind(exports.cancel, "WinHLLAPICancelAsyncRequest");
  Bind(exports.cancelBlocking, "WinHLLAPICancelBlockingCall");
  Bind(exports.setHook, "WinHLLAPISetBlockingHook");
  Bind(exports.unhook, "WinHLLAPIUnhookBlockingHook");
  return exports.call && exports.call32 && exports.win && exports.startup && exports.cleanup && exports.async &&
         exports.blocking && exports.cancel && exports.cancelBlocking && exports.setHook && exports.unhook;
}

std::string Hex(const char* bytes, size_t size) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  for (size_t i = 0; i < size; ++i) {
    hex += digits[static_cast<unsigned char>(bytes[i]) >> 4];
    hex += digits[static_cast<unsigned char>(bytes[i]) & 15];
  }
  return hex.empty() ? "-" : hex;
}

// A buffer of exactly `size` bytes on the heap, so that a write past it is
// caught: the hex bytes, then "." to its end.
std::vector<char> Buffer(size_t size, const std::string& hex) {
  std::vector<char> buffer(size, '.');
  if (hex == "-") return buffer;
  for (size_t i = 0; i + 1 < hex.size() && i / 2 < size; i += 2)
    buffer[i / 2] = static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return buffer;
}

// The completions that reached the program's window.
UINT completionMessage = 0;
std::vector<std::pair<uint64_t, int64_t>> completions;

LRESULT AppProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == completionMessage && completionMessage != 0) {
    completions.emplace_back(wParam, lParam);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND MakeAppWindow() {
  completionMessage = RegisterWindowMessageA(HLLAPI_COMPLETION_MESSAGE);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &AppProc;
  windowClass.lpszClassName = u"QlHllapiApp";
  RegisterClassExW(&windowClass);
  return CreateWindowExW(0, u"QlHllapiApp", u"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
}

template <typename Word, typename Function>
void Call(Function function, std::istringstream& in) {
  unsigned long long number = 0, size = 0, length = 0;
  long long position = 0;
  std::string hex;
  in >> number >> size >> hex >> length >> position;
  std::vector<char> buffer = Buffer(size, hex);
  Word functionWord = static_cast<Word>(number), lengthWord = static_cast<Word>(length),
       code = static_cast<Word>(position);
  function(&functionWord, size ? buffer.data() : nullptr, &lengthWord, &code);
  printf("result %llu %llu %s\n", static_cast<unsigned long long>(code), static_cast<unsigned long long>(lengthWord),
         Hex(buffer.data(), buffer.size()).c_str());
}

int Main() {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  setvbuf(stdout, nullptr, _IOLBF, 0);
  HWND app = MakeAppWindow();
  if (!app || !Load()) {
    printf("refused %s\n", dlerror());
    return 3;
  }
  printf("ready\n");
  std::vector<std::unique_ptr<RecordingServer>> servers;
  std::string line;
  while (ql::testing::NextCommandLine(&line)) {
    std::istringstream in(line);
    std::string command;
    in >> command;
    if (command == "call") {
      Call<uint16_t>(exports.call, in);
    } else if (command == "call32") {
      Call<uint32_t>(exports.call32, in);
    } else if (command == "win") {
      Call<uint16_t>(exports.win, in);
    } else if (command == "async") {
      unsigned long long number = 0, size = 0, length = 0;
      std::string hex;
      in >> number >> size >> hex >> length;
      std::vector<char> buffer = Buffer(size, hex);
      uint16_t function = static_cast<uint16_t>(number), lengthWord = static_cast<uint16_t>(length), code = 7777;
      void* handle = exports.async(app, &function, size ? buffer.data() : nullptr, &lengthWord, &code);
      printf("async %llu %u %u\n", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(handle)), code,
             lengthWord);
    } else if (command == "cancel") {
      unsigned long long handle = 0;
      in >> handle;
      printf("cancelled %d\n", exports.cancel(reinterpret_cast<void*>(static_cast<uintptr_t>(handle))));
    } else if (command == "completions") {
      printf("completions %zu\n", completions.size());
      for (const auto& [wParam, lParam] : completions)
        printf("completion %llu %lld\n", static_cast<unsigned long long>(wParam), static_cast<long long>(lParam));
      completions.clear();
    } else if (command == "startup") {
      unsigned version = 0;
      in >> version;
      WHLLAPIDATA data;
      memset(&data, 0, sizeof data);
      data.wVersion = 0xABCD;
      const int32_t result = exports.startup(static_cast<uint16_t>(version), &data);
      printf("startup %d %u %s\n", result, data.wVersion, data.szDescription);
    } else if (command == "cleanup") {
      printf("cleanup %d\n", exports.cleanup());
    } else if (command == "blocking") {
      printf("blocking %d\n", exports.blocking());
    } else if (command == "hooks") {
      printf("hooks %d %p %d\n", exports.cancelBlocking(), reinterpret_cast<void*>(exports.setHook(nullptr)),
             exports.unhook());
    } else if (command == "tick") {
      long long offset = 0;
      in >> offset;
      SetTickOffset(offset);
      printf("ok\n");
    } else if (command == "timeout") {
      unsigned milliseconds = 0;
      in >> milliseconds;
      SetRemoteMessageTimeout(milliseconds);
      printf("ok\n");
    } else if (command == "unload") {
      dlclose(library);
      library = nullptr;
      exports = Exports{};
      printf("unloaded\n");
    } else if (command == "load") {
      printf(Load() ? "loaded\n" : "refused\n");
    } else if (command == "time") {
      unsigned long long count = 0, number = 0, size = 0, length = 0;
      long long position = 0;
      in >> count >> number >> size >> length >> position;
      std::vector<char> buffer(size, '.');
      uint16_t code = 0;
      const auto start = std::chrono::steady_clock::now();
      for (unsigned long long i = 0; i < count; ++i) {
        uint16_t function = static_cast<uint16_t>(number), lengthWord = static_cast<uint16_t>(length);
        code = static_cast<uint16_t>(position);
        exports.call(&function, size ? buffer.data() : nullptr, &lengthWord, &code);
      }
      const auto elapsed = std::chrono::steady_clock::now() - start;
      printf("timed %u %lld\n", code,
             static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count()));
    } else if (command == "serve") {
      std::string letter;
      in >> letter;
      servers.push_back(std::make_unique<RecordingServer>(letter.empty() ? ' ' : letter[0]));
      printf(servers.back()->Window() ? "serving\n" : "refused\n");
    } else if (command == "quit") {
      return 0;
    } else {
      printf("unknown\n");
    }
  }
  return 0;
}

}  // namespace
}  // namespace ql::hllapi::test

int main() { return ql::hllapi::test::Main(); }
