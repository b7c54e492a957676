// Routines a script declares with Declare ... Lib, called through libffi in
// the System V convention. Library calls are off unless the session's
// global settings file has AllowLibraryCalls=1 in [Scripts], read once when
// the task takes over its image, and off for a script the host started;
// a library must be a bare file name and loads only from the "scriptlibs"
// directory beside the engine's module. Every failure ends the task with a
// fatal error.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32types.h"
#include "script/scripttask.h"

namespace ql::basic {

class LibraryCalls {
 public:
  LibraryCalls() = default;
  // Frees the loaded libraries, newest first.
  ~LibraryCalls();
  LibraryCalls(const LibraryCalls&) = delete;
  LibraryCalls& operator=(const LibraryCalls&) = delete;

  // At take-over: whether calls are allowed (AllowLibraryCalls), every
  // resolved address cleared.
  void TakeOver(const script::CompiledScriptImage& image, bool allowed);
  // A script the host started calls none.
  void RefuseForHostScript() { refusal_ = "a script the host started calls no library"; }
  // CALL_DLL: pops the library index, the count, the kind words and the
  // cells, calls the routine and pushes its result by the declared type.
  void Call(script::TScriptTask& task);
  // The directory the libraries load from, ending in '/'; empty when the
  // engine's module has no absolute path.
  static std::string LibraryDirectory();

 private:
  struct LoadedLibrary {
    std::string name;
    HMODULE module;
  };
  // The entry's address, resolved once per task; null after the fatal error.
  void* ResolveLibraryEntry(script::TScriptTask& task, int32_t index);
  // The module of a library name; null after the fatal error.
  HMODULE LoadLibraryByName(script::TScriptTask& task, const std::string& name);

  bool allowed_ = false;
  // Why no library loads, whatever the setting says; empty when none.
  std::string refusal_;
  std::vector<void*> resolved_;
  // Newest last; freed from the back.
  std::vector<LoadedLibrary> loaded_;
};

}  // namespace ql::basic
