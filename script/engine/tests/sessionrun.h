// A script compiled and run against the stand-in kernel as session
// `session`: the kernel-call client, the built-in dispatch and the run,
// kept together so the test can read the variables and the calls made.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "basicengine/builtindispatch.h"
#include "basicengine/kernelfunctions.h"
#include "compiledscript.h"
#include "script/compiledimage.h"
#include "standinkernel.h"

namespace ql::basic::test {

inline constexpr uint64_t kSession = 7;

struct SessionRun {
  explicit SessionRun(uint64_t session) : client(true, StandIn(), session), dispatch(client, nullptr, nullptr) {}

  TKernelFunctions client;
  BuiltinDispatch dispatch;
  script::compiler::test::ScriptRun run;

  std::string Global(const std::string& name) { return run.Global(name); }
};

// Runs the script for up to 100 slices, `handlerDepth` event handlers deep;
// `prepare` gets the run once its task is made, before anything runs.
inline std::unique_ptr<SessionRun> RunScript(const std::string& text, uint64_t session = kSession,
                                             int32_t handlerDepth = 0,
                                             const std::function<void(SessionRun&)>& prepare = {}) {
  auto result = std::make_unique<SessionRun>(session);
  script::compiler::test::ScriptRun& run = result->run;
  run.compiled = script::compiler::test::CompileText(text);
  EXPECT_FALSE(run.compiled.image.empty()) << run.compiled.errors;
  std::optional<script::CompiledScriptImage> image = script::CompiledScriptImage::Read(run.compiled.image);
  if (!image) return result;
  run.task = std::make_unique<script::TScriptTask>(std::move(*image), run.reporter, &result->dispatch);
  if (prepare) prepare(*result);
  run.task->History().Push(0, run.task->Variables().Top(), 0, run.task->CellBase(), 0);
  for (int32_t depth = 0; depth < handlerDepth; ++depth) run.task->EnterEventHandler();
  for (int slice = 0; slice < 100 && run.task->State() == script::TScriptTask::kRunning; ++slice) run.task->Run();
  return result;
}

}  // namespace ql::basic::test
