// A host program's view of qln4core.so: the library loaded from the build's
// bin directory with dlopen and every export bound by name, as a host binds
// them.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "api/exports.h"

namespace kerneltest {

#define QL_KERNEL_EXPORT_LIST(X) \
  X(QuillonPreInitialise)        \
  X(QuillonInitialiseW)          \
  X(QuillonInitialiseM)          \
  X(QuillonFinalise)             \
  X(CustomMessage)               \
  X(GetSysDirW)                  \
  X(GetSysDirM)                  \
  X(GetErrorStringW)             \
  X(GetErrorStringM)             \
  X(GetLastErrorInfoW)           \
  X(GetLastErrorInfoM)           \
  X(PropReadDirectW)             \
  X(PropReadDirectM)             \
  X(PropWriteDirectW)            \
  X(PropWriteDirectM)            \
  X(SessionCreate)               \
  X(SessionDestroy)              \
  X(SessionLocateW)              \
  X(SessionLocateM)              \
  X(SessionStartW)               \
  X(SessionStartM)               \
  X(SessionShutdown)             \
  X(SessionGetState)             \
  X(SessionGetCount)             \
  X(LoadEmModuleW)               \
  X(LoadEmModuleM)               \
  X(LoadCommsModuleW)            \
  X(LoadCommsModuleM)            \
  X(ConfigNew)                   \
  X(ConfigLoadW)                 \
  X(ConfigLoadM)                 \
  X(ConfigSave)                  \
  X(ConfigSaveAsW)               \
  X(ConfigSaveAsM)               \
  X(ConfigGetXMLW)               \
  X(ConfigSetXMLW)               \
  X(PropGetValueW)               \
  X(PropGetValueM)               \
  X(PropSetValueW)               \
  X(PropSetValueM)               \
  X(PropGetInfoW)                \
  X(PropGetNamesW)               \
  X(PropGetNamesM)               \
  X(PropGetStringsW)             \
  X(PropGetStringsM)             \
  X(PropSetStringsW)             \
  X(PropSetStringsM)             \
  X(PropXMLGetInfoW)             \
  X(RegisterEvent)               \
  X(RegisterEvent2)              \
  X(UnregisterEvent)

class KernelApi {
 public:
  KernelApi() = default;
  ~KernelApi() { Unload(); }
  KernelApi(const KernelApi&) = delete;
  KernelApi& operator=(const KernelApi&) = delete;

  // Loads qln4core.so from $QL_BIN_DIR and binds every export; false with
  // the reason in `error` when the library or an export is missing.
  bool Load(std::string* error);
  // The same from another directory.
  bool LoadFrom(const std::string& directory, std::string* error);
  void Unload();
  // The loaded library, for binding further exports.
  void* Library() const { return library_; }

#define QL_KERNEL_EXPORT_MEMBER(name) decltype(&::name) name = nullptr;
  QL_KERNEL_EXPORT_LIST(QL_KERNEL_EXPORT_MEMBER)
#undef QL_KERNEL_EXPORT_MEMBER

 private:
  void* library_ = nullptr;
};

// The volatile registry counter of the session numbers: the number the next
// session will take; -1 when there is none.
int64_t ReadSessionCounter();

// The resident memory of the process, in bytes; 0 when unknown.
uint64_t ResidentBytes();

// Dispatches the thread's messages for about that long.
void PumpFor(std::chrono::milliseconds duration);
// Dispatches the thread's messages until the condition holds; false when a
// minute passes first (a bound against hanging, not a measure of speed).
bool PumpUntil(const std::function<bool()>& done);

// Whether the thread's message queue has something to do now.
bool QueueBusy();
// Dispatches the thread's messages until the queue has nothing left to do
// and the condition holds; false when a minute passes first.
bool PumpUntilQuiet(const std::function<bool()>& also = [] { return true; });

}  // namespace kerneltest
