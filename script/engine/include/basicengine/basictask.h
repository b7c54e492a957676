// One open script of a session as the kernel sees it: the four texts it
// was opened with, its compile errors, and the machine that runs its
// compiled image a slice at a time. A script that cannot be read or
// compiled is still a task, in state 5, that never runs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "basicengine/builtindispatch.h"
#include "basicengine/quillonbase.h"
#include "platform/win32types.h"
#include "script/scripttask.h"

namespace ql::basic {

class TScriptTask final : private script::ScriptReporter {
 public:
  using Machine = script::TScriptTask;

  // Exactly the arguments of seOpenScript; null texts count as empty. A
  // kernel module without one of the client's exports throws the
  // std::logic_error that names it.
  TScriptTask(const char* text, HMODULE kernel, HWND window, uint64_t session, const char* caption,
              const char* file, const char* includePath, const char* arguments);
  ~TScriptTask();
  TScriptTask(const TScriptTask&) = delete;
  TScriptTask& operator=(const TScriptTask&) = delete;

  // One slice: the state after it, or 2 at once while a slice runs.
  int32_t RunSlice();

  int32_t State() const { return state_; }
  const std::string& Caption() const { return caption_; }
  const std::string& Arguments() const { return arguments_; }
  const std::string& CompileErrors() const { return compileErrors_; }
  int32_t CompileErrorCount() const { return compileErrorCount_; }
  bool InSlice() const { return inSlice_; }
  // The last slice ran its whole budget: the script has more to run now.
  bool HasWork() const { return hasWork_; }
  // The host started the script: the rules of host text from now on.
  void KeepHostRules() { builtins_.KeepHostRules(); }

 private:
  // Compiles the source and takes over its image; the state tells how.
  void Compile(const std::string& source);
  void FailCompile();
  void ShowRunTimeError(const std::u16string& caption, const std::u16string& text) override;
  // Once per process: the engine's texts in the kernel's language.
  void SetUpLanguage();

  // The session's terminal window, owner of the error boxes (0 for none).
  HWND window_;
  std::string caption_;
  std::string file_;
  std::string includePath_;
  std::string arguments_;
  int32_t state_ = Machine::kStarting;
  std::string compileErrors_;
  int32_t compileErrorCount_ = 0;
  bool inSlice_ = false;
  bool hasWork_ = false;
  TKernelFunctions client_;
  BuiltinDispatch builtins_;
  std::unique_ptr<script::TScriptTask> machine_;
};

}  // namespace ql::basic
