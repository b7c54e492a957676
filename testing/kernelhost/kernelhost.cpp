/*
 * Opens the kernel library, fills a KernelApi with its exports, and supplies the process readings
 * and message pumping that tests wait with. Load only finds the directory and hands over to
 * LoadFrom, which opens the library and binds the names. The waiting functions test their
 * condition on the calling thread between rounds of dispatching, so the condition must return for
 * messages to move on.
 */
#include "kernelhost.h"

#include <dlfcn.h>
#include <poll.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/errors.h"
#include "platform/messages.h"
#include "platform/registry.h"

namespace kerneltest {

bool KernelApi::Load(std::string* error) {
  const char* binDir = std::getenv("QL_BIN_DIR");
  if (!binDir) {
    *error = "QL_BIN_DIR is not set";
    return false;
  }
  return LoadFrom(binDir, error);
}

bool KernelApi::LoadFrom(const std::string& directory, std::string* error) {
  const std::string path = directory + "/qln4core.so";
  library_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library_) {
    *error = dlerror();
    return false;
  }
// The list that declares the members also drives the binding, so an export added there is looked
// up here too. The first missing name ends the load with the library still open and earlier names
// bound; Unload closes it.
#define QL_KERNEL_EXPORT_BIND(name)                                     \
  name = reinterpret_cast<decltype(&::name)>(dlsym(library_, #name)); \
  if (!name) {                                                          \
    *error = #name " not found in module";                              \
    return false;                                                       \
  }
  QL_KERNEL_EXPORT_LIST(QL_KERNEL_EXPORT_BIND)
#undef QL_KERNEL_EXPORT_BIND
  return true;
}

void KernelApi::Unload() {
  if (library_) dlclose(library_);
  library_ = nullptr;
}

int64_t ReadSessionCounter() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Corvane\\Quillon4\\Volatile", 0, KEY_READ, &key) !=
      ERROR_SUCCESS)
    return -1;
  DWORD value = 0;
  DWORD size = sizeof value;
  DWORD type = 0;
  const LONG result = RegQueryValueExW(key, u"SessionId", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  return result == ERROR_SUCCESS && type == REG_DWORD ? static_cast<int64_t>(value) : -1;
}

uint64_t ResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // For "VmRSS:   2048 kB", substr(6) drops the label, stoull skips the blanks and stops at the
    // unit, and 2048 * 1024 gives 2097152.
    if (line.rfind("VmRSS:", 0) == 0) return std::stoull(line.substr(6)) * 1024;
  }
  return 0;
}

void PumpFor(std::chrono::milliseconds duration) { ql::PumpMessages(static_cast<DWORD>(duration.count())); }

bool PumpUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    ql::PumpMessages(10);
  }
  return true;
}

bool QueueBusy() {
  pollfd queue{ql::MessageQueueFd(), POLLIN, 0};
  return poll(&queue, 1, 0) == 1;
}

bool PumpUntilQuiet(const std::function<bool()>& also) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (;;) {
    ql::PumpMessages(0);
    if (!QueueBusy() && also()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    // Until the queue has something to do, or a little while.
    pollfd queue{ql::MessageQueueFd(), POLLIN, 0};
    // The 10 ms limit lets also() be asked again when its answer changes without a message.
    poll(&queue, 1, 10);
  }
}

}  // namespace kerneltest
