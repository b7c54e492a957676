#include "scriptinstructions.h"

#include <chrono>

#include "script/compiledimage.h"
#include "script/scripttask.h"
#include "scriptcompiler/tccompile.h"

namespace ql::bench {
namespace {

class NoReports final : public ql::script::ScriptReporter {
 public:
  void ShowRunTimeError(const std::u16string&, const std::u16string&) override {}
};

}  // namespace

std::optional<uint64_t> InstructionsOf(const std::string& source) {
  ql::script::compiler::CompileResult result;
  const ql::script::compiler::DiskIncludeFiles files;
  ql::script::compiler::CompileScript(source, result, "", "", files);
  std::optional<ql::script::CompiledScriptImage> image = ql::script::CompiledScriptImage::Read(result.image);
  if (result.errorCount != 0 || !image) return std::nullopt;
  NoReports reporter;
  ql::script::TScriptTask task(std::move(*image), reporter);
  uint64_t count = 0;
  while (task.State() == ql::script::TScriptTask::kRunning) count += task.Run();
  if (task.State() != ql::script::TScriptTask::kEnded) return std::nullopt;
  return count;
}

void TimeScriptRuns(benchmark::State& state, uint64_t instructions, const std::function<bool()>& start,
                    const std::function<bool()>& ended) {
  double seconds = 0;
  for (auto _ : state) {
    const auto began = std::chrono::steady_clock::now();
    if (!start()) return state.SkipWithError("the script did not start");
    if (!ended()) return state.SkipWithError("the script did not end");
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    seconds += took;
    state.SetIterationTime(took);
  }
  state.counters["instructions_per_s"] =
      benchmark::Counter(static_cast<double>(instructions * state.iterations()) / seconds);
  state.counters["instructions"] = static_cast<double>(instructions);
}

}  // namespace ql::bench
