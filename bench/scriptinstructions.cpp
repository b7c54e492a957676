#include "scriptinstructions.h"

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

}  // namespace ql::bench
