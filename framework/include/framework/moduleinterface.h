// The base of every run-time binding to a module library: loads and frees
// the library, looks its exports up by name, and keeps the binding's last
// error as a code and a text.
//
// Load calls the platform loader itself, so a bare module name resolves in
// the directory of the library (or program) that this framework code is
// linked into.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32types.h"

namespace ql {

class TDebugLog;

// What owns bindings (a session): it lends them its trace log.
class TraceLogOwner {
 public:
  // The owner's trace log, or null.
  virtual TDebugLog* TraceLog() = 0;

 protected:
  ~TraceLogOwner() = default;
};

class TModuleInterface {
 public:
  // Keeps the handle as it is: a binding built on a handle does not own it.
  TModuleInterface(ql::TraceLogOwner* owner, HMODULE module);
  // Unloads.
  virtual ~TModuleInterface();
  TModuleInterface(const TModuleInterface&) = delete;
  TModuleInterface& operator=(const TModuleInterface&) = delete;

  // Takes the owner's trace log (none without an owner).
  void SetOwner(ql::TraceLogOwner* owner);
  // Unloads, loads the module and resolves its exports. Returns 0, or
  // TE_MODULE_INVALID when the module did not load (the error traced unless
  // quiet) or an export is missing.
  int32_t Load(const char16_t* path, bool quiet);
  // Binds a module that is already loaded; a null handle only clears the
  // entry points.
  void Attach(HMODULE module);
  // Frees an owned module and clears the binding.
  void Unload();
  // The export, else the export with "_" in front; null when neither exists
  // (the error recorded, TE_MODULE_INVALID with a text that names every
  // export found missing so far) or when no module is bound.
  FARPROC GetExport(const char* name);
  // Records the error; traces its text as it is when a log is given.
  void SetError(std::u16string_view text, int32_t code, TDebugLog* log);

  ql::TraceLogOwner* Owner() const { return owner_; }
  TDebugLog* TraceLog() const { return traceLog_; }
  HMODULE Module() const { return module_; }
  bool IsOwned() const { return owned_; }
  bool IsBound() const { return bound_; }
  int32_t ErrorCode() const { return errorCode_; }
  const std::u16string& ErrorText() const { return errorText_; }

 protected:
  // Looks the derived class's entry points up with GetExport.
  virtual void ResolveExports() {}
  // Sets the derived class's entry points to null.
  virtual void ClearExports() {}
  // Called after a load or an attach.
  virtual void ModuleLoaded() {}

 private:
  ql::TraceLogOwner* owner_ = nullptr;
  TDebugLog* traceLog_ = nullptr;
  HMODULE module_;
  bool owned_ = false;
  bool bound_ = false;
  int32_t errorCode_ = 0;
  std::u16string errorText_;
  // The exports GetExport did not find since the last load or attach.
  std::vector<std::u16string> missingExports_;
};

}  // namespace ql
