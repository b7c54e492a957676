// A compiled script run as the engine runs one (its main call frame pushed
// first) on the language's library in a temporary directory, so that a
// case compares what the script printed to its files whole. The services
// also keep the On Event handlers the script installs, for the test to
// call as the kernel's events would.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "compiledscript.h"
#include "script/builtinlist.h"
#include "script/languagelibrary.h"
#include "script/scripttask.h"
#include "testing/temphome.h"

namespace ql::script::test {

class PrintingServices final : public ScriptServices {
 public:
  explicit PrintingServices(std::string directory) : library(std::string(), std::move(directory)) {}

  void CallBuiltin(TScriptTask& task, int32_t id) override {
    // Err and Err = n, as the engine's dispatch has them.
    if (id == builtin::kErr) return task.Stack().PushInteger(task.ErrorNumber());
    if (id == builtin::kSetErrorNumber) return task.SetErrorNumber(task.PopAsInteger());
    if (!library.Call(task, id)) task.FatalError({}, "unknown function");
  }
  void CallDll(TScriptTask& task) override { task.FatalError({}, "unknown instruction"); }
  void SetEventHandler(TScriptTask&, uint8_t eventKind, uint32_t address) override {
    if (address == 0)
      handlers.erase(eventKind);
    else
      handlers[eventKind] = address;
  }

  LanguageLibrary library;
  std::map<uint8_t, uint32_t> handlers;
};

struct PrintedRun {
  explicit PrintedRun(const std::string& directory) : services(directory) {}

  PrintingServices services;
  compiler::test::ScriptRun run;

  TScriptTask* Task() { return run.task.get(); }
  // Runs slices until the task stops, at most `slices` of them.
  void RunSlices(int slices) {
    for (int slice = 0; slice < slices && run.task && run.task->State() == TScriptTask::kRunning; ++slice)
      run.task->Run();
  }
};

class PrintedScriptTest : public ::ql::testing::TempHomeTest {
 protected:
  // Compiles the script and runs it in the temporary home for at most
  // `slices` slices; the task is null when it does not compile.
  std::unique_ptr<PrintedRun> Start(const std::string& source, int slices = 1000) {
    auto result = std::make_unique<PrintedRun>(Home().Root());
    compiler::test::ScriptRun& run = result->run;
    run.compiled = compiler::test::CompileText(source);
    EXPECT_EQ(run.compiled.errorCount, 0) << source << run.compiled.errors;
    if (run.compiled.image.empty()) return result;
    std::optional<CompiledScriptImage> image = CompiledScriptImage::Read(run.compiled.image);
    if (!image) return result;
    run.task = std::make_unique<TScriptTask>(std::move(*image), run.reporter, &result->services);
    run.task->History().Push(0, run.task->Variables().Top(), 0, run.task->CellBase(), 0);
    result->RunSlices(slices);
    return result;
  }
  // Runs the script to its end and answers the file it wrote.
  std::string Printed(const std::string& source, const std::string& file = "out") {
    const std::unique_ptr<PrintedRun> run = Start(source);
    if (run->Task() == nullptr) return "(no task)";
    EXPECT_EQ(run->Task()->State(), TScriptTask::kEnded)
        << source << compiler::test::Narrow(run->Task()->FatalText());
    return Read(file);
  }
  std::string Read(const std::string& name) const { return ::ql::testing::TempHome::ReadFile(Home().Path(name)); }
};

}  // namespace ql::script::test
