// Compiles script text and runs it on a task whose built-ins are the
// language's library (plus Err, which the engine's dispatch serves), with
// a clock the test sets, so that a case of the library stays a line of
// script.
#pragma once

#include <memory>
#include <string>

#include "compiledscript.h"
#include "script/builtinlist.h"
#include "script/languagelibrary.h"
#include "script/scriptclock.h"

namespace ql::script::test {

class FixedClock final : public ScriptClock {
 public:
  LocalDateTime Now() const override { return now; }
  uint64_t MillisecondsSinceStart() const override { return milliseconds; }

  LocalDateTime now;
  uint64_t milliseconds = 0;
};

class LibraryServices final : public ScriptServices {
 public:
  LibraryServices(std::string directory, std::shared_ptr<const ScriptClock> clock)
      : library(std::string("the arguments"), std::move(directory), std::move(clock)) {}

  void CallBuiltin(TScriptTask& task, int32_t id) override {
    // Err and Err = n, as the engine's dispatch has them.
    if (id == builtin::kErr) return task.Stack().PushInteger(task.ErrorNumber());
    if (id == builtin::kSetErrorNumber) return task.SetErrorNumber(task.PopAsInteger());
    if (!library.Call(task, id)) task.FatalError({}, "unknown function");
  }
  void CallDll(TScriptTask& task) override { task.FatalError({}, "unknown instruction"); }
  void SetEventHandler(TScriptTask& task, uint8_t, uint32_t) override { task.FatalError({}, "unknown instruction"); }

  LanguageLibrary library;
};

struct LibraryRun {
  LibraryRun(std::string directory, std::shared_ptr<const ScriptClock> clock)
      : services(std::move(directory), std::move(clock)) {}

  LibraryServices services;
  compiler::test::ScriptRun run;

  std::string Global(const std::string& name) { return run.Global(name); }
  std::string Errors() const { return run.compiled.errors; }
  TScriptTask* Task() { return run.task.get(); }
};

// Compiles the text and runs it until the task stops or a bounded number
// of slices have gone by.
inline std::unique_ptr<LibraryRun> RunWithLibrary(const std::string& text, std::string directory = {},
                                                  std::shared_ptr<const ScriptClock> clock = nullptr) {
  auto result = std::make_unique<LibraryRun>(std::move(directory), std::move(clock));
  compiler::test::ScriptRun& run = result->run;
  run.compiled = compiler::test::CompileText(text);
  if (run.compiled.image.empty()) return result;
  std::optional<CompiledScriptImage> image = CompiledScriptImage::Read(run.compiled.image);
  if (!image) return result;
  run.task = std::make_unique<TScriptTask>(std::move(*image), run.reporter, &result->services);
  for (int slice = 0; slice < 1000 && run.task->State() == TScriptTask::kRunning; ++slice) run.task->Run();
  return result;
}

}  // namespace ql::script::test
