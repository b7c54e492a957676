#include "scriptcompiler/tccompile.h"

#include "scriptcompiler/tccode.h"
#include "scriptcompiler/tcfunc.h"
#include "scriptcompiler/tcmath.h"
#include "text/format.h"

namespace ql::script::compiler {

std::vector<std::string> SplitIncludePath(std::string_view list) {
  std::vector<std::string> directories;
  while (!list.empty()) {
    const size_t end = list.find(';');
    const std::string_view piece = list.substr(0, end);
    if (!piece.empty()) directories.emplace_back(piece);
    if (end == std::string_view::npos) break;
    list.remove_prefix(end + 1);
  }
  return directories;
}

ScriptCompilation::ScriptCompilation(std::string_view source, std::string scriptPath,
                                     std::vector<std::string> includeDirectories, const NameCatalogue& builtins,
                                     const IncludeFiles& files)
    : input_(source, std::move(scriptPath), std::move(includeDirectories), files),
      errors_(input_),
      names_(builtins, procedures_),
      scanner_(input_, scratch_, names_, errors_),
      parser_(scanner_, errors_, procedures_, globals_) {}

int32_t ScriptCompilation::Parse() {
  errors_.Reset();
  scanner_.Restart();
  const int32_t result = parser_.ParseScript();
  statements_ = parser_.TakeStatements();
  return result;
}

bool ScriptCompilation::RefuseTooLarge(size_t sourceSize) {
  if (sourceSize <= kSourceLimit) return false;
  errors_.Reset();
  errors_.ReportFatal(FormatA(
      CompilerText("tccompile_cpp_source_limit", "the script's source of %zu bytes is larger than %zu bytes"),
      sourceSize, kSourceLimit));
  return true;
}

std::vector<uint8_t> ScriptCompilation::Generate() {
  CodeGenerator generator({errors_, input_, procedures_, globals_, parser_.ExplicitFrom(),
                           parser_.SecondEventTable(), parser_.DialogEntries()});
  return generator.Generate(statements_.First());
}

void CompileScript(std::string_view source, CompileResult& result, std::string_view includePathList,
                   std::string_view scriptPath, const IncludeFiles& files) {
  static const BuiltinNames builtins;
  CompileScript(source, result, includePathList, scriptPath, builtins, files);
}

void CompileScript(std::string_view source, CompileResult& result, std::string_view includePathList,
                   std::string_view scriptPath, const NameCatalogue& builtins, const IncludeFiles& files) {
  ScriptCompilation compilation(source, std::string(scriptPath), SplitIncludePath(includePathList), builtins, files);
  {
    const ArithmeticTrap trap;
    result.image = !compilation.RefuseTooLarge(source.size()) && compilation.Parse() == kParseDone
                       ? compilation.Generate()
                       : std::vector<uint8_t>{};
  }
  result.errorCount = compilation.Errors().Count();
  result.errorText = compilation.Errors().Text();
}

}  // namespace ql::script::compiler
